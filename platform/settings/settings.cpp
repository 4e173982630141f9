// Reads and writes the player's settings file and finds where it lives; the command line wins
// over the file for one run.
#include "platform/settings/settings.h"
#include "platform/base/startup_trace.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include "platform/base/options.h"
#include "platform/base/texts.h"
#include "platform/files/savefile.h"
#include "platform/sound/mixer.h"
#include "platform/backend/backend.h"
#include "platform/controls.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/page.h"
#endif
#include "platform/files/datadir.h"

// Turns "key = value" text into a Settings record and back, and puts that record into force on the
// window, the sound volumes and the language. At start StartSettingsAndOptions picks the path,
// loads the file through ParseSettings and lays the command line over the result. Later the screen
// changes playerSettings, ApplyPlayerSettings or ChooseWindow brings the change into
// platformOptions, and SavePlayerSettings writes FormatSettings' text. Three states must stay
// apart: playerSettings is what gets saved, platformOptions is what this run uses, and applied
// remembers what was last taken from the settings. The name tables serve both directions, so what
// is written can be read again.
Settings playerSettings;

namespace {
// Lifetime: the process. The settings as last put in force (the file's at start), so that a
// change of one setting applies that setting alone: the window's size and mode the command line
// chose (--window, --scale) hold until the player changes that very setting.
Settings applied;
} // namespace

namespace {
namespace fs = std::filesystem;

// Lifetime: the process; set once by StartSettingsAndOptions.
std::string fileInUse;
// The settings' language when it was last put into force: a change of another setting on the
// screen leaves a --language of the command line in force.
LanguageChoice languageApplied = LanguageChoice::Auto;

// One row pairs a key code with its spelling in the file. KeyFromName compares the spelling
// without regard to case, KeyName hands it out exactly as it stands here. Letters and digits need
// no row, as both functions compute them.
struct NamedKey {
    int key;
    const char* name;
};
// Every key a control can be bound to, by virtual-key code. F1 opens the settings screen and
// is left out.
constexpr NamedKey kNamedKeys[] = {
    {VK_LEFT, "Left"},    {VK_UP, "Up"},        {VK_RIGHT, "Right"},    {VK_DOWN, "Down"},
    {VK_SHIFT, "Shift"},  {VK_CONTROL, "Ctrl"}, {VK_MENU, "Alt"},       {VK_SPACE, "Space"},
    {VK_RETURN, "Enter"}, {VK_TAB, "Tab"},      {VK_BACK, "Backspace"}, {VK_ESCAPE, "Escape"},
    {VK_F2, "F2"},        {VK_F3, "F3"},        {VK_F4, "F4"},          {VK_F5, "F5"},
    {VK_F6, "F6"},        {VK_F7, "F7"},        {VK_F8, "F8"},          {VK_F9, "F9"},
    {VK_F10, "F10"},      {VK_F11, "F11"},      {VK_F12, "F12"},
};

// The index is the button number, so the order must not change: "LB" at index 4 is button 4.
// Buttons past the end of the table, 11 to 31, are written as "Button11" and so on.
constexpr const char* kPadButtonNames[] = {"A",    "B",     "X",  "Y",  "LB",   "RB",
                                           "Back", "Start", "LS", "RS", "Guide"};
// Indexed by the pad code minus kPadUp, for example 102 - 100 = 2 for "Left".
constexpr const char* kPadDirectionNames[] = {"Up", "Down", "Left", "Right"};
static_assert(kPadDown == kPadUp + 1 && kPadLeft == kPadUp + 2 && kPadRight == kPadUp + 3,
              "the directions are numbered in the order of their names");

// Indexed by BoundControl and in the same order as that enum. ParseSettings and FormatSettings put
// "key_" or "pad_" in front, so a changed word here makes the lines of existing files unknown.
constexpr const char* kControlKeywords[kBindCount] = {"right", "left", "up",
                                                      "down",  "jump", "quit"};

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 0x7F are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A carriage return counts as blank too: a file edited on Windows may leave one before trailing
// blanks, and a kept line must not carry it into the next save (where it would be a line end).
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    // A text of blanks alone gives an empty string; without this return, substr would be called
    // with npos as its start and throw.
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A piece of the file fit for an error message: printable, and short.
std::string Quote(const std::string& s) {
    // Works byte by byte: a character that takes three bytes in UTF-8 shows as three question
    // marks. A text of 60 bytes shows its first 40 and then "...".
    std::string out;
    for (char c : s.substr(0, 40))
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return "'" + out + (s.size() > 40 ? "...'" : "'");
}

// Reads a whole decimal number within min and max, and leaves `out` untouched when it refuses, so
// a caller keeps its earlier value.
bool ParseNumber(const std::string& text, int min, int max, int* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    // `*end` is not zero when something follows the digits, so "12x" is refused. The range is
    // checked while the value is still a long, before the cast to int could cut it.
    if (errno || *end || v < min || v > max) return false;
    *out = static_cast<int>(v);
    return true;
}

// Stores a value only for a word it knows; on any other text `out` keeps the setting it had. The
// comma expressions assign first and then return true.
bool ParseSwitch(const std::string& text, bool* out) {
    const std::string v = Lower(text);
    if (v == "yes" || v == "on" || v == "true" || v == "1") return *out = true, true;
    if (v == "no" || v == "off" || v == "false" || v == "0") return *out = false, true;
    return false;
}

// The words written must be among those ParseSwitch reads.
const char* SwitchName(bool on) { return on ? "yes" : "no"; }

const char* VsyncName(VsyncMode mode) {
    return mode == VsyncMode::On ? "on" : mode == VsyncMode::Off ? "off" : "auto";
}

// "Shift" or "Shift, Z" or "none".
bool ParseKeys(const std::string& text, int out[2]) {
    // Fills `out` only when the whole list is good, so a line with one unknown key leaves both
    // earlier bindings in place. An empty text yields no name and is refused; unbinding takes the
    // word "none".
    std::vector<std::string> names;
    std::stringstream list(text);
    for (std::string name; std::getline(list, name, ',');)
        names.push_back(Trim(name));
    if (names.empty() || names.size() > 2) return false;
    int keys[2] = {kNoKey, kNoKey};
    for (size_t i = 0; i < names.size(); i++) {
        bool known = false;
        keys[i] = KeyFromName(names[i], &known);
        if (!known) return false;
    }
    // Brings the pair into one form, with a lone key in the first place: "none, Z" becomes Z and
    // nothing. The next line drops a repeated key, so "Z, Z" is also Z and nothing.
    if (keys[0] == kNoKey) std::swap(keys[0], keys[1]);
    if (keys[0] == keys[1]) keys[1] = kNoKey;
    out[0] = keys[0];
    out[1] = keys[1];
    return true;
}

// The reverse of ParseKeys. A code without a name is passed over instead of being written as
// something the reader would refuse, and if nothing remains the text is "none".
std::string KeysText(const int keys[2]) {
    if (keys[0] == kNoKey && keys[1] == kNoKey) return "none";
    std::string text;
    for (int i = 0; i < 2; i++) {
        if (keys[i] == kNoKey || !KeyName(keys[i])) continue;
        if (!text.empty()) text += ", ";
        text += KeyName(keys[i]);
    }
    return text.empty() ? "none" : text;
}

bool IsFile(const std::string& path) {
    // With an error_code the check does not throw on a file system error; a path that cannot be
    // examined counts as no file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
} // namespace

const char* KeyName(int key) {
    if (key == kNoKey) return "none";
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        // One static two-byte buffer for each letter and digit, so the returned pointer stays
        // valid and a second call for another key does not change the first result. The second
        // byte is zero from the start and ends the string.
        static char letters[36][2];
        // Letters take places 0 to 25 and digits 26 to 35: 'C' goes to 2 and '4' to 30. The
        // digits' character codes lie below the letters', so one comparison tells them apart.
        const int i = key <= '9' ? key - '0' + 26 : key - 'A';
        letters[i][0] = static_cast<char>(key);
        return letters[i];
    }
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return nullptr;
}

int KeyFromName(const std::string& name, bool* known) {
    *known = true;
    // Case does not matter in names. `known` is what tells the word "none" from an unknown name,
    // since both return kNoKey.
    const std::string n = Lower(name);
    if (n == "none") return kNoKey;
    // The virtual-key codes of letters and digits equal their upper-case ASCII characters, so "z"
    // gives 'Z', which is 90, without a table.
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return std::toupper(static_cast<unsigned char>(n[0]));
    for (const NamedKey& k : kNamedKeys)
        if (Lower(k.name) == n) return k.key;
    *known = false;
    return kNoKey;
}

const char* PadName(int pad) {
    // Each button number has its own buffer, so names of two buttons can be held at once. The
    // longest text, "Button31", takes 9 bytes with its end.
    static char numbered[32][12];
    // Directions are tested first, because their codes from 100 up would be turned away as "none"
    // by the range check that follows.
    if (pad >= kPadUp && pad <= kPadRight) return kPadDirectionNames[pad - kPadUp];
    if (pad < 0 || pad >= 32) return "none";
    if (pad < static_cast<int>(std::size(kPadButtonNames))) return kPadButtonNames[pad];
    std::snprintf(numbered[pad], sizeof numbered[pad], "Button%d", pad);
    return numbered[pad];
}

int PadFromName(const std::string& name, bool* known) {
    *known = true;
    const std::string n = Lower(name);
    if (n == "none") return kNoPad;
    // The place in the table gives the code: "left" matches at 2 and returns 100 + 2 = 102.
    for (int i = 0; i < 4; i++)
        if (Lower(kPadDirectionNames[i]) == n) return kPadUp + i;
    // Start is left out because it opens the settings screen; a binding to it is reported as an
    // unusable value.
    for (int i = 0; i < static_cast<int>(std::size(kPadButtonNames)); i++)
        if (i != kPadButtonStart && Lower(kPadButtonNames[i]) == n) return i;
    int number = 0;
    // The prefix test must come first, as substr(6) throws on a name shorter than six characters.
    // The length limit leaves room for two characters after "button", so "button12" passes and
    // "button012" does not. "Button7" is refused because it is Start under its number.
    if (n.rfind("button", 0) == 0 && ParseNumber(n.substr(6), 0, 31, &number) &&
        number != kPadButtonStart && n.size() <= 8)
        return number;
    *known = false;
    return kNoPad;
}

// Works in three steps: cut the text into entries, find the version, then use the entries in file
// order. The version has to be known before the last step, because it decides whether an unknown
// key is kept or reported.
void ParseSettings(const std::string& text, Settings* out, std::vector<std::string>* problems) {
    struct Entry {
        size_t line;
        std::string key, value, original;
    };
    auto problem = [&](size_t line, const std::string& why) {
        problems->push_back(MessageText(TextId::SetLine, static_cast<int>(line), why.c_str()));
    };
    std::vector<Entry> entries;
    std::stringstream in(text);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and comments are skipped, so the number in a problem matches
        // what an editor shows.
        number++;
        const size_t hash = line.find('#');
        // The comment is cut before the line is split, so "music_volume = 80 # loud" gives the
        // value "80". A '#' ends the text even in the middle of a value.
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem(number, MessageText(TextId::SetNotKeyValue, Quote(line).c_str()));
            continue;
        }
        // The line is split at its first '='; a later one belongs to the value. The key is stored
        // twice: in lower case for comparing, and as the player wrote it for messages and kept
        // lines.
        entries.push_back({number, Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)),
                           Trim(line.substr(0, eq))});
    }
    // The version first, wherever it stands: a newer file's unknown settings are its own.
    int version = 0;
    // Only the first version line counts here; a later one is reported as a repeat in the main
    // loop, or simply ignored as a setting.
    for (const Entry& e : entries) {
        if (e.key != "version") continue;
        if (!ParseNumber(e.value, 1, 1000000, &version)) {
            problem(e.line, MessageText(TextId::SetNotVersion, Quote(e.value).c_str()));
            version = 0;
        } else if (version > kSettingsVersion) {
            problem(e.line, MessageText(TextId::SetNewerVersion, e.value.c_str()));
        }
        break;
    }
    // Zero stands for a missing or unusable version, and the entries are still read. A file with
    // nothing but blanks and comments brings no complaint.
    if (version == 0 && !entries.empty())
        problems->push_back(MessageText(TextId::SetNoVersion, kSettingsVersion));
    // A newer number is remembered so that a save writes it again: a file of version 3 stays
    // version 3, and its unknown lines are kept on the next load too. A missing version becomes
    // kSettingsVersion.
    out->version = std::max(version, kSettingsVersion);
    out->keptLines.clear();
    std::vector<std::string> seen;
    for (const Entry& e : entries) {
        // The first usable line for a key wins. With music_volume set to 300, 50 and 70 in turn,
        // the first is refused as out of range, the second sets 50 and the third is reported as a
        // repeat.
        if (std::find(seen.begin(), seen.end(), e.key) != seen.end()) {
            problem(e.line, MessageText(TextId::SetSetBefore, Quote(e.key).c_str()));
            continue;
        }
        bool ok = true;
        bool knownKey = true;
        int value = 0;
        if (e.key == "version") {
            ok = true; // read above
        } else if (e.key == "window_scale") {
            ok = ParseNumber(e.value, 1, 16, &value);
            if (ok) out->windowScale = value;
        } else if (e.key == "fullscreen") {
            ok = ParseSwitch(e.value, &out->fullscreen);
        } else if (e.key == "vsync") {
            const std::string v = Lower(e.value);
            ok = v == "auto" || v == "on" || v == "off";
            if (ok)
                out->vsync = v == "on"    ? VsyncMode::On
                             : v == "off" ? VsyncMode::Off
                                          : VsyncMode::Auto;
        } else if (e.key == "language") {
            ok = LanguageChoiceFromName(e.value.c_str(), &out->language);
        } else if (e.key == "pause_when_away") {
            ok = ParseSwitch(e.value, &out->pauseWhenAway);
        } else if (e.key == "levels") {
            // An empty value is allowed and chooses the game's own levels.
            ok = e.value.empty() || LevelPackNameValid(e.value);
            if (ok) out->levelPack = e.value;
        } else if (e.key == "music_volume" || e.key == "effects_volume") {
            ok = ParseNumber(e.value, 0, 100, &value);
            // The conditional picks the field itself, not its value, so the number is assigned to
            // whichever volume the key names.
            if (ok) (e.key == "music_volume" ? out->musicVolume : out->effectsVolume) = value;
        } else {
            knownKey = false;
            // The bindings are tried for each control; the loop ends as soon as one matches, and
            // if none does the key is unknown.
            for (int c = 0; c < kBindCount && !knownKey; c++) {
                if (e.key == std::string("key_") + kControlKeywords[c]) {
                    knownKey = true;
                    ok = ParseKeys(e.value, out->keys[c]);
                } else if (e.key == std::string("pad_") + kControlKeywords[c]) {
                    knownKey = true;
                    bool known = false;
                    const int pad = PadFromName(e.value, &known);
                    // The flag must be used rather than the returned code, since kNoPad is also
                    // the proper result for "none".
                    ok = known;
                    if (ok) out->pad[c] = pad;
                }
            }
        }
        if (!knownKey) {
            // Kept lines are rebuilt from key and value, so spacing is evened out and a comment on
            // the same line is lost. In a file of this version or an older one the unknown line is
            // reported instead and is absent from the next save.
            if (version > kSettingsVersion)
                out->keptLines.push_back(e.original + " = " + e.value);
            else
                problem(e.line, MessageText(TextId::SetUnknown, Quote(e.original).c_str()));
            continue;
        }
        // A line that cannot be used counts as not there: a later one may still set the key.
        if (ok)
            seen.push_back(e.key);
        else
            problem(e.line,
                    MessageText(TextId::SetNotValueFor, Quote(e.value).c_str(), e.key.c_str()));
    }
}

bool LevelPackNameValid(const std::string& name) {
    // The name must stay a single folder name: separators and a colon would make it a path, and
    // "." and ".." would lead to the level folder itself or the one above it.
    return !name.empty() && name.size() <= 100 && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string::npos;
}

std::string FormatSettings(const Settings& s) {
    std::string t;
    auto line = [&t](const std::string& text) { t += text + "\n"; };
    line("# Whisker Leap settings. The game writes this file when you leave its settings screen");
    line("# (F1, or Start on a pad); you may also edit it. Lines are \"key = value\", '#' starts");
    line("# a comment. Lines that cannot be used are reported on the error output and ignored.");
    // Never writes a number below kSettingsVersion, and keeps a newer one that ParseSettings
    // stored.
    line("version = " + std::to_string(std::max(s.version, kSettingsVersion)));
    line("");
    line("# The window: its size as a multiple of 640 x 480 (1-16) and whether it fills the "
         "screen.");
    line("window_scale = " + std::to_string(s.windowScale));
    line(std::string("fullscreen = ") + SwitchName(s.fullscreen));
    line("# Wait for the display's refresh: auto, on or off (from the next start).");
    line(std::string("vsync = ") + VsyncName(s.vsync));
    line("# Hold the game while its window is minimised or in the background.");
    line(std::string("pause_when_away = ") + SwitchName(s.pauseWhenAway));
    line("# Volumes, 0-100.");
    line("music_volume = " + std::to_string(s.musicVolume));
    line("effects_volume = " + std::to_string(s.effectsVolume));
    line("# The language of the texts: auto (the system's: Japanese for Japanese, English for any");
    line("# other), ja or en.");
    line(std::string("language = ") + LanguageChoiceName(s.language));
    // Left out when empty, which reads back as the same setting as long as the reader starts from
    // defaults.
    if (!s.levelPack.empty()) {
        line("# The levels played: a folder of the level folder beside this file (levels/).");
        line("levels = " + s.levelPack);
    }
    line("");
    line("# Keys: one or two of Left Up Right Down Shift Ctrl Alt Space Enter Tab Backspace");
    line("# Escape F2-F12 A-Z 0-9, separated by a comma, or none.");
    for (int c = 0; c < kBindCount; c++)
        line(std::string("key_") + kControlKeywords[c] + " = " + KeysText(s.keys[c]));
    line("# Pad: a button (A B X Y LB RB Back LS RS Guide, or Button0-Button31 by number), a");
    line("# direction of the left stick and the D-pad (Up Down Left Right), or none.");
    for (int c = 0; c < kBindCount; c++)
        line(std::string("pad_") + kControlKeywords[c] + " = " + PadName(s.pad[c]));
    if (!s.keptLines.empty()) {
        line("");
        line("# Kept from a newer version of the game.");
        // Written last and without change. They are whole "key = value" lines, so a newer game
        // finds its settings again.
        for (const std::string& kept : s.keptLines)
            line(kept);
    }
    return t;
}

bool LoadSettingsFile(const std::string& path, Settings* out) {
    std::error_code ec;
    // Checked first because opening a folder as a file can succeed on some systems and fail only
    // when read, which would hide the real cause.
    if (fs::is_directory(path, ec)) {
        PrintMessage(TextId::MsgSettingsFolder, path.c_str());
        return false;
    }
    // No file yet: the defaults, and the file appears when the settings screen is left.
    if (!fs::exists(path, ec) && !ec) return true;
    // Reached also when the existence check itself failed; opening the file then decides, and a
    // failure is reported as unreadable rather than taken for a missing file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        PrintMessage(TextId::MsgSettingsUnreadable, path.c_str());
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (file.bad()) {
        PrintMessage(TextId::MsgSettingsUnreadable, path.c_str());
        return false;
    }
    // The file's own language line chooses the language its problems are told in, unless the
    // command line chose one.
    if (platformOptions.language == LanguageChoice::Auto) {
        // A first pass into a scratch record, used for its language alone. The problem texts are
        // put together inside ParseSettings, so the message language has to be set before the pass
        // whose problems are shown.
        Settings chosen;
        std::vector<std::string> unused;
        ParseSettings(text, &chosen, &unused);
        if (chosen.language != LanguageChoice::Auto)
            SetMessageLanguage(ResolveLanguage(chosen.language, false));
    }
    std::vector<std::string> problems;
    ParseSettings(text, out, &problems);
    // A file of junk would otherwise flood the terminal.
    constexpr size_t kShown = 20;
    // With 25 problems, 20 are printed and one closing line tells of the other 5.
    for (size_t i = 0; i < problems.size() && i < kShown; i++)
        PrintMessage(TextId::MsgSettingsProblem, path.c_str(), problems[i].c_str());
    if (problems.size() > kShown)
        PrintMessage(TextId::MsgSettingsMore, path.c_str(),
                     static_cast<int>(problems.size() - kShown));
    return true;
}

bool SaveSettingsFile(const std::string& path, const Settings& settings, std::string* error) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no parent folder, and nothing is created. The result is judged by `ec`,
    // not by the return value, which is false also when the folder already exists.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        *error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    const std::string text = FormatSettings(settings);
    return ReplaceFile(path, text.data(), text.size(), error);
}

std::string SettingsFilePath(const std::string& commandLineFile) {
    if (!commandLineFile.empty()) {
        std::error_code ec;
        // Made absolute at once, so that a later change of the working directory does not send the
        // save to another place. If that fails, the name is used as given.
        const fs::path absolute = fs::absolute(commandLineFile, ec);
        return ec ? commandLineFile : absolute.string();
    }
    // The name is joined without a separator, so this relies on ModuleFolder's text ending in one.
    const std::string portable = std::string(ModuleFolder()) + "settings.ini";
    if (IsFile(portable)) return portable;
#ifdef _WIN32
    const char* appData = std::getenv("APPDATA");
    if (appData && *appData) return std::string(appData) + "\\whiskerleap\\settings.ini";
    return portable;
#else
    // XDG: a relative XDG_CONFIG_HOME is to be ignored. The web port's HOME is the folder it
    // keeps in browser storage (see SavePlayerSettings).
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The first character decides whether the path is absolute; an unset or relative value falls
    // through to HOME.
    if (config && config[0] == '/') return std::string(config) + "/whiskerleap/settings.ini";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/whiskerleap/settings.ini";
    return portable;
#endif
}

const std::string& SettingsFileInUse() { return fileInUse; }

int StartSettingsAndOptions(int argc, char** argv) {
    platformOptions = PlatformOptions{};
    // The command line is parsed twice. This first pass finds the settings file, the headless flag
    // and the language LoadSettingsFile looks at; a result of zero or more ends the start before
    // any file is read.
    const int early = ParsePlatformOptions(argc, argv);
    if (early >= 0) return early;
    // A headless run (tests, replay checks) reads only a file named on its command line, so
    // that a player's own file never changes what a check sees.
    const std::string named = platformOptions.settingsFile;
    fileInUse = platformOptions.headless && named.empty() ? "" : SettingsFilePath(named);
    playerSettings = Settings{};
    if (!fileInUse.empty()) LoadSettingsFile(fileInUse, &playerSettings);
    // Taken before the command line is laid over the file. With window_scale 2 in the file and 3
    // on the command line, this holds 2, so ApplyPlayerSettings sees no change and the 3 stays in
    // force.
    applied = playerSettings;
    // The file first, then the command line over it for this run.
    platformOptions = PlatformOptions{};
    platformOptions.windowScale = playerSettings.windowScale;
    platformOptions.fullscreen = playerSettings.fullscreen;
    platformOptions.vsync = playerSettings.vsync;
    platformOptions.pauseWhenAway = playerSettings.pauseWhenAway;
    platformOptions.language = playerSettings.language;
    ParsePlatformOptions(argc, argv);
    // The command line's language, else the file's, else the system's, for the lines to come.
    SetMessageLanguage(ResolveLanguage(platformOptions.language, false));
    // Records the file's choice, not the command line's, because later changes are measured
    // against playerSettings.
    languageApplied = playerSettings.language;
    // The game's texts follow the headless rule, while the message language above is resolved with
    // false: for auto, a headless run plays in Japanese but reports in the system's language.
    SetGameLanguage(ResolveLanguage(platformOptions.language, PlatformHeadless()));
    AudioSetVolumes(playerSettings.musicVolume, playerSettings.effectsVolume);
    StartupMark("options and settings read");
    return -1;
}

bool SavePlayerSettings() {
    // Without a file in use nothing is written and nothing is printed; false here does not mean
    // that an attempt failed.
    if (fileInUse.empty()) return false;
    std::string error;
    if (!SaveSettingsFile(fileInUse, playerSettings, &error)) {
        PrintMessage(TextId::MsgSettingsNotSaved, error.c_str());
        return false;
    }
    return true;
}

void ApplyPlayerSettings() {
    const Settings& s = playerSettings;
    // Must be worked out before `applied` is overwritten below, or the comparison would find no
    // difference and the window would never be told.
    const bool windowChanged =
        applied.windowScale != s.windowScale || applied.fullscreen != s.fullscreen;
    if (applied.windowScale != s.windowScale) platformOptions.windowScale = s.windowScale;
    if (applied.fullscreen != s.fullscreen) platformOptions.fullscreen = s.fullscreen;
    applied = s;
    platformOptions.vsync = s.vsync;
    platformOptions.pauseWhenAway = s.pauseWhenAway;
    AudioSetVolumes(s.musicVolume, s.effectsVolume);
    // Compared with the last language put in force from the settings, so changing a volume does
    // not undo a language given on the command line.
    if (s.language != languageApplied) {
        languageApplied = s.language;
        platformOptions.language = s.language;
        SetGameLanguage(ResolveLanguage(s.language, PlatformHeadless()));
    }
    // Comes last, when platformOptions already holds the new size and mode, and is skipped if
    // neither changed.
    if (windowChanged) BackendApplyWindowOptions();
}

// Only auto depends on the run: an explicit choice holds in a headless run as well.
Language ResolveLanguage(LanguageChoice choice, bool headless) {
    if (choice == LanguageChoice::Japanese) return Language::Japanese;
    if (choice == LanguageChoice::English) return Language::English;
    return headless ? Language::Japanese : SystemLanguage();
}

void ChooseWindow(int scale, bool fullscreen) {
    // Compared with the value in force, not the saved one. With 2 in the file and 3 from the
    // command line, choosing 4 sets all three records to 4, while a change of mode alone leaves
    // the file's 2. Setting `applied` too keeps ApplyPlayerSettings from seeing the same change
    // again.
    if (scale != platformOptions.windowScale)
        playerSettings.windowScale = applied.windowScale = platformOptions.windowScale = scale;
    if (fullscreen != platformOptions.fullscreen)
        playerSettings.fullscreen = applied.fullscreen = platformOptions.fullscreen = fullscreen;
    BackendApplyWindowOptions();
}

void ResetSettingsState() {
    // Puts back the defaults of the settings and what follows from them, with the texts in
    // Japanese as a headless run has them for auto. platformOptions and fileInUse are left as they
    // are.
    playerSettings = Settings{};
    applied = playerSettings;
    languageApplied = LanguageChoice::Auto;
    SetGameLanguage(Language::Japanese);
    AudioSetVolumes(playerSettings.musicVolume, playerSettings.effectsVolume);
}
