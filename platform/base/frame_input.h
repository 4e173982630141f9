// The input of one frame as one small record: what the headless backend scripts, replays store
// and the recorder writes.
#pragma once
#include <cstdint>
#include "platform/base/keycodes.h"

enum FrameKey : uint8_t {
    kKeyShift = 1 << 0,
    kKeyLeft = 1 << 1,
    kKeyRight = 1 << 2,
    kKeyUp = 1 << 3,
    kKeyDown = 1 << 4,
    kKeyEscape = 1 << 5,
};

// The keys the level editor reads besides the controls above. The game itself never looks at them.
enum EditKey : uint16_t {
    kEditSpace = 1 << 0,
    kEditDelete = 1 << 1,
    kEditTab = 1 << 2,
    kEditCtrl = 1 << 3,
    kEditZ = 1 << 4,
    kEditY = 1 << 5,
    kEditS = 1 << 6,
    kEditF1 = 1 << 7,
    kEditF5 = 1 << 8,
    kEditF6 = 1 << 9,
    kEditEnter = 1 << 10,
};
inline constexpr int kEditKeyCount = 11;

// Each editor key: its bit, the virtual key it is read from, and its name in replay files.
struct EditKeyEntry {
    uint16_t bit;
    int vk;
    const char* name;
};
inline constexpr EditKeyEntry kEditKeys[kEditKeyCount] = {
    {kEditSpace, VK_SPACE, "space"},
    {kEditDelete, VK_DELETE, "delete"},
    {kEditTab, VK_TAB, "tab"},
    {kEditCtrl, VK_CONTROL, "ctrl"},
    {kEditZ, 'Z', "z"},
    {kEditY, 'Y', "y"},
    {kEditS, 'S', "s"},
    {kEditF1, VK_F1, "f1"},
    {kEditF5, VK_F5, "f5"},
    {kEditF6, VK_F6, "f6"},
    {kEditEnter, VK_RETURN, "enter"},
};

// The mouse over the picture, in its 640 x 480 pixels; kNoMouse when it is elsewhere.
inline constexpr int16_t kNoMouse = -1;
enum MouseButton : uint8_t {
    kMouseLeft = 1 << 0,
    kMouseRight = 1 << 1,
};

struct FrameInput {
    uint32_t tickStep = 16; // milliseconds the tick counter moves on at this frame's present
    uint8_t keys = 0;       // FrameKey bits held during the frame
    int32_t joyX = 0;       // stick, -1000..1000, 0 at rest
    int32_t joyY = 0;
    uint16_t buttons = 0;      // bit n: joystick button n (0..9) down
    uint16_t editKeys = 0;     // EditKey bits held during the frame
    int16_t mouseX = kNoMouse; // the mouse's picture pixel, or kNoMouse
    int16_t mouseY = kNoMouse;
    uint8_t mouseButtons = 0; // MouseButton bits held
    int8_t wheel = 0;         // wheel steps since the last frame, away from the player positive
};
static_assert(sizeof(FrameInput) == 28, "FrameInput stays a small plain record");
