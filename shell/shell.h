// The process entry, the window procedure, the frame loop and the shared error box.
#pragma once
#include <cstdint>
#include "platform/window.h"

// Lifetime: the whole process, zero at start.
extern WindowHandle mainWindow;
extern void* appInstance;
extern uint32_t lastTick;
extern float FrameDelta;           // seconds since the previous frame
extern int16_t musicReplayPending; // 1 after a track played to its end

// The entry: start-up, the frame loop, and 1 after a normal shutdown (0 when the window or a
// device could not be opened).
int32_t WinMain();
// WinMain's two halves, for programs that run the game frame by frame (the replay planner):
// start-up (false when the window or a device could not be opened), then one pass of the frame
// loop that handles the waiting messages and runs one frame (false once the quit message came).
bool StartUp();
bool RunUntilNextFrame();
int32_t WindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void OnKeyDown(uintptr_t key, WindowHandle window);
// Shows text in a box captioned "エラー発生" over the display; always false.
bool ShowError(const char* text);

// Run after each frame's scene step, before the present: the platform's per-frame extras
// (frame-rate meter, screenshots, trace). Set by the program; null in tests.
extern void (*afterSceneHook)();
