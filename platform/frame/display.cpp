// The display device over the linked backend: one driver with the capabilities the game asks
// for (or, headless, whatever list a test sets), the 640 x 480 x 16 mode and the present step.
#include "platform/frame/display.h"
#include "platform/base/startup_trace.h"
#include <cstring>
#include <vector>
#include "platform/backend/backend.h"
#include "platform/video/surface.h"
#include "platform/controls.h"
#include "platform/base/faults.h"
#include "platform/frame/frame.h"
#include "platform/run/hold.h"
#include "platform/base/options.h"

struct DisplayDevice {
    int driver; // -1: the default driver
    bool exclusive = false;
    bool modeSet = false;
};

namespace {
// Lifetime: the process; what a test can set about the drivers and see of the screen.
struct DisplayState {
    std::vector<HeadlessDriver> drivers{HeadlessDriver{"Software 16-bit display", true, true}};
    std::vector<int> created;
    int64_t presented = 0;
    std::vector<uint16_t> screen;
    // Devices not yet released: a start-up that fails half-way leaves them to the process's
    // end, and a test's reset collects them instead.
    std::vector<DisplayDevice*> live;
};
DisplayState ds;

// Lifetime: the process. The shell's painter and the copy it paints on, made at its first use.
struct ShownCopy {
    ShownPainter painter = nullptr;
    std::vector<uint16_t> pixels;
    Surface surface;
};
ShownCopy shown;

// The back buffer with the shell's painting over it; the back buffer itself when nothing paints.
const Surface& PaintedFrame(const Surface& back) {
    if (!shown.painter || back.width != kScreenWidth || back.height != kScreenHeight) return back;
    shown.pixels.resize(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; y++)
        std::memcpy(&shown.pixels[y * kScreenWidth], back.pixels + y * (back.pitch / 2),
                    kScreenWidth * 2);
    shown.surface = Surface{};
    shown.surface.pixels = shown.pixels.data();
    shown.surface.width = kScreenWidth;
    shown.surface.height = kScreenHeight;
    shown.surface.pitch = kScreenWidth * 2;
    shown.surface.layout = back.layout;
    shown.painter(&shown.surface);
    return shown.surface;
}
} // namespace

void SetShownPainter(ShownPainter painter) { shown.painter = painter; }

void ResetDisplayState() {
    for (DisplayDevice* d : ds.live)
        delete d;
    ds = DisplayState{};
}
void HeadlessSetDrivers(const std::vector<HeadlessDriver>& drivers) { ds.drivers = drivers; }
const std::vector<int>& HeadlessCreatedDrivers() { return ds.created; }
int64_t HeadlessPresentedFrames() { return ds.presented; }
const std::vector<uint16_t>& HeadlessScreen() { return ds.screen; }

HResult EnumerateDisplayDrivers(DisplayDriverCallback callback, void* context) {
    for (size_t i = 0; i < ds.drivers.size(); i++) {
        DisplayDriverId id{static_cast<uint32_t>(i)};
        const char* name = ds.drivers[i].name.c_str();
        if (callback(i == 0 ? nullptr : &id, name, "display", context) == DDENUMRET_CANCEL) break;
    }
    return DD_OK;
}

HResult CreateDisplayDevice(const DisplayDriverId* id, DisplayDevice** device) {
    *device = nullptr;
    int index = id ? static_cast<int>(id->index) : 0;
    // A null id is the primary driver in enumeration, the default driver otherwise; both are
    // driver 0 here, while the record of creations tells them apart only by the order of calls.
    if (FaultHit("DirectDrawCreate")) return DDERR_GENERIC;
    if (index < static_cast<int>(ds.drivers.size()) && ds.drivers[index].createFails)
        return DDERR_GENERIC;
    ds.created.push_back(index);
    *device = new DisplayDevice{index};
    ds.live.push_back(*device);
    return DD_OK;
}

HResult GetDisplayCaps(DisplayDevice* device, DisplayCaps* driverCaps, DisplayCaps* emulation) {
    if (!device) return DDERR_GENERIC;
    if (FaultHit("GetCaps")) return DDERR_GENERIC;
    const bool known = device->driver >= 0 && device->driver < static_cast<int>(ds.drivers.size());
    const HeadlessDriver d = known ? ds.drivers[device->driver] : HeadlessDriver{};
    if (driverCaps) {
        driverCaps->dwCaps = d.has3d ? DDCAPS_3D : 0;
        driverCaps->ddsCaps = d.hasTexture ? DDSCAPS_TEXTURE : 0;
    }
    if (emulation) {
        emulation->dwCaps = 0;
        emulation->ddsCaps = 0;
    }
    return DD_OK;
}

HResult SetCooperativeLevel(DisplayDevice* device, WindowHandle, uint32_t flags) {
    if (!device) return DDERR_GENERIC;
    if (FaultHit("SetCooperativeLevel")) return DDERR_GENERIC;
    device->exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    return DD_OK;
}

HResult SetDisplayMode(DisplayDevice* device, int32_t width, int32_t height, int32_t bpp) {
    if (!device) return DDERR_GENERIC;
    if (FaultHit("SetDisplayMode")) return DDERR_GENERIC;
    if (width != kScreenWidth || height != kScreenHeight || bpp != kScreenBitsPerPixel)
        return DDERR_GENERIC;
    device->modeSet = true;
    surfaceLayout = (PlatformHeadless() && platformOptions.rgb555) ? kRgb555 : kRgb565;
    return DD_OK;
}

HResult RestoreDisplayMode(DisplayDevice* device) {
    if (!device) return DDERR_GENERIC;
    device->modeSet = false;
    return DD_OK;
}

HResult CreatePrimarySurface(DisplayDevice* device, Surface** primary) {
    *primary = nullptr;
    if (!device) return DDERR_GENERIC;
    if (FaultHit("CreatePrimarySurface")) return DDERR_GENERIC;
    Surface* front = CreateOffscreenSurface(kScreenWidth, kScreenHeight);
    Surface* back = CreateOffscreenSurface(kScreenWidth, kScreenHeight);
    if (!front || !back) {
        ReleaseSurface(front);
        ReleaseSurface(back);
        return DDERR_GENERIC;
    }
    front->isPrimary = true;
    front->backBuffer = back;
    *primary = front;
    return DD_OK;
}

HResult GetAttachedBackBuffer(Surface* primary, Surface** backBuffer) {
    *backBuffer = nullptr;
    if (!primary || !primary->backBuffer) return DDERR_GENERIC;
    if (FaultHit("GetAttachedSurface")) return DDERR_GENERIC;
    *backBuffer = primary->backBuffer;
    return DD_OK;
}

HResult PresentBackBuffer(Surface* primary, Surface* back) {
    HResult result = DD_OK;
    if (primary && !PlatformHeadless() && BackendTakeDeviceLost()) MakeSurfaceLost(primary);
    if (!primary || !back) {
        result = DDERR_GENERIC;
    } else if (primary->lost || back->lost) {
        result = DDERR_SURFACELOST;
    } else {
        BltFast(primary, 0, 0, back, Rect{0, 0, kScreenWidth, kScreenHeight}, false);
        ds.presented++;
        // A traced run keeps the shown frame in a window too, so that its checksum can be
        // compared with a headless run's (the browser build's replay check relies on it).
        if (PlatformHeadless() || platformOptions.trace > 0) {
            ds.screen.resize(kScreenWidth * kScreenHeight);
            for (int y = 0; y < kScreenHeight; y++)
                std::memcpy(&ds.screen[y * kScreenWidth], back->pixels + y * (back->pitch / 2),
                            kScreenWidth * 2);
        }
        if (!PlatformHeadless()) {
            StartupMark("frame drawn");
            BackendPresent(PaintedFrame(*back));
            StartupFirstPresent();
            NoteShownFrame(*back); // what a hold (away, settings) shows dimmed
        }
    }
    PlatformEndFrame();
    return result;
}

HResult FlipToGDISurface(DisplayDevice* device) { return device ? DD_OK : DDERR_GENERIC; }

void ReleaseDisplayDevice(DisplayDevice* device) {
    std::erase(ds.live, device);
    delete device;
}
