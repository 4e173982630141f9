// The main window, its message queue, the tick counter, message boxes and the cursor, over the
// linked backend or, when headless, over a virtual clock and recorded boxes.
#include "platform/window.h"
#include <climits>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <unistd.h>
#include "platform/backend.h"
#include "platform/faults.h"
#include "platform/frame.h"
#include "platform/headless.h"
#include "platform/hold.h"
#include "platform/options.h"
#include "platform/sjis.h"

struct PlatWindow {
    WindowProcFn proc = nullptr;
    bool destroyed = false;
};

void SetFrameCloseTarget(WindowHandle window);

namespace {
// Lifetime: the process. The queue, the window and the headless stand-ins for the clock,
// the message boxes and the cursor.
struct WindowState {
    PlatWindow window;
    bool windowExists = false;
    bool backendWindow = false;
    std::deque<Message> queue;
    bool quitPosted = false;
    int quitCode = 0;
    uint32_t virtualTick = 0;
    std::vector<uint32_t> tickSteps{16, 17};
    size_t nextStep = 0;
    std::vector<RecordedBox> boxes;
    int cursorCount = 0;
};
// Never destroyed, like the audio and music state: the jukebox's destructor stops its track at
// exit, and the stop notice is posted to this queue after static destructors have begun.
WindowState& ws = *new WindowState;
// The queue is also posted to from the audio thread (music notices), so it has its own lock.
std::mutex queueLock;
} // namespace

bool PlatformHeadless() { return platformOptions.headless || !BackendIsReal(); }

WindowHandle CreateMainWindow(WindowProcFn proc, const char* title, int width, int height) {
    if (FaultHit("CreateWindow")) return nullptr;
    if (!PlatformHeadless()) {
        if (!BackendOpenWindow(title, width, height)) return nullptr;
        ws.backendWindow = true;
    }
    ws.window = PlatWindow{proc, false};
    ws.windowExists = true;
    SetFrameCloseTarget(&ws.window);
    proc(&ws.window, WM_CREATE, 0, 0);
    return &ws.window;
}

void ShowMainWindow(WindowHandle) {}

void CloseMainWindow(WindowHandle) {}

void DestroyMainWindow(WindowHandle window) {
    if (!window || window->destroyed) return;
    window->destroyed = true;
    window->proc(window, WM_DESTROY, 0, 0);
    if (ws.backendWindow) {
        BackendCloseWindow();
        ws.backendWindow = false;
    }
}

bool PeekMessage(Message* out) {
    for (;;) {
        if (ws.backendWindow) BackendPumpEvents();
        std::unique_lock<std::mutex> lock(queueLock);
        if (!ws.queue.empty()) break;
        if (ws.quitPosted) {
            ws.quitPosted = false;
            *out = Message{nullptr, WM_QUIT, static_cast<uintptr_t>(ws.quitCode), 0};
            return true;
        }
        if (!GameHeld() || !ws.backendWindow) {
            PlatformFrameBegins();
            return false;
        }
        // Held: no game frame; the held picture is shown until a message or the end of the hold.
        lock.unlock();
        RunHeldPass();
    }
    std::lock_guard<std::mutex> lock(queueLock);
    *out = ws.queue.front();
    ws.queue.pop_front();
    if (out->message == WM_KEYDOWN && out->wParam == static_cast<uintptr_t>(VK_ESCAPE))
        PlatformNoteEscape();
    return true;
}

void PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::mutex> lock(queueLock);
    ws.queue.push_back(Message{window, message, wParam, lParam});
}

int32_t DispatchMessage(const Message& m) {
    if (!m.window || m.window->destroyed || !m.window->proc) return 0;
    return m.window->proc(m.window, m.message, m.wParam, m.lParam);
}

int32_t DefWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

void PostQuitMessage(int code) {
    ws.quitPosted = true;
    ws.quitCode = code;
}

uint32_t PlatformTicks() {
    // The real counter leaves out the time the game was held.
    return PlatformVirtualClock() ? ws.virtualTick : BackendTicks() - HeldMilliseconds();
}

uint32_t GetTickCount() {
    const uint32_t now = PlatformTicks();
    PlatformNoteTickReading(now);
    return now;
}

int GetScreenWidth() {
    int w = 640, h = 480;
    if (!PlatformHeadless()) BackendScreenSize(&w, &h);
    return w;
}

int GetScreenHeight() {
    int w = 640, h = 480;
    if (!PlatformHeadless()) BackendScreenSize(&w, &h);
    return h;
}

void ShowCursor(bool show) {
    ws.cursorCount += show ? 1 : -1;
    if (!PlatformHeadless()) BackendShowCursor(ws.cursorCount >= 0);
}

void MessageBox(WindowHandle, const char* text, const char* caption) {
    std::string t = SjisToUtf8(text ? text : "");
    std::string c = SjisToUtf8(caption ? caption : "");
    if (PlatformHeadless()) {
        ws.boxes.push_back(RecordedBox{c, t});
        std::fprintf(stderr, "message box: %s | %s\n", c.c_str(), t.c_str());
        return;
    }
    if (!BackendMessageBox(c.c_str(), t.c_str()))
        std::fprintf(stderr, "message box: %s | %s\n", c.c_str(), t.c_str());
}

const char* ModuleFolder() {
    static std::string folder;
    if (folder.empty()) {
        char path[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n > 0) {
            path[n] = 0;
            folder = path;
            folder.erase(folder.rfind('/') + 1);
        } else {
            folder = "./";
        }
    }
    return folder.c_str();
}

// Headless controls.
void HeadlessSetTick(uint32_t tick) { ws.virtualTick = tick; }
void HeadlessAdvanceTick(uint32_t ms) { ws.virtualTick += ms; }
void HeadlessSetTickSteps(const std::vector<uint32_t>& steps) {
    ws.tickSteps = steps.empty() ? std::vector<uint32_t>{16, 17} : steps;
    ws.nextStep = 0;
}
uint32_t HeadlessNextDefaultStep() {
    uint32_t step = ws.tickSteps[ws.nextStep % ws.tickSteps.size()];
    ws.nextStep++;
    return step;
}
std::vector<RecordedBox>& HeadlessMessageBoxes() { return ws.boxes; }

void ResetWindowState() {
    std::lock_guard<std::mutex> lock(queueLock);
    ws = WindowState{};
}
size_t HeadlessPendingMessages() {
    std::lock_guard<std::mutex> lock(queueLock);
    return ws.queue.size();
}
bool HeadlessCursorShown() { return ws.cursorCount >= 0; }
uint32_t HeadlessTick() { return ws.virtualTick; }
