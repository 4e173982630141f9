// The back buffer's 16-bit pixel layout, read once at setup for the effects (graphics/effects.h).
#include "graphics/pixelformat.h"
#include "graphics/display.h"

// Zero until ReadPixelFormat runs; the effects take a blue mask of 0 as no layout and refuse to
// draw.
PixelFormatInfo pixelFormat;

namespace {
// Counts the zero bits below the mask's lowest set bit: 0xF800 gives 11. An empty mask gives 0
// instead of looping forever.
uint16_t ShiftOf(uint16_t mask) {
    uint16_t shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    return shift;
}
} // namespace

void ReadPixelFormat() {
    SurfaceDesc desc{};
    GetSurfaceDesc(backBuffer, &desc);
    PixelFormatInfo& f = pixelFormat;
    f.redMask = desc.layout.red;
    f.greenMask = desc.layout.green;
    f.blueMask = desc.layout.blue;
    f.backBufferPitch = desc.pitch;
    f.redShift = ShiftOf(f.redMask);
    f.greenShift = ShiftOf(f.greenMask);
    f.blueShift = ShiftOf(f.blueMask);
    uint16_t half = 0x7FFF;
    // Clears the bit just below each channel, where its lowest bit lands after a shift by one:
    // shifts 11, 5 and 0 give 0x7BEF.
    for (uint16_t shift : {f.redShift, f.greenShift, f.blueShift})
        if (shift > 0) half = static_cast<uint16_t>(half & ~(1u << (shift - 1)));
    f.halfMask = half;
    const uint16_t blueRange = static_cast<uint16_t>(f.blueMask >> f.blueShift);
    // Whole-number ratio of the ranges: 5-6-5 gives red 31 / 31 = 1 and green 63 / 31 = 2.
    f.redScale = blueRange ? static_cast<uint16_t>((f.redMask >> f.redShift) / blueRange) : 0;
    f.greenScale = blueRange ? static_cast<uint16_t>((f.greenMask >> f.greenShift) / blueRange) : 0;
}
