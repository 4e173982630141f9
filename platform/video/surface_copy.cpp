// The surface copies of platform/video/surface.h, keyed and stretched: every tile, sprite and
// glyph.
#include <cstring>
#include "platform/video/surface.h"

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

HResult BltFast(Surface* dst, int32_t x, int32_t y, Surface* src, const Rect& sr,
                bool useColorKey) {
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
