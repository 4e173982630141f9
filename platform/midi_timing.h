// A Standard MIDI File's tempo map: where a tune is after a stretch of time, worked out from the
// file instead of by playing it, for the clock steps too long to mix (platform/mci.cpp).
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

// Reads the header's division and every track's tempo events; a damaged track ends its reading
// where the damage starts. A file without tempo events plays at 120 beats a minute.
MidiTempoMap ReadMidiTempoMap(const std::vector<uint8_t>& file);
// The tick reached `ms` milliseconds of play after `tick`; -1 when the map has no division.
int64_t MidiTickAfter(const MidiTempoMap& map, int64_t tick, double ms);
// Milliseconds of play from tick `from` to tick `to` (0 when `to` is not later); -1 when the map
// has no division.
double MidiMsBetween(const MidiTempoMap& map, int64_t from, int64_t to);
