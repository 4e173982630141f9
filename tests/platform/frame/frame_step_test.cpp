// The frame step on the headless backend: a frame begins only when the shell finds the queue
// empty, scripted keys reach the window as key presses on the frame they go down, --frames and a
// replay that runs out close the window once, and a headless run never waits.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/options.h"
#include "platform/frame/frame.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "platform/run/hold.h"
#include "platform/run/window.h"
#include "tests/support/headless_start.h"

namespace {

int32_t QuietProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// What the shell took off the queue, and in which frame (the number of frames presented).
struct Taken {
    int64_t frame;
    uint32_t message;
    uintptr_t wParam;
    bool toMainWindow;
};

class FrameStep : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartHeadless(0, QuietProc)); }
    void TearDown() override { HeadlessReset(); }
    // The shell's loop for `frames` frames: messages until the queue is empty (which begins a
    // frame), then the present; stops at WM_CLOSE as the shell's close does.
    std::vector<Taken> Run(int frames) {
        std::vector<Taken> taken;
        for (int frame = 0; frame < frames; frame++) {
            Message m;
            while (PeekMessage(&m)) {
                taken.push_back(
                    {PlatformFrameNumber(), m.message, m.wParam, m.window == CreatedMainWindow()});
                if (m.message == WM_CLOSE) return taken;
            }
            PlatformEndFrame();
        }
        return taken;
    }
    static std::vector<Taken> Only(const std::vector<Taken>& all, uint32_t message) {
        std::vector<Taken> out;
        for (const Taken& t : all)
            if (t.message == message) out.push_back(t);
        return out;
    }
};

TEST_F(FrameStep, AFrameBeginsOnlyWhenTheQueueIsEmpty) {
    HeadlessScriptInput({{25, 0, 0, 0, 0}});
    PostMessage(CreatedMainWindow(), WM_KEYDOWN, 'A', 0);
    PostMessage(CreatedMainWindow(), WM_KEYDOWN, 'B', 0);
    Message m;
    ASSERT_TRUE(PeekMessage(&m));
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>('A'));
    ASSERT_TRUE(PeekMessage(&m));
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>('B'));
    EXPECT_EQ(GetTickCount(), 0u) << "no frame has begun while messages wait";
    EXPECT_FALSE(PeekMessage(&m));
    EXPECT_EQ(GetTickCount(), 25u) << "the scripted frame began";
    PlatformEndFrame();
    EXPECT_EQ(PlatformFrameNumber(), 1);
}

// A key is pressed on the frame whose record first holds it: its press is waiting in the queue
// when that frame begins. Keys let go send nothing; the script's end presses nothing.
TEST_F(FrameStep, ScriptedKeysArePressedOnTheFrameTheyGoDown) {
    HeadlessScriptInput({
        {16, 0, 0, 0, 0},
        {16, kKeyShift | kKeyRight, 0, 0, 0},
        {16, kKeyRight, 0, 0, 0},
        {16, kKeyShift | kKeyUp | kKeyDown, 0, 0, 0},
        {16, 0, 0, 0, 0},
        {16, kKeyLeft | kKeyEscape, 0, 0, 0},
    });
    const std::vector<Taken> keys = Only(Run(8), WM_KEYDOWN);
    const std::vector<std::pair<int64_t, uintptr_t>> want = {
        {1, VK_SHIFT}, {1, VK_RIGHT}, {3, VK_SHIFT},  {3, VK_UP},
        {3, VK_DOWN},  {5, VK_LEFT},  {5, VK_ESCAPE},
    };
    ASSERT_EQ(keys.size(), want.size());
    for (size_t i = 0; i < keys.size(); i++) {
        SCOPED_TRACE("press " + std::to_string(i));
        EXPECT_EQ(keys[i].frame, want[i].first);
        EXPECT_EQ(keys[i].wParam, want[i].second);
        EXPECT_TRUE(keys[i].toMainWindow);
    }
}

TEST_F(FrameStep, FramesCloseTheWindowOnceAfterThatManyFrames) {
    for (int64_t frames : {0, 1, 4}) {
        SCOPED_TRACE("--frames " + std::to_string(frames));
        ASSERT_TRUE(StartHeadless(0, QuietProc));
        platformOptions.frames = frames;
        const std::vector<Taken> closes = Only(Run(10), WM_CLOSE);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].frame, frames);
        EXPECT_TRUE(closes[0].toMainWindow);
        EXPECT_EQ(PlatformFrameNumber(), frames) << "no frame begins after the close";
        // A shell that goes on anyway is not sent a second close.
        EXPECT_TRUE(Only(Run(3), WM_CLOSE).empty());
    }
    // Without a window there is nothing to close.
    HeadlessReset();
    platformOptions.frames = 2;
    EXPECT_TRUE(Run(4).empty());
    EXPECT_EQ(HeadlessPendingMessages(), 0u);
}

// Headless, a --replay whose lines run out before an Escape closed the game ends as --frames
// does, and says so; a test's own script just ends.
TEST_F(FrameStep, AReplayThatRunsOutClosesTheWindow) {
    const std::vector<FrameInput> lines(3, FrameInput{17, 0, 0, 0, 0});
    HeadlessScriptInput(lines);
    EXPECT_TRUE(Only(Run(6), WM_CLOSE).empty());
    EXPECT_EQ(PlatformFrameNumber(), 6);

    ASSERT_TRUE(StartHeadless(0, QuietProc));
    platformOptions.replayFile = "/somewhere/played.replay";
    HeadlessScriptInput(lines);
    testing::internal::CaptureStderr();
    const std::vector<Taken> closes = Only(Run(6), WM_CLOSE);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].frame, 3);
    EXPECT_EQ(said,
              "whiskerleap: the replay /somewhere/played.replay ended before the game closed\n");
}

// Holding the game (the settings screen, a window away) waits for events in a window; headless
// there is nothing to wait for, and the frames go on.
TEST_F(FrameStep, HeadlessTheFramesGoOnWhileTheGameIsHeld) {
    SetGameHeld(kHoldSettings, true);
    Run(3);
    EXPECT_EQ(PlatformFrameNumber(), 3);
    EXPECT_TRUE(GameHeld());
}

} // namespace
