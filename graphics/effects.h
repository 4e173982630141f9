// The software effects built on the back buffer's pixel layout: mixes, grey, inversion, scan
// lines, saturating addition and subtraction, and a noise fill. Game setup reads the layout
// (ReadPixelFormat) before any of them runs.
#pragma once
#include <cstdint>
#include "platform/video/surface.h"

// Clips the rectangle drawn at (x, y) to the screen like DrawImage, but keeps empty results:
// x and y move onto the screen and `clipped` is what remains. False only for an inverted
// rectangle.
bool ClipToScreen(int32_t* x, int32_t* y, Rect* clipped, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);

// Each effect draws the slot's rectangle with its top-left pixel at (x, y), skipping source
// pixels of value 0, and is true when drawn; false for an inverted rectangle, a rectangle
// reaching outside the picture, an empty or invalid slot, or a surface that can't be locked.
bool BlendHalf(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom);
// weight is the screen's share (clamped to 0..1): 1 leaves it, 0 puts the picture down.
bool BlendAlpha(int32_t x, int32_t y, float weight, int slot, int32_t left, int32_t top,
                int32_t right, int32_t bottom);
bool BlendAlphaRgb(int32_t x, int32_t y, float redWeight, float greenWeight, float blueWeight,
                   int slot, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool DrawGrey(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
              int32_t bottom);
bool DrawInverted(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);
// Halves rows 0, 2, 4, ... of the clipped area, copies the others.
bool DrawScanlines(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                   int32_t bottom);
bool DrawAdditive(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);
bool DrawSubtractive(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);
// Grey noise from the game's random source over the rectangle, cut at the screen's right and
// bottom edges; false when (x, y) is off the screen.
bool FillNoise(int32_t x, int32_t y, int32_t width, int32_t height);
