// Game setup on the built content: every picture, tune and sound in its slot, the title music,
// the start values and animation tables, a second call that loads nothing, and a missing
// picture that passes in silence.
#include "tests/support/scene_support.h"
#include <iterator>
#include "tests/support/picture_manifest.h"
#include "platform/sound/mixer.h"

using namespace scene_test;

namespace {

// The tests read what setup left behind, and the first two never call SetupGame themselves: they
// rely on the base fixture having started the game and run it.
class Setup : public SceneGame {
  protected:
    void TearDown() override {
        SceneGame::TearDown();
        // The base class tears down first, while the folder still exists. The path is empty in
        // tests that made no folder, so nothing is removed for them; a folder already removed is
        // no error for remove_all.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    std::string folder;
};

TEST_F(Setup, EverySlotHoldsItsFile) {
    // The game loads what the content makes, in the content's order.
    const std::vector<ContentPicture> content = ReadContentPictures();
    // An assertion, because the loop below indexes the manifest by the content's count and would
    // run past its end if the manifest were shorter.
    ASSERT_EQ(content.size(), std::size(kImageManifest));
    for (size_t i = 0; i < content.size(); i++) {
        const ContentPicture& p = content[i];
        const ImageManifestEntry& entry = kImageManifest[i];
        SCOPED_TRACE(entry.fileName);
        // Entries are paired by index, so the same pictures in another order fail here too.
        EXPECT_EQ(entry.slot, p.slot) << "load order";
        EXPECT_EQ(entry.fileName, "data/" + p.file);
        ASSERT_NE(ImageTable[entry.slot].surface, nullptr);
        EXPECT_STREQ(ImageTable[entry.slot].fileName, entry.fileName);
        // The content gives least sizes, so a larger picture passes.
        EXPECT_GE(ImageTable[entry.slot].width, p.minWidth);
        EXPECT_GE(ImageTable[entry.slot].height, p.minHeight);
    }
    // Slot 16 is a gap among the filled slots; it and those from 25 up must stay empty.
    EXPECT_EQ(ImageTable[16].surface, nullptr);
    for (int slot = 25; slot < kImageSlotCount; slot++)
        EXPECT_EQ(ImageTable[slot].surface, nullptr) << slot;

    for (int track = 0; track < 10; track++) {
        // Track 3, for example, expects data/03.mid; tracks 5 to 9 expect to be closed with an
        // empty path.
        const std::string file = track < 5 ? "data/0" + std::to_string(track) + ".mid" : "";
        EXPECT_EQ(jukebox.tracks[track].isOpen, track < 5 ? 1 : 0) << track;
        EXPECT_EQ(jukebox.tracks[track].path, file) << track;
    }
    EXPECT_EQ(jukebox.playingTrack, 0);
    EXPECT_EQ(currentTrack, 0);
    for (int slot = 0; slot < 100; slot++)
        EXPECT_EQ(SoundTable[slot] != nullptr, slot < 10) << slot;
    EXPECT_EQ(AudioVoiceCount(), 10);
}

TEST_F(Setup, StartValuesAndAnimationTables) {
    EXPECT_EQ(levelIndex, 0);
    EXPECT_EQ(currentScene, Title);
    // Each row carries a name so that a failure in the shared loop tells which value was wrong.
    // The target is still 0 here: the interlude's gate sets 1980 when level 1 starts.
    const struct {
        const char* name;
        int32_t value, expected;
    } values[] = {
        {"x", player.x, 300},
        {"y", player.y, 1300},
        {"width", player.width, 64},
        {"height", player.height, 64},
        {"maxCharge", player.maxCharge, 300},
        {"maxJumps", player.maxJumps, 1},
        {"timeAtStart", player.timeAtStart, 999},
        {"timeLeft", player.timeLeft, 999},
        {"score", player.score, 0},
        {"lives", player.lives, 3},
        {"target", player.target, 0},
        {"originX", player.originX, 32},
        {"originY", player.originY, 32},
        {"charge", player.charge, 0},
        {"jumpsUsed", player.jumpsUsed, 0},
        {"facingLeft", player.facingLeft, 0},
        {"warning x", warningSprite.x, 500},
        {"warning y", warningSprite.y, 400},
        {"warning width", warningSprite.width, 224},
        {"warning height", warningSprite.height, 32},
        {"warning originX", warningSprite.originX, 32},
        {"warning originY", warningSprite.originY, 32},
    };
    for (const auto& v : values)
        EXPECT_EQ(v.value, v.expected) << v.name;
    // The table above holds whole numbers only, so the float fields are compared on their own.
    EXPECT_EQ(player.bounce, 0.0f);
    EXPECT_EQ(player.velocityY, 0.0f);

    // The cat's entries 0-7: sheet slot, frame count and speed; 8 and 9 stay empty.
    const struct {
        int32_t slot, frames, speed;
    } cat[10] = {{3, 4, 30}, {4, 2, 30},  {5, 2, 100},  {6, 2, 100}, {7, 4, 30},
                 {8, 2, 30}, {9, 2, 100}, {10, 2, 100}, {0, 0, 0},   {0, 0, 0}};
    for (int a = 0; a < 10; a++) {
        EXPECT_EQ(player.animations[a].imageSlot, cat[a].slot) << a;
        EXPECT_EQ(player.animations[a].frameCount, cat[a].frames) << a;
        EXPECT_EQ(player.animations[a].speed, cat[a].speed) << a;
    }
    // Copies just the first frameCount rectangles into vectors, which compare as a whole: a wrong
    // count fails as surely as a wrong edge.
    auto rects = [](const Animation& a) {
        std::vector<std::vector<int32_t>> out;
        for (int f = 0; f < a.frameCount; f++)
            out.push_back(
                {a.frames[f].left, a.frames[f].top, a.frames[f].right, a.frames[f].bottom});
        return out;
    };
    using Rects = std::vector<std::vector<int32_t>>;
    // Four cells of 64 by 64 side by side: frame 2 starts at 2 * 64 = 128 and its right edge, 192,
    // is where frame 3 begins.
    EXPECT_EQ(rects(player.animations[0]),
              (Rects{{0, 0, 64, 64}, {64, 0, 128, 64}, {128, 0, 192, 64}, {192, 0, 256, 64}}));
    const Animation& blink = warningSprite.animations[0];
    EXPECT_EQ(blink.imageSlot, 23);
    EXPECT_EQ(blink.speed, 10);
    // Two frames of 224 by 32, one below the other, the same size as the warning sprite itself.
    EXPECT_EQ(rects(blink), (Rects{{0, 0, 224, 32}, {0, 32, 224, 64}}));
    EXPECT_EQ(warningSprite.animation, 0);
}

// Every call after the first returns at once: no picture, tune or sound loaded again, no value
// written again.
TEST_F(Setup, ASecondCallLoadsNothing) {
    // The addresses are kept so that a picture loaded again into its slot shows up as a changed
    // pointer.
    Surface* pictures[kImageSlotCount];
    for (int slot = 0; slot < kImageSlotCount; slot++)
        pictures[slot] = ImageTable[slot].surface;
    SoundBuffer* sounds[10];
    for (int slot = 0; slot < 10; slot++)
        sounds[slot] = SoundTable[slot];
    // None of these is a value setup writes (3 lives, x 300, level 0, track 0, speed 10), so a
    // repeated write would be noticed.
    player.lives = 1;
    player.x = 17;
    levelIndex = 2;
    currentTrack = 3;
    warningSprite.animations[0].speed = 4;
    for (int call = 0; call < 3; call++)
        EXPECT_EQ(SetupGame(), 1);
    Step(0.0625f);
    // The message reads the first command only when the expectation fails, which means there is
    // one.
    EXPECT_TRUE(sent.empty()) << sent.front().text;
    for (int slot = 0; slot < kImageSlotCount; slot++)
        EXPECT_EQ(ImageTable[slot].surface, pictures[slot]) << slot;
    for (int slot = 0; slot < 10; slot++)
        EXPECT_EQ(SoundTable[slot], sounds[slot]) << slot;
    // The pointers would miss sounds loaded beside the old ones; the voice count would not.
    EXPECT_EQ(AudioVoiceCount(), 10);
    EXPECT_EQ(player.lives, 1);
    EXPECT_EQ(player.x, 17);
    EXPECT_EQ(levelIndex, 2);
    EXPECT_EQ(currentTrack, 3);
    EXPECT_EQ(warningSprite.animations[0].speed, 4);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

// A picture that cannot be loaded is passed over in silence: setup completes, the slot stays
// empty, every other picture is loaded.
TEST_F(Setup, AMissingPictureIsSilent) {
    // These indices are places in the load order, not slots, so the checks below go by
    // missing.slot.
    for (const ImageManifestEntry& missing :
         {kImageManifest[0], kImageManifest[16], kImageManifest[18], kImageManifest[23]}) {
        SCOPED_TRACE(missing.fileName);
        // The game again, in a folder without the picture, with the real sequencer.
        EndGame();
        // Dropping the first five characters, "data/", leaves the bare file name that
        // ContentWithout takes.
        folder = ContentWithout({std::string(missing.fileName).substr(5)});
        // The game's file names are relative, so the working directory decides which content it
        // loads.
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ResetGameRecords();
        ASSERT_TRUE(StartUp());
        // The game was ended and its records reset first; otherwise this would be a later call,
        // which loads nothing.
        EXPECT_EQ(SetupGame(), 1);
        EXPECT_TRUE(HeadlessMessageBoxes().empty());
        // One comparison checks both ways: the missing slot must be empty and every other one
        // filled.
        for (const ImageManifestEntry& p : kImageManifest)
            EXPECT_EQ(ImageTable[p.slot].surface == nullptr, p.slot == missing.slot) << p.fileName;
        // Sounds, music and start values come after the pictures, so these show that setup ran to
        // its end; a missing tune or sound would leave the lives at 0.
        EXPECT_EQ(AudioVoiceCount(), 10);
        EXPECT_EQ(jukebox.playingTrack, 0);
        EXPECT_EQ(player.lives, 3);
        // The title runs without it.
        Step(0.0625f);
        EXPECT_EQ(currentScene, Title);
        // Each round makes its own folder and the member holds only the latest path, so it is
        // removed here; TearDown covers a round cut short by an assertion.
        std::filesystem::remove_all(folder);
    }
}

} // namespace
