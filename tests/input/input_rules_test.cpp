// The four-state control rule, the keyboard snapshot (Shift, arrow priority) and the stick
// thresholds, through the game's input operations on scripted devices.
#include "tests/support/input_fixture.h"
#include "platform/frame/frame.h"
#include "platform/run/clock.h"

namespace {

// Checks how the raw level of a button, key or stick axis turns into Up, Pressed, Held or
// Released, and how the keyboard is reduced to one arrow direction and a jump flag. A test puts
// device input in place with SetFrame or a whole script, samples it through PollJoystick,
// ReadKeyboard or a single-control update, and compares the resulting globals or locals. Button
// states depend on their previous value, so the tests that poll the joystick over several cases
// reset the values and initialise it again before each one.
struct Transition {
    ButtonState previous;
    bool down;
    ButtonState expected;
};
// Every previous value with the control down and not down.
constexpr Transition kTransitions[] = {
    {ButtonUp, true, ButtonPressed},    {ButtonUp, false, ButtonUp},
    {ButtonPressed, true, ButtonHeld},  {ButtonPressed, false, ButtonReleased},
    {ButtonReleased, true, ButtonHeld}, {ButtonReleased, false, ButtonUp},
    {ButtonHeld, true, ButtonHeld},     {ButtonHeld, false, ButtonReleased},
};

TEST_F(InputTest, TransitionTableHoldsForJoystickButtonsStickAndKeys) {
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(joystickPresent, 1);
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(testing::Message() << "previous " << t.previous << " down " << t.down);
        EXPECT_EQ(NextButtonState(t.previous, t.down), t.expected);

        // One frame serves both joystick checks: bit 7 holds button 7 down while x 1000 pushes the
        // stick fully right.
        SetFrame(Stick(t.down ? 1000 : 0, 0, t.down ? 1 << 7 : 0));
        // The update functions work out the new state from the variable passed in and overwrite
        // it, so each check gets its own copy of the previous state.
        ButtonState button = t.previous, right = t.previous;
        UpdateJoystickControl(7, button);
        UpdateJoystickControl(kControlRight, right);
        EXPECT_EQ(button, t.expected);
        EXPECT_EQ(right, t.expected);

        SetFrame(Keys(t.down ? kKeyLeft : 0));
        ButtonState key = t.previous;
        UpdateKeyState(VK_LEFT, key);
        EXPECT_EQ(key, t.expected);
    }
}

TEST_F(InputTest, SequencesOverFramesFollowTheRule) {
    struct Case {
        const char* name;
        std::vector<bool> down;
        std::vector<ButtonState> expected;
    };
    // Going down again straight after Released gives Held, not Pressed, so in the last case
    // Pressed appears only once.
    const Case cases[] = {
        {"one update", {true, false, false}, {ButtonPressed, ButtonReleased, ButtonUp}},
        {"three updates",
         {true, true, true, false, false},
         {ButtonPressed, ButtonHeld, ButtonHeld, ButtonReleased, ButtonUp}},
        {"released then down again",
         {true, false, true, true},
         {ButtonPressed, ButtonReleased, ButtonHeld, ButtonHeld}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset a case would begin in the state the last one ended in; a button left
        // Held, for instance, would be released, not Up, on a first frame that is not down.
        ResetInputValues();
        ASSERT_EQ(InitJoystick(), 1);
        // Script entries line up with platform frame numbers, so the frames already ended are
        // filled with default input. If three have passed, the first scripted value lands at index
        // 3.
        std::vector<FrameInput> script(PlatformFrameNumber());
        for (bool d : c.down)
            script.push_back(Stick(0, 0, d ? 1 : 0));
        HeadlessScriptInput(script);
        for (size_t f = 0; f < c.down.size(); f++) {
            // Polled once per frame: a second poll of the same down frame would already turn
            // Pressed into Held. PlatformEndFrame then moves on to the next script entry.
            PollJoystick();
            EXPECT_EQ(joystickButtons[0], c.expected[f]) << "frame " << f;
            EXPECT_EQ(joystickButtons[1], ButtonUp);
            PlatformEndFrame();
        }
    }
}

TEST_F(InputTest, ArrowDirectionTakesTheFirstKeyInPriorityOrder) {
    struct Case {
        uint8_t keys;
        int32_t expected;
    };
    // Right, Left, Up and Down are tried in that order and the first one down wins, so Left with
    // Up and Down gives 2. Shift and Escape are not directions and leave 0.
    const Case cases[] = {
        {0, 0},
        {kKeyRight, 1},
        {kKeyLeft, 2},
        {kKeyUp, 3},
        {kKeyDown, 4},
        {kKeyRight | kKeyLeft, 1},
        {kKeyUp | kKeyDown, 3},
        {kKeyRight | kKeyUp, 1},
        {kKeyLeft | kKeyDown, 2},
        {kKeyLeft | kKeyUp | kKeyDown, 2},
        {kKeyRight | kKeyLeft | kKeyUp | kKeyDown, 1},
        {kKeyShift | kKeyEscape, 0},
    };
    for (const Case& c : cases) {
        SetFrame(Keys(c.keys));
        ReadKeyboard();
        EXPECT_EQ(arrowDirection, c.expected) << "keys " << int(c.keys);
    }
}

TEST_F(InputTest, ShiftIsALevelThatFollowsEachFrame) {
    // Shift is down in the first two frames and reads 1 in both; unlike a ButtonState, it does not
    // tell a new press from a held one.
    const uint8_t frames[] = {kKeyShift, kKeyShift | kKeyRight, 0, kKeyShift, kKeyLeft};
    const int32_t expected[] = {1, 1, 0, 1, 0};
    for (size_t f = 0; f < std::size(frames); f++) {
        SetFrame(Keys(frames[f]));
        ReadKeyboard();
        EXPECT_EQ(jumpKeyHeld, expected[f]) << "frame " << f;
        // The high bit of a key's entry in the snapshot marks it as down, so only that bit is
        // compared.
        EXPECT_EQ(keyboardState[VK_SHIFT] & 0x80, expected[f] ? 0x80 : 0);
        PlatformEndFrame();
    }
}

TEST_F(InputTest, KeyboardWorksWithoutAnyJoystickService) {
    // Set before InitJoystick, which still returns 1 when the service fails. Its result therefore
    // does not tell whether a joystick can be read; inputAvailable does.
    SetFault("DirectInputCreate");
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(inputAvailable, 0);
    SetFrame(Keys(kKeyShift | kKeyLeft));
    // Polling without a device must be harmless and leave the keyboard results alone.
    PollJoystick();
    ReadKeyboard();
    EXPECT_EQ(jumpKeyHeld, 1);
    EXPECT_EQ(arrowDirection, 2);
    ButtonState escape = ButtonUp;
    UpdateKeyState(VK_ESCAPE, escape);
    EXPECT_EQ(escape, ButtonUp);
}

TEST_F(InputTest, StickThresholdsAreTheCentreWithNoDeadZone) {
    struct Case {
        int32_t value;
        bool negative; // up or left
        bool positive; // down or right
    };
    // A single unit off centre already counts as a direction, and only exactly 0 is at rest.
    const Case cases[] = {
        {0, false, false},    {-1, true, false},   {1, false, true},
        {-1000, true, false}, {1000, false, true}, {-500, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        // Each value is tried on both axes. Starting afresh for each makes the expected state
        // Pressed; carried over, a direction still down would read Held.
        for (bool onX : {true, false}) {
            ResetInputValues();
            ASSERT_EQ(InitJoystick(), 1);
            SetFrame(onX ? Stick(c.value, 0) : Stick(0, c.value));
            PollJoystick();
            EXPECT_EQ(onX ? joystickState.lX : joystickState.lY, c.value);
            const ButtonState neg = onX ? joystickLeft : joystickUp;
            const ButtonState pos = onX ? joystickRight : joystickDown;
            // The axis that was not moved must stay Up both ways, which would catch the two axes
            // being swapped.
            const ButtonState otherNeg = onX ? joystickUp : joystickLeft;
            const ButtonState otherPos = onX ? joystickDown : joystickRight;
            EXPECT_EQ(neg, c.negative ? ButtonPressed : ButtonUp) << (onX ? "X" : "Y");
            EXPECT_EQ(pos, c.positive ? ButtonPressed : ButtonUp) << (onX ? "X" : "Y");
            EXPECT_EQ(otherNeg, ButtonUp);
            EXPECT_EQ(otherPos, ButtonUp);
        }
    }
}

TEST_F(InputTest, ButtonsMapOneToOneAndBeyondTenAreNeverDown) {
    ASSERT_EQ(InitJoystick(), 1);
    // The first, a middle and the last of the ten buttons are down together, so a shifted or
    // reversed mapping shows up.
    SetFrame(Stick(0, 0, (1 << 0) | (1 << 4) | (1 << 9)));
    PollJoystick();
    for (int n = 0; n < 10; n++)
        EXPECT_EQ(joystickButtons[n], n == 0 || n == 4 || n == 9 ? ButtonPressed : ButtonUp)
            << "button " << n;
    EXPECT_EQ(joystickState.rgbButtons[4], 0x80);
    EXPECT_EQ(joystickState.rgbButtons[5], 0);
    ButtonState outside = ButtonUp;
    UpdateJoystickControl(10, outside); // the Up code: stick at rest
    EXPECT_EQ(outside, ButtonUp);
    // 99 is neither a button nor a direction code, and such a control counts as not down.
    UpdateJoystickControl(99, outside);
    EXPECT_EQ(outside, ButtonUp);
}

// Values beyond the range are clamped to -1000 and 1000, not wrapped, so the sign survives and the
// stick still reads as left and down.
TEST_F(InputTest, ScriptedStickOutsideItsRangeIsKeptInside) {
    ASSERT_EQ(InitJoystick(), 1);
    SetFrame(Stick(-70000, 2000000));
    PollJoystick();
    EXPECT_EQ(joystickState.lX, -1000);
    EXPECT_EQ(joystickState.lY, 1000);
    EXPECT_EQ(joystickLeft, ButtonPressed);
    EXPECT_EQ(joystickDown, ButtonPressed);
}

} // namespace
