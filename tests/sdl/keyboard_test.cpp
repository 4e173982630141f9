// The keyboard snapshot and the joystick's focus rule on a real X display: run by
// input_keys_test.sh under Xvfb, which presses keys and moves the focus with xdotool while this
// program reports what the game sees.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "input/input.h"
#include "platform/options.h"
#include "platform/window.h"
#include "shell/shell.h"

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

// Pumps the window's events until the window has (or has not) the focus.
bool WaitForFocus(bool wanted) {
    const uint32_t deadline = SDL_GetTicks() + 10000;
    while (SDL_GetTicks() < deadline) {
        Message m;
        while (PeekMessage(&m)) {
        }
        if ((SDL_GetKeyboardFocus() != nullptr) == wanted) return true;
        SDL_Delay(5);
    }
    return false;
}

TEST(SdlFocus, JoystickIsReadOnlyWhileTheWindowHasTheFocus) {
    const char* logPath = std::getenv("WL_FOCUS_LOG");
    if (!logPath) GTEST_SKIP() << "driven by tests/input_keys_test.sh under Xvfb";
    platformOptions.fullscreen = false;
    platformOptions.windowScale = 1;
    WindowHandle window = CreateMainWindow(QuietWindowProc, "DEFAULT", 640, 480);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    mainWindow = window;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0);
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(joystickPresent, 1);
    FILE* log = std::fopen(logPath, "w");
    ASSERT_NE(log, nullptr);
    auto say = [log](const char* line) {
        std::fprintf(log, "%s\n", line);
        std::fflush(log);
    };
    say("ready");

    ASSERT_TRUE(WaitForFocus(true));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
    say("focused");

    ASSERT_TRUE(WaitForFocus(false));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonPressed) << "read while the focus was elsewhere";
    DIJOYSTATE state{};
    EXPECT_EQ(GetDeviceState(joystickDevice, sizeof state, &state), DIERR_INPUTLOST);
    say("unfocused");

    ASSERT_TRUE(WaitForFocus(true));
    PollJoystick(); // the first update acquires it again, the rest read it
    EXPECT_EQ(joystickButtons[0], ButtonReleased);
    say("refocused");

    std::fclose(log);
    ReleaseInput();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    DestroyMainWindow(window);
    SDL_Quit();
}

} // namespace
