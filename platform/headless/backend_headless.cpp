// The headless backend: no window and no devices; the common platform code runs every service
// on its virtual clock, recorded message boxes and scripted input.
#include <cstring>
#include "platform/backend/backend.h"
#include "platform/video/surface.h"
#include "platform/headless/controls.h"

bool BackendIsReal() { return false; }
bool BackendOpenWindow(const char*, int, int) { return false; }
void BackendCloseWindow() {}
void BackendPumpEvents() {}
uint32_t BackendTicks() { return 0; }
void BackendPresent(const Surface&) {}
bool BackendAway() { return false; }
void BackendWaitEvents(int) {}
bool BackendMessageBox(const char*, const char*) { return false; }
void BackendShowCursor(bool) {}
void BackendScreenSize(int* width, int* height) {
    *width = kScreenWidth;
    *height = kScreenHeight;
}
// The keyboard's table as a test sets it (HeadlessSetDeviceKeys); read by recordings.
static uint8_t deviceKeys[256];
void HeadlessSetDeviceKeys(const uint8_t keys[256]) { std::memcpy(deviceKeys, keys, 256); }
void BackendReadKeys(uint8_t keys[256]) { std::memcpy(keys, deviceKeys, 256); }
void BackendApplyWindowOptions() {}
bool BackendTakeDeviceLost() { return false; }
