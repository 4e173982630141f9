// Sprite copies: clipped colour-keyed copies of picture rectangles onto the back buffer.
#pragma once
#include <cstdint>

// Copies the picture's rectangle (right and bottom exclusive) at its own size with its top-left
// pixel at (x, y); key-coloured pixels stay transparent. A rectangle reaching outside the
// picture draws nothing; so does a slot outside 0 to 99 or an empty one.
void DrawImage(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom);
// Stretches the rectangle by scaleX and scaleY with the scaled picture's top-left corner at
// (x, y), clipped to the screen in floating point and mapped back to source pixels.
void DrawImageScaled(int32_t x, int32_t y, int slot, float scaleX, float scaleY, int32_t left,
                     int32_t top, int32_t right, int32_t bottom);
// As DrawImageScaled, with (x, y) the centre of the scaled picture.
void DrawImageScaledCentered(int32_t x, int32_t y, int slot, float scaleX, float scaleY,
                             int32_t left, int32_t top, int32_t right, int32_t bottom);
// Shrinks the picture toward one tenth of its size while its centre moves from (x, y) to the
// target, as progress goes from 0 to 100; nothing is drawn from 100 on.
void DrawImageShrinkToPoint(int32_t x, int32_t y, float progress, int slot, int32_t left,
                            int32_t top, int32_t right, int32_t bottom, int32_t targetX,
                            int32_t targetY);
// After a copy met a lost surface: restores the screen surfaces and the picture, and loads the
// picture again with the key it had.
void RecoverLostSurfaces(int slot);

// Float to integer toward zero, held to the 32-bit range (NaN gives 0), so that no position or
// scale a caller passes makes the conversion undefined.
int32_t TruncToInt(float value);
