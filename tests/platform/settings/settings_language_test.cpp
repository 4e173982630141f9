// The language a run shows: the system's language from the locale's environment, the settings
// file's value, --language over it, Japanese in headless runs under auto, a change on the
// settings screen at once, and --help in the chosen language; all through the real option and
// settings code.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include "platform/base/language.h"
#include "platform/base/options.h"
#include "platform/base/sjis.h"
#include "platform/base/texts.h"
#include "platform/headless/controls.h"
#include "platform/settings/settings.h"
#include "tests/support/test_folder.h"

namespace {
namespace fs = std::filesystem;

// Listed in order of precedence, the strongest first. The class below also pairs its saved values
// with these names by position.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale's variables for one case and puts the test's own back afterwards.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // An optional keeps "not set" apart from "set but empty", so that the destructor can
            // restore either state exactly. The value is copied because later calls to setenv may
            // invalidate the pointer.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < saved_.size(); i++)
            Set(kLocaleVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // null: unset.
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

  private:
    // Holds one entry for each name in kLocaleVariables, in the same order.
    std::vector<std::optional<std::string>> saved_;
};

// Fixture for tests that start the game's option and settings code under a chosen locale.
// GoogleTest makes a new object for each test, so the environment member saves the variables
// before SetUp and restores them after TearDown, even when a check in the test has failed.
class GameLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        folder = test_folder::Fresh();
    }
    void TearDown() override {
        fs::remove_all(folder);
        HeadlessReset();
        platformOptions = PlatformOptions{};
    }
    // Runs the game's start-up reading of the command line and the settings file.
    int Start(std::vector<std::string> args) {
        // The program's name goes in front, as in a real argv, so callers pass only the options.
        // This has to happen before the pointers are collected, because the insertion moves the
        // strings.
        args.insert(args.begin(), "whiskerleap");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        return StartSettingsAndOptions(static_cast<int>(argv.size()), argv.data());
    }
    // Writes a small settings file with the given language and returns its path. The name is
    // always the same, so a later call in one test replaces the file of the earlier one.
    std::string SettingsWith(const std::string& language) {
        const fs::path path = folder / "settings.ini";
        std::ofstream(path) << "version = 1\nlanguage = " << language << "\n";
        return path.string();
    }
    fs::path folder;
    LocaleEnvironment environment;
};

TEST_F(GameLanguageTest, SystemLanguageFollowsTheLocaleEnvironment) {
    // The rows cover the order of the variables as well as the reading of a value. LC_ALL=C gives
    // English even with a Japanese LANG, and LC_MESSAGES also goes before LANG. The language is
    // taken as a whole word: "ja" and "ja_JP" match, but "jam_JM" does not.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, "C", Language::English},
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja", Language::Japanese},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, "jam_JM", Language::English}, // Jamaican Patois, not Japanese
        {"C", nullptr, "ja_JP.UTF-8", Language::English},
        {"ja_JP.eucJP", nullptr, "en_GB.UTF-8", Language::Japanese},
        {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", Language::Japanese},
        {"", "", "ja_JP.UTF-8", Language::Japanese}, // empty counts as unset
    };
    for (const auto& c : cases) {
        // All three are set or unset in every round, so nothing from the row before, or from the
        // machine's own locale, has a say.
        LocaleEnvironment::Set("LC_ALL", c.lcAll);
        LocaleEnvironment::Set("LC_MESSAGES", c.lcMessages);
        LocaleEnvironment::Set("LANG", c.lang);
        const std::string label = std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") +
                                  " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "(unset)") +
                                  " LANG=" + (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(SystemLanguage(), c.expected) << label;
        // A run with a window and auto shows the system's language.
        EXPECT_EQ(ResolveLanguage(LanguageChoice::Auto, false), c.expected) << label;
        // A headless one stays Japanese.
        EXPECT_EQ(ResolveLanguage(LanguageChoice::Auto, true), Language::Japanese) << label;
    }
}

TEST_F(GameLanguageTest, CommandLineWinsOverTheFileAndHeadlessAutoIsJapanese) {
    // The command line goes before the file, and the file before the headless rule. In the last
    // row the file says en, but auto on the command line replaces it, and auto in a headless run
    // is Japanese.
    const struct {
        const char* lang;        // LANG of the run
        const char* fileValue;   // the settings file's language, or none
        const char* commandLine; // --language's value, or none
        Language expected;
    } cases[] = {
        {"en_GB.UTF-8", nullptr, nullptr, Language::Japanese}, // headless: never the system's
        {"en_GB.UTF-8", "auto", nullptr, Language::Japanese},
        {"ja_JP.UTF-8", nullptr, "en", Language::English},
        {"en_GB.UTF-8", nullptr, "ja", Language::Japanese},
        {"ja_JP.UTF-8", "en", nullptr, Language::English},
        {"en_GB.UTF-8", "ja", nullptr, Language::Japanese},
        {"ja_JP.UTF-8", "en", "ja", Language::Japanese},
        {"en_GB.UTF-8", "ja", "en", Language::English},
        {"C", "en", "auto", Language::Japanese}, // auto on the command line: headless rule
    };
    for (const auto& c : cases) {
        LocaleEnvironment::Set("LANG", c.lang);
        std::vector<std::string> args = {"--headless"};
        // Without a file value no --settings is passed, and a headless run then reads no settings
        // file, so a file of the machine's user cannot affect the result.
        if (c.fileValue) args.push_back("--settings=" + SettingsWith(c.fileValue));
        if (c.commandLine) args.insert(args.end(), {"--language", c.commandLine});
        const std::string label = std::string("LANG=") + c.lang + " file " +
                                  (c.fileValue ? c.fileValue : "-") + " command line " +
                                  (c.commandLine ? c.commandLine : "-");
        ASSERT_EQ(Start(args), -1) << label;
        EXPECT_EQ(GameLanguage(), c.expected) << label;
        // Checks that the texts themselves follow: Text uses the language in force, while TextIn
        // is told which one to use.
        EXPECT_STREQ(Text(TextId::ErrorCaption), TextIn(c.expected, TextId::ErrorCaption)) << label;
    }
}

TEST_F(GameLanguageTest, BadLanguageOnTheCommandLineIsRefused) {
    testing::internal::CaptureStderr();
    // An unknown language on the command line stops the start with 2, whereas the same word in the
    // settings file is only reported and ignored.
    EXPECT_EQ(Start({"--headless", "--language", "fr"}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--language: 'fr' is not ja, en or auto"), std::string::npos) << err;
}

TEST_F(GameLanguageTest, ScreenChangeTakesEffectAtOnceAndOtherChangesKeepTheCommandLine) {
    ASSERT_EQ(Start({"--headless", "--language=en"}), -1);
    ASSERT_EQ(GameLanguage(), Language::English);
    // Another setting changed on the screen: the command line's language stays.
    playerSettings.musicVolume = 50;
    // The language in force came from the option, not from playerSettings. Applying all settings
    // blindly would put the language stored there in place of the option's English as soon as the
    // volume changed.
    ApplyPlayerSettings();
    EXPECT_EQ(GameLanguage(), Language::English);
    // The language changed on the screen: in force at once.
    playerSettings.language = LanguageChoice::Japanese;
    // Now the language itself differs from what was applied before, so the player's choice on the
    // screen takes over from the command line.
    ApplyPlayerSettings();
    EXPECT_EQ(GameLanguage(), Language::Japanese);
    playerSettings.language = LanguageChoice::English;
    ApplyPlayerSettings();
    EXPECT_EQ(GameLanguage(), Language::English);
    // The line breaks on both sides make this match one whole line of the file, so the language
    // chosen last is what would be saved.
    EXPECT_NE(FormatSettings(playerSettings).find("\nlanguage = en\n"), std::string::npos);
}

TEST_F(GameLanguageTest, HelpIsInTheChosenOrTheSystemsLanguage) {
    // The Japanese texts are kept in Shift-JIS, while the help is printed in UTF-8, so the
    // expected text is converted first. The English one is compared as it is.
    const std::string japanese = SjisToUtf8(TextIn(Language::Japanese, TextId::Usage));
    const std::string english = TextIn(Language::English, TextId::Usage);
    // These two checks guard the expected texts themselves. If one were empty or in the wrong
    // language, the comparisons below could pass without proving anything.
    ASSERT_NE(japanese.find("使い方"), std::string::npos);
    ASSERT_EQ(english.rfind("usage: whiskerleap", 0), 0u);
    // No row asks for a headless run, so the system's language counts when no option names one. In
    // the last row --language comes after --help and still decides, so the help cannot be printed
    // before the whole command line has been read.
    const struct {
        const char* lang;
        std::vector<std::string> args;
        const std::string* expected;
    } cases[] = {
        {"ja_JP.UTF-8", {"--help"}, &japanese},
        {"en_GB.UTF-8", {"--help"}, &english},
        {"C", {"--help"}, &english},
        {nullptr, {"--help"}, &english},
        {"en_GB.UTF-8", {"--language", "ja", "--help"}, &japanese},
        {"ja_JP.UTF-8", {"--help", "--language=en"}, &english},
    };
    // Both go before LANG, so a value from the machine's own environment would hide the LANG of
    // each row.
    LocaleEnvironment::Set("LC_ALL", nullptr);
    LocaleEnvironment::Set("LC_MESSAGES", nullptr);
    for (const auto& c : cases) {
        LocaleEnvironment::Set("LANG", c.lang);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Start(c.args), 0);
        // The whole output must equal the usage text, so nothing else may be printed to standard
        // output along with the help.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), *c.expected)
            << "LANG=" << (c.lang ? c.lang : "(unset)") << " " << c.args[0];
    }
}

} // namespace
