// The process entry, the window procedure and the frame loop.
#pragma once
#include <cstdint>
#include "platform/run/window.h"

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

// Run after each frame's scene step, before the present: the platform's per-frame extras
// (frame-rate meter, screenshots, trace). Set by the program; null in tests.
extern void (*afterSceneHook)();
