// The scrolling backdrop: the grid it draws from the shared offset, and how the offset moves
// and wraps.
#include <cmath>
#include "graphics/backdrop.h"
#include "tests/support/graphics_fixture.h"
#include "core/records.h"

namespace {

class BackdropTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        backdropScrollX = 0;
        backdropScrollY = 0;
        FrameDelta = 0;
        // A two-cell picture: the grid uses the second cell, so the source offset shows.
        sheet = Numbered(64, 32, true);
        Put(0, sheet);
    }
    void TearDown() override {
        backdropScrollX = 0;
        backdropScrollY = 0;
        FrameDelta = 0;
        GraphicsTest::TearDown();
    }
    // The screen a grid of the cell starting at (ox, oy) leaves over a cleared screen.
    Picture Grid(int32_t ox, int32_t oy) const {
        Picture p{640, 480, std::vector<uint16_t>(640 * 480, 0)};
        for (int32_t y = 0; y < 480; y++)
            for (int32_t x = 0; x < 640; x++) {
                const int32_t cx = x - ox, cy = y - oy;
                if (cx < 0 || cy < 0) continue; // left of or above the grid: uncovered
                p.pixels[y * 640 + x] = sheet.at(32 + cx % 32, cy % 32);
            }
        return p;
    }
    Picture DrawnWith(float sx, float sy) {
        ClearBackBuffer();
        DrawBackdrop(sx, sy, 0, 32, 0, 64, 32);
        return ReadScreen();
    }
    Picture sheet;
};

TEST_P(BackdropTest, StandingStillDrawsTheGridWhereTheOffsetIs) {
    FrameDelta = 0.016f;
    backdropScrollX = -5.9f;
    backdropScrollY = -31.0f;
    EXPECT_TRUE(SamePixels(Grid(-5, -31), DrawnWith(0, 0)));
    EXPECT_FLOAT_EQ(backdropScrollX, -5.9f);
    EXPECT_FLOAT_EQ(backdropScrollY, -31.0f);
    // Truncated toward zero: -0.5 draws as 0.
    backdropScrollX = -0.5f;
    backdropScrollY = -0.5f;
    EXPECT_TRUE(SamePixels(Grid(0, 0), DrawnWith(0, 0)));
}

struct MoveCase {
    const char* what;
    float start, delta, speed, end;
};

TEST_P(BackdropTest, OffsetMovesAndWrapsByOneCellPerCall) {
    const MoveCase cases[] = {
        {"a 60 Hz frame at 10 px/s from -10", -10, 1.0f / 60, 10, -10 + 10.0f / 60},
        {"past 0: back by one cell", -0.1f, 0.02f, 10, -0.1f + 0.2f - 32},
        {"exactly 0 stays", 0, 0, 10, 0},
        {"exactly -32 stays", -32, 0, 10, -32},
        {"below -32: forward by one cell", -31, 0.2f, -10, -33 + 32.0f},
        {"five seconds at 10 px/s: 50 wraps once to 18", 0, 5, 10, 18},
        {"a long move left wraps once", 0, 10, -10, -100 + 32.0f},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        backdropScrollX = c.start;
        backdropScrollY = c.start;
        FrameDelta = c.delta;
        DrawBackdrop(c.speed, c.speed, 0, 32, 0, 64, 32);
        EXPECT_NEAR(backdropScrollX, c.end, 1e-4);
        EXPECT_NEAR(backdropScrollY, c.end, 1e-4);
    }
}

TEST_P(BackdropTest, FrameIsDrawnBeforeItsMove) {
    // A five-second frame: drawn at 0, then 50 wraps to 18; the next frame's grid starts 18
    // pixels right of and below the edge, leaving strips uncovered, until the next call wraps.
    FrameDelta = 5;
    EXPECT_TRUE(SamePixels(Grid(0, 0), DrawnWith(10, 10)));
    FrameDelta = 0;
    EXPECT_TRUE(SamePixels(Grid(18, 18), DrawnWith(10, 10)));
    EXPECT_FLOAT_EQ(backdropScrollX, -14);
    EXPECT_TRUE(SamePixels(Grid(-14, -14), DrawnWith(10, 10)));
}

TEST_P(BackdropTest, SpeedsPerAxisAndSharedOffset) {
    FrameDelta = 0.5f;
    backdropScrollX = -16;
    backdropScrollY = -16;
    DrawBackdrop(-10, 20, 0, 32, 0, 64, 32);
    EXPECT_FLOAT_EQ(backdropScrollX, -21);
    EXPECT_FLOAT_EQ(backdropScrollY, -6);
    // Another picture and cell moves the same pair.
    Put(1, Numbered(16, 16));
    DrawBackdrop(0, 20, 1, 0, 0, 16, 16);
    EXPECT_FLOAT_EQ(backdropScrollX, -5);  // -21 is below -16: forward one cell
    EXPECT_FLOAT_EQ(backdropScrollY, -12); // 4 is above 0: back one cell
}

TEST_P(BackdropTest, EmptyCellOrSlotDrawsNothing) {
    FrameDelta = 1;
    const Picture background = Background();
    WriteSurface(backBuffer, background);
    DrawBackdrop(10, 10, 0, 32, 0, 32, 32);
    DrawBackdrop(10, 10, 0, 32, 32, 64, 0);
    DrawBackdrop(10, 10, 0, INT32_MIN, 0, INT32_MAX, 32);
    DrawBackdrop(10, 10, 200, 0, 0, 32, 32);
    EXPECT_TRUE(SamePixels(background, ReadScreen()));
    backdropScrollX = 0;
    DrawBackdrop(10, 10, 0, 0, 0, 1, 1); // the smallest cell still covers the screen
    EXPECT_TRUE(std::isfinite(backdropScrollX));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BackdropTest, testing::Bool(), LayoutName);

} // namespace
