// The input of one frame as one small record: what the headless backend scripts, replays store
// and the recorder writes.
#pragma once
#include <cstdint>

enum FrameKey : uint8_t {
    kKeyShift = 1 << 0,
    kKeyLeft = 1 << 1,
    kKeyRight = 1 << 2,
    kKeyUp = 1 << 3,
    kKeyDown = 1 << 4,
    kKeyEscape = 1 << 5,
};

struct FrameInput {
    uint32_t tickStep = 16; // milliseconds the tick counter moves on at this frame's present
    uint8_t keys = 0;       // FrameKey bits held during the frame
    int32_t joyX = 0;       // stick, -1000..1000, 0 at rest
    int32_t joyY = 0;
    uint16_t buttons = 0; // bit n: joystick button n (0..9) down
};
static_assert(sizeof(FrameInput) == 20, "FrameInput stays a small plain record");
