// Image slots: loading pictures into 16-bit surfaces and keying them on black.
#include "graphics/image.h"

ImageSlot ImageTable[100];

bool LoadImageSlot(int, const char*) { return false; }
void SetImageColorKey(int, uint32_t) {}
uint32_t MatchSurfaceColor(Surface*, uint32_t) { return 0xFFFFFFFF; }
