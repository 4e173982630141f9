// Screenshot writer: widens the back buffer to 24 bits and writes it bottom row first behind a
// 54-byte header, as a new file that is complete or absent, reporting any failure.
#include "graphics/screenshot.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include "graphics/display.h"
#include "platform/base/texts.h"
#include "platform/files/savefile.h"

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

// A shot the player asked for and did not get is said on the error output, with the reason.
bool Report(const std::string& path, const char* reason) {
    PrintMessage(TextId::MsgScreenshotNotSaved, path.c_str(), reason);
    return false;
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

std::string DatedScreenshotName(int year, int month, int day, int hour, int minute, int second) {
    char name[64];
    std::snprintf(name, sizeof name, "whiskerleap-%04d-%02d-%02d_%02d-%02d-%02d.bmp", year, month,
                  day, hour, minute, second);
    return name;
}

bool SaveScreenshotFile(const std::string& path, std::string* savedAs) {
    // The whole file in memory, then written in one go under a name no earlier shot has.
    const int32_t rowBytes = kScreenshotRowBytes;
    std::unique_ptr<uint8_t[]> file(new (std::nothrow) uint8_t[kScreenshotFileBytes]);
    if (!file) return Report(path, "out of memory");
    uint8_t* pixels = file.get() + kScreenshotHeaderBytes;
    if (Failed(CopySurfaceToBgr24(backBuffer, pixels, rowBytes)))
        return Report(path, "the screen could not be read");
    BuildHeader(file.get(), rowBytes);
    // Bottom row first: swap the rows in place, top with bottom.
    for (int32_t r = 0; r < 240; r++) {
        uint8_t* a = pixels + static_cast<size_t>(r) * rowBytes;
        uint8_t* b = pixels + static_cast<size_t>(kScreenHeight - 1 - r) * rowBytes;
        std::swap_ranges(a, a + rowBytes, b);
    }
    std::string error;
    const std::string saved = SaveNewFile(path, file.get(), kScreenshotFileBytes, &error);
    if (saved.empty()) return Report(path, error.c_str());
    if (savedAs) *savedAs = saved;
    return true;
}

bool SaveScreenshot() { return SaveScreenshotTo(""); }
