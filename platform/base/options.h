// Command-line options of the platform, read before the game starts; the game rules take none.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/language.h"

// How frames meet the display's refresh: Auto presents with vsync on a display of about 60 Hz
// and holds the cadence with the timer elsewhere.
enum class VsyncMode { Auto, On, Off };

// The highest target --target takes: what the head-up display's five digits show.
constexpr int64_t kMaxCheckedTarget = 99999;

struct PlatformOptions {
    bool headless = false;
    bool fullscreen = true;
    int windowScale = 2;
    int fpsCap = 60;     // 0: no cap
    int64_t frames = -1; // post WM_CLOSE after this many frames; -1: never
    bool showFps = false;
    bool rgb555 = false; // headless back buffer in RGB555 instead of RGB565
    int trace = 0;       // 0 off, 1 scene changes, 2 also every Playing frame
    // --trace=startup: the start-up breakdown on the error output (startup_trace.h)
    bool traceStartup = false;
    std::string recordFile;
    std::string replayFile;
    std::vector<int64_t> screenshotAt;
    VsyncMode vsync = VsyncMode::Auto;
    bool pauseWhenAway = true; // stop the game while the window has no focus or is minimised
    std::string settingsFile;  // --settings FILE
    LanguageChoice language = LanguageChoice::Auto; // --language ja|en|auto
    std::string checkLevelFile;    // --check-level FILE: judge the level file and end, no window
    int64_t checkLevelTarget = -1; // --target N with it or with --edit; -1: by the file's name
    std::string editFile;          // --edit FILE: the level editor on FILE ("1" ... "4": a copy)
    std::string levelsDir;         // --levels DIR: play the level files there
};

// Lifetime: the whole process; written by ParsePlatformOptions before the window exists.
extern PlatformOptions platformOptions;

// True when the services run headless: the headless backend is linked, or --headless was given.
bool PlatformHeadless();

// Returns -1 to go on, or the exit code to end with (0 after --help/--version, 2 on bad usage).
int ParsePlatformOptions(int argc, char** argv);
