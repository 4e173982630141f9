// The settings screen over any scene (F1, or Start on a pad): lists the settings and the keys
// and pad buttons of each control, changes them, and saves them when it is left. The platform
// reaches it through the hooks the shell registers at start-up (SetSettingsScreenHooks,
// platform/input/bindings.h): OpenSettingsScreen, SettingsScreenKey and SettingsScreenPad.
#pragma once
#include "platform/video/surface.h"

// True while the screen is open: while it holds the game (kHoldSettings, platform/run/hold.h).
bool SettingsScreenOpen();
void OpenSettingsScreen();
// Leaves the screen and saves the settings file.
void CloseSettingsScreen();
// A key (virtual-key code) or pad input (a pad code of platform/settings/settings.h) pressed while
// the screen is open.
void SettingsScreenKey(int key);
void SettingsScreenPad(int pad);
// Draws the screen into a 640 x 480 surface, over whatever it holds.
void DrawSettingsScreen(Surface* surface);

// Rows of the screen, top to bottom; the controls' rows follow kRowFirstControl in the order
// of the Control enumeration.
// The language comes first, where a player who cannot read the screen's language finds it.
constexpr int kRowLanguage = 0;
constexpr int kRowWindowScale = 1;
constexpr int kRowFullscreen = 2;
constexpr int kRowVsync = 3;
constexpr int kRowPauseWhenAway = 4;
constexpr int kRowMusicVolume = 5;
constexpr int kRowEffectsVolume = 6;
constexpr int kRowFirstControl = 7;
constexpr int kRowDefaults = kRowFirstControl + 6; // after the six controls
constexpr int kRowCount = kRowDefaults + 1;
// Where the selection is, and what the screen waits for; for tests.
struct SettingsScreenView {
    int row;
    int column;      // on a control's row: 0 first key, 1 second key, 2 pad
    bool waitingKey; // "press a key for ..."
    bool waitingPad;
};
SettingsScreenView SettingsScreenSelection();
