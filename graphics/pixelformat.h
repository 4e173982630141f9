// The back buffer's 16-bit pixel layout, as the software effects (graphics/effects.h) use it.
#pragma once
#include <cstdint>
#include "platform/video/surface.h"

struct PixelFormatInfo {
    uint16_t redMask, greenMask, blueMask;
    uint16_t redShift, greenShift, blueShift;
    uint16_t halfMask;   // (p >> 1) & halfMask halves every channel at once
    uint16_t redScale;   // how many times wider the red range is than the blue one
    uint16_t greenScale; // the same for green
    int32_t backBufferPitch;
};

// Lifetime: the process; filled once by game setup, before any effect runs.
extern PixelFormatInfo pixelFormat;

// Game setup calls it right after input setup: reads the back buffer's masks and pitch.
void ReadPixelFormat();
