// Fills the game's key table and joystick record through the player's bindings, and routes key
// and pad presses to the game or to the settings screen.
#include "platform/input/bindings.h"
#include <cstring>
#include "platform/backend/input_backend.h"
#include "platform/base/options.h"
#include "platform/controls.h"
#include "platform/run/hold.h"
#include "platform/run/window.h"
#include "platform/settings/settings.h"

namespace {
// Lifetime: the process; set by the shell at start-up, cleared by ResetBindingsState.
SettingsScreenHooks screenHooks;
// Keys pressed since the input was last sampled, so that a tap shorter than a frame still counts.
// Lifetime: the process; taken by TakeKeyPresses, cleared by ResetBindingsState.
uint8_t keyPresses[256];

// The key of the game's table that each control stands for.
constexpr int kGameKey[kBindCount] = {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_SHIFT, VK_ESCAPE};

bool BoundTo(int control, int key) {
    const int* keys = playerSettings.keys[control];
    return key != kNoKey && (keys[0] == key || keys[1] == key);
}

// The settings screen stops the game, which a replay cannot be: its input is not the player's.
bool ScreenAllowed() { return screenHooks.open && platformOptions.replayFile.empty(); }

bool ScreenOpen() { return screenHooks.open && (HeldReasons() & kHoldSettings) != 0; }
} // namespace

void SetSettingsScreenHooks(const SettingsScreenHooks& hooks) { screenHooks = hooks; }

void ResetBindingsState() {
    screenHooks = SettingsScreenHooks{};
    std::memset(keyPresses, 0, sizeof keyPresses);
}

void TakeKeyPresses(uint8_t pressed[256]) {
    BindKeyboard(keyPresses, pressed);
    std::memset(keyPresses, 0, sizeof keyPresses);
}

void BindKeyboard(const uint8_t keyboard[256], uint8_t game[256]) {
    std::memcpy(game, keyboard, 256);
    for (int key : kGameKey)
        game[key] = 0;
    for (int c = 0; c < kBindCount; c++)
        for (int key : playerSettings.keys[c])
            if (key != kNoKey && (keyboard[key & 0xFF] & 0x80)) game[kGameKey[c]] = 0x80;
}

void BindPadSample(JoystickSample* sample) {
    const JoystickSample raw = *sample;
    const int* pad = playerSettings.pad;
    // A direction counts as the game counts it, on the axis scaled to -1000..1000.
    auto axis = [&raw](int a) {
        return ScaleAxis(raw.axes[a], raw.axisMin, raw.axisMax, -1000, 1000);
    };
    auto down = [&](int input) {
        if (input >= 0 && input < 32) return raw.buttons[input] != 0;
        switch (input) {
        case kPadUp:
            return axis(1) < 0;
        case kPadDown:
            return axis(1) > 0;
        case kPadLeft:
            return axis(0) < 0;
        case kPadRight:
            return axis(0) > 0;
        default:
            return false;
        }
    };
    const int32_t centre =
        static_cast<int32_t>((static_cast<int64_t>(raw.axisMin) + raw.axisMax) / 2);
    auto drive = [&](int axisIndex, int lowControl, int highControl, int lowDefault,
                     int highDefault) {
        if (pad[lowControl] == lowDefault && pad[highControl] == highDefault) return;
        const bool low = down(pad[lowControl]), high = down(pad[highControl]);
        sample->axes[axisIndex] = low == high ? centre : low ? raw.axisMin : raw.axisMax;
    };
    drive(0, kBindLeft, kBindRight, kPadLeft, kPadRight);
    drive(1, kBindUp, kBindDown, kPadUp, kPadDown);
    if (pad[kBindJump] != 0) sample->buttons[0] = down(pad[kBindJump]) ? 0x80 : 0;
}

void PlatformKeyPressed(int key, bool repeat) {
    if (ScreenOpen()) {
        // Only the arrows repeat on the screen: a held Escape must not leave and then quit.
        const bool arrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
        if (!repeat || arrow) screenHooks.key(key);
        return;
    }
    if (repeat) return;
    keyPresses[key & 0xFF] = 0x80;
    if (key == kKeyF1) {
        if (ScreenAllowed()) screenHooks.open();
        return;
    }
    // The Quit control first: it is the only one the window procedure acts on.
    for (int c : {static_cast<int>(kBindQuit), 0, 1, 2, 3, 4}) {
        if (!BoundTo(c, key)) continue;
        PostMessage(nullptr, WM_KEYDOWN, static_cast<uintptr_t>(kGameKey[c]), 0);
        return;
    }
    // A control's own key that is bound elsewhere now means nothing to the game.
    for (int gameKey : kGameKey)
        if (key == gameKey) return;
    PostMessage(nullptr, WM_KEYDOWN, static_cast<uintptr_t>(key), 0);
}

void PlatformPadPressed(int pad) {
    if (ScreenOpen()) {
        screenHooks.pad(pad);
        return;
    }
    if (pad == kPadButtonStart) {
        if (ScreenAllowed()) screenHooks.open();
        return;
    }
    if (pad != kNoPad && pad == playerSettings.pad[kBindQuit])
        PostMessage(nullptr, WM_KEYDOWN, static_cast<uintptr_t>(VK_ESCAPE), 0);
}

void PlatformTouchPressed(int touch) {
    if (touch == kTouchSettings) {
        PlatformKeyPressed(kKeyF1, false);
        return;
    }
    if (!ScreenOpen()) return;
    if (touch == kTouchLeft) screenHooks.key(VK_LEFT);
    if (touch == kTouchRight) screenHooks.key(VK_RIGHT);
    if (touch == kTouchJump) screenHooks.key(VK_DOWN);
}

int32_t ScaleAxis(int32_t value, int32_t from, int32_t to, int32_t lo, int32_t hi) {
    const int64_t offset = static_cast<int64_t>(value) - from;
    const int64_t span = static_cast<int64_t>(to) - from;
    return static_cast<int32_t>(lo + offset * (static_cast<int64_t>(hi) - lo) / span);
}
