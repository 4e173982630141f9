// Sprite copies: clipped colour-keyed copies of picture rectangles onto the back buffer.
#pragma once
#include <cstdint>

void DrawImage(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom);
void DrawImageScaled(float x, float y, int slot, float scaleX, float scaleY, int32_t left,
                     int32_t top, int32_t right, int32_t bottom);
void DrawImageScaledCentered(float x, float y, int slot, float scaleX, float scaleY, int32_t left,
                             int32_t top, int32_t right, int32_t bottom);
void DrawImageShrinkToPoint(float x, float y, float progress, int slot, int32_t left, int32_t top,
                            int32_t right, int32_t bottom, float targetX, float targetY);
void RecoverLostSurfaces(int slot);
