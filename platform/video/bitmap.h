// Bitmap files: reading every BMP variant into a picture, and copying it into a 16-bit surface.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/results.h"
#include "platform/video/surface.h"

// A decoded picture, 8 bits per channel, upright; owned by whoever loaded it.
struct Bitmap;

// The most pixels a file may claim: many times any picture the game draws, yet few enough that
// a damaged size field cannot make the loader ask for gigabytes (a picture is held about three
// times over while it loads, at 4 bytes a pixel).
constexpr uint64_t kMaxBitmapPixels = 4096 * 4096;
// The largest picture file: every pixel of the largest picture in 32 bits, plus headers, bit
// masks and a full palette.
constexpr uint64_t kMaxBitmapBytes = kMaxBitmapPixels * 4 + 65536;

// Reads a BMP file: 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or top-down, run-length
// and bit-field forms. Null when the file is missing, unreadable, not such a bitmap or claims
// more than kMaxBitmapPixels (failure point "LoadImage").
Bitmap* LoadBitmapFile(const char* path);
// Starts decoding these files on a thread of their own, so that their first LoadBitmapFile takes
// the picture ready (the failure point and any refusal's line still come at that load). Called
// once at start, before the window opens (in the page's build, without threads, the first load
// decodes them all).
void DecodeBitmapsAhead(const std::vector<std::string>& paths);
// The picture's own size; the height is positive whichever way its rows were stored.
void GetBitmapSize(const Bitmap* bitmap, int32_t* width, int32_t* height);
// Copies width x height pixels from (0, 0) of the bitmap to (0, 0) of the surface, converted to
// the surface's layout by dropping each channel's low bits; what lies outside either is left out.
// Fails without the surface's device context.
HResult CopyBitmapToSurface(const Bitmap* bitmap, Surface* surface, int32_t width, int32_t height);
void DeleteBitmap(Bitmap* bitmap);
