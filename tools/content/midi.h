// Note lists: tunes written as text, compiled into standard MIDI files (format 1, General MIDI).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wlc {

inline constexpr int kTicksPerQuarter = 480;

struct NoteEvent {
    uint32_t tick;
    uint32_t length;
    uint8_t key;
    uint8_t velocity;
};

struct TuneTrack {
    std::string name;
    int channel = 0; // 0-based; drums are 9 (channel 10)
    int program = 0;
    int volume = 100;
    int pan = 64;
    int delay = 0; // ticks by which the whole track sounds late (an echo)
    std::vector<NoteEvent> notes;
    uint32_t length = 0; // ticks the note list covers
};

struct Tune {
    std::string file;
    std::string name;
    int tempo = 120; // quarter notes per minute
    int beatsPerBar = 4;
    std::vector<TuneTrack> tracks;
    uint32_t length = 0; // ticks, a whole number of bars; every track ends here

    double Seconds() const { return length / static_cast<double>(kTicksPerQuarter) * 60.0 / tempo; }
};

// Parses one tune source (see docs/content.md). Every track must cover the same whole number of
// bars, so the tune loops without a gap or a cut note.
bool ParseTune(const std::vector<std::string>& lines, Tune& tune, std::string& error);
std::vector<uint8_t> EncodeMidi(const Tune& tune);

} // namespace wlc
