// Replay files: the reader takes what the writer writes and refuses malformed files by line.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "tests/support/scene_support.h"
#include "platform/headless/controls.h"
#include "platform/frame/recorder.h"
#include "platform/base/options.h"
#include "platform/files/replay.h"
#include "shell/shell.h"
#include "core/records.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

// The frames take the ends of each range the format holds: steps of 0 and 60000, stick values of
// -1000 and 1000, and button masks up to 0x3FF, which fills all ten digits.
TEST(Replay, WrittenLinesReadBack) {
    std::vector<FrameInput> frames(3);
    frames[0] = FrameInput{16, kKeyShift | kKeyRight, 0, 0, 0};
    frames[1] = FrameInput{0, kKeyEscape, -1000, 1000, 0x201};
    frames[2] = FrameInput{60000, 0x3F, 1, -1, 0x3FF};
    std::string text = std::string(kReplayHeader) + "\n";
    // Frame lines end in CR LF under a header that ends in a bare LF, so the reader has to take
    // both endings within one file.
    for (const FrameInput& f : frames)
        text += FormatReplayLine(f) + "\r\n";
    std::vector<FrameInput> read;
    std::string error;
    ASSERT_TRUE(ParseReplay(text, &read, &error)) << error;
    ASSERT_EQ(read.size(), frames.size());
    for (size_t i = 0; i < frames.size(); i++) {
        EXPECT_EQ(read[i].tickStep, frames[i].tickStep);
        EXPECT_EQ(read[i].keys, frames[i].keys);
        EXPECT_EQ(read[i].joyX, frames[i].joyX);
        EXPECT_EQ(read[i].joyY, frames[i].joyY);
        EXPECT_EQ(read[i].buttons, frames[i].buttons);
    }
    // The exact text is pinned too, since a writer and a reader that changed together would still
    // pass the round trip. Each key keeps its own column, with a dash when it is up: Shift fills
    // the first and Right the third.
    EXPECT_EQ(FormatReplayLine(frames[0]), "16 S-R--- 0 0 0000000000");
}

// The editor's two words: its keys and the mouse, written only when they say something.
TEST(Replay, EditorWordsReadBack) {
    // The five braced values leave the editor's fields at their defaults, and the first case below
    // shows that such a frame gets no extra words.
    FrameInput keys{16, kKeyShift, 0, 0, 0};
    keys.editKeys = kEditCtrl | kEditZ;
    FrameInput mouse{16, 0, 0, 0, 0};
    // 639 is the last column, as 640 is refused below. Left and right together make 3, so the
    // mouse word is x, y, buttons and wheel: 639,0,3,-3.
    mouse.mouseX = 639;
    mouse.mouseY = 0;
    mouse.mouseButtons = kMouseLeft | kMouseRight;
    mouse.wheel = -3;
    FrameInput every{16, 0, 0, 0, 0};
    // The mask is built from the table while the expected line is a literal, so a key added to
    // kEditKeys needs its name added to that line as well.
    for (const EditKeyEntry& key : kEditKeys)
        every.editKeys |= key.bit;
    const struct {
        FrameInput in;
        std::string line;
    } cases[] = {
        {FrameInput{16, kKeyShift, 0, 0, 0}, "16 S----- 0 0 0000000000"},
        {keys, "16 S----- 0 0 0000000000 ctrl+z"},
        {mouse, "16 ------ 0 0 0000000000 - 639,0,3,-3"},
        {every, "16 ------ 0 0 0000000000 space+delete+tab+ctrl+z+y+s+f1+f5+f6+enter"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatReplayLine(c.in), c.line);
        std::vector<FrameInput> read;
        std::string error;
        ASSERT_TRUE(ParseReplay(std::string(kReplayHeader) + "\n" + c.line + "\n", &read, &error))
            << c.line << " -> " << error;
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].editKeys, c.in.editKeys) << c.line;
        EXPECT_EQ(read[0].mouseX, c.in.mouseX) << c.line;
        EXPECT_EQ(read[0].mouseY, c.in.mouseY) << c.line;
        EXPECT_EQ(read[0].mouseButtons, c.in.mouseButtons) << c.line;
        EXPECT_EQ(read[0].wheel, c.in.wheel) << c.line;
    }
    // A "-" for no keys with no mouse reads as a plain line.
    std::vector<FrameInput> read;
    std::string error;
    // The reader takes more than the writer gives here: the dash only holds the key word's place
    // before a mouse word, and FormatReplayLine leaves it out when there is no mouse.
    ASSERT_TRUE(
        ParseReplay(std::string(kReplayHeader) + "\n16 ------ 0 0 0000000000 -\n", &read, &error));
    EXPECT_EQ(read[0].editKeys, 0);
    EXPECT_EQ(read[0].mouseX, kNoMouse);
}

TEST(Replay, MalformedFilesNameTheLine) {
    const std::string h = std::string(kReplayHeader) + "\n";
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"", "line 1:"},
        {"whiskerleap-replay 2\n", "line 1:"},
        {h + "16 S-R--- 0 0 0000000000\nbad\n", "line 3:"},
        {h + "16 S-R--- 0 0\n", "line 2:"},
        {h + "16 S-R--- 0 0 0000000000 extra\n", "line 2:"},
        {h + "-1 ------ 0 0 0000000000\n", "line 2:"},
        {h + "16 R-S--- 0 0 0000000000\n", "line 2:"},
        {h + "16 ------ 1001 0 0000000000\n", "line 2:"},
        {h + "16 ------ 0 0x10 0000000000\n", "line 2:"},
        {h + "16 ------ 0 0 000000000\n", "line 2:"},
        {h + "16 ------ 0 0 0000000002\n", "line 2:"},
        {h + "\n16 ------ 0 0 0000000000\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000\n\r\n\n17 ------ 0 0 0000000000\n", "line 3:"},
        {h + "99999999999999999999 ------ 0 0 0000000000\n", "line 2:"},
        // The editor's words, each wrong in one point.
        {h + "16 ------ 0 0 0000000000 ctrl+q\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 ctrl+ctrl\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 ctrl+\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 CTRL\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 640,0,0,0\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 0,480,0,0\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 0,0,4,0\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 0,0,0,101\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 0,0,0\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 0,0,0,0,0\n", "line 2:"},
        {h + "16 ------ 0 0 0000000000 - 0,0,0,0 extra\n", "line 2:"},
    };
    for (const auto& c : cases) {
        std::vector<FrameInput> frames;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, &frames, &error)) << c.text;
        // rfind with position 0 matches only at the start of the string, so this checks the prefix
        // and leaves the wording after it free.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

// An editor's last newline, or a few, after the last frame: the frames are all there.
TEST(Replay, BlankLinesAtTheEndAreAccepted) {
    const std::string h = std::string(kReplayHeader) + "\n";
    const std::string frame = "16 S----- 0 0 0000000000";
    // A header with no frames is a valid replay of zero frames, not an error.
    const struct {
        std::string text;
        size_t frames;
    } cases[] = {
        {h + "\n", 0},
        {h + frame + "\n\n", 1},
        {h + frame + "\r\n\r\n", 1},
        {h + frame + "\n" + frame + "\n\n\n", 2},
    };
    for (const auto& c : cases) {
        std::vector<FrameInput> frames;
        std::string error;
        EXPECT_TRUE(ParseReplay(c.text, &frames, &error)) << c.text << " -> " << error;
        EXPECT_EQ(frames.size(), c.frames) << c.text;
    }
}

TEST(Replay, ScriptedStepsComeBeforeTheirFrame) {
    ASSERT_TRUE(StartHeadless(kStartInBuildFolder));
    // Steps are in milliseconds and FrameDelta in seconds, so 40 must come out as 0.040. The zero
    // step checks that a frame may see no time pass at all.
    std::vector<FrameInput> frames{{5, 0, 0, 0, 0}, {40, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    frames.push_back(FrameInput{7, kKeyEscape, 0, 0, 0});
    HeadlessScriptInput(frames);
    // Static, because the hook's lambda captures nothing and could not reach a local vector. It is
    // cleared so that a repeated run of the test starts from nothing.
    static std::vector<float> deltas;
    deltas.clear();
    afterSceneHook = [] { deltas.push_back(FrameDelta); };
    EXPECT_EQ(WinMain(), 1);
    // The hook is global and would go on filling this vector during later tests.
    afterSceneHook = nullptr;
    // The fourth frame's Escape closes the game before that frame runs.
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[0], 0.005f);
    EXPECT_FLOAT_EQ(deltas[1], 0.040f);
    EXPECT_FLOAT_EQ(deltas[2], 0.0f);
    HeadlessReset();
}

// Runs of the whole game from --replay and --record files, headless, as main runs them.
class ReplayRun : public ::testing::Test {
  protected:
    // The folder is made once here and not in Restart, so a file recorded by one run is still
    // there for the next run to replay.
    void SetUp() override {
        folder = test_folder::Fresh();
        Restart();
    }
    // The game back at its start for another run; the test's files stay.
    void Restart() {
        ASSERT_TRUE(StartHeadless(kStartInBuildFolder));
        scene_test::ResetGameRecords();
        // Emptied on each restart, so the number of deltas is the number of frames of the latest
        // run alone.
        deltas.clear();
        afterSceneHook = [] { deltas.push_back(FrameDelta); };
    }
    void TearDown() override {
        afterSceneHook = nullptr;
        // The options are global, so a replay or record path left set would carry over into the
        // next test.
        platformOptions = PlatformOptions{};
        HeadlessReset();
        std::filesystem::remove_all(folder);
    }
    // A file of this test's own folder.
    std::string Tmp(const std::string& name) const { return (folder / name).string(); }
    static void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game opens it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        // A file that cannot be opened reads as an empty string, which then fails the caller's
        // comparison.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Starts the files, plays the game to its close and finishes the recording; the exit code.
    int Run() {
        // 2 marks a refused start, apart from the 1 that WinMain returns when the game closes in
        // these tests. The game does not run in that case.
        if (!StartReplayAndRecord()) return 2;
        const int code = WinMain();
        // Must come before a test reads the recording or replays it.
        FinishRecording();
        return code;
    }
    static std::vector<float> deltas;
    std::filesystem::path folder;
};
std::vector<float> ReplayRun::deltas;

// A replay whose lines run out before an Escape closes the game ends as --frames would.
TEST_F(ReplayRun, AReplayThatRunsOutClosesTheGame) {
    const std::string h = std::string(kReplayHeader) + "\n";
    const struct {
        std::string text;
        size_t frames;
    } cases[] = {
        {h, 0},
        {h + "16 ------ 0 0 0000000000\n17 S----- 0 0 0000000000\n", 2},
        {h + "16 ------ 0 0 0000000000\n\n", 1},
    };
    // Without an Escape line to close the game early, every line gives one frame, so the expected
    // counts equal the frame lines in the text.
    for (const auto& c : cases) {
        Restart();
        const std::string path = Tmp("runs_out.replay");
        Write(path, c.text);
        platformOptions.replayFile = path;
        EXPECT_EQ(Run(), 1) << c.text;
        EXPECT_EQ(deltas.size(), c.frames) << c.text;
    }
}

TEST_F(ReplayRun, NoFrameRunsForFramesZero) {
    // Zero is a real limit and does not mean "no limit": the game opens and closes in the usual
    // way without a frame.
    platformOptions.frames = 0;
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(deltas.empty());
    platformOptions.frames = 2;
    Restart();
    // Set again after Restart, so the limit holds whatever the restart does to the options.
    platformOptions.frames = 2;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(deltas.size(), 2u);
}

// Recording while replaying writes the replayed frames, the closing Escape's line included, so
// the recording is the replay again.
TEST_F(ReplayRun, RecordingAReplayWritesTheReplay) {
    // The text has to be exactly as the writer would put it, LF endings included, because the
    // recording is compared byte for byte.
    const std::string replay = std::string(kReplayHeader) +
                               "\n16 ------ 0 0 0000000000\n40 S-R--- 12 -34 0000000011\n"
                               "3 S----- 0 0 0000000000\n17 -----E 0 0 0000000000\n";
    Write(Tmp("played.replay"), replay);
    platformOptions.replayFile = Tmp("played.replay");
    platformOptions.recordFile = Tmp("recorded.replay");
    EXPECT_EQ(Run(), 1);
    // Four lines but three frames: the Escape on the last line closes the game before its frame
    // runs, yet that line is still recorded.
    EXPECT_EQ(deltas.size(), 3u);
    EXPECT_EQ(Read(Tmp("recorded.replay")), replay);
}

// A headless recording holds the steps the frames saw, so its replay sees them again.
TEST_F(ReplayRun, AHeadlessRecordingReplaysTheSameSteps) {
    platformOptions.frames = 12;
    platformOptions.recordFile = Tmp("headless.replay");
    EXPECT_EQ(Run(), 1);
    // A copy, since Restart empties deltas before the second run.
    const std::vector<float> recorded = deltas;
    ASSERT_EQ(recorded.size(), 12u);
    // Guards against a clock that stands still, where two runs of zeros would match and prove
    // nothing.
    EXPECT_GT(recorded.back(), 0.0f);

    Restart();
    // This run needs recordFile to be empty again after Restart, because recording onto the
    // replayed file is refused and Run would return 2.
    platformOptions.replayFile = Tmp("headless.replay");
    EXPECT_EQ(Run(), 1);
    // Exact equality is right for these floats, as both runs should derive them from the same
    // whole steps.
    EXPECT_EQ(deltas, recorded);
}

// The file being replayed is never opened for recording, however its name is spelt.
TEST_F(ReplayRun, RecordingOverTheReplayIsRefused) {
    const std::string replay =
        std::string(kReplayHeader) + "\n16 ------ 0 0 0000000000\n17 -----E 0 0 0000000000\n";
    const std::string path = Tmp("kept.replay");
    Write(path, replay);
    // A hard link has no target to resolve, so comparing resolved paths would miss it; only the
    // identity of the file itself shows that both names are one.
    ASSERT_EQ(link(path.c_str(), Tmp("kept_link.replay").c_str()), 0);
    ASSERT_EQ(symlink(path.c_str(), Tmp("kept_symlink.replay").c_str()), 0);
    const std::string names[] = {path, Tmp("./kept.replay"), Tmp("kept_link.replay"),
                                 Tmp("kept_symlink.replay")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Restart();
        platformOptions.replayFile = path;
        platformOptions.recordFile = name;
        // Called directly and not through Run, so the refusal itself is what gets checked.
        EXPECT_FALSE(StartReplayAndRecord());
        FinishRecording();
        // Read after both calls, since opening the file for writing would already have emptied it,
        // even if the start then failed.
        EXPECT_EQ(Read(path), replay);
    }
}
