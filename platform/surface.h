// 16-bit surfaces: the back buffer, the primary surface and every picture, with their copies.
#pragma once
#include <cstdint>
#include "platform/results.h"

// Channel masks of a 16-bit pixel layout.
struct PixelLayout {
    uint16_t red, green, blue;
};
constexpr PixelLayout kRgb565{0xF800, 0x07E0, 0x001F};
constexpr PixelLayout kRgb555{0x7C00, 0x03E0, 0x001F};

struct Rect {
    int32_t left, top, right, bottom;
};

// A surface owns its pixels. Game code reaches them only between LockSurface and UnlockSurface.
struct Surface {
    uint16_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0; // bytes from one row to the next
    PixelLayout layout = kRgb565;
    uint32_t colorKey = 0;
    bool hasColorKey = false;
    bool lost = false;
    int lockCount = 0;
    Surface* backBuffer = nullptr; // the attached back buffer of a primary surface
    bool isPrimary = false;
};

// What a lock hands out.
struct SurfaceDesc {
    uint16_t* pixels;
    int32_t width, height, pitch;
    uint32_t rgbBitCount;
    PixelLayout layout;
};

// The layout every new surface gets; the display sets it when it opens.
extern PixelLayout surfaceLayout;

// Off-screen surface; null when it cannot be made (failure point "CreateSurface").
Surface* CreateOffscreenSurface(int32_t width, int32_t height);
void ReleaseSurface(Surface* surface);

HResult LockSurface(Surface* surface, SurfaceDesc* desc);
HResult UnlockSurface(Surface* surface);
HResult RestoreSurface(Surface* surface);
// Tests and the real backend's device-reset events mark surfaces lost.
void MakeSurfaceLost(Surface* surface);

HResult SetSurfaceColorKey(Surface* surface, uint32_t key);
// Fills a rectangle of the surface with one raw pixel value.
HResult FillSurface(Surface* surface, const Rect& rect, uint16_t value);
// Copies src's rectangle to (x, y) of dst at its own size; with a colour key, pixels equal to
// src's key are skipped. Refused whole (DDERR_INVALIDRECT) when the source rectangle is inverted
// or reaches outside src, or the destination reaches outside dst.
HResult BltFast(Surface* dst, int32_t x, int32_t y, Surface* src, const Rect& srcRect,
                bool useColorKey);
// Stretches src's rectangle over dst's rectangle, skipping pixels equal to src's colour key.
// Refused whole when either rectangle is empty or inverted, or lies outside its surface.
HResult BltStretch(Surface* dst, const Rect& dstRect, Surface* src, const Rect& srcRect,
                   bool useColorKey);
