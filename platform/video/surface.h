// 16-bit surfaces: the back buffer, the primary surface and every picture, with their copies.
#pragma once
#include <cstdint>
#include "platform/base/results.h"

// The screen every frame is drawn for: the display mode, the back buffer and the clipping of
// every copy onto it.
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
constexpr int32_t kScreenBitsPerPixel = 16;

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
    int dcCount = 0;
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

// An 8-bit-per-channel colour in the layout's 16 bits: each channel keeps its top bits, so black
// and the darkest colours become pixel value 0.
uint16_t PackPixel(const PixelLayout& layout, uint8_t red, uint8_t green, uint8_t blue);
// A 16-bit pixel widened to 8 bits per channel, the top bits repeated into the low ones (so the
// brightest value of a channel becomes 255); PackPixel of the result gives the pixel back.
void UnpackPixel(const PixelLayout& layout, uint16_t pixel, uint8_t* red, uint8_t* green,
                 uint8_t* blue);

// Off-screen surface; null when it cannot be made (failure point "CreateSurface").
Surface* CreateOffscreenSurface(int32_t width, int32_t height);
void ReleaseSurface(Surface* surface);

HResult LockSurface(Surface* surface, SurfaceDesc* desc);
HResult UnlockSurface(Surface* surface);
HResult RestoreSurface(Surface* surface);
// Tests and the real backend's device-reset events mark surfaces lost.
void MakeSurfaceLost(Surface* surface);

// Width, height, pitch, bit count and layout, without a lock (pixels is null).
HResult GetSurfaceDesc(Surface* surface, SurfaceDesc* desc);

// The source colour key: one exact value. A source pixel equal to it is skipped by the keyed
// copies; a key above 0xFFFF equals no 16-bit pixel, so nothing is skipped.
HResult SetSurfaceColorKey(Surface* surface, uint32_t key);
// Fills a rectangle of the surface with one raw pixel value.
HResult FillSurface(Surface* surface, const Rect& rect, uint16_t value);
// Copies src's rectangle to (x, y) of dst at its own size; with a colour key, pixels equal to
// src's key are skipped. Refused whole (DDERR_INVALIDRECT) when the source rectangle is inverted
// or reaches outside src, or the destination reaches outside dst.
HResult BltFast(Surface* dst, int32_t x, int32_t y, Surface* src, const Rect& srcRect,
                bool useColorKey);
// Stretches src's rectangle (nearest neighbour) over dst's rectangle, skipping pixels equal to
// src's colour key. Refused whole when either rectangle is empty or inverted, or lies outside its
// surface.
HResult BltStretch(Surface* dst, const Rect& dstRect, Surface* src, const Rect& srcRect,
                   bool useColorKey);

// Device-context access, as the window system's drawing services give it: pixel reads and
// writes in GDI colours (0x00BBGGRR). Fails while the surface is lost or locked (failure point
// "GetDC"); every successful GetSurfaceDC is paired with ReleaseSurfaceDC.
constexpr uint32_t CLR_INVALID = 0xFFFFFFFF;
HResult GetSurfaceDC(Surface* surface);
HResult ReleaseSurfaceDC(Surface* surface);
// CLR_INVALID outside the surface or without its device context.
uint32_t GetSurfacePixel(Surface* surface, int32_t x, int32_t y);
// Writes the colour converted to the surface's layout; returns the colour the pixel now shows,
// CLR_INVALID when nothing was written.
uint32_t SetSurfacePixel(Surface* surface, int32_t x, int32_t y, uint32_t colour);
// Widens the whole surface to 24-bit blue, green, red bytes, top row first, rowBytes apart, as
// a copy into a 24-bit device-independent bitmap; fails without the device context.
HResult CopySurfaceToBgr24(Surface* surface, uint8_t* out, int32_t rowBytes);
