// The player's settings file: window, sound volumes, vsync, pausing, and the keys and pad buttons
// bound to each control of the game. Read before the window opens, written by the F1 screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/keycodes.h"
#include "platform/base/options.h"

// The controls the game reads, in the order the settings file and the screen list them.
enum BoundControl : int {
    kBindRight,
    kBindLeft,
    kBindUp,
    kBindDown,
    kBindJump, // also moves on from the title, the interlude and the ending pages
    kBindQuit,
    kBindCount
};

// A key is a virtual-key code (0 for none); a pad input is a button of the standard record
// (0..31, in the order A, B, X, Y, LB, RB, Back, Start, LS, RS, ...) or a direction of the left
// stick and D-pad, or none.
constexpr int kNoKey = 0;
constexpr int kNoPad = -1;
constexpr int kPadUp = 100, kPadDown = 101, kPadLeft = 102, kPadRight = 103;
constexpr int kPadButtonStart = 7; // always opens the settings screen; never bound
constexpr int kKeyF1 = VK_F1;      // always opens the settings screen; never bound

struct Settings {
    int windowScale = 2;
    bool fullscreen = true;
    VsyncMode vsync = VsyncMode::Auto;
    bool pauseWhenAway = true;
    int musicVolume = 100; // 0..100, applied in the mixer
    int effectsVolume = 100;
    LanguageChoice language = LanguageChoice::Auto;
    // The level pack played: a folder of the player's level folder; empty for the game's own.
    std::string levelPack;
    int keys[kBindCount][2] = {{VK_RIGHT, 0}, {VK_LEFT, 0},  {VK_UP, 0},
                               {VK_DOWN, 0},  {VK_SHIFT, 0}, {VK_ESCAPE, 0}};
    int pad[kBindCount] = {kPadRight, kPadLeft, kPadUp, kPadDown, 0, kNoPad};
    // Lines of a file from a newer version that this one does not know, written back unchanged.
    std::vector<std::string> keptLines;
    int version = 1;
};

// The version this game writes; a file with a higher one is read for the keys it knows.
constexpr int kSettingsVersion = 1;

// True for a name the level pack setting takes: a folder's own name, no path.
bool LevelPackNameValid(const std::string& name);

// The settings in force. Lifetime: the process; read from the file before the window opens,
// changed by the settings screen.
extern Settings playerSettings;

// Reads a file's text over `out` (which keeps its values for anything the text does not set).
// Each line that cannot be used adds one problem, "line N: why", to `problems`.
void ParseSettings(const std::string& text, Settings* out, std::vector<std::string>* problems);
// The file's text for these settings, with comments.
std::string FormatSettings(const Settings& settings);

// Loads `path` into `out`; a missing file leaves the defaults and is no problem. Problems are
// written to standard error, one line each, and ignored. False only when the file exists but
// cannot be read.
bool LoadSettingsFile(const std::string& path, Settings* out);
// Writes the settings to `path` through a temporary file in the same folder, flushed to disk
// and renamed over the old one, creating the folder when missing. On failure the old file is
// untouched, `error` says why and the temporary file is gone.
bool SaveSettingsFile(const std::string& path, const Settings& settings, std::string* error);

// Where the settings file is: --settings FILE; else settings.ini beside the executable (a
// portable copy) when present; else the platform's folder for settings.
std::string SettingsFilePath(const std::string& commandLineFile);
// The file the running game loads and saves (empty: none, as in headless runs without
// --settings).
const std::string& SettingsFileInUse();

// Reads the command line, then the settings file it names (or the usual one), then applies the
// file and, over it, the command line to platformOptions. Same results as ParsePlatformOptions.
int StartSettingsAndOptions(int argc, char** argv);
// Saves playerSettings to SettingsFileInUse(); problems go to standard error. Called when the
// settings screen is left.
bool SavePlayerSettings();
// The language a run shows for what the command line, the file or the screen asked: that
// language; for auto, Japanese in a headless run (so that replays and checks never depend on the
// machine) and the system's language otherwise.
Language ResolveLanguage(LanguageChoice choice, bool headless);
// Puts playerSettings into force for this run at once: the window's size and full screen (each
// only when it changed since it was last put in force, so that the command line's choice holds
// otherwise), the pause when away, the volumes and the language when the player changed it
// (vsync only from the next start).
void ApplyPlayerSettings();
// The settings screen's window rows: the window's scale and mode chosen by the player, put in
// force at once; whichever differs from the one in force is kept in playerSettings (and so in
// the file), whatever the command line chose.
void ChooseWindow(int scale, bool fullscreen);
// Key and pad names as the file and the screen write them; 0 / kNoPad for an unknown name.
const char* KeyName(int key); // "none" for kNoKey, null for a key that cannot be bound
int KeyFromName(const std::string& name, bool* known);
const char* PadName(int pad); // "none" for kNoPad
int PadFromName(const std::string& name, bool* known);
