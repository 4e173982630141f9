// Image slots: loading pictures into 16-bit surfaces and keying them on black.
#include "graphics/image.h"
#include <cstring>
#include "core/records.h"
#include "graphics/display.h"
#include "platform/video/bitmap.h"

ImageSlot ImageTable[kImageSlotCount];

namespace {
bool ValidSlot(int slot) { return slot >= 0 && slot < kImageSlotCount; }
} // namespace

bool LoadImageSlot(int slot, const char* fileName) {
    if (!ValidSlot(slot) || !fileName || !directDraw) return false;
    // The name is kept for reloading after a loss; one that does not fit would reload another
    // file, so it is refused. The copy also lets the recovery pass the slot's own name.
    char name[sizeof(ImageSlot::fileName)];
    const size_t length = strnlen(fileName, sizeof(name));
    if (length >= sizeof(name)) return false;
    std::memcpy(name, fileName, length + 1);

    Bitmap* bitmap = LoadBitmapFile(name);
    if (!bitmap) return false;
    int32_t width = 0, height = 0;
    GetBitmapSize(bitmap, &width, &height);
    // Wider pictures keep their left 640 columns; the height is the picture's own, upright.
    if (width > kScreenWidth) width = kScreenWidth;
    if (height < 0) height = -height;
    Surface* surface = CreateOffscreenSurface(width, height);
    if (!surface) {
        DeleteBitmap(bitmap);
        return false;
    }
    CopyBitmapToSurface(bitmap, surface, width, height);
    DeleteBitmap(bitmap);

    // The slot owns one surface: a reload (after a loss) lets the old one go.
    ImageSlot& s = ImageTable[slot];
    if (s.surface && s.surface != surface) ReleaseSurface(s.surface);
    s.surface = surface;
    std::memcpy(s.fileName, name, length + 1);
    SetImageColorKey(slot, 0);
    SurfaceDesc desc{};
    GetSurfaceDesc(surface, &desc);
    s.width = desc.width;
    s.height = desc.height;
    s.pitch = desc.pitch;
    return true;
}

void SetImageColorKey(int slot, uint32_t colour) {
    if (!ValidSlot(slot)) return;
    ImageSlot& s = ImageTable[slot];
    s.colorKey = colour;
    const uint32_t value = MatchSurfaceColor(s.surface, colour);
    SetSurfaceColorKey(s.surface, value);
}

uint32_t MatchSurfaceColor(Surface* surface, uint32_t colour) {
    uint32_t result = 0xFFFFFFFF;
    uint32_t saved = CLR_INVALID;
    if (colour != CLR_INVALID && !Failed(GetSurfaceDC(surface))) {
        saved = GetSurfacePixel(surface, 0, 0);
        if (colour != 0x00FFFFFF) SetSurfacePixel(surface, 0, 0, colour);
        ReleaseSurfaceDC(surface);
    }
    SurfaceDesc desc{};
    HResult r;
    while ((r = LockSurface(surface, &desc)) == DDERR_WASSTILLDRAWING) {
    }
    if (!Failed(r)) {
        // The first pixel's value; a 16-bit surface holds no more than 16 bits of it, and a
        // surface of one pixel has no more memory than that.
        if (desc.rgbBitCount >= 32) {
            std::memcpy(&result, desc.pixels, 4);
        } else {
            uint16_t first = 0;
            std::memcpy(&first, desc.pixels, 2);
            result = first & ((1u << desc.rgbBitCount) - 1);
        }
        UnlockSurface(surface);
    }
    if (colour != CLR_INVALID && !Failed(GetSurfaceDC(surface))) {
        SetSurfacePixel(surface, 0, 0, saved);
        ReleaseSurfaceDC(surface);
    }
    return result;
}
