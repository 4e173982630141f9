// The cat's rules followed number by number: walking steps, the charge ceiling, the jump release
// with its random draw, gravity and the one-cell cap, landing and the spring bounce, the camera
// bands, the countdown, every item, the ways an attempt ends, and the game's random numbers.
#include "tests/support/rules_support.h"

using namespace rules_test;

namespace {

class PlayerTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        StartCat(cat, 1000, 1000);
    }
    // Marks cells of the object layer of level 0 as solid.
    static void Solid(int32_t column, int32_t row) {
        LevelMapTable[0].objectLayer[row * 100 + column] = 1;
    }
    static void Object(int32_t column, int32_t row, int16_t v) {
        LevelMapTable[0].objectLayer[row * 100 + column] = v;
    }
    Player cat;
};

TEST_F(PlayerTest, WalkingStepsAreTruncatedEveryFrameAndLookOneCellAhead) {
    Solid(5, 3); // x 160..191, y 96..127
    Solid(8, 2); // x 256..287 at head height only
    struct Case {
        float delta;
        int32_t direction, x, expectedX;
        uint8_t facingLeft;
    };
    const Case cases[] = {
        {0.016f, 0, 100, 103, 0}, // 3.2 -> 3
        {0.017f, 0, 100, 103, 0}, // 3.4 -> 3
        {0.033f, 0, 100, 106, 0}, // 6.6 -> 6
        {0.004f, 0, 100, 100, 0}, // 0.8 -> 0: below 5 ms the cat does not walk
        {0.2f, 0, 100, 140, 0},
        {0.2f, 0, 130, 170, 0},   // x + 20 = 150 is free: a 40-pixel step ends inside the wall
        {0.016f, 0, 140, 140, 0}, // x + 20 = 160 is solid: no step, but facing right
        {0.016f, 0, 240, 243, 0}, // a solid cell at head height does not stop the cat
        {0.016f, 1, 100, 97, 1},
        {0.2f, 1, 100, 60, 1},
        {0.016f, 1, 211, 211, 1}, // x - 20 = 191 is solid
        {0.016f, 1, 212, 209, 1},
        {0.016f, 2, 100, 100, 7}, // other directions do nothing, not even the facing
        {0.016f, -1, 100, 100, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "delta " << c.delta << " direction " << c.direction << " from " << c.x);
        FrameDelta = c.delta;
        cat.x = c.x;
        cat.y = 100;
        cat.facingLeft = 7;
        cat.WalkPlayer(c.direction);
        EXPECT_EQ(cat.x, c.expectedX);
        EXPECT_EQ(cat.y, 100);
        EXPECT_EQ(cat.facingLeft, c.facingLeft);
    }
    // Right and left in one frame: both run, right first, and the cat ends facing left.
    FrameDelta = 0.016f;
    cat.x = 100;
    cat.WalkPlayer(0);
    cat.WalkPlayer(1);
    EXPECT_EQ(cat.x, 100);
    EXPECT_EQ(cat.facingLeft, 1);
}

TEST_F(PlayerTest, ChargeGrowsUntilTheCeilingIsPassedOnce) {
    struct Case {
        float delta;
        int32_t charge, maxCharge, jumpsUsed, maxJumps, expected;
    };
    const Case cases[] = {
        {0.016f, 0, 300, 0, 1, 8},     {0.017f, 0, 300, 0, 1, 8},     // 8.5 -> 8
        {0.001f, 0, 300, 0, 1, 0},     {0.016f, 295, 300, 0, 1, 303}, // tested before growing
        {0.016f, 303, 300, 0, 1, 303}, {0.016f, 300, 300, 0, 1, 300},
        {0.016f, 595, 600, 0, 1, 603}, {0.016f, 150, 300, 1, 1, 150}, // no jump left
        {0.016f, 150, 300, 1, 2, 158}, {0.016f, 150, 300, 5, 5, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "charge " << c.charge << " of " << c.maxCharge
                                          << ", jumps " << c.jumpsUsed << "/" << c.maxJumps);
        FrameDelta = c.delta;
        cat.charge = c.charge;
        cat.maxCharge = c.maxCharge;
        cat.jumpsUsed = c.jumpsUsed;
        cat.maxJumps = c.maxJumps;
        cat.ChargeJump();
        EXPECT_EQ(cat.charge, c.expected);
    }
    // Held from 0 at 16 ms a frame: 37 steps reach 296, the 38th passes the ceiling to 304,
    // and there it stays.
    FrameDelta = 0.016f;
    cat.charge = 0;
    cat.maxCharge = 300;
    cat.jumpsUsed = 0;
    cat.maxJumps = 1;
    for (int i = 0; i < 60; i++)
        cat.ChargeJump();
    EXPECT_EQ(cat.charge, 304);
}

TEST_F(PlayerTest, ReleaseJumpsAboveACharge100WithOneRandomDraw) {
    // velocityY = -(rand % 32 + charge + 230) x (1 + 3.3 x FrameDelta), in double, stored float.
    // The draws from a fresh generator are 41, 18467, 6334: r = 9, 3, 30.
    struct Case {
        float delta;
        int32_t charge, jumpsBefore;
        bool jumps;
        float velocity; // expected, when it jumps
    };
    const Case cases[] = {
        {0.016f, 100, 0, false, 0},         {0.016f, 0, 0, false, 0},
        {0.016f, 101, 0, true, -357.952f},  // -(9 + 101 + 230) x 1.0528
        {0.016f, 303, 0, true, -564.3008f}, // -(3 + 303 + 230) x 1.0528
        {0.033f, 200, 5, true, -510.094f},  // -(30 + 200 + 230) x 1.1089; jumps are not limited
    };
    int draws = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "charge " << c.charge);
        FrameDelta = c.delta;
        Sounds().clear();
        cat.velocityY = 0;
        cat.charge = c.charge;
        cat.jumpsUsed = c.jumpsBefore;
        const RandomState before = gameRandom;
        cat.ReleaseJump();
        EXPECT_EQ(cat.charge, 0);
        if (c.jumps) {
            draws++;
            EXPECT_FLOAT_EQ(cat.velocityY, c.velocity);
            EXPECT_EQ(cat.jumpsUsed, c.jumpsBefore + 1);
            EXPECT_EQ(Sounds(), std::vector<int>{0});
            EXPECT_NE(gameRandom.next, before.next);
        } else {
            EXPECT_EQ(cat.velocityY, 0.0f);
            EXPECT_EQ(cat.jumpsUsed, c.jumpsBefore);
            EXPECT_TRUE(Sounds().empty());
            EXPECT_EQ(gameRandom.next, before.next) << "no draw without a jump";
        }
    }
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(GameRand(), 26500) << "exactly one draw per jump";
}

TEST_F(PlayerTest, GravityIsWholeAndTheVerticalMoveIsCappedAtOneCell) {
    struct Case {
        float delta, velocity;
        int32_t y;
        float expectedVelocity;
        int32_t expectedY;
    };
    const Case cases[] = {
        {0.02f, -3000, 1000, -2980, 968}, // proposes 59.6 up, cut to 32
        {0.02f, 3000, 1000, 3020, 1032},  // 60.4 down, cut to 32
        {0.016f, 0, 1000, 16, 1000},      // 0.256: the fraction is lost
        {0.016f, 100, 1000, 116, 1001},   // 1.856 -> 1
        {0.016f, -100, 1000, -84, 998},   // 998.656 -> 998
        {0.016f, -100, -10, -84, -11},    // -11.344 -> -11, toward zero
        {0.004f, 0, 1000, 4, 1000},       {0.0015f, 0, 1000, 1, 1000}, // 1.5 -> 1
        {0.0f, 50, 1000, 50, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta << " velocity " << c.velocity);
        FrameDelta = c.delta;
        cat.y = c.y;
        cat.velocityY = c.velocity;
        cat.UpdatePlayer();
        EXPECT_FLOAT_EQ(cat.velocityY, c.expectedVelocity);
        EXPECT_EQ(cat.y, c.expectedY);
    }
}

TEST_F(PlayerTest, RisingAndChargeChooseTheAnimation) {
    struct Case {
        float velocity; // after a gravity of 16
        int32_t charge;
        uint8_t facingLeft;
        int32_t rising, animation;
    };
    const Case cases[] = {
        {-301, 0, 0, 1, 2},   {-301, 0, 1, 1, 6},  {-301, 200, 0, 1, 2},
        {-300, 0, 0, 0, 0},   {-300, 0, 1, 0, 4},  {-300, 101, 0, 0, 1},
        {-300, 101, 1, 0, 5}, {100, 100, 0, 0, 0}, {100, 100, 1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "velocity " << c.velocity << " charge " << c.charge
                                          << " left " << int(c.facingLeft));
        cat.y = 1000;
        cat.velocityY = c.velocity - 16;
        cat.charge = c.charge;
        cat.facingLeft = c.facingLeft;
        cat.UpdatePlayer();
        EXPECT_EQ(cat.rising, c.rising);
        EXPECT_EQ(cat.animation, c.animation);
    }
}

TEST_F(PlayerTest, LandingRefusesTheMoveAndEndsAJumpSeries) {
    for (int32_t c = 0; c < 100; c++)
        Solid(c, 32); // y 1024..1055
    Solid(31, 30);    // a ceiling cell above x 992..1023
    struct Case {
        const char* what;
        int32_t y;
        float velocity;
        int32_t charge, jumpsUsed;
        int32_t expectedY, expectedCharge;
        float expectedVelocity;
    };
    const Case cases[] = {
        // Standing: each frame's small step is refused; without a jump the charge stays.
        {"standing, no jump", 1023, 0, 150, 0, 1023, 150, 0},
        {"standing after a jump", 1023, 0, 150, 1, 1023, 0, 0},
        // Falling onto the floor: the cat is not placed onto it, it stays where it was.
        {"landing", 1020, 400, 150, 3, 1020, 0, 0},
        // The step ends above the floor: taken.
        {"falling", 1000, 400, 150, 1, 1006, 150, 416},
        // Rising into a solid cell stops the rise dead with no bounce.
        {"head first", 995, -500, 0, 1, 995, 0, 0},
    };
    FrameDelta = 0.016f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cat.x = 1000;
        cat.y = c.y;
        cat.velocityY = c.velocity;
        cat.charge = c.charge;
        cat.jumpsUsed = c.jumpsUsed;
        cat.UpdatePlayer();
        EXPECT_EQ(cat.y, c.expectedY);
        EXPECT_EQ(cat.charge, c.expectedCharge);
        EXPECT_FLOAT_EQ(cat.velocityY, c.expectedVelocity);
        EXPECT_EQ(cat.jumpsUsed, c.expectedVelocity == 416 ? 1 : 0);
        EXPECT_EQ(cat.rising, 0);
    }
}

TEST_F(PlayerTest, SpringBounceSendsTheCatBackUp) {
    for (int32_t c = 0; c < 100; c++)
        Solid(c, 32);
    struct Case {
        float delta, velocity;
        uint8_t facingLeft;
        float expected;
        int32_t animation;
    };
    const Case cases[] = {
        {0.02f, 500, 0, -432.64f, 2},    // (500 + 20) x -0.8 x 1.04
        {0.05f, 500, 1, -484.0f, 6},     // (500 + 50) x -0.8 x 1.1
        {0.016f, 300, 0, -260.8896f, 0}, // (300 + 16) x -0.8 x 1.032: not yet rising
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta);
        FrameDelta = c.delta;
        cat.bounce = -0.8f;
        cat.y = 1020;
        cat.velocityY = c.velocity;
        cat.facingLeft = c.facingLeft;
        cat.jumpsUsed = 1;
        cat.UpdatePlayer();
        EXPECT_EQ(cat.y, 1020);
        EXPECT_NEAR(cat.velocityY, c.expected, 0.001);
        EXPECT_EQ(cat.rising, c.expected < -300 ? 1 : 0);
        EXPECT_EQ(cat.animation, c.animation);
        EXPECT_EQ(cat.jumpsUsed, 0);
    }
}

TEST_F(PlayerTest, CameraFollowsInsideItsBandsAndStaysOutsideThem) {
    FrameDelta = 0; // no gravity step: y stays where it is put
    struct Case {
        int32_t x, y, scrollX, scrollY;
        int32_t expectedScrollX, expectedScrollY, screenX, screenY;
    };
    const Case cases[] = {
        {288, 368, 7, 9, 7, 9, 263, 345},           // on the band edges: unchanged
        {289, 369, 7, 9, 31, -49, 288, 288},        // just inside: followed
        {2847, 1449, 0, 0, -2527, -1129, 288, 288}, // the far edges inside
        {2848, 1450, -2527, -1129, -2527, -1129, 289, 289},
        {300, 1300, 0, 0, 20, -980, 288, 288}, // the start of levels 1 to 3
        {1568, 224, 0, 0, -1248, 0, 288, 192}, // the start of level 4: the top stays
        {100, 100, -5, -6, -5, -6, 63, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
        cat.x = c.x;
        cat.y = c.y;
        cat.velocityY = 0;
        cat.scrollX = c.scrollX;
        cat.scrollY = c.scrollY;
        ASSERT_EQ(cat.UpdatePlayer(), 1);
        EXPECT_EQ(cat.scrollX, c.expectedScrollX);
        EXPECT_EQ(cat.scrollY, c.expectedScrollY);
        EXPECT_EQ(cat.screenX, c.screenX);
        EXPECT_EQ(cat.screenY, c.screenY);
    }
}

TEST_F(PlayerTest, CountdownTicksAtMostOncePerFrameAndCarriesOverAttempts) {
    for (int32_t r = 32; r < 50; r++)
        for (int32_t c = 0; c < 100; c++)
            Solid(c, r);
    cat.y = 1023;
    struct Case {
        float delta;
        int32_t firstTick, ticksIn70;
    };
    const Case cases[] = {
        {0.016f, 7, 10}, // a tick every 112 ms
        {0.017f, 6, 11}, // every 102 ms
        {0.010f, 10, 7}, {0.050f, 2, 35}, {0.2f, 1, 70}, {0.004f, 25, 2}, {0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delta " << c.delta);
        FrameDelta = c.delta;
        countdownAccumulator = 0;
        cat.timeLeft = 999;
        int32_t first = 0;
        for (int frame = 1; frame <= 70; frame++) {
            ASSERT_EQ(cat.UpdatePlayer(), 1);
            if (!first && cat.timeLeft == 998) first = frame;
        }
        EXPECT_EQ(first, c.firstTick);
        EXPECT_EQ(999 - cat.timeLeft, c.ticksIn70);
    }
    // A part tick left by the last attempt carries into the next one: 95 + 16 ticks at once.
    FrameDelta = 0.016f;
    countdownAccumulator = 95;
    StartCat(cat, 1000, 1023);
    cat.UpdatePlayer();
    EXPECT_EQ(cat.timeLeft, 998);
    EXPECT_EQ(countdownAccumulator, 0.0f) << "the excess over 100 is dropped";
}

TEST_F(PlayerTest, EachItemHasItsEffectCapAndSound) {
    FrameDelta = 0; // no countdown tick in these frames
    struct Case {
        int16_t value;
        int32_t score, timeLeft, maxCharge, maxJumps;
        float bounce;
        int32_t sound; // -1: none
        bool taken;
    };
    // Start: score 0, timeLeft 999 unless given, maxCharge 300, maxJumps 1, bounce 0.
    struct Start {
        int32_t timeLeft = 999, maxCharge = 300, maxJumps = 1;
    };
    const std::pair<Start, Case> cases[] = {
        {{}, {20, 1, 999, 300, 1, 0, 1, true}},
        {{}, {21, 5, 999, 300, 1, 0, 1, true}},
        {{}, {22, 10, 999, 300, 1, 0, 1, true}},
        {{}, {23, 100, 999, 300, 1, 0, 1, true}},
        {{}, {24, 500, 999, 300, 1, 0, 1, true}},
        {{850}, {25, 0, 950, 300, 1, 0, 4, true}},
        {{899}, {25, 0, 999, 300, 1, 0, 4, true}},
        {{950}, {25, 0, 999, 300, 1, 0, 4, true}},
        {{999, 300}, {26, 0, 999, 350, 1, 0, 2, true}},
        {{999, 550}, {26, 0, 999, 600, 1, 0, 2, true}},
        {{999, 600}, {26, 0, 999, 600, 1, 0, 2, true}}, // at the cap, the sound still plays
        {{999, 300, 1}, {27, 0, 999, 300, 2, 0, 3, true}},
        {{999, 300, 4}, {27, 0, 999, 300, 5, 0, 3, true}},
        {{999, 300, 5}, {27, 0, 999, 300, 5, 0, 3, true}},
        {{600}, {28, 0, 900, 300, 1, 0, 4, true}},
        {{699}, {28, 0, 999, 300, 1, 0, 4, true}},
        {{800}, {28, 0, 999, 300, 1, 0, 4, true}},
        {{}, {29, 0, 999, 300, 1, -0.8f, 8, true}},
        {{}, {30, 41, 999, 300, 1, 0, 1, true}}, // 41 % 100 from a fresh generator
        {{}, {31, 41, 999, 300, 1, 0, 1, true}}, // 41 % 300
        {{999}, {32, 0, 899, 300, 1, 0, 9, true}},
        {{50}, {32, 0, -50, 300, 1, 0, 9, true}}, // no lower limit
        {{}, {19, 0, 999, 300, 1, 0, -1, false}},
        {{}, {33, 0, 999, 300, 1, 0, -1, false}},
        {{}, {1, 0, 999, 300, 1, 0, -1, false}},
    };
    for (const auto& [start, c] : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "item " << c.value << " from time " << start.timeLeft << ", ceiling "
                     << start.maxCharge << ", jumps " << start.maxJumps);
        StartCat(cat, 1000, 1000);
        cat.timeLeft = start.timeLeft;
        cat.maxCharge = start.maxCharge;
        cat.maxJumps = start.maxJumps;
        GameSrand(1);
        Sounds().clear();
        Object(31, 31, c.value);       // the cell of the foot point (1000, 1000)
        if (c.value == 1) cat.y = 999; // a solid cell under the foot is not "taken" either
        ASSERT_EQ(cat.UpdatePlayer(), 1) << "the attempt goes on";
        EXPECT_EQ(cat.score, c.score);
        EXPECT_EQ(cat.timeLeft, c.timeLeft);
        EXPECT_EQ(cat.maxCharge, c.maxCharge);
        EXPECT_EQ(cat.maxJumps, c.maxJumps);
        EXPECT_FLOAT_EQ(cat.bounce, c.bounce);
        EXPECT_EQ(Sounds(), c.sound < 0 ? std::vector<int>{} : std::vector<int>{c.sound});
        EXPECT_EQ(LevelMapTable[0].objectLayer[31 * 100 + 31], c.taken ? 0 : c.value);
    }
    // Later draws of the random items follow the sequence: 18467 % 100 = 67, 6334 % 300 = 34.
    StartCat(cat, 1000, 1000);
    GameSrand(1);
    GameRand();
    Object(31, 31, 30);
    cat.UpdatePlayer();
    EXPECT_EQ(cat.score, 67);
    Object(31, 31, 31);
    cat.UpdatePlayer();
    EXPECT_EQ(cat.score, 67 + 34);
}

TEST_F(PlayerTest, ThreeWaysToLoseALifeAndTheClearDrawNothing) {
    struct Case {
        const char* what;
        int32_t y, timeLeft, score;
        float accumulator, velocity;
        int32_t itemRow; // the item 22 or 21 lies in column 31 of this row
        int16_t item;
        int32_t result, lives, levelIndex, timeAfter, scoreAfter;
        float accumulatorAfter;
        std::vector<int> sounds;
        bool itemLeft;
    };
    const Case cases[] = {
        // y passes 1700 (1699 + 3.456): no countdown tick, no item.
        {"falls out", 1699, 999, 0, 50, 200, 49, 22, 0, 2, 0, 999, 0, 50, {5}, true},
        // The tick brings the time to 0: the item under the cat stays.
        {"time out", 1000, 1, 0, 95, 0, 31, 22, 0, 2, 0, 0, 0, 0, {5}, true},
        {"past the target", 1000, 999, 1979, 0, 0, 31, 21, 0, 2, 0, 999, 1984, 16, {1, 5}, false},
        {"cleared", 1000, 999, 1970, 0, 0, 31, 22, 0, 3, 1, 999, 1980, 16, {1, 6}, false},
        {"goes on", 1000, 999, 1969, 0, 0, 31, 22, 1, 3, 0, 999, 1979, 16, {1}, false},
    };
    FrameDelta = 0.016f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartCat(cat, 1000, c.y);
        cat.timeLeft = c.timeLeft;
        cat.score = c.score;
        cat.velocityY = c.velocity;
        countdownAccumulator = c.accumulator;
        levelIndex = 0;
        Sounds().clear();
        ClearBackBuffer();
        Object(31, c.itemRow, c.item);
        EXPECT_EQ(cat.UpdatePlayer(), c.result);
        EXPECT_EQ(cat.lives, c.lives);
        EXPECT_EQ(levelIndex, c.levelIndex);
        EXPECT_EQ(cat.timeLeft, c.timeAfter);
        EXPECT_EQ(cat.score, c.scoreAfter);
        EXPECT_FLOAT_EQ(countdownAccumulator, c.accumulatorAfter);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(LevelMapTable[0].objectLayer[c.itemRow * 100 + 31] != 0, c.itemLeft);
        // Nothing of the level or the cat is drawn in a frame that ends the attempt.
        EXPECT_EQ(ScreenIsBlack(), c.result == 0);
    }
    // y = 1700 is still inside.
    StartCat(cat, 1000, 1700);
    FrameDelta = 0;
    EXPECT_EQ(cat.UpdatePlayer(), 1);
    EXPECT_EQ(cat.lives, 3);
}

TEST_F(PlayerTest, TimePenaltyToZeroEndsTheAttemptOnTheNextFrame) {
    FrameDelta = 0.016f;
    cat.timeLeft = 60;
    Object(31, 31, 32);
    EXPECT_EQ(cat.UpdatePlayer(), 1) << "the frame that takes the item still goes on";
    EXPECT_EQ(cat.timeLeft, -40);
    EXPECT_EQ(cat.lives, 3);
    Sounds().clear();
    EXPECT_EQ(cat.UpdatePlayer(), 0);
    EXPECT_EQ(cat.lives, 2);
    EXPECT_EQ(Sounds(), std::vector<int>{5});
}

TEST_F(PlayerTest, AFrameThatGoesOnDrawsTheLevelThenTheCat) {
    LevelMap& level = LevelMapTable[0];
    level.width = 100;
    level.height = 50;
    for (int k = 0; k < 5000; k++)
        level.groundLayer[k] = static_cast<int16_t>(k % 200);
    for (int32_t c = 0; c < 100; c++)
        Solid(c, 41);
    StartCat(cat, 300, 1300);
    FrameDelta = 0.016f;
    ASSERT_EQ(cat.UpdatePlayer(), 1);
    // The level's left edge is drawn at scrollX - 32 = -12 and its top at scrollY = -980: screen
    // pixel (0, 0) shows level pixel (12, 980), cell (0, 30).
    EXPECT_EQ(Pixel(0, 0), LowerTileColour(3000 % 200));
    EXPECT_EQ(Pixel(20, 0), LowerTileColour(3001 % 200));
    // The cat's figure (animation 0, first frame) covers (256, 256) to (319, 319).
    EXPECT_EQ(Pixel(256, 256), CatColour(3, 0));
    EXPECT_EQ(Pixel(319, 319), CatColour(3, 0));
    EXPECT_NE(Pixel(255, 256), CatColour(3, 0));
    EXPECT_NE(Pixel(320, 319), CatColour(3, 0));
}

TEST(GameRandomTest, SequenceIsFixedAndItsStateIsAPlainCopy) {
    GameSrand(1);
    const int32_t first[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t v : first)
        EXPECT_EQ(GameRand(), v);
    const RandomState saved = gameRandom;
    std::vector<int32_t> next;
    for (int i = 0; i < 5; i++)
        next.push_back(GameRand());
    gameRandom = saved;
    for (int32_t v : next)
        EXPECT_EQ(GameRand(), v);
    // Always 0 to 32767.
    for (int i = 0; i < 100000; i++) {
        const int32_t v = GameRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
    GameSrand(1);
    EXPECT_EQ(GameRand(), 41);
}

TEST(GameRandomTest, RandomInRangeTruncatesTowardZero) {
    GameSrand(1);
    // 41 / 32767.1 x 10 = 0.0125 -> 0; 18467 -> 5.63 -> 5; 6334 -> 1.93 -> 1.
    EXPECT_EQ(RandomInRange(0, 9), 0);
    EXPECT_EQ(RandomInRange(0, 9), 5);
    EXPECT_EQ(RandomInRange(0, 9), 1);
    int counts[10] = {};
    for (int i = 0; i < 20000; i++) {
        const int32_t v = RandomInRange(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        counts[v]++;
    }
    for (int c : counts)
        EXPECT_GT(c, 1500);
    for (int i = 0; i < 100; i++)
        EXPECT_EQ(RandomInRange(5, 5), 5);
    // With a negative low end the truncation toward zero gives -5 only for a draw of 0, and 0
    // twice as often as any other value.
    int negative[11] = {};
    for (int i = 0; i < 22000; i++) {
        const int32_t v = RandomInRange(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LE(v, 5);
        negative[v + 5]++;
    }
    EXPECT_LE(negative[0], 5);
    EXPECT_GT(negative[5], negative[6] * 3 / 2);
    // The widest range does not wrap.
    const int32_t wide = RandomInRange(INT32_MIN, INT32_MAX);
    (void)wide;
}

} // namespace
