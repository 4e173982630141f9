// Bitmap files through SDL's BMP reader, converted to the 16-bit layouts of the game's surfaces.
#include "platform/bitmap.h"
#include <SDL.h>
#include <algorithm>
#include <new>
#include <vector>
#include "platform/faults.h"

// LoadBitmapFile hands out only pictures with both sides positive and exactly width * height
// pixels. Rows are packed without padding, so row y starts at index y * width.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top row first
};

Bitmap* LoadBitmapFile(const char* path) {
    if (!path) return nullptr;
    if (FaultHit("LoadImage")) return nullptr;
    SDL_Surface* raw = SDL_LoadBMP(path);
    if (!raw) return nullptr;
    // One known layout whatever the file held: palettes, bit fields and run lengths resolved.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(raw);
    if (!rgb) return nullptr;
    Bitmap* b = new (std::nothrow) Bitmap;
    if (b && rgb->w > 0 && rgb->h > 0) {
        b->width = rgb->w;
        b->height = rgb->h;
        b->pixels.resize(static_cast<size_t>(rgb->w) * rgb->h);
        for (int y = 0; y < rgb->h; y++) {
            // SDL's pitch counts bytes and may include padding, so the row offset is added to a
            // byte pointer before the cast, and each row is copied separately.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
            std::copy(row, row + rgb->w, b->pixels.begin() + static_cast<size_t>(y) * rgb->w);
        }
    } else {
        // Reached when the allocation failed, where deleting null does nothing, or when the
        // picture has an empty side.
        delete b;
        b = nullptr;
    }
    SDL_FreeSurface(rgb);
    return b;
}

void GetBitmapSize(const Bitmap* b, int32_t* width, int32_t* height) {
    *width = b ? b->width : 0;
    *height = b ? b->height : 0;
}

HResult CopyBitmapToSurface(const Bitmap* b, Surface* s, int32_t width, int32_t height) {
    if (!b || !s) return DDERR_GENERIC;
    const HResult r = GetSurfaceDC(s);
    if (Failed(r)) return r;
    // The smallest extent wins: asking for 640 columns of a 320-wide bitmap on a 256-wide surface
    // copies 256. A zero or negative size copies nothing and still returns DD_OK.
    const int32_t w = std::min({width, b->width, s->width});
    const int32_t h = std::min({height, b->height, s->height});
    for (int32_t y = 0; y < h; y++) {
        const uint32_t* in = b->pixels.data() + static_cast<size_t>(y) * b->width;
        // The pitch is in bytes and pixels are 16-bit, so a pitch of 1280 steps 640 elements.
        uint16_t* out = s->pixels + static_cast<size_t>(y) * (s->pitch / 2);
        for (int32_t x = 0; x < w; x++)
            out[x] = PackPixel(s->layout, (in[x] >> 16) & 0xFF, (in[x] >> 8) & 0xFF, in[x] & 0xFF);
    }
    ReleaseSurfaceDC(s);
    return DD_OK;
}

void DeleteBitmap(Bitmap* b) {
    delete b;
}
