// Text in the Japanese gothic face, pen lines and the frame-rate readout, drawn over the back
// buffer; the typewriter message and the --show-fps meter call them.
#pragma once
#include <cstdint>

// Tick (milliseconds) of the previous DrawFrameRate call; 0 at program start.
extern uint32_t frameRatePreviousTick;

// The window system's colour value of three components, each cut to its low 8 bits:
// red + green * 256 + blue * 65536.
uint32_t GdiColour(int32_t red, int32_t green, int32_t blue);

// Draws the zero-terminated Shift-JIS text with its cell's top-left corner at (x, y); height as
// the window system means it (positive: cell height, negative: character height, in pixels).
// Only the characters are painted. Draws nothing when the back buffer cannot be drawn on.
void DrawGdiText(const char* text, int32_t height, int32_t x, int32_t y, int32_t red, int32_t green,
                 int32_t blue);
// Draws a solid line from (x1, y1) to (x2, y2), the end point itself not painted.
void DrawGdiLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t penWidth, int32_t red,
                 int32_t green, int32_t blue);
// Where the frame-rate readout's cell starts: the bottom-left corner, which no head-up label,
// counter or warning of any scene covers (the top left holds the jump power and its gauge).
constexpr int32_t kFrameRateX = 5, kFrameRateY = 455, kFrameRateHeight = 20;
static_assert(kFrameRateY + kFrameRateHeight <= 480, "the readout stays on the screen");
// Shows "FPS:<rate>" in white at (kFrameRateX, kFrameRateY): the rate from the time since the
// previous call.
void DrawFrameRate();
