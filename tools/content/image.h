// Pictures of the content tool: an RGB canvas where black means transparent, and its BMP/PNG
// writers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wlc {

// One picture as the tool draws it: 0x00RRGGBB per pixel, 0 is the transparent colour key.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y) * width + x] = c;
    }
};

inline uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// True when the colour survives the game's 16-bit conversion as a non-zero value in both 565 and
// 555 layouts; a visible colour that fails this would turn transparent on screen.
inline bool SurvivesSixteenBit(uint32_t c) {
    return ((c >> 19) & 31) != 0 || ((c >> 11) & 31) != 0 || ((c >> 3) & 31) != 0;
}

// Counts the pixels that are meant to be seen (non-zero) but would become the colour key.
int CountVanishingPixels(const Image& image);

// 24-bit bottom-up BMP bytes, the form the game's picture loader reads.
std::vector<uint8_t> EncodeBmp(const Image& image);
// PNG bytes (zlib stored blocks), used for the review sheet; with blackTransparent, RGBA with
// the colour key as full transparency (the desktop icon).
std::vector<uint8_t> EncodePng(const Image& image, bool blackTransparent = false);

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

} // namespace wlc
