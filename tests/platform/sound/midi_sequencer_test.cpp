// The MCI command interpreter against the real FluidSynth sequencer and a real two-second MIDI
// file: which notices a play with notify leaves, and which commands it refuses.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "tests/support/midi_test_file.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"
#include "platform/sound/audio_device.h"
#include "platform/headless/controls.h"
#include "platform/frame/frame.h"
#include "platform/run/clock.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mci.h"
#include "platform/run/window.h"

namespace {
int32_t QuietProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

struct Notice {
    uintptr_t code;
    int64_t frame; // mixed frames when it was taken off the queue
};

class Sequencer : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_folder::Fresh();
        ASSERT_TRUE(StartHeadless(0, QuietProc));
        window = CreatedMainWindow();
        ASSERT_TRUE(SequencerWaitReady()) << "a General MIDI soundfont must be installed";
        path = (folder / "two_seconds.mid").string();
        WriteTestMidi(path);
    }
    void TearDown() override {
        HeadlessReset();
        std::filesystem::remove_all(folder);
    }

    uint32_t Send(const std::string& command) {
        char reply[20] = {};
        const uint32_t r = mciSendString(command.c_str(), reply, 19, window);
        lastReply = reply;
        return r;
    }
    // Mixes `seconds` of audio in device-sized pulls, collecting the notices as they arrive.
    double Mix(double seconds) {
        std::vector<int16_t> buffer(1024 * 2);
        double peak = 0;
        for (int64_t left = static_cast<int64_t>(seconds * kAudioRate); left > 0; left -= 1024) {
            AudioRender(buffer.data(), 1024);
            for (int16_t s : buffer)
                peak = std::max(peak, std::fabs(static_cast<double>(s)));
            Message m;
            while (PeekMessage(&m))
                if (m.message == MM_MCINOTIFY) notices.push_back({m.wParam, AudioRenderedFrames()});
        }
        return peak;
    }
    int Successes() const {
        int n = 0;
        for (const Notice& x : notices)
            n += x.code == MCI_NOTIFY_SUCCESSFUL;
        return n;
    }
    void OpenTrack() {
        ASSERT_EQ(Send("open " + path + " type sequencer alias midi01"), 0u);
        ASSERT_EQ(Send("capability midi01 can play wait"), 0u);
        ASSERT_EQ(lastReply, "true");
    }

    WindowHandle window = nullptr;
    std::filesystem::path folder;
    std::string path, lastReply;
    std::vector<Notice> notices;
};

TEST_F(Sequencer, PlayWithNotifyGivesOneSuccessAtTheEndOfTheFile) {
    OpenTrack();
    const int64_t start = AudioRenderedFrames();
    ASSERT_EQ(Send("play midi01 notify"), 0u);
    EXPECT_GT(Mix(1.5), 500.0) << "the note is heard";
    EXPECT_TRUE(notices.empty());
    Mix(1.5);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_SUCCESSFUL);
    const double at = static_cast<double>(notices[0].frame - start) / kAudioRate;
    EXPECT_GE(at, 2.0);
    EXPECT_LT(at, 2.05);
    Mix(4.0);
    EXPECT_EQ(notices.size(), 1u) << "no second notice while nothing plays";

    // The jukebox's replay: seek to the start and play again gives one more success.
    ASSERT_EQ(Send("seek midi01 to start"), 0u);
    ASSERT_EQ(Send("play midi01 notify"), 0u);
    Mix(2.5);
    EXPECT_EQ(Successes(), 2);
    EXPECT_EQ(Send("close midi01"), 0u);
}

TEST_F(Sequencer, StopNewPlayOrCloseGiveNoSuccessForTheInterruptedPlay) {
    struct Case {
        const char* name;
        std::vector<std::string> interrupt;
        uintptr_t code;
        int successesAfter; // within 2.5 s after the interruption
    };
    const Case cases[] = {
        {"stop", {"stop midi01"}, MCI_NOTIFY_ABORTED, 0},
        {"seek", {"seek midi01 to start"}, MCI_NOTIFY_ABORTED, 0},
        {"close", {"close midi01"}, MCI_NOTIFY_ABORTED, 0},
        {"new play", {"play midi01 from 0 notify"}, MCI_NOTIFY_SUPERSEDED, 1},
        {"replay", {"seek midi01 to start", "play midi01 notify"}, MCI_NOTIFY_ABORTED, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        OpenTrack();
        ASSERT_EQ(Send("play midi01 notify"), 0u);
        Mix(1.0);
        const int64_t cut = AudioRenderedFrames();
        for (const std::string& command : c.interrupt)
            ASSERT_EQ(Send(command), 0u);
        Mix(0.1);
        ASSERT_GE(notices.size(), 1u);
        EXPECT_EQ(notices[0].code, c.code);
        Mix(2.4);
        ASSERT_EQ(Successes(), c.successesAfter);
        if (c.successesAfter) {
            const double at = static_cast<double>(notices.back().frame - cut) / kAudioRate;
            EXPECT_GE(at, 2.0) << "the success belongs to the new play, at its own end";
        }
        Send("close midi01");
    }
}

TEST_F(Sequencer, StopThenPlayGoesOnFromWhereItStopped) {
    OpenTrack();
    ASSERT_EQ(Send("play midi01 notify"), 0u);
    Mix(1.0);
    ASSERT_EQ(Send("stop midi01"), 0u);
    Mix(1.5);
    notices.clear();
    const int64_t resumed = AudioRenderedFrames();
    ASSERT_EQ(Send("play midi01 notify"), 0u);
    Mix(1.5);
    ASSERT_EQ(Successes(), 1);
    const double at = static_cast<double>(notices.back().frame - resumed) / kAudioRate;
    EXPECT_GT(at, 0.9);
    EXPECT_LT(at, 1.1);
}

TEST_F(Sequencer, RefusesEverythingElse) {
    const std::string missing = (folder / "no_such_file.mid").string();
    const std::string notMidi = (folder / "not_midi.mid").string();
    std::ofstream(notMidi) << "RIFF this is not a sequence";
    OpenTrack();
    // Unquoted, a path with a space is refused even where the file is there.
    const std::string spacedFile = (folder / "a b.mid").string();
    WriteTestMidi(spacedFile);
    const std::string unquotedPathWithSpace = "open " + spacedFile + " type sequencer alias x";
    const std::string refused[] = {
        "open " + missing + " type sequencer alias midi02",
        "open " + notMidi + " type sequencer alias midi02",
        "open " + path + " type sequencer alias midi01", // alias taken
        "open " + path + " type waveaudio alias midi03",
        unquotedPathWithSpace,
        "capability midi02 can play wait",
        "capability midi01 can record wait",
        "play midi02 notify",
        "play midi01 from 5",
        "play midi01 repeat",
        "PLAY midi01",
        "pause midi01",
        "seek midi01 to end",
        "stop",
        "",
        "status midi01 mode",
    };
    for (const std::string& command : refused)
        EXPECT_NE(Send(command), 0u) << command;
    EXPECT_TRUE(notices.empty());
    // A quoted path may hold spaces.
    const std::string spaced = (folder / "with space.mid").string();
    WriteTestMidi(spaced);
    EXPECT_EQ(Send("open \"" + spaced + "\" type sequencer alias midi"), 0u);
    EXPECT_EQ(Send("capability midi can play wait"), 0u);
    EXPECT_EQ(lastReply, "true");
    // A reply is cut to the room offered.
    char tiny[3] = {'x', 'x', 'x'};
    EXPECT_EQ(mciSendString("capability midi can play wait", tiny, 3, nullptr), 0u);
    EXPECT_STREQ(tiny, "tr");
}

TEST_F(Sequencer, TheEndComesAtTheSameVirtualTimeInEveryRun) {
    std::vector<uint32_t> endTicks;
    for (int run = 0; run < 2; run++) {
        ASSERT_TRUE(StartHeadless(0, QuietProc));
        window = CreatedMainWindow();
        ASSERT_EQ(AudioOpen(), DD_OK);
        OpenTrack();
        ASSERT_EQ(Send("play midi01 notify"), 0u);
        uint32_t endTick = 0;
        for (int frame = 0; frame < 200 && !endTick; frame++) {
            HeadlessAdvanceTick(frame % 2 ? 17 : 16);
            AudioAdvanceToClock();
            Message m;
            while (PeekMessage(&m))
                if (m.message == MM_MCINOTIFY && m.wParam == MCI_NOTIFY_SUCCESSFUL)
                    endTick = GetTickCount();
        }
        endTicks.push_back(endTick);
    }
    EXPECT_GE(endTicks[0], 2000u);
    EXPECT_LT(endTicks[0], 2050u);
    EXPECT_EQ(endTicks[0], endTicks[1]);
}

// Steps of the clock far longer than a frame (a replay may step a minute at a time) move the
// tune on without mixing all of it: a two-second tune ends within the step that reaches its
// end, and not before, whatever the step's length, and each step's frames count as mixed.
TEST_F(Sequencer, LongClockStepsEndTheTuneWithinTheStepThatReachesItsEnd) {
    ASSERT_EQ(AudioOpen(), DD_OK);
    OpenTrack();
    const struct {
        uint32_t step;
        int successes; // after the step
    } steps[] = {{1500, 0}, {1000, 1}, {60000, 1}, {600000, 1}};
    ASSERT_EQ(Send("play midi01 notify"), 0u);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const int64_t before = AudioRenderedFrames();
        HeadlessAdvanceTick(s.step);
        AudioAdvanceToClock();
        EXPECT_EQ(AudioRenderedFrames() - before, int64_t{s.step} * kAudioRate / 1000);
        Message m;
        while (PeekMessage(&m))
            if (m.message == MM_MCINOTIFY) notices.push_back({m.wParam, AudioRenderedFrames()});
        EXPECT_EQ(Successes(), s.successes);
    }
    // Played again from the start, one minute later it has ended once more.
    ASSERT_EQ(Send("play midi01 from 0 notify"), 0u);
    HeadlessAdvanceTick(60000);
    AudioAdvanceToClock();
    Message m;
    while (PeekMessage(&m))
        if (m.message == MM_MCINOTIFY) notices.push_back({m.wParam, AudioRenderedFrames()});
    EXPECT_EQ(Successes(), 2);
}

// The game's own tunes end in the same frame, or the next, whether the clock steps frame by frame
// to their end or takes one long step to just before it: the skip lands within a few milliseconds
// of where playing would have taken the tune.
TEST_F(Sequencer, TheGamesTunesEndWithinAFrameAfterALongStep) {
    const char* build = std::getenv("WL_BUILD_DIR");
    const std::string data = std::string(build && *build ? build : "..") + "/data/";
    constexpr uint32_t kFrame = 17;
    for (const char* name : {"00.mid", "01.mid", "02.mid", "03.mid", "04.mid"}) {
        SCOPED_TRACE(name);
        int64_t endMs[2] = {};
        for (int skipped = 0; skipped < 2; skipped++) {
            ASSERT_TRUE(StartHeadless(0, QuietProc));
            window = CreatedMainWindow();
            ASSERT_EQ(AudioOpen(), DD_OK);
            ASSERT_EQ(Send("open " + data + name + " type sequencer alias tune"), 0u);
            ASSERT_EQ(Send("play tune notify"), 0u);
            int64_t ms = 0;
            if (skipped) {
                // Thirty frames short of the end found frame by frame.
                const uint32_t step = static_cast<uint32_t>(endMs[0] - 30 * kFrame);
                HeadlessAdvanceTick(step);
                AudioAdvanceToClock();
                ms += step;
            }
            notices.clear();
            for (; Successes() == 0 && ms < 600000; ms += kFrame) {
                Message m;
                while (PeekMessage(&m))
                    if (m.message == MM_MCINOTIFY) notices.push_back({m.wParam, ms});
                if (Successes()) break;
                HeadlessAdvanceTick(kFrame);
                AudioAdvanceToClock();
            }
            ASSERT_EQ(Successes(), 1);
            endMs[skipped] = ms;
        }
        EXPECT_GT(endMs[0], 1000);
        EXPECT_GE(endMs[1], endMs[0] - kFrame);
        EXPECT_LE(endMs[1], endMs[0] + kFrame);
    }
}

TEST(SequencerWithoutSoundfont, PlaysSilentlyAndEndsOnTime) {
    // A missing font is a missing instrument: the tune runs unheard, its position moves on and
    // its end notice comes when it would with sound.
    ASSERT_TRUE(StartHeadless());
    const std::filesystem::path folder = test_folder::Fresh();
    const std::string path = (folder / "two_seconds.mid").string();
    WriteTestMidi(path);
    const std::string font = SequencerSoundfont() ? SequencerSoundfont() : "";
    SequencerReloadForTests(nullptr);
    EXPECT_EQ(SequencerSoundfont(), nullptr);
    EXPECT_FALSE(SequencerWaitReady());
    WindowHandle window = CreateMainWindow(QuietProc, "test", 640, 480);
    char reply[20] = {};
    EXPECT_EQ(
        mciSendString(("open " + path + " type sequencer alias m").c_str(), nullptr, 0, nullptr),
        0u);
    EXPECT_EQ(mciSendString("capability m can play wait", reply, 19, nullptr), 0u);
    EXPECT_STREQ(reply, "true");
    const int64_t start = AudioRenderedFrames();
    EXPECT_EQ(mciSendString("play m notify", nullptr, 0, window), 0u);
    std::vector<int16_t> buffer(1024 * 2);
    int64_t endFrame = -1;
    int loudest = 0;
    while (AudioRenderedFrames() - start < 3 * kAudioRate) {
        AudioRender(buffer.data(), 1024);
        for (int16_t v : buffer)
            loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        Message m;
        while (PeekMessage(&m))
            if (m.message == MM_MCINOTIFY && m.wParam == MCI_NOTIFY_SUCCESSFUL && endFrame < 0)
                endFrame = AudioRenderedFrames();
    }
    EXPECT_EQ(loudest, 0) << "nothing is heard";
    ASSERT_GE(endFrame, 0) << "the end notice came";
    const double at = static_cast<double>(endFrame - start) / kAudioRate;
    EXPECT_GE(at, 2.0);
    EXPECT_LT(at, 2.05);
    EXPECT_EQ(mciSendString("close m", nullptr, 0, nullptr), 0u);
    SequencerReloadForTests(font.c_str());
    EXPECT_TRUE(SequencerWaitReady());
    HeadlessReset();
    std::filesystem::remove_all(folder);
}

TEST(SequencerWithoutSoundfont, AMissingFileStillFails) {
    ASSERT_TRUE(StartHeadless());
    const std::string font = SequencerSoundfont() ? SequencerSoundfont() : "";
    SequencerReloadForTests(nullptr);
    EXPECT_EQ(
        mciSendString("open /nonexistent/tune.mid type sequencer alias m", nullptr, 0, nullptr),
        MCIERR_FILE_NOT_FOUND);
    SequencerReloadForTests(font.c_str());
    HeadlessReset();
}
} // namespace
