// The platform's clock: the tick counter, the frame number and each frame's input record.
#include "platform/clock.h"
#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/hold.h"
#include "platform/options.h"

namespace {
// Lifetime: the process; ResetClockState puts it back for the next test.
struct ClockState {
    uint32_t virtualTick = 0;
    std::vector<uint32_t> defaultSteps{16, 17};
    size_t nextStep = 0;
    int64_t frame = 0;
    std::vector<FrameInput> script;       // scripted by a test, or read from --replay
    const FrameInput* override = nullptr; // the planner's input for the coming frame
    FrameInput idle{};
    // Recording: the devices' sample of this frame, and the tick reading its step is measured
    // from, the last one before the frame's first.
    bool sampling = false;
    FrameInput sampled{};
    bool awaitingFirstReading = false;
    uint32_t lastReading = 0;
};
ClockState cs;
} // namespace

uint32_t PlatformTicks() {
    // The real counter leaves out the time the game was held.
    return PlatformVirtualClock() ? cs.virtualTick : BackendTicks() - HeldMilliseconds();
}

uint32_t GetTickCount() {
    const uint32_t now = PlatformTicks();
    if (cs.sampling && cs.awaitingFirstReading) {
        cs.sampled.tickStep = now - cs.lastReading;
        cs.awaitingFirstReading = false;
    }
    cs.lastReading = now;
    return now;
}

bool PlatformVirtualClock() { return PlatformHeadless() || !platformOptions.replayFile.empty(); }

bool PlatformScriptedInput() {
    return PlatformHeadless() || !platformOptions.replayFile.empty() || cs.sampling;
}

int64_t PlatformFrameNumber() { return cs.frame; }

bool ClockScripted() { return cs.override || cs.frame < static_cast<int64_t>(cs.script.size()); }

const FrameInput& CurrentFrameInput() {
    if (cs.override) return *cs.override;
    if (ClockScripted()) return cs.script[cs.frame];
    if (cs.sampling) return cs.sampled;
    return cs.idle;
}

void ClockCountFrame() { cs.frame++; }

bool ClockHasScript() { return !cs.script.empty(); }

uint8_t ClockScriptedKeysBefore() {
    const bool had = cs.frame > 0 && cs.frame - 1 < static_cast<int64_t>(cs.script.size());
    return had ? cs.script[cs.frame - 1].keys : 0;
}

void ClockAdvance(uint32_t milliseconds) { cs.virtualTick += milliseconds; }

void ClockTakeDefaultStep() {
    const uint32_t step = cs.defaultSteps[cs.nextStep % cs.defaultSteps.size()];
    cs.nextStep++;
    ClockAdvance(step);
}

void ClockSampleDevices(bool on) { cs.sampling = on; }

void ClockBeginSampledFrame(const FrameInput& devices) {
    cs.sampled = devices;
    cs.awaitingFirstReading = true;
}

const FrameInput& ClockSampledFrame() { return cs.sampled; }

void ClockSetScript(const std::vector<FrameInput>& frames) { cs.script = frames; }

// ---- Test controls ----

void HeadlessSetTick(uint32_t tick) { cs.virtualTick = tick; }
void HeadlessAdvanceTick(uint32_t milliseconds) { ClockAdvance(milliseconds); }
void HeadlessSetTickSteps(const std::vector<uint32_t>& steps) {
    cs.defaultSteps = steps.empty() ? std::vector<uint32_t>{16, 17} : steps;
    cs.nextStep = 0;
}
uint32_t HeadlessTick() { return cs.virtualTick; }
void HeadlessScriptInput(const std::vector<FrameInput>& frames) { ClockSetScript(frames); }
void HeadlessOverrideInput(const FrameInput* input) { cs.override = input; }
void HeadlessSetFrameNumber(int64_t frame) { cs.frame = frame; }

void ResetClockState() { cs = ClockState{}; }
