// Storage of the process-wide records; who writes each is said in core/records.h.
#include "core/records.h"

uint32_t lastTick = 0;
float FrameDelta = 0;
WindowHandle mainWindow = nullptr;
void* appInstance = nullptr;
DisplayDevice* directDraw = nullptr;
