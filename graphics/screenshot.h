// Screenshots: the back buffer as it stands, saved as a 24-bit BMP file named after the time of
// day. No scene calls it; the platform's screenshot option does.
#pragma once
#include <cstdint>
#include <string>
#include "platform/video/surface.h"

// The file's header: 14 bytes of file header, then the 40-byte information header.
constexpr int32_t kScreenshotHeaderBytes = 54;
constexpr int32_t kScreenshotRowBytes = kScreenWidth * 3;
constexpr int32_t kScreenshotFileBytes =
    kScreenshotHeaderBytes + kScreenshotRowBytes * kScreenHeight;
static_assert(kScreenshotFileBytes == 921654);

// "_%2d_%2d_%2d.bmp" of the hour, minute and second, in `folder` (empty: the working
// directory), e.g. "_ 9_ 5_ 3.bmp" at 09:05:03.
std::string ScreenshotPath(const std::string& folder, int hour, int minute, int second);
// Writes the back buffer into `folder` under the local time's name; true when every byte was
// written. When the name is taken the shot becomes "_HH_MM_SS-2.bmp", "-3", ...: an earlier
// shot is never overwritten. A failure is said on the error output and leaves no file.
bool SaveScreenshotTo(const std::string& folder);
// Writes the back buffer to the given path, or a numbered name beside it when that is taken (the
// --screenshot-at option names files by frame, F12 by date and time); the path written goes to
// *savedAs when given.
bool SaveScreenshotFile(const std::string& path, std::string* savedAs = nullptr);
// "whiskerleap-YYYY-MM-DD_HH-MM-SS.bmp" of a local time: the name of a player's own screenshot
// (F12), which sorts by date and holds no spaces.
std::string DatedScreenshotName(int year, int month, int day, int hour, int minute, int second);
// The game's screenshot, into the working directory.
bool SaveScreenshot();
