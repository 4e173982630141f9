// Image slots: the fixed table of 100 loaded pictures, each with its colour key and file name.
#pragma once
#include <cstdint>
#include "platform/surface.h"

struct ImageSlot {
    Surface* surface; // none: the slot is empty
    char fileName[256];
    int32_t width;
    int32_t height;
    int32_t pitch;
    uint32_t colorKey; // GDI colour 0x00BBGGRR
};

// Lifetime: the process; emptied by the window's creation, released by ReleaseDisplay.
extern ImageSlot ImageTable[100];

bool LoadImageSlot(int slot, const char* fileName);
void SetImageColorKey(int slot, uint32_t colour);
uint32_t MatchSurfaceColor(Surface* surface, uint32_t colour);
