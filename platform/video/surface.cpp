// 16-bit surfaces: creation, locks, loss and restore, colour keys and fills, and the keyed and
// stretched copies (every tile, sprite and glyph).
#include "platform/video/surface.h"
#include <cstdlib>
#include <cstring>
#include <new>
#include "platform/controls.h"
#include "platform/base/faults.h"

PixelLayout surfaceLayout = kRgb565;

void ResetSurfaceState() { surfaceLayout = kRgb565; }

Surface* CreateOffscreenSurface(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    if (FaultHit("CreateSurface")) return nullptr;
    Surface* s = new (std::nothrow) Surface;
    if (!s) return nullptr;
    // Rows padded to a multiple of 32 pixels, as video memory would be; copies rely on pitch.
    int32_t rowPixels = (width + 31) & ~31;
    s->pixels = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(rowPixels) * height, 2));
    if (!s->pixels) {
        delete s;
        return nullptr;
    }
    s->width = width;
    s->height = height;
    s->pitch = rowPixels * 2;
    s->layout = surfaceLayout;
    return s;
}

void ReleaseSurface(Surface* surface) {
    if (!surface) return;
    if (surface->backBuffer) ReleaseSurface(surface->backBuffer);
    std::free(surface->pixels);
    delete surface;
}

HResult LockSurface(Surface* s, SurfaceDesc* desc) {
    if (!s) return DDERR_GENERIC;
    if (s->lost) return DDERR_SURFACELOST;
    if (FaultHit("LockSurface")) return DDERR_GENERIC;
    s->lockCount++;
    *desc = SurfaceDesc{s->pixels, s->width, s->height, s->pitch, 16, s->layout};
    return DD_OK;
}

HResult UnlockSurface(Surface* s) {
    if (!s || s->lockCount == 0) return DDERR_NOTLOCKED;
    s->lockCount--;
    return DD_OK;
}

HResult RestoreSurface(Surface* s) {
    if (!s) return DDERR_GENERIC;
    if (FaultHit("RestoreSurface")) return DDERR_GENERIC;
    // Restoring gives the memory back but not its content, as video memory after a mode switch.
    if (s->lost) {
        std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->height);
        s->lost = false;
    }
    // A primary surface comes back with its whole flipping chain.
    if (s->backBuffer) RestoreSurface(s->backBuffer);
    return DD_OK;
}

void MakeSurfaceLost(Surface* s) {
    if (!s) return;
    s->lost = true;
    if (s->backBuffer) s->backBuffer->lost = true;
}

HResult GetSurfaceDesc(Surface* s, SurfaceDesc* desc) {
    if (!s || !desc) return DDERR_GENERIC;
    *desc = SurfaceDesc{nullptr, s->width, s->height, s->pitch, 16, s->layout};
    return DD_OK;
}

HResult SetSurfaceColorKey(Surface* s, uint32_t key) {
    if (!s) return DDERR_GENERIC;
    s->colorKey = key;
    s->hasColorKey = true;
    return DD_OK;
}

HResult FillSurface(Surface* s, const Rect& r, uint16_t value) {
    if (!s) return DDERR_GENERIC;
    if (s->lost) return DDERR_SURFACELOST;
    if (r.left < 0 || r.top < 0 || r.right > s->width || r.bottom > s->height || r.left > r.right ||
        r.top > r.bottom)
        return DDERR_INVALIDRECT;
    const int32_t stride = s->pitch / 2;
    // The whole of a surface without row padding is one block: the per-frame clear of the back
    // buffer takes this path.
    if (value == 0 && r.left == 0 && r.top == 0 && r.right == s->width && r.bottom == s->height &&
        s->pitch == s->width * 2) {
        std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->height);
        return DD_OK;
    }
    for (int32_t y = r.top; y < r.bottom; y++) {
        uint16_t* row = s->pixels + static_cast<size_t>(y) * stride;
        if (value == 0) {
            std::memset(row + r.left, 0, static_cast<size_t>(r.right - r.left) * 2);
        } else {
            for (int32_t x = r.left; x < r.right; x++)
                row[x] = value;
        }
    }
    return DD_OK;
}

namespace {
// Bits set in a mask, and the zero bits below its lowest set bit.
int MaskWidth(uint16_t mask) {
    int n = 0;
    for (; mask; mask &= mask - 1)
        n++;
    return n;
}
int MaskShift(uint16_t mask) {
    int n = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        n++;
    }
    return n;
}
uint16_t PackChannel(uint16_t mask, uint8_t value) {
    const int width = MaskWidth(mask);
    if (width == 0) return 0;
    if (width > 8) return static_cast<uint16_t>(((value << (width - 8)) << MaskShift(mask)) & mask);
    return static_cast<uint16_t>(((value >> (8 - width)) << MaskShift(mask)) & mask);
}
uint8_t UnpackChannel(uint16_t mask, uint16_t pixel) {
    const int width = MaskWidth(mask);
    if (width == 0) return 0;
    const unsigned v = (pixel & mask) >> MaskShift(mask);
    // Repeat the channel's bits downward until all eight are filled.
    unsigned out = 0;
    for (int filled = 0; filled < 8; filled += width)
        out |= (v << 8 >> width) >> filled;
    return static_cast<uint8_t>(out);
}
} // namespace

uint16_t PackPixel(const PixelLayout& l, uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint16_t>(PackChannel(l.red, red) | PackChannel(l.green, green) |
                                 PackChannel(l.blue, blue));
}

void UnpackPixel(const PixelLayout& l, uint16_t pixel, uint8_t* red, uint8_t* green,
                 uint8_t* blue) {
    *red = UnpackChannel(l.red, pixel);
    *green = UnpackChannel(l.green, pixel);
    *blue = UnpackChannel(l.blue, pixel);
}

HResult GetSurfaceDC(Surface* s) {
    if (!s) return DDERR_GENERIC;
    if (s->lost) return DDERR_SURFACELOST;
    if (s->lockCount > 0) return DDERR_GENERIC;
    if (FaultHit("GetDC")) return DDERR_GENERIC;
    s->dcCount++;
    return DD_OK;
}

HResult ReleaseSurfaceDC(Surface* s) {
    if (!s || s->dcCount == 0) return DDERR_GENERIC;
    s->dcCount--;
    return DD_OK;
}

uint32_t GetSurfacePixel(Surface* s, int32_t x, int32_t y) {
    if (!s || s->dcCount == 0 || x < 0 || y < 0 || x >= s->width || y >= s->height)
        return CLR_INVALID;
    uint8_t r, g, b;
    UnpackPixel(s->layout, s->pixels[static_cast<size_t>(y) * (s->pitch / 2) + x], &r, &g, &b);
    return r | (g << 8) | (static_cast<uint32_t>(b) << 16);
}

uint32_t SetSurfacePixel(Surface* s, int32_t x, int32_t y, uint32_t colour) {
    if (!s || s->dcCount == 0 || x < 0 || y < 0 || x >= s->width || y >= s->height ||
        colour == CLR_INVALID)
        return CLR_INVALID;
    s->pixels[static_cast<size_t>(y) * (s->pitch / 2) + x] =
        PackPixel(s->layout, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return GetSurfacePixel(s, x, y);
}

HResult CopySurfaceToBgr24(Surface* s, uint8_t* out, int32_t rowBytes) {
    if (!s || !out || rowBytes < s->width * 3) return DDERR_GENERIC;
    const HResult r = GetSurfaceDC(s);
    if (Failed(r)) return r;
    for (int32_t y = 0; y < s->height; y++) {
        const uint16_t* row = s->pixels + static_cast<size_t>(y) * (s->pitch / 2);
        uint8_t* o = out + static_cast<size_t>(y) * rowBytes;
        for (int32_t x = 0; x < s->width; x++)
            UnpackPixel(s->layout, row[x], &o[3 * x + 2], &o[3 * x + 1], &o[3 * x]);
    }
    ReleaseSurfaceDC(s);
    return DD_OK;
}

// ---- Copies: keyed and stretched, every tile, sprite and glyph ----

namespace {
bool RectInside(const Rect& r, const Surface* s) {
    return r.left >= 0 && r.top >= 0 && r.right <= s->width && r.bottom <= s->height &&
           r.left <= r.right && r.top <= r.bottom;
}

// One keyed row: a select instead of a branch, so the compiler turns the loop into vector
// compares and blends.
inline void KeyedRow(uint16_t* __restrict d, const uint16_t* __restrict s, int32_t w,
                     uint16_t key) {
    for (int32_t i = 0; i < w; i++)
        d[i] = s[i] != key ? s[i] : d[i];
}

// The 32-pixel cell every tile, backdrop and sprite frame has: a fixed count unrolls fully.
inline void KeyedRow32(uint16_t* __restrict d, const uint16_t* __restrict s, uint16_t key) {
    for (int32_t i = 0; i < 32; i++)
        d[i] = s[i] != key ? s[i] : d[i];
}
} // namespace

// The keyed rows are wide vector selects: on a processor with AVX2 (most since 2013) a second
// copy of this function, chosen once when the program is loaded, takes 16 pixels a step instead
// of 8. Windows and the browser have no such choice at load time and keep the one copy.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
HResult
BltFast(Surface* dst, int32_t x, int32_t y, Surface* src, const Rect& sr, bool useColorKey) {
    if (!dst || !src) return DDERR_GENERIC;
    if (dst->lost || src->lost) return DDERR_SURFACELOST;
    if (!RectInside(sr, src)) return DDERR_INVALIDRECT;
    const int32_t w = sr.right - sr.left, h = sr.bottom - sr.top;
    if (x < 0 || y < 0 || x > dst->width - w || y > dst->height - h) return DDERR_INVALIDRECT;
    if (w == 0 || h == 0) return DD_OK;
    const size_t ds = static_cast<size_t>(dst->pitch / 2), ss = static_cast<size_t>(src->pitch / 2);
    uint16_t* d = dst->pixels + static_cast<size_t>(y) * ds + x;
    const uint16_t* s = src->pixels + static_cast<size_t>(sr.top) * ss + sr.left;
    // A key no 16-bit pixel can equal skips nothing: a plain copy.
    const bool keyed = useColorKey && src->hasColorKey && src->colorKey <= 0xFFFF;
    if (!keyed) {
        if (w == 32) { // a cell's row in two vector moves, without a call
            for (int32_t row = 0; row < h; row++, d += ds, s += ss)
                std::memcpy(d, s, 64);
            return DD_OK;
        }
        for (int32_t row = 0; row < h; row++, d += ds, s += ss)
            std::memcpy(d, s, static_cast<size_t>(w) * 2);
        return DD_OK;
    }
    const uint16_t key = static_cast<uint16_t>(src->colorKey);
    if (w == 32) {
        for (int32_t row = 0; row < h; row++, d += ds, s += ss)
            KeyedRow32(d, s, key);
    } else {
        for (int32_t row = 0; row < h; row++, d += ds, s += ss)
            KeyedRow(d, s, w, key);
    }
    return DD_OK;
}

HResult BltStretch(Surface* dst, const Rect& dr, Surface* src, const Rect& sr, bool useColorKey) {
    if (!dst || !src) return DDERR_GENERIC;
    if (dst->lost || src->lost) return DDERR_SURFACELOST;
    if (!RectInside(sr, src) || !RectInside(dr, dst)) return DDERR_INVALIDRECT;
    const int32_t dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    const int32_t sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return DDERR_INVALIDRECT;
    const int32_t ds = dst->pitch / 2, ss = src->pitch / 2;
    const bool keyed = useColorKey && src->hasColorKey && src->colorKey <= 0xFFFF;
    const uint16_t key = static_cast<uint16_t>(src->colorKey);
    // Nearest neighbour: destination pixel i takes source pixel i * sw / dw of its row, so each
    // source pixel covers an even share of the destination.
    for (int32_t row = 0; row < dh; row++) {
        const int32_t sy = sr.top + static_cast<int32_t>(static_cast<int64_t>(row) * sh / dh);
        uint16_t* d = dst->pixels + static_cast<size_t>(dr.top + row) * ds + dr.left;
        const uint16_t* s = src->pixels + static_cast<size_t>(sy) * ss + sr.left;
        for (int32_t i = 0; i < dw; i++) {
            const uint16_t p = s[static_cast<int64_t>(i) * sw / dw];
            if (!keyed || p != key) d[i] = p;
        }
    }
    return DD_OK;
}
