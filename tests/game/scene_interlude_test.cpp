// The interlude's screen: which result picture the ending attempt left, the lives or the
// game-over picture, and the game over's score reset that ends a too-many-points picture early.
#include "tests/support/scene_support.h"
#include "graphics/backdrop.h"
#include "graphics/blit.h"

using namespace scene_test;

namespace {

constexpr Rect kResultArea{kResultX, kResultY, kResultX + 160, kResultY + 32};
constexpr Rect kGameOverArea{kGameOverX, kGameOverY, kGameOverX + 224, kGameOverY + 32};
constexpr int kNone = -1;

class SceneInterlude : public SceneGame {
  protected:
    // What the area shows with the interlude's still backdrop and the picture of `slot` at its
    // corner (kNone: the backdrop alone).
    std::vector<uint16_t> Expected(const Rect& area, int slot) {
        ClearBackBuffer();
        DrawBackdrop(0, 0, 0, 32, 0, 64, 32);
        if (slot != kNone)
            DrawImage(area.left, area.top, slot, 0, 0, area.right - area.left,
                      area.bottom - area.top);
        return Region(area);
    }
    // The result picture the back buffer shows, found among the three and none. Draws over the
    // back buffer.
    int ResultShown() {
        const std::vector<uint16_t> shown = Region(kResultArea);
        for (int slot : {20, 21, 22, kNone})
            if (shown == Expected(kResultArea, slot)) return slot;
        return -2;
    }
};

TEST_F(SceneInterlude, TheResultPictureFollowsHowTheAttemptEnded) {
    // The three pictures and the bare backdrop can be told apart.
    const std::vector<uint16_t> pictures[] = {Expected(kResultArea, 20), Expected(kResultArea, 21),
                                              Expected(kResultArea, 22),
                                              Expected(kResultArea, kNone)};
    for (int a = 0; a < 4; a++)
        for (int b = a + 1; b < 4; b++)
            ASSERT_NE(pictures[a], pictures[b]) << a << " " << b;

    struct Case {
        const char* name;
        int32_t lives, score, target, timeLeft, levelIndex;
        int firstFrame, secondFrame; // the result picture of two interlude frames
        int32_t scoreAfter;
    };
    const Case cases[] = {
        {"first interlude after the title", 3, 0, 0, 999, 0, kNone, kNone, 0},
        {"too many points", 2, 2000, 1980, 540, 0, 20, 20, 2000},
        {"too many points as the time ran out", 2, 1990, 1980, 0, 0, 20, 20, 1990},
        {"time up", 2, 100, 3980, 0, 1, 21, 21, 100},
        {"cleared", 3, 3980, 3980, 300, 2, 22, 22, 3980},
        {"all four cleared", 1, 5980, 5980, 12, 4, 22, 22, 5980},
        {"fell out of the level", 2, 100, 1980, 700, 0, kNone, kNone, 100},
        {"game over by too many points", 0, 2000, 1980, 540, 0, 20, kNone, 0},
        {"game over by time", 0, 100, 1980, 0, 0, 21, 21, 0},
        {"game over by a fall", 0, 100, 1980, 700, 0, kNone, kNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        currentScene = Interlude;
        player.lives = c.lives;
        player.score = c.score;
        player.target = c.target;
        player.timeLeft = c.timeLeft;
        levelIndex = c.levelIndex;
        player.animation = 5;
        // No time passes: the gate stays shut.
        Step(0);
        EXPECT_EQ(ResultShown(), c.firstFrame);
        Step(0);
        EXPECT_EQ(currentScene, Interlude);
        EXPECT_EQ(ResultShown(), c.secondFrame);
        EXPECT_EQ(player.score, c.scoreAfter);
        // The living cat is shown running over its lives; a game over shows its picture instead.
        Step(0);
        const std::vector<uint16_t> overArea = Region(kGameOverArea);
        const bool gameOverShown = overArea == Expected(kGameOverArea, 1);
        EXPECT_EQ(gameOverShown, c.lives == 0);
        EXPECT_EQ(player.animation, c.lives > 0 ? 0 : 5);
        EXPECT_EQ(player.lives, c.lives);
    }
}

// The lives digit sits on its label: each count of lives shows differently, and the same count
// the same way.
TEST_F(SceneInterlude, TheLivesDigitChangesWithTheLives) {
    constexpr Rect kLivesArea{kLivesLabelX, kLivesLabelY, kLivesLabelX + 224, kLivesLabelY + 32};
    currentScene = Interlude;
    std::vector<std::vector<uint16_t>> shown;
    for (int32_t lives : {1, 2, 3, 2}) {
        player.lives = lives;
        Step(0);
        shown.push_back(Region(kLivesArea));
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_EQ(shown[1], shown[3]);
    EXPECT_NE(shown[0], Expected(kLivesArea, kNone));
}

} // namespace
