// Replay files: the reader takes what the writer writes and refuses malformed files by line.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include "platform/headless/controls.h"
#include "platform/options.h"
#include "platform/replay.h"
#include "shell/shell.h"
#include "core/records.h"

TEST(Replay, WrittenLinesReadBack) {
    std::vector<FrameInput> frames(3);
    // The three frames reach the ends of the ranges: both stick limits, the lowest and highest of
    // the ten buttons (0x201), then all six keys and all ten buttons at once.
    frames[0] = FrameInput{16, kKeyShift | kKeyRight, 0, 0, 0};
    frames[1] = FrameInput{0, kKeyEscape, -1000, 1000, 0x201};
    frames[2] = FrameInput{60000, 0x3F, 1, -1, 0x3FF};
    std::string text = std::string(kReplayHeader) + "\n";
    // Frame lines end in a carriage return and newline while the header ends in a newline alone,
    // so the reader must take both.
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
    // Pins the text itself, since a change made alike in writer and reader would still read back.
    EXPECT_EQ(FormatReplayLine(frames[0]), "16 S-R--- 0 0 0000000000");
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
        {h + "\n", "line 2:"},
        {h + "99999999999999999999 ------ 0 0 0000000000\n", "line 2:"},
    };
    for (const auto& c : cases) {
        std::vector<FrameInput> frames;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, &frames, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(Replay, ScriptedStepsComeBeforeTheirFrame) {
    ASSERT_EQ(chdir(std::getenv("WL_BUILD_DIR")), 0);
    HeadlessReset();
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    std::vector<FrameInput> frames{{5, 0, 0, 0, 0}, {40, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    frames.push_back(FrameInput{7, kKeyEscape, 0, 0, 0});
    HeadlessScriptInput(frames);
    // Static so that the hook's lambda can reach it without a capture; it is cleared next because
    // it outlives one run of the test.
    static std::vector<float> deltas;
    deltas.clear();
    afterSceneHook = [] { deltas.push_back(FrameDelta); };
    EXPECT_EQ(WinMain(), 1);
    afterSceneHook = nullptr;
    // The fourth frame's Escape closes the game before that frame runs.
    ASSERT_EQ(deltas.size(), 3u);
    // Steps are milliseconds and deltas seconds. A step applied after its frame would put the 5 ms
    // in the second delta, not the first.
    EXPECT_FLOAT_EQ(deltas[0], 0.005f);
    EXPECT_FLOAT_EQ(deltas[1], 0.040f);
    EXPECT_FLOAT_EQ(deltas[2], 0.0f);
    HeadlessReset();
}
