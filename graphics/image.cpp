// Image slots: loading pictures into 16-bit surfaces and keying them on black.
#include "graphics/image.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "core/records.h"
#include "graphics/display.h"
#include "platform/video/bitmap.h"

ImageSlot ImageTable[kImageSlotCount];

namespace {
bool ValidSlot(int slot) { return slot >= 0 && slot < kImageSlotCount; }

constexpr int32_t kCell = 32;

// Lifetime: the process. For each slot, which 32 x 32 cells of its picture (20 to a row for a
// 640-wide sheet) hold no pixel of the key, with the surface and key they were found for: a slot
// given another surface or key some other way has none until its next key.
struct OpaqueCells {
    const Surface* surface = nullptr;
    uint32_t key = 0;
    bool keyed = false;
    int32_t columns = 0, rows = 0;
    std::vector<bool> cells;
};
OpaqueCells opaqueCells[kImageSlotCount];

// Looks at every pixel of the slot's surface once; a surface without a key is opaque throughout.
void FindOpaqueCells(int slot) {
    OpaqueCells& o = opaqueCells[slot];
    o = OpaqueCells{};
    Surface* surface = ImageTable[slot].surface;
    SurfaceDesc desc{};
    if (!surface || Failed(LockSurface(surface, &desc))) return;
    o.surface = surface;
    o.key = surface->colorKey;
    o.keyed = surface->hasColorKey;
    o.columns = (desc.width + kCell - 1) / kCell;
    o.rows = (desc.height + kCell - 1) / kCell;
    o.cells.assign(static_cast<size_t>(o.columns) * o.rows, true);
    const bool keyed = surface->hasColorKey && surface->colorKey <= 0xFFFF;
    const auto key = static_cast<uint16_t>(surface->colorKey);
    for (int32_t y = 0; keyed && y < desc.height; y++) {
        const auto* row = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const uint8_t*>(desc.pixels) + static_cast<size_t>(y) * desc.pitch);
        for (int32_t column = 0; column < o.columns; column++) {
            bool hit = false; // a whole cell's row compared at once, in vector steps
            for (int32_t x = column * kCell; x < std::min(desc.width, (column + 1) * kCell); x++)
                hit |= row[x] == key;
            if (hit) o.cells[static_cast<size_t>(y / kCell) * o.columns + column] = false;
        }
    }
    UnlockSurface(surface);
}
} // namespace

bool ImageCellOpaque(int slot, const Rect& r) {
    if (!ValidSlot(slot) || r.left < 0 || r.top < 0 || r.right <= r.left || r.bottom <= r.top)
        return false;
    const OpaqueCells& o = opaqueCells[slot];
    const Surface* surface = ImageTable[slot].surface;
    if (!surface || surface != o.surface || surface->colorKey != o.key ||
        surface->hasColorKey != o.keyed)
        return false;
    const int32_t column = r.left / kCell, row = r.top / kCell;
    if ((r.right - 1) / kCell != column || (r.bottom - 1) / kCell != row || column >= o.columns ||
        row >= o.rows)
        return false;
    return o.cells[static_cast<size_t>(row) * o.columns + column];
}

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
    FindOpaqueCells(slot);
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
