// Window, message queue, message boxes and cursor: the window-system services the shell stands
// on. The shell reads the queue through PeekMessage (platform/frame/frame.h) and the tick counter
// through GetTickCount (platform/run/clock.h).
#pragma once
#include <cstdint>
#include "platform/base/keycodes.h" // the virtual-key codes of key messages

struct PlatWindow;
using WindowHandle = PlatWindow*;

// A window procedure as the shell writes it; the queue delivers every message through it.
using WindowProcFn = int32_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam);

// Window message numbers, kept at their window-system values so the shell's table reads as written.
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t MM_MCINOTIFY = 0x03B9;

// Notification codes carried in wParam of MM_MCINOTIFY.
constexpr uintptr_t MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr uintptr_t MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr uintptr_t MCI_NOTIFY_ABORTED = 0x0004;
constexpr uintptr_t MCI_NOTIFY_FAILURE = 0x0008;

struct Message {
    WindowHandle window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Creates the one main window with the given procedure; WM_CREATE reaches the procedure before
// this returns. Null when the window cannot be made.
WindowHandle CreateMainWindow(WindowProcFn proc, const char* title, int width, int height);
void ShowMainWindow(WindowHandle window);
// Minimises (a no-op here) and destroys the window; WM_DESTROY is sent during the call.
void CloseMainWindow(WindowHandle window);
void DestroyMainWindow(WindowHandle window);

// The window CreateMainWindow made (destroyed or not); null before. The frame step posts the
// scripted key presses and the close after --frames to it.
WindowHandle CreatedMainWindow();

// Takes one message off the queue for the frame step (PeekMessage in platform/frame/frame.h), after
// turning the backend's pending events into messages; WM_QUIT once PostQuitMessage was called
// and the queue ran empty. False when nothing is waiting.
bool TakeQueuedMessage(Message* out);
void PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
int32_t DispatchMessage(const Message& message);
int32_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int code);

// Screen size in pixels, as the desktop has it before any mode change.
int GetScreenWidth();
int GetScreenHeight();
// The window scale a window asked to be `scale` times 640 x 480 gets: the largest whole scale up
// to it that fits the desktop, at least 1. The window's own size and the settings screen (which
// says when the two differ) both take it from here. Headless: `scale`, there is no desktop.
int WindowScaleThatFits(int scale);

void ShowCursor(bool show);

// A modal box with an OK button. Text and caption are Shift-JIS (code page 932) bytes.
// Where no box can be shown, both go to standard error and the call returns as if OK was pressed.
void MessageBox(WindowHandle owner, const char* text, const char* caption);
