// The platform's per-frame extras run after the scene step: the trace, screenshots on request
// (--screenshot-at, F12) and the frame-rate meter (--show-fps).
#pragma once
#include <cstdint>
#include <string>

// Installed as the shell's after-scene hook by the program entry.
void RunFrameExtras();
// The trace's last line: frames run and a checksum of the last frame shown (headless).
void PrintEndOfRun();
// Asks for a screenshot of the next finished frame (the F12 key).
void RequestScreenshot();
// The player's screenshot (F12): the back buffer under a dated name in the pictures folder's
// "Whisker Leap" (PlayerScreenshotFolder), never over an earlier one, and the notice of its name
// over the picture. The path written, or "" (with a line on the error output).
std::string SavePlayerScreenshot();

// A scene's name as the trace writes it ("Title", "Playing", ...; "Unknown" for no scene).
const char* SceneName(int32_t scene);
// The trace lines, also used by the replay tests.
std::string SceneChangeLine(int64_t frame, int32_t from, int32_t to, int32_t level);
std::string PlayingFrameLine(int64_t frame);
