// Sprite copies onto the back buffer, clipped against the 640 x 480 screen.
#include "graphics/blit.h"
#include <cstring>
#include "graphics/display.h"
#include "graphics/image.h"

int32_t TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void DrawImage(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom) {
    // Most calls of a level frame land off screen, where the clipping below would leave an
    // inverted rectangle; they leave here first. Wide arithmetic keeps extreme arguments from
    // overflowing.
    int64_t l = left, t = top, r = right, b = bottom, px = x, py = y;
    if (px > kScreenWidth || py > kScreenHeight || px + (r - l) < 0 || py + (b - t) < 0) return;
    if (static_cast<uint32_t>(slot) >= static_cast<uint32_t>(kImageSlotCount)) return;
    Surface* const surface = ImageTable[slot].surface;
    if (!surface) return;
    // Right and bottom edges first, from the position as given, so a picture that sticks out on
    // both sides is cut on both.
    if (px + (r - l) > kScreenWidth) r -= px + (r - l) - kScreenWidth;
    if (py + (b - t) > kScreenHeight) b -= py + (b - t) - kScreenHeight;
    if (px < 0) {
        l -= px;
        px = 0;
    }
    if (py < 0) {
        t -= py;
        py = 0;
    }
    if (r < l || b < t) return;
    // What is left lies on the screen; the copy refuses a rectangle outside the picture.
    if (l < 0 || t < 0 || r > surface->width || b > surface->height) return;
    const Rect source{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
                      static_cast<int32_t>(b)};
    if (BltFast(backBuffer, static_cast<int32_t>(px), static_cast<int32_t>(py), surface, source,
                !ImageCellOpaque(slot, source)) == DDERR_SURFACELOST)
        RecoverLostSurfaces(slot);
}

void DrawImageScaled(int32_t x, int32_t y, int slot, float scaleX, float scaleY, int32_t left,
                     int32_t top, int32_t right, int32_t bottom) {
    if (static_cast<uint32_t>(slot) >= static_cast<uint32_t>(kImageSlotCount)) return;
    Surface* const surface = ImageTable[slot].surface;
    if (!surface) return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float w = static_cast<float>(static_cast<int64_t>(right) - left) * scaleX;
    const float h = static_cast<float>(static_cast<int64_t>(bottom) - top) * scaleY;
    float clipLeft = 0, clipRight = 0, clipTop = 0, clipBottom = 0;
    if (fx < 0) clipLeft = -fx;
    if (fx + w > kScreenWidth) clipRight = kScreenWidth - (fx + w);
    if (fy < 0) clipTop = -fy;
    if (fy + h > kScreenHeight) clipBottom = kScreenHeight - (fy + h);
    const Rect dest{TruncToInt(fx + clipLeft), TruncToInt(fy + clipTop),
                    TruncToInt(fx + w + clipRight), TruncToInt(fy + h + clipBottom)};
    // The cut mapped back into source pixels, toward zero; sums kept wide and held to 32 bits.
    auto add = [](int32_t a, int32_t b) {
        const int64_t v = static_cast<int64_t>(a) + b;
        return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
    };
    const Rect source{
        add(left, TruncToInt(clipLeft / scaleX)), add(top, TruncToInt(clipTop / scaleY)),
        add(right, TruncToInt(clipRight / scaleX)), add(bottom, TruncToInt(clipBottom / scaleY))};
    // The copy refuses an empty, inverted or outside rectangle on either side: nothing drawn.
    if (BltStretch(backBuffer, dest, surface, source, true) == DDERR_SURFACELOST)
        RecoverLostSurfaces(slot);
}

void DrawImageScaledCentered(int32_t x, int32_t y, int slot, float scaleX, float scaleY,
                             int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t halfWidth =
        TruncToInt(static_cast<float>(static_cast<int64_t>(right) - left) * scaleX / 2);
    const int32_t halfHeight =
        TruncToInt(static_cast<float>(static_cast<int64_t>(bottom) - top) * scaleY / 2);
    const int64_t cx = static_cast<int64_t>(x) - halfWidth,
                  cy = static_cast<int64_t>(y) - halfHeight;
    // A corner beyond the 32-bit range is far off the screen.
    if (cx < INT32_MIN || cx > INT32_MAX || cy < INT32_MIN || cy > INT32_MAX) return;
    DrawImageScaled(static_cast<int32_t>(cx), static_cast<int32_t>(cy), slot, scaleX, scaleY, left,
                    top, right, bottom);
}

void DrawImageShrinkToPoint(int32_t x, int32_t y, float progress, int slot, int32_t left,
                            int32_t top, int32_t right, int32_t bottom, int32_t targetX,
                            int32_t targetY) {
    if (!(progress < 100)) return;
    const float t = (100 - progress) / 100;
    const float scale = t * 0.9f + 0.1f;
    const int64_t cx = static_cast<int64_t>(
                           TruncToInt(static_cast<float>(static_cast<int64_t>(x) - targetX) * t)) +
                       targetX;
    const int64_t cy = static_cast<int64_t>(
                           TruncToInt(static_cast<float>(static_cast<int64_t>(y) - targetY) * t)) +
                       targetY;
    if (cx < INT32_MIN || cx > INT32_MAX || cy < INT32_MIN || cy > INT32_MAX) return;
    DrawImageScaledCentered(static_cast<int32_t>(cx), static_cast<int32_t>(cy), slot, scale, scale,
                            left, top, right, bottom);
}

void RecoverLostSurfaces(int slot) {
    if (static_cast<uint32_t>(slot) >= static_cast<uint32_t>(kImageSlotCount)) return;
    ImageSlot& s = ImageTable[slot];
    RestoreSurface(primarySurface);
    RestoreSurface(backBuffer);
    RestoreSurface(s.surface);
    const uint32_t key = s.colorKey;
    LoadImageSlot(slot, s.fileName);
    SetImageColorKey(slot, key);
}
