// Holding the game on the headless backend: reasons that overlap, the held picture (the last
// frame shown, each channel at a quarter of its brightness, in either pixel layout) with the
// painter of the highest reason over it or else a "paused" line, and what a hold leaves alone
// headless (the virtual clock and the frames).
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/frame/frame.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/run/hold.h"
#include "platform/video/surface.h"
#include "tests/support/headless_start.h"

namespace {

// The painters draw a square of their own value at the top left and note what they were given.
constexpr Rect kPainted{10, 10, 30, 30};
std::vector<const Surface*> painted;
void Paint(Surface* s, uint16_t value) {
    painted.push_back(s);
    FillSurface(s, kPainted, value);
}
void PaintAway(Surface* s) { Paint(s, 0x1111); }
void PaintSettings(Surface* s) { Paint(s, 0x2222); }

uint16_t HeldPixel(int32_t x, int32_t y) {
    const Surface* s = HeldPicture();
    return s->pixels[static_cast<size_t>(y) * (s->pitch / 2) + x];
}
bool Inside(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

class HoldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        painted.clear();
    }
    void TearDown() override {
        ReleaseSurface(frame);
        HeadlessReset();
    }
    // A 640 x 480 frame in the layout whose every pixel differs from its neighbours, shown.
    void ShowFrame(const PixelLayout& layout) {
        surfaceLayout = layout;
        ReleaseSurface(frame);
        frame = CreateOffscreenSurface(640, 480);
        ASSERT_NE(frame, nullptr);
        for (int32_t y = 0; y < 480; y++)
            for (int32_t x = 0; x < 640; x++)
                frame->pixels[static_cast<size_t>(y) * (frame->pitch / 2) + x] =
                    static_cast<uint16_t>(x * 37 + y * 101 + 0x8421);
        NoteShownFrame(*frame);
    }
    uint16_t FramePixel(int32_t x, int32_t y) const {
        return frame->pixels[static_cast<size_t>(y) * (frame->pitch / 2) + x];
    }
    Surface* frame = nullptr;
};

TEST_F(HoldTest, ReasonsOverlapAndTheGameIsHeldWhileAnyIsSet) {
    const struct {
        uint32_t reason;
        bool held;
        uint32_t reasons; // after the step
    } steps[] = {
        {kHoldAway, true, kHoldAway},
        {kHoldSettings, true, kHoldAway | kHoldSettings},
        {kHoldAway, true, kHoldAway | kHoldSettings}, // set twice is set once
        {kHoldAway, false, kHoldSettings},
        {kHoldAway, false, kHoldSettings}, // a reason not set clears nothing else
        {kHoldSettings, false, 0},
        {kHoldAway | kHoldSettings, true, kHoldAway | kHoldSettings}, // both in one call
        {kHoldAway | kHoldSettings, false, 0},
    };
    EXPECT_FALSE(GameHeld());
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        SetGameHeld(step.reason, step.held);
        EXPECT_EQ(HeldReasons(), step.reasons);
        EXPECT_EQ(GameHeld(), step.reasons != 0);
    }
}

TEST_F(HoldTest, TheHeldPictureIsTheLastFrameAtAQuarterOfItsBrightness) {
    for (const PixelLayout& layout : {kRgb565, kRgb555}) {
        SCOPED_TRACE(layout.green == kRgb565.green ? "RGB565" : "RGB555");
        ShowFrame(layout);
        SetGameHeld(kHoldSettings, true, PaintSettings);
        RunHeldPass();
        SetGameHeld(kHoldSettings, false);
        ASSERT_NE(HeldPicture(), nullptr);
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_EQ(painted[0], HeldPicture()) << "the painter draws on the held picture";
        int wrong = 0;
        for (int32_t y = 0; y < 480; y++)
            for (int32_t x = 0; x < 640; x++) {
                if (Inside(kPainted, x, y)) {
                    wrong += HeldPixel(x, y) != 0x2222;
                    continue;
                }
                // Each channel, read on its own, is the shown one shifted down by two bits.
                for (uint16_t mask : {layout.red, layout.green, layout.blue}) {
                    const int shift = __builtin_ctz(mask);
                    const int shown = (FramePixel(x, y) & mask) >> shift;
                    const int held = (HeldPixel(x, y) & mask) >> shift;
                    wrong += held != shown / 4;
                }
                // And no bit outside the channels is set (RGB555's top bit).
                wrong += (HeldPixel(x, y) & ~(layout.red | layout.green | layout.blue)) != 0;
            }
        EXPECT_EQ(wrong, 0);
        painted.clear();
    }
}

// The painter of the highest reason set draws; a reason cleared forgets its painter, and a
// reason without one gets the "paused" line.
TEST_F(HoldTest, TheHighestReasonPaintsOverTheOthers) {
    ShowFrame(kRgb565);
    SetGameHeld(kHoldAway, true, PaintAway);
    SetGameHeld(kHoldSettings, true, PaintSettings);
    RunHeldPass();
    EXPECT_EQ(HeldPixel(20, 20), 0x2222);
    SetGameHeld(kHoldSettings, false);
    RunHeldPass();
    EXPECT_EQ(HeldPixel(20, 20), 0x1111);
    SetGameHeld(kHoldSettings, true);
    painted.clear();
    RunHeldPass();
    EXPECT_TRUE(painted.empty()) << "settings was cleared: its painter is gone, away's is below";
    EXPECT_EQ(HeldPixel(20, 20), static_cast<uint16_t>((FramePixel(20, 20) >> 2) & 0x39E7));
}

TEST_F(HoldTest, WithoutAPainterAPausedLineIsShownOverTheDimmedFrame) {
    ShowFrame(kRgb565);
    FillSurface(frame, Rect{0, 0, 640, 480}, 0);
    NoteShownFrame(*frame);
    SetGameHeld(kHoldAway, true);
    RunHeldPass();
    // The line is drawn in the middle of the screen; everything else stays black.
    const Rect line{280, 190, 440, 270};
    int lit = 0, litOutside = 0;
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++)
            if (HeldPixel(x, y) != 0) (Inside(line, x, y) ? lit : litOutside)++;
    EXPECT_GT(lit, 50) << "no \"paused\" line";
    EXPECT_EQ(litOutside, 0);
}

TEST_F(HoldTest, OnlyAWholeScreenIsKeptAsTheLastFrame) {
    // Before any frame was shown, the held picture is black.
    SetGameHeld(kHoldSettings, true, PaintSettings);
    RunHeldPass();
    EXPECT_EQ(HeldPixel(600, 400), 0);
    ShowFrame(kRgb565);
    Surface* small = CreateOffscreenSurface(320, 240);
    ASSERT_NE(small, nullptr);
    FillSurface(small, Rect{0, 0, 320, 240}, 0xFFFF);
    NoteShownFrame(*small);
    ReleaseSurface(small);
    RunHeldPass();
    EXPECT_EQ(HeldPixel(600, 400), static_cast<uint16_t>((FramePixel(600, 400) >> 2) & 0x39E7));
}

// Headless, nothing waits: a held game still runs its frames, and its virtual clock counts no
// held time.
TEST_F(HoldTest, HeadlessAHoldStopsNeitherFramesNorTheClock) {
    SetGameHeld(kHoldAway | kHoldSettings, true);
    for (int frame = 0; frame < 3; frame++) {
        Message m;
        EXPECT_FALSE(PeekMessage(&m)) << "a frame begins";
        PlatformEndFrame();
    }
    EXPECT_EQ(PlatformFrameNumber(), 3);
    EXPECT_EQ(GetTickCount(), 49u);
    EXPECT_EQ(HeldMilliseconds(), 0u);
    EXPECT_TRUE(GameHeld());
}

} // namespace
