// Parses the platform's command line; the game itself reads no options.
#include "platform/base/options.h"
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/backend/backend.h"
#include "platform/base/language.h"
#include "platform/base/sjis.h"
#include "platform/base/texts.h"
#ifdef _WIN32
#include "platform/win/win32.h" // AttachParentConsole
#endif

// Turns the command line into one shared options record that the rest of the platform reads. A
// first scan settles the language of messages, then a single pass from left to right stores each
// option as it is met, so a repeated option that holds one value keeps the last. The first bad
// argument ends the pass with exit code 2, and what was stored before it stays in the record.
PlatformOptions platformOptions;

bool PlatformHeadless() { return platformOptions.headless || !BackendIsReal(); }

// The build passes the version of CMake's project(); the page's and the package's copies are
// held equal to it by tests/tools/version_test.py.
#ifndef WL_VERSION
#error "WL_VERSION must name the game's version (the build sets it from project())"
#endif

namespace {
// Takes a whole decimal number or nothing: for "12x" strtoll stops at the x, *end is not zero and
// the text is refused. errno is cleared first because strtoll reports overflow through it and
// never resets it. Null and empty text fail too, which is how callers catch a missing value; on
// failure *out keeps its old value.
bool ParseInt(const char* text, int64_t min, int64_t max, int64_t* out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno || *end || v < min || v > max) return false;
    *out = v;
    return true;
}

// The usage text for a person at a terminal: in the language --language names anywhere on the
// command line, else the system's (a headless run included); UTF-8 except on Windows, whose
// console shows the code page's bytes.
void PrintUsage(std::FILE* to) {
    const char* text = TextIn(MessageLanguage(), TextId::Usage);
#ifdef _WIN32
    std::fputs(text, to);
#else
    std::fputs(SjisToUtf8(text).c_str(), to);
#endif
}

// Returns the exit code so that an error path in the parser can print and leave in one statement.
int Usage() {
    PrintUsage(stderr);
    return 2;
}

// Scans ahead of the real parse, so that an error in an option standing before --language is still
// reported in the language asked for. A name that is not known leaves the choice as it was, so the
// last valid one wins; the real parse reports the bad one.
Language UsageLanguage(int argc, char** argv) {
    LanguageChoice choice = LanguageChoice::Auto;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg.rfind("--language=", 0) == 0)
            LanguageChoiceFromName(argv[i] + 11, &choice);
        else if (arg == "--language" && i + 1 < argc)
            LanguageChoiceFromName(argv[i + 1], &choice);
    }
    if (choice == LanguageChoice::Auto) return SystemLanguage();
    return choice == LanguageChoice::Japanese ? Language::Japanese : Language::English;
}

// Names what was wrong before the usage text, so that a typo is found without guessing.
int BadValue(const char* option, const char* value, TextId wanted) {
    const std::string want = MessageText(wanted);
    // A null value means that none was given, as when --fps is the last argument, so the message
    // has no text to quote.
    if (value)
        PrintMessage(TextId::MsgNotValue, option, value, want.c_str());
    else
        PrintMessage(TextId::MsgNeedsValue, option, want.c_str());
    return Usage();
}
} // namespace

int ParsePlatformOptions(int argc, char** argv) {
#ifdef _WIN32
    // Before anything is printed: --help, --version and errors reach the console it was started
    // from.
    AttachParentConsole();
#endif
    PlatformOptions& o = platformOptions;
    // Must come before the loop, which prints its errors as it meets them.
    SetMessageLanguage(UsageLanguage(argc, argv));
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Returns a pointer into argv, or null when no value follows. The second form moves i on,
        // so that the loop does not take the value for an option; it accepts whatever comes next,
        // even text that begins with two dashes.
        auto value = [&](const char* name) -> const char* {
            // "--name=value" or "--name value"
            size_t n = std::strlen(name);
            if (arg.size() > n && arg.compare(0, n, name) == 0 && arg[n] == '=')
                return argv[i] + n + 1;
            if (arg == name && i + 1 < argc) return argv[++i];
            return nullptr;
        };
        int64_t v = 0;
        if (arg == "--help") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::puts("whiskerleap " WL_VERSION);
            return 0;
        } else if (arg == "--window") {
            o.fullscreen = false;
        } else if (arg.rfind("--window=", 0) == 0) {
            // Only the "=" form carries a scale: "--window=3" gives a window at scale 3, while in
            // "--window 3" the 3 is read as an argument of its own and refused as unknown.
            if (!ParseInt(argv[i] + 9, 1, 16, &v))
                return BadValue("--window", argv[i] + 9, TextId::WantScale);
            o.fullscreen = false;
            o.windowScale = static_cast<int>(v);
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--show-fps") {
            o.showFps = true;
        } else if (arg == "--rgb555") {
            o.rgb555 = true;
        } else if (arg == "--trace") {
            // Plain --trace and --trace=frames write the same level, so the later one wins;
            // --trace=startup has its own flag and combines with either.
            o.trace = 1;
        } else if (arg == "--trace=frames") {
            o.trace = 2;
        } else if (arg == "--trace=startup") {
            o.traceStartup = true;
        } else if (arg.rfind("--fps", 0) == 0 && (arg.size() == 5 || arg[5] == '=')) {
            // The length test in the condition admits just "--fps" and "--fps=...", so "--fps60"
            // falls through to the unknown-option message. The other options with values are
            // matched in the same way.
            const char* text = value("--fps");
            if (!ParseInt(text, 0, 1000, &v)) return BadValue("--fps", text, TextId::WantFps);
            o.fpsCap = static_cast<int>(v);
        } else if (arg.rfind("--vsync", 0) == 0 && (arg.size() == 7 || arg[7] == '=')) {
            const char* text = value("--vsync");
            // A std::string must not be built from null, so a missing value becomes empty text,
            // which matches no mode and ends in BadValue.
            const std::string mode = text ? text : "";
            if (mode == "on")
                o.vsync = VsyncMode::On;
            else if (mode == "off")
                o.vsync = VsyncMode::Off;
            else if (mode == "auto")
                o.vsync = VsyncMode::Auto;
            else
                return BadValue("--vsync", text, TextId::WantVsync);
        } else if (arg == "--no-pause") {
            o.pauseWhenAway = false;
        } else if (arg.rfind("--frames", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            const char* text = value("--frames");
            if (!ParseInt(text, 0, INT64_MAX, &v))
                return BadValue("--frames", text, TextId::WantFrames);
            o.frames = v;
        } else if (arg.rfind("--record", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            const char* f = value("--record");
            // "--record=" yields empty text, which is reported like a missing value.
            if (!f || !*f) return BadValue("--record", nullptr, TextId::WantFile);
            o.recordFile = f;
        } else if (arg.rfind("--replay", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            const char* f = value("--replay");
            if (!f || !*f) return BadValue("--replay", nullptr, TextId::WantFile);
            o.replayFile = f;
        } else if (arg.rfind("--settings", 0) == 0 && (arg.size() == 10 || arg[10] == '=')) {
            const char* f = value("--settings");
            if (!f || !*f) return Usage();
            o.settingsFile = f;
        } else if (arg.rfind("--language", 0) == 0 && (arg.size() == 10 || arg[10] == '=')) {
            const char* text = value("--language");
            // The earlier scan only set the language of messages; this stores the choice itself.
            if (!LanguageChoiceFromName(text, &o.language))
                return BadValue("--language", text, TextId::WantLanguage);
        } else if (arg.rfind("--check-level", 0) == 0 && (arg.size() == 13 || arg[13] == '=')) {
            const char* f = value("--check-level");
            if (!f || !*f) return BadValue("--check-level", nullptr, TextId::WantLevelFile);
            o.checkLevelFile = f;
        } else if (arg.rfind("--target", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            const char* text = value("--target");
            // The lower limit of 1 keeps a given target apart from -1, which stands for none
            // given.
            if (!ParseInt(text, 1, kMaxCheckedTarget, &v))
                return BadValue("--target", text, TextId::WantTarget);
            o.checkLevelTarget = v;
        } else if (arg.rfind("--edit", 0) == 0 && (arg.size() == 6 || arg[6] == '=')) {
            const char* f = value("--edit");
            if (!f || !*f) return BadValue("--edit", nullptr, TextId::WantLevelFile);
            o.editFile = f;
        } else if (arg.rfind("--levels", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            const char* f = value("--levels");
            if (!f || !*f) return BadValue("--levels", nullptr, TextId::WantLevelsDir);
            o.levelsDir = f;
        } else if (arg.rfind("--screenshot-at", 0) == 0 && (arg.size() == 15 || arg[15] == '=')) {
            const char* list = value("--screenshot-at");
            if (!list) return BadValue("--screenshot-at", nullptr, TextId::WantFrameList);
            std::string s = list;
            size_t start = 0;
            // The <= lets an empty last item through to ParseInt, which refuses it. "10,20" stores
            // 10, moves start to 3, stores 20 and ends with start at 6; "10," ends in an error on
            // the empty item after the comma.
            while (start <= s.size()) {
                size_t end = s.find(',', start);
                if (end == std::string::npos) end = s.size();
                const std::string item = s.substr(start, end - start);
                if (!ParseInt(item.c_str(), 0, INT64_MAX, &v))
                    return BadValue("--screenshot-at", item.c_str(), TextId::WantFrameNumber);
                o.screenshotAt.push_back(v);
                start = end + 1;
            }
        } else {
            PrintMessage(TextId::MsgUnknownOption, argv[i]);
            return Usage();
        }
    }
    // Tested after the loop so that --target may stand before or after the option it belongs to.
    if (o.checkLevelTarget >= 0 && o.checkLevelFile.empty() && o.editFile.empty()) {
        std::fprintf(stderr, "whiskerleap: --target goes with --check-level FILE or --edit FILE\n");
        return Usage();
    }
    // Differs from the exit codes 0 and 2, so the caller can tell that the program should go on.
    return -1;
}
