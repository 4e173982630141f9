// Bitmap files through SDL's BMP reader, converted to the 16-bit layouts of the game's surfaces.
#include "platform/video/bitmap.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include "platform/files/content_file.h"
#include "platform/base/ahead.h"
#include "platform/base/faults.h"

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top row first
};

namespace {
// Header fields: the information header's size at 14, then the width and height (16 bits each
// in the old 12-byte header, 32 bits each, signed, in every later one).
constexpr long kInfoSizeAt = 14, kWidthAt = 18, kHeightAt = 22, kOldHeightAt = 20;
constexpr uint32_t kOldInfoSize = 12;
static_assert(kOldHeightAt + 2 == kHeightAt && kHeightAt + 4 == 26);

// False when the header claims more pixels than kMaxBitmapPixels. The reader would allocate the
// whole picture before finding out that the file holds a fraction of it. A file that ends inside
// the header is judged the way the reader sees it: a field cut short keeps the bytes that are
// there, the missing ones read as zero.
bool ClaimedSizeAcceptable(const std::vector<uint8_t>& file) {
    uint8_t h[26] = {};
    const size_t got = std::min(file.size(), sizeof h);
    std::copy(file.begin(), file.begin() + static_cast<long>(got), h);
    if (got < 2 || h[0] != 'B' || h[1] != 'M') return true;
    auto le16 = [&](long at) { return static_cast<uint32_t>(h[at] | h[at + 1] << 8); };
    auto le32 = [&](long at) { return le16(at) | le16(at + 2) << 16; };
    uint64_t width, height;
    if (le32(kInfoSizeAt) == kOldInfoSize) {
        width = le16(kWidthAt);
        height = le16(kOldHeightAt);
    } else {
        // Magnitudes: a negative height means rows stored top-down, and a negative width is
        // refused by the reader anyway.
        const int64_t w = static_cast<int32_t>(le32(kWidthAt));
        const int64_t hh = static_cast<int32_t>(le32(kHeightAt));
        width = static_cast<uint64_t>(w < 0 ? -w : w);
        height = static_cast<uint64_t>(hh < 0 ? -hh : hh);
    }
    return width * height <= kMaxBitmapPixels;
}
} // namespace

namespace {
// The file read and decoded; nothing printed and no failure point, so that it can run ahead on
// its own thread. A refusal of the file itself (its kind, its size) leaves its reason in *why.
Bitmap* DecodeBitmapFile(const char* path, std::string* why) {
    // Read once, within the largest picture's size, and decoded from memory.
    std::vector<uint8_t> file;
    if (!ReadContentFile(path, kMaxBitmapBytes, &file, why)) return nullptr;
    if (!ClaimedSizeAcceptable(file)) return nullptr;
    SDL_Surface* raw =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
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
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
            std::copy(row, row + rgb->w, b->pixels.begin() + static_cast<size_t>(y) * rgb->w);
        }
    } else {
        delete b;
        b = nullptr;
    }
    SDL_FreeSurface(rgb);
    return b;
}

// Lifetime: the process. The pictures DecodeBitmapsAhead was given, decoded on a thread of their
// own while the window opens; each is taken once, by the first load of its path. What is never
// taken is freed at exit, after the thread has finished.
struct DecodedAhead {
    std::string path;
    std::unique_ptr<Bitmap> bitmap;
    std::string why;
};
struct BitmapsAhead {
    std::vector<DecodedAhead> pictures;
    AheadWork work; // destroyed first: the thread ends before the pictures go
};
BitmapsAhead ahead;

// True when path was decoded ahead and not yet taken: *bitmap and *why are its outcome.
bool TakeDecodedAhead(const char* path, Bitmap** bitmap, std::string* why) {
    AwaitAhead(ahead.work);
    for (auto p = ahead.pictures.begin(); p != ahead.pictures.end(); ++p) {
        if (p->path != path) continue;
        *bitmap = p->bitmap.release();
        *why = p->why;
        ahead.pictures.erase(p);
        return true;
    }
    return false;
}
} // namespace

void DecodeBitmapsAhead(const std::vector<std::string>& paths) {
    // What an earlier start left untaken goes; those files are read at their load.
    AwaitAhead(ahead.work);
    ahead.pictures.clear();
    for (const std::string& path : paths)
        ahead.pictures.push_back(DecodedAhead{path, nullptr, ""});
    StartAhead(ahead.work, [] {
        for (DecodedAhead& p : ahead.pictures)
            p.bitmap.reset(DecodeBitmapFile(p.path.c_str(), &p.why));
#ifndef __EMSCRIPTEN__
        SDL_TLSCleanup(); // SDL's error text of a file it refused, kept by the thread
#endif
    });
}

Bitmap* LoadBitmapFile(const char* path) {
    if (!path) return nullptr;
    if (FaultHit("LoadImage")) return nullptr;
    Bitmap* bitmap = nullptr;
    std::string why;
    if (!TakeDecodedAhead(path, &bitmap, &why)) bitmap = DecodeBitmapFile(path, &why);
    ReportRefusedContent(path, why);
    return bitmap;
}

void GetBitmapSize(const Bitmap* b, int32_t* width, int32_t* height) {
    *width = b ? b->width : 0;
    *height = b ? b->height : 0;
}

HResult CopyBitmapToSurface(const Bitmap* b, Surface* s, int32_t width, int32_t height) {
    if (!b || !s) return DDERR_GENERIC;
    const HResult r = GetSurfaceDC(s);
    if (Failed(r)) return r;
    // Each channel's 256 values packed once: a whole picture is then three look-ups a pixel.
    uint16_t red[256], green[256], blue[256];
    for (int v = 0; v < 256; v++) {
        const auto c = static_cast<uint8_t>(v);
        red[v] = PackPixel(s->layout, c, 0, 0);
        green[v] = PackPixel(s->layout, 0, c, 0);
        blue[v] = PackPixel(s->layout, 0, 0, c);
    }
    const int32_t w = std::min({width, b->width, s->width});
    const int32_t h = std::min({height, b->height, s->height});
    for (int32_t y = 0; y < h; y++) {
        const uint32_t* in = b->pixels.data() + static_cast<size_t>(y) * b->width;
        uint16_t* out = s->pixels + static_cast<size_t>(y) * (s->pitch / 2);
        for (int32_t x = 0; x < w; x++)
            out[x] = static_cast<uint16_t>(red[(in[x] >> 16) & 0xFF] | green[(in[x] >> 8) & 0xFF] |
                                           blue[in[x] & 0xFF]);
    }
    ReleaseSurfaceDC(s);
    return DD_OK;
}

void DeleteBitmap(Bitmap* b) { delete b; }
