// The settings screen on the headless backend, registered with the platform as the shell
// registers it: F1, Start or the settings touch button opens it and holds the game, the keys,
// the pad and the touch buttons move on it, rebind a control and change the values, the file is
// saved when it is left, it draws its panel, and its first row changes the language of the game
// and of the screen itself at once.
#include "menu/settings_screen.h"
#include "menu/howtoplay.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/backend/input_backend.h"
#include "platform/frame/frame.h"
#include "platform/headless/controls.h"
#include "platform/input/bindings.h"
#include "platform/run/hold.h"
#include "platform/run/window.h"
#include "platform/settings/settings.h"
#include "core/levelformat.h"
#include "game/levelpack.h"
#include "game/state.h"
#include "platform/base/language.h"
#include "platform/base/texts.h"
#include "tests/support/test_folder.h"
#include "tools/content/image.h"
#include "tests/support/headless_start.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeyEnter = VK_RETURN, kKeyBackspace = VK_BACK;

class SettingsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        SetSettingsScreenHooks({OpenSettingsScreen, SettingsScreenKey, SettingsScreenPad});
        folder = test_folder::Fresh();
    }
    void TearDown() override {
        fs::remove_all(folder);
        HeadlessReset();
        platformOptions = PlatformOptions{};
    }
    // The messages waiting in the queue, taken off it.
    static std::vector<uintptr_t> QueuedKeys() {
        std::vector<uintptr_t> keys;
        Message m;
        while (HeadlessPendingMessages() > 0 && PeekMessage(&m))
            if (m.message == WM_KEYDOWN) keys.push_back(m.wParam);
        return keys;
    }
    // Starts the run's settings as the program does, from a file of this test.
    void StartWithFile(const std::string& text) {
        settingsPath = (folder / "settings.ini").string();
        if (!text.empty()) std::ofstream(settingsPath) << text;
        std::string args[] = {"whiskerleap", "--headless", "--settings", settingsPath};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data()};
        ASSERT_EQ(StartSettingsAndOptions(4, argv), -1);
    }
    fs::path folder;
    std::string settingsPath;
};

TEST_F(SettingsScreen, F1OrStartOpensTheScreenWhichHoldsTheGameAndTakesTheKeys) {
    for (bool pad : {false, true}) {
        if (pad)
            PlatformPadPressed(kPadButtonStart);
        else
            PlatformKeyPressed(kKeyF1, false);
        ASSERT_TRUE(SettingsScreenOpen());
        EXPECT_TRUE(GameHeld());
        EXPECT_EQ(HeldReasons(), uint32_t{kHoldSettings});
        PlatformKeyPressed(VK_SHIFT, false);
        PlatformKeyPressed(VK_ESCAPE, false);
        EXPECT_TRUE(QueuedKeys().empty()) << "the screen's keys never reach the game";
        EXPECT_FALSE(SettingsScreenOpen()) << "Escape left it";
        EXPECT_FALSE(GameHeld());
    }
    // A replay's input is not the player's: it cannot be stopped for the screen.
    platformOptions.replayFile = "some.replay";
    PlatformKeyPressed(kKeyF1, false);
    PlatformPadPressed(kPadButtonStart);
    EXPECT_FALSE(SettingsScreenOpen());
}

TEST_F(SettingsScreen, ScreenRebindsJumpAndSavesTheFileWhenLeft) {
    StartWithFile("");
    ASSERT_FALSE(fs::exists(settingsPath)) << "nothing is written before the screen is left";
    PlatformKeyPressed(kKeyF1, false);
    for (int i = 0; i < SettingsRowOf(kBindJump); i++)
        PlatformKeyPressed(VK_DOWN, i % 2 == 1); // arrows repeat on the screen
    EXPECT_EQ(SettingsScreenSelection().row, SettingsRowOf(kBindJump));
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_TRUE(SettingsScreenSelection().waitingKey);
    PlatformKeyPressed(kKeyF1 + 100, false); // a key with no name: still waiting
    EXPECT_TRUE(SettingsScreenSelection().waitingKey);
    PlatformKeyPressed('Z', false);
    EXPECT_FALSE(SettingsScreenSelection().waitingKey);
    EXPECT_EQ(playerSettings.keys[kBindJump][0], 'Z');
    EXPECT_EQ(playerSettings.keys[kBindJump][1], kNoKey);

    // The second key, then the pad column, chosen with the D-pad and A, and B to leave.
    PlatformPadPressed(kPadRight);
    PlatformPadPressed(0);
    PlatformKeyPressed(' ', false);
    PlatformKeyPressed(VK_RIGHT, false);
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_TRUE(SettingsScreenSelection().waitingPad);
    PlatformPadPressed(2);
    EXPECT_EQ(playerSettings.pad[kBindJump], 2);
    // Up to the effects volume, two steps down; it applies at once.
    for (int i = kRowEffectsVolume; i < SettingsRowOf(kBindJump); i++)
        PlatformPadPressed(kPadUp);
    EXPECT_EQ(SettingsScreenSelection().row, kRowEffectsVolume);
    PlatformKeyPressed(VK_LEFT, false);
    PlatformKeyPressed(VK_LEFT, true);
    EXPECT_EQ(playerSettings.effectsVolume, 80);
    PlatformPadPressed(1);
    EXPECT_FALSE(SettingsScreenOpen());

    std::ifstream in(settingsPath);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\nkey_jump = Z, Space\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npad_jump = X\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\neffects_volume = 80\n"), std::string::npos) << text;
    Settings reread;
    ASSERT_TRUE(LoadSettingsFile(settingsPath, &reread));
    EXPECT_EQ(FormatSettings(reread), text);
}

// The window rows show the window as the run has it: a --window run over a file that asks for
// full screen shows "off", keeps it through changes of other rows, and writes the file's own
// choice back until the player changes the row itself.
TEST_F(SettingsScreen, WindowRowsShowTheRunsWindowAndTheFileKeepsItsOwnChoice) {
    settingsPath = (folder / "settings.ini").string();
    std::ofstream(settingsPath) << "version = 1\nwindow_scale = 2\nfullscreen = yes\n";
    std::string args[] = {"whiskerleap", "--headless", "--settings", settingsPath, "--window=3"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data()};
    ASSERT_EQ(StartSettingsAndOptions(5, argv), -1);
    auto saved = [&] {
        std::ifstream in(settingsPath);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    PlatformKeyPressed(kKeyF1, false);
    EXPECT_EQ(SettingsScreenValue(kRowFullscreen), Text(TextId::ValueOff));
    EXPECT_EQ(SettingsScreenValue(kRowWindowScale), "3 x 640 x 480");
    // Another row changed and the screen left: the window stays, the file keeps its own values.
    for (int i = 0; i < kRowMusicVolume; i++)
        PlatformKeyPressed(VK_DOWN, false);
    PlatformKeyPressed(VK_LEFT, false);
    PlatformKeyPressed(VK_ESCAPE, false);
    EXPECT_FALSE(platformOptions.fullscreen);
    EXPECT_EQ(platformOptions.windowScale, 3);
    EXPECT_NE(saved().find("\nfullscreen = yes\n"), std::string::npos) << saved();
    EXPECT_NE(saved().find("\nwindow_scale = 2\n"), std::string::npos) << saved();
    // The full-screen row changed twice (on, then off) and the size once: now they are the
    // player's own, in force and in the file.
    PlatformKeyPressed(kKeyF1, false);
    for (int i = 0; i < kRowFullscreen; i++)
        PlatformKeyPressed(VK_DOWN, false);
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_EQ(SettingsScreenValue(kRowFullscreen), Text(TextId::ValueOn));
    EXPECT_TRUE(platformOptions.fullscreen);
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_EQ(SettingsScreenValue(kRowFullscreen), Text(TextId::ValueOff));
    PlatformKeyPressed(VK_UP, false);
    PlatformKeyPressed(VK_RIGHT, false);
    EXPECT_EQ(SettingsScreenValue(kRowWindowScale), "4 x 640 x 480");
    PlatformKeyPressed(VK_ESCAPE, false);
    EXPECT_NE(saved().find("\nfullscreen = no\n"), std::string::npos) << saved();
    EXPECT_NE(saved().find("\nwindow_scale = 4\n"), std::string::npos) << saved();
}

// The row before the last opens the "How to play" page: the rule, each item of the item table
// with what it gives, and the keys as bound; any key but Escape and F1 goes back to the list.
TEST_F(SettingsScreen, HowToPlayPageNamesTheRuleTheItemsAndTheKeysAsBound) {
    playerSettings.keys[kBindJump][1] = VK_SPACE;
    PlatformKeyPressed(kKeyF1, false);
    PlatformKeyPressed(VK_UP, false); // the list wraps: up from the top is the last row
    PlatformKeyPressed(VK_UP, false);
    ASSERT_EQ(SettingsScreenSelection().row, kRowHowToPlay);
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_TRUE(SettingsScreenSelection().howToPlay);
    // In English, then in Japanese (the headless run's language).
    SetGameLanguage(Language::English);
    const std::vector<std::string> lines = HowToPlayLines();
    SetGameLanguage(Language::Japanese);
    const std::vector<std::string> japanese = HowToPlayLines();
    auto has = [](const std::vector<std::string>& in, const std::string& text) {
        for (const std::string& line : in)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    for (const char* text : {"target exactly", "One point too many", "ruby heart: +500 points",
                             "copper coin: +1 point", "big lucky box: 0 to 299 points",
                             "wings: one more jump in the air", "clock marked -100: -100 time",
                             "Jump: hold Shift or Space (pad A) to charge",
                             "Walk: Left (pad Left) / Right (pad Right)", "Quit: Escape"})
        EXPECT_TRUE(has(lines, text)) << text;
    EXPECT_EQ(lines.size(), 5u + kItemKinds + 4u);
    // ルビーのハート: +500点, ためて (charge), おわる：Escape
    for (const char* text : {"\x83\x8b\x83r\x81[\x82\xcc\x83n\x81[\x83g: +500\x93_",
                             "Shift \x82\xdc\x82\xbd\x82\xcd Space\x81i\x83p\x83"
                             "b\x83h A\x81j",
                             "\x82\xa8\x82\xed\x82\xe9\x81"
                             "F"
                             "Escape"})
        EXPECT_TRUE(has(japanese, text)) << text;
    EXPECT_EQ(japanese.size(), lines.size());
    // Drawn over the panel instead of the list.
    std::vector<uint16_t> pixels(kScreenWidth * kScreenHeight, 0);
    Surface picture;
    picture.pixels = pixels.data();
    picture.width = kScreenWidth;
    picture.height = kScreenHeight;
    picture.pitch = kScreenWidth * 2;
    DrawSettingsScreen(&picture);
    const std::vector<uint16_t> page = pixels;
    PlatformKeyPressed(VK_DOWN, false); // back to the list, the row kept
    EXPECT_FALSE(SettingsScreenSelection().howToPlay);
    EXPECT_EQ(SettingsScreenSelection().row, kRowHowToPlay);
    DrawSettingsScreen(&picture);
    EXPECT_NE(pixels, page);
    PlatformPadPressed(0); // A opens it too; Escape leaves the whole screen
    EXPECT_TRUE(SettingsScreenSelection().howToPlay);
    PlatformKeyPressed(VK_ESCAPE, false);
    EXPECT_FALSE(SettingsScreenOpen());
}

// A phone has only the touch buttons: settings opens and leaves the screen, jump goes down the
// rows (round to the top), left and right change the chosen value; out of the screen a press of
// left, right or jump posts nothing (play reads them as held controls).
TEST_F(SettingsScreen, TouchButtonsOpenTheScreenChangeAValueAndLeave) {
    StartWithFile("");
    for (int touch : {kTouchLeft, kTouchRight, kTouchJump})
        PlatformTouchPressed(touch);
    EXPECT_FALSE(SettingsScreenOpen());
    EXPECT_TRUE(QueuedKeys().empty());
    PlatformTouchPressed(kTouchSettings);
    ASSERT_TRUE(SettingsScreenOpen());
    EXPECT_EQ(HeldReasons(), uint32_t{kHoldSettings});
    for (int i = 0; i < kRowMusicVolume; i++)
        PlatformTouchPressed(kTouchJump);
    EXPECT_EQ(SettingsScreenSelection().row, kRowMusicVolume);
    PlatformTouchPressed(kTouchLeft);
    PlatformTouchPressed(kTouchLeft);
    PlatformTouchPressed(kTouchRight);
    EXPECT_EQ(playerSettings.musicVolume, 90);
    for (int i = kRowMusicVolume; i < kRowCount; i++)
        PlatformTouchPressed(kTouchJump);
    EXPECT_EQ(SettingsScreenSelection().row, 0) << "past the last row, the first";
    PlatformTouchPressed(kTouchSettings);
    EXPECT_FALSE(SettingsScreenOpen());
    EXPECT_FALSE(GameHeld());
    std::ifstream in(settingsPath);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\nmusic_volume = 90\n"), std::string::npos) << text;
}

TEST_F(SettingsScreen, ScreenClearsCellsRestoresDefaultsAndCancelsWaiting) {
    PlatformKeyPressed(kKeyF1, false);
    for (int i = 0; i < kRowFirstControl; i++)
        PlatformKeyPressed(VK_DOWN, false);
    PlatformKeyPressed(kKeyBackspace, false); // Right loses its only key
    EXPECT_EQ(playerSettings.keys[kBindRight][0], kNoKey);
    PlatformKeyPressed(VK_RIGHT, false);
    PlatformKeyPressed(VK_RIGHT, false);
    PlatformKeyPressed(kKeyBackspace, false); // and its pad direction
    EXPECT_EQ(playerSettings.pad[kBindRight], kNoPad);
    PlatformKeyPressed(kKeyEnter, false);
    PlatformKeyPressed(VK_ESCAPE, false); // cancels the wait, the screen stays
    EXPECT_FALSE(SettingsScreenSelection().waitingPad);
    EXPECT_TRUE(SettingsScreenOpen());
    PlatformKeyPressed(VK_UP, false);
    for (int i = 0; i < kRowCount; i++)
        if (SettingsScreenSelection().row != kRowDefaults) PlatformKeyPressed(VK_DOWN, false);
    ASSERT_EQ(SettingsScreenSelection().row, kRowDefaults);
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_EQ(playerSettings.keys[kBindRight][0], VK_RIGHT);
    EXPECT_EQ(playerSettings.pad[kBindRight], kPadRight);
    PlatformKeyPressed(VK_ESCAPE, false);
    EXPECT_FALSE(SettingsScreenOpen());
}

// The last row chooses the levels played: the game's own, then each pack of the player's level
// folder (levels/ beside the settings file) that holds a level file, by name; the choice is played
// from the next attempt, kept in the settings file, and a pack that cannot be played says so.
TEST_F(SettingsScreen, LevelsRowChoosesAPackOfThePlayersLevelFolder) {
    StartWithFile("");
    const fs::path levels = folder / "levels";
    const char* build = std::getenv("WL_BUILD_DIR");
    ASSERT_TRUE(build);
    fs::create_directories(levels / "mine");
    fs::create_directories(levels / "broken");
    fs::create_directories(levels / "empty");
    fs::copy_file(fs::path(build) / "data/map2.dat", levels / "mine/map1.dat");
    std::ofstream(levels / "mine/pack.ini") << "name = Mine\ntarget1 = 3980\n";
    std::ofstream(levels / "broken/map3.dat") << "short";
    PlatformKeyPressed(kKeyF1, false);
    PlatformKeyPressed(VK_UP, false);
    ASSERT_EQ(SettingsScreenSelection().row, kRowLevels);
    SetGameLanguage(Language::English);
    EXPECT_EQ(SettingsScreenValue(kRowLevels), "the game's own");
    PlatformKeyPressed(VK_RIGHT, false); // "broken" comes first by name; "empty" holds no level
    EXPECT_EQ(SettingsScreenValue(kRowLevels), "broken (cannot be played)");
    EXPECT_EQ(playedLevels[2].file, kLevels[2].file) << "the game's levels are played instead";
    PlatformKeyPressed(VK_RIGHT, false);
    EXPECT_EQ(SettingsScreenValue(kRowLevels), "mine");
    EXPECT_EQ(playedLevels[0].file, (levels / "mine/map1.dat").string());
    EXPECT_EQ(playedLevels[0].target, 3980);
    EXPECT_EQ(playedLevels[1].file, kLevels[1].file) << "a level the pack lacks is the game's";
    PlatformKeyPressed(VK_RIGHT, false); // round again to the game's own
    EXPECT_EQ(SettingsScreenValue(kRowLevels), "the game's own");
    EXPECT_EQ(playedLevels[0].file, kLevels[0].file);
    PlatformKeyPressed(VK_LEFT, false);
    PlatformKeyPressed(VK_ESCAPE, false);
    std::ifstream in(settingsPath);
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(saved.find("\nlevels = mine\n"), std::string::npos) << saved;
    UseGameLevels();
    SetGameLanguage(Language::Japanese);
}

TEST_F(SettingsScreen, ScreenDrawsAPanelOverAnyPicture) {
    Surface* s = CreateOffscreenSurface(640, 480);
    ASSERT_NE(s, nullptr);
    for (uint16_t background : {uint16_t{0}, uint16_t{0xFFFF}}) {
        FillSurface(s, Rect{0, 0, 640, 480}, background);
        OpenSettingsScreen();
        DrawSettingsScreen(s);
        const uint16_t panel = PackPixel(s->layout, 16, 20, 48);
        EXPECT_EQ(s->pixels[30 * (s->pitch / 2) + 300], panel);
        EXPECT_EQ(s->pixels[2 * (s->pitch / 2) + 2], background) << "outside the panel";
        // The selected row stands out, and there is text: more than the panel's colours.
        int other = 0;
        for (int y = 18; y < 462; y++)
            for (int x = 38; x < 602; x++)
                other += s->pixels[y * (s->pitch / 2) + x] != panel;
        EXPECT_GT(other, 5000);
        CloseSettingsScreen();
    }
    ReleaseSurface(s);
}

// What the screen draws, as a picture; with WL_LANGUAGE_SHOTS=FOLDER also saved there as
// settings-LANG.bmp for a person to look at.
std::vector<uint16_t> DrawnScreen(Surface* s, const char* name) {
    FillSurface(s, Rect{0, 0, 640, 480}, 0);
    DrawSettingsScreen(s);
    std::vector<uint16_t> pixels;
    wlc::Image shot(640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const uint16_t p = s->pixels[y * (s->pitch / 2) + x];
            pixels.push_back(p);
            shot.Set(x, y, wlc::Rgb((p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3));
        }
    if (const char* folder = std::getenv("WL_LANGUAGE_SHOTS"))
        wlc::WriteFileBytes(std::string(folder) + "/settings-" + name + ".bmp",
                            wlc::EncodeBmp(shot));
    return pixels;
}

TEST_F(SettingsScreen, LanguageRowChangesTheLanguageAtOnceAndIsSaved) {
    StartWithFile("");
    ASSERT_EQ(GameLanguage(), Language::Japanese) << "auto in a headless run";
    Surface* s = CreateOffscreenSurface(640, 480);
    ASSERT_NE(s, nullptr);
    PlatformKeyPressed(kKeyF1, false);
    ASSERT_EQ(SettingsScreenSelection().row, kRowLanguage);
    PlatformKeyPressed(VK_RIGHT, false);
    EXPECT_EQ(playerSettings.language, LanguageChoice::Japanese);
    EXPECT_EQ(GameLanguage(), Language::Japanese);
    const std::vector<uint16_t> japanese = DrawnScreen(s, "ja");
    PlatformKeyPressed(VK_RIGHT, false);
    EXPECT_EQ(playerSettings.language, LanguageChoice::English);
    EXPECT_EQ(GameLanguage(), Language::English);
    const std::vector<uint16_t> english = DrawnScreen(s, "en");
    EXPECT_NE(english, japanese);
    // Round to auto, which a headless run shows in Japanese, and back to English with Enter.
    PlatformKeyPressed(VK_RIGHT, false);
    EXPECT_EQ(playerSettings.language, LanguageChoice::Auto);
    EXPECT_EQ(GameLanguage(), Language::Japanese);
    PlatformKeyPressed(kKeyEnter, false);
    PlatformKeyPressed(kKeyEnter, false);
    EXPECT_EQ(GameLanguage(), Language::English);
    PlatformKeyPressed(VK_ESCAPE, false);
    ASSERT_FALSE(SettingsScreenOpen());
    std::ifstream in(settingsPath);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\nlanguage = en\n"), std::string::npos) << text;
    ReleaseSurface(s);
}

} // namespace
