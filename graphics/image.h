// Image slots: the fixed table of 100 loaded pictures, each with its colour key and file name.
#pragma once
#include <cstdint>
#include "platform/video/surface.h"

struct ImageSlot {
    Surface* surface; // none: the slot is empty
    char fileName[256];
    int32_t width;
    int32_t height;
    int32_t pitch;
    uint32_t colorKey; // GDI colour 0x00BBGGRR
};

static_assert(sizeof(ImageSlot::fileName) == 256, "paths of up to 255 characters and their end");

constexpr int kImageSlotCount = 100;

// Lifetime: the process; emptied by the window's creation, released by ReleaseDisplay.
extern ImageSlot ImageTable[kImageSlotCount];

// Game setup loads every picture once; RecoverLostSurfaces loads a lost one again. True when the
// picture is in the slot; on false the slot is as it was.
bool LoadImageSlot(int slot, const char* fileName);
// Makes the colour's surface value the slot's transparent key.
void SetImageColorKey(int slot, uint32_t colour);
// True when the source rectangle lies within one 32 x 32 cell of the slot's picture that holds no
// pixel of its key: a copy of it is the same with the key or without, and the plain copy is
// quicker (most of a level's ground tiles are such cells). Kept by SetImageColorKey, which every
// load ends with: a slot's pixels change only by its load.
bool ImageCellOpaque(int slot, const Rect& source);
// The colour's raw surface value, found by writing it to pixel (0, 0) and reading the memory
// back; 0xFFFFFFFF when the surface can't be locked.
uint32_t MatchSurfaceColor(Surface* surface, uint32_t colour);
