// The joystick's setup paths, its release, and what happens when a read fails: an unplugged
// joystick is acquired again, any other failure leaves the controls alone.
#include "tests/support/input_fixture.h"
#include "tests/support/headless_start.h"
#include "platform/base/faults.h"
#include "platform/base/texts.h"
#include "platform/base/sjis.h"
#include "shell/shell.h"
#include "platform/frame/frame.h"
#include "platform/run/clock.h"

namespace {

// The game text is held as Shift-JIS while the recorded message boxes are compared as UTF-8, so it
// is converted before the comparison.
std::string JoystickText() { return SjisToUtf8(kTextJoystickFailed); }

// Keyboard play goes on and the 14 controls stay Up while the stick and a button are pushed.
void ExpectKeyboardOnlyPlay(int frames = 3) {
    // Runs whole frames, so the frame number has moved on by the given count when it returns. The
    // stick is pushed left and down and all ten buttons are down, so a read that got through would
    // show in the checks below; the keys must still give a jump and a direction of 1.
    for (int f = 0; f < frames; f++) {
        FrameInput in;
        in.keys = kKeyShift | kKeyRight;
        in.joyX = -1000;
        in.joyY = 1000;
        // The ten low bits are set, one for each of the buttons 0 to 9 checked below.
        in.buttons = 0x3FF;
        // The script is indexed by frame number, so blank records fill the frames already past and
        // the last one falls on the current frame. At frame 2, for example, it has three records
        // and the input sits at index 2.
        std::vector<FrameInput> script(PlatformFrameNumber() + 1);
        script.back() = in;
        HeadlessScriptInput(script);
        PollJoystick();
        ReadKeyboard();
        EXPECT_EQ(jumpKeyHeld, 1);
        EXPECT_EQ(arrowDirection, 1);
        for (int n = 0; n < 10; n++)
            EXPECT_EQ(joystickButtons[n], ButtonUp);
        EXPECT_EQ(joystickLeft, ButtonUp);
        EXPECT_EQ(joystickDown, ButtonUp);
        // Moves the frame number on, so the next pass builds a script one record longer.
        PlatformEndFrame();
    }
}

// The plain successful setup: service and device both exist and no message box appears. In the
// scripted stick a positive x is right and a negative y is up.
TEST_F(InputTest, DefaultScriptedJoystickIsReadyAndRead) {
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(inputAvailable, 1);
    EXPECT_EQ(joystickPresent, 1);
    EXPECT_NE(directInput, nullptr);
    EXPECT_NE(joystickDevice, nullptr);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    SetFrame(Stick(1000, -1000, 1));
    PollJoystick();
    EXPECT_EQ(joystickRight, ButtonPressed);
    EXPECT_EQ(joystickUp, ButtonPressed);
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
    // Each of the 14 updates polls and reads the device by itself.
    EXPECT_EQ(FaultPasses("Poll"), 14);
    EXPECT_EQ(FaultPasses("GetDeviceState"), 14);
}

// The two live objects are the service and the one opened joystick. A second setup that kept the
// first pair would leave more than two.
TEST_F(InputTest, SettingUpAgainReleasesWhatTheFirstSetupHeld) {
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(HeadlessLiveInputObjects(), 2);
    ASSERT_EQ(InitJoystick(), 1);
    EXPECT_EQ(HeadlessLiveInputObjects(), 2);
    EXPECT_EQ(joystickPresent, 1);
}

// Missing input support is not a setup failure: InitJoystick still returns 1, and the flags alone
// tell that there is no joystick.
TEST_F(InputTest, NoInputServiceMeansKeyboardOnlyWithoutAMessage) {
    SetFault("DirectInputCreate");
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(inputAvailable, 0);
    EXPECT_EQ(joystickPresent, 0);
    EXPECT_EQ(directInput, nullptr);
    // Setup ends at the missing service, before it looks for any joystick.
    EXPECT_EQ(FaultPasses("EnumDevices"), 0);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    ExpectKeyboardOnlyPlay();
    EXPECT_EQ(FaultPasses("GetDeviceState"), 0);
}

// Having no joystick differs from having no service: inputAvailable stays 1 and the service
// remains allocated, so ReleaseInput still has one object to free.
TEST_F(InputTest, NoJoystickKeepsTheServiceUntilRelease) {
    HeadlessSetJoysticks(0);
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(inputAvailable, 1);
    EXPECT_EQ(joystickPresent, 0);
    EXPECT_NE(directInput, nullptr);
    EXPECT_EQ(joystickDevice, nullptr);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    ExpectKeyboardOnlyPlay();
    EXPECT_EQ(HeadlessLiveInputObjects(), 1);
    ReleaseInput();
    EXPECT_EQ(inputAvailable, 0);
    EXPECT_EQ(HeadlessLiveInputObjects(), 0);
}

TEST_F(InputTest, FirstJoystickFailsWithOneBoxAndTheSecondIsUsed) {
    // Three joysticks, with bit 0 of the mask making the first one fail to open.
    HeadlessSetJoysticks(3, 0b001);
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(joystickPresent, 1);
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Error");
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, JoystickText());
    DIDEVICEINSTANCE info{};
    ASSERT_EQ(GetDeviceInfo(joystickDevice, &info), DI_OK);
    // The instance ids count from 1, so 2 is the joystick at index 1.
    EXPECT_EQ(info.guidInstance.data1, 2u) << "the second joystick is the one kept";
    // Enumeration stopped at the second: the third was never opened.
    EXPECT_EQ(FaultPasses("CreateDevice"), 2);
    // The service and the second joystick; the failed first one left nothing behind.
    EXPECT_EQ(HeadlessLiveInputObjects(), 2);
    SetFrame(Stick(0, 0, 1));
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
}

// A joystick that cannot be opened is skipped after its message, so with two failures setup still
// returns 1 and keeps the service.
TEST_F(InputTest, EveryJoystickFailingGivesABoxEachAndNoJoystick) {
    HeadlessSetJoysticks(2);
    SetFault("CreateDevice");
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(HeadlessMessageBoxes().size(), 2u);
    EXPECT_EQ(inputAvailable, 1);
    EXPECT_EQ(joystickPresent, 0);
    ExpectKeyboardOnlyPlay();
}

// This is the case where InitJoystick returns 0: a joystick was opened but could not be
// configured. Setup then frees the device and the service itself and shows no box, unlike a
// failure to open.
TEST_F(InputTest, ConfigurationFailureReleasesEverythingAndKeyboardPlayGoesOn) {
    for (const char* step : {"SetDataFormat", "SetCooperativeLevelInput"}) {
        SCOPED_TRACE(step);
        // Each pass starts from a fresh backend and fresh control values, so the second step is
        // not judged on what the first one left.
        HeadlessReset();
        ResetInputValues();
        SetFault(step);
        EXPECT_EQ(InitJoystick(), 0);
        EXPECT_EQ(inputAvailable, 0);
        EXPECT_EQ(joystickPresent, 0);
        EXPECT_EQ(directInput, nullptr);
        EXPECT_EQ(joystickDevice, nullptr);
        EXPECT_EQ(HeadlessLiveInputObjects(), 0);
        EXPECT_TRUE(HeadlessMessageBoxes().empty());
        // Configuration comes before Acquire, so a failed step means it was never tried.
        EXPECT_EQ(FaultPasses("Acquire"), 0);
        // Nothing touches the released device afterwards (the sanitizer would see it).
        ExpectKeyboardOnlyPlay();
        EXPECT_EQ(FaultPasses("Poll"), 0);
        // Setup has already released everything, so both calls find nothing to free and must not
        // free it again.
        ReleaseInput();
        ReleaseInput();
        EXPECT_EQ(HeadlessLiveInputObjects(), 0);
    }
}

// Unlike the configuration steps, a failure to set the range or to acquire does not fail the
// setup, and the joystick still counts as present.
TEST_F(InputTest, RangeAndAcquireResultsAreNotExamined) {
    SetFault("SetProperty");
    SetFault("Acquire");
    EXPECT_EQ(InitJoystick(), 1);
    EXPECT_EQ(joystickPresent, 1);
    // The device never got acquired: its reads fail and the controls keep their values.
    SetFrame(Stick(1000, 0, 1));
    joystickRight = ButtonHeld;
    PollJoystick();
    EXPECT_EQ(joystickRight, ButtonHeld);
    // Button 0 is pushed in the script, so a read that got through would have made it
    // ButtonPressed.
    EXPECT_EQ(joystickButtons[0], ButtonUp);
}

TEST_F(InputTest, ReleaseTwiceOrWithoutJoystickHasNoFurtherEffect) {
    // Release before any setup must cope with null pointers.
    ReleaseInput();
    EXPECT_EQ(inputAvailable, 0);
    ASSERT_EQ(InitJoystick(), 1);
    SetFrame(Stick(-1000, 0, 1));
    PollJoystick();
    ASSERT_EQ(joystickLeft, ButtonPressed);
    ReleaseInput();
    EXPECT_EQ(HeadlessLiveInputObjects(), 0);
    EXPECT_EQ(joystickPresent, 0);
    EXPECT_EQ(inputAvailable, 0);
    ReleaseInput();
    EXPECT_EQ(HeadlessLiveInputObjects(), 0);
    // The controls keep their last values and polling leaves them alone.
    PlatformEndFrame();
    PollJoystick();
    // A read on a second frame would have turned ButtonPressed into ButtonHeld or ButtonReleased,
    // so the unchanged value shows that nothing was read.
    EXPECT_EQ(joystickLeft, ButtonPressed);
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
}

TEST_F(InputTest, UnpluggedJoystickIsAcquiredAgainWhenPluggedBack) {
    ASSERT_EQ(InitJoystick(), 1);
    SetFrame(Stick(1000, 0, 1));
    PollJoystick();
    ASSERT_EQ(joystickRight, ButtonPressed);
    const int acquiresAtStart = FaultPasses("Acquire");

    PlatformEndFrame();
    HeadlessSetJoystickAttached(0, false);
    // The script has everything let go, so a read that worked would release the controls; that
    // they stay pressed shows the old values were kept.
    SetFrame(Stick(0, 0, 0));
    PollJoystick();
    // Every update saw input lost, tried to acquire and kept its value.
    EXPECT_EQ(FaultPasses("Acquire") - acquiresAtStart, 14);
    EXPECT_EQ(joystickRight, ButtonPressed);
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
    EXPECT_EQ(joystickPresent, 1);

    PlatformEndFrame();
    HeadlessSetJoystickAttached(0, true);
    SetFrame(Stick(0, -1000, 0));
    PollJoystick();
    // The first update found it again and the following ones read normally.
    EXPECT_EQ(FaultPasses("Acquire") - acquiresAtStart, 15);
    // Up is updated first, so its update spends this frame on acquiring and misses the push; the
    // stick is up, yet the control stays ButtonUp until a later frame.
    EXPECT_EQ(joystickUp, ButtonUp) << "the first update only re-acquired";
    EXPECT_EQ(joystickRight, ButtonReleased);
    EXPECT_EQ(joystickButtons[0], ButtonReleased);
}

TEST_F(InputTest, InputLostMidFrameIsRecoveredByTheFirstUpdateThatSeesIt) {
    ASSERT_EQ(InitJoystick(), 1);
    const int acquiresAtStart = FaultPasses("Acquire");
    // Two reads pass and then one fails. Left is the third control updated, so it is the one that
    // loses its read.
    SetFault("InputLost", 2, 1); // the third read of the frame
    SetFrame(Stick(-1000, 1000, 0));
    PollJoystick();
    EXPECT_EQ(FaultPasses("Acquire") - acquiresAtStart, 1);
    EXPECT_EQ(joystickUp, ButtonUp);
    EXPECT_EQ(joystickDown, ButtonPressed);
    EXPECT_EQ(joystickLeft, ButtonUp) << "the update that lost the input keeps its value";
    EXPECT_EQ(joystickRight, ButtonUp);
    PlatformEndFrame();
    SetFrame(Stick(-1000, 1000, 0));
    PollJoystick();
    EXPECT_EQ(joystickLeft, ButtonPressed);
    // Down was read on both frames and is now held, while Left missed the first one and only now
    // becomes pressed, a frame late.
    EXPECT_EQ(joystickDown, ButtonHeld);
}

// Only lost input leads to a new Acquire. A general read failure is left alone, since the device
// is still acquired.
TEST_F(InputTest, OtherReadFailuresKeepValuesAndDoNotAcquire) {
    ASSERT_EQ(InitJoystick(), 1);
    SetFrame(Stick(0, 1000, 1 << 3));
    PollJoystick();
    ASSERT_EQ(joystickDown, ButtonPressed);
    const int acquiresAtStart = FaultPasses("Acquire");
    // With no counts given the fault goes on failing until ClearFaults, here through all three
    // frames.
    SetFault("GetDeviceState");
    for (int f = 0; f < 3; f++) {
        PlatformEndFrame();
        SetFrame(Stick(1000, 0, 0));
        PollJoystick();
    }
    EXPECT_EQ(FaultPasses("Acquire"), acquiresAtStart);
    EXPECT_EQ(joystickDown, ButtonPressed);
    EXPECT_EQ(joystickRight, ButtonUp);
    EXPECT_EQ(joystickButtons[3], ButtonPressed);
    ClearFaults();
    PlatformEndFrame();
    SetFrame(Stick(1000, 0, 0));
    PollJoystick();
    // The change is worked out from the kept value: Down was still ButtonPressed, so the centred y
    // axis now releases it.
    EXPECT_EQ(joystickDown, ButtonReleased);
    EXPECT_EQ(joystickRight, ButtonPressed);
}

// Losing the focus acts like lost input: reads fail and values stay, and the first update after
// the focus returns acquires the device. That update is Up's, at rest here, so Right and button 0
// are read in the same frame.
TEST_F(InputTest, StickAndButtonsAreReadOnlyWhileTheWindowHasTheFocus) {
    ASSERT_EQ(InitJoystick(), 1);
    HeadlessSetWindowFocus(false);
    SetFrame(Stick(1000, 0, 1));
    PollJoystick();
    EXPECT_EQ(joystickRight, ButtonUp);
    EXPECT_EQ(joystickButtons[0], ButtonUp);
    HeadlessSetWindowFocus(true);
    PlatformEndFrame();
    SetFrame(Stick(1000, 0, 1));
    PollJoystick();
    EXPECT_EQ(joystickRight, ButtonPressed) << "focus back: the first update re-acquired";
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
}

// Without the focus at setup the joystick is still kept as present, and polling acquires it later,
// so the setup need not be run again.
TEST_F(InputTest, WindowWithoutTheFocusAtSetupReadsTheJoystickOnceItHasIt) {
    HeadlessSetWindowFocus(false);
    ASSERT_EQ(InitJoystick(), 1);
    ASSERT_EQ(joystickPresent, 1);
    SetFrame(Stick(0, 0, 1));
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonUp);
    HeadlessSetWindowFocus(true);
    PlatformEndFrame();
    SetFrame(Stick(0, 0, 1));
    PollJoystick();
    EXPECT_EQ(joystickButtons[0], ButtonPressed);
}

// Calls the input service directly, because the joystick has to vanish between SetDataFormat and
// Acquire, which InitJoystick would run through in one go.
TEST_F(InputTest, JoystickUnpluggedDuringSetupIsReadOncePluggedIn) {
    // Opened, then gone before Acquire.
    DirectInput* input = nullptr;
    ASSERT_EQ(DirectInputCreate(nullptr, DIRECTINPUT_VERSION, &input), DI_OK);
    JoystickDevice* device = nullptr;
    ASSERT_EQ(CreateDevice(input, InputGuid{1, 0, 0, {}}, &device), DI_OK);
    ASSERT_EQ(SetDataFormat(device, &c_dfDIJoystick), DI_OK);
    HeadlessSetJoystickAttached(0, false);
    EXPECT_EQ(Acquire(device), DIERR_UNPLUGGED);
    DIJOYSTATE state{};
    // After the failed Acquire a read reports lost input rather than DIERR_NOTACQUIRED. Lost input
    // is the result that makes polling try to acquire again.
    EXPECT_EQ(GetDeviceState(device, sizeof state, &state), DIERR_INPUTLOST);
    HeadlessSetJoystickAttached(0, true);
    EXPECT_EQ(Acquire(device), DI_OK);
    EXPECT_EQ(GetDeviceState(device, sizeof state, &state), DI_OK);
    ReleaseDevice(device);
    ReleaseDirectInput(input);
}

// Uses no fixture, so it starts and resets the headless backend itself. The steps build on one
// another: the device's format, acquired state and ranges carry over from one check to the next.
TEST(InputService, DeviceRulesHoldOutsideTheGame) {
    ASSERT_TRUE(StartHeadless());
    DirectInput* input = nullptr;
    ASSERT_EQ(DirectInputCreate(nullptr, DIRECTINPUT_VERSION, &input), DI_OK);
    std::vector<uint32_t> seen;
    // The lambda captures nothing so that it can serve as a plain callback; the list reaches it
    // through the context pointer.
    auto collect = [](const DIDEVICEINSTANCE* i, void* context) -> int32_t {
        static_cast<std::vector<uint32_t>*>(context)->push_back(i->guidInstance.data1);
        return DIENUM_CONTINUE;
    };
    HeadlessSetJoysticks(3);
    // The index counts from 0 and the ids from 1, so this unplugs the joystick with id 2. The
    // others keep their ids, which gives 1 and 3 below.
    HeadlessSetJoystickAttached(1, false);
    EnumDevices(input, DIDEVTYPE_JOYSTICK, collect, &seen, DIEDFL_ATTACHEDONLY);
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 3}));

    JoystickDevice* third = nullptr;
    ASSERT_EQ(CreateDevice(input, InputGuid{3, 0, 0, {}}, &third), DI_OK);
    ReleaseDevice(third);
    JoystickDevice* device = nullptr;
    EXPECT_EQ(CreateDevice(input, InputGuid{2, 0, 0, {}}, &device), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(CreateDevice(input, InputGuid{1, 0, 0, {}}, &device), DI_OK);

    DIJOYSTATE state{};
    // The data format must be set before the device can be acquired or read; once it is set,
    // reading too early gives DIERR_NOTACQUIRED instead.
    EXPECT_EQ(Acquire(device), DIERR_INVALIDPARAM) << "no data format yet";
    EXPECT_EQ(GetDeviceState(device, sizeof state, &state), DIERR_INVALIDPARAM);
    ASSERT_EQ(SetDataFormat(device, &c_dfDIJoystick), DI_OK);
    EXPECT_EQ(GetDeviceState(device, sizeof state, &state), DIERR_NOTACQUIRED);
    // Foreground alone is refused: the level must also say whether the access is exclusive.
    EXPECT_EQ(SetCooperativeLevel(device, nullptr, DISCL_FOREGROUND), DIERR_INVALIDPARAM);
    ASSERT_EQ(SetCooperativeLevel(device, nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);

    // Before its range is set an axis reads 0..65535 with the centre at rest.
    ASSERT_EQ(Acquire(device), DI_OK);
    EXPECT_EQ(Acquire(device), DI_NOEFFECT);
    ASSERT_EQ(GetDeviceState(device, sizeof state, &state), DI_OK);
    // Half of 65535, rounded down.
    EXPECT_EQ(state.lX, 32767);
    EXPECT_EQ(state.rgdwPOV[0], 0xFFFFFFFFu);
    EXPECT_EQ(GetDeviceState(device, 40, &state), DIERR_INVALIDPARAM);

    DIPROPRANGE range{
        {sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), DIJOFS_Y, DIPH_BYOFFSET}, -1000, 1000};
    // A property cannot be changed while the device is acquired, so the same call succeeds after
    // Unacquire.
    EXPECT_EQ(SetProperty(device, DIPROP_RANGE, &range.diph), DIERR_ACQUIRED);
    ASSERT_EQ(Unacquire(device), DI_OK);
    EXPECT_EQ(SetProperty(device, DIPROP_RANGE, &range.diph), DI_OK);
    range.diph.dwObj = 48;
    EXPECT_EQ(SetProperty(device, DIPROP_RANGE, &range.diph), DIERR_NOTFOUND);
    range.diph.dwObj = DIJOFS_X;
    // X gets a different range from Y to show that each axis is scaled by its own.
    range.lMin = 0;
    range.lMax = 100;
    ASSERT_EQ(SetProperty(device, DIPROP_RANGE, &range.diph), DI_OK);
    ASSERT_EQ(Acquire(device), DI_OK);
    FrameInput in;
    in.joyX = 1000;
    in.joyY = -1000;
    HeadlessScriptInput({in});
    ASSERT_EQ(GetDeviceState(device, sizeof state, &state), DI_OK);
    // The script's -1000 to 1000 is mapped onto the axis range: 1000 is the far end, so X reads
    // 100, while Y keeps its -1000 because its range is the same as the script's.
    EXPECT_EQ(state.lX, 100);
    EXPECT_EQ(state.lY, -1000);

    ReleaseDevice(device);
    ReleaseDirectInput(input);
    EXPECT_EQ(HeadlessLiveInputObjects(), 0);
    HeadlessReset();
}

} // namespace

namespace {

// Another key changes nothing, while Escape frees the input objects inside OnKeyDown and posts
// WM_CLOSE. The release is checked before the message is taken off the queue, so it does not
// depend on the close being handled.
TEST_F(InputTest, EscapeReleasesInputBeforeTheCloseRequest) {
    ASSERT_EQ(InitJoystick(), 1);
    WindowHandle window =
        CreateMainWindow([](WindowHandle, uint32_t, uintptr_t, intptr_t) -> int32_t { return 0; },
                         "DEFAULT", 640, 480);
    ASSERT_NE(window, nullptr);
    OnKeyDown(VK_LEFT, window);
    EXPECT_EQ(joystickPresent, 1);
    Message m{};
    EXPECT_FALSE(PeekMessage(&m));

    OnKeyDown(VK_ESCAPE, window);
    EXPECT_EQ(joystickPresent, 0);
    EXPECT_EQ(inputAvailable, 0);
    EXPECT_EQ(HeadlessLiveInputObjects(), 0);
    ASSERT_TRUE(PeekMessage(&m));
    EXPECT_EQ(m.message, WM_CLOSE);
    EXPECT_EQ(m.window, window);
}

} // namespace
