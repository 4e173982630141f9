// The window service on the headless backend: the main window's creation and destruction as its
// procedure sees them, the message queue (order, dispatch, the quit message, posts from another
// thread), message boxes recorded in UTF-8, the cursor's show count and the screen size.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>
#include "platform/base/faults.h"
#include "platform/headless/controls.h"
#include "platform/run/window.h"
#include "tests/support/headless_start.h"

namespace {

// What the procedure was given, and whether the window was already known when it was.
struct Seen {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool knownWindow;
};
std::vector<Seen> seen;
int32_t RecordingProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    seen.push_back({message, wParam, lParam, window == CreatedMainWindow()});
    return static_cast<int32_t>(wParam + lParam);
}
std::vector<uint32_t> SeenMessages() {
    std::vector<uint32_t> out;
    for (const Seen& s : seen)
        out.push_back(s.message);
    return out;
}

constexpr uint32_t kUserMessage = 0x0400;

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        seen.clear();
    }
    void TearDown() override { HeadlessReset(); }
};

TEST_F(WindowTest, TheProcedureSeesCreateFirstAndDestroyOnce) {
    EXPECT_EQ(CreatedMainWindow(), nullptr);
    const WindowHandle window = CreateMainWindow(RecordingProc, "Whisker Leap", 640, 480);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CreatedMainWindow(), window);
    ASSERT_EQ(SeenMessages(), (std::vector<uint32_t>{WM_CREATE}));
    EXPECT_TRUE(seen[0].knownWindow) << "WM_CREATE comes with the window made";
    ShowMainWindow(window);
    CloseMainWindow(window);
    EXPECT_EQ(SeenMessages(), (std::vector<uint32_t>{WM_CREATE})) << "showing sends nothing";
    DestroyMainWindow(window);
    DestroyMainWindow(window);
    EXPECT_EQ(SeenMessages(), (std::vector<uint32_t>{WM_CREATE, WM_DESTROY}));
    EXPECT_EQ(CreatedMainWindow(), window) << "the destroyed window is still the one made";
    // A destroyed window takes no more messages.
    EXPECT_EQ(DispatchMessage(Message{window, kUserMessage, 1, 2}), 0);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WindowTest, AWindowThatCannotBeMadeSendsNothing) {
    SetFault("CreateWindow");
    EXPECT_EQ(CreateMainWindow(RecordingProc, "Whisker Leap", 640, 480), nullptr);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(CreatedMainWindow(), nullptr);
    ClearFaults();
}

TEST_F(WindowTest, TheQueueKeepsItsOrderAndDispatchReachesTheProcedure) {
    ASSERT_TRUE(StartHeadless(0, RecordingProc));
    const WindowHandle window = CreatedMainWindow();
    seen.clear();
    const Message posted[] = {
        {window, WM_KEYDOWN, VK_LEFT, 0},
        {window, kUserMessage, 7, -3},
        {nullptr, WM_CLOSE, 0, 0}, // as the backend posts a desktop close request
        {window, WM_KEYDOWN, VK_ESCAPE, 1},
    };
    for (const Message& m : posted)
        PostMessage(m.window, m.message, m.wParam, m.lParam);
    EXPECT_EQ(HeadlessPendingMessages(), 4u);
    for (const Message& want : posted) {
        Message got{};
        ASSERT_TRUE(TakeQueuedMessage(&got));
        EXPECT_EQ(got.window, want.window);
        EXPECT_EQ(got.message, want.message);
        EXPECT_EQ(got.wParam, want.wParam);
        EXPECT_EQ(got.lParam, want.lParam);
        // The procedure's answer comes back; a message for no window reaches none.
        EXPECT_EQ(DispatchMessage(got),
                  want.window ? static_cast<int32_t>(want.wParam + want.lParam) : 0);
    }
    Message none{};
    EXPECT_FALSE(TakeQueuedMessage(&none));
    EXPECT_EQ(SeenMessages(), (std::vector<uint32_t>{WM_KEYDOWN, kUserMessage, WM_KEYDOWN}));
    EXPECT_EQ(DefWindowProc(window, kUserMessage, 1, 1), 0);
}

TEST_F(WindowTest, TheQuitMessageComesOnceTheQueueRunsEmpty) {
    PostMessage(nullptr, kUserMessage, 1, 0);
    PostQuitMessage(7);
    PostMessage(nullptr, kUserMessage, 2, 0);
    std::vector<std::pair<uint32_t, uintptr_t>> taken;
    Message m{};
    while (TakeQueuedMessage(&m))
        taken.push_back({m.message, m.wParam});
    EXPECT_EQ(taken, (std::vector<std::pair<uint32_t, uintptr_t>>{
                         {kUserMessage, 1}, {kUserMessage, 2}, {WM_QUIT, 7}}));
    EXPECT_FALSE(TakeQueuedMessage(&m)) << "the quit message comes once";
}

// The audio thread posts the music's notices while the frame step takes messages.
TEST_F(WindowTest, MessagesPostedFromAnotherThreadAllArriveInOrder) {
    constexpr uintptr_t kCount = 5000;
    std::thread poster([] {
        for (uintptr_t i = 0; i < kCount; i++)
            PostMessage(nullptr, MM_MCINOTIFY, i, 0);
    });
    std::vector<uintptr_t> taken;
    while (taken.size() < kCount) {
        Message m{};
        if (TakeQueuedMessage(&m)) taken.push_back(m.wParam);
    }
    poster.join();
    int outOfOrder = 0;
    for (uintptr_t i = 0; i < kCount; i++)
        outOfOrder += taken[i] != i;
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(HeadlessPendingMessages(), 0u);
}

// Headless, a box is recorded in UTF-8 and said on standard error instead of shown.
TEST_F(WindowTest, MessageBoxesAreRecordedInUtf8AndSaid) {
    const struct {
        const char* text;
        const char* caption;
        std::string wantText, wantCaption;
    } cases[] = {
        {"\x83\x4c\x83\x83\x83\x62\x83\x67", "Error", "キャット", "Error"},
        {"plain", "\x83\x4c", "plain", "キ"},
        {nullptr, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantText);
        HeadlessMessageBoxes().clear();
        testing::internal::CaptureStderr();
        MessageBox(nullptr, c.text, c.caption);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
        EXPECT_EQ(HeadlessMessageBoxes()[0].text, c.wantText);
        EXPECT_EQ(HeadlessMessageBoxes()[0].caption, c.wantCaption);
        EXPECT_EQ(said, "message box: " + c.wantCaption + " | " + c.wantText + "\n");
    }
}

// The cursor is shown while the count of shows is at least the count of hides, as on the
// desktop the game was written for.
TEST_F(WindowTest, TheCursorFollowsTheShowCount) {
    const struct {
        bool show;
        bool shownAfter;
    } steps[] = {{false, false}, {false, false}, {true, false}, {true, true},
                 {true, true},   {false, true},  {false, false}};
    EXPECT_TRUE(HeadlessCursorShown());
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        ShowCursor(s.show);
        EXPECT_EQ(HeadlessCursorShown(), s.shownAfter);
    }
}

TEST_F(WindowTest, TheHeadlessScreenIsTheGamesOwnSize) {
    EXPECT_EQ(GetScreenWidth(), 640);
    EXPECT_EQ(GetScreenHeight(), 480);
}

} // namespace
