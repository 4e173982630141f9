// The ten software pixel effects: they lock the back buffer and a picture and combine their
// pixels one by one on the processor, in the back buffer's 16-bit layout (graphics/pixelformat.h).
#include "graphics/effects.h"
#include <algorithm>
#include "core/random.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "graphics/pixelformat.h"

namespace {
// Saturates instead of wrapping, so an edge beyond the 32-bit range stays extreme and can't turn
// into a plausible small coordinate.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

struct Channels {
    uint32_t r, g, b;
};
// Channel values come out shifted down to bit 0, each from 0 to its own maximum: in a 5-6-5 layout
// 0xFFFF gives 31, 63, 31.
inline Channels Split(uint16_t p) {
    const PixelFormatInfo& f = pixelFormat;
    return {static_cast<uint32_t>((p & f.redMask) >> f.redShift),
            static_cast<uint32_t>((p & f.greenMask) >> f.greenShift),
            static_cast<uint32_t>((p & f.blueMask) >> f.blueShift)};
}
// Nothing is masked here: a value above its channel's maximum would spill into the neighbouring
// channel, so callers must keep each one in range.
inline uint16_t Compose(uint32_t r, uint32_t g, uint32_t b) {
    const PixelFormatInfo& f = pixelFormat;
    return static_cast<uint16_t>((r << f.redShift) | (g << f.greenShift) | (b << f.blueShift));
}
inline float Clamp01(float w) {
    if (w > 1) return 1;
    if (w < 0) return 0;
    return w;
}

// The frame every picture effect shares: clip, lock both surfaces, run `mix` over each non-zero
// source pixel with its row number in the clipped area, unlock. mix(s, d, row) gives the new
// back-buffer pixel.
template <typename Mix>
bool RunEffect(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom, Mix mix) {
    Rect clipped{};
    // Must come first: it moves x and y onto the screen, and the row and column arithmetic below
    // relies on the moved values.
    if (!ClipToScreen(&x, &y, &clipped, left, top, right, bottom)) return false;
    // Without a layout the channel arithmetic has nothing to stand on.
    if (pixelFormat.blueMask == 0 || pixelFormat.redScale == 0 || pixelFormat.greenScale == 0)
        return false;
    if (slot < 0 || slot >= kImageSlotCount || !ImageTable[slot].surface) return false;
    Surface* picture = ImageTable[slot].surface;
    SurfaceDesc screen{}, source{};
    if (Failed(LockSurface(backBuffer, &screen))) return false;
    if (Failed(LockSurface(picture, &source))) {
        // The back buffer is already locked at this point, so this early exit has to undo that;
        // past here both locks are held until the common unlocks at the end.
        UnlockSurface(backBuffer);
        return false;
    }
    const int32_t w = clipped.right - clipped.left, h = clipped.bottom - clipped.top;
    bool drawn = true;
    // An empty area, such as a picture wholly off the screen, skips the loop and still counts as
    // drawn.
    if (w > 0 && h > 0) {
        // The screen rows step by the pitch read at setup; the picture's by its lock's. The
        // area must lie inside both surfaces: a rectangle reaching outside the picture is
        // refused whole, as the copies refuse it.
        const bool inside = clipped.left >= 0 && clipped.top >= 0 &&
                            clipped.right <= source.width && clipped.bottom <= source.height &&
                            x + w <= screen.width && y + h <= screen.height &&
                            pixelFormat.backBufferPitch == screen.pitch;
        if (!inside) {
            drawn = false;
        } else {
            // Pitches are in bytes and pixels take two, so a pitch of 1280 steps 640 pixels.
            const size_t ds = static_cast<size_t>(pixelFormat.backBufferPitch / 2);
            const size_t ss = static_cast<size_t>(source.pitch / 2);
            for (int32_t row = 0; row < h; row++) {
                uint16_t* d = screen.pixels + (static_cast<size_t>(y) + row) * ds + x;
                const uint16_t* s =
                    source.pixels + (static_cast<size_t>(clipped.top) + row) * ss + clipped.left;
                for (int32_t i = 0; i < w; i++) {
                    // The test is on the raw pixel value 0, not on the slot's colour key, so
                    // another key set for the slot has no effect here.
                    if (s[i] == 0) continue;
                    d[i] = mix(s[i], d[i], row);
                }
            }
        }
    }
    UnlockSurface(picture);
    UnlockSurface(backBuffer);
    return drawn;
}

// The weights are the screen's share and must lie in 0..1, which keeps each sum within its channel
// for Compose. The fraction is cut off: screen 31, picture 10 and weight 0.25 give 7.75 + 7.5 =
// 15.25, stored as 15.
uint16_t Weighted(uint16_t s, uint16_t d, float wr, float wg, float wb) {
    const Channels cs = Split(s), cd = Split(d);
    const float ir = 1 - wr, ig = 1 - wg, ib = 1 - wb;
    return Compose(
        static_cast<uint32_t>(static_cast<float>(cd.r) * wr + static_cast<float>(cs.r) * ir),
        static_cast<uint32_t>(static_cast<float>(cd.g) * wg + static_cast<float>(cs.g) * ig),
        static_cast<uint32_t>(static_cast<float>(cd.b) * wb + static_cast<float>(cs.b) * ib));
}
} // namespace

bool ClipToScreen(int32_t* x, int32_t* y, Rect* clipped, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) {
    // Equal edges pass: they make an empty rectangle, not an inverted one.
    if (left > right || top > bottom) return false;
    // Wide arithmetic: the rules below may reach past the 32-bit range for extreme arguments;
    // such results are held to it and then refused by the effects as outside the picture.
    int64_t px = *x, py = *y;
    int64_t cl = left, ct = top, cr = right, cb = bottom;
    const int64_t w = cr - cl, h = cb - ct;
    // Cuts the right side. A 100-wide rectangle at x = 600 keeps 640 - 600 = 40 columns; at x =
    // 700, x is first held to 640 and no columns are left.
    if (px > kScreenWidth - w) {
        if (px > kScreenWidth) px = kScreenWidth;
        cr = left + (kScreenWidth - px);
    }
    // Cuts the left side: at x = -30 the source starts 30 columns further in and drawing starts at
    // 0. This is no else branch, since a rectangle wider than the screen may need both cuts: 700
    // wide at x = -10 keeps source columns 10 to 650, exactly 640.
    if (px < 0) {
        cl = px < -w ? right : left - px;
        px = 0;
    }
    if (py > kScreenHeight - h) {
        if (py > kScreenHeight) py = kScreenHeight;
        cb = top + (kScreenHeight - py);
    }
    if (py < 0) {
        ct = py < -h ? bottom : top - py;
        py = 0;
    }
    *x = static_cast<int32_t>(px);
    *y = static_cast<int32_t>(py);
    *clipped = Rect{Clamp32(cl), Clamp32(ct), Clamp32(cr), Clamp32(cb)};
    return true;
}

bool BlendHalf(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
               int32_t bottom) {
    return RunEffect(x, y, slot, left, top, right, bottom, [](uint16_t s, uint16_t d, int32_t) {
        const uint16_t half = pixelFormat.halfMask;
        // The mask drops the bit each channel shifts into its lower neighbour. Both halves are
        // rounded down, so the sum can't carry into the next channel: 31 over 31 gives 15 + 15 =
        // 30.
        return static_cast<uint16_t>(((d >> 1) & half) + ((s >> 1) & half));
    });
}

bool BlendAlpha(int32_t x, int32_t y, float weight, int slot, int32_t left, int32_t top,
                int32_t right, int32_t bottom) {
    const float w = Clamp01(weight);
    return RunEffect(x, y, slot, left, top, right, bottom,
                     [w](uint16_t s, uint16_t d, int32_t) { return Weighted(s, d, w, w, w); });
}

bool BlendAlphaRgb(int32_t x, int32_t y, float redWeight, float greenWeight, float blueWeight,
                   int slot, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const float wr = Clamp01(redWeight), wg = Clamp01(greenWeight), wb = Clamp01(blueWeight);
    return RunEffect(x, y, slot, left, top, right, bottom,
                     [=](uint16_t s, uint16_t d, int32_t) { return Weighted(s, d, wr, wg, wb); });
}

bool DrawGrey(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
              int32_t bottom) {
    return RunEffect(x, y, slot, left, top, right, bottom, [](uint16_t s, uint16_t, int32_t) {
        const Channels c = Split(s);
        // Turns a scale of 1 or 2 into a shift of 0 or 1, bringing red and green to blue's range
        // before averaging. RunEffect has already refused a scale of 0, which would wrap to a huge
        // shift. In 5-6-5, channels 10, 40, 6 give (10 + 20 + 6) / 3 = 12, composed as 12, 24, 12.
        const uint32_t rs = pixelFormat.redScale - 1u, gs = pixelFormat.greenScale - 1u;
        const uint32_t grey = ((c.r >> rs) + (c.g >> gs) + c.b) / 3;
        return Compose(grey << rs, grey << gs, grey);
    });
}

bool DrawInverted(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) {
    return RunEffect(x, y, slot, left, top, right, bottom, [](uint16_t s, uint16_t, int32_t) {
        const PixelFormatInfo& f = pixelFormat;
        const Channels c = Split(s);
        // Each channel becomes its maximum minus itself, which can't go below zero. Source pixels
        // of 0 never get here, so black stays transparent and doesn't turn white.
        return Compose((f.redMask >> f.redShift) - c.r, (f.greenMask >> f.greenShift) - c.g,
                       (f.blueMask >> f.blueShift) - c.b);
    });
}

bool DrawScanlines(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                   int32_t bottom) {
    return RunEffect(x, y, slot, left, top, right, bottom, [](uint16_t s, uint16_t, int32_t row) {
        // The row counts from the first visible row, so a picture cut at the top still starts with
        // a darkened row.
        return row % 2 == 0 ? static_cast<uint16_t>((s >> 1) & pixelFormat.halfMask) : s;
    });
}

bool DrawAdditive(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) {
    return RunEffect(x, y, slot, left, top, right, bottom, [](uint16_t s, uint16_t d, int32_t) {
        uint32_t out = 0;
        // Channels are added in place, in 32 bits so that a carry out of the top channel isn't
        // lost. A sum above the mask is held to it: green 0x0600 + 0x0400 = 0x0A00 becomes 0x07E0.
        for (uint32_t m : {pixelFormat.redMask, pixelFormat.greenMask, pixelFormat.blueMask})
            out |= std::min<uint32_t>((d & m) + (s & m), m);
        return static_cast<uint16_t>(out);
    });
}

bool DrawSubtractive(int32_t x, int32_t y, int slot, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
    return RunEffect(x, y, slot, left, top, right, bottom, [](uint16_t s, uint16_t d, int32_t) {
        uint32_t out = 0;
        for (uint32_t m : {pixelFormat.redMask, pixelFormat.greenMask, pixelFormat.blueMask}) {
            // Signed, so that a picture channel brighter than the screen's gives a negative value,
            // held at 0 below, and borrows nothing from its neighbours.
            const int32_t v = static_cast<int32_t>(d & m) - static_cast<int32_t>(s & m);
            out |= v > 0 ? static_cast<uint32_t>(v) : 0u;
        }
        return static_cast<uint16_t>(out);
    });
}

bool FillNoise(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (x < 0 || y < 0 || x > 639 || y > 479) return false;
    // Added in 64 bits so that a huge width can't overflow before it is cut. A zero or negative
    // width or height passes through and the loops don't run.
    if (static_cast<int64_t>(x) + width > kScreenWidth) width = kScreenWidth - x;
    if (static_cast<int64_t>(y) + height > kScreenHeight) height = kScreenHeight - y;
    const PixelFormatInfo& f = pixelFormat;
    if (f.blueMask == 0) return false;
    SurfaceDesc screen{};
    if (Failed(LockSurface(backBuffer, &screen))) return false;
    // The screen rows step by the pitch read at setup, which must be the back buffer's.
    if (f.backBufferPitch == screen.pitch) {
        const size_t ds = static_cast<size_t>(f.backBufferPitch / 2);
        for (int32_t row = 0; row < height; row++) {
            uint16_t* d = screen.pixels + (static_cast<size_t>(y) + row) * ds + x;
            for (int32_t i = 0; i < width; i++) {
                // With blue in the lowest bits, mask + 1 is the number of blue levels: 0x1F gives
                // n from 0 to 31. The scales then widen n for red and green, so 20 becomes 20, 40,
                // 20 in 5-6-5. Each pixel drawn uses one GameRand call.
                const uint32_t n = static_cast<uint32_t>(GameRand()) % (f.blueMask + 1u);
                d[i] = Compose(n * f.redScale, n * f.greenScale, n);
            }
        }
    }
    UnlockSurface(backBuffer);
    return true;
}
