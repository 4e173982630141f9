// A fixture shared by the input tests: a fresh headless platform, the input part back at its
// start values, and one scripted frame at a time.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "input/input.h"
#include "platform/base/faults.h"
#include "platform/headless/controls.h"
#include "platform/run/clock.h"
#include "tests/support/headless_start.h"

// Gives each input test a fresh headless platform and input globals at their start values, then
// lets it script one frame's input and compare the resulting control states. Those globals outlive
// a test, so they are reset before each one, and tear-down checks that releasing the input leaves
// no live object behind.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        ResetInputValues();
    }
    void TearDown() override {
        ReleaseInput();
        EXPECT_EQ(HeadlessLiveInputObjects(), 0) << "an input object was not released";
    }

    static void ResetInputValues() {
        ReleaseInput();
        joystickUp = joystickDown = joystickLeft = joystickRight = ButtonUp;
        for (ButtonState& b : joystickButtons)
            b = ButtonUp;
        std::memset(&joystickState, 0, sizeof joystickState);
        std::memset(keyboardState, 0, sizeof keyboardState);
        jumpKeyHeld = 0;
        arrowDirection = 0;
    }

    // Makes `in` the input of the frame being built (and of no other).
    static void SetFrame(const FrameInput& in) {
        // The script is indexed by frame number from 0, so at frame 3 it holds three default
        // entries and then this one.
        std::vector<FrameInput> script(PlatformFrameNumber() + 1);
        script.back() = in;
        HeadlessScriptInput(script);
    }
    static FrameInput Keys(uint8_t keys) {
        FrameInput in;
        in.keys = keys;
        return in;
    }
    static FrameInput Stick(int32_t x, int32_t y, uint16_t buttons = 0) {
        FrameInput in;
        in.joyX = x;
        in.joyY = y;
        in.buttons = buttons;
        return in;
    }

    // Numbers the controls 0 to 13: up, down, left, right, then buttons 0 to 9, so button 2 is
    // control 6. The index isn't checked.
    static ButtonState* AllControls(int n) {
        static ButtonState* const controls[14] = {
            &joystickUp,         &joystickDown,       &joystickLeft,       &joystickRight,
            &joystickButtons[0], &joystickButtons[1], &joystickButtons[2], &joystickButtons[3],
            &joystickButtons[4], &joystickButtons[5], &joystickButtons[6], &joystickButtons[7],
            &joystickButtons[8], &joystickButtons[9]};
        return controls[n];
    }
    static void ExpectAllControls(ButtonState expected) {
        for (int n = 0; n < 14; n++)
            EXPECT_EQ(*AllControls(n), expected) << "control " << n;
    }
};
