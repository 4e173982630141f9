// A Standard MIDI File as the game reads it (platform/sound/mci.cpp): the tidy copy handed to the
// synthesiser's player, and the tempo map that says where a tune is after a stretch of time,
// worked out from the file instead of by playing it, for the clock steps too long to mix.
#pragma once
#include <cstdint>
#include <vector>

struct MidiTempoMap {
    int division = 0; // ticks per quarter note; 0 when the file gives none the player uses
    struct Change {
        int64_t tick;
        uint32_t microsPerQuarter;
    };
    std::vector<Change> changes; // by tick, the first at tick 0
};

// True when the file opens with a header chunk ("MThd") whose length fits the file and the first
// track chunk ("MTrk") follows it: the only tunes the sequencer opens.
bool IsMidiFile(const std::vector<uint8_t>& file);
// Reads the header's division and the tempo events of the tracks it counts; a damaged track ends
// its reading where the damage starts. A file without tempo events plays at 120 beats a minute.
MidiTempoMap ReadMidiTempoMap(const std::vector<uint8_t>& file);
// The tick reached `ms` milliseconds of play after `tick`; -1 when the map has no division.
int64_t MidiTickAfter(const MidiTempoMap& map, int64_t tick, double ms);
// Milliseconds of play from tick `from` to tick `to` (0 when `to` is not later); -1 when the map
// has no division.
double MidiMsBetween(const MidiTempoMap& map, int64_t from, int64_t to);
// The file rewritten in the plainest form the player reads: a six-byte header naming the tracks
// kept, then each track chunk the header counts, event by event with every status byte written
// out and one end-of-track event closing it at its own length; other chunks, bytes after a
// track's end and a damaged track's rest are left out. The synthesiser's own reader trusts chunk
// and event lengths (a chunk of negative length it reads round and round for ever), so it is
// only ever given this copy, whose lengths are all true. Empty when the header cannot be read.
std::vector<uint8_t> TidyMidiForPlayer(const std::vector<uint8_t>& file);
