// The start of the platform in a test, as `whiskerleap --headless` starts it: the one place that
// says how, with what a test adds (the build folder, the display, a window) as arguments.
#pragma once
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include "graphics/display.h"
#include "platform/base/options.h"
#include "platform/headless/controls.h"
#include "platform/run/window.h"

// What a test adds to the start, any of them or'ed together.
// The build folder (WL_BUILD_DIR) as the working directory: its data/ holds the content.
constexpr unsigned kStartInBuildFolder = 1u << 0;
// The display opened as game setup opens it (InitDisplay), with its back buffer.
constexpr unsigned kStartDisplay = 1u << 1;
// The back buffer in RGB555 instead of RGB565 (--rgb555).
constexpr unsigned kStartRgb555 = 1u << 2;

// Every service back to its state at process start, the options back to their defaults with
// --headless given, then the parts asked for and, given a procedure, the main window made with
// it (CreatedMainWindow() has it). False, after a line on standard error, when a part failed.
inline bool StartHeadless(unsigned parts = 0, WindowProcFn windowProc = nullptr) {
    HeadlessReset();
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    platformOptions.rgb555 = (parts & kStartRgb555) != 0;
    if (parts & kStartInBuildFolder) {
        const char* build = std::getenv("WL_BUILD_DIR");
        if (!build || chdir(build) != 0) {
            std::fprintf(stderr, "StartHeadless: cannot enter the build folder WL_BUILD_DIR (%s)\n",
                         build ? build : "not set");
            return false;
        }
    }
    if ((parts & kStartDisplay) && !InitDisplay(nullptr)) {
        std::fprintf(stderr, "StartHeadless: the display did not open\n");
        return false;
    }
    if (windowProc && !CreateMainWindow(windowProc, "test", 640, 480)) {
        std::fprintf(stderr, "StartHeadless: the main window was not made\n");
        return false;
    }
    return true;
}
