// 16-bit surfaces: creation, locks, loss and restore, colour keys and fills.
#include "platform/surface.h"
#include <cstdlib>
#include <cstring>
#include <new>
#include "platform/faults.h"

// Builds 16-bit pixel buffers in ordinary heap memory and gives them the lock, loss and restore
// rules of video memory. A new surface copies surfaceLayout when it is created, so a later change
// to it leaves existing surfaces as they were. Once marked lost, a surface refuses locks and fills
// until RestoreSurface clears the flag.
PixelLayout surfaceLayout = kRgb565;

void ResetSurfaceState() { surfaceLayout = kRgb565; }

Surface* CreateOffscreenSurface(int32_t width, int32_t height) {
    // The upper limit also keeps the row rounding and the pitch far from int32_t overflow.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    if (FaultHit("CreateSurface")) return nullptr;
    Surface* s = new (std::nothrow) Surface;
    if (!s) return nullptr;
    // Rows padded to a multiple of 32 pixels, as video memory would be; copies rely on pitch.
    int32_t rowPixels = (width + 31) & ~31;
    s->pixels = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(rowPixels) * height, 2));
    if (!s->pixels) {
        delete s;
        return nullptr;
    }
    s->width = width;
    s->height = height;
    // In bytes: a width of 33 is padded to 64 pixels, so the pitch is 128.
    s->pitch = rowPixels * 2;
    s->layout = surfaceLayout;
    return s;
}

void ReleaseSurface(Surface* surface) {
    if (!surface) return;
    // The back buffer belongs to the surface it is attached to, so callers must not release it
    // separately.
    if (surface->backBuffer) ReleaseSurface(surface->backBuffer);
    std::free(surface->pixels);
    delete surface;
}

HResult LockSurface(Surface* s, SurfaceDesc* desc) {
    if (!s) return DDERR_GENERIC;
    if (s->lost) return DDERR_SURFACELOST;
    if (FaultHit("LockSurface")) return DDERR_GENERIC;
    // Locks nest: two successful locks need two unlocks, and a refused lock adds nothing to the
    // count.
    s->lockCount++;
    *desc = SurfaceDesc{s->pixels, s->width, s->height, s->pitch, 16, s->layout};
    return DD_OK;
}

HResult UnlockSurface(Surface* s) {
    // Loss is not checked here, so a lock taken before the loss can still be given back.
    if (!s || s->lockCount == 0) return DDERR_NOTLOCKED;
    s->lockCount--;
    return DD_OK;
}

HResult RestoreSurface(Surface* s) {
    if (!s) return DDERR_GENERIC;
    if (FaultHit("RestoreSurface")) return DDERR_GENERIC;
    // Restoring gives the memory back but not its content, as video memory after a mode switch.
    if (s->lost) {
        std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * s->height);
        s->lost = false;
    }
    // A primary surface comes back with its whole flipping chain.
    if (s->backBuffer) RestoreSurface(s->backBuffer);
    return DD_OK;
}

void MakeSurfaceLost(Surface* s) {
    if (!s) return;
    s->lost = true;
    if (s->backBuffer) s->backBuffer->lost = true;
}

HResult SetSurfaceColorKey(Surface* s, uint32_t key) {
    if (!s) return DDERR_GENERIC;
    s->colorKey = key;
    s->hasColorKey = true;
    return DD_OK;
}

HResult FillSurface(Surface* s, const Rect& r, uint16_t value) {
    if (!s) return DDERR_GENERIC;
    if (s->lost) return DDERR_SURFACELOST;
    // Right and bottom are exclusive; a rectangle with equal edges passes and fills nothing.
    if (r.left < 0 || r.top < 0 || r.right > s->width || r.bottom > s->height || r.left > r.right ||
        r.top > r.bottom)
        return DDERR_INVALIDRECT;
    // Row pointers step in 16-bit pixels, so the byte pitch is halved.
    const int32_t stride = s->pitch / 2;
    for (int32_t y = r.top; y < r.bottom; y++) {
        uint16_t* row = s->pixels + static_cast<size_t>(y) * stride;
        // memset repeats a single byte, which suits 0; 0xF800 has two different bytes and needs
        // the pixel loop.
        if (value == 0) {
            std::memset(row + r.left, 0, static_cast<size_t>(r.right - r.left) * 2);
        } else {
            for (int32_t x = r.left; x < r.right; x++)
                row[x] = value;
        }
    }
    return DD_OK;
}
