// Input: the keyboard snapshot, the joystick's setup and polling, and the four-state rule.
#include "input/input.h"
#include <initializer_list>
#include "core/records.h"
#include "platform/base/texts.h"

// Turns the raw state of the keyboard and one joystick into values the game reads from shared
// globals. InitJoystick has to run before any joystick control can change: it opens the service,
// lets OnJoystickFound fill joystickDevice and configures that device. PollJoystick then sends
// each control through UpdateJoystickControl and NextButtonState, so a state depends on how often
// it is updated. ReadKeyboard works without the joystick, and ReleaseInput undoes the setup.
ButtonState joystickUp = ButtonUp;
ButtonState joystickDown = ButtonUp;
ButtonState joystickLeft = ButtonUp;
ButtonState joystickRight = ButtonUp;
ButtonState joystickButtons[10] = {};
DIJOYSTATE joystickState = {};
uint8_t keyboardState[256] = {};
int32_t jumpKeyHeld = 0;
int32_t arrowDirection = 0;
uint8_t inputAvailable = 0;
uint8_t joystickPresent = 0;
DirectInput* directInput = nullptr;
JoystickDevice* joystickDevice = nullptr;

// Starting from ButtonUp, the inputs down, down, not down, not down give Pressed, Held, Released,
// Up. Down straight after Released gives Held, because only ButtonUp leads to Pressed.
ButtonState NextButtonState(ButtonState previous, bool down) {
    if (down) return previous == ButtonUp ? ButtonPressed : ButtonHeld;
    return previous == ButtonPressed || previous == ButtonHeld ? ButtonReleased : ButtonUp;
}

int32_t OnJoystickFound(const DIDEVICEINSTANCE* instance, void*) {
    JoystickDevice* device = nullptr;
    if (Failed(CreateDevice(directInput, instance->guidInstance, &device))) {
        // This one cannot be used: say so and let enumeration offer the next.
        MessageBox(mainWindow, Text(TextId::JoystickFailed), "Error");
        return DIENUM_CONTINUE;
    }
    // Stopping here keeps a single device: a further call would overwrite this pointer while its
    // device was still held.
    joystickDevice = device;
    return DIENUM_STOP;
}

int32_t InitJoystick() {
    // Game setup calls this once; a second call (a test setting up again) must not leak the
    // objects of the first.
    ReleaseInput();
    if (Failed(DirectInputCreate(appInstance, DIRECTINPUT_VERSION, &directInput))) {
        directInput = nullptr;
        return 1;
    }
    inputAvailable = 1;
    joystickDevice = nullptr;
    EnumDevices(directInput, DIDEVTYPE_JOYSTICK, OnJoystickFound, nullptr, DIEDFL_ATTACHEDONLY);
    // The callback leaves its result in joystickDevice, so null means that no joystick was found
    // or none could be created. directInput stays held in that case, until ReleaseInput.
    if (!joystickDevice) {
        joystickPresent = 0;
        return 1;
    }
    if (Failed(SetDataFormat(joystickDevice, &c_dfDIJoystick))) {
        ReleaseInput();
        return 0;
    }
    if (Failed(SetCooperativeLevel(joystickDevice, mainWindow,
                                   DISCL_NONEXCLUSIVE | DISCL_FOREGROUND))) {
        ReleaseInput();
        return 0;
    }
    // A range centred on zero is what lets UpdateJoystickControl tell directions by sign: lX of
    // -1000 is full left, 1000 full right.
    for (uint32_t axis : {DIJOFS_X, DIJOFS_Y}) {
        DIPROPRANGE range{};
        range.diph.dwSize = sizeof(DIPROPRANGE);
        range.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        range.diph.dwObj = axis;
        range.diph.dwHow = DIPH_BYOFFSET;
        range.lMin = -1000;
        range.lMax = 1000;
        SetProperty(joystickDevice, DIPROP_RANGE, &range.diph);
    }
    // Acquiring comes last because DirectInput needs the data format first and refuses a new axis
    // range on an acquired device.
    Acquire(joystickDevice);
    joystickPresent = 1;
    return 1;
}

void UpdateJoystickControl(int32_t code, ButtonState& state) {
    if (!joystickPresent) return;
    Poll(joystickDevice);
    const HResult read = GetDeviceState(joystickDevice, sizeof joystickState, &joystickState);
    if (Failed(read)) {
        // Unplugged or the window lost the focus: try to get it back; the next update reads.
        if (read == DIERR_INPUTLOST) Acquire(joystickDevice);
        // The control keeps its previous state when the read fails.
        return;
    }
    bool down;
    switch (code) {
    case kControlUp:
        down = joystickState.lY < 0;
        break;
    case kControlDown:
        down = joystickState.lY > 0;
        break;
    case kControlLeft:
        down = joystickState.lX < 0;
        break;
    case kControlRight:
        down = joystickState.lX > 0;
        break;
    default:
        // A button number; anything outside the record counts as never down.
        down = code >= 0 && code < 32 && joystickState.rgbButtons[code] != 0;
        break;
    }
    state = NextButtonState(state, down);
}

void PollJoystick() {
    UpdateJoystickControl(kControlUp, joystickUp);
    UpdateJoystickControl(kControlDown, joystickDown);
    UpdateJoystickControl(kControlLeft, joystickLeft);
    UpdateJoystickControl(kControlRight, joystickRight);
    // Button numbers 0 to 9 stay below kControlUp (10), so they reach the default case and are not
    // taken for directions.
    for (int32_t n = 0; n < 10; n++)
        UpdateJoystickControl(n, joystickButtons[n]);
}

void ReadKeyboard() {
    GetKeyboardState(keyboardState);
    jumpKeyHeld = keyboardState[VK_SHIFT] & 0x80 ? 1 : 0;
    if (keyboardState[VK_RIGHT] & 0x80)
        arrowDirection = kArrowRight;
    else if (keyboardState[VK_LEFT] & 0x80)
        arrowDirection = kArrowLeft;
    else if (keyboardState[VK_UP] & 0x80)
        arrowDirection = kArrowUp;
    else if (keyboardState[VK_DOWN] & 0x80)
        arrowDirection = kArrowDown;
    else
        arrowDirection = kArrowNone;
}

void UpdateKeyState(int32_t virtualKey, ButtonState& state) {
    // Asks for the key directly, so it needs no earlier ReadKeyboard.
    state = NextButtonState(state, (GetKeyState(virtualKey) & 0x80) != 0);
}

void ReleaseInput() {
    // The device goes before the service that created it. Clearing the pointers makes a repeated
    // call do nothing, and joystickPresent at 0 keeps UpdateJoystickControl away from the null
    // device.
    if (joystickDevice) {
        ReleaseDevice(joystickDevice);
        joystickDevice = nullptr;
    }
    if (directInput) {
        ReleaseDirectInput(directInput);
        directInput = nullptr;
    }
    joystickPresent = 0;
    inputAvailable = 0;
}
