// The keyboard snapshot on a real X keyboard: run by input_keys_test.sh under Xvfb, which presses
// each Shift key with xdotool while this program reports what the game's snapshot sees.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "input/input.h"
#include "platform/options.h"
#include "platform/window.h"

namespace {

int32_t QuietWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) {
    return 0;
}

TEST(SdlKeyboard, EitherShiftKeyHoldsTheJumpKey) {
    const char* logPath = std::getenv("WL_KEYS_LOG");
    if (!logPath) GTEST_SKIP() << "driven by tests/input_keys_test.sh under Xvfb";
    platformOptions.fullscreen = false;
    platformOptions.windowScale = 1;
    WindowHandle window = CreateMainWindow(QuietWindowProc, "DEFAULT", 640, 480);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    FILE* log = std::fopen(logPath, "w");
    ASSERT_NE(log, nullptr);
    std::fprintf(log, "ready\n");
    std::fflush(log);

    // The driver presses the left Shift, lets go, then the right one: two presses to see.
    int presses = 0;
    int32_t last = 0;
    const uint32_t deadline = SDL_GetTicks() + 20000;
    while ((presses < 2 || last) && SDL_GetTicks() < deadline) {
        Message m;
        while (PeekMessage(&m)) {
        }
        ReadKeyboard();
        EXPECT_EQ(keyboardState[VK_SHIFT] & 0x80, jumpKeyHeld ? 0x80 : 0);
        if (jumpKeyHeld != last) {
            last = jumpKeyHeld;
            presses += last;
            std::fprintf(log, last ? "down\n" : "up\n");
            std::fflush(log);
        }
        SDL_Delay(5);
    }
    std::fclose(log);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(jumpKeyHeld, 0);
    DestroyMainWindow(window);
    SDL_Quit();
}

} // namespace
