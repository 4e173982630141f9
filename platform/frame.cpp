// The frame step: what the platform does between two frames, on top of the clock, the recorder,
// the audio service and the queue, none of which calls back up here.
#include "platform/frame.h"
#include "platform/audio_device.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/hold.h"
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
} // namespace

bool PeekMessage(Message* out) {
    while (!TakeQueuedMessage(out)) {
        if (!GameHeld() || PlatformHeadless()) {
            FrameBegins();
            return false;
        }
        // Held: no game frame; the held picture shows until a message comes or the hold ends.
        RunHeldPass();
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
    const WindowHandle window = CreatedMainWindow();
    if (platformOptions.frames >= 0 && PlatformFrameNumber() >= platformOptions.frames &&
        !closePosted && window) {
        closePosted = true;
        PostMessage(window, WM_CLOSE, 0, 0);
    }
}

void ResetFrameState() { closePosted = false; }
