// The reset between tests, part of the headless backend only: a real game never puts its
// services back.
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/base/faults.h"

void HeadlessReset() {
    ResetRecorderState();
    ResetClockState();
    ResetFrameState();
    ResetWindowState();
    ResetDisplayState();
    ResetSurfaceState();
    ResetTextState();
    ResetAudioState();
    ResetMixerState();
    ResetMciState();
    ResetInputState();
    ResetHoldState();
    ResetSettingsState();
    ResetBindingsState();
    ClearFaults();
}

HeadlessClockState HeadlessSaveClock() { return {HeadlessTick(), PlatformFrameNumber()}; }

void HeadlessRestoreClock(const HeadlessClockState& state) {
    HeadlessSetTick(state.tick);
    HeadlessSetFrameNumber(state.frame);
}
