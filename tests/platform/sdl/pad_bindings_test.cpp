// Pad bindings through the real SDL backend and SDL's virtual game controller: rebound buttons
// drive the game's controls and what the recorder takes, Start opens the settings screen, the
// D-pad moves on it and B leaves it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include "input/input.h"
#include "menu/settings_screen.h"
#include "platform/backend/backend.h"
#include "platform/run/clock.h"
#include "platform/frame/frame.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"
#include "platform/run/hold.h"
#include "platform/settings/settings.h"
#include "platform/run/window.h"
#include "core/records.h"

namespace {

int32_t QuietWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

class SdlPadBindings : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_FALSE(PlatformScriptedInput()) << "these tests read the real devices";
        playerSettings = Settings{};
        SetSettingsScreenHooks({OpenSettingsScreen, SettingsScreenKey, SettingsScreenPad});
        window = CreateMainWindow(QuietWindowProc, "DEFAULT", 640, 480);
        ASSERT_NE(window, nullptr);
        mainWindow = window;
        // A dummy driver's window never has the focus: buttons must still give events, as the
        // game's joystick service asks when it starts the subsystem itself.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        ASSERT_EQ(InitJoystick(), 1);
        ASSERT_EQ(joystickPresent, 1);
    }
    void TearDown() override {
        SetSettingsScreenHooks({});
        ReleaseInput();
        if (pad) SDL_JoystickClose(pad);
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0))
            SDL_JoystickDetachVirtual(0);
        DestroyMainWindow(window);
        SDL_Quit();
    }
    void Button(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0), 0);
    }
    // One tap of a button, delivered as the window's events would deliver it.
    void Tap(SDL_GameControllerButton button) {
        Button(button, true);
        SDL_JoystickUpdate();
        BackendPumpEvents();
        Button(button, false);
        SDL_JoystickUpdate();
        BackendPumpEvents();
    }
    WindowHandle window = nullptr;
    SDL_Joystick* pad = nullptr;
};

TEST_F(SdlPadBindings, ReboundButtonsDriveTheControlsAndTheRecording) {
    playerSettings.pad[kBindJump] = 2;  // X
    playerSettings.pad[kBindRight] = 5; // RB
    Button(SDL_CONTROLLER_BUTTON_A, true);
    PollJoystick();
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonUp) << "A no longer jumps";
    EXPECT_EQ(joystickRight, ButtonUp);

    Button(SDL_CONTROLLER_BUTTON_A, false);
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    PollJoystick();
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonHeld);
    EXPECT_EQ(joystickRight, ButtonHeld);
    EXPECT_EQ(joystickState.lX, 1000);
    FrameInput sampled;
    SampleRealInput(&sampled);
    EXPECT_EQ(sampled.buttons & 1, 1) << "the recorder takes the jump control";
    EXPECT_EQ(sampled.joyX, 1000);

    // The stick still walks left: only Right was moved.
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768), 0);
    PollJoystick();
    EXPECT_EQ(joystickState.lX, -1000);
    EXPECT_EQ(joystickLeft, ButtonPressed);
}

TEST_F(SdlPadBindings, StartOpensTheScreenTheDpadMovesAndBLeaves) {
    Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(SettingsScreenOpen());
    EXPECT_TRUE(GameHeld());
    for (int row = 0; row < kRowFullscreen + 1; row++)
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(SettingsScreenSelection().row, kRowFullscreen + 1);
    // Up to Full screen, which A toggles.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool fullscreen = playerSettings.fullscreen;
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(playerSettings.fullscreen, fullscreen);
    EXPECT_EQ(platformOptions.fullscreen, playerSettings.fullscreen) << "applied at once";
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(SettingsScreenOpen());
    EXPECT_FALSE(GameHeld());
}

} // namespace
