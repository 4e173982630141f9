// Keyboard key-state table and the joystick service: the input devices the game reads each frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/base/frame_input.h"
#include "platform/base/results.h"
#include "platform/run/window.h"

// ---- Keyboard ----

// Fills 256 bytes, one per virtual-key code, bit 0x80 set for a key that is down now (either
// Shift key sets VK_SHIFT). Scripted input stands in for the keyboard when it is on. Always true.
bool GetKeyboardState(uint8_t keys[256]);
// One key: the high bit (value 0xFF80 as a 16-bit number, so bit 0x80 too) when it is down.
int16_t GetKeyState(int32_t virtualKey);

// ---- Joystick ----

struct DirectInput;    // the input service object
struct JoystickDevice; // one opened joystick

// Identifies one attached joystick for as long as it stays attached.
struct InputGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(InputGuid) == 16, "an instance identifier is a 16-byte GUID");

// One attached device as enumeration describes it; the game keeps only guidInstance.
struct DIDEVICEINSTANCE {
    uint32_t dwSize;
    InputGuid guidInstance;
    InputGuid guidProduct;
    uint32_t dwDevType;
    char tszInstanceName[260]; // UTF-8
    char tszProductName[260];
};
static_assert(sizeof(DIDEVICEINSTANCE) == 560, "device-instance record layout");

// The standard joystick state record, 80 bytes, overwritten whole by every read.
struct DIJOYSTATE {
    int32_t lX;
    int32_t lY;
    int32_t lZ;
    int32_t lRx;
    int32_t lRy;
    int32_t lRz;
    int32_t rglSlider[2];
    uint32_t rgdwPOV[4];
    uint8_t rgbButtons[32];
};
static_assert(sizeof(DIJOYSTATE) == 80, "the standard joystick data format is 80 bytes");
static_assert(offsetof(DIJOYSTATE, lY) == 4 && offsetof(DIJOYSTATE, rglSlider) == 24 &&
                  offsetof(DIJOYSTATE, rgdwPOV) == 32 && offsetof(DIJOYSTATE, rgbButtons) == 48,
              "axis offsets are the ones range properties name");

// A data format: the record a device read fills.
struct DIDATAFORMAT {
    uint32_t dwDataSize;
};
// The standard joystick format: reads fill one DIJOYSTATE.
extern const DIDATAFORMAT c_dfDIJoystick;

struct DIPROPHEADER {
    uint32_t dwSize;
    uint32_t dwHeaderSize;
    uint32_t dwObj;
    uint32_t dwHow;
};
struct DIPROPRANGE {
    DIPROPHEADER diph;
    int32_t lMin;
    int32_t lMax;
};
static_assert(sizeof(DIPROPHEADER) == 16 && sizeof(DIPROPRANGE) == 24, "property record sizes");

constexpr uint32_t DIRECTINPUT_VERSION = 0x0700;
constexpr uint32_t DIDEVTYPE_JOYSTICK = 4;
constexpr uint32_t DIEDFL_ATTACHEDONLY = 1;
constexpr int32_t DIENUM_STOP = 0;
constexpr int32_t DIENUM_CONTINUE = 1;
constexpr uint32_t DISCL_EXCLUSIVE = 1;
constexpr uint32_t DISCL_NONEXCLUSIVE = 2;
constexpr uint32_t DISCL_FOREGROUND = 4;
constexpr uint32_t DISCL_BACKGROUND = 8;
constexpr uint32_t DIPROP_RANGE = 4;
constexpr uint32_t DIPH_DEVICE = 0;
constexpr uint32_t DIPH_BYOFFSET = 1;
constexpr uint32_t DIJOFS_X = 0;
constexpr uint32_t DIJOFS_Y = 4;

constexpr HResult DI_OK = 0;
constexpr HResult DI_NOEFFECT = 1; // success, nothing to do (already acquired, nothing to poll)
constexpr HResult DIERR_NOTFOUND = static_cast<HResult>(0x80070002);
constexpr HResult DIERR_OTHERAPPHASPRIO = static_cast<HResult>(0x80070005);
constexpr HResult DIERR_NOTACQUIRED = static_cast<HResult>(0x8007000C);
constexpr HResult DIERR_INVALIDPARAM = static_cast<HResult>(0x80070057);
constexpr HResult DIERR_ACQUIRED = static_cast<HResult>(0x800700AA);
constexpr HResult DIERR_DEVICENOTREG = static_cast<HResult>(0x80040154);
constexpr HResult DIERR_UNPLUGGED = static_cast<HResult>(0x80040209);

using EnumDevicesCallback = int32_t (*)(const DIDEVICEINSTANCE* instance, void* context);

// Starts the service (the joystick subsystem the first time). Fault point "DirectInputCreate".
HResult DirectInputCreate(void* instance, uint32_t version, DirectInput** out);
// Calls back once per attached joystick, in order, until the callback answers DIENUM_STOP.
HResult EnumDevices(DirectInput* input, uint32_t devType, EnumDevicesCallback callback,
                    void* context, uint32_t flags);
// Opens the joystick with this instance identifier. Fault point "CreateDevice".
HResult CreateDevice(DirectInput* input, const InputGuid& guid, JoystickDevice** out);
// Fault point "SetDataFormat"; refused while acquired.
HResult SetDataFormat(JoystickDevice* device, const DIDATAFORMAT* format);
// Foreground: the stick and buttons are read only while the window has the focus (where the
// window system gives focus; a window-less or dummy video driver has none to lose).
// Fault point "SetCooperativeLevelInput"; refused while acquired.
HResult SetCooperativeLevel(JoystickDevice* device, WindowHandle window, uint32_t flags);
// DIPROP_RANGE on one axis (by offset) or all (DIPH_DEVICE); refused while acquired.
HResult SetProperty(JoystickDevice* device, uint32_t property, const DIPROPHEADER* header);
// Starts reading. After input was lost (unplugged, focus gone) looks for the joystick again.
HResult Acquire(JoystickDevice* device);
HResult Unacquire(JoystickDevice* device);
HResult Poll(JoystickDevice* device);
// Fills `size` bytes of the data format's record: DIERR_INPUTLOST while the joystick is
// unplugged or the window lost the focus, DIERR_NOTACQUIRED before Acquire.
// Fault points "GetDeviceState" (a plain failure) and "InputLost" (the joystick drops out).
HResult GetDeviceState(JoystickDevice* device, uint32_t size, void* data);
// What enumeration said about the opened joystick.
HResult GetDeviceInfo(JoystickDevice* device, DIDEVICEINSTANCE* out);
void ReleaseDevice(JoystickDevice* device);
void ReleaseDirectInput(DirectInput* input);

// ---- Recording ----

// The real keyboard and the game's real joystick as one frame record (keys; stick in
// -1000..1000; buttons 0-9; the editor's keys and the mouse), for the recorder when it samples a
// frame. The stick and buttons stay 0 while no real joystick is acquired and readable.
void SampleRealInput(FrameInput* out);
// The input of the frame being built as one record, for the level editor, which reads its keys,
// the mouse and the controls from it alone: the scripted, replayed or recorded record, else the
// devices now (the wheel's steps since the last call). Its tick step means nothing here.
FrameInput ReadFrameInput();
