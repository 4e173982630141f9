// The display device: driver choice, the 640 x 480 x 16 mode, the primary surface and its back
// buffer, and presenting the back buffer on the screen.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/base/results.h"
#include "platform/video/surface.h"
#include "platform/run/window.h"

struct DisplayDevice;
struct DisplayDriverId {
    uint32_t index;
};

// The part of a driver's capability record that the game reads.
struct DisplayCaps {
    uint32_t size;
    uint32_t dwCaps;
    uint32_t ddsCaps;
};
constexpr uint32_t DDCAPS_3D = 0x1;
constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
constexpr uint32_t DDSCL_FULLSCREEN = 0x1;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x10;
constexpr uint32_t DDSCL_NORMAL = 0x8;
constexpr int DDENUMRET_CANCEL = 0;
constexpr int DDENUMRET_OK = 1;

using DisplayDriverCallback = int (*)(const DisplayDriverId* id, const char* description,
                                      const char* name, void* context);

// Calls back once per display driver, first the primary one (id null), until it answers 0.
HResult EnumerateDisplayDrivers(DisplayDriverCallback callback, void* context);
// Creates a device for the driver (null id: the default driver).
HResult CreateDisplayDevice(const DisplayDriverId* id, DisplayDevice** device);
HResult GetDisplayCaps(DisplayDevice* device, DisplayCaps* driverCaps, DisplayCaps* emulationCaps);
HResult SetCooperativeLevel(DisplayDevice* device, WindowHandle window, uint32_t flags);
HResult SetDisplayMode(DisplayDevice* device, int32_t width, int32_t height, int32_t bitsPerPixel);
HResult RestoreDisplayMode(DisplayDevice* device);
// The visible surface with exactly one attached back buffer.
HResult CreatePrimarySurface(DisplayDevice* device, Surface** primary);
HResult GetAttachedBackBuffer(Surface* primary, Surface** backBuffer);
// Copies the whole back buffer to the screen; DDERR_SURFACELOST when the primary surface was lost.
HResult PresentBackBuffer(Surface* primary, Surface* backBuffer);
// Paints over the picture a window shows, on a copy of the back buffer made for it: what the
// shell shows beside the game (the controls, notices) stays out of the back buffer, so the
// frame the game drew, what a hold shows dimmed and the trace's checksum are the game's own.
// Set once by the program entry; null (the default, and headless): the back buffer as it is.
using ShownPainter = void (*)(Surface* shown);
void SetShownPainter(ShownPainter painter);
// Headless: a copy of the last frame shown (640 x 480 pixels), which the trace's checksum reads;
// empty before the first present and in a window.
const std::vector<uint16_t>& HeadlessScreen();
// Shows the desktop's own surface so that a message box can be seen over the game.
HResult FlipToGDISurface(DisplayDevice* device);
void ReleaseDisplayDevice(DisplayDevice* device);
