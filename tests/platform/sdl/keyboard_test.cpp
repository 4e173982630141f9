// The keyboard snapshot and the joystick's focus rule on a real X display: run by
// input_keys_test.sh under Xvfb, which presses keys and moves the focus with xdotool while this
// program reports what the game sees.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "input/input.h"
#include "platform/base/options.h"
#include "platform/run/window.h"
#include "core/records.h"
#include "platform/frame/frame.h"

namespace {

int32_t QuietWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// Pumps the window's events and takes the game's keyboard snapshot until `done` says so.
template <typename Done> bool SnapshotUntil(Done done) {
    const uint32_t deadline = SDL_GetTicks() + 10000;
    while (SDL_GetTicks() < deadline) {
        Message m;
        while (PeekMessage(&m)) {
        }
        ReadKeyboard();
        if (done()) return true;
        SDL_Delay(5);
    }
    return false;
}

TEST(SdlKeyboard, KeysLandOnTheirVirtualKeyCodes) {
    const char* logPath = std::getenv("WL_KEYS_LOG");
    if (!logPath) GTEST_SKIP() << "driven by tests/program/input_keys_test.sh under Xvfb";
    platformOptions.fullscreen = false;
    platformOptions.windowScale = 1;
    WindowHandle window = CreateMainWindow(QuietWindowProc, "DEFAULT", 640, 480);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    FILE* log = std::fopen(logPath, "w");
    ASSERT_NE(log, nullptr);
    auto say = [log](const char* verb, const char* key) {
        std::fprintf(log, "%s %s\n", verb, key);
        std::fflush(log);
    };
    say("ready", "");

    // The driver holds each X key named here until told to let go.
    const struct {
        const char* keysym;
        int vk;
        int32_t jump;
        int32_t arrow;
    } keys[] = {
        {"Shift_L", VK_SHIFT, 1, 0},
        {"Shift_R", VK_SHIFT, 1, 0},
        {"Right", VK_RIGHT, 0, 1},
        {"Left", VK_LEFT, 0, 2},
        {"Up", VK_UP, 0, 3},
        {"Down", VK_DOWN, 0, 4},
        {"a", 'A', 0, 0},
        {"z", 'Z', 0, 0},
        {"5", '5', 0, 0},
        {"0", '0', 0, 0},
        {"Return", VK_RETURN, 0, 0},
        {"space", VK_SPACE, 0, 0},
        {"Escape", VK_ESCAPE, 0, 0},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.keysym);
        say("press", key.keysym);
        ASSERT_TRUE(SnapshotUntil([&] { return (keyboardState[key.vk] & 0x80) != 0; }));
        EXPECT_EQ(jumpKeyHeld, key.jump);
        EXPECT_EQ(arrowDirection, key.arrow);
        int down = 0;
        for (int vk = 0; vk < 256; vk++)
            down += (keyboardState[vk] & 0x80) != 0;
        EXPECT_EQ(down, 1) << "only the key's own code is down";
        say("release", key.keysym);
        ASSERT_TRUE(SnapshotUntil([&] { return (keyboardState[key.vk] & 0x80) == 0; }));
        EXPECT_EQ(jumpKeyHeld, 0);
        EXPECT_EQ(arrowDirection, 0);
    }
    say("done", "");
    std::fclose(log);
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
    if (!logPath) GTEST_SKIP() << "driven by tests/program/input_keys_test.sh under Xvfb";
    platformOptions.fullscreen = false;
    platformOptions.windowScale = 1;
    // The focus is what this test moves: the frame step must not wait for it to come back.
    platformOptions.pauseWhenAway = false;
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
