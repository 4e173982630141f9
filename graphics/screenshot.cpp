// Screenshot writer: widens the back buffer to 24 bits and writes it bottom row first behind a
// 54-byte header, reporting a write that falls short.
#include "graphics/screenshot.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include "graphics/display.h"

namespace {
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The two headers of an uncompressed 24-bit bitmap, 640 x 480, rows stored bottom row first.
void BuildHeader(uint8_t header[kScreenshotHeaderBytes], int32_t rowBytes) {
    std::memset(header, 0, kScreenshotHeaderBytes);
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2,
          static_cast<uint32_t>(kScreenshotHeaderBytes + rowBytes * kScreenHeight)); // bfSize
    Put32(header + 10, kScreenshotHeaderBytes);                                      // bfOffBits
    Put32(header + 14, 40);                                                          // biSize
    Put32(header + 18, kScreenWidth);                                                // biWidth
    Put32(header + 22, kScreenHeight);                                               // biHeight
    Put16(header + 26, 1);                                                           // biPlanes
    Put16(header + 28, 24); // biBitCount; compression, sizes and colour counts stay 0
}
} // namespace

std::string ScreenshotPath(const std::string& folder, int hour, int minute, int second) {
    char name[64];
    std::snprintf(name, sizeof(name), "_%2d_%2d_%2d.bmp", hour, minute, second);
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool SaveScreenshotTo(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return false;
    return SaveScreenshotFile(ScreenshotPath(folder, local.tm_hour, local.tm_min, local.tm_sec));
}

bool SaveScreenshotFile(const std::string& path) {
    // The 24-bit copy of the screen, top row first as the copy makes it.
    const int32_t rowBytes = kScreenshotRowBytes;
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow)
                                          uint8_t[static_cast<size_t>(rowBytes) * kScreenHeight]);
    if (!pixels) return false;
    if (Failed(CopySurfaceToBgr24(backBuffer, pixels.get(), rowBytes))) return false;

    // An existing file is opened without truncation, as every screenshot has the same length
    // and overwrites the old one whole; a missing one is created.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) file = std::fopen(path.c_str(), "wb");
    if (!file) return false;

    uint8_t header[kScreenshotHeaderBytes];
    BuildHeader(header, rowBytes);
    // Bottom row first: swap the rows in place, top with bottom.
    for (int32_t r = 0; r < 240; r++) {
        uint8_t* a = pixels.get() + static_cast<size_t>(r) * rowBytes;
        uint8_t* b = pixels.get() + static_cast<size_t>(kScreenHeight - 1 - r) * rowBytes;
        std::swap_ranges(a, a + rowBytes, b);
    }
    const size_t pixelBytes = static_cast<size_t>(rowBytes) * kScreenHeight;
    bool written = std::fwrite(header, 1, sizeof(header), file) == sizeof(header);
    written = written && std::fwrite(pixels.get(), 1, pixelBytes, file) == pixelBytes;
    // The bytes reach the file only when flushed: a full disk shows here at the latest.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    return written;
}

bool SaveScreenshot() { return SaveScreenshotTo(""); }
