// Controls of the scripted joysticks for tests and replays: how many are attached, which cannot
// be opened, which are unplugged, and whether the window has the focus.
#pragma once
#include <cstdint>

// `count` joysticks attached (default 1), all reading CurrentFrameInput(); bit n of
// `createFailMask` makes opening joystick n fail.
void HeadlessSetJoysticks(int count, uint32_t createFailMask = 0);
// Unplugs or plugs back joystick `index`.
void HeadlessSetJoystickAttached(int index, bool attached);
void HeadlessSetWindowFocus(bool focused);
// Input objects (service objects and devices) created and not yet released.
int HeadlessLiveInputObjects();
// The keys of the headless backend's keyboard (256 bytes, 0x80: down), which only a recording
// reads (headless play takes its keys from the script); all up at start. Headless library only.
void HeadlessSetDeviceKeys(const uint8_t keys[256]);
// Puts the scripted joysticks back to their defaults (called by HeadlessReset).
void ResetInputState();
