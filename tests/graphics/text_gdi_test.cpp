// Gothic text, pen lines and the frame-rate readout drawn into the headless back buffer.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>
#include "graphics/display.h"
#include "graphics/gditext.h"
#include "platform/base/faults.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "platform/base/sjis.h"
#include "platform/video/text.h"
#include "platform/base/texts.h"
#include "tests/support/headless_start.h"

namespace {

// Checks drawn lines and text by painting into a 640 by 480 back buffer in memory and reading its
// 16-bit pixels back. Each fixture test starts on a newly opened headless display, draws, then
// gets a bounding box and count from Ink, an exact pixel list from Painted, or a whole copy from
// Frame. Ink and Painted scan the entire buffer against a background value, so separate drawings
// need a Fill between them to be measured apart. An InkBox with count 0 keeps its inverted limits,
// so its edges mean something only once count is above zero. The two colour tests need no display
// and pin down the packing that the drawn pixels are compared with.
struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // inclusive
    int count = 0;
    int Height() const { return count ? bottom - top + 1 : 0; }
    int Width() const { return count ? right - left + 1 : 0; }
};

class GdiTextTest : public ::testing::Test {
  protected:
    void SetUp() override { Open(false); }
    void TearDown() override { ReleaseDisplay(nullptr); }

    // Releases the display before starting it, so a test can call this again to swap the RGB565
    // display made by SetUp for an RGB555 one. Whatever was drawn before the call belongs to the
    // old display.
    void Open(bool rgb555) {
        ReleaseDisplay(nullptr);
        ASSERT_TRUE(StartHeadless(kStartDisplay | (rgb555 ? kStartRgb555 : 0u)));
        ASSERT_NE(backBuffer, nullptr);
    }
    // The pitch counts bytes and a pixel takes two, hence the halving. Nothing checks the range: x
    // must lie in 0 to 639 and y in 0 to 479.
    uint16_t Pixel(int x, int y) const {
        return backBuffer->pixels[y * (backBuffer->pitch / 2) + x];
    }
    void Fill(uint16_t value) { FillSurface(backBuffer, Rect{0, 0, 640, 480}, value); }
    // Copies the 640 visible columns of each row and leaves out any padding the pitch adds, so two
    // frames can be compared with a plain ==.
    std::vector<uint16_t> Frame() const {
        std::vector<uint16_t> out;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                out.push_back(Pixel(x, y));
        return out;
    }
    // Bounding box of the pixels that differ from background.
    InkBox Ink(uint16_t background) const {
        // The limits start inverted, so the first differing pixel sets all four edges through min
        // and max without a special case.
        InkBox box;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                if (Pixel(x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                    box.count++;
                }
        return box;
    }
    // Lists pixels row by row and left to right, not in the order they were drawn; expected lists
    // have to be written in that order too.
    std::vector<std::pair<int, int>> Painted(uint16_t background) const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                if (Pixel(x, y) != background) out.emplace_back(x, y);
        return out;
    }
};

TEST(GdiColourTest, KeepsTheLowEightBitsOfEachComponent) {
    struct Case {
        int32_t r, g, b;
        uint32_t expected;
    };
    // The result holds red in the low byte, then green, then blue. 511 is 0x1FF and keeps 0xFF,
    // 256 is 0x100 and keeps 0, and -1 has all bits set and keeps 0xFF: components wrap, they are
    // not clamped.
    const Case cases[] = {
        {0, 0, 0, 0x000000},           {255, 255, 255, 0xFFFFFF}, {256, 0, 0, 0x000000},
        {511, 0, 0, 0x0000FF},         {0, 256, 511, 0xFF0000},   {-1, 0, 0, 0x0000FF},
        {0x12, 0x134, 0x56, 0x563412},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GdiColour(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
}

TEST(GdiColourTest, PacksIntoBothSixteenBitLayouts) {
    EXPECT_EQ(PackColour(kRgb565, 0xFFFFFF), 0xFFFF);
    EXPECT_EQ(PackColour(kRgb565, 0x0000FF), 0xF800);
    EXPECT_EQ(PackColour(kRgb565, 0x00FF00), 0x07E0);
    EXPECT_EQ(PackColour(kRgb565, 0xFF0000), 0x001F);
    // Red 8 >> 3, green 4 >> 2 and blue 8 >> 3 are each 1, giving 0x0800 + 0x0020 + 0x0001.
    EXPECT_EQ(PackColour(kRgb565, 0x080408), 0x0821); // the lowest level of each channel
    EXPECT_EQ(PackColour(kRgb565, 0x070307), 0x0000); // below it: nothing
    // RGB555 gives green five bits instead of six and leaves the top bit clear, so white is
    // 0x7FFF.
    EXPECT_EQ(PackColour(kRgb555, 0xFFFFFF), 0x7FFF);
    EXPECT_EQ(PackColour(kRgb555, 0x0000FF), 0x7C00);
    EXPECT_EQ(PackColour(kRgb555, 0x00FF00), 0x03E0);
    EXPECT_EQ(PackColour(kRgb555, 0xFF0000), 0x001F);
}

TEST_F(GdiTextTest, ThinLineLeavesOutItsEndPoint) {
    DrawGdiLine(10, 10, 20, 10, 1, 255, 255, 255);
    std::vector<std::pair<int, int>> expected;
    for (int x = 10; x < 20; x++)
        expected.emplace_back(x, 10);
    EXPECT_EQ(Painted(0), expected);
    // Painted only tells that a pixel differs from the background; the colour needs its own check.
    EXPECT_EQ(Pixel(10, 10), 0xFFFF);
}

TEST_F(GdiTextTest, ThinLinesInEveryDirection) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels; // in row-major order
    };
    // A line includes its start and omits its end, so direction matters: 20 to 10 paints 11 to 20,
    // where 10 to 20 paints 10 to 19. In the shallow line to (4, 2), y is 0.5 at x 1 and 1.5 at x
    // 3, which become 1 and 2.
    const Case cases[] = {
        {20,
         10,
         10,
         10,
         {{11, 10},
          {12, 10},
          {13, 10},
          {14, 10},
          {15, 10},
          {16, 10},
          {17, 10},
          {18, 10},
          {19, 10},
          {20, 10}}},
        {5, 5, 5, 9, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {4, 0, 0, 4, {{4, 0}, {3, 1}, {2, 2}, {1, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}}, // halves round up
        {7, 7, 7, 7, {}},                               // a line to its own start
    };
    for (const Case& c : cases) {
        Fill(0);
        // Pen width 0 is expected to draw one pixel wide, just as width 1 does.
        DrawGdiLine(c.x1, c.y1, c.x2, c.y2, 0, 0, 0, 255);
        EXPECT_EQ(Painted(0), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

// The horizontal span from INT32_MIN to INT32_MAX is 2^32 - 1, more than a 32-bit int holds, and
// stepping through it pixel by pixel would take billions of steps.
TEST_F(GdiTextTest, LinesAreClippedToTheBackBuffer) {
    // End points far outside on both sides: the visible part is one whole row, at once.
    DrawGdiLine(INT32_MIN, 5, INT32_MAX, 5, 1, 255, 0, 0);
    InkBox box = Ink(0);
    EXPECT_EQ(box.count, 640);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.bottom, 5);
    Fill(0);
    // The bottom edge ends this diagonal: y reaches 479 at the fifth pixel, while x is still only
    // 634.
    DrawGdiLine(630, 475, 650, 495, 1, 255, 0, 0);
    EXPECT_EQ(Painted(0), (std::vector<std::pair<int, int>>{
                              {630, 475}, {631, 476}, {632, 477}, {633, 478}, {634, 479}}));
    Fill(0);
    // Over the visible rows this steep line moves right by less than one pixel from x -5, so even
    // a pen three wide stays left of column 0. The next line lies wholly to the right of the
    // buffer.
    DrawGdiLine(-5, -5, -1, 2000, 3, 255, 0, 0);
    DrawGdiLine(700, 0, 700, 400, 1, 255, 0, 0);
    EXPECT_EQ(Ink(0).count, 0);
}

TEST_F(GdiTextTest, WidePenIsAsThickAsItsWidth) {
    DrawGdiLine(100, 50, 200, 50, 3, 0, 255, 0);
    for (int y = 45; y < 56; y++)
        EXPECT_EQ(Pixel(150, y) != 0, y >= 49 && y <= 51) << "row " << y;
    Fill(0);
    DrawGdiLine(100, 50, 200, 50, 4, 0, 255, 0);
    // An even width cannot be centred on row 50, so only the number of rows is fixed, together
    // with row 50 being one of them.
    int rows = 0;
    for (int y = 40; y < 60; y++)
        rows += Pixel(150, y) != 0;
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(Pixel(150, 50), 0x07E0);
}

TEST_F(GdiTextTest, LineColourIsReducedToEightBitsAComponentThenToTheLayout) {
    // 511 and 0x1FF both keep 0xFF and 256 keeps 0, so the line is magenta: 0xF81F in RGB565, and
    // 0x7C1F after reopening in RGB555.
    DrawGdiLine(0, 0, 10, 0, 1, 511, 256, 0x1FF);
    EXPECT_EQ(Pixel(0, 0), PackColour(kRgb565, 0xFF00FF));
    EXPECT_EQ(Pixel(0, 0), 0xF81F);
    Open(true);
    DrawGdiLine(0, 0, 10, 0, 1, 511, 256, 0x1FF);
    EXPECT_EQ(Pixel(0, 0), 0x7C1F);
}

TEST_F(GdiTextTest, NothingIsDrawnOnALostOrUnreachableBackBuffer) {
    SetFault("GetDC");
    DrawGdiLine(0, 0, 100, 0, 1, 255, 255, 255);
    DrawGdiText(kErrorCaption, 20, 10, 10, 255, 255, 255);
    EXPECT_EQ(Ink(0).count, 0);
    ClearFaults();
    // It is the primary surface that is lost here, not the back buffer, and drawing to the back
    // buffer must still be dropped. The back buffer is restored before its pixels are read.
    MakeSurfaceLost(primarySurface);
    DrawGdiLine(0, 0, 100, 0, 1, 255, 255, 255);
    DrawGdiText(kErrorCaption, 20, 10, 10, 255, 255, 255);
    RestoreSurface(backBuffer);
    EXPECT_EQ(Ink(0).count, 0);
}

// A precondition of the other text tests: without the font, text draws nothing and their ink
// checks fail, so this one names the package to install.
TEST_F(GdiTextTest, JapaneseFontIsFoundOnThisMachine) {
    const std::string file = TextFontFile();
    ASSERT_FALSE(file.empty()) << "install fonts-ipafont-gothic";
}

TEST_F(GdiTextTest, TextPaintsOnlyItsCharactersInItsColour) {
    // A background other than zero shows that the cell behind the glyphs is left alone, not
    // cleared to black.
    const uint16_t background = 0x1234;
    Fill(background);
    DrawGdiText(kErrorCaption, 20, 100, 200, 255, 0, 0);
    InkBox box = Ink(background);
    ASSERT_GT(box.count, 50);
    for (auto [x, y] : Painted(background))
        EXPECT_EQ(Pixel(x, y), 0xF800) << x << "," << y;
    // Five full-width characters of a 20-pixel cell, from the cell's top-left corner.
    EXPECT_GE(box.left, 100);
    EXPECT_LT(box.left, 105);
    EXPECT_GE(box.top, 200);
    EXPECT_LT(box.bottom, 220);
    // Ink beyond x 180 means the fifth character was drawn, since the first four cells end there.
    EXPECT_GT(box.right, 100 + 80);
    EXPECT_LE(box.right, 100 + 100);
    // Some background remains between strokes inside the box: not a filled rectangle.
    EXPECT_LT(box.count, box.Width() * box.Height() / 2);
}

// The text is converted because DrawGdiText takes Shift-JIS bytes, not UTF-8.
TEST_F(GdiTextTest, InkHeightFollowsTheCellHeight) {
    // "漢字テスト" at two heights: the ink grows with the cell and stays inside it.
    const std::string text =
        Utf8ToSjis("\xe6\xbc\xa2\xe5\xad\x97\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88");
    DrawGdiText(text.c_str(), 20, 10, 10, 255, 255, 255);
    const InkBox small = Ink(0);
    // Without this the second box would also enclose the smaller text.
    Fill(0);
    DrawGdiText(text.c_str(), 40, 10, 100, 255, 255, 255);
    const InkBox large = Ink(0);
    ASSERT_GT(small.count, 0);
    ASSERT_GT(large.count, 0);
    EXPECT_GE(small.top, 10);
    EXPECT_LE(small.bottom, 10 + 20 - 1);
    EXPECT_GE(large.top, 100);
    EXPECT_LE(large.bottom, 100 + 40 - 1);
    EXPECT_GE(small.Height(), 14);
    EXPECT_NEAR(large.Height(), 2 * small.Height(), 4);
    EXPECT_NEAR(large.Width(), 2 * small.Width(), 6);
    // Doubling the cell doubles both directions and so roughly quadruples the ink; three times
    // leaves room for how strokes round to pixels.
    EXPECT_GT(large.count, 3 * small.count);
}

TEST_F(GdiTextTest, TextIsDrawnInTheRgb555Layout) {
    Open(true);
    DrawGdiText(kErrorCaption, 20, 0, 0, 0, 0, 255);
    ASSERT_GT(Ink(0).count, 0);
    for (auto [x, y] : Painted(0))
        EXPECT_EQ(Pixel(x, y), 0x001F);
}

TEST_F(GdiTextTest, TextIsClippedAtEveryEdge) {
    // The text is 100 by 20 pixels, so each place leaves a part visible: x 600 keeps two cells, y
    // -12 keeps the lowest 8 rows, y 470 the top 10. The last two places cut it at a corner.
    const int places[][2] = {{-30, 5}, {600, 5}, {5, -12}, {5, 470}, {-30, -12}, {620, 470}};
    for (const auto& p : places) {
        Fill(0);
        DrawGdiText(kErrorCaption, 20, p[0], p[1], 255, 255, 255);
        EXPECT_GT(Ink(0).count, 0) << p[0] << "," << p[1];
    }
    Fill(0);
    // 640 and 480 are the first column and row outside. At the int32 extremes, adding a glyph's
    // offset to the position could overflow.
    DrawGdiText(kErrorCaption, 20, 640, 0, 255, 255, 255);
    DrawGdiText(kErrorCaption, 20, 0, 480, 255, 255, 255);
    DrawGdiText(kErrorCaption, 20, INT32_MIN, INT32_MIN, 255, 255, 255);
    DrawGdiText(kErrorCaption, 20, INT32_MAX, INT32_MAX, 255, 255, 255);
    EXPECT_EQ(Ink(0).count, 0);
}

// INT32_MIN has no positive counterpart in 32 bits, so a height like that cannot simply be
// negated.
TEST_F(GdiTextTest, EmptyTextAndAbsurdHeightsDrawNothing) {
    DrawGdiText("", 20, 10, 10, 255, 255, 255);
    DrawGdiText(nullptr, 20, 10, 10, 255, 255, 255);
    DrawGdiText(kErrorCaption, INT32_MAX, 0, 0, 255, 255, 255);
    DrawGdiText(kErrorCaption, INT32_MIN, 0, 0, 255, 255, 255);
    EXPECT_EQ(Ink(0).count, 0);
}

TEST_F(GdiTextTest, FaceIsLookedUpOnceAndKept) {
    // Ten draws alternate between two heights, so a single lookup means the face is shared across
    // sizes and not found again for each.
    for (int i = 0; i < 5; i++) {
        DrawGdiText(kErrorCaption, 20, 0, 0, 255, 255, 255);
        DrawGdiText(kErrorCaption, 32, 0, 40, 255, 255, 255);
    }
    EXPECT_EQ(FaultPasses("FindJapaneseFont"), 1);
}

TEST_F(GdiTextTest, WithoutAJapaneseFontTextDrawsNothingAndSaysWhatToInstall) {
    // The fault is set before any text is drawn, because a face once found is kept and the lookup
    // would not run again.
    SetFault("FindJapaneseFont");
    testing::internal::CaptureStderr();
    DrawGdiText(kErrorCaption, 20, 10, 10, 255, 255, 255);
    DrawGdiText(kTextTitleMessage, 20, 10, 40, 255, 255, 255);
    DrawFrameRate();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Ink(0).count, 0);
    EXPECT_NE(err.find("fonts-ipafont-gothic"), std::string::npos) << err;
    // Three text draws but one newline: the message is a single line, printed for the first
    // failure only.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Lines need no font.
    DrawGdiLine(0, 0, 3, 0, 1, 255, 255, 255);
    EXPECT_EQ(Ink(0).count, 3);
}

TEST_F(GdiTextTest, FrameRateShowsTheRateSinceThePreviousCall) {
    struct Case {
        uint32_t previous, now;
        const char* text;
    };
    // The rate is 1000 divided by the elapsed milliseconds: 16 ms gives 62.5. Across the wrap,
    // 0x10 - 0xFFFFFFF0 is 0x20 in unsigned arithmetic, so 32 ms gives 31.25. Zero elapsed time
    // divides to infinity.
    const Case cases[] = {
        {0, 1000, "FPS:1.000"},            // the first call measures from time 0
        {1000, 1016, "FPS:62.500"},        //
        {1000, 1000, "FPS:inf"},           // two calls in one millisecond
        {0xFFFFFFF0u, 0x10, "FPS:31.250"}, // the counter wrapped
        {0, 4000000, "FPS:0.000"},         // below a thousandth: still three decimals
    };
    for (const Case& c : cases) {
        Fill(0);
        DrawGdiText(c.text, 20, kFrameRateX, kFrameRateY, 255, 255, 255);
        const std::vector<uint16_t> expected = Frame();
        // Two blank frames would compare equal, so the reference picture must contain ink.
        ASSERT_GT(Ink(0).count, 0);
        Fill(0);
        HeadlessSetTick(c.now);
        // Sets the start of the interval directly, which keeps the cases independent;
        // DrawFrameRate then overwrites it with the current tick.
        frameRatePreviousTick = c.previous;
        DrawFrameRate();
        EXPECT_EQ(frameRatePreviousTick, c.now);
        // Compared inside EXPECT_TRUE so that a failure shows the expected text and not a run of
        // pixel values.
        EXPECT_TRUE(Frame() == expected) << c.text;
    }
}

// At the bottom left, clear of the head-up display's labels, counters and gauge (the top-left
// power label and gauge up to y 46, the counters from x 368 in the top 102 rows, the low-time
// warning from x 430, y 450) and the title's year at (160, 410).
TEST_F(GdiTextTest, FrameRateTextIsWhiteAtTheBottomLeftClearOfTheHud) {
    // 500 ms since tick 0 is a rate of 2, so the measured text is "FPS:2.000".
    HeadlessSetTick(500);
    frameRatePreviousTick = 0;
    DrawFrameRate();
    const InkBox box = Ink(0);
    ASSERT_GT(box.count, 0);
    EXPECT_GE(box.left, 5);
    EXPECT_GE(box.top, 442) << "below the title's year (y 410 to 442)";
    EXPECT_LT(box.bottom, 480);
    EXPECT_LT(box.right, 160) << "left of the year and of the warning";
    for (auto [x, y] : Painted(0))
        EXPECT_EQ(Pixel(x, y), 0xFFFF);
}

} // namespace
