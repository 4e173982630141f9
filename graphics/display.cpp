// Opens the display on the first driver with 3D and texture capabilities, clears and presents
// the back buffer each frame, and releases every surface at close.
#include "graphics/display.h"
#include "core/errorbox.h"
#include "core/records.h"
#include "platform/base/startup_trace.h"
#include "platform/base/texts.h"
#include "graphics/image.h"

// Owns the path from driver choice to shutdown. InitDisplay lets OnDisplayDriverFound pick a
// device, takes the screen, and creates the primary surface with its back buffer; each frame is
// then cleared, drawn and presented through those two pointers. ReleaseDisplay undoes this in
// reverse, and directDraw being null tells it there is nothing to undo.
Surface* primarySurface = nullptr;
Surface* backBuffer = nullptr;

// Called once per driver, with context pointing at InitDisplay's chosen pointer. A device that
// lacks either capability is released at once; only the driver's own capabilities decide, not the
// emulation's.
int OnDisplayDriverFound(const DisplayDriverId* id, const char*, const char*, void* context) {
    DisplayDevice** chosen = static_cast<DisplayDevice**>(context);
    DisplayDevice* device = nullptr;
    if (Failed(CreateDisplayDevice(id, &device))) {
        *chosen = nullptr;
        return DDENUMRET_OK;
    }
    DisplayCaps driverCaps{380, 0, 0};
    DisplayCaps emulationCaps{380, 0, 0};
    const HResult r = GetDisplayCaps(device, &driverCaps, &emulationCaps);
    if (!Failed(r) && (driverCaps.dwCaps & DDCAPS_3D) && (driverCaps.ddsCaps & DDSCAPS_TEXTURE)) {
        *chosen = device;
        // Ends the enumeration with the device still open; InitDisplay now has to release it or
        // keep it.
        return DDENUMRET_CANCEL;
    }
    *chosen = nullptr;
    ReleaseDisplayDevice(device);
    return DDENUMRET_OK;
}

bool InitDisplay(WindowHandle window) {
    DisplayDevice* chosen = nullptr;
    EnumerateDisplayDrivers(OnDisplayDriverFound, &chosen);
    // When no driver qualified, the default one is opened without the capability test.
    if (!chosen && Failed(CreateDisplayDevice(nullptr, &chosen))) return false;
    if (Failed(SetCooperativeLevel(chosen, window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))) {
        // Not yet the display's device, so the close sequence would not release it.
        ReleaseDisplayDevice(chosen);
        return ShowError(Text(TextId::FullscreenFailed));
    }
    // From here on ReleaseDisplay can clean up, so the failures below return without releasing
    // anything themselves.
    directDraw = chosen;
    if (Failed(SetDisplayMode(directDraw, kScreenWidth, kScreenHeight, kScreenBitsPerPixel)))
        return ShowError(Text(TextId::ModeFailed));
    if (Failed(CreatePrimarySurface(directDraw, &primarySurface)))
        return ShowError(Text(TextId::PrimaryFailed));
    if (Failed(GetAttachedBackBuffer(primarySurface, &backBuffer)))
        return ShowError(Text(TextId::BackBufferFailed));
    return true;
}

void ClearBackBuffer() { FillSurface(backBuffer, Rect{0, 0, kScreenWidth, kScreenHeight}, 0); }

void PresentFrame() {
    // A frame that meets a lost surface is not presented again; the next call shows the next one.
    if (PresentBackBuffer(primarySurface, backBuffer) == DDERR_SURFACELOST)
        RestoreSurface(primarySurface);
}

void ReleaseDisplay(WindowHandle window) {
    if (!directDraw) return;
    StartupMark("closing: display released");
    for (ImageSlot& slot : ImageTable) {
        if (!slot.surface) continue;
        ReleaseSurface(slot.surface);
        // Cleared so that the drawing functions, which skip a slot without a surface, do not use a
        // released one.
        slot.surface = nullptr;
    }
    if (primarySurface) {
        ReleaseSurface(primarySurface);
        primarySurface = nullptr;
        // The back buffer is attached to the primary surface, so it gets no release of its own.
        backBuffer = nullptr;
    }
    RestoreDisplayMode(directDraw);
    SetCooperativeLevel(directDraw, window, DDSCL_NORMAL);
    ReleaseDisplayDevice(directDraw);
    directDraw = nullptr;
}
