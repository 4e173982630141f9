// Input: the per-frame keyboard snapshot and the optional joystick with its four-state controls.
#pragma once
#include <cstdint>
#include "platform/input/input.h"

// The four states of a control, advanced once per update from whether it is down now.
enum ButtonState : int32_t {
    ButtonUp = 0,       // not down, and not down in the previous update
    ButtonPressed = 1,  // down now, was Up before
    ButtonReleased = 2, // not down now, was Pressed or Held before
    ButtonHeld = 3,     // down now, and the previous value was not Up
};
static_assert(sizeof(ButtonState) == 4, "a ButtonState is a 32-bit integer");

// Control codes of the stick directions; any other code is a button number.
constexpr int32_t kControlUp = 10;
constexpr int32_t kControlDown = 20;
constexpr int32_t kControlLeft = 30;
constexpr int32_t kControlRight = 40;

// Lifetime: the whole process, zero at start. Written only by this part.
extern ButtonState joystickUp;
extern ButtonState joystickDown;
extern ButtonState joystickLeft;
extern ButtonState joystickRight;
extern ButtonState joystickButtons[10];
// The arrow key the snapshot found down, the first of right, left, up, down. (The cat's own
// walking directions are numbered otherwise: WalkDirection in game/player.h.)
enum ArrowDirection : int32_t {
    kArrowNone = 0,
    kArrowRight = 1,
    kArrowLeft = 2,
    kArrowUp = 3,
    kArrowDown = 4,
};
extern DIJOYSTATE joystickState;   // the last device read, overwritten whole
extern uint8_t keyboardState[256]; // this frame's snapshot, bit 0x80: key down
extern int32_t jumpKeyHeld;        // 1 while a Shift key is down in the snapshot
extern int32_t arrowDirection;     // one of the ArrowDirection values
extern uint8_t inputAvailable;     // 1 while directInput is held
extern uint8_t joystickPresent;    // 1 while joystickDevice is held and configured
extern DirectInput* directInput;
extern JoystickDevice* joystickDevice;

// The transition every control takes: from the previous value and whether it is down now.
ButtonState NextButtonState(ButtonState previous, bool down);

// First step of game setup: 1 when done (also with no input service or no joystick), 0 when a
// found joystick could not be configured (everything is then released; play goes on from the
// keyboard).
int32_t InitJoystick();
// Enumeration callback: keeps the first joystick whose device can be created.
int32_t OnJoystickFound(const DIDEVICEINSTANCE* instance, void* context);
// Once per frame from the scene step, before ReadKeyboard: all 14 joystick controls.
void PollJoystick();
// Polls and reads the device and advances one control (stick direction code or button number).
void UpdateJoystickControl(int32_t code, ButtonState& state);
// Once per frame from the scene step: the key snapshot, jumpKeyHeld and arrowDirection.
void ReadKeyboard();
// The keyboard twin of UpdateJoystickControl, for one virtual-key code.
void UpdateKeyState(int32_t virtualKey, ButtonState& state);
// Releases the joystick device and the input service; safe in any state, any number of times.
void ReleaseInput();
