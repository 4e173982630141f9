// The settings screen on the headless backend, registered with the platform as the shell
// registers it: F1, Start or the settings touch button opens it and holds the game, the keys,
// the pad and the touch buttons move on it, rebind a control and change the values, the file is
// saved when it is left, it draws its panel, and its first row changes the language of the game
// and of the screen itself at once.
#include "menu/settings_screen.h"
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
#include "platform/base/language.h"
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
    for (int i = 0; i < kRowFirstControl + kBindJump; i++)
        PlatformKeyPressed(VK_DOWN, i % 2 == 1); // arrows repeat on the screen
    EXPECT_EQ(SettingsScreenSelection().row, kRowFirstControl + kBindJump);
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
    for (int i = 0; i < kBindJump + 1; i++)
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
