// The tempo map read from MIDI files, the ticks it gives for a stretch of play time, and the
// tidy copy of a file the synthesiser's player is given.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include "platform/sound/midi_timing.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Most significant byte first, as MIDI files store their numbers: Be(480, 2) shifts by 8 and then
// 0, giving 0x01 0xE0. The shift is signed, since the loop ends when it drops below zero.
Bytes Be(uint32_t v, int bytes) {
    Bytes out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
    return out;
}

// Every length and count written here is true, so a case that needs a false one patches the result
// by offset: bytes 10-11 hold the track count, 12-13 the division, 18-21 the first track's length,
// and its data starts at 22. A file whose first track is just kEnd therefore ends that track at
// offset 26.
Bytes File(uint16_t division, const std::vector<Bytes>& tracks) {
    Bytes f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    for (auto part : {Be(static_cast<uint32_t>(tracks.size()), 2), Be(division, 2)})
        f.insert(f.end(), part.begin(), part.end());
    for (const Bytes& t : tracks) {
        for (auto part : {Bytes{'M', 'T', 'r', 'k'}, Be(static_cast<uint32_t>(t.size()), 4), t})
            f.insert(f.end(), part.begin(), part.end());
    }
    return f;
}

// A tempo event without the delta time that must come before it, so callers put one in front. The
// value has three bytes; anything above 0xFFFFFF would lose its top bits.
Bytes Tempo(uint32_t micros) {
    Bytes e = {0xFF, 0x51, 0x03};
    for (uint8_t b : Be(micros, 3))
        e.push_back(b);
    return e;
}

Bytes Cat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Carries its own delta of zero, so it can follow any whole event directly.
const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
} // namespace

TEST(MidiTempoMap, ReadsEveryTracksTempoEventsInTickOrder) {
    // Track 1: notes with running status, a program change (one data byte), a sysex and a text
    // event before a tempo change at tick 960 (a delta of two bytes). Track 2: a change at 480.
    const Bytes notes =
        Cat({{0x00, 0x90, 60, 100, 0x10, 62, 100, 0x00, 0xC0, 5, 0x00, 0xF0, 0x02, 0x7E, 0xF7},
             {0x00, 0xFF, 0x01, 0x02, 'h', 'i'},
             {0x87, 0x30},
             Tempo(250000),
             kEnd});
    // The delta 0x83 0x60 is 3 * 128 + 96 = 480, seven bits from each byte with the top bit
    // marking that more follow.
    const Bytes conductor = Cat({{0x00}, Tempo(600000), {0x83, 0x60}, Tempo(1000000), kEnd});
    const MidiTempoMap map = ReadMidiTempoMap(File(480, {conductor, notes}));
    EXPECT_EQ(map.division, 480);
    ASSERT_EQ(map.changes.size(), 3u);
    // The last tick adds up the notes track's deltas: 0x10 before the second note is 16, and 0x87
    // 0x30 is 7 * 128 + 48 = 944. The others there are zero. An event skipped by the wrong number
    // of bytes would shift this sum or lose the change.
    const MidiTempoMap::Change want[] = {{0, 600000}, {480, 1000000}, {16 + 944, 250000}};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(map.changes[i].tick, want[i].tick) << i;
        EXPECT_EQ(map.changes[i].microsPerQuarter, want[i].microsPerQuarter) << i;
    }
}

TEST(MidiTempoMap, TicksAfterAStretchOfTimeFollowTheTempoChanges) {
    // 480 ticks a beat: 0.5 s a beat until tick 960, then 0.25 s a beat.
    const MidiTempoMap map = ReadMidiTempoMap(
        File(480, {Cat({{0x00}, Tempo(500000), {0x87, 0x40}, Tempo(250000), kEnd})}));
    // In the first part a tick lasts 500 / 480 ms, so 999 ms is 959.04 ticks and the part tick is
    // dropped. A stretch over the change is split: from 480, 750 ms spends 500 reaching 960, and
    // the other 250 give 480 ticks at the faster tempo, so 1440. The last case is an hour, 6911040
    // ticks, whose product still fits an int.
    const struct {
        int64_t from;
        double ms;
        int64_t tick;
    } cases[] = {
        {0, 0, 0},         {0, 500, 480},
        {0, 999, 959},     {0, 1000, 960},
        {0, 1250, 1440},   {480, 500, 960},
        {480, 750, 1440},  {960, 250, 1440},
        {2000, 250, 2480}, {0, 3.6e6, 960 + 3599000 * 480 / 250},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MidiTickAfter(map, c.from, c.ms), c.tick) << c.from << " + " << c.ms << " ms";
}

TEST(MidiTempoMap, DamagedOrUnplayableFilesGiveWhatCanBeRead) {
    // The last note-on has one of its two data bytes and no end of track follows; the tempo read
    // before the cut must survive.
    const Bytes tempoThenCut = Cat({{0x00}, Tempo(400000), {0x10, 0x90, 60}});
    // Where the division is usable but no tempo can be read, the map still starts with 500000, the
    // MIDI default. A division with its top bit set, such as 0xE728, counts ticks per frame and
    // not per beat, so it gives no map, like a division of zero.
    const struct {
        const char* name;
        Bytes file;
        int division;
        uint32_t firstTempo; // 0: no map
    } cases[] = {
        {"no tempo event: 120 beats a minute", File(96, {kEnd}), 96, 500000},
        {"a track cut in a note", File(96, {tempoThenCut}), 96, 400000},
        {"a track length past the file's end",
         [&] {
             Bytes f = File(96, {Cat({{0x00}, Tempo(300000), kEnd})});
             // Low byte of the track's length: it now claims 255 bytes where 11 are left in the
             // file.
             f[21] = 0xFF;
             return f;
         }(),
         96, 300000},
        {"data bytes with no status", File(96, {{0x00, 0x40, 0x40}}), 96, 500000},
        {"a length of five number bytes",
         File(96, {{0x00, 0xFF, 0x01, 0x81, 0x81, 0x81, 0x81, 0x01}}), 96, 500000},
        {"a tempo of zero is passed over", File(96, {Cat({{0x00}, Tempo(0), kEnd})}), 96, 500000},
        {"frames-per-second timing", File(0xE728, {kEnd}), 0, 0},
        {"division zero", File(0, {kEnd}), 0, 0},
        {"header only", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0}, 0, 0},
        {"nothing", Bytes{}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiTempoMap map = ReadMidiTempoMap(c.file);
        EXPECT_EQ(map.division, c.division);
        // Without a map there may be no first change to look at, so these cases check only that
        // the tick is -1 and go on to the next.
        if (c.firstTempo == 0) {
            EXPECT_EQ(MidiTickAfter(map, 0, 1000), -1);
            continue;
        }
        ASSERT_FALSE(map.changes.empty());
        EXPECT_EQ(map.changes[0].microsPerQuarter, c.firstTempo);
    }
}

TEST(MidiTidyCopy, TheGamesTunesPassUnchanged) {
    // Every length in the game's own tunes is already true, so the player gets the same bytes
    // and the tunes play (and end) as they always did.
    const char* build = std::getenv("WL_BUILD_DIR");
    // Stops the test here, because building a std::string from a null pointer below is undefined.
    ASSERT_NE(build, nullptr);
    int tunes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(build) + "/data")) {
        if (entry.path().extension() != ".mid") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes tune{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(TidyMidiForPlayer(tune), tune);
        tunes++;
    }
    // Without this count a folder holding no tunes would pass, as the loop would compare nothing.
    EXPECT_EQ(tunes, 5);
}

TEST(MidiTidyCopy, EveryChunkAndEventLengthInTheCopyIsTrue) {
    const Bytes note = {0x00, 0x90, 60, 100};
    const Bytes closed = {0x00, 0xFF, 0x2F, 0x00}; // the end the copy adds to a cut track
    const Bytes oneEmptyTrack = File(96, {kEnd});
    // The wanted bytes show the rule for a track that breaks off: whole events before the break
    // stay, everything from the broken event on goes, and an end with delta zero closes it. So the
    // 0x10 before the cut note is not carried over, and the good note after the 0xF1 message is
    // dropped too. An end of track that is present keeps its own delta, as 0x81 0x00 (128 ticks)
    // does.
    const struct {
        const char* name;
        Bytes file;
        Bytes want;
    } cases[] = {
        {"a header of eight bytes",
         [&] {
             Bytes f = oneEmptyTrack;
             f[7] = 8;
             // Offset 14 is where a six-byte header ends, so the track can be found only by
             // believing the length of eight. The copy goes back to six.
             f.insert(f.begin() + 14, {0xAB, 0xCD});
             return f;
         }(),
         oneEmptyTrack},
        {"a chunk of negative length where the header promises a second track",
         [&] {
             Bytes f = oneEmptyTrack;
             f[11] = 2;
             // The length 0xFFFFFFFC is -4 when read as signed. The copy must also lower the track
             // count from the promised two to the one found.
             f.insert(f.end(), {'X', 'X', 'X', 'X', 0xFF, 0xFF, 0xFF, 0xFC});
             return f;
         }(),
         oneEmptyTrack},
        {"a chunk of another kind between two tracks",
         [&] {
             Bytes f = File(96, {kEnd, Cat({note, kEnd})});
             // Offset 26 is the end of the first track: 14 bytes of header, 8 of chunk header and
             // 4 of kEnd. Both tracks must come through, with the chunk between them gone.
             f.insert(f.begin() + 26, {'X', 'X', 'X', 'X', 0, 0, 0, 2, 'a', 'b'});
             return f;
         }(),
         File(96, {kEnd, Cat({note, kEnd})})},
        {"more tracks than the header counts",
         [&] {
             Bytes f = File(96, {kEnd, Cat({note, kEnd})});
             // The header's count wins here: the second track is left out, though it is whole.
             f[11] = 1;
             return f;
         }(),
         oneEmptyTrack},
        {"running status written out", File(96, {Cat({note, {0x10, 62, 100}, kEnd})}),
         File(96, {Cat({note, {0x10, 0x90, 62, 100}, kEnd})})},
        {"a system exclusive and a text event kept whole",
         File(96, {Cat({{0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'},
                        kEnd})}),
         File(96, {Cat({{0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'},
                        kEnd})})},
        {"bytes after the end of track; its own time kept",
         File(96, {Cat({note, {0x81, 0x00, 0xFF, 0x2F, 0x00, 0x90, 60, 0}})}),
         File(96, {Cat({note, {0x81, 0x00, 0xFF, 0x2F, 0x00}})})},
        {"an end of track with a length", File(96, {Cat({note, {0x05, 0xFF, 0x2F, 0x01, 0x00}})}),
         File(96, {Cat({note, {0x05, 0xFF, 0x2F, 0x00}})})},
        {"a track cut in a note", File(96, {Cat({note, {0x10, 0x90, 60}})}),
         File(96, {Cat({note, closed})})},
        {"a text event longer than its track",
         File(96, {Cat({note, {0x00, 0xFF, 0x01, 0x10, 'a'}})}), File(96, {Cat({note, closed})})},
        {"a system message that is not a system exclusive",
         File(96, {Cat({note, {0x00, 0xF1, 0x10}, note, kEnd})}), File(96, {Cat({note, closed})})},
        {"data with no status", File(96, {Cat({{0x00, 60, 100}, kEnd})}), File(96, {closed})},
        {"no header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0}, Bytes{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes tidy = TidyMidiForPlayer(c.file);
        EXPECT_EQ(tidy, c.want);
        // Holds for the empty result of the last case as well: tidying nothing gives nothing.
        EXPECT_EQ(TidyMidiForPlayer(tidy), tidy) << "the copy is its own tidy copy";
    }
}
