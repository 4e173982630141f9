// The sprite copies: clipping on every side, refused rectangles, stretched copies mapped back to
// source pixels, out-of-range slots and recovery from a lost surface.
#include <climits>
#include <filesystem>
#include <utility>
#include "graphics/blit.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/test_folder.h"

namespace {

// What a keyed copy of the picture's rectangle at (x, y) must leave on the background: every
// picture pixel of the rectangle that falls on the screen and is not 0 replaces the screen's.
Picture Expected(const Picture& background, const Picture& pic, int32_t x, int32_t y, Rect r) {
    Picture out = background;
    for (int32_t sy = r.top; sy < r.bottom; sy++)
        for (int32_t sx = r.left; sx < r.right; sx++) {
            const int64_t dx = int64_t{x} + sx - r.left, dy = int64_t{y} + sy - r.top;
            if (dx < 0 || dy < 0 || dx >= 640 || dy >= 480 || pic.at(sx, sy) == 0) continue;
            out.pixels[static_cast<size_t>(dy) * 640 + dx] = pic.at(sx, sy);
        }
    return out;
}

class DrawImageTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        background = Background();
        WriteSurface(backBuffer, background);
        folder = test_folder::Fresh();
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    Picture background;
    std::filesystem::path folder; // the test's own, for picture files
};

struct ClipCase {
    const char* what;
    int32_t x, y;
    int64_t pixelsOnScreen; // of a 32 x 32 cell without holes
};

TEST_P(DrawImageTest, CellIsClippedOnEverySide) {
    // A 32 x 32 cell from the middle of a larger picture, so the source offsets show.
    const Picture pic = Numbered(96, 96);
    Put(3, pic);
    const Rect cell{32, 32, 64, 64};
    const ClipCase cases[] = {
        {"inside", 100, 100, 1024},
        {"left edge cut: source columns 10-31 on screen columns 0-21", -10, 5, 22 * 32},
        {"right edge cut: source columns 0-9 on screen columns 630-639", 630, 5, 10 * 32},
        {"top edge cut", 5, -10, 22 * 32},
        {"bottom edge cut", 5, 470, 10 * 32},
        {"corner", -31, -31, 1},
        {"bottom-right corner", 639, 479, 1},
        {"zero width at the right edge", 640, 0, 0},
        {"zero width at the left edge", -32, 0, 0},
        {"inverted past the right edge", 650, 0, 0},
        {"inverted past the left edge", -40, 0, 0},
        {"zero height at the bottom", 0, 480, 0},
        {"inverted above the top", 0, -40, 0},
        {"far away", INT32_MAX, INT32_MIN, 0},
        {"far away the other way", INT32_MIN, INT32_MAX, 0},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSurface(backBuffer, background);
        DrawImage(c.x, c.y, 3, cell.left, cell.top, cell.right, cell.bottom);
        const Picture want = Expected(background, pic, c.x, c.y, cell);
        EXPECT_TRUE(SamePixels(want, ReadScreen()));
        int64_t changed = 0;
        for (size_t i = 0; i < want.pixels.size(); i++)
            changed += want.pixels[i] != background.pixels[i];
        EXPECT_EQ(changed, c.pixelsOnScreen);
    }
}

TEST_P(DrawImageTest, PictureStickingOutOnBothSidesIsCutOnBoth) {
    // Wider and taller than the screen: both edges of each axis are cut in one copy.
    const Picture pic = Numbered(700, 500, true);
    Put(0, pic);
    DrawImage(-30, -10, 0, 0, 0, 700, 500);
    EXPECT_TRUE(SamePixels(Expected(background, pic, -30, -10, {0, 0, 700, 500}), ReadScreen()));
    // Source column 30, row 10 is the screen's top-left pixel; column 669 the top-right one (row 2:
    // no holes there).
    const Picture screen = ReadScreen();
    EXPECT_EQ(screen.at(0, 2), pic.at(30, 12));
    EXPECT_EQ(screen.at(639, 2), pic.at(669, 12));
}

TEST_P(DrawImageTest, BlackIsTransparent) {
    const Picture pic = Numbered(32, 32, true);
    Put(1, pic);
    DrawImage(200, 100, 1, 0, 0, 32, 32);
    EXPECT_TRUE(SamePixels(Expected(background, pic, 200, 100, {0, 0, 32, 32}), ReadScreen()));
}

TEST_P(DrawImageTest, RectangleReachingOutsideThePictureDrawsNothingAtAll) {
    Put(2, Numbered(64, 32));
    const Rect outside[] = {
        {40, 0, 72, 32}, // past the right edge
        {0, 10, 32, 42}, // past the bottom edge
        {-8, 0, 24, 32}, // before the left edge
        {0, -1, 32, 31}, // above the top edge
        {0, 0, 32, INT32_MAX}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {10, 0, 5, 32},  // inverted
        {0, 20, 32, 10}, // inverted
        {16, 0, 16, 32}, // zero width
    };
    for (const Rect& r : outside) {
        SCOPED_TRACE(testing::Message()
                     << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        // Positions where no screen edge cuts the rectangle back into the picture.
        for (int32_t x : {0, 300, 600}) {
            DrawImage(x, 100, 2, r.left, r.top, r.right, r.bottom);
            DrawImageScaled(x, 100, 2, 1.0f, 1.0f, r.left, r.top, r.right, r.bottom);
        }
        EXPECT_TRUE(SamePixels(background, ReadScreen()));
    }
}

TEST_P(DrawImageTest, SlotOutsideTheTableOrEmptyDrawsNothing) {
    for (int slot : {-1, 100, 101, INT_MIN, INT_MAX, 7 /* empty */}) {
        DrawImage(0, 0, slot, 0, 0, 32, 32);
        DrawImageScaled(0, 0, slot, 2.0f, 2.0f, 0, 0, 32, 32);
        DrawImageScaledCentered(100, 100, slot, 1.0f, 1.0f, 0, 0, 32, 32);
        DrawImageShrinkToPoint(100, 100, 10.0f, slot, 0, 0, 32, 32, 0, 0);
        RecoverLostSurfaces(slot);
    }
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
}

TEST_P(DrawImageTest, KeyIsOneExactSourceValue) {
    // Keyed on white: the key becomes the picture's own top-left value; 0 is then drawn.
    Picture pic = Numbered(8, 8);
    pic.pixels[0] = 0x1234;
    pic.pixels[9] = 0x1234;
    pic.pixels[10] = 0x1235;
    pic.pixels[11] = 0;
    Put(4, pic);
    SetImageColorKey(4, 0x00FFFFFF);
    EXPECT_EQ(ImageTable[4].colorKey, 0x00FFFFFFu);
    DrawImage(10, 10, 4, 0, 0, 8, 8);
    Picture want = background;
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++)
            if (pic.at(x, y) != 0x1234) want.pixels[(10 + y) * 640 + 10 + x] = pic.at(x, y);
    EXPECT_TRUE(SamePixels(want, ReadScreen()));
}

TEST_P(DrawImageTest, KeyThatCouldNotBeMatchedSkipsNothing) {
    Picture pic = Numbered(4, 4, true);
    Put(5, pic);
    SetFault("LockSurface");
    SetImageColorKey(5, 0);
    ClearFaults();
    EXPECT_EQ(ImageTable[5].surface->colorKey, 0xFFFFFFFFu);
    DrawImage(0, 0, 5, 0, 0, 4, 4);
    Picture want = background;
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++)
            want.pixels[y * 640 + x] = pic.at(x, y);
    EXPECT_TRUE(SamePixels(want, ReadScreen()));
}

// A sheet of 32 x 32 cells, some without a pixel of the key: a copy within one such cell goes
// unkeyed, and every copy, within a cell or across cells, clipped on any side, leaves what the
// keyed copy of each pixel leaves. Which rectangles count as opaque follows the key in force.
TEST_P(DrawImageTest, CopiesOfCellsWithoutTheKeyLeaveWhatTheKeyedCopyLeaves) {
    Picture pic = Numbered(112, 80); // 3 cells and a 16-pixel column across, 2 and a half down
    pic.pixels[31 * 112 + 63] = 0;   // the last pixel of cell (1, 0)
    pic.pixels[70 * 112 + 100] = 0;  // in the cut cell (3, 2)
    Put(6, pic);
    const struct {
        const char* what;
        Rect r;
        bool opaque;
    } cases[] = {
        {"a whole cell without black", {0, 0, 32, 32}, true},
        {"part of it", {5, 7, 20, 30}, true},
        {"the cell with one black pixel", {32, 0, 64, 32}, false},
        {"that cell's part away from the black pixel", {32, 0, 40, 8}, false},
        {"two cells side by side", {16, 0, 48, 32}, false},
        {"two cells one over the other", {0, 16, 32, 48}, false},
        {"a cut cell without black", {96, 0, 112, 32}, true},
        {"the cut cell with black", {96, 64, 112, 80}, false},
        {"an empty rectangle", {0, 0, 0, 32}, false},
        {"outside the picture", {112, 0, 144, 32}, false},
    };
    const struct { int32_t x, y; } places[] = {{100, 100}, {-10, -7}, {620, 470}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImageCellOpaque(6, c.r), c.opaque);
        for (const auto& at : places) {
            WriteSurface(backBuffer, background);
            DrawImage(at.x, at.y, 6, c.r.left, c.r.top, c.r.right, c.r.bottom);
            const bool inside = c.r.right <= pic.width;
            EXPECT_TRUE(SamePixels(inside ? Expected(background, pic, at.x, at.y, c.r) : background,
                                   ReadScreen()))
                << at.x << ", " << at.y;
        }
    }
    // Keyed on the top-left pixel's value instead, which only cell (0, 0) holds.
    SetImageColorKey(6, 0x00FFFFFF);
    EXPECT_FALSE(ImageCellOpaque(6, Rect{0, 0, 32, 32}));
    EXPECT_TRUE(ImageCellOpaque(6, Rect{32, 0, 64, 32}));
    // A surface put in the slot some other way has no cells found for it.
    Surface* other = CreateOffscreenSurface(112, 80);
    std::swap(ImageTable[6].surface, other);
    EXPECT_FALSE(ImageCellOpaque(6, Rect{32, 0, 64, 32}));
    std::swap(ImageTable[6].surface, other);
    ReleaseSurface(other);
}

// The reference for a stretched copy: destination pixel (i, j) of the rectangle dr shows source
// pixel (sl + i * sw / dw, st + j * sh / dh) of the source rectangle sr, unless that is 0.
Picture ExpectedStretch(const Picture& background, const Picture& pic, Rect dr, Rect sr) {
    Picture out = background;
    const int32_t dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    const int32_t sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    for (int32_t j = 0; j < dh; j++)
        for (int32_t i = 0; i < dw; i++) {
            const uint16_t p = pic.at(sr.left + i * sw / dw, sr.top + j * sh / dh);
            if (p) out.pixels[static_cast<size_t>(dr.top + j) * 640 + dr.left + i] = p;
        }
    return out;
}

TEST_P(DrawImageTest, ScaleOneCoversWhatDrawImageCovers) {
    const Picture pic = Numbered(64, 64, true);
    Put(6, pic);
    for (auto [x, y] : {std::pair{10, 10}, {-10, 5}, {630, 470}, {-63, -63}, {600, -20}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        WriteSurface(backBuffer, background);
        DrawImageScaled(x, y, 6, 1.0f, 1.0f, 0, 0, 64, 64);
        const Picture scaled = ReadScreen();
        WriteSurface(backBuffer, background);
        DrawImage(x, y, 6, 0, 0, 64, 64);
        EXPECT_TRUE(SamePixels(ReadScreen(), scaled));
    }
}

TEST_P(DrawImageTest, StretchedClipIsMappedBackToSourceColumns) {
    const Picture pic = Numbered(64, 16);
    Put(6, pic);
    // Scale 3 at x = -96: screen columns 0-95, from source column 32 (96 / 3) on.
    DrawImageScaled(-96, 10, 6, 3.0f, 1.0f, 0, 0, 64, 16);
    EXPECT_TRUE(SamePixels(ExpectedStretch(background, pic, {0, 10, 96, 26}, {32, 0, 64, 16}),
                           ReadScreen()));
    EXPECT_EQ(ReadScreen().at(0, 10), pic.at(32, 0));

    // Scale 1.5 at x = -5: 5 / 1.5 truncates to 3 skipped source columns.
    WriteSurface(backBuffer, background);
    DrawImageScaled(-5, 10, 6, 1.5f, 1.0f, 0, 0, 32, 16);
    EXPECT_TRUE(SamePixels(ExpectedStretch(background, pic, {0, 10, 43, 26}, {3, 0, 32, 16}),
                           ReadScreen()));

    // Cut at the right and bottom: 640 - (600 + 64) = -24 screen columns, -12 source columns.
    WriteSurface(backBuffer, background);
    DrawImageScaled(600, 470, 6, 2.0f, 2.0f, 0, 0, 32, 16);
    EXPECT_TRUE(SamePixels(ExpectedStretch(background, pic, {600, 470, 640, 480}, {0, 0, 20, 5}),
                           ReadScreen()));
}

TEST_P(DrawImageTest, CenteredGaugeShowsItsRightHalfFromRow22) {
    // The play scene's power gauge: centred on the left edge at y = 30, half charged.
    const Picture pic = Numbered(64, 48);
    Put(6, pic);
    DrawImageScaledCentered(0, 30, 6, 0.5f, 1.0f, 0, 16, 64, 32);
    EXPECT_TRUE(SamePixels(ExpectedStretch(background, pic, {0, 22, 16, 38}, {32, 16, 64, 32}),
                           ReadScreen()));
}

TEST_P(DrawImageTest, ScaleZeroOrOffScreenDrawsNothing) {
    Put(6, Numbered(32, 32));
    DrawImageScaledCentered(100, 100, 6, 0.0f, 1.0f, 0, 0, 32, 32);
    DrawImageScaledCentered(100, 100, 6, 1.0f, 0.0f, 0, 0, 32, 32);
    DrawImageScaled(700, 100, 6, 2.0f, 2.0f, 0, 0, 32, 32);
    DrawImageScaled(-100, 100, 6, 2.0f, 2.0f, 0, 0, 32, 32);
    DrawImageScaled(100, 100, 6, -1.0f, 1.0f, 0, 0, 32, 32);
    DrawImageScaled(100, 100, 6, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0, 0, 32, 32);
    DrawImageScaled(100, 100, 6, 1e30f, 1e30f, 0, 0, 32, 32);
    DrawImageShrinkToPoint(100, 100, 100.0f, 6, 0, 0, 32, 32, 0, 0);
    DrawImageShrinkToPoint(100, 100, 250.0f, 6, 0, 0, 32, 32, 0, 0);
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
}

TEST_P(DrawImageTest, ShrinkHalfwayIsScale055CentredHalfwayTowardTheTarget) {
    const Picture pic = Numbered(40, 40);
    Put(6, pic);
    // Progress 50: t = 0.5, scale 0.55; centre (trunc(101 * 0.5) + 10, trunc(-51 * 0.5) + 300)
    // = (60, 275); half size trunc(40 * 0.55 / 2) = 11; scaled size 22.
    DrawImageShrinkToPoint(111, 249, 50.0f, 6, 0, 0, 40, 40, 10, 300);
    EXPECT_TRUE(SamePixels(ExpectedStretch(background, pic, {49, 264, 71, 286}, {0, 0, 40, 40}),
                           ReadScreen()));
}

TEST_P(DrawImageTest, LostPictureIsReloadedWithItsKey) {
    // A real file, keyed on its own top-left value (white key), then lost.
    const std::string file = (folder / "lost.bmp").string();
    const std::string cmd = "convert -size 4x4 xc:'#f8f8f8' -fill '#000000' -draw 'point 1,1' "
                            "-fill '#0080f8' -draw 'point 2,2' -type truecolor BMP3:" +
                            file;
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no convert";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(LoadImageSlot(8, file.c_str()));
    SetImageColorKey(8, 0x00FFFFFF);
    const uint16_t key = static_cast<uint16_t>(ImageTable[8].surface->colorKey);
    const Picture loaded = ReadSurface(ImageTable[8].surface, {0, 0, 4, 4});

    MakeSurfaceLost(ImageTable[8].surface);
    DrawImage(0, 0, 8, 0, 0, 4, 4);
    // This frame lacks the picture; the slot holds one surface with the picture and its key.
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
    ASSERT_NE(ImageTable[8].surface, nullptr);
    EXPECT_FALSE(ImageTable[8].surface->lost);
    EXPECT_EQ(ImageTable[8].colorKey, 0x00FFFFFFu);
    EXPECT_EQ(ImageTable[8].surface->colorKey, key);
    EXPECT_STREQ(ImageTable[8].fileName, file.c_str());
    EXPECT_TRUE(SamePixels(loaded, ReadSurface(ImageTable[8].surface, {0, 0, 4, 4})));

    // The next frame draws it: the key-valued pixels stay transparent, black (1, 1) does not.
    DrawImage(0, 0, 8, 0, 0, 4, 4);
    Picture want = background;
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++)
            if (loaded.at(x, y) != key) want.pixels[y * 640 + x] = loaded.at(x, y);
    EXPECT_TRUE(SamePixels(want, ReadScreen()));
    EXPECT_EQ(ReadScreen().at(1, 1), 0);

    // A lost back buffer is restored by the copy that meets it, scaled or not.
    MakeSurfaceLost(backBuffer);
    DrawImageScaled(0, 0, 8, 2.0f, 2.0f, 0, 0, 4, 4);
    EXPECT_FALSE(backBuffer->lost);
    EXPECT_FALSE(ImageTable[8].surface->lost);
    EXPECT_EQ(ImageTable[8].surface->colorKey, key);
}

TEST_P(DrawImageTest, LostPictureWhoseFileIsGoneKeepsOneRestoredSurface) {
    const std::string file = (folder / "gone.bmp").string();
    if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "no convert";
    ASSERT_EQ(std::system(("convert -size 4x4 xc:'#f8f8f8' BMP3:" + file).c_str()), 0);
    ASSERT_TRUE(LoadImageSlot(9, file.c_str()));
    std::remove(file.c_str());
    Surface* const surface = ImageTable[9].surface;
    MakeSurfaceLost(surface);
    DrawImage(0, 0, 9, 0, 0, 4, 4);
    // The reload fails: the restored surface stays, empty of its picture, with its key again.
    EXPECT_EQ(ImageTable[9].surface, surface);
    EXPECT_FALSE(surface->lost);
    EXPECT_EQ(surface->colorKey, 0u);
    DrawImage(0, 0, 9, 0, 0, 4, 4);
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DrawImageTest, testing::Bool(), LayoutName);

} // namespace
