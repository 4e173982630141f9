// The scrolling tiled backdrop: a grid of DrawImage cells with one shared, drifting offset.
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "core/records.h"

float backdropScrollX = 0;
float backdropScrollY = 0;

void DrawBackdrop(float speedX, float speedY, int slot, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) {
    const int64_t cellWidth = static_cast<int64_t>(right) - left;
    const int64_t cellHeight = static_cast<int64_t>(bottom) - top;
    // Every scene passes a 32 x 32 cell; an empty or inverted one has no grid to draw or wrap.
    if (cellWidth < 1 || cellHeight < 1) return;
    const int64_t rows = kScreenHeight / cellHeight + 2;
    const int64_t columns = kScreenWidth / cellWidth + 2;
    const int64_t offsetX = TruncToInt(backdropScrollX);
    const int64_t offsetY = TruncToInt(backdropScrollY);
    for (int64_t row = 0; row < rows; row++) {
        const int64_t y = row * cellHeight + offsetY;
        for (int64_t column = 0; column < columns; column++) {
            const int64_t x = column * cellWidth + offsetX;
            // Cells past the 32-bit range lie far off the screen.
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
            DrawImage(static_cast<int32_t>(x), static_cast<int32_t>(y), slot, left, top, right,
                      bottom);
        }
    }
    backdropScrollX += FrameDelta * speedX;
    backdropScrollY += FrameDelta * speedY;
    const float w = static_cast<float>(cellWidth), h = static_cast<float>(cellHeight);
    if (backdropScrollX < -w) backdropScrollX += w;
    if (backdropScrollX > 0) backdropScrollX -= w;
    if (backdropScrollY < -h) backdropScrollY += h;
    if (backdropScrollY > 0) backdropScrollY -= h;
}
