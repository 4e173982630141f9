// The display device: opening the 640 x 480 x 16 screen, the per-frame clear and present, and
// giving the display back.
#pragma once
#include "platform/frame/display.h"

// None until InitDisplay fills them; the back buffer goes with the primary surface. The device
// itself, directDraw, is a process-wide record (core/records.h) because the error box reads it.
extern Surface* primarySurface;
extern Surface* backBuffer;

bool InitDisplay(WindowHandle window);
int OnDisplayDriverFound(const DisplayDriverId* id, const char* description, const char* name,
                         void* context);
void ClearBackBuffer();
void PresentFrame();
void ReleaseDisplay(WindowHandle window);
