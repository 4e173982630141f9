// The SDL2 backend's joysticks: game controllers known to SDL with their stick, D-pad and face
// buttons in fixed places, any other joystick with its raw axes, hats and buttons; in the page, its
// touch buttons.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>
#include "platform/sdl/input_sdl.h"
#include "platform/backend/input_backend.h"
#include "platform/settings/settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/page.h"
#endif

struct BackendJoystick {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr; // set when SDL knows the joystick's layout
    SDL_JoystickID instanceId = -1;
    SDL_JoystickGUID product{};
};

namespace {
// A controller stick resting within this much of its centre reads as centred: real sticks never
// come back to exactly 0, and the game walks on any deflection at all.
constexpr int kStickRestZone = 8000;

// Where each controller button lands in the standard record: face buttons first (A, B, X, Y),
// then the shoulders, then the rest.
constexpr SDL_GameControllerButton kOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};
static_assert(kOrder[kPadButtonStart] == SDL_CONTROLLER_BUTTON_START, "Start opens the settings");

// Lifetime: from the first request for the joystick service to the end of the process.
struct SdlInputState {
    bool started = false;
    std::vector<BackendJoystick*> open;
};
SdlInputState in;

bool HeldByUs(SDL_JoystickID id) {
    return std::any_of(in.open.begin(), in.open.end(),
                       [id](const BackendJoystick* j) { return j->instanceId == id; });
}

bool OpenIndex(int index, BackendJoystick* out) {
    if (SDL_IsGameController(index)) {
        out->controller = SDL_GameControllerOpen(index);
        if (out->controller) out->joystick = SDL_GameControllerGetJoystick(out->controller);
    }
    if (!out->joystick) {
        // Not a controller SDL can lay out, or its layout would not open: read it raw.
        if (out->controller) SDL_GameControllerClose(out->controller);
        out->controller = nullptr;
        out->joystick = SDL_JoystickOpen(index);
    }
    if (!out->joystick) return false;
    out->instanceId = SDL_JoystickInstanceID(out->joystick);
    out->product = SDL_JoystickGetGUID(out->joystick);
    return true;
}

void CloseHandles(BackendJoystick* j) {
    if (j->controller)
        SDL_GameControllerClose(j->controller);
    else if (j->joystick)
        SDL_JoystickClose(j->joystick);
    j->controller = nullptr;
    j->joystick = nullptr;
}

int32_t StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const int32_t v = SDL_GameControllerGetAxis(pad, axis);
    return v > -kStickRestZone && v < kStickRestZone ? 0 : v;
}

uint32_t PovFromHat(uint8_t hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return 0xFFFFFFFFu;
    }
}

void ReadController(SDL_GameController* pad, JoystickSample* out) {
    auto down = [pad](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(pad, b) != 0;
    };
    const bool left = down(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const bool right = down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const bool up = down(SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool below = down(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // The D-pad, when pressed, drives the axes to their ends; otherwise the left stick does.
    out->axes[0] = left != right ? (left ? out->axisMin : out->axisMax)
                                 : StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    out->axes[1] = up != below ? (up ? out->axisMin : out->axisMax)
                               : StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // Both triggers share Z, resting at its centre.
    out->axes[2] = (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) -
                    SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) /
                   2;
    out->axes[3] = StickAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    out->axes[4] = StickAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    uint8_t hat = SDL_HAT_CENTERED;
    if (up != below) hat |= up ? SDL_HAT_UP : SDL_HAT_DOWN;
    if (left != right) hat |= left ? SDL_HAT_LEFT : SDL_HAT_RIGHT;
    out->pov[0] = PovFromHat(hat);
    for (size_t n = 0; n < std::size(kOrder); n++)
        out->buttons[n] = down(kOrder[n]) ? 0x80 : 0;
}

void ReadRaw(SDL_Joystick* joy, JoystickSample* out) {
    const int axes = std::min(SDL_JoystickNumAxes(joy), 8);
    for (int a = 0; a < axes; a++)
        out->axes[a] = SDL_JoystickGetAxis(joy, a);
    const int hats = std::min(SDL_JoystickNumHats(joy), 4);
    for (int h = 0; h < hats; h++)
        out->pov[h] = PovFromHat(SDL_JoystickGetHat(joy, h));
    const int buttons = std::min(SDL_JoystickNumButtons(joy), 32);
    for (int b = 0; b < buttons; b++)
        out->buttons[b] = SDL_JoystickGetButton(joy, b) ? 0x80 : 0;
}
} // namespace

bool BackendJoystickStart() {
    if (in.started) return true;
    // The focus rule is the service's own (see BackendWindowHasFocus); SDL must not drop stick
    // and button changes behind its back while no window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    in.started = true;
    return true;
}

int BackendJoystickCount() { return in.started ? std::max(SDL_NumJoysticks(), 0) : 0; }

bool BackendJoystickDescribe(int index, BackendJoystickInfo* out) {
    if (!in.started || index < 0 || index >= SDL_NumJoysticks()) return false;
    out->instanceId = SDL_JoystickGetDeviceInstanceID(index);
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
    std::memcpy(out->product, guid.data, sizeof out->product);
    const char* name = SDL_IsGameController(index) ? SDL_GameControllerNameForIndex(index)
                                                   : SDL_JoystickNameForIndex(index);
    std::snprintf(out->name, sizeof out->name, "%s", name ? name : "Joystick");
    return out->instanceId >= 0;
}

BackendJoystick* BackendJoystickOpen(int32_t instanceId) {
    if (!in.started) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (SDL_JoystickGetDeviceInstanceID(i) != instanceId) continue;
        auto j = new BackendJoystick;
        if (!OpenIndex(i, j)) {
            delete j;
            return nullptr;
        }
        in.open.push_back(j);
        return j;
    }
    return nullptr;
}

bool BackendJoystickAttached(BackendJoystick* j) {
    return j && j->joystick && SDL_JoystickGetAttached(j->joystick);
}

bool BackendJoystickReattach(BackendJoystick* j) {
    if (!j) return false;
    SDL_JoystickUpdate(); // takes in joysticks that were plugged in since
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        if (std::memcmp(guid.data, j->product.data, sizeof guid.data) != 0) continue;
        if (HeldByUs(SDL_JoystickGetDeviceInstanceID(i))) continue;
        BackendJoystick fresh;
        if (!OpenIndex(i, &fresh)) continue;
        CloseHandles(j);
        j->joystick = fresh.joystick;
        j->controller = fresh.controller;
        j->instanceId = fresh.instanceId;
        return true;
    }
    return false;
}

void BackendJoystickUpdate() {
    if (in.started) SDL_JoystickUpdate();
}

void BackendJoystickRead(BackendJoystick* j, JoystickSample* out) {
    std::memset(out, 0, sizeof *out);
    out->axisMin = -32768;
    out->axisMax = 32767;
    for (uint32_t& pov : out->pov)
        pov = 0xFFFFFFFFu;
    if (!j || !j->joystick) return;
    if (j->controller)
        ReadController(j->controller, out);
    else
        ReadRaw(j->joystick, out);
}

void BackendJoystickClose(BackendJoystick* j) {
    if (!j) return;
    CloseHandles(j);
    in.open.erase(std::remove(in.open.begin(), in.open.end(), j), in.open.end());
    delete j;
}

bool BackendWindowHasFocus() {
    // Only a window system that gives windows the focus can take it away: with no video, or
    // with the dummy and off-screen drivers, the game always counts as in the foreground.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen")) return true;
    return SDL_GetKeyboardFocus() != nullptr;
}

int PadPressFromEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return kPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return kPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return kPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return kPadRight;
        default:
            break;
        }
        for (size_t n = 0; n < std::size(kOrder); n++)
            if (kOrder[n] == e.cbutton.button) return static_cast<int>(n);
        return -1;
    }
    // A joystick SDL has no layout for gives its buttons by number; a controller's come above.
    if (e.type == SDL_JOYBUTTONDOWN && !SDL_GameControllerFromInstanceID(e.jbutton.which) &&
        e.jbutton.button < 32)
        return e.jbutton.button;
    return -1;
}

uint8_t BackendTouchHeld() {
#ifdef __EMSCRIPTEN__
    return WebTouchHeld();
#else
    return 0; // a desktop window has no touch buttons of its own
#endif
}
