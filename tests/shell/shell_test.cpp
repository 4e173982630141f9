// The shell on the headless backend: the frame clock, the ways to close, start-up failures,
// driver choice and a lost primary surface.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>
#include "graphics/display.h"
#include "platform/base/faults.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/base/options.h"
#include "shell/shell.h"
#include "core/records.h"
#include "audio/midi.h"
#include "tests/support/headless_start.h"

namespace {
// Every frame's FrameDelta and the messages still queued when its scene step ran.
struct FrameLog {
    std::vector<float> deltas;
    std::vector<size_t> pendingAtFrame;
    // Optional; LogFrame calls it with the current frame number once the frame is recorded, so a
    // test can act in the middle of a run.
    std::function<void(int64_t)> onFrame;
};
// LogFrame takes no argument, so it reaches the running test's log through this pointer. SetUp
// points it at the fixture's log and TearDown clears it.
FrameLog* activeLog = nullptr;

// Records the frame before calling onFrame, so messages that onFrame posts can't count in the same
// frame's pendingAtFrame entry. It uses activeLog without a null check, so the hook may be
// installed only while that pointer is set.
void LogFrame() {
    activeLog->deltas.push_back(FrameDelta);
    activeLog->pendingAtFrame.push_back(HeadlessPendingMessages());
    if (activeLog->onFrame) activeLog->onFrame(PlatformFrameNumber());
}

class ShellTest : public ::testing::Test {
  protected:
    // The table-driven tests call this again for each case to restart the platform. It doesn't
    // empty the log, so deltas from earlier runs in the same test stay there.
    void SetUp() override {
        // The game runs for real: its content is in the build folder.
        ASSERT_TRUE(StartHeadless(kStartInBuildFolder));
        activeLog = &log;
        afterSceneHook = LogFrame;
    }
    void TearDown() override {
        // The hook goes first, because LogFrame would dereference the pointer cleared next.
        afterSceneHook = nullptr;
        activeLog = nullptr;
        HeadlessReset();
    }
    // Runs the whole program and returns its exit code: 1 after a normal close, 0 when start-up
    // fails. The frame limit has to be set after SetUp, since StartHeadless puts the options back
    // to their defaults.
    int Run(int64_t frames) {
        platformOptions.frames = frames;
        return WinMain();
    }
    FrameLog log;
};

TEST_F(ShellTest, FrameDeltaFollowsTheTickCounter) {
    // Steps are milliseconds between frames, so five steps serve six frames: 17 gives 0.017 and
    // 5000 gives 5.0.
    HeadlessSetTickSteps({16, 17, 0, 0, 5000});
    EXPECT_EQ(Run(6), 1);
    ASSERT_EQ(log.deltas.size(), 6u);
    // The first frame follows start-up at once; two frames in one tick give 0; no clamping.
    const std::vector<float> expected{0.0f, 0.016f, 0.017f, 0.0f, 0.0f, 5.0f};
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_FLOAT_EQ(log.deltas[i], expected[i]) << i;
}

TEST_F(ShellTest, TickCounterWrapGivesTheSmallTrueDifference) {
    // Eight ticks before the 32-bit wrap: adding 16 leaves the counter at 8, and the unsigned
    // difference 8 - 0xFFFFFFF8 is still 16. The single step repeats, so the third frame also sees
    // 0.016.
    HeadlessSetTick(0xFFFFFFF8u);
    HeadlessSetTickSteps({16});
    EXPECT_EQ(Run(3), 1);
    ASSERT_EQ(log.deltas.size(), 3u);
    EXPECT_FLOAT_EQ(log.deltas[1], 0.016f);
    EXPECT_FLOAT_EQ(log.deltas[2], 0.016f);
}

TEST_F(ShellTest, QueuedMessagesRunBeforeTheNextFrameWhichCarriesTheWholeStall) {
    HeadlessSetTickSteps({10});
    log.onFrame = [](int64_t frame) {
        if (frame != 2) return;
        for (int i = 0; i < 5; i++)
            PostMessage(mainWindow, WM_KEYDOWN, 'A', 0);
        // Frame 3 gets these 990 ms plus its regular 10 ms step, hence the delta of exactly 1.0
        // below.
        HeadlessAdvanceTick(990); // the time the burst took
    };
    EXPECT_EQ(Run(5), 1);
    for (size_t pending : log.pendingAtFrame)
        EXPECT_EQ(pending, 0u);
    EXPECT_FLOAT_EQ(log.deltas[3], 1.0f);
}

TEST_F(ShellTest, MusicNoticeSetsTheReplayFlagOnlyOnSuccess) {
    // The last two rows start with the flag already set: neither a success nor an abort clears it.
    const struct {
        uintptr_t code;
        int16_t before, after;
    } cases[] = {
        {MCI_NOTIFY_ABORTED, 0, 0},    {MCI_NOTIFY_SUPERSEDED, 0, 0}, {MCI_NOTIFY_FAILURE, 0, 0},
        {MCI_NOTIFY_SUCCESSFUL, 0, 1}, {MCI_NOTIFY_SUCCESSFUL, 1, 1}, {MCI_NOTIFY_ABORTED, 1, 1},
    };
    for (const auto& c : cases) {
        musicReplayPending = c.before;
        WindowProc(mainWindow, MM_MCINOTIFY, c.code, 0);
        EXPECT_EQ(musicReplayPending, c.after) << c.code;
    }
    // The flag is a global that outlives the fixture, so it is put back for the tests that follow.
    musicReplayPending = 0;
}

TEST_F(ShellTest, EscapeClosesWithExitCodeOneAndNoFurtherFrame) {
    std::vector<FrameInput> script(10);
    // Frames count from 0: frames 0 to 2 run without keys, and Escape, down from frame 3, ends the
    // run before that frame's scene step. That gives three deltas and three presented frames.
    for (size_t i = 3; i < script.size(); i++)
        script[i].keys = kKeyEscape;
    HeadlessScriptInput(script);
    // No frame limit is given, so the scripted Escape is what ends the run.
    EXPECT_EQ(Run(-1), 1);
    EXPECT_EQ(log.deltas.size(), 3u);
    EXPECT_EQ(HeadlessPresentedFrames(), 3);
    EXPECT_EQ(directDraw, nullptr);
    EXPECT_EQ(backBuffer, nullptr);
    EXPECT_TRUE(HeadlessCursorShown());
}

TEST_F(ShellTest, SystemCloseRequestRunsTheCloseSequence) {
    EXPECT_EQ(Run(4), 1);
    EXPECT_EQ(HeadlessPresentedFrames(), 4);
    EXPECT_EQ(directDraw, nullptr);
    EXPECT_EQ(primarySurface, nullptr);
    EXPECT_TRUE(HeadlessCursorShown());
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

// One failing start-up call, by its fault name, and the message boxes expected from it in order.
// An empty list means that the program exits without showing a box.
struct StartFailure {
    const char* point;
    std::vector<RecordedBox> boxes;
};

TEST_F(ShellTest, StartUpFailuresShowTheirBoxesAndExitWithZero) {
    const std::string shellText = "ダイレクトドローの初期化に失敗しました";
    const std::vector<StartFailure> cases{
        {"CreateWindow", {}},
        {"DirectDrawCreate", {{"", shellText}}},
        {"SetCooperativeLevel", {{"エラー発生", "フルスクリーン化できません"}, {"", shellText}}},
        {"SetDisplayMode", {{"エラー発生", "解像度が変更できません"}, {"", shellText}}},
        {"CreatePrimarySurface",
         {{"エラー発生", "プライマリィサーフェースが生成できません"}, {"", shellText}}},
        {"GetAttachedSurface", {{"エラー発生", "バックバッファが生成できません"}, {"", shellText}}},
    };
    for (const StartFailure& c : cases) {
        SetUp();
        SetFault(c.point);
        EXPECT_EQ(Run(3), 0) << c.point;
        EXPECT_TRUE(log.deltas.empty()) << c.point;
        const auto& boxes = HeadlessMessageBoxes();
        // Must stop the test on a mismatch, as the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.point;
        for (size_t i = 0; i < boxes.size(); i++) {
            EXPECT_EQ(boxes[i].caption, c.boxes[i].caption) << c.point;
            EXPECT_EQ(boxes[i].text, c.boxes[i].text) << c.point;
        }
        // No close sequence: whatever was opened stays as it was, the cursor was never hidden.
        EXPECT_TRUE(HeadlessCursorShown()) << c.point;
        // The failed start leaves its display objects open, so they are released here before the
        // next case starts again.
        ReleaseDisplay(mainWindow);
        directDraw = nullptr;
    }
}

TEST_F(ShellTest, DriverChoice) {
    struct Case {
        // Each entry is a name, two capabilities that must both be true for the driver to pass,
        // and optionally a flag that makes its device creation fail.
        std::vector<HeadlessDriver> drivers;
        // Indices into drivers in order of creation. A driver whose device failed is absent, and
        // an index can repeat, as in 0, 1, 0 where driver 0 is made again as the default.
        std::vector<int> created;
    };
    const std::vector<Case> cases{
        // None passes: each is tried, then the default driver is made.
        {{{"no 3d", false, true}, {"no texture", true, false}}, {0, 1, 0}},
        // Two pass: the first is used, the second is never created.
        {{{"plain", false, false}, {"good", true, true}, {"also good", true, true}}, {0, 1}},
        // A driver whose device cannot be made is passed over.
        {{{"broken", true, true, true}, {"good", true, true}}, {1}},
    };
    for (const Case& c : cases) {
        SetUp();
        HeadlessSetDrivers(c.drivers);
        EXPECT_EQ(Run(1), 1);
        EXPECT_EQ(HeadlessCreatedDrivers(), c.created);
    }
}

TEST_F(ShellTest, LostPrimarySurfaceDropsOnlyThatFrame) {
    log.onFrame = [](int64_t frame) {
        // The hook runs before the frame is presented, so frame 2 itself is the one dropped: six
        // scene steps, five presented frames.
        if (frame == 2) MakeSurfaceLost(primarySurface);
    };
    EXPECT_EQ(Run(6), 1);
    EXPECT_EQ(log.deltas.size(), 6u);
    EXPECT_EQ(HeadlessPresentedFrames(), 5);
}

TEST_F(ShellTest, ClearBackBufferMakesTheFrameBlack) {
    log.onFrame = [](int64_t frame) {
        if (frame != 1) return;
        // White first, so that the zeros checked below can only come from ClearBackBuffer.
        FillSurface(backBuffer, Rect{0, 0, 640, 480}, 0xFFFF);
        ClearBackBuffer();
        SurfaceDesc desc;
        ASSERT_FALSE(Failed(LockSurface(backBuffer, &desc)));
        // The pitch is in bytes and pixels are 16 bits, so half the pitch is the step from one row
        // to the next.
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                ASSERT_EQ(desc.pixels[y * desc.pitch / 2 + x], 0);
        UnlockSurface(backBuffer);
    };
    EXPECT_EQ(Run(3), 1);
}
} // namespace
