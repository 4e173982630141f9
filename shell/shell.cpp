// The application shell: start-up, the frame loop, the window procedure and the close sequence.
#include "shell/shell.h"
#include "shell/extras.h"
#include "audio/midi.h"
#include "audio/sound.h"
#include "editor/editor.h"
#include "core/records.h"
#include "platform/base/texts.h"
#include "game/scene.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "input/input.h"
#include "platform/frame/frame.h"
#include "platform/run/clock.h"

void (*afterSceneHook)() = nullptr;

namespace {

void CloseSequence(WindowHandle window) {
    ShowCursor(true);
    ReleaseDisplay(window);
    ReleaseSound();
    StopMidiFile();
    CloseMainWindow(window);
    DestroyMainWindow(window);
}

void RunFrame() {
    const uint32_t now = GetTickCount();
    const uint32_t elapsed = now - lastTick; // modulo 2^32, so a wrap gives the true difference
    FrameDelta = static_cast<float>(static_cast<double>(static_cast<uint64_t>(elapsed)) / 1000.0);
    lastTick = GetTickCount();
    ClearBackBuffer();
    if (EditorOpen())
        EditorFrame(mainWindow);
    else
        UpdateScene(mainWindow);
    if (afterSceneHook) afterSceneHook();
    PresentFrame();
}
} // namespace

void OnKeyDown(uintptr_t key, WindowHandle window) {
    // F12 saves the next finished frame; it is the player's screenshot key, not a game rule.
    if (key == VK_F12) RequestScreenshot();
    if (key != VK_ESCAPE) return;
    // The editor asks before it leaves, and Escape ends its trial runs.
    if (EditorOpen()) return EditorEscape(window);
    ReleaseInput();
    PostMessage(window, WM_CLOSE, 0, 0);
}

int32_t WindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WM_CREATE:
        for (ImageSlot& slot : ImageTable)
            slot.surface = nullptr;
        for (SoundBuffer*& sound : SoundTable)
            sound = nullptr;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_CLOSE:
        EditorClosing();
        CloseSequence(window);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam, window);
        break;
    case MM_MCINOTIFY:
        if (wParam == MCI_NOTIFY_SUCCESSFUL) musicReplayPending = 1;
        break;
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool StartUp() {
    const int width = GetScreenWidth(), height = GetScreenHeight();
    WindowHandle window = CreateMainWindow(WindowProc, "DEFAULT", width, height);
    if (!window) return false;
    mainWindow = window;
    ShowMainWindow(mainWindow);
    if (!InitDisplay(mainWindow)) {
        MessageBox(mainWindow, Text(TextId::DisplayInitFailed), "");
        return false;
    }
    if (!InitSound(mainWindow)) {
        MessageBox(mainWindow, Text(TextId::SoundInitFailed), "");
        return false;
    }
    lastTick = GetTickCount();
    ShowCursor(false);
    return true;
}

bool RunUntilNextFrame() {
    for (;;) {
        Message m;
        if (PeekMessage(&m)) {
            if (m.message == WM_QUIT) return false;
            // Messages posted by the platform itself (close button, keys) name no window.
            if (!m.window) m.window = mainWindow;
            DispatchMessage(m);
            continue;
        }
        RunFrame();
        return true;
    }
}

int32_t WinMain() {
    if (!StartUp()) return 0;
    while (RunUntilNextFrame()) {
    }
    return 1;
}
