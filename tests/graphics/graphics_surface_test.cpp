// The platform's 16-bit surfaces under the sprite copies: whole-copy refusals, the exact key,
// nearest-neighbour stretching, losses, and the colour conversions both ways.
#include "tests/support/graphics_fixture.h"
#include "tests/support/headless_start.h"

namespace {

// Checks copies between two small 16-bit surfaces, and the packing of their pixels, once in RGB565
// and once in RGB555. Each test starts with a numbered 40 x 20 target and an 8 x 4 source keyed on
// 0. The copy tests build the expected target in a Picture and compare the whole surface with it,
// so a stray write outside the rectangle fails too. Refused or failed calls are told apart by
// their DirectDraw result codes.
class SurfaceTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        // Chosen before either surface is made, so that both are created and filled under the
        // layout being tested.
        surfaceLayout = GetParam() ? kRgb555 : kRgb565;
        dst = CreateOffscreenSurface(40, 20);
        src = CreateOffscreenSurface(8, 4);
        ASSERT_TRUE(dst && src);
        WriteSurface(dst, Numbered(40, 20));
        pic = Numbered(8, 4, true);
        for (uint16_t& p : pic.pixels)
            p = static_cast<uint16_t>(p | 0x100); // distinct from the background's values
        // The pixel at (5, 0). The OR above leaves every other value nonzero, so this is the only
        // one equal to key 0.
        pic.pixels[5] = 0;
        WriteSurface(src, pic);
        SetSurfaceColorKey(src, 0);
    }
    void TearDown() override {
        ReleaseSurface(dst);
        ReleaseSurface(src);
        HeadlessReset();
    }
    // Null from the start because TearDown runs even when an assertion ends SetUp before the
    // surfaces exist.
    Surface* dst = nullptr;
    Surface* src = nullptr;
    Picture pic;
};

TEST_P(SurfaceTest, CopiesRefuseRectanglesOutsideOrInverted) {
    const Picture before = ReadSurface(dst, {0, 0, 40, 20});
    // In order: one column too wide, one row too tall, left and top at -1, right before left,
    // bottom before top, and a width of 2^32 - 1, which doesn't fit in 32 bits.
    const Rect bad[] = {{0, 0, 9, 4},
                        {0, 0, 8, 5},
                        {-1, 0, 7, 4},
                        {0, -1, 8, 3},
                        {4, 0, 3, 4},
                        {0, 3, 8, 2},
                        {INT32_MIN, 0, INT32_MAX, 4}};
    for (const Rect& r : bad) {
        EXPECT_EQ(BltFast(dst, 0, 0, src, r, true), DDERR_INVALIDRECT);
        EXPECT_EQ(BltStretch(dst, {0, 0, 16, 8}, src, r, true), DDERR_INVALIDRECT);
    }
    // Destinations outside the target, and empty stretches.
    EXPECT_EQ(BltFast(dst, 33, 0, src, {0, 0, 8, 4}, true), DDERR_INVALIDRECT);
    // Left of the target; the next one ends at row 17 + 4 = 21 of 20.
    EXPECT_EQ(BltFast(dst, -1, 0, src, {0, 0, 8, 4}, true), DDERR_INVALIDRECT);
    EXPECT_EQ(BltFast(dst, 0, 17, src, {0, 0, 8, 4}, true), DDERR_INVALIDRECT);
    EXPECT_EQ(BltStretch(dst, {30, 0, 41, 4}, src, {0, 0, 8, 4}, true), DDERR_INVALIDRECT);
    EXPECT_EQ(BltStretch(dst, {0, 0, 0, 4}, src, {0, 0, 8, 4}, true), DDERR_INVALIDRECT);
    EXPECT_EQ(BltStretch(dst, {0, 0, 8, 4}, src, {2, 0, 2, 4}, true), DDERR_INVALIDRECT);
    // A refusal is whole: no part that would have fitted was drawn.
    EXPECT_TRUE(SamePixels(before, ReadSurface(dst, {0, 0, 40, 20})));
}

TEST_P(SurfaceTest, KeyedCopySkipsExactlyTheKey) {
    Picture want = ReadSurface(dst, {0, 0, 40, 20});
    // Keyed on one picture value: only that value is skipped; 0 is copied.
    const uint16_t key = pic.at(1, 1);
    // Replaces the fixture's key of 0. This value is nonzero, so the 0 at (5, 0) must now be
    // copied.
    SetSurfaceColorKey(src, key);
    ASSERT_EQ(BltFast(dst, 3, 2, src, {0, 0, 8, 4}, true), DD_OK);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 8; x++)
            if (pic.at(x, y) != key) want.pixels[(2 + y) * 40 + 3 + x] = pic.at(x, y);
    EXPECT_TRUE(SamePixels(want, ReadSurface(dst, {0, 0, 40, 20})));
    // Without the key every pixel is copied.
    ASSERT_EQ(BltFast(dst, 20, 10, src, {0, 0, 8, 4}, false), DD_OK);
    EXPECT_TRUE(SamePixels(pic, ReadSurface(dst, {20, 10, 28, 14})));
}

TEST_P(SurfaceTest, StretchIsNearestNeighbour) {
    Picture want = ReadSurface(dst, {0, 0, 40, 20});
    // 4 x 2 source pixels over 12 x 6: each covers 3 x 3.
    ASSERT_EQ(BltStretch(dst, {1, 1, 13, 7}, src, {2, 1, 6, 3}, true), DD_OK);
    for (int32_t y = 0; y < 6; y++)
        for (int32_t x = 0; x < 12; x++) {
            // Whole-number division picks the source pixel: x = 7, y = 4 reads (2 + 7 / 3, 1 + 4 /
            // 3) = (4, 2).
            const uint16_t p = pic.at(2 + x / 3, 1 + y / 3);
            if (p) want.pixels[(1 + y) * 40 + 1 + x] = p;
        }
    EXPECT_TRUE(SamePixels(want, ReadSurface(dst, {0, 0, 40, 20})));
}

TEST_P(SurfaceTest, LostSurfacesFailUntilRestored) {
    // Only the source is lost; the target stays usable, yet both copies must fail.
    MakeSurfaceLost(src);
    EXPECT_EQ(BltFast(dst, 0, 0, src, {0, 0, 8, 4}, true), DDERR_SURFACELOST);
    EXPECT_EQ(BltStretch(dst, {0, 0, 8, 4}, src, {0, 0, 8, 4}, true), DDERR_SURFACELOST);
    SurfaceDesc d{};
    EXPECT_EQ(LockSurface(src, &d), DDERR_SURFACELOST);
    EXPECT_EQ(GetSurfaceDC(src), DDERR_SURFACELOST);
    EXPECT_EQ(RestoreSurface(src), DD_OK);
    // The memory is back, its content is not.
    EXPECT_TRUE(
        SamePixels(Picture{8, 4, std::vector<uint16_t>(32, 0)}, ReadSurface(src, {0, 0, 8, 4})));
    EXPECT_EQ(BltFast(dst, 0, 0, src, {0, 0, 8, 4}, true), DD_OK);
}

TEST_P(SurfaceTest, ColourConversionsRoundTrip) {
    const PixelLayout l = GetParam() ? kRgb555 : kRgb565;
    const uint16_t all = l.red | l.green | l.blue;
    // Every 16-bit value widens to colours that narrow back to it.
    for (uint32_t v = 0; v <= 0xFFFF; v++) {
        // Drops bits that belong to no channel; in RGB555 0x8000 becomes 0.
        const uint16_t p = static_cast<uint16_t>(v & all);
        uint8_t r, g, b;
        UnpackPixel(l, p, &r, &g, &b);
        ASSERT_EQ(PackPixel(l, r, g, b), p) << v;
    }
    uint8_t r, g, b;
    UnpackPixel(l, all, &r, &g, &b);
    // Each channel is at most 255, so this sum proves all three are full.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(PackPixel(l, 7, 3, 7), 0);
    EXPECT_EQ(PackPixel(l, 255, 0, 0), l.red);
    // GDI-like access: colours in 0x00BBGGRR, only with the device context.
    EXPECT_EQ(GetSurfacePixel(src, 0, 0), CLR_INVALID);
    ASSERT_EQ(GetSurfaceDC(src), DD_OK);
    // The low byte is red, so the last check expects the layout's red mask.
    EXPECT_EQ(SetSurfacePixel(src, 1, 0, 0x000000FF), 0x000000FFu);
    // Column 8 is one past the last, refused even while the context is held.
    EXPECT_EQ(GetSurfacePixel(src, 8, 0), CLR_INVALID);
    EXPECT_EQ(SetSurfacePixel(src, -1, 0, 0), CLR_INVALID);
    EXPECT_EQ(ReleaseSurfaceDC(src), DD_OK);
    EXPECT_EQ(ReadSurface(src, {1, 0, 2, 1}).pixels[0], l.red);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SurfaceTest, testing::Bool(), LayoutName);

} // namespace
