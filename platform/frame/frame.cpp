// The frame step: what the platform does between two frames, on top of the clock, the recorder,
// the audio service and the queue, none of which calls back up here.
#include "platform/frame/frame.h"
#include <cstdio>
#include "platform/sound/audio_device.h"
#include "platform/backend/backend.h"
#include "platform/run/clock.h"
#include "platform/controls.h"
#include "platform/run/hold.h"
#include "platform/base/options.h"
#include "platform/frame/recorder.h"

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

// A window that is away (no focus, minimised) holds the game, unless the player asked it not to.
void NoteAway() {
    if (!PlatformHeadless()) SetGameHeld(kHoldAway, platformOptions.pauseWhenAway && BackendAway());
}

// While the game is held (the window away, the settings screen open) no frame runs, the tick
// counter does not move (so the first frame back carries an ordinary step and a recording never
// sees the hold), the sound holds, and the last picture stays up, dimmed, under the settings
// screen or a "paused" line. Messages still come through; true with one in *out when one came.
bool WaitWhileHeld(Message* out) {
    const uint32_t start = BackendTicks();
    AudioPause(true);
    bool got = false;
    while (!got && GameHeld()) {
        RunHeldPass();
        // Away, nothing is drawn that changes: wake for events only. The settings screen
        // answers keys at once.
        BackendWaitEvents(HeldReasons() == kHoldAway ? 100 : 10);
        got = TakeQueuedMessage(out);
        NoteAway();
    }
    AudioPause(false);
    // A replay in a window keeps its recorded pace from where it stood.
    RecorderNotePause(BackendTicks() - start);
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
    while (!got) {
        NoteAway();
        if (!GameHeld() || PlatformHeadless()) {
            if (CheckRunEnds()) return TakeQueuedMessage(out);
            FrameBegins();
            return false;
        }
        got = WaitWhileHeld(out);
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
