// The SDL2 backend: a real window with the back buffer scaled to fit, the millisecond tick
// counter, paced presents, message boxes and the keyboard.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/backend/backend.h"
#include "platform/video/surface.h"
#include "platform/input/bindings.h"
#include "platform/base/options.h"
#include "platform/base/startup_trace.h"
#include "platform/sdl/input_sdl.h"
#include "platform/backend/input_backend.h"
#include "platform/base/frame_input.h"
#include "platform/run/window.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/page.h"
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

// The desktop title; the window class and title the shell asks for are placeholders.
static const char* const kWindowTitle = "Whisker Leap";

namespace {
// Lifetime: from the window's creation to its destruction.
struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr; // 640 x 480, 32 bits a pixel
    // Every 16-bit value of the frame's layout, widened once by SDL's own conversion.
    uint32_t widenedFormat = 0;
    std::vector<uint32_t> widened;
    bool deviceLost = false;
    uint64_t nextFrameAt = 0;
    bool videoUp = false;
    // The window's size and place before full screen, to go back to.
    SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960};
    // Away: the focus went to another window, or the window was minimised or hidden.
    bool focusLost = false;
    bool minimised = false;
    int32_t wheelSteps = 0;   // the mouse wheel's steps since the editor last took them
    uint8_t mousePresses = 0; // buttons pressed since the last read, so that a quick click counts
    // Vsync: asked for when the renderer was made; judged by how far apart presents come.
    bool vsync = false;
    uint64_t refreshPeriod = 0; // performance-counter ticks of one refresh
    uint64_t lastPresent = 0;
    int quickPresents = 0; // presents in a row that came sooner than vsync allows
};
SdlState sdl;

int VirtualKeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return VK_MENU;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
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

// SDL falls back to drivers that draw nowhere when there is no display; a player would then
// face a game running unseen. Those are taken only when SDL_VIDEODRIVER asks for them (tests).
bool ShowsAWindow(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked && SDL_strcasecmp(asked, driver) == 0) return true;
    return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

bool EnsureVideo() {
    if (sdl.videoUp) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_SetError("no display");
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !ShowsAWindow(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no display");
        return false;
    }
    sdl.videoUp = true;
    return true;
}

// Full screen on the desktop's mode. Without a window manager (a kiosk) nobody resizes the window
// for it, while SDL takes its size to be the screen's; so the window is first made borderless
// and given the screen's place and size itself, and its drawable size is then the real one.
void EnterFullscreen() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl.window));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
        SDL_SetWindowBordered(sdl.window, SDL_FALSE);
        SDL_SetWindowPosition(sdl.window, bounds.x, bounds.y);
        SDL_SetWindowSize(sdl.window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void LeaveFullscreen() {
    SDL_SetWindowFullscreen(sdl.window, 0);
    SDL_SetWindowBordered(sdl.window, SDL_TRUE);
    SDL_SetWindowSize(sdl.window, sdl.windowed.w, sdl.windowed.h);
    SDL_SetWindowPosition(sdl.window, sdl.windowed.x, sdl.windowed.y);
}

// The window's size for the scale asked for, shrunk to the desktop, keeping whole multiples of
// 640 x 480 where they fit.
void WindowSize(int* w, int* h) {
    const int scale = WindowScaleThatFits(platformOptions.windowScale);
    *w = kScreenWidth * scale;
    *h = kScreenHeight * scale;
}

void ToggleFullscreen() {
#ifdef __EMSCRIPTEN__
    // A browser grants full screen only inside the key's own handler, which the page has.
    return;
#endif
    if (!sdl.window) return;
    // The options keep the mode the game is in, which the settings screen shows; the settings
    // file keeps the player's own choice.
    platformOptions.fullscreen = !(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!platformOptions.fullscreen) {
        LeaveFullscreen();
    } else {
        SDL_GetWindowPosition(sdl.window, &sdl.windowed.x, &sdl.windowed.y);
        SDL_GetWindowSize(sdl.window, &sdl.windowed.w, &sdl.windowed.h);
        EnterFullscreen();
    }
}

// Vsync is used on a display of about 60 Hz, where it paces frames as the game expects; on
// others the timer holds 60 frames a second.
bool WantVsync(int display) {
    if (platformOptions.vsync != VsyncMode::Auto) return platformOptions.vsync == VsyncMode::On;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// Where the 640 x 480 picture goes in the drawable: the largest whole factor that fits; below
// 1x, the largest fraction that keeps the aspect.
SDL_Rect PictureRect() {
    int ow = kScreenWidth, oh = kScreenHeight;
    SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
    double scale = std::min(ow / double{kScreenWidth}, oh / double{kScreenHeight});
    if (scale >= 1.0) scale = static_cast<int>(scale);
    const int dw = static_cast<int>(kScreenWidth * scale),
              dh = static_cast<int>(kScreenHeight * scale);
    return SDL_Rect{(ow - dw) / 2, (oh - dh) / 2, dw, dh};
}

// Without a graphics device (no /dev/dri: a virtual machine, a server), OpenGL is drawn by the
// processor, through Mesa's llvmpipe: loading it and compiling its first shaders costs about
// 200 ms before the first picture, and each present about 1.5 ms; SDL's own software renderer
// puts the same picture in the window at once, and presents in about 0.4 ms. Vsync, which only
// OpenGL offers, keeps OpenGL when it is asked for. SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION in the environment still take precedence over these hints.
void PreferSoftwareWithoutGpu() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (platformOptions.vsync == VsyncMode::On || access("/dev/dri", F_OK) == 0) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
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
    PreferSoftwareWithoutGpu();
    int w = kScreenWidth, h = kScreenHeight;
    WindowSize(&w, &h);
    uint32_t flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page scales the 640 x 480 canvas itself; SDL must not resize it.
    w = kScreenWidth;
    h = kScreenHeight;
    flags = 0;
#endif
    sdl.windowed = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
    sdl.window =
        SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!sdl.window) return false;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdl.window));
    sdl.vsync = WantVsync(display);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, sdl.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl.renderer && sdl.vsync) {
        SDL_RendererInfo info;
        sdl.vsync = SDL_GetRendererInfo(sdl.renderer, &info) == 0 &&
                    (info.flags & SDL_RENDERER_PRESENTVSYNC);
        SDL_DisplayMode mode;
        const int hz = SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                           ? mode.refresh_rate
                           : 60;
        sdl.refreshPeriod = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(hz);
        sdl.quickPresents = 0;
        sdl.lastPresent = 0;
    }
    // After the renderer, which may make the window anew (for OpenGL), losing its place.
#ifndef __EMSCRIPTEN__
    if (sdl.renderer && platformOptions.fullscreen) EnterFullscreen();
#endif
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
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                PostMessage(nullptr, WM_CLOSE, 0, 0);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                sdl.focusLost = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                sdl.focusLost = false;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                sdl.minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                sdl.minimised = false;
                break;
            default:
                break;
            }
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
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) sdl.mousePresses |= kMouseLeft;
            if (e.button.button == SDL_BUTTON_RIGHT) sdl.mousePresses |= kMouseRight;
            break;
        case SDL_MOUSEWHEEL:
            sdl.wheelSteps += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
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
#ifdef __EMSCRIPTEN__
    // The page's touch buttons are no SDL events; their presses are taken here with the rest.
    const uint8_t touched = WebTakeTouchPresses();
    for (uint8_t touch : {kTouchLeft, kTouchRight, kTouchJump, kTouchSettings})
        if (touched & touch) PlatformTouchPressed(touch);
#endif
}

uint32_t BackendTicks() { return SDL_GetTicks(); }

bool BackendMouse(int32_t* x, int32_t* y, uint8_t* buttons) {
    if (!sdl.window || !sdl.renderer || SDL_GetMouseFocus() != sdl.window) return false;
    int wx = 0, wy = 0;
    const uint32_t state = SDL_GetMouseState(&wx, &wy);
    // Window points to the renderer's pixels (they differ on a high-density display), then to
    // the picture's.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
    const SDL_Rect picture = PictureRect();
    if (ww <= 0 || wh <= 0 || picture.w <= 0 || picture.h <= 0) return false;
    const int64_t px = static_cast<int64_t>(wx) * ow / ww - picture.x;
    const int64_t py = static_cast<int64_t>(wy) * oh / wh - picture.y;
    if (px < 0 || py < 0 || px >= picture.w || py >= picture.h) return false;
    *x = static_cast<int32_t>(px * kScreenWidth / picture.w);
    *y = static_cast<int32_t>(py * kScreenHeight / picture.h);
    *buttons =
        static_cast<uint8_t>(((state & SDL_BUTTON_LMASK) ? kMouseLeft : 0) |
                             ((state & SDL_BUTTON_RMASK) ? kMouseRight : 0) | sdl.mousePresses);
    sdl.mousePresses = 0;
    return true;
}

int32_t BackendTakeMouseWheel() {
    const int32_t steps = sdl.wheelSteps;
    sdl.wheelSteps = 0;
    return steps;
}

void BackendPresent(const Surface& back) {
    if (!sdl.renderer) return;
    const uint32_t format =
        back.layout.red == kRgb555.red ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    // The frame goes to the renderer in 32 bits, widened here through a table of every 16-bit
    // value that SDL's own conversion filled: SDL then copies and scales it without a change
    // of layout, which its software renderer does quickly (a 16-bit texture took its slowest
    // path there, about 8 ms a frame), and the colours are the ones SDL gave a 16-bit texture.
    if (sdl.widenedFormat != format) {
        std::vector<uint16_t> every(65536);
        for (size_t v = 0; v < every.size(); v++)
            every[v] = static_cast<uint16_t>(v);
        sdl.widened.assign(65536, 0);
        if (SDL_ConvertPixels(256, 256, format, every.data(), 256 * 2, SDL_PIXELFORMAT_XRGB8888,
                              sdl.widened.data(), 256 * 4) != 0)
            return;
        sdl.widenedFormat = format;
    }
    if (!sdl.texture) {
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_XRGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
        if (!sdl.texture) return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sdl.texture, nullptr, &pixels, &pitch) != 0) return;
    for (int32_t y = 0; y < kScreenHeight && y < back.height; y++) {
        const uint16_t* in = back.pixels + static_cast<size_t>(y) * (back.pitch / 2);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                static_cast<size_t>(y) * pitch);
        for (int32_t x = 0; x < kScreenWidth && x < back.width; x++)
            out[x] = sdl.widened[in[x]];
    }
    SDL_UnlockTexture(sdl.texture);
    const SDL_Rect dst = PictureRect();
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &dst);
    SDL_RenderPresent(sdl.renderer);
    StartupFirstPresent(); // before the wait for the next frame's turn below

#ifdef __EMSCRIPTEN__
    // The page hands control back to the browser until its next animation frame.
    WebAwaitAnimationFrame(platformOptions.fpsCap);
    return;
#endif
    // With vsync the display paces the loop; presents that keep coming sooner than a refresh
    // show it does not hold (a driver that ignores it), and the timer takes over for good.
    if (sdl.vsync) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const bool quick = sdl.lastPresent && now - sdl.lastPresent < sdl.refreshPeriod * 3 / 4;
        sdl.lastPresent = now;
        sdl.quickPresents = quick ? sdl.quickPresents + 1 : 0;
        if (sdl.quickPresents >= 8) {
            sdl.vsync = false;
            SDL_RenderSetVSync(sdl.renderer, 0);
        }
    }
    // A display that refreshes faster than the cap (--vsync on at 144 Hz) still gets the timer.
    const bool displayPaces =
        sdl.vsync && platformOptions.fpsCap > 0 &&
        sdl.refreshPeriod * 10 * static_cast<uint64_t>(platformOptions.fpsCap) >=
            SDL_GetPerformanceFrequency() * 9;
    if (displayPaces || (sdl.vsync && platformOptions.fpsCap == 0)) return;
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

bool BackendAway() {
#ifdef __EMSCRIPTEN__
    if (sdl.window && WebPageHidden()) return true;
#endif
    return sdl.window && (sdl.focusLost || sdl.minimised);
}

void BackendWaitEvents(int ms) {
#ifdef __EMSCRIPTEN__
    // The page's touch buttons wake nothing in SDL: look for their presses after every wait.
    SDL_WaitEventTimeout(nullptr, ms);
    BackendPumpEvents();
    return;
#endif
    if (SDL_WaitEventTimeout(nullptr, ms)) BackendPumpEvents();
}

bool BackendMessageBox(const char* caption, const char* text) {
    if (!EnsureVideo()) return false;
    // Over the game's window first; where that fails (SDL draws the box in a child process, which
    // can fail over a full-screen window when no window manager runs), once more as a box of its
    // own, on top of everything since it is mapped last.
    for (SDL_Window* parent : {sdl.window, static_cast<SDL_Window*>(nullptr)}) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, parent) == 0) {
            // The box took the focus for a while; the game goes on after it as before it.
            if (sdl.window) SDL_RaiseWindow(sdl.window);
            sdl.focusLost = false;
            return true;
        }
        if (!parent) break;
    }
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
#ifdef __EMSCRIPTEN__
    return; // the page sizes the canvas and owns full screen
#endif
    if (!sdl.window) return;
    const bool full = SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (platformOptions.fullscreen) {
        if (!full) {
            SDL_GetWindowPosition(sdl.window, &sdl.windowed.x, &sdl.windowed.y);
            SDL_GetWindowSize(sdl.window, &sdl.windowed.w, &sdl.windowed.h);
            EnterFullscreen();
        }
        return;
    }
    int w = kScreenWidth, h = kScreenHeight;
    WindowSize(&w, &h);
    sdl.windowed.w = w;
    sdl.windowed.h = h;
    if (full)
        LeaveFullscreen();
    else
        SDL_SetWindowSize(sdl.window, w, h);
}

bool BackendTakeDeviceLost() {
    bool lost = sdl.deviceLost;
    sdl.deviceLost = false;
    return lost;
}
