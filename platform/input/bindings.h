// The controls as bound in the settings: the game's key table and joystick record filled from
// the keys and pad buttons the player chose, and key and pad presses routed to the game or to
// the settings screen. Scripted and replayed input is already in terms of the controls.
#pragma once
#include <cstdint>

struct JoystickSample;

// The game's 256-byte key table from the keyboard's: the byte of each control's own key
// (the arrows, Shift, Escape) is down when one of the keys bound to it is; others pass through.
void BindKeyboard(const uint8_t keyboard[256], uint8_t game[256]);
// A joystick read as the game sees it: the X and Y axes and button 0 follow the pad inputs bound
// to the directions and to Jump; with the default bindings the read is unchanged.
void BindPadSample(JoystickSample* sample);
// Maps value from [from, to] onto [lo, hi], truncating; the centre of the source lands on the
// centre of the range. How every joystick read is scaled: to the range the game set, and to
// the -1000..1000 the bindings compare against.
int32_t ScaleAxis(int32_t value, int32_t from, int32_t to, int32_t lo, int32_t hi);

// The settings screen is drawn above the platform (menu/settings_screen.h); the shell hands
// over its calls at start-up. The screen is open while it holds the game for kHoldSettings
// (platform/run/hold.h). Without them (the bare platform in tests, tools) F1 and Start do nothing.
struct SettingsScreenHooks {
    void (*open)() = nullptr;       // F1 or Start: opens the screen, which holds the game
    void (*key)(int key) = nullptr; // a key press while the screen is open
    void (*pad)(int pad) = nullptr; // a pad press while the screen is open
};
// All three calls or none ({}: none, as at process start).
void SetSettingsScreenHooks(const SettingsScreenHooks& hooks);

// A key press from the window system (virtual-key code; `repeat` for the keyboard's own
// repeats): to the settings screen while it is open, F1 opens it, otherwise the game gets the
// press of the control the key is bound to.
void PlatformKeyPressed(int key, bool repeat);
// The keys pressed since the last call (bit 0x80), through the bindings as BindKeyboard makes
// them: a key tapped between two samples of the input still shows as down in the next one.
void TakeKeyPresses(uint8_t pressed[256]);
// A pad button or D-pad direction press (a pad code of platform/settings/settings.h): to the
// settings screen while it is open, Start opens it, and the pad input bound to Quit quits.
void PlatformPadPressed(int pad);
// A press of one of the screen's touch buttons (a BackendTouch bit,
// platform/backend/input_backend.h): settings opens the settings screen, or leaves it as F1 does;
// while it is open, left and right change the chosen setting and jump goes to the next row. In play
// the buttons are read as held controls with the keyboard (GetKeyboardState), so a press alone does
// nothing there.
void PlatformTouchPressed(int touch);
