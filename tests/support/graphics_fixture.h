// Shared set-up of the graphics tests: an open headless display in RGB565 or RGB555, pictures
// put into slots, and whole-area comparisons of 16-bit pixels.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>
#include "graphics/display.h"
#include "graphics/image.h"
#include "graphics/effects.h"
#include "graphics/pixelformat.h"
#include "platform/base/faults.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "platform/video/surface.h"
#include "tests/support/headless_start.h"

// A picture of raw 16-bit values, row by row.
struct Picture {
    int32_t width, height;
    std::vector<uint16_t> pixels;
    uint16_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A picture whose every pixel is distinct and non-zero, except where `hole` says 0.
inline Picture Numbered(int32_t width, int32_t height, bool holes = false) {
    Picture p{width, height, std::vector<uint16_t>(static_cast<size_t>(width) * height)};
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
            p.pixels[static_cast<size_t>(y) * width + x] =
                holes && (x + y) % 5 == 0 ? 0 : static_cast<uint16_t>(1 + x + y * width);
    return p;
}

inline void WriteSurface(Surface* s, const Picture& p, int32_t atX = 0, int32_t atY = 0) {
    SurfaceDesc d{};
    ASSERT_EQ(LockSurface(s, &d), DD_OK);
    for (int32_t y = 0; y < p.height; y++)
        for (int32_t x = 0; x < p.width; x++)
            d.pixels[static_cast<size_t>(atY + y) * (d.pitch / 2) + atX + x] = p.at(x, y);
    UnlockSurface(s);
}

inline Picture ReadSurface(Surface* s, const Rect& r) {
    Picture p{r.right - r.left, r.bottom - r.top, {}};
    SurfaceDesc d{};
    EXPECT_EQ(LockSurface(s, &d), DD_OK);
    if (!d.pixels) return p;
    for (int32_t y = r.top; y < r.bottom; y++)
        for (int32_t x = r.left; x < r.right; x++)
            p.pixels.push_back(d.pixels[static_cast<size_t>(y) * (d.pitch / 2) + x]);
    UnlockSurface(s);
    return p;
}

inline Picture ReadScreen() { return ReadSurface(backBuffer, Rect{0, 0, 640, 480}); }

// Compares two pictures of the same size whole, naming the first differing pixel and the count.
inline ::testing::AssertionResult SamePixels(const Picture& expected, const Picture& actual) {
    if (expected.width != actual.width || expected.height != actual.height ||
        actual.pixels.size() != expected.pixels.size())
        return ::testing::AssertionFailure() << "size differs";
    int64_t differing = 0;
    std::string first;
    for (int32_t y = 0; y < expected.height; y++)
        for (int32_t x = 0; x < expected.width; x++)
            if (expected.at(x, y) != actual.at(x, y) && differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d, %d): expected 0x%04X, got 0x%04X", x, y,
                              expected.at(x, y), actual.at(x, y));
                first = text;
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, first at " << first;
}

// The screen's background in the tests: a non-zero pattern, so transparent pixels show.
inline Picture Background() {
    Picture p{640, 480, std::vector<uint16_t>(640 * 480)};
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++)
            p.pixels[static_cast<size_t>(y) * 640 + x] =
                static_cast<uint16_t>(0x8000 | (x * 7 + y * 13));
    return p;
}

// Opens the headless display in the layout the parameter names (true: RGB555) and reads its
// pixel format, as game setup does; releases every surface afterwards.
class GraphicsTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        layout = GetParam() ? kRgb555 : kRgb565;
        ASSERT_TRUE(StartHeadless(kStartDisplay | (GetParam() ? kStartRgb555 : 0u)));
        ReadPixelFormat();
    }
    void TearDown() override {
        ReleaseDisplay(nullptr);
        platformOptions = PlatformOptions{};
    }

    // Puts the picture into the slot as a loaded one: its own surface, keyed on black.
    void Put(int slot, const Picture& p, const char* name = "made-in-test") {
        Surface* s = CreateOffscreenSurface(p.width, p.height);
        ASSERT_NE(s, nullptr);
        WriteSurface(s, p);
        ImageSlot& is = ImageTable[slot];
        ASSERT_EQ(is.surface, nullptr);
        is.surface = s;
        std::snprintf(is.fileName, sizeof(is.fileName), "%s", name);
        is.width = p.width;
        is.height = p.height;
        is.pitch = s->pitch;
        SetImageColorKey(slot, 0);
    }

    PixelLayout layout = kRgb565;
};

inline std::string LayoutName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Rgb555" : "Rgb565";
}
