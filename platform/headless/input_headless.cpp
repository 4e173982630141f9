// The headless backend's joysticks: none of its own. Headless runs always take their input from
// the script (CurrentFrameInput), so the common service never asks for these.
#include "platform/backend/input_backend.h"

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
