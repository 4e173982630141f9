// Where the camera follows the cat and where the head-up display sits on the screen: read by the
// play step (game/player.cpp), the playing scene's drawing (game/scene.cpp) and the content
// tool, which refuses a level whose items the display would hide while the camera stands still.
// Like the level format it includes nothing of the project.
#pragma once
#include <cstdint>

// The cat's draw origin: its foot point lies this far right of and below the figure's middle.
inline constexpr int32_t kCatOrigin = 32;

// The camera follows the cat while its foot point lies strictly inside a band (each edge taken
// less the cat's origin), holding the foot point at the anchor: scrollX = kCameraAnchorX - x,
// scrollY = kCameraAnchorY - y. Outside a band the offset keeps the value of the last frame
// inside it.
inline constexpr int32_t kCameraBandLeft = 320;
inline constexpr int32_t kCameraBandRight = 2880;
inline constexpr int32_t kCameraBandTop = 400;
inline constexpr int32_t kCameraBandBottom = 1482;
inline constexpr int32_t kCameraAnchorX = 320;
inline constexpr int32_t kCameraAnchorY = 320;

// The head-up display of the playing scene. Each counter is a label picture with its digits to
// the right, one 32 x 32 cell per digit.
inline constexpr int32_t kHudDigitSize = 32;

struct HudCounter {
    const char* name; // what the content tool calls it in a message
    int32_t labelX, labelY, labelWidth, labelHeight;
    int32_t digitsX, digitCount; // the digits share the label's top
};
inline constexpr HudCounter kHudScore = {"score", 368, 0, 96, 32, 468, 5};
inline constexpr HudCounter kHudPointsLeft = {"points left", 368, 35, 64, 32, 468, 5};
inline constexpr HudCounter kHudTime = {"time", 368, 70, 96, 32, 468, 3};

// The jump-power label in the top-left corner, and under its lower edge the bar, a 64 x 16 piece
// of its picture centred on (kHudPowerBarX, kHudPowerBarY) and stretched across by charge / 100.
inline constexpr int32_t kHudPowerLabelWidth = 128;
inline constexpr int32_t kHudPowerLabelHeight = 32;
inline constexpr int32_t kHudPowerBarX = 0;
inline constexpr int32_t kHudPowerBarY = 30;
inline constexpr int32_t kHudPowerBarWidth = 64;
inline constexpr int32_t kHudPowerBarHeight = 16;

// A rectangle of the screen the display covers, for the content tool's check.
struct HudRect {
    const char* name;
    int32_t x, y, width, height;
};

// The display's rectangles, the bar at `charge` (the widest the items let it grow: the charge
// ceiling, plus the one step the charge may go past it).
constexpr HudRect HudCounterLabel(const HudCounter& c) {
    return {c.name, c.labelX, c.labelY, c.labelWidth, c.labelHeight};
}
constexpr HudRect HudCounterDigits(const HudCounter& c) {
    return {c.name, c.digitsX, c.labelY, kHudDigitSize * c.digitCount, kHudDigitSize};
}
constexpr HudRect HudPowerLabel() {
    return {"jump power", 0, 0, kHudPowerLabelWidth, kHudPowerLabelHeight};
}
constexpr HudRect HudPowerBar(int32_t charge) {
    const int32_t half = kHudPowerBarWidth * charge / 100 / 2;
    return {"jump power", kHudPowerBarX - half, kHudPowerBarY - kHudPowerBarHeight / 2, 2 * half,
            kHudPowerBarHeight};
}
