// A small level written byte by byte, loaded from its file and played through the cat's rules
// with scripted input, frame by frame in the order the play scene calls them, on the headless
// clock's alternating 16 and 17 ms frames.
#include "tests/support/rules_support.h"

using namespace rules_test;

namespace {

struct Held {
    bool right = false, left = false, jump = false;
};

class PlaythroughTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        // A floor of solid cells in row 41 (y 1312..1343) from column 5 to 40 (x 160..1311),
        // points on it in row 40, one item up in the air, and one the run never reaches.
        LevelBytes file;
        for (int32_t c = 0; c < 100; c++)
            for (int32_t r = 0; r < 50; r++)
                file.Ground(c, r, static_cast<int16_t>((c + r) % 3));
        for (int32_t c = 5; c <= 40; c++)
            file.Object(c, 41, 1);
        file.Object(12, 40, 22); // +10 at x 384..415
        file.Object(15, 40, 21); // +5 at x 480..511
        file.Object(18, 38, 23); // +100 at x 576..607, y 1216..1247: reached by a jump
        file.Object(25, 40, 24); // +500 at x 800..831
        file.Object(35, 40, 20); // +1, beyond the clear
        file.Object(3, 30, 5);   // scenery
        file.Write(path);
        levelIndex = 0;
        LevelMapAccessor loader;
        loader.LoadLevelMap(0, path.c_str());
        ASSERT_TRUE(HeadlessMessageBoxes().empty());
        StartCat(player, 300, 1300);
        player.target = 615;
    }
    void TearDown() override {
        player = Player{};
        RulesTest::TearDown();
    }

    // Runs the frames of the script (the last entry repeats) until the attempt ends or maxFrames
    // pass; returns the number of frames run, the last being the one that returned 0.
    int Play(const std::vector<std::pair<int, Held>>& script, int maxFrames) {
        int frame = 0;
        size_t part = 0;
        int partLeft = script[0].first;
        while (frame < maxFrames) {
            while (partLeft == 0 && part + 1 < script.size())
                partLeft = script[++part].first;
            const Held held = script[part].second;
            if (partLeft > 0) partLeft--;
            FrameDelta = frame % 2 == 0 ? 0.016f : 0.017f;
            ClearBackBuffer();
            if (held.right) player.WalkPlayer(0);
            if (held.left) player.WalkPlayer(1);
            if (held.jump)
                player.ChargeJump();
            else
                player.ReleaseJump();
            if (held.jump && player.charge > peakCharge) peakCharge = player.charge;
            if (player.y < highest) highest = player.y;
            frame++;
            if (player.UpdatePlayer() == 0) return frame;
            if (player.y < highest) highest = player.y;
        }
        return frame;
    }
    static int16_t ItemAt(int32_t column, int32_t row) {
        return LevelMapTable[0].objectLayer[row * 100 + column];
    }
    int32_t peakCharge = 0;
    int32_t highest = 1 << 30;
};

TEST_F(PlaythroughTest, WalkJumpForTheHighItemAndClearOnTheExactTarget) {
    Held right, charge, none;
    right.right = true;
    charge.jump = true;
    const int frames = Play({{100, right}, {30, charge}, {70, none}, {-1, right}}, 600);

    // 100 frames of 3 pixels take the cat from 300 to 600, over the +10 and the +5; the 30-frame
    // charge (8 a frame: 240) jumps it straight up through the +100; 67 more steps reach x 801
    // in the +500 cell, and 615 is the target exactly.
    EXPECT_EQ(frames, 267);
    EXPECT_EQ(player.x, 801);
    // Landing refuses the step into row 41 without placing the cat on it, and a one-pixel step
    // from 1310 would already be refused: the cat rests at 1310.
    EXPECT_EQ(player.y, 1310);
    EXPECT_EQ(player.score, 615);
    EXPECT_EQ(levelIndex, 1);
    EXPECT_EQ(player.lives, 3);
    EXPECT_EQ(peakCharge, 240);
    EXPECT_LT(highest, 1248) << "the jump reached row 38";
    EXPECT_GT(highest, 1150);
    EXPECT_EQ(player.jumpsUsed, 0) << "the landing ended the jump";
    EXPECT_EQ(Sounds(), (std::vector<int>{1, 1, 0, 1, 1, 6}));
    // A tick every 7 frames of 16 and 17 ms: 38 ticks in 267 frames.
    EXPECT_EQ(player.timeLeft, 999 - 38);
    // The items taken are gone; the one past the clear and the scenery are left.
    EXPECT_EQ(ItemAt(12, 40), 0);
    EXPECT_EQ(ItemAt(15, 40), 0);
    EXPECT_EQ(ItemAt(18, 38), 0);
    EXPECT_EQ(ItemAt(25, 40), 0);
    EXPECT_EQ(ItemAt(35, 40), 20);
    EXPECT_EQ(ItemAt(3, 30), 5);
    // The clearing frame drew nothing.
    EXPECT_TRUE(ScreenIsBlack());

    // The next attempt at this level reads the file again: every item is back.
    LevelMapAccessor loader;
    loader.LoadLevelMap(0, path.c_str());
    EXPECT_EQ(ItemAt(12, 40), 22);
    EXPECT_EQ(ItemAt(18, 38), 23);
    EXPECT_EQ(ItemAt(25, 40), 24);
}

TEST_F(PlaythroughTest, WalkingOffTheFloorFallsOutOfTheLevel) {
    Held left;
    left.left = true;
    const int frames = Play({{-1, left}}, 600);
    // 47 steps left reach x 159, past the floor's edge at 160; the cat then falls 390 pixels
    // while still walking and is out once y passes 1700.
    EXPECT_GT(player.y, 1700);
    EXPECT_LE(player.y, 1700 + 32);
    EXPECT_EQ(player.lives, 2);
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(Sounds(), std::vector<int>{5});
    EXPECT_GT(frames, 47 + 40);
    EXPECT_LT(frames, 47 + 70);
    EXPECT_EQ(player.x, 300 - 3 * frames);
    // The last x inside the camera band was 291 (third frame): the offset stays 320 - 291.
    EXPECT_EQ(player.scrollX, 29);
    EXPECT_EQ(ItemAt(12, 40), 22);
    EXPECT_EQ(ItemAt(35, 40), 20);
    EXPECT_TRUE(ScreenIsBlack());
}

TEST_F(PlaythroughTest, StandingStillDrawsEveryFrameWithTheCameraOnTheCat) {
    Held none;
    const int frames = Play({{-1, none}}, 300);
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(player.x, 300);
    EXPECT_EQ(player.y, 1310);
    EXPECT_EQ(player.scrollX, 20);
    EXPECT_EQ(player.scrollY, 320 - 1310);
    // The last frame shows the cat at (256, 256) and the level around it; the ground cell under
    // screen pixel (0, 0) is level pixel (12, 990): column 0, row 30.
    EXPECT_EQ(Pixel(0, 0), LowerTileColour((0 + 30) % 3));
    EXPECT_EQ(Pixel(32 - 12, 32), LowerTileColour((1 + 31) % 3));
    EXPECT_EQ(Pixel(256, 300) & 0xFFF0, CatColour(3, 0)) << "a frame of animation 0";
    EXPECT_EQ(player.timeLeft, 999 - 300 / 7);
}

} // namespace
