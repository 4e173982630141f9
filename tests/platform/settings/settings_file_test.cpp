// The settings file: what a good file sets, each kind of line that cannot be used, a missing
// file, a folder that cannot be written, a file from a newer version, where the file is looked
// for, and the command line over the file.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "platform/files/datadir.h"
#include "platform/settings/settings.h"
#include "platform/run/window.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

namespace {
namespace fs = std::filesystem;

// Fixture for tests that touch the disk or the platform's global state. Each test gets a folder of
// its own and a freshly started headless platform, and TearDown puts both back, so no test depends
// on the order in which the tests run.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        folder = test_folder::Fresh();
    }
    void TearDown() override {
        // The folder goes together with whatever the test left in it, folders inside it included,
        // so a test needs no clean-up of its own for files made there.
        fs::remove_all(folder);
        HeadlessReset();
        // platformOptions is global, and a call to StartSettingsAndOptions fills it in. Without
        // this reset, a window scale or a screenshot list from one test would still be set in the
        // next one of the same process.
        platformOptions = PlatformOptions{};
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is handed back. Binary mode writes the bytes as given, which
        // matters for the control bytes of the junk file.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The empty braces stand for the end-of-stream iterator. A file that cannot be opened
        // reads as an empty string, so a missing file shows up in the caller's comparison and not
        // here.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder;
};

// Parses into a freshly made Settings, so a value that the text leaves out, or that is refused,
// shows its default in the result. The tests below rely on this when they expect a default after a
// bad line.
Settings Parse(const std::string& text, std::vector<std::string>* problems) {
    Settings s;
    ParseSettings(text, &s, problems);
    return s;
}

TEST_F(SettingsFile, GoodFileSetsEveryValue) {
    // The lines also vary in form: a comment line, a comment after a value, a Windows line ending,
    // a setting name in capitals, values in mixed case and two keys for one control. All of these
    // must be accepted without a problem.
    const std::string text = "# mine\n"
                             "version = 1\n"
                             "window_scale = 3   # a comment after a value\n"
                             "fullscreen = no\r\n"
                             "VSYNC = Off\n"
                             "pause_when_away = off\n"
                             "music_volume = 0\n"
                             "effects_volume = 55\n"
                             "language = EN\n"
                             "key_jump = z, Space\n"
                             "key_right = D\n"
                             "key_quit = none\n"
                             "pad_jump = X\n"
                             "pad_right = button12\n"
                             "pad_up = none\n";
    std::vector<std::string> problems;
    const Settings s = Parse(text, &problems);
    // The streamed message is evaluated only when the check fails, that is, when the list has at
    // least one entry, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.windowScale, 3);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.vsync, VsyncMode::Off);
    EXPECT_FALSE(s.pauseWhenAway);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_EQ(s.effectsVolume, 55);
    EXPECT_EQ(s.language, LanguageChoice::English);
    // A letter key is stored as its upper-case code whichever case the file uses: the file says
    // 'z' and the slot holds 'Z'.
    EXPECT_EQ(s.keys[kBindJump][0], 'Z');
    EXPECT_EQ(s.keys[kBindJump][1], VK_SPACE);
    EXPECT_EQ(s.keys[kBindRight][0], 'D');
    // Each control has two key slots. A line that names one key leaves kNoKey in the second, and
    // "none" puts kNoKey in the first.
    EXPECT_EQ(s.keys[kBindRight][1], kNoKey);
    EXPECT_EQ(s.keys[kBindQuit][0], kNoKey);
    EXPECT_EQ(s.keys[kBindLeft][0], VK_LEFT) << "a control the file leaves out keeps its keys";
    // Pad buttons are stored as numbers: the name X gives 2, and "button12" gives its own number,
    // 12.
    EXPECT_EQ(s.pad[kBindJump], 2);
    EXPECT_EQ(s.pad[kBindRight], 12);
    EXPECT_EQ(s.pad[kBindUp], kNoPad);
    EXPECT_EQ(s.pad[kBindDown], kPadDown);

    // What the game writes reads back the same, without a problem.
    std::vector<std::string> again;
    const Settings back = Parse(FormatSettings(s), &again);
    EXPECT_TRUE(again.empty()) << again.front();
    // Comparing the two formatted texts covers everything that FormatSettings writes, including
    // settings that are not checked one by one above.
    EXPECT_EQ(FormatSettings(back), FormatSettings(s));
}

TEST_F(SettingsFile, EachBadLineIsReportedAndTheRestStillApplies) {
    // Each row gives one unusable line and the report it must cause. The numbers sit just outside
    // the range (0 and 17 for the scale, 101 and -1 for the volumes) or are too large for a 64-bit
    // integer. In the last row the two unprintable bytes are reported as two question marks; the
    // expected text is split there so that the characters cannot be read as a trigraph.
    const struct {
        const char* line;
        const char* problem; // the start of the one problem it gives, after "line 3: "
    } cases[] = {
        {"just some words", "'just some words' is not 'key = value'"},
        {"colour_depth = 24", "unknown setting 'colour_depth'"},
        {"= 5", "unknown setting ''"},
        {"window_scale = 0", "'0' is not a value for window_scale"},
        {"window_scale = 17", "'17' is not a value for window_scale"},
        {"window_scale = 2x", "'2x' is not a value for window_scale"},
        {"window_scale = 99999999999999999999", "'99999999999999999999' is not a value"},
        {"fullscreen = maybe", "'maybe' is not a value for fullscreen"},
        {"vsync = sometimes", "'sometimes' is not a value for vsync"},
        {"language = fr", "'fr' is not a value for language"},
        {"language = ja_JP.UTF-8", "'ja_JP.UTF-8' is not a value for language"},
        {"music_volume = 101", "'101' is not a value for music_volume"},
        {"effects_volume = -1", "'-1' is not a value for effects_volume"},
        {"music_volume =", "'' is not a value for music_volume"},
        {"key_jump = Shift, Z, X", "'Shift, Z, X' is not a value for key_jump"},
        {"key_jump = F1", "'F1' is not a value for key_jump"},
        {"key_jump = Hyper", "'Hyper' is not a value for key_jump"},
        {"pad_jump = Start", "'Start' is not a value for pad_jump"},
        {"pad_jump = Button32", "'Button32' is not a value for pad_jump"},
        {"pad_jump = A, B", "'A, B' is not a value for pad_jump"},
        {"pause_when_away = yes", "'pause_when_away' was set before; the first one counts"},
        {"key_\x01\xff = 1", "unknown setting 'key_?"
                             "?'"},
    };
    // The bad line always comes third, between two good ones. The line before it shows that
    // earlier values survive, and the line after it shows that parsing goes on.
    for (const auto& c : cases) {
        const std::string text =
            std::string("version = 1\npause_when_away = no\n") + c.line + "\nkey_jump = Z\n";
        std::vector<std::string> problems;
        const Settings s = Parse(text, &problems);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test. The wording
        // after the prefix may change without breaking the test.
        EXPECT_EQ(problems[0].rfind(std::string("line 3: ") + c.problem, 0), 0u)
            << c.line << " -> " << problems[0];
        EXPECT_FALSE(s.pauseWhenAway) << c.line;
        // 2 is the default scale. The row with "2x" would pass this check even if the 2 were taken
        // from it, so there the problem count above is what shows the refusal.
        EXPECT_EQ(s.windowScale, 2) << c.line;
        EXPECT_EQ(s.keys[kBindJump][0], 'Z') << "the line after a bad one applies";
        // These are defaults too: the rows for effects_volume, fullscreen and pad_jump must leave
        // no trace in their fields.
        EXPECT_EQ(s.effectsVolume, 100) << c.line;
        EXPECT_EQ(s.fullscreen, true) << c.line;
        EXPECT_EQ(s.pad[kBindJump], 0) << c.line;
    }
}

TEST_F(SettingsFile, VersionLineMissingOrBadIsReportedOnce) {
    std::vector<std::string> problems;
    Settings s = Parse("# only comments\n\n", &problems);
    EXPECT_TRUE(problems.empty()) << "an empty file is no problem";
    // The missing version is reported only once there is a setting to read. The report has no line
    // number, as no single line is at fault, and the setting still applies.
    s = Parse("window_scale = 4\n", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "no version line; read as version 1");
    EXPECT_EQ(s.windowScale, 4);
    // Emptied so that the count below covers the next parse alone.
    problems.clear();
    s = Parse("version = one\nwindow_scale = 4\n", &problems);
    // An unreadable version gives two problems, the one for its own line first, and still does not
    // stop the settings after it from being read.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "line 1: 'one' is not a version number");
    EXPECT_EQ(s.windowScale, 4);
}

TEST_F(SettingsFile, NewerVersionKeepsWhatItDoesNotKnow) {
    const std::string path = Write("settings.ini", "version = 3\n"
                                                   "window_scale = 4\n"
                                                   "shader = soft glow\n"
                                                   "key_jump = C\n"
                                                   "key_dash = X\n"
                                                   "music_volume = 300\n");
    Settings s;
    ::testing::internal::CaptureStderr();
    // Loading succeeds although there is something to report: problems in single lines go to
    // standard error and do not make the result false.
    ASSERT_TRUE(LoadSettingsFile(path, &s));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 1: written by a newer version (3)"), std::string::npos) << err;
    // A known setting with a value this version cannot use is still reported.
    EXPECT_NE(err.find("line 6: '300' is not a value for music_volume"), std::string::npos) << err;
    EXPECT_EQ(err.find("shader"), std::string::npos) << "a newer setting is no mistake: " << err;
    EXPECT_EQ(s.windowScale, 4);
    EXPECT_EQ(s.keys[kBindJump][0], 'C');
    // The refused 300 is not cut down to the limit; the volume is 100 because the default stays in
    // place.
    EXPECT_EQ(s.musicVolume, 100);

    // Saved again, the newer settings and the newer version survive for the newer game.
    std::string error;
    // Saved to the path it was loaded from. A player who runs this version for a while and changes
    // a setting must not lose what the newer version had stored there.
    ASSERT_TRUE(SaveSettingsFile(path, s, &error)) << error;
    const std::string text = Read(path);
    EXPECT_NE(text.find("version = 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("shader = soft glow\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key_dash = X\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key_jump = C\n"), std::string::npos) << text;
}

TEST_F(SettingsFile, ProblemsGoToStandardErrorOnceEach) {
    const std::string path = Write("settings.ini", "version = 1\nbogus\nwindow_scale = 9000\n");
    Settings s;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadSettingsFile(path, &s));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The whole output is compared, not searched, so a repeated report or any additional line
    // fails the test. Each report names the file, the line and what became of the line.
    EXPECT_EQ(err, "whiskerleap: settings " + path +
                       ": line 2: 'bogus' is not 'key = value' "
                       "(ignored)\nwhiskerleap: settings " +
                       path + ": line 3: '9000' is not a value for window_scale (ignored)\n");

    // A file of junk says a limited amount.
    std::string junk = "version = 1\n";
    // None of these lines has an equals sign, so each of the 500 is a problem.
    for (int i = 0; i < 500; i++)
        junk += "\x7f\x02 garbage\n";
    const std::string junkPath = Write("junk.ini", junk);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadSettingsFile(junkPath, &s));
    const std::string junkErr = ::testing::internal::GetCapturedStderr();
    // 21 lines of output are 20 single reports and one closing line for the rest: 500 - 20 = 480.
    EXPECT_EQ(std::count(junkErr.begin(), junkErr.end(), '\n'), 21) << junkErr;
    EXPECT_NE(junkErr.find("480 more lines ignored"), std::string::npos);
}

TEST_F(SettingsFile, MissingFileGivesTheDefaultsQuietly) {
    Settings s;
    // A value other than the default of 2, so that a load which reset the settings would be
    // noticed.
    s.windowScale = 5;
    ::testing::internal::CaptureStderr();
    // A missing file is the normal state before the first save, so it counts as success and prints
    // nothing, even when its folder is missing as well.
    EXPECT_TRUE(LoadSettingsFile((folder / "none" / "settings.ini").string(), &s));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.windowScale, 5) << "nothing read, nothing changed";
    EXPECT_FALSE(fs::exists(folder / "none")) << "reading creates nothing";

    // A folder where the file should be cannot be read, and says so.
    fs::create_directories(folder / "dir.ini");
    ::testing::internal::CaptureStderr();
    // Here false is right: something exists at the path but cannot be used, and the player is told
    // why.
    EXPECT_FALSE(LoadSettingsFile((folder / "dir.ini").string(), &s));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("is a folder"), std::string::npos);
}

TEST_F(SettingsFile, SaveWritesTheWholeFileAndLeavesNoTemporaryFile) {
    // Neither "made" nor "here" exists yet, so the save has to create both levels before it can
    // write.
    const fs::path path = folder / "made" / "here" / "settings.ini";
    Settings s;
    s.keys[kBindJump][0] = 'Z';
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(path.string(), s, &error)) << error;
    EXPECT_EQ(Read(path), FormatSettings(s));
    s.musicVolume = 40;
    // The second save goes over an existing file, which is a different case from the first: the
    // old content must be replaced completely.
    ASSERT_TRUE(SaveSettingsFile(path.string(), s, &error)) << error;
    EXPECT_EQ(Read(path), FormatSettings(s));
    int files = 0;
    // The temporary file's name is not assumed: anything other than settings.ini fails. The count
    // afterwards makes sure that the loop saw an entry at all.
    for (const auto& e : fs::directory_iterator(path.parent_path())) {
        EXPECT_EQ(e.path().filename(), "settings.ini");
        files++;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFile, UnwritableFolderFailsAndKeepsTheOldFile) {
    // Root may write anywhere a mode allows, so the folders are made unusable by what they are.
    const std::string plainFile = Write("plain", "not a folder");
    // In the first two rows a plain file stands where a folder is needed, once as the parent of a
    // missing folder and once as the folder itself. In the third the folder exists, but /proc
    // takes no new files, so the failure comes at the writing step.
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {plainFile + "/whiskerleap/settings.ini", "cannot make the folder"},
        {plainFile + "/settings.ini", "cannot make the folder"},
        {"/proc/whiskerleap-settings.ini", "cannot write"},
    };
    Settings s;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveSettingsFile(c.path, s, &error)) << c.path;
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << c.path << " -> " << error;
    }
    // The failed attempts must not have replaced or changed the plain file that was in their way.
    EXPECT_EQ(Read(plainFile), "not a folder");

    // The rename cannot replace a folder: the temporary file goes, the folder stays as it was.
    fs::create_directories(folder / "settings.ini" / "inside");
    std::string error;
    // Writing the temporary file can succeed in this folder, so this case reaches the last step,
    // where a file cannot be renamed over a folder.
    EXPECT_FALSE(SaveSettingsFile((folder / "settings.ini").string(), s, &error));
    EXPECT_EQ(error.rfind("cannot replace", 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(folder / "settings.ini" / "inside"));
    int entries = 0;
    // The iterator does not go into subfolders, so "inside" is not counted and the expected total
    // is 2.
    for (const auto& e : fs::directory_iterator(folder)) {
        (void)e;
        entries++;
    }
    EXPECT_EQ(entries, 2) << "only 'plain' and the folder: no temporary file left";
}

TEST_F(SettingsFile, WhereTheFileIsLookedFor) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv. Later the
    // pointer serves only to tell whether the variable was set.
    const std::string saved = config ? config : "";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(SettingsFilePath(""), "/somewhere/config/whiskerleap/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    setenv("HOME", "/home/cat", 1);
    EXPECT_EQ(SettingsFilePath(""), "/home/cat/.config/whiskerleap/settings.ini")
        << "a relative XDG_CONFIG_HOME is ignored";
    EXPECT_EQ(SettingsFilePath("/tmp/mine.ini"), "/tmp/mine.ini");
    // A relative path from the command line is completed with the current folder, so the result is
    // absolute.
    EXPECT_EQ(SettingsFilePath("mine.ini"), (fs::current_path() / "mine.ini").string());

    // A portable copy beside the program wins over the usual place (the program's folder is
    // this test's own, so no other test sees the file).
    HeadlessSetModuleFolder(folder.string() + "/");
    const std::string portable = (folder / "settings.ini").string();
    // Naming the program's folder is not enough: until the portable file exists, the usual place
    // is still the answer.
    EXPECT_EQ(SettingsFilePath(""), "/home/cat/.config/whiskerleap/settings.ini");
    std::ofstream(portable) << "version = 1\n";
    EXPECT_EQ(SettingsFilePath(""), portable);
    EXPECT_EQ(SettingsFilePath("/tmp/mine.ini"), "/tmp/mine.ini") << "--settings wins over it";
    // Cleared here so that later lookups in this process do not find the portable file's folder.
    HeadlessSetModuleFolder("");
    // A variable that was not set is removed again instead of being set to an empty string, which
    // would be a different environment.
    if (config)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(SettingsFile, CommandLineWinsOverTheFileForTheRun) {
    const std::string path = Write("settings.ini", "version = 1\nwindow_scale = 3\n"
                                                   "fullscreen = no\nvsync = on\n"
                                                   "pause_when_away = no\nkey_jump = Z\n");
    // Stands in for main: args is a copy, so its strings are writable and live until the call
    // returns, as argv needs. The result is -1 when the run may go on, and otherwise the start
    // ends there, with 0 after --version and 2 for a command line that cannot be used.
    auto start = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return StartSettingsAndOptions(static_cast<int>(argv.size()), argv.data());
    };
    ASSERT_EQ(start({"whiskerleap", "--headless", "--settings", path}), -1);
    EXPECT_EQ(SettingsFileInUse(), path);
    // platformOptions holds what is in force for this run. With no option against them, the file's
    // values arrive there unchanged.
    EXPECT_EQ(platformOptions.windowScale, 3);
    EXPECT_FALSE(platformOptions.fullscreen);
    EXPECT_EQ(platformOptions.vsync, VsyncMode::On);
    EXPECT_FALSE(platformOptions.pauseWhenAway);
    EXPECT_EQ(playerSettings.keys[kBindJump][0], 'Z');

    ASSERT_EQ(start({"whiskerleap", "--headless", "--window=1", "--fullscreen",
                     "--settings=" + path, "--screenshot-at", "5,6"}),
              -1);
    // The file says 3 and the command line says 1, so 1 is in force, while playerSettings below
    // still says 3. Keeping the two apart means that an option for one run is not mistaken for the
    // player's own choice.
    EXPECT_EQ(platformOptions.windowScale, 1);
    EXPECT_TRUE(platformOptions.fullscreen);
    EXPECT_EQ(platformOptions.screenshotAt, (std::vector<int64_t>{5, 6}));
    EXPECT_EQ(playerSettings.windowScale, 3) << "the file's own values stay what it said";
    EXPECT_FALSE(playerSettings.fullscreen);

    // A headless run without --settings reads no file at all.
    ASSERT_EQ(start({"whiskerleap", "--headless"}), -1);
    EXPECT_EQ(SettingsFileInUse(), "");
    // Back to the default 2, neither the 3 from the file nor the 1 from the option: every start
    // begins from the defaults and not from what the start before it left.
    EXPECT_EQ(platformOptions.windowScale, 2);
    EXPECT_EQ(playerSettings.keys[kBindJump][0], VK_SHIFT);

    // The option is last and its path is missing, so the command line is refused.
    EXPECT_EQ(start({"whiskerleap", "--settings"}), 2);
    EXPECT_EQ(start({"whiskerleap", "--version"}), 0);
}

} // namespace
