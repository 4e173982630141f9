// Sprite animation: frame tables cut from sheets, the timer that steps frames by the frame count,
// drawing at the position given less the origin, and the box-overlap test.
#include "tests/support/rules_support.h"

using namespace rules_test;

namespace {

using AnimationTest = RulesTest;

TEST_F(AnimationTest, FrameTablesAreCutRowByRowAndStopAtTen) {
    struct Case {
        int32_t sheetW, sheetH, cellW, cellH;
        std::vector<Rect> frames;
    };
    const Case cases[] = {
        {256, 64, 64, 64, {{0, 0, 64, 64}, {64, 0, 128, 64}, {128, 0, 192, 64}, {192, 0, 256, 64}}},
        {224, 64, 224, 32, {{0, 0, 224, 32}, {0, 32, 224, 64}}},
        {100, 64, 64, 64, {{0, 0, 64, 64}}}, // the partial column is dropped
        {128,
         96,
         64,
         32,
         {{0, 0, 64, 32},
          {64, 0, 128, 32},
          {0, 32, 64, 64},
          {64, 32, 128, 64},
          {0, 64, 64, 96},
          {64, 64, 128, 96}}},
        {63, 64, 64, 64, {}},
        // 4 x 4 cells would be 16 frames: the table stops at the tenth, in cutting order.
        {64,
         64,
         16,
         16,
         {{0, 0, 16, 16},
          {16, 0, 32, 16},
          {32, 0, 48, 16},
          {48, 0, 64, 16},
          {0, 16, 16, 32},
          {16, 16, 32, 32},
          {32, 16, 48, 32},
          {48, 16, 64, 32},
          {0, 32, 16, 48},
          {16, 32, 32, 48}}},
        {64, 64, 0, 16, {}}, // a cell with no size cuts nothing
        {64, 64, 16, -16, {}},
        {INT32_MIN, INT32_MIN, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.sheetW << "x" << c.sheetH << " by " << c.cellW << "x" << c.cellH);
        Animation a{};
        a.frames[9] = Rect{7, 7, 7, 7};
        a.imageSlot = 23;
        a.speed = 30;
        a.currentFrame = 1;
        a.timer = 0.5f;
        a.BuildFrameTable(c.sheetW, c.sheetH, c.cellW, c.cellH);
        ASSERT_EQ(a.frameCount, static_cast<int32_t>(c.frames.size()));
        for (size_t n = 0; n < c.frames.size(); n++) {
            EXPECT_EQ(a.frames[n].left, c.frames[n].left);
            EXPECT_EQ(a.frames[n].top, c.frames[n].top);
            EXPECT_EQ(a.frames[n].right, c.frames[n].right);
            EXPECT_EQ(a.frames[n].bottom, c.frames[n].bottom);
        }
        EXPECT_EQ(a.speed, 100);
        // The slot, the frame shown and the timer are the caller's.
        EXPECT_EQ(a.imageSlot, 23);
        EXPECT_EQ(a.currentFrame, 1);
        EXPECT_FLOAT_EQ(a.timer, 0.5f);
    }
}

TEST_F(AnimationTest, TimerStepsOneFrameWhenItReachesTheFrameCount) {
    AnimatedSprite s{};
    s.originX = s.originY = 32;
    s.animations[0].imageSlot = 3;
    s.animations[0].BuildFrameTable(256, 64, 64, 64);
    s.animations[0].speed = 30;
    // Speed 30, four frames, 0.1 s a frame: 3, then 6 -> a step with the excess dropped.
    struct Step {
        float delta;
        float timer;
        int32_t frame;
    };
    const Step steps[] = {{0.1f, 3, 0},    {0.1f, 0, 1}, {0.1f, 3, 1}, {0.1f, 0, 2},
                          {0.1f, 3, 2},    {0.1f, 0, 3}, {0.0f, 0, 3}, {0.5f, 0, 0}, // wraps
                          {1.0f, 0, 1}, // 30 >= 4: still one step per call
                          {0.02f, 0.6f, 1}};
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(::testing::Message() << "call " << n++);
        FrameDelta = st.delta;
        ClearBackBuffer();
        s.DrawAnimatedSprite(100, 100);
        EXPECT_NEAR(s.animations[0].timer, st.timer, 1e-5);
        EXPECT_EQ(s.animations[0].currentFrame, st.frame);
        // Drawn at the position less the origin, showing the frame reached in this call.
        EXPECT_EQ(Pixel(68, 68), CatColour(3, st.frame));
        EXPECT_EQ(Pixel(131, 131), CatColour(3, st.frame));
        EXPECT_EQ(Pixel(67, 68), 0);
        EXPECT_EQ(Pixel(132, 131), 0);
    }
    // A 2-frame animation at speed 100 steps on every frame of 20 ms.
    s.animation = 1;
    s.animations[1].imageSlot = 5;
    s.animations[1].BuildFrameTable(128, 64, 64, 64);
    FrameDelta = 0.02f;
    for (int32_t frame : {1, 0, 1}) {
        s.DrawAnimatedSprite(100, 100);
        EXPECT_EQ(s.animations[1].currentFrame, frame);
    }
}

TEST_F(AnimationTest, EachAnimationResumesWhereItStoppedAndPositionFieldsDoNotMoveTheDraw) {
    AnimatedSprite s{};
    s.originX = s.originY = 32;
    for (int a : {0, 1}) {
        s.animations[a].imageSlot = a == 0 ? 3 : 4;
        s.animations[a].BuildFrameTable(a == 0 ? 256 : 128, 64, 64, 64);
    }
    FrameDelta = 0.04f; // 4 per call: a four-frame animation steps every call
    s.DrawAnimatedSprite(200, 200);
    s.DrawAnimatedSprite(200, 200);
    EXPECT_EQ(s.animations[0].currentFrame, 2);
    s.animation = 1;
    s.DrawAnimatedSprite(200, 200);
    EXPECT_EQ(s.animations[1].currentFrame, 1);
    EXPECT_EQ(s.animations[0].currentFrame, 2) << "only the shown animation advances";
    s.animation = 0;
    s.x = 5000;
    s.y = -5000;
    ClearBackBuffer();
    s.DrawAnimatedSprite(200, 200);
    EXPECT_EQ(s.animations[0].currentFrame, 3);
    EXPECT_EQ(Pixel(168, 168), CatColour(3, 3));
    // An animation index past the table draws nothing and changes nothing.
    for (int32_t bad : {-1, 10, 1000}) {
        s.animation = bad;
        ClearBackBuffer();
        s.DrawAnimatedSprite(200, 200);
        EXPECT_TRUE(ScreenIsBlack());
    }
    // A frame index outside the table (set from outside) draws nothing.
    s.animation = 0;
    s.animations[0].currentFrame = -7;
    ClearBackBuffer();
    FrameDelta = 0;
    s.DrawAnimatedSprite(200, 200);
    EXPECT_TRUE(ScreenIsBlack());
}

TEST_F(AnimationTest, SpriteIntersectsUsesTheOriginOnXOnlyAndExclusiveEdges) {
    AnimatedSprite s{};
    s.x = 100;
    s.y = 50;
    s.width = 64;
    s.height = 64;
    s.originX = 32;
    s.originY = 32; // not applied: the box spans x 68..131, y 50..113
    struct Case {
        SpriteBox box;
        int32_t hit;
    };
    const Case cases[] = {
        {{131, 50, 10, 10}, 1},  {{132, 50, 10, 10}, 0}, // left edge on the sprite's right edge
        {{58, 60, 10, 10}, 0},   {{59, 60, 10, 10}, 1},  // right edge on the sprite's left edge
        {{70, 40, 10, 10}, 0},   {{70, 41, 10, 10}, 1},  // y: no origin
        {{70, 114, 10, 10}, 0},  {{70, 113, 10, 10}, 1},
        {{0, 0, 1000, 1000}, 1}, {{80, 60, 0, 10}, 0}, // an empty box never intersects
        {{80, 60, 10, -5}, 0},   {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.box.x << ", " << c.box.y << ", " << c.box.width << ", " << c.box.height);
        EXPECT_EQ(s.SpriteIntersects(c.box) != 0, c.hit != 0);
    }
    s.width = 0;
    EXPECT_EQ(s.SpriteIntersects({0, 0, 1000, 1000}), 0);
}

} // namespace
