// The headless backend's test controls, for tests, benchmarks and the replay planner: the
// controls of every common service (platform/controls.h) and the reset between tests.
#pragma once
#include "platform/controls.h"

// Puts every service back to its state at process start (tests call it in SetUp).
void HeadlessReset();

// The keys of the headless backend's keyboard (256 bytes, 0x80: down), which only a recording
// reads (headless play takes its keys from the script); all up at start
// (platform/headless/backend_headless.cpp).
void HeadlessSetDeviceKeys(const uint8_t keys[256]);
// The touch buttons held on the headless backend's screen (BackendTouch bits,
// platform/backend/input_backend.h), which, like its keyboard, only a recording reads; none at
// start (platform/headless/input_headless.cpp).
void HeadlessSetDeviceTouch(uint8_t held);

// The virtual clock and the frame number, saved and put back with a game state (game/snapshot.h)
// by programs that search or time the game frame by frame.
struct HeadlessClockState {
    uint32_t tick = 0;
    int64_t frame = 0;
};
HeadlessClockState HeadlessSaveClock();
void HeadlessRestoreClock(const HeadlessClockState& state);
