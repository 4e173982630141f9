// The settings screen: a plain list over the held game, moved with the arrows or the D-pad,
// changed with Enter or A, left (and saved) with Escape or B.
#include "menu/settings_screen.h"
#include "menu/howtoplay.h"
#include "core/levelfiles.h"
#include "game/levelpack.h"
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>
#include "platform/base/options.h"
#include "platform/base/texts.h"
#include "platform/run/hold.h"
#include "platform/run/window.h"
#include "platform/settings/settings.h"
#include "platform/base/options.h"
#include "platform/video/text.h"

namespace {
// Runs a modal list that edits playerSettings in place while the game is held. Keys and pad inputs
// arrive through SettingsScreenKey and SettingsScreenPad, which first serve the help page or a
// pending binding and only then move, choose or clear. The selection and the waiting flags live in
// one shared screen state, which DrawSettingsScreen reads afresh at each draw. Value changes are
// applied at once, but the settings are saved only when the screen closes, and opening it resets
// the selection.
constexpr int kKeyEnter = VK_RETURN;
constexpr int kKeyBackspace = VK_BACK;
constexpr int kPadA = 0, kPadB = 1;
constexpr int kColumns = 3; // first key, second key, pad

// Lifetime: the process; the screen is opened and left many times, each time afresh.
struct ScreenState {
    int row = 0;
    int column = 0;
    // The two waiting flags are set only by Choose on a control's row, and the selection cannot
    // move until they clear. TakeKey and the pad handler rely on this when they call ControlOf.
    bool waitingKey = false;
    bool waitingPad = false;
    bool howToPlay = false;
};
ScreenState screen;
// Lifetime: the process; false after the chosen pack could not be played.
bool packPlayable = true;

// Valid only where IsControlRow holds, since the index is not checked. Row 9 gives
// kScreenControls[2], which is kBindJump.
int ControlOf(int row) { return kScreenControls[row - kRowFirstControl]; }
bool IsControlRow(int row) { return row >= kRowFirstControl && row < kRowDefaults; }

// Left (step -1) or right (+1) on a row of values; Enter steps right.
void ChangeValue(int row, int step) {
    Settings& s = playerSettings;
    switch (row) {
    case kRowLanguage: {
        constexpr LanguageChoice kOrder[] = {LanguageChoice::Auto, LanguageChoice::Japanese,
                                             LanguageChoice::English};
        int i = 0;
        // The search has no end test, so every value the setting can hold must be listed in
        // kOrder.
        while (kOrder[i] != s.language)
            i++;
        // Adding 3 keeps the left operand from going negative, as C++ would give a negative
        // remainder. From index 0, step -1 gives (0 + 3 - 1) % 3 = 2, the last entry.
        s.language = kOrder[(i + 3 + step) % 3];
        break;
    }
    // The window rows step from the window as it is, which the command line may have chosen.
    case kRowWindowScale:
        ChooseWindow(std::clamp(platformOptions.windowScale + step, 1, 16),
                     platformOptions.fullscreen);
        return;
    case kRowFullscreen:
        // A toggle, so left and right do the same and step is not used.
        ChooseWindow(platformOptions.windowScale, !platformOptions.fullscreen);
        return;
    case kRowVsync: {
        constexpr VsyncMode kOrder[] = {VsyncMode::Auto, VsyncMode::On, VsyncMode::Off};
        int i = 0;
        while (kOrder[i] != s.vsync)
            i++;
        s.vsync = kOrder[(i + 3 + step) % 3];
        break;
    }
    case kRowPauseWhenAway:
        s.pauseWhenAway = !s.pauseWhenAway;
        break;
    case kRowMusicVolume:
        // Volumes stop at the ends instead of wrapping: 95 stepped right gives 100, and 0 stepped
        // left stays 0.
        s.musicVolume = std::clamp(s.musicVolume + step * 10, 0, 100);
        break;
    case kRowEffectsVolume:
        s.effectsVolume = std::clamp(s.effectsVolume + step * 10, 0, 100);
        break;
    // The game's levels, then the player's packs by name; played from the next attempt on.
    case kRowLevels: {
        // The list is built anew at each step, so packs added or removed while the screen is open
        // are taken into account.
        std::vector<std::string> packs = PlayerLevelPacks();
        packs.insert(packs.begin(), "");
        const auto at = std::find(packs.begin(), packs.end(), s.levelPack);
        const int n = static_cast<int>(packs.size());
        // A chosen pack that is no longer in the list counts as position 0, the game's own levels.
        // With two packs (n = 3), a step left from there gives (0 + 3 - 1) % 3 = 2, the last pack.
        const int i = at == packs.end() ? 0 : static_cast<int>(at - packs.begin());
        s.levelPack = packs[(i + n + step) % n];
        // Must follow the assignment of levelPack. The result is kept because ValueText adds a
        // note to the pack's name when it could not be played.
        packPlayable = UseChosenLevelPack();
        break;
    }
    default:
        return;
    }
    ApplyPlayerSettings();
}

void Move(int rows, int columns) {
    // Wraps at both ends. With 14 rows, up from row 0 gives (0 - 1 + 14) % 14 = 13, the levels
    // row.
    screen.row = (screen.row + rows + kRowCount) % kRowCount;
    if (IsControlRow(screen.row)) {
        // The column stops at the ends. It is left alone on rows of values, so moving down through
        // them and back to a control returns to the same column.
        screen.column = std::clamp(screen.column + columns, 0, kColumns - 1);
    } else if (columns != 0) {
        // On the defaults and "How to play" rows this has no effect, because ChangeValue returns
        // from its default case.
        ChangeValue(screen.row, columns);
    }
}

void Choose() {
    if (IsControlRow(screen.row)) {
        // Columns 0 and 1 wait for a key, column 2 for a pad input; exactly one of the flags
        // becomes true.
        screen.waitingKey = screen.column < 2;
        screen.waitingPad = screen.column == 2;
    } else if (screen.row == kRowDefaults) {
        // Replaces everything, the bindings and the level pack included, which is why the pack is
        // chosen again below.
        playerSettings = Settings{};
        ApplyPlayerSettings();
        packPlayable = UseChosenLevelPack();
    } else if (screen.row == kRowHowToPlay) {
        screen.howToPlay = true;
    } else {
        ChangeValue(screen.row, 1);
    }
}

// Backspace: the chosen cell is emptied; a first key left alone takes the second one's place.
void Clear() {
    if (!IsControlRow(screen.row)) return;
    const int c = ControlOf(screen.row);
    int* keys = playerSettings.keys[c];
    if (screen.column == 2) {
        playerSettings.pad[c] = kNoPad;
    } else {
        keys[screen.column] = kNoKey;
        // Keeps the rule that a lone key sits in the first cell: clearing the first of {Shift,
        // Space} gives {none, Space}, then {Space, none}. With both cells empty the swap changes
        // nothing.
        if (keys[0] == kNoKey) std::swap(keys[0], keys[1]);
    }
}

void TakeKey(int key) {
    if (!KeyName(key) || key == kNoKey) return; // a key that cannot be bound: keep waiting
    int* keys = playerSettings.keys[ControlOf(screen.row)];
    // The new key is stored first, then a duplicate in the other cell is emptied, then a gap in
    // the first cell is closed. Putting Shift in the second cell of {Shift, Space} gives {Shift,
    // Shift}, {none, Shift} and at last {Shift, none}. Only this control's two cells are compared,
    // so other controls may hold the same key.
    keys[screen.column] = key;
    if (keys[1 - screen.column] == key) keys[1 - screen.column] = kNoKey;
    if (keys[0] == kNoKey) std::swap(keys[0], keys[1]);
    screen.waitingKey = false;
}

void DrawText(Surface* s, const std::string& text, int height, int x, int y, uint32_t colour) {
    if (!text.empty()) DrawTextOnSurface(s, text.c_str(), text.size(), height, x, y, colour);
}

// Each language by its own name, so that a player finds theirs whatever the screen shows;
// auto adds the one it stands for.
std::string LanguageValueText(LanguageChoice choice) {
    // 日本語
    static constexpr char kJapanese[] = "\x93\xfa\x96{\x8c\xea";
    auto name = [](Language l) { return l == Language::Japanese ? kJapanese : "English"; };
    if (choice == LanguageChoice::Japanese) return name(Language::Japanese);
    if (choice == LanguageChoice::English) return name(Language::English);
    return std::string(Text(TextId::ValueAuto)) + "  (" +
           name(ResolveLanguage(LanguageChoice::Auto, PlatformHeadless())) + ")";
}

std::string OnOff(bool on) { return Text(on ? TextId::ValueOn : TextId::ValueOff); }

std::string ValueText(int row) {
    const Settings& s = playerSettings;
    switch (row) {
    case kRowLanguage:
        return LanguageValueText(s.language);
    // The window as it is: the command line's choice, or the player's.
    case kRowWindowScale: {
        const int scale = platformOptions.windowScale, used = WindowScaleThatFits(scale);
        // When the wanted scale does not fit, the text names both that scale and the size in use
        // instead.
        if (used == scale) return std::to_string(scale) + " x 640 x 480";
        char line[160];
        std::snprintf(line, sizeof line, Text(TextId::WindowDoesNotFit), scale, used * kScreenWidth,
                      used * kScreenHeight);
        return line;
    }
    case kRowFullscreen:
        return OnOff(platformOptions.fullscreen);
    case kRowVsync:
        // The note about the next start follows all three values, auto included.
        return (s.vsync == VsyncMode::Auto ? std::string(Text(TextId::ValueAuto))
                                           : OnOff(s.vsync == VsyncMode::On)) +
               Text(TextId::FromNextStart);
    case kRowPauseWhenAway:
        return OnOff(s.pauseWhenAway);
    case kRowMusicVolume:
        return std::to_string(s.musicVolume);
    case kRowEffectsVolume:
        return std::to_string(s.effectsVolume);
    case kRowLevels:
        if (s.levelPack.empty()) return Text(TextId::ValueGameLevels);
        return s.levelPack + (packPlayable ? "" : Text(TextId::ValuePackNotPlayed));
    default:
        return "";
    }
}

// Indexed by row number, so the order must match kRowLanguage to kRowEffectsVolume. The assertion
// below checks the count only, not the order.
constexpr TextId kRowLabels[] = {
    TextId::RowLanguage,      TextId::RowWindowSize,  TextId::RowFullscreen,   TextId::RowVsync,
    TextId::RowPauseWhenAway, TextId::RowMusicVolume, TextId::RowEffectsVolume};
static_assert(std::size(kRowLabels) == kRowFirstControl, "one label for each row of values");

// The control's name in the language in force, in the order of BoundControl.
const char* ControlText(int control) {
    // ControlText adds the control's number to ControlRight, so these text ids must stay
    // consecutive and in BoundControl order. The assertion compares just the distance between the
    // first and the last.
    static_assert(static_cast<int>(TextId::ControlQuit) - static_cast<int>(TextId::ControlRight) ==
                      kBindCount - 1,
                  "one text for each control, in the order of the controls");
    return Text(static_cast<TextId>(static_cast<int>(TextId::ControlRight) + control));
}

// "press a key for Jump": the control's name put into the language's sentence.
std::string WaitingText(TextId sentence, int control) {
    char line[200];
    std::snprintf(line, sizeof line, Text(sentence), ControlText(control));
    return line;
}
static_assert(kScreenControlCount == kBindCount - 2, "every control but Up and Down");

// The file's path, cut from the left to fit the line.
std::string ShortPath(const std::string& path) {
    if (path.size() <= 64) return path;
    // Keeps the end of the path, where the file name is: a path of 80 characters becomes "..."
    // plus its last 61, 64 in all.
    return "..." + path.substr(path.size() - 61);
}
} // namespace

// The hold flag is the only record of the screen being open; ScreenState has no flag of its own
// that could disagree with it.
bool SettingsScreenOpen() { return (HeldReasons() & kHoldSettings) != 0; }

void OpenSettingsScreen() {
    // Without this check a repeated open would reset the selection and drop a pending binding.
    if (SettingsScreenOpen()) return;
    screen = ScreenState{};
    SetGameHeld(kHoldSettings, true, DrawSettingsScreen);
}

void CloseSettingsScreen() {
    // Also keeps the settings from being saved when no screen was open.
    if (!SettingsScreenOpen()) return;
    SetGameHeld(kHoldSettings, false);
    SavePlayerSettings();
}

void SettingsScreenKey(int key) {
    if (!SettingsScreenOpen()) return;
    // The page: Escape and F1 leave the screen as from the list, any other key goes back to it.
    if (screen.howToPlay && key != VK_ESCAPE && key != kKeyF1) {
        screen.howToPlay = false;
        return;
    }
    // Comes before the list's own keys, so that arrows, Enter and Backspace can be offered to
    // TakeKey instead of moving or clearing. Escape and F1 cancel, so they cannot be bound here.
    // While a pad input is awaited, other keys are swallowed.
    if (screen.waitingKey || screen.waitingPad) {
        if (key == VK_ESCAPE || key == kKeyF1)
            screen.waitingKey = screen.waitingPad = false;
        else if (screen.waitingKey)
            TakeKey(key);
        return;
    }
    switch (key) {
    case VK_UP:
        Move(-1, 0);
        break;
    case VK_DOWN:
        Move(1, 0);
        break;
    case VK_LEFT:
        Move(0, -1);
        break;
    case VK_RIGHT:
        Move(0, 1);
        break;
    case kKeyEnter:
        Choose();
        break;
    case kKeyBackspace:
        Clear();
        break;
    case VK_ESCAPE:
    case kKeyF1:
        CloseSettingsScreen();
        break;
    default:
        break;
    }
}

void SettingsScreenPad(int pad) {
    if (!SettingsScreenOpen()) return;
    if (screen.waitingPad) {
        // Start cancels the wait and so cannot be bound here. Every other input except kNoPad is
        // taken, B and the D-pad included, which is why this test precedes the navigation below.
        if (pad == kPadButtonStart) {
            screen.waitingPad = false;
        } else if (pad != kNoPad) {
            playerSettings.pad[ControlOf(screen.row)] = pad;
            screen.waitingPad = false;
        }
        return;
    }
    // While a key is awaited the pad does nothing, not even cancel.
    if (screen.waitingKey) return;
    // B and Start fall through to the switch and close the whole screen, as Escape and F1 do;
    // other inputs only return to the list.
    if (screen.howToPlay && pad != kPadB && pad != kPadButtonStart) {
        screen.howToPlay = false;
        return;
    }
    switch (pad) {
    case kPadUp:
        // The D-pad goes through the key handler, so both devices share the same movement and
        // value steps.
        SettingsScreenKey(VK_UP);
        break;
    case kPadDown:
        SettingsScreenKey(VK_DOWN);
        break;
    case kPadLeft:
        SettingsScreenKey(VK_LEFT);
        break;
    case kPadRight:
        SettingsScreenKey(VK_RIGHT);
        break;
    case kPadA:
        Choose();
        break;
    case kPadB:
    case kPadButtonStart:
        CloseSettingsScreen();
        break;
    default:
        break;
    }
}

int SettingsRowOf(int control) {
    // A linear search over the offered controls: kBindJump is found at row 9, while Up and Down
    // give -1.
    for (int row = kRowFirstControl; row < kRowDefaults; row++)
        if (ControlOf(row) == control) return row;
    return -1;
}

std::string SettingsScreenValue(int row) { return ValueText(row); }

SettingsScreenView SettingsScreenSelection() {
    return SettingsScreenView{screen.row, screen.column, screen.waitingKey, screen.waitingPad,
                              screen.howToPlay};
}

void DrawSettingsScreen(Surface* s) {
    // Text colours carry red in the lowest byte, so 0x0000FFFF is red plus green, yellow. The
    // fills below use PackPixel instead, which packs separate components for the surface's layout.
    constexpr uint32_t kWhite = 0x00FFFFFF, kGrey = 0x00B0B0B0, kYellow = 0x0000FFFF;
    const uint16_t panel = PackPixel(s->layout, 16, 20, 48);
    const uint16_t border = PackPixel(s->layout, 120, 140, 220);
    const uint16_t chosen = PackPixel(s->layout, 40, 70, 150);
    // A solid panel, so the list reads the same over every scene.
    FillSurface(s, Rect{36, 16, 604, 464}, border);
    // Two pixels smaller on each side than the fill before it, which leaves that one visible as a
    // frame.
    FillSurface(s, Rect{38, 18, 602, 462}, panel);
    if (screen.howToPlay) {
        DrawHowToPlay(s);
        return;
    }
    DrawText(s, Text(TextId::SettingsTitle), 24, 56, 26, kWhite);

    // Rows stand 22 pixels apart in three groups. The last value row is at 62 + 6 * 22 = 194, the
    // first control at 62 + 154 + 30 = 246, the defaults at 246 + 88 + 8 = 342 and the levels row
    // at 386. A further row must still end above the waiting bar, which starts at 410.
    auto rowY = [](int row) {
        if (row < kRowFirstControl) return 62 + row * 22;
        if (row < kRowDefaults)
            return 62 + kRowFirstControl * 22 + 30 + (row - kRowFirstControl) * 22;
        return 62 + kRowFirstControl * 22 + 30 + kScreenControlCount * 22 + 8 +
               (row - kRowDefaults) * 22;
    };
    // Paints the highlight only if the row is the selected one. It must be called before the row's
    // text, which it would otherwise cover.
    auto mark = [&](int row, int x0, int x1) {
        if (row == screen.row) FillSurface(s, Rect{x0, rowY(row) - 1, x1, rowY(row) + 20}, chosen);
    };
    for (int row = 0; row < kRowFirstControl; row++) {
        mark(row, 50, 590);
        const uint32_t colour = row == screen.row ? kYellow : kWhite;
        DrawText(s, Text(kRowLabels[row]), 18, 60, rowY(row), colour);
        DrawText(s, ValueText(row), 18, 250, rowY(row), colour);
    }
    constexpr int kColumnX[kColumns] = {190, 320, 450};
    // The headings use the 30 pixel gap above the controls: 246 - 24 = 222, below the last value
    // row's highlight, which ends at 213.
    const int headerY = rowY(kRowFirstControl) - 24;
    DrawText(s, Text(TextId::ColumnControl), 16, 60, headerY, kGrey);
    DrawText(s, Text(TextId::ColumnKey), 16, kColumnX[0], headerY, kGrey);
    DrawText(s, Text(TextId::ColumnSecondKey), 16, kColumnX[1], headerY, kGrey);
    DrawText(s, Text(TextId::ColumnPad), 16, kColumnX[2], headerY, kGrey);
    for (int row = kRowFirstControl; row < kRowDefaults; row++) {
        const int c = ControlOf(row);
        if (row == screen.row)
            mark(row, kColumnX[screen.column] - 6, kColumnX[screen.column] + 120);
        DrawText(s, ControlText(c), 18, 60, rowY(row), kWhite);
        const char* cells[kColumns] = {KeyName(playerSettings.keys[c][0]),
                                       KeyName(playerSettings.keys[c][1]),
                                       PadName(playerSettings.pad[c])};
        for (int col = 0; col < kColumns; col++) {
            const bool here = row == screen.row && col == screen.column;
            // A null name cannot go into a std::string, so a code without a name shows as "?".
            std::string text = cells[col] ? cells[col] : "?";
            if (text == "none") text = "-";
            DrawText(s, text, 18, kColumnX[col], rowY(row), here ? kYellow : kWhite);
        }
    }
    mark(kRowDefaults, 50, 590);
    DrawText(s, Text(TextId::RestoreDefaults), 18, 60, rowY(kRowDefaults),
             screen.row == kRowDefaults ? kYellow : kWhite);
    mark(kRowHowToPlay, 50, 590);
    DrawText(s, Text(TextId::RowHowToPlay), 18, 60, rowY(kRowHowToPlay),
             screen.row == kRowHowToPlay ? kYellow : kWhite);
    mark(kRowLevels, 50, 590);
    const uint32_t levelsColour = screen.row == kRowLevels ? kYellow : kWhite;
    DrawText(s, Text(TextId::RowLevels), 18, 60, rowY(kRowLevels), levelsColour);
    DrawText(s, ValueText(kRowLevels), 18, 250, rowY(kRowLevels), levelsColour);

    std::string help = Text(TextId::SettingsHelp);
    // ControlOf is valid here because a wait begins only on a control's row and the row stays put
    // until it ends.
    if (screen.waitingKey || screen.waitingPad) {
        help = WaitingText(screen.waitingKey ? TextId::PressKeyFor : TextId::PressPadFor,
                           ControlOf(screen.row));
        FillSurface(s, Rect{50, 410, 590, 434}, chosen);
        DrawText(s, help, 18, 60, 412, kYellow);
    } else {
        DrawText(s, help, 14, 52, 414, kGrey);
    }
    const std::string& file = SettingsFileInUse();
    DrawText(s, file.empty() ? Text(TextId::NotSaved) : ShortPath(file), 14, 52, 438, kGrey);
}
