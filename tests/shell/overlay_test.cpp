// The shell's painting over the shown picture: the jump prompts follow the jump binding (the
// pictures' own prompts are left alone under the default bindings), the title's lines name the
// keys as bound, and the display paints on its copy, never on the back buffer.
#include "shell/overlay.h"
#include <gtest/gtest.h>
#include <vector>
#include "game/player.h"
#include "game/scene.h"
#include "game/state.h"
#include "platform/frame/display.h"
#include "platform/headless/controls.h"
#include "platform/settings/settings.h"

namespace {

// A 640 x 480 picture of one colour, painted over as the display would.
struct Picture {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(kScreenWidth * kScreenHeight, 0x4208);
    Surface surface;
    Picture() {
        surface.pixels = pixels.data();
        surface.width = kScreenWidth;
        surface.height = kScreenHeight;
        surface.pitch = kScreenWidth * 2;
    }
    // Pixels of the rectangle that differ from the unpainted colour.
    int Changed(Rect r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                n += pixels[y * kScreenWidth + x] != 0x4208;
        return n;
    }
};

// Where the scenes' pictures carry the prompts: the band at the foot of the title picture and
// the label between attempts.
constexpr Rect kTitleBand{182, 250, 462, 272};
constexpr Rect kInterludeLabel{kLivesLabelX, kLivesLabelY, kLivesLabelX + 104, kLivesLabelY + 32};

class Overlay : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        playerSettings = Settings{};
        player.lives = 3;
    }
    void TearDown() override {
        playerSettings = Settings{};
        currentScene = Title;
    }
    static Picture Painted(int32_t scene) {
        currentScene = scene;
        Picture p;
        PaintOverGame(&p.surface);
        return p;
    }
};

TEST_F(Overlay, PromptsFollowTheJumpBindingAndLeaveTheDefaultPicturesAlone) {
    struct Case {
        const char* name;
        int key, pad;
        const char* title;     // "" : the picture's own prompt stands
        const char* interlude; //
    };
    const Case cases[] = {
        {"default", VK_SHIFT, 0, "", ""},
        {"Space", VK_SPACE, 0, "Space（Aボタン）でスタート！", "Spaceでつぎへ"},
        {"Z and the pad's B", 'Z', 1, "Z（Bボタン）でスタート！", "Zでつぎへ"},
        {"Shift and the pad's X", VK_SHIFT, 2, "Shift（Xボタン）でスタート！", "Shiftでつぎへ"},
        {"the pad's A alone", kNoKey, 0, "Aボタンでスタート！", "Aボタンでつぎへ"},
        {"Space, no pad", VK_SPACE, kNoPad, "Spaceでスタート！", "Spaceでつぎへ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerSettings.keys[kBindJump][0] = c.key;
        playerSettings.pad[kBindJump] = c.pad;
        EXPECT_EQ(TitlePrompt(), c.title);
        EXPECT_EQ(InterludePrompt(), c.interlude);
        const bool drawn = *c.title != 0;
        EXPECT_EQ(Painted(Title).Changed(kTitleBand) > 0, drawn);
        EXPECT_EQ(Painted(Interlude).Changed(kInterludeLabel) > 0, drawn);
    }
    // After the last life the interlude shows the game over, which has no prompt.
    player.lives = 0;
    EXPECT_EQ(Painted(Interlude).Changed(kInterludeLabel), 0);
}

TEST_F(Overlay, TheInterludePromptIsAsTallAsThePicturesOwnAndStaysOnItsPlate) {
    // The picture's prompt is set at 20 (content/pictures/moji04.pic); the painted one keeps about
    // its height, and a long key name is set lower rather than run into the cat's head.
    const struct {
        int key;
        int leastRows, mostRows;
    } cases[] = {{'Z', 16, 20}, {VK_SPACE, 13, 20}, {VK_BACK, 10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        playerSettings.keys[kBindJump][0] = c.key;
        const Picture p = Painted(Interlude);
        // The plate's own colour, at its top left corner; rows with anything else carry text.
        const uint16_t plate = p.pixels[(kLivesLabelY + 3) * kScreenWidth + kLivesLabelX - 2];
        int rows = 0;
        for (int y = kLivesLabelY; y < kLivesLabelY + 32; y++) {
            bool text = false;
            for (int x = kLivesLabelX; x < kLivesLabelX + 104; x++)
                text = text || (p.pixels[y * kScreenWidth + x] != plate &&
                                p.pixels[y * kScreenWidth + x] != 0x4208);
            rows += text;
        }
        EXPECT_GE(rows, c.leastRows);
        EXPECT_LE(rows, c.mostRows);
        // Nothing right of the plate, where the head and the lives digit stand.
        EXPECT_EQ(p.Changed(Rect{kLivesLabelX + 105, kLivesLabelY - 8, kLivesLabelX + 224,
                                 kLivesLabelY + 40}),
                  0);
    }
}

TEST_F(Overlay, TheTitleNamesTheKeysAsBoundAndTheRule) {
    EXPECT_EQ(ControlsLine(),
              "←→ あるく　Shift ためて、はなすとジャンプ　（パッド Left/Right・A）");
    EXPECT_EQ(MenuKeysLine(), "F1/Start せってい・ポーズ・あそびかた　Esc おわる　Alt+Enter 全画面"
                              "　F12 スクリーンショット");
    EXPECT_NE(RuleLine().find("ぴったり"), std::string::npos);
    // Drawn at the top and the foot of the title only, where its own picture has no text.
    const Picture title = Painted(Title);
    EXPECT_GT(title.Changed(Rect{0, 8, kScreenWidth, 36}), 0);
    EXPECT_GT(title.Changed(Rect{0, 442, kScreenWidth, 478}), 0);
    EXPECT_EQ(title.Changed(Rect{0, 36, kScreenWidth, 442}), 0);
    EXPECT_EQ(Painted(Playing).Changed(Rect{0, 0, kScreenWidth, kScreenHeight}), 0);
    playerSettings.keys[kBindJump][1] = VK_SPACE;
    playerSettings.keys[kBindLeft][0] = 'A';
    playerSettings.pad[kBindJump] = kNoPad;
    playerSettings.keys[kBindQuit][0] = kNoKey;
    EXPECT_EQ(ControlsLine(),
              "A→ あるく　Shift/Space ためて、はなすとジャンプ　（パッド Left/Right）");
    EXPECT_EQ(MenuKeysLine().find("おわる"), std::string::npos) << "no quit key, no quit";
}

TEST_F(Overlay, AScreenshotNoticeShowsForTwoSeconds) {
    HeadlessSetTick(10000);
    NoteScreenshotSaved("whiskerleap-2026-12-17_23-50-01.bmp");
    EXPECT_GT(Painted(Playing).Changed(Rect{0, 200, kScreenWidth, 236}), 0);
    HeadlessSetTick(11999);
    EXPECT_GT(Painted(Playing).Changed(Rect{0, 200, kScreenWidth, 236}), 0);
    HeadlessSetTick(12000);
    EXPECT_EQ(Painted(Playing).Changed(Rect{0, 0, kScreenWidth, kScreenHeight}), 0);
}

} // namespace
