// The main window, its message queue, message boxes and the cursor, over the linked backend or,
// when headless, over recorded boxes.
#include "platform/run/window.h"
#include "platform/base/startup_trace.h"
#include <climits>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include "platform/backend/backend.h"
#include "platform/video/surface.h"
#include "platform/controls.h"
#include "platform/base/faults.h"
#include "platform/base/options.h"
#include "platform/base/sjis.h"

struct PlatWindow {
    WindowProcFn proc = nullptr;
    bool destroyed = false;
};

namespace {
// Lifetime: the process. The queue, the window and the headless stand-ins for the message boxes
// and the cursor.
struct WindowState {
    PlatWindow window;
    bool windowExists = false;
    bool backendWindow = false;
    std::deque<Message> queue;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<RecordedBox> boxes;
    int cursorCount = 0;
};
// Never destroyed, like the audio and music state: the jukebox's destructor stops its track at
// exit, and the stop notice is posted to this queue after static destructors have begun.
WindowState& ws = *new WindowState;
// The queue is also posted to from the audio thread (music notices), so it has its own lock.
std::mutex queueLock;
} // namespace

WindowHandle CreateMainWindow(WindowProcFn proc, const char* title, int width, int height) {
    if (FaultHit("CreateWindow")) return nullptr;
    if (!PlatformHeadless()) {
        if (!BackendOpenWindow(title, width, height)) return nullptr;
        ws.backendWindow = true;
        StartupMark("window and renderer open");
    }
    ws.window = PlatWindow{proc, false};
    ws.windowExists = true;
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

WindowHandle CreatedMainWindow() { return ws.windowExists ? &ws.window : nullptr; }

bool TakeQueuedMessage(Message* out) {
    if (ws.backendWindow) BackendPumpEvents();
    std::lock_guard<std::mutex> lock(queueLock);
    if (ws.queue.empty()) {
        if (!ws.quitPosted) return false;
        ws.quitPosted = false;
        *out = Message{nullptr, WM_QUIT, static_cast<uintptr_t>(ws.quitCode), 0};
        return true;
    }
    *out = ws.queue.front();
    ws.queue.pop_front();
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

int GetScreenWidth() {
    int w = kScreenWidth, h = kScreenHeight;
    if (!PlatformHeadless()) BackendScreenSize(&w, &h);
    return w;
}

int GetScreenHeight() {
    int w = kScreenWidth, h = kScreenHeight;
    if (!PlatformHeadless()) BackendScreenSize(&w, &h);
    return h;
}

int WindowScaleThatFits(int scale) {
    if (PlatformHeadless()) return scale;
    int w = kScreenWidth, h = kScreenHeight;
    BackendScreenSize(&w, &h);
    while (scale > 1 && (kScreenWidth * scale > w || kScreenHeight * scale > h))
        scale--;
    return scale < 1 ? 1 : scale;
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

// ---- Test controls ----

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
