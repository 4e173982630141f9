// The keyboard table and the joystick service over either the backend's real joysticks or the
// scripted ones of CurrentFrameInput() (headless runs and replays).
#include "platform/input/input.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>
#include "platform/backend/backend.h"
#include "platform/input/bindings.h"
#include "platform/run/clock.h"
#include "platform/controls.h"
#include "platform/base/faults.h"
#include "platform/backend/input_backend.h"

const DIDATAFORMAT c_dfDIJoystick{sizeof(DIJOYSTATE)};

// Axis offsets in the standard record, in the order of JoystickSample::axes.
static constexpr uint32_t kAxisOffsets[8] = {0, 4, 8, 12, 16, 20, 24, 28};
static constexpr int kAxes = 8;

struct DirectInput {
    bool scripted = false;
};

struct JoystickDevice {
    bool scripted = false;
    int scriptIndex = -1;
    BackendJoystick* real = nullptr;
    DIDEVICEINSTANCE info{};
    bool formatSet = false;
    uint32_t cooperation = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    int32_t rangeMin[kAxes] = {0, 0, 0, 0, 0, 0, 0, 0};
    int32_t rangeMax[kAxes] = {65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535};
    bool acquired = false;
    // Dropped out while acquired (unplugged, or the window lost the focus): reads report input
    // lost until an Acquire gets it back.
    bool lost = false;
};

namespace {
// Lifetime: the process; ResetInputState puts the script back for the next test.
struct ScriptedJoysticks {
    int count = 1;
    uint32_t createFails = 0;
    uint32_t detached = 0;
    bool focused = true;
};
ScriptedJoysticks script;
int liveObjects = 0;
// Devices on real joysticks, oldest first: the recorder samples the first readable one.
std::vector<JoystickDevice*> realDevices;

constexpr int kMaxScripted = 32;

bool ScriptAttached(int index) {
    return index >= 0 && index < script.count && index < kMaxScripted &&
           !(script.detached & (1u << index));
}

void Describe(DIDEVICEINSTANCE* out, uint32_t instanceId, const uint8_t product[16],
              const char* name) {
    std::memset(out, 0, sizeof *out);
    out->dwSize = sizeof *out;
    out->guidInstance.data1 = instanceId;
    std::memcpy(&out->guidProduct, product, sizeof out->guidProduct);
    out->dwDevType = DIDEVTYPE_JOYSTICK;
    std::snprintf(out->tszInstanceName, sizeof out->tszInstanceName, "%s", name);
    std::snprintf(out->tszProductName, sizeof out->tszProductName, "%s", name);
}

// The scripted joysticks are numbered from 1 so that no identifier is all zero.
void DescribeScripted(int index, DIDEVICEINSTANCE* out) {
    static const uint8_t product[16] = {'s', 'c', 'r', 'i', 'p', 't'};
    char name[32];
    std::snprintf(name, sizeof name, "Scripted joystick %d", index + 1);
    Describe(out, static_cast<uint32_t>(index + 1), product, name);
}

bool HasFocus(const JoystickDevice* device) {
    return device->scripted ? script.focused : BackendWindowHasFocus();
}

bool Attached(const JoystickDevice* device) {
    return device->scripted ? ScriptAttached(device->scriptIndex)
                            : BackendJoystickAttached(device->real);
}

void SampleScripted(JoystickSample* out) {
    const FrameInput& in = CurrentFrameInput();
    std::memset(out, 0, sizeof *out);
    out->axisMin = -1000;
    out->axisMax = 1000;
    // A replay file may carry anything: keep the stick inside its range.
    out->axes[0] = std::clamp(in.joyX, -1000, 1000);
    out->axes[1] = std::clamp(in.joyY, -1000, 1000);
    for (uint32_t& pov : out->pov)
        pov = 0xFFFFFFFFu;
    for (int n = 0; n < 10; n++)
        out->buttons[n] = (in.buttons >> n) & 1 ? 0x80 : 0;
}

void FillState(const JoystickDevice* device, const JoystickSample& sample, DIJOYSTATE* out) {
    int32_t axes[kAxes];
    for (int a = 0; a < kAxes; a++)
        axes[a] = ScaleAxis(sample.axes[a], sample.axisMin, sample.axisMax, device->rangeMin[a],
                            device->rangeMax[a]);
    out->lX = axes[0];
    out->lY = axes[1];
    out->lZ = axes[2];
    out->lRx = axes[3];
    out->lRy = axes[4];
    out->lRz = axes[5];
    out->rglSlider[0] = axes[6];
    out->rglSlider[1] = axes[7];
    std::memcpy(out->rgdwPOV, sample.pov, sizeof out->rgdwPOV);
    std::memcpy(out->rgbButtons, sample.buttons, sizeof out->rgbButtons);
}

// The real keyboard as the player's bindings make it, with the controls held on the screen's
// touch buttons over it: what the game reads, and what a recording writes.
void ReadRealControls(uint8_t keys[256]) {
    uint8_t keyboard[256];
    BackendReadKeys(keyboard);
    BindKeyboard(keyboard, keys);
    const uint8_t touch = BackendTouchHeld();
    if (touch & kTouchLeft) keys[VK_LEFT] = 0x80;
    if (touch & kTouchRight) keys[VK_RIGHT] = 0x80;
    if (touch & kTouchJump) keys[VK_SHIFT] = 0x80;
}

// A real joystick read as the player's bindings make it.
void ReadBoundJoystick(BackendJoystick* joystick, JoystickSample* out) {
    BackendJoystickRead(joystick, out);
    BindPadSample(out);
}
} // namespace

// ---- Keyboard ----

bool GetKeyboardState(uint8_t keys[256]) {
    if (!PlatformScriptedInput()) {
        ReadRealControls(keys);
        return true;
    }
    std::memset(keys, 0, 256);
    const uint8_t held = CurrentFrameInput().keys;
    if (held & kKeyShift) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    if (held & kKeyLeft) keys[VK_LEFT] = 0x80;
    if (held & kKeyRight) keys[VK_RIGHT] = 0x80;
    if (held & kKeyUp) keys[VK_UP] = 0x80;
    if (held & kKeyDown) keys[VK_DOWN] = 0x80;
    if (held & kKeyEscape) keys[VK_ESCAPE] = 0x80;
    for (const EditKeyEntry& key : kEditKeys)
        if (CurrentFrameInput().editKeys & key.bit) keys[key.vk] = 0x80;
    return true;
}

int16_t GetKeyState(int32_t virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    uint8_t keys[256];
    GetKeyboardState(keys);
    return keys[virtualKey] & 0x80 ? static_cast<int16_t>(0xFF80) : 0;
}

// ---- Joystick ----

HResult DirectInputCreate(void*, uint32_t version, DirectInput** out) {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (FaultHit("DirectInputCreate")) return DIERR_GENERIC;
    if (version > DIRECTINPUT_VERSION) return DIERR_GENERIC;
    const bool scripted = PlatformScriptedInput();
    // Without a joystick subsystem there are simply no joysticks to enumerate.
    if (!scripted) BackendJoystickStart();
    *out = new DirectInput{scripted};
    liveObjects++;
    return DI_OK;
}

HResult EnumDevices(DirectInput* input, uint32_t devType, EnumDevicesCallback callback,
                    void* context, uint32_t) {
    if (!input || !callback) return DIERR_INVALIDPARAM;
    if (FaultHit("EnumDevices")) return DIERR_GENERIC;
    if ((devType & 0xFF) != 0 && (devType & 0xFF) != DIDEVTYPE_JOYSTICK) return DI_OK;
    // The list is taken first, so that a callback that opens devices does not change it.
    std::vector<DIDEVICEINSTANCE> found;
    if (input->scripted) {
        for (int i = 0; i < std::min(script.count, kMaxScripted); i++) {
            if (!ScriptAttached(i)) continue;
            DescribeScripted(i, &found.emplace_back());
        }
    } else {
        const int count = BackendJoystickCount();
        for (int i = 0; i < count; i++) {
            BackendJoystickInfo info{};
            if (!BackendJoystickDescribe(i, &info)) continue;
            Describe(&found.emplace_back(), static_cast<uint32_t>(info.instanceId), info.product,
                     info.name);
        }
    }
    for (const DIDEVICEINSTANCE& instance : found)
        if (callback(&instance, context) == DIENUM_STOP) break;
    return DI_OK;
}

HResult CreateDevice(DirectInput* input, const InputGuid& guid, JoystickDevice** out) {
    if (!input || !out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (FaultHit("CreateDevice")) return DIERR_GENERIC;
    auto device = new JoystickDevice;
    device->scripted = input->scripted;
    if (input->scripted) {
        const int index = static_cast<int>(guid.data1) - 1;
        if (!ScriptAttached(index) || (script.createFails & (1u << index))) {
            delete device;
            return DIERR_DEVICENOTREG;
        }
        device->scriptIndex = index;
        DescribeScripted(index, &device->info);
    } else {
        const int32_t instanceId = static_cast<int32_t>(guid.data1);
        const int count = BackendJoystickCount();
        BackendJoystickInfo info{};
        bool known = false;
        for (int i = 0; i < count && !known; i++)
            known = BackendJoystickDescribe(i, &info) && info.instanceId == instanceId;
        device->real = known ? BackendJoystickOpen(instanceId) : nullptr;
        if (!device->real) {
            delete device;
            return DIERR_DEVICENOTREG;
        }
        Describe(&device->info, guid.data1, info.product, info.name);
        realDevices.push_back(device);
    }
    liveObjects++;
    *out = device;
    return DI_OK;
}

HResult SetDataFormat(JoystickDevice* device, const DIDATAFORMAT* format) {
    if (!device || !format) return DIERR_INVALIDPARAM;
    if (FaultHit("SetDataFormat")) return DIERR_GENERIC;
    if (device->acquired) return DIERR_ACQUIRED;
    if (format->dwDataSize != sizeof(DIJOYSTATE)) return DIERR_INVALIDPARAM;
    device->formatSet = true;
    return DI_OK;
}

HResult SetCooperativeLevel(JoystickDevice* device, WindowHandle, uint32_t flags) {
    if (!device) return DIERR_INVALIDPARAM;
    if (FaultHit("SetCooperativeLevelInput")) return DIERR_GENERIC;
    if (device->acquired) return DIERR_ACQUIRED;
    const uint32_t sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const uint32_t when = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if (sharing == 0 || sharing == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE))
        return DIERR_INVALIDPARAM;
    if (when == 0 || when == (DISCL_FOREGROUND | DISCL_BACKGROUND)) return DIERR_INVALIDPARAM;
    device->cooperation = flags;
    return DI_OK;
}

HResult SetProperty(JoystickDevice* device, uint32_t property, const DIPROPHEADER* header) {
    if (!device || !header) return DIERR_INVALIDPARAM;
    if (FaultHit("SetProperty")) return DIERR_GENERIC;
    if (property != DIPROP_RANGE) return DIERR_INVALIDPARAM;
    if (header->dwSize != sizeof(DIPROPRANGE) || header->dwHeaderSize != sizeof(DIPROPHEADER))
        return DIERR_INVALIDPARAM;
    if (device->acquired) return DIERR_ACQUIRED;
    const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
    if (range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
    if (header->dwHow == DIPH_DEVICE && header->dwObj == 0) {
        std::fill(std::begin(device->rangeMin), std::end(device->rangeMin), range->lMin);
        std::fill(std::begin(device->rangeMax), std::end(device->rangeMax), range->lMax);
        return DI_OK;
    }
    if (header->dwHow != DIPH_BYOFFSET) return DIERR_INVALIDPARAM;
    for (int a = 0; a < kAxes; a++) {
        if (kAxisOffsets[a] != header->dwObj) continue;
        device->rangeMin[a] = range->lMin;
        device->rangeMax[a] = range->lMax;
        return DI_OK;
    }
    return DIERR_NOTFOUND;
}

HResult Acquire(JoystickDevice* device) {
    if (!device) return DIERR_INVALIDPARAM;
    if (FaultHit("Acquire")) return DIERR_GENERIC;
    if (!device->formatSet) return DIERR_INVALIDPARAM;
    if (device->acquired && !device->lost) return DI_NOEFFECT;
    // Refused for want of the focus or of the joystick itself, the device counts as lost, not
    // as never acquired: its reads then report input lost, and the reader's own Acquire on
    // that gets it once the window has the focus or the joystick is back. (A window that gets
    // the focus only after setup would otherwise never read its joystick.)
    if ((device->cooperation & DISCL_FOREGROUND) && !HasFocus(device)) {
        device->lost = true;
        return DIERR_OTHERAPPHASPRIO;
    }
    if (!Attached(device)) {
        // Plugged back in? A scripted joystick keeps its number; a real one is looked for.
        if (device->scripted || !BackendJoystickReattach(device->real)) {
            device->lost = true;
            return DIERR_UNPLUGGED;
        }
    }
    device->acquired = true;
    device->lost = false;
    return DI_OK;
}

HResult Unacquire(JoystickDevice* device) {
    if (!device) return DIERR_INVALIDPARAM;
    if (!device->acquired) return DI_NOEFFECT;
    device->acquired = false;
    device->lost = false;
    return DI_OK;
}

HResult Poll(JoystickDevice* device) {
    if (!device) return DIERR_INVALIDPARAM;
    if (FaultHit("Poll")) return DIERR_GENERIC;
    if (!device->acquired) return DIERR_NOTACQUIRED;
    if (!device->scripted) BackendJoystickUpdate();
    return DI_OK;
}

HResult GetDeviceState(JoystickDevice* device, uint32_t size, void* data) {
    if (!device || !data) return DIERR_INVALIDPARAM;
    if (FaultHit("GetDeviceState")) return DIERR_GENERIC;
    if (!device->formatSet || size != sizeof(DIJOYSTATE)) return DIERR_INVALIDPARAM;
    if (device->lost) return DIERR_INPUTLOST;
    if (!device->acquired) return DIERR_NOTACQUIRED;
    const bool focusLost = (device->cooperation & DISCL_FOREGROUND) && !HasFocus(device);
    if (focusLost || !Attached(device) || FaultHit("InputLost")) {
        device->lost = true;
        return DIERR_INPUTLOST;
    }
    JoystickSample sample{};
    if (device->scripted)
        SampleScripted(&sample);
    else
        ReadBoundJoystick(device->real, &sample);
    DIJOYSTATE state{};
    FillState(device, sample, &state);
    std::memcpy(data, &state, sizeof state);
    return DI_OK;
}

HResult GetDeviceInfo(JoystickDevice* device, DIDEVICEINSTANCE* out) {
    if (!device || !out) return DIERR_INVALIDPARAM;
    *out = device->info;
    return DI_OK;
}

void ReleaseDevice(JoystickDevice* device) {
    if (!device) return;
    if (device->real) BackendJoystickClose(device->real);
    realDevices.erase(std::remove(realDevices.begin(), realDevices.end(), device),
                      realDevices.end());
    delete device;
    liveObjects--;
}

void ReleaseDirectInput(DirectInput* input) {
    if (!input) return;
    delete input;
    liveObjects--;
}

// ---- Recording ----

namespace {
// The devices as one record; `taps` adds the keys pressed and let go since the last sample, for
// the editor, whose every press counts (the game's own controls are read as held, as always).
void SampleDevices(FrameInput* out, bool taps) {
    // What is recorded are the controls, so a replay plays the same under any bindings.
    uint8_t keys[256];
    ReadRealControls(keys);
    uint8_t pressed[256];
    TakeKeyPresses(pressed);
    out->keys = 0;
    const struct {
        int vk;
        uint8_t bit;
    } kKeys[] = {{VK_SHIFT, kKeyShift}, {VK_LEFT, kKeyLeft}, {VK_RIGHT, kKeyRight},
                 {VK_UP, kKeyUp},       {VK_DOWN, kKeyDown}, {VK_ESCAPE, kKeyEscape}};
    for (const auto& k : kKeys)
        if ((keys[k.vk] | (taps ? pressed[k.vk] : 0)) & 0x80) out->keys |= k.bit;
    out->editKeys = 0;
    for (const EditKeyEntry& key : kEditKeys)
        if ((keys[key.vk] | pressed[key.vk]) & 0x80) out->editKeys |= key.bit;
    int32_t mx = kNoMouse, my = kNoMouse;
    uint8_t mouseButtons = 0;
    const int32_t wheel = BackendTakeMouseWheel();
    if (BackendMouse(&mx, &my, &mouseButtons)) {
        out->mouseX = static_cast<int16_t>(mx);
        out->mouseY = static_cast<int16_t>(my);
        out->mouseButtons = mouseButtons;
        out->wheel = static_cast<int8_t>(std::clamp(wheel, -100, 100));
    } else {
        out->mouseX = out->mouseY = kNoMouse;
        out->mouseButtons = 0;
        out->wheel = 0;
    }
    out->joyX = out->joyY = 0;
    out->buttons = 0;
    for (JoystickDevice* device : realDevices) {
        const bool focusLost = (device->cooperation & DISCL_FOREGROUND) && !HasFocus(device);
        if (!device->acquired || device->lost || focusLost || !Attached(device)) continue;
        JoystickSample sample{};
        ReadBoundJoystick(device->real, &sample);
        out->joyX = ScaleAxis(sample.axes[0], sample.axisMin, sample.axisMax, -1000, 1000);
        out->joyY = ScaleAxis(sample.axes[1], sample.axisMin, sample.axisMax, -1000, 1000);
        for (int n = 0; n < 10; n++)
            if (sample.buttons[n]) out->buttons |= static_cast<uint16_t>(1u << n);
        return;
    }
}
} // namespace

void SampleRealInput(FrameInput* out) { SampleDevices(out, false); }

// ---- Headless controls ----

void HeadlessSetJoysticks(int count, uint32_t createFailMask) {
    script.count = std::clamp(count, 0, kMaxScripted);
    script.createFails = createFailMask;
}

void HeadlessSetJoystickAttached(int index, bool attached) {
    if (index < 0 || index >= kMaxScripted) return;
    if (attached)
        script.detached &= ~(1u << index);
    else
        script.detached |= 1u << index;
}

void HeadlessSetWindowFocus(bool focused) { script.focused = focused; }

int HeadlessLiveInputObjects() { return liveObjects; }

void ResetInputState() { script = ScriptedJoysticks{}; }

FrameInput ReadFrameInput() {
    if (PlatformScriptedInput()) return CurrentFrameInput();
    FrameInput now;
    now.tickStep = 0;
    SampleDevices(&now, true);
    return now;
}
