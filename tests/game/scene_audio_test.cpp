// What the scenes make heard: the music commands at every transition of a whole game and at a
// track's end, and the low-time warning's sound once a second.
#include <functional>
#include "tests/support/scene_support.h"

using namespace scene_test;

namespace {

class SceneAudio : public SceneGame {};

Commands Start(const std::string& track) {
    const std::string alias = "midi0" + track;
    return {"play " + alias + " notify", "seek " + alias + " to start",
            "play " + alias + " notify"};
}
Commands Then(Commands first, const Commands& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// A game played through its scenes: two levels, a jump to the last, the ending, a new game lost
// to the last life, and the silent title after it. Each beat is one scene step.
TEST_F(SceneAudio, EachTransitionSendsItsMusicCommands) {
    struct Beat {
        const char* what;
        std::function<void()> before;
        float seconds;
        uint8_t keys;
        SceneId scene;
        Commands music;
        int16_t playing; // the jukebox's playing track after the step
        uint8_t track;   // currentTrack after the step
    };
    const auto none = [] {};
    const auto trackEnded = [] { musicReplayPending = 1; };
    const auto clearLevel = [] { player.score = player.target; };
    const auto tooManyPoints = [] { player.score = player.target + 1; };
    const std::vector<Beat> beats{
        {"title: the setup's music plays on", none, 0.0625f, 0, Title, {}, 0, 0},
        {"title's track ended",
         trackEnded,
         0.0625f,
         0,
         Title,
         {"seek midi00 to start", "play midi00 notify"},
         0,
         0},
        {"to the first interlude", none, 0.125f, kKeyShift, Interlude, {}, 0, 0},
        {"to level 1", none, 0.125f, kKeyShift, Playing, Then({"stop midi00"}, Start("1")), 1, 1},
        {"level 1 plays", none, 0.0625f, 0, Playing, {}, 1, 1},
        {"level 1's track ended",
         trackEnded,
         0.0625f,
         0,
         Playing,
         {"seek midi01 to start", "play midi01 notify"},
         1,
         1},
        {"level 1 cleared", clearLevel, 0.0625f, 0, Interlude, {"stop midi01"}, -1, 1},
        {"a late notice in the silent interlude", trackEnded, 0.0625f, 0, Interlude, {}, -1, 1},
        {"to level 2", none, 0.0625f, kKeyShift, Playing, Start("2"), 2, 2},
        {"level 2 lost to too many points",
         tooManyPoints,
         0.0625f,
         0,
         Interlude,
         {"stop midi02"},
         -1,
         2},
        {"level 2 again", none, 0.125f, kKeyShift, Playing, Start("2"), 2, 2},
        {"level 4 cleared",
         [] { levelIndex = 3, player.score = player.target; },
         0.0625f,
         0,
         Interlude,
         {"stop midi02"},
         -1,
         2},
        {"to the ending", none, 0.125f, kKeyShift, Ending1, Start("4"), 4, 4},
        {"ending page 2", none, 0.125f, kKeyShift, Ending2, {}, 4, 4},
        {"ending page 3", none, 0.125f, kKeyShift, Ending3, {}, 4, 4},
        {"the ending's track ended",
         trackEnded,
         0.125f,
         0,
         Ending3,
         {"seek midi04 to start", "play midi04 notify"},
         4,
         4},
        {"to the title, the ending's music on", none, 1.0f, kKeyShift, Title, {}, 4, 4},
        {"to the interlude", none, 0.125f, kKeyShift, Interlude, {}, 4, 4},
        {"to level 1 of the new game", none, 0.125f, kKeyShift, Playing,
         Then({"stop midi04"}, Start("1")), 1, 1},
        {"the last life lost",
         [] { player.lives = 1, player.score = player.target + 1; },
         0.0625f,
         0,
         Interlude,
         {"stop midi01"},
         -1,
         1},
        {"game over: to the title", none, 0.125f, kKeyShift, Title, {}, -1, 1},
        {"the silent title", none, 0.0625f, 0, Title, {}, -1, 1},
        {"to the interlude", none, 0.0625f, kKeyShift, Interlude, {}, -1, 1},
        {"to level 1: nothing to stop", none, 0.125f, kKeyShift, Playing, Start("1"), 1, 1},
    };
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.what);
        b.before();
        sent.clear();
        Step(b.seconds, b.keys);
        ASSERT_EQ(currentScene, b.scene);
        EXPECT_EQ(Sent(), b.music);
        EXPECT_EQ(jukebox.playingTrack, b.playing);
        EXPECT_EQ(currentTrack, b.track);
        EXPECT_EQ(musicReplayPending, 0);
    }
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

// Below 150 the warning blinks and, once it has shown for a second, sounds every second; its
// timer is the scene timer, which nothing else advances while a level runs.
TEST_F(SceneAudio, TheLowTimeWarningSoundsEverySecond) {
    struct Case {
        int32_t timeLeft;
        int frames; // of 125 ms, one countdown tick each
        std::vector<int> soundAt;
        float timerAfter;
        int32_t timeLeftAfter;
    };
    const Case cases[] = {
        // Shown from the first frame: a sound at every eighth frame.
        {149, 24, {8, 16, 24}, 0.0f, 125},
        // The first tick leaves 150, the second 149: shown from frame 2, first sound at frame 9.
        {151, 16, {9}, 875.0f, 135},
        // Never shown: the timer keeps what the gate left.
        {999, 16, {}, 0.0f, 983},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        TearDown();
        SetUp();
        currentScene = Interlude;
        Step(0.125f, kKeyShift);
        ASSERT_EQ(currentScene, Playing);
        player.timeLeft = c.timeLeft;
        std::vector<int> soundAt;
        bool blinked = false; // the warning's animation runs only while it is drawn
        for (int f = 1; f <= c.frames; f++) {
            const int32_t before = soundSlotStarts[7];
            Step(0.125f);
            ASSERT_EQ(currentScene, Playing) << "frame " << f;
            ASSERT_LE(soundSlotStarts[7] - before, 1);
            if (soundSlotStarts[7] > before) soundAt.push_back(f);
            blinked = blinked || warningSprite.animations[0].currentFrame != 0;
        }
        EXPECT_EQ(soundAt, c.soundAt);
        EXPECT_EQ(sceneTimer, c.timerAfter);
        EXPECT_EQ(player.timeLeft, c.timeLeftAfter);
        EXPECT_EQ(blinked, !c.soundAt.empty());
    }
}

} // namespace
