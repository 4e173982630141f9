// The game's joystick controls through the real SDL backend, driven by SDL's virtual joysticks:
// a game controller and a plain joystick, pushed, unplugged and plugged back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "input/input.h"
#include "platform/run/clock.h"
#include "platform/run/window.h"
#include "core/records.h"

namespace {

// Tests the joystick service from device to game controls. The fixture attaches a virtual device
// and moves it through its own SDL handle; InitJoystick finds that device, and PollJoystick turns
// its state into the global joystickState, direction and button states that the tests read. A
// moved control therefore shows in those globals only after the next poll. Button states depend on
// the previous poll as well as on the device, so the order and number of polls matter.
int32_t QuietWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

class SdlJoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy drivers, also when the runner's environment does not name them.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_FALSE(PlatformScriptedInput()) << "these tests read the real devices";
        ResetInputValues();
    }
    void TearDown() override {
        ReleaseInput();
        if (padHandle) SDL_JoystickClose(padHandle);
        // Device indices close up after a detach, so index 0 is taken again and again until the
        // list is empty or a real joystick stands there. SDL_WasInit comes first because a test
        // may end with the subsystem not running.
        while (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0))
            SDL_JoystickDetachVirtual(0);
        // Each test runs in its own process: close SDL so the leak check sees a clean exit.
        SDL_Quit();
    }

    // With the states back at up, a control that is down counts as a new press at the next poll.
    // joystickState is not touched.
    static void ResetInputValues() {
        joystickUp = joystickDown = joystickLeft = joystickRight = ButtonUp;
        for (ButtonState& b : joystickButtons)
            b = ButtonUp;
    }

    static void ExpectAllUp() {
        EXPECT_EQ(joystickUp, ButtonUp);
        EXPECT_EQ(joystickDown, ButtonUp);
        EXPECT_EQ(joystickLeft, ButtonUp);
        EXPECT_EQ(joystickRight, ButtonUp);
        for (ButtonState b : joystickButtons)
            EXPECT_EQ(b, ButtonUp);
    }

    // Plugs in a virtual joystick and opens the test's own handle on it to move its controls.
    void Attach(SDL_JoystickType type, int axes, int buttons, int hats) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
        // This is a device index, not an instance id: it holds only while no other joystick comes
        // or goes, and Detach uses it again.
        padIndex = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        padHandle = SDL_JoystickOpen(padIndex);
        ASSERT_NE(padHandle, nullptr) << SDL_GetError();
    }
    void AttachController() {
        // Every controller axis and button exists under its SDL constant, so Button and Axis take
        // those constants directly. With no hats, the D-pad comes as buttons.
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
               0);
    }
    void Detach() {
        SDL_JoystickClose(padHandle);
        // Cleared so that TearDown does not close the same handle twice.
        padHandle = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(padIndex), 0);
    }
    void Button(int button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(padHandle, button, down ? 1 : 0), 0);
    }
    void Axis(int axis, int16_t value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(padHandle, axis, value), 0);
    }

    int padIndex = -1;
    SDL_Joystick* padHandle = nullptr;
};

TEST_F(SdlJoystickTest, ServiceStartsTheJoystickSubsystemAndFindsNoJoystick) {
    // Checked first, so the flags found afterwards can only come from InitJoystick.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER),
              uint32_t{SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER});
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached to this machine";
    EXPECT_EQ(inputAvailable, 1);
    EXPECT_EQ(joystickPresent, 0);
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonUp);
}

TEST_F(SdlJoystickTest, ControllerButtonsAndStickChangeTheControls) {
    // A window from the dummy driver never has the focus; the controls must still be read.
    WindowHandle window = CreateMainWindow(QuietWindowProc, "DEFAULT", 640, 480);
    ASSERT_NE(window, nullptr);
    mainWindow = window;
    AttachController();
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(joystickPresent, 1);
    DIDEVICEINSTANCE info{};
    ASSERT_EQ(GetDeviceInfo(joystickDevice, &info), DI_OK);
    EXPECT_STRNE(info.tszProductName, "");

    PollJoystick();
    ExpectAllUp();
    EXPECT_EQ(joystickState.lX, 0);
    EXPECT_EQ(joystickState.lY, 0);

    Button(SDL_CONTROLLER_BUTTON_A, true);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    PollJoystick();
    EXPECT_EQ(joystickState.lX, 1000);
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
    EXPECT_EQ(joystickRight, ButtonPressed);
    EXPECT_EQ(joystickLeft, ButtonUp);
    // Nothing moved since the last poll, so a second one turns Pressed into Held.
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonHeld);
    EXPECT_EQ(joystickRight, ButtonHeld);
    FrameInput sampled;
    SampleRealInput(&sampled);
    EXPECT_EQ(sampled.joyX, 1000) << "the recorder sees what the game reads";
    EXPECT_EQ(sampled.joyY, 0);
    // A bit mask: button 0 alone is bit 0, which gives 1.
    EXPECT_EQ(sampled.buttons, 1);

    Button(SDL_CONTROLLER_BUTTON_A, false);
    // The stick goes from full right to full left between two polls, so one update must both
    // release Right and press Left.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    PollJoystick();
    EXPECT_EQ(joystickState.lX, -1000);
    EXPECT_EQ(joystickState.lY, -1000);
    EXPECT_EQ(joystickButtons[0], ButtonReleased);
    EXPECT_EQ(joystickRight, ButtonReleased);
    EXPECT_EQ(joystickLeft, ButtonPressed);
    EXPECT_EQ(joystickUp, ButtonPressed);

    // A stick resting just off its centre reads as centred; the D-pad drives the axes too.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 2500);
    // Scaled plainly, 2500 of 32767 would read as about 76 of 1000; the rest zone makes it 0.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -2500);
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    PollJoystick();
    EXPECT_EQ(joystickState.lX, 0);
    EXPECT_EQ(joystickState.lY, 1000);
    // The hat angle is in hundredths of a degree clockwise from up, so down is 18000.
    EXPECT_EQ(joystickState.rgdwPOV[0], 18000u);
    EXPECT_EQ(joystickDown, ButtonPressed);
    EXPECT_EQ(joystickUp, ButtonReleased);
    EXPECT_EQ(joystickLeft, ButtonReleased);
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);

    // Face buttons first, then the shoulders.
    const struct {
        SDL_GameControllerButton pad;
        int button;
    } faces[] = {{SDL_CONTROLLER_BUTTON_B, 1},
                 {SDL_CONTROLLER_BUTTON_X, 2},
                 {SDL_CONTROLLER_BUTTON_Y, 3},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5}};
    for (const auto& face : faces) {
        // The previous round let its button go without a poll. After B, joystickButtons[1] would
        // still be Pressed and would read Released in X's round, where ButtonUp is expected.
        ResetInputValues();
        Button(face.pad, true);
        PollJoystick();
        for (int n = 0; n < 10; n++)
            EXPECT_EQ(joystickButtons[n], n == face.button ? ButtonPressed : ButtonUp)
                << "pad button " << face.pad << ", game button " << n;
        Button(face.pad, false);
    }

    // The device is released while its window still exists, and mainWindow is cleared once the
    // window is gone.
    ReleaseInput();
    DestroyMainWindow(window);
    mainWindow = nullptr;
}

TEST_F(SdlJoystickTest, UnpluggedControllerReportsInputLostAndIsFoundWhenPluggedBack) {
    AttachController();
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(joystickPresent, 1);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    PollJoystick();
    ASSERT_EQ(joystickButtons[0], ButtonPressed);

    Detach();
    DIJOYSTATE state{};
    EXPECT_EQ(GetDeviceState(joystickDevice, sizeof state, &state), DIERR_INPUTLOST);
    EXPECT_TRUE(Failed(Acquire(joystickDevice))) << "nothing to find while it is unplugged";
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonPressed) << "controls keep their values while lost";
    FrameInput sampled;
    // Starts with all bits set, so a 0 afterwards must have been written by the sampling.
    sampled.buttons = 0xFFFF;
    SampleRealInput(&sampled);
    EXPECT_EQ(sampled.buttons, 0) << "nothing to record from an unplugged joystick";
    EXPECT_EQ(joystickPresent, 1);

    // This is a new device with a new handle, so A has to be pressed again. InitJoystick is not
    // called a second time.
    AttachController();
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    PollJoystick(); // the first update finds it again, the rest read it
    // Held, not Pressed: the state kept from before the unplugging was Pressed, and A is down
    // again.
    EXPECT_EQ(joystickButtons[0], ButtonHeld);
    EXPECT_EQ(joystickLeft, ButtonPressed);
    EXPECT_EQ(GetDeviceState(joystickDevice, sizeof state, &state), DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
}

TEST_F(SdlJoystickTest, PlainJoystickGivesItsRawAxesHatsAndButtons) {
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 12, 1);
    ASSERT_FALSE(SDL_IsGameController(padIndex));
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(joystickPresent, 1);
    Axis(0, 32767);
    Axis(1, 1000); // no rest zone on a plain joystick
    ASSERT_EQ(SDL_JoystickSetVirtualHat(padHandle, 0, SDL_HAT_LEFT), 0);
    Button(9, true);
    Button(11, true);
    PollJoystick();
    EXPECT_EQ(joystickState.lX, 1000);
    // 1000 of 32767 scales to about 30 of 1000, a small value that a rest zone would have
    // swallowed.
    EXPECT_GT(joystickState.lY, 0);
    EXPECT_EQ(joystickState.rgdwPOV[0], 27000u);
    EXPECT_EQ(joystickState.rgbButtons[11], 0x80);
    // The hat points left while the stick is full right: here the hat leaves the axes alone,
    // unlike the controller's D-pad.
    EXPECT_EQ(joystickRight, ButtonPressed);
    EXPECT_EQ(joystickDown, ButtonPressed);
    EXPECT_EQ(joystickButtons[9], ButtonPressed);
    EXPECT_EQ(joystickButtons[0], ButtonUp);
}

} // namespace
