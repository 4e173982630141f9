// The process-wide records every layer reads: the frame clock, the window and instance handles,
// and the display device the error box brings the desktop back over.
#pragma once
#include <cstdint>
#include "platform/frame/display.h"
#include "platform/run/window.h"

// Lifetime: the whole process, zero at start. The frame loop (shell/shell.cpp) writes the clock
// once per frame before the scene step; every time-based rule reads FrameDelta.
extern uint32_t lastTick; // tick count read at the previous frame, or at the end of start-up
extern float FrameDelta;  // seconds since the previous frame

// Set by start-up (shell/shell.cpp) as soon as the window exists; the owner of every message box
// and the window handed to the display, sound, input and music operations.
extern WindowHandle mainWindow;
// The program instance the input service is created with; none on this platform.
extern void* appInstance;

// The chosen display device; written by InitDisplay and cleared by ReleaseDisplay
// (graphics/display.cpp), read by the error box.
extern DisplayDevice* directDraw;
