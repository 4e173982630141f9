// Text and lines drawn straight into 16-bit surfaces: a Japanese gothic face for Shift-JIS
// strings and solid pen lines, standing in for the window system's device-context drawing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/base/results.h"
#include "platform/video/surface.h"

// Draws length bytes of Shift-JIS (code page 932) text with the cell's top-left corner at (x, y),
// in colour (0x00BBGGRR), leaving the background untouched; clipped to the surface. A positive
// height is the cell height in pixels, a negative one the character (em) height, 0 a default.
// The face is looked up (fontface.h) on first use and kept with each size it was opened at.
// DDERR_SURFACELOST on a lost surface and DDERR_GENERIC at failure point "GetDC": nothing drawn.
// Without any Japanese face the call draws nothing and still answers DD_OK (the game goes on;
// one line on standard error names the package to install).
HResult DrawTextOnSurface(Surface* surface, const char* sjis, size_t length, int32_t height,
                          int32_t x, int32_t y, uint32_t colour);

// Draws a solid line of the given pen width from (x1, y1) towards (x2, y2); a thin pen (width 0
// or 1) does not paint the end point, a wider pen has round ends. Clipped to the surface.
// Same results as DrawTextOnSurface.
HResult DrawLineOnSurface(Surface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t penWidth, uint32_t colour);

// The raw pixel value of colour (0x00BBGGRR) in a 16-bit layout: each channel keeps its top bits.
uint16_t PackColour(PixelLayout layout, uint32_t colour);

// The file of the Japanese face in use, empty when none was found (looked up on first call).
const char* TextFontFile();
// Starts looking the face up on a thread of its own (fontconfig reads its configuration and
// caches, about 10 ms) and opening it at the given cell heights (a few ms each), so that the
// first text finds them waiting. Called at start, before the window opens, with the heights of
// the title's lines; without it the first text looks the face up itself. The browser build,
// which has no threads, always does.
void TextLookUpFaceAhead(const std::vector<int32_t>& heights = {});
// Forgets the face and its sizes, so the next text looks the face up again (tests: with
// failure point "FindJapaneseFont" set, the lookup finds nothing).
void ResetTextState();
