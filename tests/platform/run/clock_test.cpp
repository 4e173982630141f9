// The platform's clock on the headless backend: the virtual tick counter and its wrap, the steps
// it takes at each present, scripted frames and their steps, the planner's override, the step a
// recorded frame measures, and the clock saved and put back with a game state.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/frame/frame.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/run/window.h"
#include "tests/support/headless_start.h"

namespace {

// The shell's loop for one frame: messages taken until the queue runs empty, which begins the
// frame; the frame's own tick readings are then the same until its present ends it.
uint32_t BeginFrame() {
    Message m;
    while (PeekMessage(&m)) {
    }
    return GetTickCount();
}
uint32_t RunFrame() {
    BeginFrame();
    PlatformEndFrame();
    return GetTickCount();
}

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartHeadless()); }
    void TearDown() override { HeadlessReset(); }
};

TEST_F(ClockTest, HeadlessTheCounterIsVirtualAndMovesOnlyWithFrames) {
    EXPECT_TRUE(PlatformVirtualClock());
    EXPECT_TRUE(PlatformScriptedInput());
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetTickCount(), 0u) << "reading the counter does not move it";
    HeadlessAdvanceTick(250);
    EXPECT_EQ(GetTickCount(), 250u);
    EXPECT_EQ(PlatformTickCount(), 250u);
    EXPECT_EQ(HeadlessTick(), 250u);
    EXPECT_EQ(PlatformFrameNumber(), 0);
}

TEST_F(ClockTest, EachPresentTakesTheNextStepInTurn) {
    struct Case {
        const char* name;
        bool set;
        std::vector<uint32_t> steps;
        std::vector<uint32_t> ticks; // after each of five frames
    };
    const Case cases[] = {
        {"the default steps", false, {}, {16, 33, 49, 66, 82}},
        {"one step", true, {5}, {5, 10, 15, 20, 25}},
        {"none, then a long one", true, {0, 1000}, {0, 1000, 1000, 2000, 2000}},
        {"an empty list: the default steps again", true, {}, {16, 33, 49, 66, 82}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartHeadless());
        if (c.set) HeadlessSetTickSteps(c.steps);
        std::vector<uint32_t> ticks;
        for (int frame = 0; frame < 5; frame++)
            ticks.push_back(RunFrame());
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(PlatformFrameNumber(), 5);
    }
}

TEST_F(ClockTest, TheCounterWrapsAt32Bits) {
    HeadlessSetTick(0xFFFFFFF0u);
    const uint32_t before = GetTickCount();
    EXPECT_EQ(RunFrame(), 0u);
    EXPECT_EQ(RunFrame(), 17u);
    EXPECT_EQ(GetTickCount() - before, 33u) << "a difference across the wrap is the real one";
}

// A scripted frame moves the counter by its own step as it begins, so the frame's readings
// already carry it; past the script's end nothing is held and the default steps come back.
TEST_F(ClockTest, ScriptedFramesTakeTheirStepBeforeTheyRun) {
    const std::vector<FrameInput> script = {
        {5, kKeyShift, 0, 0, 0},
        {40, kKeyShift | kKeyRight, -1000, 250, 0x201},
        {0, 0, 0, 0, 1},
    };
    HeadlessScriptInput(script);
    const struct {
        uint32_t during, after;
    } expected[] = {{5, 5}, {45, 45}, {45, 45}, {45, 61}, {61, 78}};
    for (int frame = 0; frame < 5; frame++) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(BeginFrame(), expected[frame].during);
        const FrameInput& in = CurrentFrameInput();
        const FrameInput want = frame < 3 ? script[frame] : FrameInput{};
        EXPECT_EQ(in.keys, want.keys);
        EXPECT_EQ(in.joyX, want.joyX);
        EXPECT_EQ(in.joyY, want.joyY);
        EXPECT_EQ(in.buttons, want.buttons);
        PlatformEndFrame();
        EXPECT_EQ(GetTickCount(), expected[frame].after);
        EXPECT_EQ(PlatformFrameNumber(), frame + 1);
    }
}

// The planner's input wins over the script while it is set; the script is read by frame number,
// so the frames run under the override are passed over in it.
TEST_F(ClockTest, TheOverrideComesBeforeTheScript) {
    HeadlessScriptInput({{5, kKeyLeft, 0, 0, 0}, {6, kKeyUp, 0, 0, 0}, {7, kKeyDown, 0, 0, 0}});
    const FrameInput chosen{30, kKeyRight, 500, 0, 3};
    HeadlessOverrideInput(&chosen);
    EXPECT_EQ(BeginFrame(), 30u);
    EXPECT_EQ(CurrentFrameInput().keys, kKeyRight);
    EXPECT_EQ(CurrentFrameInput().joyX, 500);
    PlatformEndFrame();
    EXPECT_EQ(GetTickCount(), 30u) << "a chosen frame takes no default step";
    HeadlessOverrideInput(nullptr);
    EXPECT_EQ(BeginFrame(), 36u);
    EXPECT_EQ(CurrentFrameInput().keys, kKeyUp);
    PlatformEndFrame();
}

// Recording, a frame's step is the distance from the game's last reading of the frame before to
// its first reading of this one; the platform's own readings and the later ones do not count.
TEST_F(ClockTest, ARecordedFrameMeasuresItsStepBetweenTheGamesReadings) {
    ClockSampleDevices(true);
    HeadlessSetTick(100);
    EXPECT_EQ(GetTickCount(), 100u);
    HeadlessAdvanceTick(20);
    EXPECT_EQ(PlatformTickCount(), 120u);
    HeadlessAdvanceTick(5);
    const FrameInput devices{0, kKeyShift, 300, -20, 4};
    ClockBeginSampledFrame(devices);
    HeadlessAdvanceTick(7);
    EXPECT_EQ(GetTickCount(), 132u);
    HeadlessAdvanceTick(50);
    EXPECT_EQ(GetTickCount(), 182u);
    const FrameInput& sampled = ClockSampledFrame();
    EXPECT_EQ(sampled.tickStep, 32u);
    EXPECT_EQ(sampled.keys, kKeyShift);
    EXPECT_EQ(sampled.joyX, 300);
    EXPECT_EQ(sampled.joyY, -20);
    EXPECT_EQ(sampled.buttons, 4);
    // Every input read of the frame sees the sample; when sampling stops, nothing is held.
    EXPECT_EQ(CurrentFrameInput().keys, kKeyShift);
    EXPECT_EQ(CurrentFrameInput().buttons, 4);
    ClockSampleDevices(false);
    EXPECT_EQ(CurrentFrameInput().keys, 0);
    EXPECT_EQ(CurrentFrameInput().buttons, 0);
}

TEST_F(ClockTest, ASavedClockComesBack) {
    for (int frame = 0; frame < 3; frame++)
        RunFrame();
    const HeadlessClockState saved = HeadlessSaveClock();
    EXPECT_EQ(saved.tick, 49u);
    EXPECT_EQ(saved.frame, 3);
    for (int frame = 0; frame < 4; frame++)
        RunFrame();
    HeadlessRestoreClock(saved);
    EXPECT_EQ(GetTickCount(), 49u);
    EXPECT_EQ(PlatformFrameNumber(), 3);
}

// Only a --replay's script runs out: a test's script just ends, and the frames go on.
TEST_F(ClockTest, OnlyAReplayRunsOut) {
    HeadlessScriptInput({{16, 0, 0, 0, 0}, {17, 0, 0, 0, 0}});
    for (int frame = 0; frame < 3; frame++)
        RunFrame();
    EXPECT_FALSE(ClockReplayRanOut());

    ASSERT_TRUE(StartHeadless());
    platformOptions.replayFile = "recorded.replay";
    HeadlessScriptInput({{16, 0, 0, 0, 0}, {17, 0, 0, 0, 0}});
    std::vector<bool> ranOut;
    for (int frame = 0; frame < 3; frame++) {
        ranOut.push_back(ClockReplayRanOut());
        ClockCountFrame();
    }
    EXPECT_EQ(ranOut, (std::vector<bool>{false, false, true}));
    const FrameInput chosen{};
    HeadlessOverrideInput(&chosen);
    EXPECT_FALSE(ClockReplayRanOut()) << "a chosen frame has its input";
}

} // namespace
