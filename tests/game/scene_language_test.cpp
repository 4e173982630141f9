// The game in the player's language: the content tool made an English face of exactly the
// pictures with words, of the same sizes; the scenes draw the English ones when the language is
// English and switch at once when it changes, the title typing its message afresh. With
// WL_LANGUAGE_SHOTS=FOLDER the title, level 1's head-up display and each interlude result are
// saved there in both languages, for a person to look at.
#include <cstdlib>
#include <filesystem>
#include <string>
#include "game/glyph.h"
#include "graphics/blit.h"
#include "graphics/screenshot.h"
#include "platform/base/language.h"
#include "platform/base/texts.h"
#include "platform/video/bitmap.h"
#include "tests/support/scene_support.h"

using namespace scene_test;

namespace {
namespace fs = std::filesystem;

constexpr Rect kResultArea{190, 120, 350, 152};
constexpr Rect kScoreLabel{368, 0, 464, 32};

class SceneLanguage : public SceneGame {
  protected:
    void TearDown() override {
        SetGameLanguage(Language::Japanese);
        SceneGame::TearDown();
    }
    // A screenshot for review when asked for.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("WL_LANGUAGE_SHOTS");
        if (!folder || !*folder) return;
        fs::create_directories(folder);
        const std::string lang = GameLanguage() == Language::English ? "en" : "ja";
        EXPECT_TRUE(SaveScreenshotFile(std::string(folder) + "/" + name + "-" + lang + ".bmp"));
    }
    void ShowInterlude(int32_t lives, int32_t score, int32_t target, int32_t timeLeft) {
        currentScene = Interlude;
        player.lives = lives;
        player.score = score;
        player.target = target;
        player.timeLeft = timeLeft;
        levelIndex = 0;
        Step(0);
    }
};

TEST_F(SceneLanguage, TheToolMadeAnEnglishFaceOfEachPictureWithWords) {
    const fs::path data = fs::path(BuildDir()) / "data";
    int englishFiles = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(data / "en")) {
        (void)e;
        englishFiles++;
    }
    EXPECT_EQ(englishFiles, static_cast<int>(std::size(kWordPictureSlots)));
    for (const ImageManifestEntry& picture : kImageManifest) {
        const std::string english = PictureFile(picture, Language::English);
        bool isWord = false;
        for (int slot : kWordPictureSlots)
            isWord = isWord || slot == picture.slot;
        EXPECT_EQ(PictureFile(picture, Language::Japanese), picture.fileName);
        if (!isWord) {
            EXPECT_EQ(english, picture.fileName);
            continue;
        }
        EXPECT_EQ(english, "data/en/" + std::string(picture.fileName).substr(5));
        Bitmap* ja = LoadBitmapFile(picture.fileName);
        Bitmap* en = LoadBitmapFile(english.c_str());
        ASSERT_TRUE(ja && en) << english;
        int32_t jw = 0, jh = 0, ew = 0, eh = 0;
        GetBitmapSize(ja, &jw, &jh);
        GetBitmapSize(en, &ew, &eh);
        EXPECT_EQ(ew, jw) << english;
        EXPECT_EQ(eh, jh) << english;
        DeleteBitmap(ja);
        DeleteBitmap(en);
    }
}

TEST_F(SceneLanguage, ScenesDrawTheLanguageInForceAndSwitchAtOnce) {
    // The title in Japanese, its message typing.
    for (int i = 0; i < 200; i++)
        Step(0.016f);
    ASSERT_EQ(currentScene, Title);
    const std::string typedJapanese = typewriter.textLines[0];
    EXPECT_EQ(typedJapanese, std::string(kTextTitleMessage).substr(0, 30));
    Shot("title");
    ShowInterlude(2, 2000, 1980, 500);
    const std::vector<uint16_t> tooManyJapanese = Region(kResultArea);
    Shot("result-too-many");

    // English from the next step on: the pictures with words and the title's message.
    SetGameLanguage(Language::English);
    ShowInterlude(2, 2000, 1980, 500);
    const std::vector<uint16_t> tooManyEnglish = Region(kResultArea);
    EXPECT_NE(tooManyEnglish, tooManyJapanese);
    Shot("result-too-many");
    currentScene = Title;
    for (int i = 0; i < 200; i++)
        Step(0.016f);
    EXPECT_EQ(std::string(typewriter.textLines[0]),
              std::string(TextIn(Language::English, TextId::TitleMessage)).substr(0, 30));
    Shot("title");

    // And back: the Japanese picture again, pixel for pixel.
    SetGameLanguage(Language::Japanese);
    ShowInterlude(2, 2000, 1980, 500);
    EXPECT_EQ(Region(kResultArea), tooManyJapanese);
}

TEST_F(SceneLanguage, EachResultAndTheHeadUpDisplayInBothLanguages) {
    for (Language language : {Language::Japanese, Language::English}) {
        SetGameLanguage(language);
        Step(0);
        ShowInterlude(2, 2000, 1980, 500);
        Shot("result-too-many");
        ShowInterlude(2, 100, 1980, 0);
        Shot("result-time-up");
        ShowInterlude(3, 1980, 1980, 300);
        Shot("result-cleared");
        ShowInterlude(0, 100, 1980, 0);
        Shot("result-game-over");
        // Level 1 under way (started from the interlude with Shift), the low-time warning showing.
        ShowInterlude(3, 0, 0, 999);
        Step(0.125f, kKeyShift);
        ASSERT_EQ(currentScene, Playing);
        player.score = 480;
        player.timeLeft = 120;
        Step(0.016f);
        const std::vector<uint16_t> label = Region(kScoreLabel);
        Step(0.016f);
        EXPECT_EQ(Region(kScoreLabel), label);
        Shot("level1-hud");
    }
}

} // namespace
