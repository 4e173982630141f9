// The platform's frame clock: counts frames, hands out each frame's input record, moves the
// virtual clock and closes the window after --frames.
#include "platform/frame.h"
#include "platform/faults.h"
#include "platform/headless.h"
#include "platform/options.h"
#include "platform/window.h"

// Defined beside the state they reset.
void ResetWindowState();
void ResetDisplayState();
void ResetSurfaceState();
uint32_t HeadlessNextDefaultStep();

namespace {
// Lifetime: the process; HeadlessReset puts it back for the next test.
struct FrameState {
    int64_t frame = 0;
    std::vector<FrameInput> script;
    FrameInput idle{};
    WindowHandle closeTarget = nullptr;
    bool closePosted = false;
};
FrameState fs;
} // namespace

bool PlatformScriptedInput();

// Scripted keys reach the window procedure as key presses, as real ones do, on the frame in
// which they go down.
void PostScriptedKeyPresses() {
    static constexpr struct {
        uint8_t bit;
        int vk;
    } kKeys[] = {{kKeyShift, VK_SHIFT}, {kKeyLeft, VK_LEFT}, {kKeyRight, VK_RIGHT},
                 {kKeyUp, VK_UP},       {kKeyDown, VK_DOWN}, {kKeyEscape, VK_ESCAPE}};
    const uint8_t before = fs.frame > 0 && fs.frame - 1 < static_cast<int64_t>(fs.script.size())
                               ? fs.script[fs.frame - 1].keys
                               : 0;
    const uint8_t now = CurrentFrameInput().keys;
    for (const auto& k : kKeys)
        if ((now & k.bit) && !(before & k.bit))
            PostMessage(fs.closeTarget, WM_KEYDOWN, static_cast<uintptr_t>(k.vk), 0);
}

int64_t PlatformFrameNumber() { return fs.frame; }

const FrameInput& CurrentFrameInput() {
    if (fs.frame < static_cast<int64_t>(fs.script.size())) return fs.script[fs.frame];
    return fs.idle;
}

void HeadlessScriptInput(const std::vector<FrameInput>& frames) { fs.script = frames; }

void SetFrameCloseTarget(WindowHandle window) { fs.closeTarget = window; }

void PlatformEndFrame() {
    if (PlatformHeadless()) {
        bool scripted = fs.frame < static_cast<int64_t>(fs.script.size());
        HeadlessAdvanceTick(scripted ? fs.script[fs.frame].tickStep : HeadlessNextDefaultStep());
    }
    fs.frame++;
    if (PlatformScriptedInput()) PostScriptedKeyPresses();
    if (platformOptions.frames >= 0 && fs.frame >= platformOptions.frames && !fs.closePosted &&
        fs.closeTarget) {
        fs.closePosted = true;
        PostMessage(fs.closeTarget, WM_CLOSE, 0, 0);
    }
}

void HeadlessReset() {
    fs = FrameState{};
    ResetWindowState();
    ResetDisplayState();
    ResetSurfaceState();
    ClearFaults();
}

bool PlatformScriptedInput() { return PlatformHeadless() || !platformOptions.replayFile.empty(); }
