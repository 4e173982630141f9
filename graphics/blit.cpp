// Sprite copies onto the back buffer, clipped against the 640 x 480 screen.
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/image.h"

void DrawImage(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom) {
    if (slot < 0 || slot >= 100 || !ImageTable[slot].surface) return;
    if (x + (right - left) > 640) right -= x + (right - left) - 640;
    if (y + (bottom - top) > 480) bottom -= y + (bottom - top) - 480;
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    if (right < left || bottom < top) return;
    if (BltFast(backBuffer, x, y, ImageTable[slot].surface, Rect{left, top, right, bottom}, true) ==
        DDERR_SURFACELOST)
        RecoverLostSurfaces(slot);
}

void DrawImageScaled(float, float, int, float, float, int32_t, int32_t, int32_t, int32_t) {}
void DrawImageScaledCentered(float, float, int, float, float, int32_t, int32_t, int32_t, int32_t) {}
void DrawImageShrinkToPoint(float, float, float, int, int32_t, int32_t, int32_t, int32_t, float,
                            float) {}
void RecoverLostSurfaces(int) {}
