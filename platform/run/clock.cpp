// The platform's clock: the tick counter, the frame number and each frame's input record.
#include "platform/run/clock.h"
#include "platform/backend/backend.h"
#include "platform/controls.h"
#include "platform/run/hold.h"
#include "platform/base/options.h"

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
    // A --replay whose frames have all run while the game goes on, in a window: the player has
    // the keyboard and the real counter, which goes on from the replay's time.
    bool replayHandedOver = false;
    uint32_t realTickOffset = 0;
};
ClockState cs;

bool Replaying() { return !platformOptions.replayFile.empty() && !cs.replayHandedOver; }
} // namespace

uint32_t PlatformTickCount() {
    if (PlatformVirtualClock()) return cs.virtualTick;
    return BackendTicks() + cs.realTickOffset - HeldMilliseconds();
}

uint32_t GetTickCount() {
    const uint32_t now = PlatformTickCount();
    if (cs.sampling && cs.awaitingFirstReading) {
        cs.sampled.tickStep = now - cs.lastReading;
        cs.awaitingFirstReading = false;
    }
    cs.lastReading = now;
    return now;
}

bool PlatformVirtualClock() { return PlatformHeadless() || Replaying(); }

bool PlatformScriptedInput() { return PlatformHeadless() || Replaying() || cs.sampling; }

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

bool ClockReplayRanOut() {
    return Replaying() && !cs.override && cs.frame >= static_cast<int64_t>(cs.script.size());
}

void ClockHandOverToPlayer() {
    cs.realTickOffset = cs.virtualTick - (BackendTicks() - HeldMilliseconds());
    cs.replayHandedOver = true;
}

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
