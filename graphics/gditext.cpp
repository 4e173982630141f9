// Text, lines and the frame-rate readout over the back buffer, through the platform's text and
// line drawing (which keeps the gothic face open between calls).
#include "graphics/gditext.h"
#include <cstdio>
#include <cstring>
#include "graphics/display.h"
#include "platform/video/text.h"
#include "platform/run/window.h"
#include "platform/run/clock.h"

uint32_t frameRatePreviousTick = 0;

uint32_t GdiColour(int32_t red, int32_t green, int32_t blue) {
    return (static_cast<uint32_t>(red) & 0xFF) + (static_cast<uint32_t>(green) & 0xFF) * 256 +
           (static_cast<uint32_t>(blue) & 0xFF) * 65536;
}

void DrawGdiText(const char* text, int32_t height, int32_t x, int32_t y, int32_t red, int32_t green,
                 int32_t blue) {
    if (!text) return;
    // The length is in bytes: a double-byte character counts two.
    DrawTextOnSurface(backBuffer, text, std::strlen(text), height, x, y,
                      GdiColour(red, green, blue));
}

void DrawGdiLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t red,
                 int32_t green, int32_t blue) {
    DrawLineOnSurface(backBuffer, x1, y1, x2, y2, penWidth, GdiColour(red, green, blue));
}

void DrawFrameRate() {
    const uint32_t now = GetTickCount();
    const uint32_t elapsed = now - frameRatePreviousTick; // wraps with the counter
    char text[100];
    if (elapsed == 0) {
        // Two calls within one millisecond: the rate is infinite.
        std::snprintf(text, sizeof text, "FPS:inf");
    } else {
        const double rate = 1000.0 / elapsed;
        std::snprintf(text, sizeof text, "FPS:%3.3f", rate);
    }
    DrawGdiText(text, kFrameRateHeight, kFrameRateX, kFrameRateY, 255, 255, 255);
    frameRatePreviousTick = now;
}
