// The pixel format and the software effects: the layout's masks and scales, every effect's pixel
// values on RGB565 and RGB555, clipping to the screen and the noise fill's bounds.
#include <climits>
#include "core/random.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Checks the software effects on a 16-bit screen by building a screen in memory, drawing over it
// and comparing the whole result with an expected one. Each test runs once for RGB565 and once for
// RGB555; GetParam() is true for RGB555 and picks the expected numbers. Single-pixel results come
// from the kCases table, which RunEffect turns into calls, while clipping, refusals, lock failures
// and noise have their own tests. The tests share picture slots and the back buffer, so each one
// puts its picture and writes its background before it draws.
class EffectsTest : public GraphicsTest {};

TEST_P(EffectsTest, PixelFormatOfTheBackBuffer) {
    const PixelFormatInfo& f = pixelFormat;
    // The pitch is in bytes: 640 pixels of 2 bytes each.
    EXPECT_EQ(f.backBufferPitch, 1280);
    // Green and blue start at the same bit in both layouts; green's width and red's position are
    // what differ below.
    EXPECT_EQ(f.greenShift, 5);
    EXPECT_EQ(f.blueShift, 0);
    EXPECT_EQ(f.blueMask, 0x001F);
    EXPECT_EQ(f.redScale, 1);
    if (!GetParam()) {
        EXPECT_EQ(f.redMask, 0xF800);
        EXPECT_EQ(f.greenMask, 0x07E0);
        EXPECT_EQ(f.redShift, 11);
        // Halving shifts the whole pixel right by one, which drops each channel's lowest bit into
        // the top of its neighbour. The mask clears those bits (15, 10 and 4), so white 0xFFFF
        // becomes 0x7FFF and then 0x7BEF.
        EXPECT_EQ(f.halfMask, 0x7BEF);
        // Turns a five-bit level into six-bit green. Level 31 gives 62, not 63, which is why the
        // grey of white is expected as 0xFFDF.
        EXPECT_EQ(f.greenScale, 2);
    } else {
        EXPECT_EQ(f.redMask, 0x7C00);
        EXPECT_EQ(f.greenMask, 0x03E0);
        EXPECT_EQ(f.redShift, 10);
        // Green is one bit narrower here, so the stray bit from red lands in bit 9 instead of 10.
        EXPECT_EQ(f.halfMask, 0x7DEF);
        EXPECT_EQ(f.greenScale, 1);
    }
}

enum class Effect { Half, Alpha, AlphaRgb, Grey, Inverted, Scanlines, Additive, Subtractive };

struct EffectCase {
    const char* what;
    Effect effect;
    // Weights are the screen's share, clamped to 0-1. Alpha uses w1 alone; AlphaRgb takes them as
    // red, green, blue. White over black at 0.25 keeps three quarters of the source, truncated:
    // red 23, green 47, blue 23, or 0xBDF7.
    float w1, w2, w3;
    // Source over screen pixel, and the result, for RGB565 then RGB555.
    uint16_t s565, d565, out565;
    uint16_t s555, d555, out555;
};

// Lets one table drive functions with different parameter lists. The effect's own result is passed
// on, so callers can check acceptance as well as pixels.
bool RunEffect(const EffectCase& c, int32_t x, int32_t y, int slot, Rect r) {
    switch (c.effect) {
    case Effect::Half:
        return BlendHalf(x, y, slot, r.left, r.top, r.right, r.bottom);
    case Effect::Alpha:
        return BlendAlpha(x, y, c.w1, slot, r.left, r.top, r.right, r.bottom);
    case Effect::AlphaRgb:
        return BlendAlphaRgb(x, y, c.w1, c.w2, c.w3, slot, r.left, r.top, r.right, r.bottom);
    case Effect::Grey:
        return DrawGrey(x, y, slot, r.left, r.top, r.right, r.bottom);
    case Effect::Inverted:
        return DrawInverted(x, y, slot, r.left, r.top, r.right, r.bottom);
    case Effect::Scanlines:
        return DrawScanlines(x, y, slot, r.left, r.top, r.right, r.bottom);
    case Effect::Additive:
        return DrawAdditive(x, y, slot, r.left, r.top, r.right, r.bottom);
    case Effect::Subtractive:
        return DrawSubtractive(x, y, slot, r.left, r.top, r.right, r.bottom);
    }
    // Reached only by a value that is not one of the enumerators, since every case above returns.
    return false;
}

// Values worked out by hand from each layout's channels (RGB565: 5, 6, 5 bits; RGB555: 5 each).
const EffectCase kCases[] = {
    {"half: white over black", Effect::Half, 0, 0, 0, 0xFFFF, 0x0000, 0x7BEF, 0x7FFF, 0x0000,
     0x3DEF},
    {"half: red over blue", Effect::Half, 0, 0, 0, 0xF800, 0x001F, 0x780F, 0x7C00, 0x001F, 0x3C0F},
    {"alpha 0.5: white over black", Effect::Alpha, 0.5f, 0, 0, 0xFFFF, 0x0000, 0x7BEF, 0x7FFF,
     0x0000, 0x3DEF},
    {"alpha 1.5 acts as 1: screen kept", Effect::Alpha, 1.5f, 0, 0, 0xFFFF, 0x1234, 0x1234, 0x7FFF,
     0x1234, 0x1234},
    {"alpha -0.2 acts as 0: source put", Effect::Alpha, -0.2f, 0, 0, 0x8410, 0x1234, 0x8410, 0x4210,
     0x1234, 0x4210},
    {"alpha 0.25: white over black", Effect::Alpha, 0.25f, 0, 0, 0xFFFF, 0x0000, 0xBDF7, 0x7FFF,
     0x0000, 0x5EF7},
    {"alpha per channel 1, 0, 0.5: white over red", Effect::AlphaRgb, 1, 0, 0.5f, 0xFFFF, 0xF800,
     0xFFEF, 0x7FFF, 0x7C00, 0x7FEF},
    {"alpha per channel clamped: -1, 2, 0", Effect::AlphaRgb, -1, 2, 0, 0xFFFF, 0x0000, 0xF81F,
     0x7FFF, 0x0000, 0x7C1F},
    {"grey of red", Effect::Grey, 0, 0, 0, 0xF800, 0x1234, 0x528A, 0x7C00, 0x1234, 0x294A},
    {"grey of white", Effect::Grey, 0, 0, 0, 0xFFFF, 0x1234, 0xFFDF, 0x7FFF, 0x1234, 0x7FFF},
    {"inverted middle grey", Effect::Inverted, 0, 0, 0, 0x8410, 0x1234, 0x7BEF, 0x4210, 0x1234,
     0x3DEF},
    {"inverted white", Effect::Inverted, 0, 0, 0, 0xFFFF, 0x1234, 0x0000, 0x7FFF, 0x1234, 0x0000},
    {"additive saturates", Effect::Additive, 0, 0, 0, 0x8410, 0x8410, 0xFFFF, 0x4210, 0x4210,
     0x7FFF},
    {"additive adds", Effect::Additive, 0, 0, 0, 0x0801, 0x0801, 0x1002, 0x0401, 0x0401, 0x0802},
    {"subtractive of itself", Effect::Subtractive, 0, 0, 0, 0x8410, 0x8410, 0x0000, 0x4210, 0x4210,
     0x0000},
    {"subtractive takes one step", Effect::Subtractive, 0, 0, 0, 0x0841, 0xFFFF, 0xF7BE, 0x0421,
     0x7FFF, 0x7BDE},
    {"subtractive stops at 0", Effect::Subtractive, 0, 0, 0, 0xFFFF, 0x0000, 0x0000, 0x7FFF, 0x0000,
     0x0000},
};

TEST_P(EffectsTest, EveryEffectsPixelValues) {
    // A 3 x 2 picture: the case's source pixel everywhere but a 0 at (1, 0), drawn at (100, 50)
    // over the case's screen pixel; the 7 x 4 area around it is compared whole.
    for (const EffectCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const uint16_t s = GetParam() ? c.s555 : c.s565, d = GetParam() ? c.d555 : c.d565;
        const uint16_t out = GetParam() ? c.out555 : c.out565;
        Put(0, Picture{3, 2, {s, 0, s, s, s, s}});
        Picture screen = Background();
        for (int32_t y = 50; y < 52; y++)
            for (int32_t x = 100; x < 103; x++)
                screen.pixels[y * 640 + x] = d;
        // The blending effects read the screen, so it must hold the case's pixel before the effect
        // runs.
        WriteSurface(backBuffer, screen);
        EXPECT_TRUE(RunEffect(c, 100, 50, 0, {0, 0, 3, 2}));
        Picture want = screen;
        for (int32_t y = 50; y < 52; y++)
            for (int32_t x = 100; x < 103; x++)
                if (!(x == 101 && y == 50)) want.pixels[y * 640 + x] = out;
        // The source is read back because an effect may only read its picture.
        EXPECT_TRUE(SamePixels(ReadSurface(&*ImageTable[0].surface, {0, 0, 3, 2}),
                               Picture{3, 2, {s, 0, s, s, s, s}}));
        // The comparison covers the full screen, so a stray write anywhere fails, not just one
        // inside the 3 x 2 rectangle.
        EXPECT_TRUE(SamePixels(want, ReadScreen()));
        ReleaseSurface(ImageTable[0].surface);
        // The next case puts a new picture here; without this the slot would keep a pointer to a
        // released surface.
        ImageTable[0].surface = nullptr;
    }
}

TEST_P(EffectsTest, ScanlinesHalveTheFirstRowOfTheClippedArea) {
    const uint16_t white = layout.red | layout.green | layout.blue;
    // White halved per channel: 31 becomes 15, and six-bit green 63 becomes 31.
    const uint16_t half = GetParam() ? 0x3DEF : 0x7BEF;
    Put(0, Picture{2, 4, std::vector<uint16_t>(8, white)});
    WriteSurface(backBuffer, Background());
    // Clipped at the top by one row: picture rows 1-3 land on screen rows 0-2, and picture row 1
    // is the clipped area's first row, so it is the one halved.
    EXPECT_TRUE(DrawScanlines(10, -1, 0, 0, 0, 2, 4));
    const Picture got = ReadSurface(backBuffer, {10, 0, 12, 3});
    // Rows alternate from the first visible one. With one row cut off, counting from the picture's
    // row 0 would halve screen row 1 instead.
    EXPECT_TRUE(SamePixels(Picture{2, 3, {half, half, white, white, half, half}}, got));
}

// Zero has to be tested before the arithmetic: inverting it, for example, would otherwise paint
// white.
TEST_P(EffectsTest, ZeroSourcePixelsNeverChangeTheScreen) {
    Put(0, Picture{4, 4, std::vector<uint16_t>(16, 0)});
    const Picture background = Background();
    WriteSurface(backBuffer, background);
    // The screen is not rewritten between cases, so a change made by any of them is still there at
    // the final comparison.
    for (const EffectCase& c : kCases)
        EXPECT_TRUE(RunEffect(c, 20, 20, 0, {0, 0, 4, 4}));
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
}

struct ClipCase {
    int32_t x, y;
    Rect in;
    bool result;
    int32_t outX, outY;
    Rect out;
};

// An empty result is a success and an inverted rectangle a failure. Cutting moves position and
// source together: at x = -10 the left edge goes to 10 and x to 0. A cut never passes the opposite
// edge, so y = -50 with rows 8-40 stops at top 40.
TEST_P(EffectsTest, ClipToScreenKeepsEmptyResults) {
    const ClipCase cases[] = {
        {10, 20, {0, 0, 32, 32}, true, 10, 20, {0, 0, 32, 32}},
        {700, 0, {0, 0, 32, 32}, true, 640, 0, {0, 0, 0, 32}}, // off the right: empty
        {630, 0, {0, 0, 32, 32}, true, 630, 0, {0, 0, 10, 32}},
        {-10, 0, {0, 0, 32, 32}, true, 0, 0, {10, 0, 32, 32}},
        {-40, 0, {0, 0, 32, 32}, true, 0, 0, {32, 0, 32, 32}}, // off the left: empty
        {0, 470, {0, 0, 32, 32}, true, 0, 470, {0, 0, 32, 10}},
        {0, 500, {0, 0, 32, 32}, true, 0, 480, {0, 0, 32, 0}},
        {0, -5, {8, 8, 40, 40}, true, 0, 0, {8, 13, 40, 40}},
        {0, -50, {8, 8, 40, 40}, true, 0, 0, {8, 40, 40, 40}},
        {-20, -20, {0, 0, 700, 500}, true, 0, 0, {20, 20, 660, 500}}, // cut on both sides
        {0, 0, {10, 0, 5, 32}, false, 0, 0, {}},                      // inverted
        {0, 0, {0, 10, 32, 5}, false, 0, 0, {}},
        {0, 0, {5, 5, 5, 5}, true, 0, 0, {5, 5, 5, 5}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.in.left << "," << c.in.top
                                        << "," << c.in.right << "," << c.in.bottom);
        // Position is both input and output, so the call works on copies and the case stays
        // intact.
        int32_t x = c.x, y = c.y;
        // No expected edge is -1, so a field the call leaves unwritten shows up.
        Rect out{-1, -1, -1, -1};
        ASSERT_EQ(ClipToScreen(&x, &y, &out, c.in.left, c.in.top, c.in.right, c.in.bottom),
                  c.result);
        // After a refusal the outputs are not part of what is checked.
        if (!c.result) continue;
        EXPECT_EQ(x, c.outX);
        EXPECT_EQ(y, c.outY);
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
    }
    // Extreme arguments stay defined.
    int32_t x = INT32_MIN, y = INT32_MAX;
    Rect out{};
    // The width here is 4294967295, which does not fit in 32 signed bits; only the return value is
    // checked.
    EXPECT_TRUE(ClipToScreen(&x, &y, &out, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
}

TEST_P(EffectsTest, OffScreenOrRefusedRectanglesChangeNothing) {
    const uint16_t white = layout.red | layout.green | layout.blue;
    Put(0, Picture{32, 32, std::vector<uint16_t>(32 * 32, white)});
    const Picture background = Background();
    WriteSurface(backBuffer, background);
    // Clipped away entirely: drawn, and nothing changes.
    EXPECT_TRUE(DrawInverted(700, 0, 0, 0, 0, 32, 32));
    EXPECT_TRUE(BlendHalf(-40, 0, 0, 0, 0, 32, 32));
    // Inverted: false.
    EXPECT_FALSE(DrawGrey(0, 0, 0, 10, 0, 5, 32));
    // Reaching outside the picture, or a slot outside the table or empty: refused.
    EXPECT_FALSE(DrawInverted(0, 0, 0, 0, 0, 33, 32));
    // The screen cuts the height to 480 rows, still far more than the picture's 32.
    EXPECT_FALSE(DrawInverted(0, 0, 0, 0, 0, 32, 1000));
    EXPECT_FALSE(DrawInverted(100, 100, 0, -1, 0, 31, 32));
    // At weight 0 the source replaces the screen outright, so any pixel drawn by mistake would be
    // visible.
    EXPECT_FALSE(BlendAlpha(0, 0, 0.0f, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    // Slot 5 is in the table but holds no picture in this test; the others lie outside it.
    for (int slot : {-1, 100, INT_MAX, 5}) {
        EXPECT_FALSE(DrawInverted(0, 0, slot, 0, 0, 32, 32));
        EXPECT_FALSE(DrawAdditive(0, 0, slot, 0, 0, 32, 32));
    }
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
}

TEST_P(EffectsTest, LockFailuresUnlockWhatWasLocked) {
    const uint16_t white = layout.red | layout.green | layout.blue;
    Put(0, Picture{4, 4, std::vector<uint16_t>(16, white)});
    const Picture background = Background();
    WriteSurface(backBuffer, background);
    SetFault("LockSurface"); // the back buffer's lock fails
    EXPECT_FALSE(DrawInverted(0, 0, 0, 0, 0, 4, 4));
    EXPECT_FALSE(FillNoise(0, 0, 4, 4));
    ClearFaults();
    // The back buffer is locked first, so letting one lock succeed makes the picture's lock fail
    // while the back buffer is still held.
    SetFault("LockSurface", 1); // the picture's lock fails
    EXPECT_FALSE(DrawInverted(0, 0, 0, 0, 0, 4, 4));
    ClearFaults();
    // A failed call must leave both counts balanced, or the surface would stay locked for later
    // drawing.
    EXPECT_EQ(backBuffer->lockCount, 0);
    EXPECT_EQ(ImageTable[0].surface->lockCount, 0);
    // A lost picture is not restored by an effect.
    MakeSurfaceLost(ImageTable[0].surface);
    // Unlike DrawImage, which restores a lost picture when it meets one, the effect just returns
    // false.
    EXPECT_FALSE(DrawInverted(0, 0, 0, 0, 0, 4, 4));
    EXPECT_TRUE(ImageTable[0].surface->lost);
    EXPECT_EQ(backBuffer->lockCount, 0);
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
}

// The grey noise value for a random level n: red n times the red scale, green n times the green
// scale, blue n.
uint16_t Noise(bool rgb555, int32_t n) {
    // Level 10 gives 0x294A here and 0x528A in RGB565, where green is stored as 20.
    return rgb555 ? static_cast<uint16_t>(n << 10 | n << 5 | n)
                  : static_cast<uint16_t>(n << 11 | (2 * n) << 5 | n);
}

TEST_P(EffectsTest, FillNoiseStaysOnTheScreen) {
    const Picture background = Background();
    WriteSurface(backBuffer, background);
    // A start outside the screen is refused, with 640 and 480 the first column and row past it. An
    // empty or negative size at a valid start succeeds and draws nothing.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {INT32_MIN, 0}}) {
        EXPECT_FALSE(FillNoise(x, y, 10, 10));
    }
    EXPECT_TRUE(FillNoise(10, 10, 0, 5));
    EXPECT_TRUE(FillNoise(10, 10, -5, 5));
    EXPECT_TRUE(FillNoise(10, 10, 5, INT32_MIN));
    EXPECT_TRUE(SamePixels(background, ReadScreen()));

    // At (600, 470), 100 x 100: columns 600-639 of rows 470-479, row by row from the game's
    // random source.
    GameSrand(1);
    std::vector<int32_t> levels;
    // One number per visible pixel: 40 columns by 10 rows. Numbers taken for the cut-off columns
    // too would shift every row after the first.
    for (int i = 0; i < 40 * 10; i++)
        levels.push_back(GameRand() % 32);
    // Seeding again replays the sequence; otherwise FillNoise would go on from the 401st number.
    GameSrand(1);
    EXPECT_TRUE(FillNoise(600, 470, 100, 100));
    Picture want = background;
    // The index runs on across rows, so row 471 starts at level 40.
    for (int32_t y = 470, i = 0; y < 480; y++)
        for (int32_t x = 600; x < 640; x++)
            want.pixels[y * 640 + x] = Noise(GetParam(), levels[i++]);
    EXPECT_TRUE(SamePixels(want, ReadScreen()));

    // Widths that would run past the screen are cut, also the largest.
    EXPECT_TRUE(FillNoise(639, 479, INT32_MAX, INT32_MAX));
}

// Bool() supplies false and then true, which runs every test above for both layouts.
INSTANTIATE_TEST_SUITE_P(Layouts, EffectsTest, testing::Bool(), LayoutName);

} // namespace
