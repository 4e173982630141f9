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
void ResetInputState();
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

int64_t PlatformFrameNumber() {
    return fs.frame;
}

const FrameInput& CurrentFrameInput() {
    if (fs.frame < static_cast<int64_t>(fs.script.size())) return fs.script[fs.frame];
    return fs.idle;
}

void HeadlessScriptInput(const std::vector<FrameInput>& frames) {
    fs.script = frames;
}

void SetFrameCloseTarget(WindowHandle window) {
    fs.closeTarget = window;
}

void PlatformEndFrame() {
    if (PlatformHeadless()) {
        bool scripted = fs.frame < static_cast<int64_t>(fs.script.size());
        HeadlessAdvanceTick(scripted ? fs.script[fs.frame].tickStep : HeadlessNextDefaultStep());
    }
    fs.frame++;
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
    ResetInputState();
    ClearFaults();
}

bool PlatformScriptedInput() { return PlatformHeadless() || !platformOptions.replayFile.empty(); }
