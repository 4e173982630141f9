// What a backend (platform/sdl or platform/headless) gives the common platform code. Game code
// never includes this; the backend is chosen when the program is linked.
#pragma once
#include <cstdint>

struct Surface; // the back buffer (platform/video/surface.h), only named here

// False in the headless library: the common code then runs every service on its own.
bool BackendIsReal();
bool BackendOpenWindow(const char* title, int width, int height);
void BackendCloseWindow();
// Turns pending window-system events into queued messages (WM_KEYDOWN, WM_CLOSE, ...).
void BackendPumpEvents();
uint32_t BackendTicks();
// Shows the back buffer and holds the frame cadence.
void BackendPresent(const Surface& backBuffer);
// True while the window is away: another window has the focus, or it is minimised or hidden.
bool BackendAway();
// Waits up to `ms` milliseconds for a window-system event and turns what came into messages.
void BackendWaitEvents(int ms);
// Shows a modal box; false when none could be shown.
bool BackendMessageBox(const char* captionUtf8, const char* textUtf8);
void BackendShowCursor(bool show);
void BackendScreenSize(int* width, int* height);
// Fills 256 key bytes by virtual-key code (0x80: down) from the real keyboard.
void BackendReadKeys(uint8_t keys[256]);
// Puts platformOptions' full screen and window scale into force on the open window.
void BackendApplyWindowOptions();
// True once after the renderer lost its textures (a lost primary surface).
bool BackendTakeDeviceLost();
