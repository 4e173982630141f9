// What a backend gives the common joystick service: its attached joysticks, opened, read and
// found again after unplugging, and whether the game's window has the focus.
#pragma once
#include <cstdint>

struct BackendJoystick;

struct BackendJoystickInfo {
    int32_t instanceId;  // stays the same while the joystick stays attached
    uint8_t product[16]; // the same for the same kind of joystick, plugged again or not
    char name[128];      // UTF-8
};

// One read of a joystick in the backend's own units: axes between axisMin and axisMax with
// the centre at rest, eight of them in the order of the standard record (X, Y, Z, Rx, Ry, Rz,
// two sliders), hats in hundredths of a degree (0xFFFFFFFF centred), buttons 0 or 0x80.
struct JoystickSample {
    int32_t axisMin;
    int32_t axisMax;
    int32_t axes[8];
    uint32_t pov[4];
    uint8_t buttons[32];
};

// Starts the backend's joystick subsystem the first time; false when it has none.
bool BackendJoystickStart();
// Attached joysticks, in the backend's order.
int BackendJoystickCount();
bool BackendJoystickDescribe(int index, BackendJoystickInfo* out);
// Null when the joystick with this instance id is gone or cannot be opened.
BackendJoystick* BackendJoystickOpen(int32_t instanceId);
bool BackendJoystickAttached(BackendJoystick* joystick);
// After an unplug: opens an attached joystick of the same product that nobody holds.
bool BackendJoystickReattach(BackendJoystick* joystick);
// Brings every joystick's state up to date.
void BackendJoystickUpdate();
void BackendJoystickRead(BackendJoystick* joystick, JoystickSample* out);
void BackendJoystickClose(BackendJoystick* joystick);
// False only while a window that can have the focus exists and does not have it.
bool BackendWindowHasFocus();

// The screen's own touch buttons (the page's, on a phone or tablet), one bit each.
enum BackendTouch : uint8_t {
    kTouchLeft = 1 << 0,
    kTouchRight = 1 << 1,
    kTouchJump = 1 << 2,
    kTouchSettings = 1 << 3,
};
// The touch buttons held now, BackendTouch bits; 0 where there are none. The keyboard service
// reads them with the keys, as the controls they stand for; presses come through
// PlatformTouchPressed (platform/input/bindings.h) from the backend's event pump.
uint8_t BackendTouchHeld();

// The mouse over the shown picture, in the picture's 640 x 480 pixels, with its MouseButton bits
// (platform/base/frame_input.h); false when it is elsewhere or there is none.
bool BackendMouse(int32_t* x, int32_t* y, uint8_t* buttons);
// The wheel's steps since the last call (away from the player positive); 0 without a mouse.
int32_t BackendTakeMouseWheel();
