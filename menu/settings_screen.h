// The settings screen over any scene (F1, or Start on a pad): lists the settings and the keys
// and pad buttons of each control, changes them, and saves them when it is left. The platform
// reaches it through the hooks the shell registers at start-up (SetSettingsScreenHooks,
// platform/input/bindings.h): OpenSettingsScreen, SettingsScreenKey and SettingsScreenPad.
#pragma once
#include <string>
#include "platform/settings/settings.h"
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
// The controls offered for binding, in the screen's order: those play reads. Up and Down keep
// their lines in the settings file, but no scene reads them, so they are not offered.
inline constexpr int kScreenControls[] = {kBindRight, kBindLeft, kBindJump, kBindQuit};
constexpr int kScreenControlCount = 4;
static_assert(sizeof kScreenControls / sizeof kScreenControls[0] == kScreenControlCount);
constexpr int kRowDefaults = kRowFirstControl + kScreenControlCount; // after the controls
constexpr int kRowHowToPlay = kRowDefaults + 1;                      // opens the "How to play" page
constexpr int kRowLevels = kRowHowToPlay + 1; // the level pack played: the game's or the player's
constexpr int kRowCount = kRowLevels + 1;
// The row of a control (a BoundControl) on the screen; -1 for one it does not offer.
int SettingsRowOf(int control);
// The text a row of values shows (kRowWindowScale ... kRowEffectsVolume, kRowLevels); for tests.
std::string SettingsScreenValue(int row);
// Where the selection is, and what the screen waits for; for tests.
struct SettingsScreenView {
    int row;
    int column;      // on a control's row: 0 first key, 1 second key, 2 pad
    bool waitingKey; // "press a key for ..."
    bool waitingPad;
    bool howToPlay; // the "How to play" page is shown instead of the list
};
SettingsScreenView SettingsScreenSelection();
