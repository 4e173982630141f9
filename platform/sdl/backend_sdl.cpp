// The SDL2 backend: a real window with the back buffer scaled to fit, the millisecond tick
// counter, paced presents, message boxes and the keyboard.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "platform/backend.h"
#include "platform/bindings.h"
#include "platform/options.h"
#include "platform/window.h"

// Defined with the joysticks (input_sdl.cpp): the pad code of a button press, -1 for none.
int PadPressFromEvent(const SDL_Event& e);

// The desktop title; the window class and title the shell asks for are placeholders.
static const char* const kWindowTitle = "Whisker Leap";

namespace {
// Lifetime: from the window's creation to its destruction.
struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t textureFormat = 0;
    bool deviceLost = false;
    uint64_t nextFrameAt = 0;
    bool videoUp = false;
};
SdlState sdl;

int VirtualKeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 0x70 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return 0x11;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return 0x12;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return 0x0D;
    case SDL_SCANCODE_SPACE:
        return 0x20;
    case SDL_SCANCODE_TAB:
        return 0x09;
    case SDL_SCANCODE_BACKSPACE:
        return 0x08;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    default:
        return 0;
    }
}

bool EnsureVideo() {
    if (sdl.videoUp) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    sdl.videoUp = true;
    return true;
}

// The window's size for the scale asked for, shrunk to the desktop, keeping whole multiples of
// 640 x 480 where they fit.
void WindowSize(int* w, int* h) {
    *w = kScreenWidth * platformOptions.windowScale;
    *h = kScreenHeight * platformOptions.windowScale;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        while ((*w > desktop.w || *h > desktop.h) && *w > kScreenWidth) {
            *w -= kScreenWidth;
            *h -= kScreenHeight;
        }
    }
}

void ToggleFullscreen() {
    if (!sdl.window) return;
    const bool full = SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
} // namespace

bool BackendIsReal() { return true; }

bool BackendOpenWindow(const char*, int, int) {
    if (!EnsureVideo()) {
        // The game itself ends quietly (exit code 0); tell the player why.
        std::fprintf(stderr, "whiskerleap: cannot open a window: %s (try --headless)\n",
                     SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    int w = kScreenWidth, h = kScreenHeight;
    WindowSize(&w, &h);
    uint32_t flags = SDL_WINDOW_RESIZABLE;
    if (platformOptions.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window =
        SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!sdl.window) return false;
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        SDL_DestroyWindow(sdl.window);
        sdl.window = nullptr;
        return false;
    }
    sdl.nextFrameAt = 0;
    return true;
}

void BackendCloseWindow() {
    if (sdl.texture) SDL_DestroyTexture(sdl.texture);
    if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
    if (sdl.window) SDL_DestroyWindow(sdl.window);
    sdl.texture = nullptr;
    sdl.renderer = nullptr;
    sdl.window = nullptr;
}

void BackendPumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            PostMessage(nullptr, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostMessage(nullptr, WM_CLOSE, 0, 0);
            break;
        case SDL_KEYDOWN: {
            if (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                if (!e.key.repeat) ToggleFullscreen();
                break;
            }
            int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
            if (vk) PlatformKeyPressed(vk, e.key.repeat != 0);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_JOYBUTTONDOWN: {
            const int pad = PadPressFromEvent(e);
            if (pad != -1) PlatformPadPressed(pad);
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            sdl.deviceLost = true;
            break;
        default:
            break;
        }
    }
}

uint32_t BackendTicks() { return SDL_GetTicks(); }

void BackendPresent(const Surface& back) {
    if (!sdl.renderer) return;
    const uint32_t format =
        back.layout.red == kRgb555.red ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    if (!sdl.texture || sdl.textureFormat != format) {
        if (sdl.texture) SDL_DestroyTexture(sdl.texture);
        sdl.texture = SDL_CreateTexture(sdl.renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                        kScreenWidth, kScreenHeight);
        sdl.textureFormat = format;
        if (!sdl.texture) return;
    }
    SDL_UpdateTexture(sdl.texture, nullptr, back.pixels, back.pitch);
    int ow = kScreenWidth, oh = kScreenHeight;
    SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
    // Largest whole factor that fits; below 1x, the largest fraction that keeps the aspect.
    double scale = std::min(ow / double{kScreenWidth}, oh / double{kScreenHeight});
    if (scale >= 1.0) scale = static_cast<int>(scale);
    const int dw = static_cast<int>(kScreenWidth * scale),
              dh = static_cast<int>(kScreenHeight * scale);
    SDL_Rect dst{(ow - dw) / 2, (oh - dh) / 2, dw, dh};
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dst);
    SDL_RenderPresent(sdl.renderer);

    // Hold the cadence: sleep for the bulk of the wait, then spin on the precise counter.
    if (platformOptions.fpsCap > 0) {
        const uint64_t freq = SDL_GetPerformanceFrequency();
        const uint64_t period = freq / static_cast<uint64_t>(platformOptions.fpsCap);
        uint64_t now = SDL_GetPerformanceCounter();
        if (sdl.nextFrameAt == 0 || now > sdl.nextFrameAt + period) sdl.nextFrameAt = now;
        sdl.nextFrameAt += period;
        while (true) {
            now = SDL_GetPerformanceCounter();
            if (now >= sdl.nextFrameAt) break;
            const uint64_t leftMs = (sdl.nextFrameAt - now) * 1000 / freq;
            if (leftMs > 2) SDL_Delay(static_cast<uint32_t>(leftMs - 1));
        }
    }
}

bool BackendMessageBox(const char* caption, const char* text) {
    if (!EnsureVideo()) return false;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, sdl.window) == 0)
        return true;
    std::fprintf(stderr, "whiskerleap: cannot show a message box: %s\n", SDL_GetError());
    return false;
}

void BackendShowCursor(bool show) {
    if (sdl.videoUp) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void BackendScreenSize(int* width, int* height) {
    SDL_DisplayMode mode;
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *width = mode.w;
        *height = mode.h;
    } else {
        *width = kScreenWidth;
        *height = kScreenHeight;
    }
}

void BackendReadKeys(uint8_t keys[256]) {
    std::memset(keys, 0, 256);
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; sc++) {
        if (!state[sc]) continue;
        int vk = VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc));
        if (vk) keys[vk] = 0x80;
    }
}

void BackendApplyWindowOptions() {
    if (!sdl.window) return;
    SDL_SetWindowFullscreen(sdl.window,
                            platformOptions.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (platformOptions.fullscreen) return;
    int w = kScreenWidth, h = kScreenHeight;
    WindowSize(&w, &h);
    SDL_SetWindowSize(sdl.window, w, h);
}

bool BackendTakeDeviceLost() {
    bool lost = sdl.deviceLost;
    sdl.deviceLost = false;
    return lost;
}
