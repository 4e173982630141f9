// The jukebox and the single-alias player: the exact command strings they send, in order, to a
// recording sink at the platform boundary, and the music loop through the real sequencer and the
// window procedure.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "audio/midi.h"
#include "tests/support/midi_test_file.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"
#include "platform/headless/controls.h"
#include "platform/files/datadir.h"
#include "platform/frame/frame.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mci.h"
#include "shell/shell.h"
#include "core/records.h"

namespace {
// The fixture routes every command of the jukebox into a recording sink, so a test acts on the
// jukebox and then compares the whole list of commands, reply sizes and windows. The sink also
// answers: a capability query gets a settable text, "true" by default, and each command returns 0
// for success. The list grows from the first open on, so tests clear it between steps. The last
// test uses no sink: it pulls audio in small steps until the sequencer ends a track by itself.
struct Sent {
    std::string command;
    unsigned replySize;
    WindowHandle window;
};

// Never used as a real window: the tests only compare the pointer that arrives with a command.
WindowHandle const kWindow = reinterpret_cast<WindowHandle>(0x1234);

class Jukebox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        HeadlessMciSetSink([this](const char* c, char* reply, unsigned size, WindowHandle w) {
            sent.push_back({c, size, w});
            // A starts-with test. Play also brings a reply buffer, which stays unwritten here.
            if (std::string(c).rfind("capability", 0) == 0 && reply && size)
                std::snprintf(reply, size, "%s", capabilityReply.c_str());
            return 0u;
        });
    }
    void TearDown() override {
        // box is declared before sent and so destroyed after it. With the tracks closed here, its
        // destructor has nothing left to send into a list that is already gone.
        box.CloseAll();
        HeadlessReset();
    }
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (const Sent& s : sent)
            out.push_back(s.command);
        return out;
    }
    // Fills slots 0 to count - 1 and forgets the opening commands. The file name has room for one
    // digit, so count may be 10 at most.
    void OpenTracks(int count) {
        for (int i = 0; i < count; i++)
            ASSERT_EQ(box.Load(i, ("data/0" + std::to_string(i) + ".mid").c_str()), 1);
        sent.clear();
    }
    using Cmds = std::vector<std::string>;
    MidiJukebox box;
    std::vector<Sent> sent;
    std::string capabilityReply = "true";
};

TEST_F(Jukebox, OpenSendsOpenAndCapabilityAndKeepsThePath) {
    EXPECT_EQ(box.Load(2, "data/02.mid"), 1);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Commands(), (Cmds{"open data/02.mid type sequencer alias midi02",
                                "capability midi02 can play wait"}));
    EXPECT_EQ(sent[0].replySize, 0u);
    EXPECT_EQ(sent[1].replySize, 19u);
    EXPECT_EQ(sent[1].window, nullptr);
    EXPECT_STREQ(box.tracks[2].path, "data/02.mid");
    EXPECT_EQ(box.tracks[2].isOpen, 1);
    // Opening an open track closes it first.
    sent.clear();
    // The new file gets the same alias, midi02, which has to be free before it can be opened
    // again.
    EXPECT_EQ(box.Open(2, "data/03.mid"), 1);
    EXPECT_EQ(Commands(), (Cmds{"close midi02", "open data/03.mid type sequencer alias midi02",
                                "capability midi02 can play wait"}));
}

TEST_F(Jukebox, OnlyTheExactReplyTrueIsPlayable) {
    // Each text misses "true" in one way, so a comparison that ignored case, trimmed blanks or
    // took a prefix would let one through.
    for (const char* reply : {"TRUE", "true ", "True", "", "false", "tru"}) {
        SCOPED_TRACE(reply);
        capabilityReply = reply;
        sent.clear();
        EXPECT_EQ(box.Open(4, "data/04.mid"), 0);
        EXPECT_EQ(box.tracks[4].isOpen, 0);
        EXPECT_STREQ(box.tracks[4].path, "");
        // The two are the open and the query. A slot wrongly left open would add a close in the
        // next round.
        EXPECT_EQ(sent.size(), 2u) << "no close for a track that failed its query";
    }
    // A failing command gives no reply and counts as not playable.
    HeadlessMciSetSink([](const char*, char*, unsigned, WindowHandle) { return 263u; });
    EXPECT_EQ(box.Open(4, "data/04.mid"), 0);
}

TEST_F(Jukebox, PathsTooLongForTheCommandAreRefused) {
    // "open " takes 5 characters and " type sequencer alias midi01" takes 28, so 222 + 33 = 255,
    // which with the closing zero fills 256 bytes. One more character does not fit.
    const std::string longest(222, 'a'), tooLong(223, 'a');
    EXPECT_EQ(box.Open(1, longest.c_str()), 1);
    EXPECT_EQ(sent[0].command.size(), 255u);
    sent.clear();
    EXPECT_EQ(box.Open(1, tooLong.c_str()), 0);
    // The slot still held the longest path, so the refusal costs it the old track.
    EXPECT_EQ(Commands(), Cmds{"close midi01"}) << "closed first, then refused";
    EXPECT_EQ(box.tracks[1].isOpen, 0);
    EXPECT_EQ(box.Open(1, std::string(5000, 'b').c_str()), 0);
}

TEST_F(Jukebox, PlayReplayAndStopFollowThePlayingTrack) {
    // Tracks 2 and 3 are open too, so their silence below comes from track 1 playing and not from
    // a closed slot.
    OpenTracks(5);
    box.Play(kWindow, 1);
    EXPECT_EQ(Commands(), Cmds{"play midi01 notify"});
    EXPECT_EQ(sent[0].window, kWindow);
    EXPECT_EQ(sent[0].replySize, 19u);
    EXPECT_EQ(box.playingTrack, 1);
    EXPECT_EQ(box.IsPlaying(1), 1);

    // While a track plays (or after it ended by itself), Play does nothing for any track.
    sent.clear();
    box.Play(kWindow, 2);
    box.Play(kWindow, 1);
    box.PlayFromStart(3);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(box.playingTrack, 1);

    // Replay names the playing track; its index only has to be open.
    box.Replay(kWindow, 3);
    EXPECT_EQ(Commands(), (Cmds{"seek midi01 to start", "play midi01 notify"}));
    EXPECT_EQ(sent[0].window, nullptr);
    // Only the play asks for a notification, so only it names a window; the seek has none.
    EXPECT_EQ(sent[1].window, kWindow);
    sent.clear();
    box.Replay(kWindow, 7); // closed track
    EXPECT_TRUE(sent.empty());

    // Stop ignores its index.
    box.Stop(4);
    EXPECT_EQ(Commands(), Cmds{"stop midi01"});
    EXPECT_EQ(box.playingTrack, -1);
    sent.clear();
    box.Stop(1);
    box.Replay(kWindow, 1);
    EXPECT_TRUE(sent.empty());

    // Started without notify, so this track reports no end to a window.
    box.PlayFromStart(2);
    EXPECT_EQ(Commands(), Cmds{"play midi02 from 0"});
    EXPECT_EQ(sent[0].window, nullptr);
    EXPECT_EQ(box.playingTrack, 2);
}

TEST_F(Jukebox, ClosedTracksSendNothing) {
    EXPECT_EQ(box.CanPlay(0), 0);
    box.Play(kWindow, 0);
    box.PlayFromStart(0);
    box.Close(0);
    box.Stop(0);
    box.CloseAll();
    // -1 is also what playingTrack holds at rest, so it must not pass for a track.
    box.Play(kWindow, -1);
    box.Play(kWindow, 10);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(box.playingTrack, -1);
}

TEST_F(Jukebox, CloseAllStopsThePlayingTrackInItsTurn) {
    OpenTracks(5);
    box.Play(kWindow, 1);
    sent.clear();
    box.CloseAll();
    // Slots close in index order, and the stop comes directly before the close of the one track
    // that plays.
    EXPECT_EQ(Commands(), (Cmds{"close midi00", "stop midi01", "close midi01", "close midi02",
                                "close midi03", "close midi04"}));
    EXPECT_EQ(box.playingTrack, -1);
    sent.clear();
    box.CloseAll();
    EXPECT_TRUE(sent.empty());
}

TEST_F(Jukebox, DestructionClosesEverything) {
    {
        MidiJukebox local;
        local.Load(3, "data/03.mid");
        local.Play(kWindow, 3);
        // Cleared as the last step of the block, so that the list holds only what the destructor
        // sends.
        sent.clear();
    }
    EXPECT_EQ(Commands(), (Cmds{"stop midi03", "close midi03"}));
}

TEST_F(Jukebox, SingleAliasPlayer) {
    StopMidiFile();
    EXPECT_TRUE(sent.empty()) << "never opened";
    const std::string folder = MidiModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder, ModuleFolder());

    // PlayMidiFile takes no window and notifies this global, which outlives the test and is
    // therefore set back to null at the end.
    mainWindow = kWindow;
    EXPECT_EQ(PlayMidiFile("song.mid"), 0u);
    // The path is quoted here, so a folder with spaces stays one word; the jukebox sends its paths
    // bare.
    EXPECT_EQ(Commands(), (Cmds{"open \"" + folder + "song.mid\" type sequencer alias midi",
                                "seek midi to start", "play midi notify"}));
    EXPECT_EQ(sent[2].window, kWindow);
    EXPECT_EQ(sent[2].replySize, 0u);
    sent.clear();
    PlayMidiFile("other.mid");
    // Two commands for the old song, three for the new one.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].command, "stop midi");
    EXPECT_EQ(sent[1].command, "close midi");
    sent.clear();
    // Unlike the jukebox's Open, the refusal leaves the old song open, which is why StopMidiFile
    // below still sends its two commands.
    EXPECT_NE(PlayMidiFile(std::string(300, 'x').c_str()), 0u);
    EXPECT_TRUE(sent.empty()) << "a name too long is refused before anything is sent";
    StopMidiFile();
    EXPECT_EQ(Commands(), (Cmds{"stop midi", "close midi"}));
    sent.clear();
    StopMidiFile();
    EXPECT_TRUE(sent.empty());
    mainWindow = nullptr;
}

// The whole loop on the real sequencer: a track that ends tells the window procedure, the next
// frame replays it, and a missing file cannot be opened.
TEST(JukeboxOnTheSequencer, ATrackThatEndsIsReplayed) {
    // With the shell's own window procedure, the end-of-track message sets musicReplayPending as
    // it does in the game.
    ASSERT_TRUE(StartHeadless(0, WindowProc));
    WindowHandle window = CreatedMainWindow();
    ASSERT_TRUE(SequencerWaitReady());
    const std::filesystem::path folder = test_folder::Fresh();
    const std::string path = (folder / "loop.mid").string();
    WriteTestMidi(path, 2); // one second
    MidiJukebox box;
    EXPECT_EQ(box.Load(6, (folder / "missing.mid").string().c_str()), 0);
    EXPECT_EQ(box.tracks[6].isOpen, 0);
    ASSERT_EQ(box.Load(0, path.c_str()), 1);
    musicReplayPending = 0;
    box.Play(window, 0);
    int replays = 0;
    // Two channels of 441 samples.
    std::vector<int16_t> buffer(2 * 441);
    for (int step = 0; step < 350; step++) { // 3.5 s in 10 ms pulls
        AudioRender(buffer.data(), 441);
        Message m;
        while (PeekMessage(&m))
            DispatchMessage(m);
        if (musicReplayPending) {
            box.Replay(window, 0);
            musicReplayPending = 0;
            replays++;
        }
    }
    // The track ends near 1, 2 and 3 seconds; the fourth pass is half done at 3.5, which leaves
    // room for small delays.
    EXPECT_EQ(replays, 3);
    box.Stop(0);
    // 1.5 seconds, longer than the half second the track had left, so a natural end would have
    // shown by now.
    for (int step = 0; step < 150; step++) {
        AudioRender(buffer.data(), 441);
        Message m;
        while (PeekMessage(&m))
            DispatchMessage(m);
    }
    EXPECT_EQ(musicReplayPending, 0) << "a stopped track sends no success";
    box.CloseAll();
    HeadlessReset();
    std::filesystem::remove_all(folder);
}
} // namespace
