// The frame step: what the platform does between two frames, on top of the clock, the recorder,
// the audio service and the queue, none of which calls back up here.
#include "platform/frame.h"
#include <cstdio>
#include "platform/audio_device.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/options.h"
#include "platform/recorder.h"

namespace {
// Lifetime: the process; ResetFrameState puts it back for the next test.
bool closePosted = false;

void FrameBegins() {
    RecorderFrameBegins();
    if (ClockScripted()) {
        const uint32_t step = CurrentFrameInput().tickStep;
        ClockAdvance(step);
        // In a window a replay keeps the pace it was recorded at.
        if (!PlatformHeadless()) RecorderKeepPace(step);
    }
}

// While the window is away (no focus, minimised) the game stands still: no frame runs, the tick
// counter does not move (so the first frame back carries an ordinary step and a recording never
// sees the pause), the sound holds, and the last picture stays up, dimmed. Messages still come
// through; true with one in *out when one came.
bool WaitWhileAway(Message* out) {
    const uint32_t start = BackendTicks();
    AudioPause(true);
    bool got = false;
    while (!got && BackendAway()) {
        BackendPresentPaused();
        BackendWaitEvents(100);
        got = TakeQueuedMessage(out);
    }
    AudioPause(false);
    const uint32_t paused = BackendTicks() - start;
    ClockHoldRealTime(paused);
    RecorderNotePause(paused);
    return got;
}

// Scripted keys reach the window procedure as key presses, as real ones do, on the frame in
// which they go down.
void PostScriptedKeyPresses() {
    static constexpr struct {
        uint8_t bit;
        int vk;
    } kKeys[] = {{kKeyShift, VK_SHIFT}, {kKeyLeft, VK_LEFT}, {kKeyRight, VK_RIGHT},
                 {kKeyUp, VK_UP},       {kKeyDown, VK_DOWN}, {kKeyEscape, VK_ESCAPE}};
    const uint8_t before = ClockScriptedKeysBefore();
    const uint8_t now = CurrentFrameInput().keys;
    for (const auto& k : kKeys)
        if ((now & k.bit) && !(before & k.bit))
            PostMessage(CreatedMainWindow(), WM_KEYDOWN, static_cast<uintptr_t>(k.vk), 0);
}

// Closes the window once --frames have run, and ends a replay whose lines ran out before an
// Escape closed the recorded game: headless as --frames does, in a window by handing the
// keyboard to the player. Checked after each frame and before a frame begins (so that
// --frames 0 and an empty replay run none); true when it posted the close.
bool CheckRunEnds() {
    const WindowHandle window = CreatedMainWindow();
    if (!window || closePosted) return false;
    if (ClockReplayRanOut()) {
        if (PlatformHeadless()) {
            std::fprintf(stderr, "whiskerleap: the replay %s ended before the game closed\n",
                         platformOptions.replayFile.c_str());
            closePosted = true;
            PostMessage(window, WM_CLOSE, 0, 0);
            return true;
        }
        ClockHandOverToPlayer();
        std::fprintf(stderr, "whiskerleap: the replay %s has ended; the keyboard is yours\n",
                     platformOptions.replayFile.c_str());
    }
    if (platformOptions.frames >= 0 && PlatformFrameNumber() >= platformOptions.frames) {
        closePosted = true;
        PostMessage(window, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}
} // namespace

bool PeekMessage(Message* out) {
    bool got = TakeQueuedMessage(out);
    if (!got && platformOptions.pauseWhenAway && BackendAway()) got = WaitWhileAway(out);
    if (!got) {
        if (CheckRunEnds()) return TakeQueuedMessage(out);
        FrameBegins();
        return false;
    }
    if (out->message == WM_KEYDOWN && out->wParam == static_cast<uintptr_t>(VK_ESCAPE))
        RecorderNoteEscape();
    return true;
}

void PlatformEndFrame() {
    RecorderFrameEnds();
    if (PlatformHeadless() && !ClockScripted()) ClockTakeDefaultStep();
    AudioAdvanceToClock(); // without a sound device the mix follows the clock
    ClockCountFrame();
    if (ClockHasScript()) PostScriptedKeyPresses();
    CheckRunEnds();
}

void ResetFrameState() { closePosted = false; }
