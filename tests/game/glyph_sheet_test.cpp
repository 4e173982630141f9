// Glyph strings and digit counters cut from their sheets and drawn onto the back buffer.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>
#include "game/glyph.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "tests/support/headless_start.h"

namespace {

// Every 32 x 32 cell of a test sheet is filled with its own value, so each screen cell tells
// which sheet cell was copied there (0: nothing was).
constexpr uint16_t kGlyphBase = 0x1000; // glyph g: kGlyphBase + g
constexpr uint16_t kDigitBase = 0x2000; // digit d: kDigitBase + d

Surface* MakeSheet(int columns, int rows, uint16_t base) {
    Surface* s = CreateOffscreenSurface(32 * columns, 32 * rows);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
            FillSurface(s, Rect{32 * c, 32 * r, 32 * c + 32, 32 * r + 32},
                        static_cast<uint16_t>(base + r * columns + c));
    SetSurfaceColorKey(s, 0);
    return s;
}

class GlyphSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(kStartDisplay));
        // A full glyph sheet of 5 rows of 15 (75 cells, more than bytes 65-127 can reach) and
        // the ten digits side by side.
        Put(kGlyphSheetSlot, MakeSheet(15, 5, kGlyphBase));
        Put(kDigitSheetSlot, MakeSheet(10, 1, kDigitBase));
    }
    void TearDown() override { ReleaseDisplay(nullptr); }
    void Put(int slot, Surface* s) {
        ASSERT_NE(s, nullptr);
        ImageTable[slot] = ImageSlot{};
        ImageTable[slot].surface = s;
        ImageTable[slot].width = s->width;
        ImageTable[slot].height = s->height;
        ImageTable[slot].pitch = s->pitch;
    }
    uint16_t Pixel(int x, int y) const {
        return backBuffer->pixels[y * (backBuffer->pitch / 2) + x];
    }
    // The value filling the screen cell at (x, y); -1 when the cell is not one value throughout
    // (only the part on screen is looked at).
    int Cell(int x, int y) const {
        int value = -2;
        for (int yy = std::max(y, 0); yy < std::min(y + 32, 480); yy++)
            for (int xx = std::max(x, 0); xx < std::min(x + 32, 640); xx++) {
                const int p = Pixel(xx, yy);
                if (value == -2) value = p;
                if (p != value) return -1;
            }
        return value;
    }
    int CountPainted() const {
        int n = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                n += Pixel(x, y) != 0;
        return n;
    }
};

TEST_F(GlyphSheetTest, LettersSelectTheirGlyphsInSheetOrder) {
    DrawGlyphText(0, 0, "ABC");
    EXPECT_EQ(Cell(0, 0), kGlyphBase + 0);
    EXPECT_EQ(Cell(32, 0), kGlyphBase + 1);
    EXPECT_EQ(Cell(64, 0), kGlyphBase + 2);
    EXPECT_EQ(Cell(96, 0), 0); // the terminator's position draws nothing
    EXPECT_EQ(CountPainted(), 3 * 32 * 32);
}

TEST_F(GlyphSheetTest, GlyphNumbersWrapIntoSheetRowsOfFifteen) {
    struct Case {
        char byte;
        int glyph;
    };
    const Case cases[] = {{'O', 14}, {'P', 15}, {'Z', 25}, {'a', 32}, {'~', 61}, {'\x7f', 62}};
    for (const Case& c : cases) {
        FillSurface(backBuffer, Rect{0, 0, 640, 480}, 0);
        const char text[] = {c.byte, 0};
        DrawGlyphText(100, 200, text);
        EXPECT_EQ(Cell(100, 200), kGlyphBase + c.glyph) << "byte " << int(c.byte);
        EXPECT_EQ(CountPainted(), 32 * 32) << "byte " << int(c.byte);
    }
}

TEST_F(GlyphSheetTest, CodesOutsideTheSheetLeaveA32PixelGap) {
    // Space, digits, '@' and the bytes of a double-byte character all fall outside the sheet.
    DrawGlyphText(0, 100,
                  "A B@0\x82\xa0\xff"
                  "C");
    const int expected[] = {0, -1, 1, -1, -1, -1, -1, -1, 2, -1};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(Cell(32 * i, 100), expected[i] < 0 ? 0 : kGlyphBase + expected[i]) << i;
    EXPECT_EQ(CountPainted(), 3 * 32 * 32);
}

TEST_F(GlyphSheetTest, GlyphTextIsClippedAtTheScreenEdges) {
    DrawGlyphText(-16, -8, "AB");
    EXPECT_EQ(Pixel(0, 0), kGlyphBase + 0);
    EXPECT_EQ(Pixel(15, 23), kGlyphBase + 0);
    EXPECT_EQ(Pixel(16, 0), kGlyphBase + 1);
    EXPECT_EQ(Pixel(47, 23), kGlyphBase + 1);
    EXPECT_EQ(Pixel(48, 0), 0);
    EXPECT_EQ(Pixel(0, 24), 0);
    EXPECT_EQ(CountPainted(), 48 * 24);
    // A long string running off the right edge draws what fits.
    FillSurface(backBuffer, Rect{0, 0, 640, 480}, 0);
    const std::string longText(100000, 'B');
    DrawGlyphText(600, 300, longText.c_str());
    EXPECT_EQ(Pixel(600, 300), kGlyphBase + 1);
    EXPECT_EQ(Pixel(639, 331), kGlyphBase + 1);
    EXPECT_EQ(CountPainted(), 40 * 32);
}

TEST_F(GlyphSheetTest, DigitCountersShowTheLowestDigitsWithLeadingZeros) {
    struct Case {
        int32_t count, value;
        std::vector<int> digits; // -1: an empty cell
    };
    const Case cases[] = {
        {5, 1980, {0, 1, 9, 8, 0}},
        {3, 1234, {2, 3, 4}},
        {3, -5, {0, 0, -1}},
        {4, -1203, {-1, -1, 0, -1}},
        {0, 7, {}},
        {-3, 7, {}},
        {1, 0, {0}},
        {10, INT32_MAX, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
        {10, INT32_MIN, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {12, 42, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2}}, // above ten digits all are 0
    };
    for (const Case& c : cases) {
        FillSurface(backBuffer, Rect{0, 0, 640, 480}, 0);
        DrawDigits(64, 300, c.count, c.value);
        int drawn = 0;
        for (size_t i = 0; i < c.digits.size(); i++) {
            const int d = c.digits[i];
            EXPECT_EQ(Cell(64 + 32 * static_cast<int>(i), 300), d < 0 ? 0 : kDigitBase + d)
                << "count " << c.count << " value " << c.value << " cell " << i;
            drawn += d >= 0;
        }
        EXPECT_EQ(CountPainted(), drawn * 32 * 32) << "count " << c.count << " value " << c.value;
    }
}

TEST_F(GlyphSheetTest, DigitCountersAreClippedAndHugeCountsStayCheap) {
    DrawDigits(-16, 0, 2, 37);
    EXPECT_EQ(Pixel(0, 0), kDigitBase + 3);
    EXPECT_EQ(Pixel(16, 0), kDigitBase + 7);
    EXPECT_EQ(CountPainted(), 48 * 32);
    FillSurface(backBuffer, Rect{0, 0, 640, 480}, 0);
    // Two thousand million zero cells; only the twenty on screen are visited.
    DrawDigits(0, 100, INT32_MAX, 5);
    DrawDigits(INT32_MIN, 200, INT32_MAX, 5);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(Cell(32 * i, 100), kDigitBase + 0);
        EXPECT_EQ(Cell(32 * i, 200), kDigitBase + 0);
    }
    EXPECT_EQ(CountPainted(), 2 * 640 * 32);
}

TEST_F(GlyphSheetTest, EmptySheetSlotsDrawNothing) {
    ReleaseSurface(ImageTable[kGlyphSheetSlot].surface);
    ReleaseSurface(ImageTable[kDigitSheetSlot].surface);
    ImageTable[kGlyphSheetSlot] = ImageSlot{};
    ImageTable[kDigitSheetSlot] = ImageSlot{};
    DrawGlyphText(0, 0, "ABC");
    DrawDigits(0, 100, 5, 12345);
    DrawGlyphText(0, 0, nullptr);
    EXPECT_EQ(CountPainted(), 0);
}

} // namespace
