// Where the interlude's gate leads and what it writes on the way: each level's start (its file
// read again, target, track, start position), the ending, the return to the title after a game
// over, and the reset at the end of the last ending page.
#include <cstring>
#include <fstream>
#include <iterator>
#include "tests/support/scene_support.h"

using namespace scene_test;

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

bool BufferIs(int slot, const std::vector<uint8_t>& bytes) {
    return bytes.size() == sizeof(LevelMap) &&
           std::memcmp(&LevelMapTable[slot], bytes.data(), sizeof(LevelMap)) == 0;
}

// Values no start writes, so that what the gate writes and what it leaves can be told apart.
void ScrambleCat() {
    player.charge = 250;
    player.x = 5;
    player.y = 6;
    player.width = 1;
    player.height = 2;
    player.score = 77;
    player.bounce = -0.8f;
    player.facingLeft = 1;
    player.maxCharge = 600;
    player.maxJumps = 5;
    player.scrollX = -900;
    player.scrollY = -800;
    player.timeAtStart = 12;
    player.timeLeft = 0;
    player.velocityY = 345.0f;
    player.jumpsUsed = 2;
    player.rising = 1;
    player.animation = 6;
    player.target = 777;
    for (LevelMap& level : LevelMapTable)
        std::memset(&level, 0x55, sizeof level);
}

class SceneLevels : public SceneGame {
  protected:
    // The interlude after an attempt: the music stopped, the gate about to open.
    void AfterAnAttempt(int32_t lives, int32_t level) {
        jukebox.Stop(currentTrack);
        sent.clear();
        currentScene = Interlude;
        currentTrack = 3;
        player.lives = lives;
        levelIndex = level;
        ScrambleCat();
    }
    void TearDown() override {
        SceneGame::TearDown();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::string folder;
};

TEST_F(SceneLevels, TheGateStartsWhatLevelIndexAndLivesName) {
    struct Case {
        const char* name;
        int32_t lives, levelIndex;
        SceneId scene;
        const char* file; // the level read into buffer levelIndex; null: none read
        int32_t target, x, y, livesAfter, levelIndexAfter;
        uint8_t track;
        Commands music;
    };
    auto start = [](const char* t) {
        const std::string a = std::string("midi0") + t;
        return Commands{"play " + a + " notify", "seek " + a + " to start",
                        "play " + a + " notify"};
    };
    const std::vector<Case> cases{
        {"level 1", 3, 0, Playing, "data/map1.dat", 1980, 300, 1300, 3, 0, 1, start("1")},
        {"level 2", 2, 1, Playing, "data/map2.dat", 3980, 300, 1300, 2, 1, 2, start("2")},
        {"level 3", 1, 2, Playing, "data/map3.dat", 5980, 300, 1300, 1, 2, 3, start("3")},
        {"level 4", 3, 3, Playing, "data/map4.dat", 5980, 1568, 224, 3, 3, 1, start("1")},
        {"all cleared", 2, 4, Ending1, nullptr, 777, 300, 1300, 2, 4, 4, start("4")},
        {"game over", 0, 2, Title, nullptr, 777, 300, 1300, 3, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AfterAnAttempt(c.lives, c.levelIndex);
        Step(0.125f, kKeyShift);
        EXPECT_EQ(currentScene, c.scene);
        EXPECT_EQ(levelIndex, c.levelIndexAfter);
        EXPECT_EQ(player.lives, c.livesAfter);
        EXPECT_EQ(player.target, c.target);
        EXPECT_EQ(currentTrack, c.track);
        EXPECT_EQ(Sent(), c.music);
        EXPECT_EQ(jukebox.playingTrack, c.music.empty() ? -1 : c.track);
        // The level's file is read on every start, whatever the buffer held; no other buffer is.
        for (int slot = 0; slot < 4; slot++) {
            const bool read = c.file && slot == c.levelIndex;
            std::vector<uint8_t> scrambled(sizeof(LevelMap), 0x55);
            EXPECT_TRUE(BufferIs(slot, read ? FileBytes(c.file) : scrambled)) << slot;
        }
        // The level-start values, written on every opening, whichever way it leads.
        EXPECT_EQ(player.x, c.x);
        EXPECT_EQ(player.y, c.y);
        EXPECT_EQ(player.charge, 0);
        EXPECT_EQ(player.width, 64);
        EXPECT_EQ(player.height, 64);
        EXPECT_EQ(player.score, 0);
        EXPECT_EQ(player.bounce, 0.0f);
        EXPECT_EQ(player.facingLeft, 0);
        EXPECT_EQ(player.maxCharge, 300);
        EXPECT_EQ(player.maxJumps, 1);
        EXPECT_EQ(player.scrollX, 0);
        EXPECT_EQ(player.scrollY, 0);
        EXPECT_EQ(player.timeAtStart, 999);
        EXPECT_EQ(player.timeLeft, 999);
        EXPECT_EQ(player.velocityY, 0.0f);
        // What a start leaves alone (a living cat's interlude shows its first animation).
        EXPECT_EQ(player.jumpsUsed, 2);
        EXPECT_EQ(player.rising, 1);
        EXPECT_EQ(player.animation, c.lives > 0 ? 0 : 6);
        EXPECT_TRUE(HeadlessMessageBoxes().empty());
    }
}

// A life lost in the second level: the items the attempt took are back and the target is set
// again when the level starts anew.
TEST_F(SceneLevels, TryingALevelAgainBringsItsItemsBack) {
    const std::vector<uint8_t> file = FileBytes("data/map2.dat");
    levelIndex = 1;
    currentScene = Interlude;
    Step(0.125f, kKeyShift);
    ASSERT_EQ(currentScene, Playing);
    ASSERT_TRUE(BufferIs(1, file));
    // Take every item of the level, as a long attempt might, and lose the life with points.
    int taken = 0;
    for (int16_t& cell : LevelMapTable[1].objectLayer) {
        if (cell >= kFirstItem && cell <= kLastItem) {
            cell = 0;
            taken++;
        }
    }
    ASSERT_GT(taken, 0) << "the second level has items";
    player.score = 4000;
    Step(0.0625f);
    ASSERT_EQ(currentScene, Interlude);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(levelIndex, 1);
    player.target = 0;
    Step(0.125f, kKeyShift);
    ASSERT_EQ(currentScene, Playing);
    EXPECT_TRUE(BufferIs(1, file));
    EXPECT_EQ(player.target, 3980);
    EXPECT_EQ(player.score, 0);
}

// A level file that cannot be read shows its message; the level starts all the same with what
// its buffer holds, with its target and music.
TEST_F(SceneLevels, AnUnreadableLevelStartsWithWhatItsBufferHolds) {
    folder = ContentWithout({"map2.dat"});
    ASSERT_EQ(chdir(folder.c_str()), 0);
    AfterAnAttempt(2, 1);
    Step(0.125f, kKeyShift);
    EXPECT_EQ(currentScene, Playing);
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Error");
    EXPECT_TRUE(BufferIs(1, std::vector<uint8_t>(sizeof(LevelMap), 0x55)));
    EXPECT_EQ(player.target, 3980);
    EXPECT_EQ(currentTrack, 2);
    EXPECT_EQ(jukebox.playingTrack, 2);
}

// The last ending page leads back to the title with a new game's values; the pages before it
// change nothing but the scene.
TEST_F(SceneLevels, TheEndingPagesLeadToANewGame) {
    struct Case {
        SceneId page;
        float seconds;
        SceneId next;
        int32_t levelIndex, score, target, lives;
    };
    const Case cases[] = {
        {Ending1, 0.125f, Ending2, 4, 5980, 5980, 2},
        {Ending2, 0.125f, Ending3, 4, 5980, 5980, 2},
        {Ending3, 1.0f, Title, 0, 0, 1980, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        currentScene = c.page;
        levelIndex = 4;
        player.score = 5980;
        player.target = 5980;
        player.lives = 2;
        player.timeLeft = 321;
        player.x = 900;
        Step(c.seconds, kKeyShift);
        EXPECT_EQ(currentScene, c.next);
        EXPECT_EQ(levelIndex, c.levelIndex);
        EXPECT_EQ(player.score, c.score);
        EXPECT_EQ(player.target, c.target);
        EXPECT_EQ(player.lives, c.lives);
        EXPECT_EQ(player.timeLeft, 321);
        EXPECT_EQ(player.x, 900);
    }
    // The new game starts at level 1 through the title and the interlude.
    Step(0.125f, kKeyShift);
    Step(0.125f, kKeyShift);
    EXPECT_EQ(currentScene, Playing);
    EXPECT_EQ(currentTrack, 1);
    EXPECT_TRUE(BufferIs(0, FileBytes("data/map1.dat")));
}

} // namespace
