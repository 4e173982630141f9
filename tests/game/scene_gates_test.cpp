// The scenes' timed gates: when the advance control is sampled, which controls count, the
// threshold of each scene, and the one scene timer that scene changes leave alone.
#include "tests/support/scene_support.h"

using namespace scene_test;

namespace {

class SceneGates : public SceneGame {};

// Frames of 31.25 ms from the title: the gate opens on frames 4 and 8 (125 ms each time, the
// 25 ms above the threshold dropped). Only what is down at an opening frame counts.
TEST_F(SceneGates, TheControlIsSampledOnlyWhenTheGateOpens) {
    struct Case {
        const char* name;
        std::vector<int> shiftFrames, button0Frames, button1Frames;
        int changesAt; // frame that leaves the title; 0: it stays
    };
    const std::vector<Case> cases{
        {"shift let go at the opening", {1, 2, 3}, {}, {}, 0},
        {"shift pressed and let go between openings", {5, 6, 7}, {}, {}, 0},
        {"shift down at the first opening only", {4}, {}, {}, 4},
        {"shift down at the second opening only", {8}, {}, {}, 8},
        {"shift held throughout", {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, 4},
        {"button 0 down for the opening frame only: Pressed", {}, {4}, {}, 0},
        {"button 0 down for the frame before too: Held", {}, {3, 4}, {}, 4},
        {"button 0 Held only between openings", {}, {5, 6, 7}, {}, 0},
        {"button 0 Released at the opening", {}, {2, 3}, {}, 0},
        {"button 0 Pressed at the second opening", {}, {8}, {}, 0},
        {"button 1 held throughout", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
    };
    auto has = [](const std::vector<int>& frames, int f) {
        return std::find(frames.begin(), frames.end(), f) != frames.end();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int changedAt = 0;
        for (int f = 1; f <= 8 && changedAt == 0; f++) {
            const uint16_t buttons = static_cast<uint16_t>((has(c.button0Frames, f) ? 1 : 0) |
                                                           (has(c.button1Frames, f) ? 2 : 0));
            Step(0.03125f, has(c.shiftFrames, f) ? kKeyShift : 0, buttons);
            if (currentScene != Title) changedAt = f;
        }
        EXPECT_EQ(changedAt, c.changesAt);
        if (changedAt) {
            EXPECT_EQ(currentScene, Interlude);
        }
        // Every opening set the timer back, whether it moved the scene on or not.
        EXPECT_EQ(sceneTimer, 0.0f);
    }
}

// Each scene's gate: the frame that reaches the threshold opens it (exactly the threshold
// suffices), the excess is dropped, and without the control the scene stays.
TEST_F(SceneGates, EachSceneOpensAtItsThreshold) {
    struct Case {
        SceneId scene;
        float seconds;   // each frame's FrameDelta
        int opensAt;     // the frame that reaches the threshold
        float timerLeft; // the timer after the frame before it
        SceneId next;
    };
    const Case cases[] = {
        {Title, 0.0625f, 2, 62.5f, Interlude},   {Interlude, 0.0625f, 2, 62.5f, Playing},
        {Ending1, 0.03125f, 4, 93.75f, Ending2}, {Ending2, 0.1f, 1, 0.0f, Ending3},
        {Ending3, 0.25f, 4, 750.0f, Title},      {Ending3, 0.0625f, 16, 937.5f, Title},
    };
    for (const Case& c : cases) {
        for (bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.scene << " every " << c.seconds << " s, "
                                            << (held ? "shift held" : "nothing held"));
            TearDown();
            SetUp();
            currentScene = c.scene;
            levelIndex = 0;
            player.lives = 3;
            for (int f = 1; f < c.opensAt; f++) {
                Step(c.seconds, held ? kKeyShift : 0);
                ASSERT_EQ(currentScene, c.scene) << "frame " << f;
            }
            EXPECT_FLOAT_EQ(sceneTimer, c.timerLeft);
            Step(c.seconds, held ? kKeyShift : 0);
            EXPECT_EQ(currentScene, held ? c.next : c.scene);
            EXPECT_EQ(sceneTimer, 0.0f) << "the time above the threshold is dropped";
        }
    }
}

// Holding Shift from the title passes through the first interlude into level 0 at the next
// opening, where the same held key is already charging a jump.
TEST_F(SceneGates, ShiftHeldFromTheTitleStartsTheFirstLevelCharging) {
    const SceneId expected[] = {Title, Interlude, Interlude, Playing, Playing};
    for (int f = 0; f < 5; f++) {
        Step(0.0625f, kKeyShift);
        EXPECT_EQ(currentScene, expected[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(player.target, 1980);
    EXPECT_GT(player.charge, 0) << "the held key charges in the level's first frame";
    EXPECT_EQ(player.jumpsUsed, 0) << "and has not jumped";
}

// The warning advances the one scene timer while a level runs; the scene change at the end of
// the attempt leaves it as it is, so the interlude's gate can open in its first frame.
TEST_F(SceneGates, TheSceneTimerIsSharedAcrossSceneChanges) {
    struct Case {
        int32_t timeLeft;
        float timerAfterTheAttempt;
        int interludeFrames; // frames of the interlude up to the opening that starts the level
    };
    // 13 frames of 62.5 ms in the level, the last of which ends the attempt.
    const Case cases[] = {{140, 812.5f, 1}, {500, 0.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        TearDown();
        SetUp();
        currentScene = Interlude;
        Step(0.125f, kKeyShift);
        ASSERT_EQ(currentScene, Playing);
        ASSERT_EQ(sceneTimer, 0.0f);
        player.timeLeft = c.timeLeft;
        for (int f = 0; f < 12; f++) {
            Step(0.0625f);
            ASSERT_EQ(currentScene, Playing) << f;
        }
        player.score = player.target + 1; // the next frame ends the attempt: too many points
        Step(0.0625f);
        ASSERT_EQ(currentScene, Interlude);
        EXPECT_FLOAT_EQ(sceneTimer, c.timerAfterTheAttempt);
        int frames = 0;
        while (currentScene == Interlude && frames < 10) {
            Step(0.0625f, kKeyShift);
            frames++;
        }
        EXPECT_EQ(currentScene, Playing);
        EXPECT_EQ(frames, c.interludeFrames);
    }
}

// Any other scene value runs no scene: nothing drawn, the timer untouched, no way out.
TEST_F(SceneGates, AnUnknownSceneDoesNothing) {
    for (int32_t scene : {2, 98, 103, -1}) {
        currentScene = scene;
        sceneTimer = 40;
        for (int f = 0; f < 3; f++)
            Step(0.25f, kKeyShift);
        EXPECT_EQ(currentScene, scene);
        EXPECT_EQ(sceneTimer, 40.0f);
        for (uint16_t px : Region({0, 0, 640, 480}))
            ASSERT_EQ(px, 0) << scene;
    }
}

} // namespace
