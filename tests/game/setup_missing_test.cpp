// Game setup with a tune or a sound missing from the content: the boxes it shows, what stays
// loaded and playing, its failure, and the game closing after the frame that ran it.
#include "tests/support/scene_support.h"
#include "tests/support/headless_start.h"
#include "platform/sound/mixer.h"

using namespace scene_test;

namespace {

struct MissingCase {
    const char* file;
    std::vector<RecordedBox> boxes;
    int tracksOpen;   // tracks 0 .. tracksOpen - 1 stay open
    int16_t playing;  // the jukebox's playing track
    int soundsLoaded; // sound slots 0 .. soundsLoaded - 1 filled
};

const RecordedBox kMidiBox{"Error", "ＭＩＤＩファイルが読み込みめません。"};
const RecordedBox kWaveOpenBox{"Error", "ファイルオープンに失敗しました"};
const RecordedBox kSetupBox{"Error", "失敗しました。"};

std::ostream& operator<<(std::ostream& out, const MissingCase& c) { return out << c.file; }

class SetupMissing : public ::testing::TestWithParam<MissingCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        jukebox.CloseAll();
        jukebox.playingTrack = -1;
        folder = ContentWithout({GetParam().file});
        ASSERT_EQ(chdir(folder.c_str()), 0);
        ResetGameRecords();
        ASSERT_TRUE(StartUp());
    }
    void TearDown() override {
        EndGame();
        ASSERT_EQ(chdir(BuildDir().c_str()), 0);
        std::filesystem::remove_all(folder);
    }
    void ExpectBoxes(const std::vector<RecordedBox>& expected) {
        const std::vector<RecordedBox>& boxes = HeadlessMessageBoxes();
        ASSERT_EQ(boxes.size(), expected.size());
        for (size_t i = 0; i < boxes.size(); i++) {
            EXPECT_EQ(boxes[i].caption, expected[i].caption) << i;
            // Setup's own boxes name the file on a line of their own; the loader's box does not.
            std::string text = expected[i].text;
            if (text == kMidiBox.text || text == kSetupBox.text)
                text += std::string("\ndata/") + GetParam().file;
            EXPECT_EQ(boxes[i].text, text) << i;
        }
    }
    std::string folder;
};

TEST_P(SetupMissing, SetupStopsAtTheMissingFile) {
    const MissingCase& c = GetParam();
    EXPECT_EQ(SetupGame(), 0);
    ExpectBoxes(c.boxes);
    for (int track = 0; track < 10; track++)
        EXPECT_EQ(jukebox.tracks[track].isOpen, track < c.tracksOpen ? 1 : 0) << track;
    EXPECT_EQ(jukebox.playingTrack, c.playing);
    for (int slot = 0; slot < 100; slot++)
        EXPECT_EQ(SoundTable[slot] != nullptr, slot < c.soundsLoaded) << slot;
    EXPECT_EQ(AudioVoiceCount(), c.soundsLoaded);
    // Every picture came before; the start values come after.
    for (const ImageManifestEntry& p : kImageManifest)
        EXPECT_NE(ImageTable[p.slot].surface, nullptr) << p.fileName;
    EXPECT_EQ(player.lives, 0);
    EXPECT_EQ(warningSprite.animations[0].frameCount, 0);

    // A failed setup is not tried again.
    EXPECT_EQ(SetupGame(), 1);
    ExpectBoxes(c.boxes);
    EXPECT_EQ(AudioVoiceCount(), c.soundsLoaded);
    EXPECT_EQ(jukebox.playingTrack, c.playing);
}

// The frame that ran the failed setup releases the input, asks the window to close and still
// shows the title; the close sequence then ends the program before another frame.
TEST_P(SetupMissing, TheGameClosesAfterTheFrameOfAFailedSetup) {
    ASSERT_TRUE(RunUntilNextFrame());
    ExpectBoxes(GetParam().boxes);
    EXPECT_EQ(inputAvailable, 0);
    EXPECT_EQ(joystickDevice, nullptr);
    EXPECT_EQ(HeadlessPresentedFrames(), 1);
    const std::vector<uint16_t>& screen = HeadlessScreen();
    ASSERT_EQ(screen.size(), 640u * 480u);
    // The title picture shows in its area.
    bool titleShown = false;
    for (int y = 70; y < 294 && !titleShown; y++)
        for (int x = 130; x < 514 && !titleShown; x++)
            titleShown = screen[static_cast<size_t>(y) * 640 + x] != 0;
    EXPECT_TRUE(titleShown);
    EXPECT_EQ(currentScene, Title);
    EXPECT_FALSE(RunUntilNextFrame()) << "closed with no further frame";
    EXPECT_EQ(HeadlessPresentedFrames(), 1);
    mainWindow = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Content, SetupMissing,
    ::testing::Values(MissingCase{"00.mid", {kMidiBox}, 0, -1, 0},
                      MissingCase{"02.mid", {kMidiBox}, 2, -1, 0},
                      MissingCase{"04.mid", {kMidiBox}, 4, -1, 0},
                      MissingCase{"01.wav", {kWaveOpenBox, kSetupBox}, 5, 0, 0},
                      MissingCase{"05.wav", {kWaveOpenBox, kSetupBox}, 5, 0, 4},
                      MissingCase{"10.wav", {kWaveOpenBox, kSetupBox}, 5, 0, 9}),
    [](const ::testing::TestParamInfo<MissingCase>& info) {
        std::string name = info.param.file;
        name[2] = '_';
        return name;
    });

} // namespace
