// The headless backend's joysticks: none of its own. Headless runs always take their input from
// the script (CurrentFrameInput), so the common service never asks for these.
#include "platform/backend/input_backend.h"
#include "platform/headless/controls.h"

bool BackendJoystickStart() { return false; }
int BackendJoystickCount() { return 0; }
bool BackendJoystickDescribe(int, BackendJoystickInfo*) { return false; }
BackendJoystick* BackendJoystickOpen(int32_t) { return nullptr; }
bool BackendJoystickAttached(BackendJoystick*) { return false; }
bool BackendJoystickReattach(BackendJoystick*) { return false; }
void BackendJoystickUpdate() {}
void BackendJoystickRead(BackendJoystick*, JoystickSample*) {}
void BackendJoystickClose(BackendJoystick*) {}
bool BackendWindowHasFocus() { return true; }

// The touch buttons as a test holds them (HeadlessSetDeviceTouch); read by recordings.
static uint8_t deviceTouch = 0;
void HeadlessSetDeviceTouch(uint8_t held) { deviceTouch = held; }
uint8_t BackendTouchHeld() { return deviceTouch; }

// No mouse without a window: the editor's mouse comes from scripts only.
bool BackendMouse(int32_t*, int32_t*, uint8_t*) { return false; }
int32_t BackendTakeMouseWheel() { return 0; }
