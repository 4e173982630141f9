// The away hold through the real SDL backend (dummy drivers): a window that loses the focus, or
// is minimised or hidden, holds the game in the frame step until it is back, shows the last frame
// presented dimmed meanwhile and still lets messages through; with --no-pause it does not hold.
#include <SDL.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include "graphics/display.h"
#include "platform/base/options.h"
#include "platform/frame/frame.h"
#include "platform/run/clock.h"
#include "platform/run/hold.h"
#include "platform/run/window.h"

namespace {

int32_t QuietWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

void PushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<uint8_t>(event);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Waits (ten seconds at most, never timing anything) until the frame step holds the game, then
// does what it was given; it notes whether the hold came and which reasons it had.
class WhenHeld {
  public:
    template <typename Then> explicit WhenHeld(Then then) {
        thread_ = std::thread([this, then] {
            for (int i = 0; i < 2000 && !GameHeld(); i++)
                SDL_Delay(5);
            reasons_ = HeldReasons();
            then();
        });
    }
    ~WhenHeld() { Join(); }
    uint32_t Reasons() {
        Join();
        return reasons_;
    }

  private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    std::thread thread_;
    std::atomic<uint32_t> reasons_{0};
};

class AwayHold : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        platformOptions = PlatformOptions{};
        platformOptions.fullscreen = false;
        platformOptions.windowScale = 1;
        window = CreateMainWindow(QuietWindowProc, "DEFAULT", 640, 480);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_TRUE(InitDisplay(window));
        // Whatever the window system says on its own at the start has been taken in.
        Message m;
        while (PeekMessage(&m)) {
        }
        ASSERT_FALSE(GameHeld());
    }
    void TearDown() override {
        SetGameHeld(kHoldAway, false);
        ReleaseDisplay(window);
        DestroyMainWindow(window);
        SDL_Quit();
        platformOptions = PlatformOptions{};
    }
    // A frame drawn and presented as the game does, its pixels all different.
    void PresentAFrame() {
        for (int32_t y = 0; y < 480; y++)
            for (int32_t x = 0; x < 640; x++)
                backBuffer->pixels[static_cast<size_t>(y) * (backBuffer->pitch / 2) + x] =
                    static_cast<uint16_t>(x * 5 + y * 643 + 0x1082);
        ASSERT_EQ(PresentBackBuffer(primarySurface, backBuffer), DD_OK);
    }
    WindowHandle window = nullptr;
};

TEST_F(AwayHold, AWindowAwayHoldsTheGameUntilItIsBack) {
    const struct {
        const char* name;
        SDL_WindowEventID away, back;
    } cases[] = {
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresentAFrame();
        const int64_t frames = PlatformFrameNumber();
        PushWindowEvent(c.away);
        WhenHeld back([&c] { PushWindowEvent(c.back); });
        Message m;
        EXPECT_FALSE(PeekMessage(&m)) << "the frame begins once the window is back";
        EXPECT_EQ(back.Reasons(), kHoldAway);
        EXPECT_FALSE(GameHeld());
        EXPECT_EQ(PlatformFrameNumber(), frames) << "no frame ran while away";
        // What was shown meanwhile: the frame presented last at a quarter of its brightness,
        // with the "paused" line in the middle.
        const Surface* held = HeldPicture();
        ASSERT_NE(held, nullptr);
        const int32_t lineTop = 190, lineBottom = 270;
        int dimmedAsShown = 0, elsewhere = 0, line = 0;
        for (int32_t y = 0; y < 480; y++)
            for (int32_t x = 0; x < 640; x++) {
                const uint16_t shown =
                    backBuffer->pixels[static_cast<size_t>(y) * (backBuffer->pitch / 2) + x];
                const uint16_t dimmed =
                    held->pixels[static_cast<size_t>(y) * (held->pitch / 2) + x];
                const bool same = dimmed == static_cast<uint16_t>((shown >> 2) & 0x39E7);
                if (y >= lineTop && y < lineBottom)
                    line += !same;
                else
                    (same ? dimmedAsShown : elsewhere)++;
            }
        EXPECT_EQ(elsewhere, 0);
        EXPECT_EQ(dimmedAsShown, 640 * (480 - (lineBottom - lineTop)));
        EXPECT_GT(line, 50) << "no \"paused\" line";
        PlatformEndFrame();
    }
}

TEST_F(AwayHold, MessagesStillComeThroughWhileAway) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WhenHeld post([this] { PostMessage(window, WM_KEYDOWN, VK_F1, 0); });
    Message m{};
    ASSERT_TRUE(PeekMessage(&m));
    EXPECT_EQ(post.Reasons(), kHoldAway);
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>(VK_F1));
    EXPECT_TRUE(GameHeld()) << "the window is still away";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(PeekMessage(&m));
    EXPECT_FALSE(GameHeld());
}

TEST_F(AwayHold, WithNoPauseTheGameRunsOnWhileAway) {
    platformOptions.pauseWhenAway = false;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Message m;
    EXPECT_FALSE(PeekMessage(&m)) << "a frame begins at once";
    EXPECT_FALSE(GameHeld());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

} // namespace
