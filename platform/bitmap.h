// Bitmap files: reading every BMP variant into a picture, and copying it into a 16-bit surface.
#pragma once
#include <cstdint>
#include "platform/results.h"
#include "platform/surface.h"

// A decoded picture, 8 bits per channel, upright; owned by whoever loaded it.
struct Bitmap;

// Reads a BMP file: 1, 4, 8, 16, 24 and 32 bits per pixel, bottom-up or top-down, run-length
// and bit-field forms. Null when the file is missing, unreadable or not such a bitmap (failure
// point "LoadImage").
Bitmap* LoadBitmapFile(const char* path);
// The picture's own size; the height is positive whichever way its rows were stored.
void GetBitmapSize(const Bitmap* bitmap, int32_t* width, int32_t* height);
// Copies width x height pixels from (0, 0) of the bitmap to (0, 0) of the surface, converted to
// the surface's layout by dropping each channel's low bits; what lies outside either is left out.
// Fails without the surface's device context.
HResult CopyBitmapToSurface(const Bitmap* bitmap, Surface* surface, int32_t width, int32_t height);
void DeleteBitmap(Bitmap* bitmap);
