// Writes small standard MIDI files for the music tests: one note held for a given number of beats
// at 120 beats a minute, so a file of four beats lasts exactly two seconds.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline void WriteTestMidi(const std::string& path, int beats = 4, int note = 60) {
    const uint32_t division = 480, ticks = division * beats;
    std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo 500000 us
                                  0x00, 0xC0, 0x00,                         // piano
                                  0x00, 0x90, static_cast<uint8_t>(note), 0x64};
    // The delta time of the note-off as a variable-length number.
    std::vector<uint8_t> delta;
    for (uint32_t v = ticks;; v >>= 7) {
        delta.insert(delta.begin(), static_cast<uint8_t>((v & 0x7F) | (delta.empty() ? 0 : 0x80)));
        if (v < 0x80) break;
    }
    track.insert(track.end(), delta.begin(), delta.end());
    for (uint8_t b : {0x80, note, 0x00, 0x00, 0xFF, 0x2F, 0x00})
        track.push_back(static_cast<uint8_t>(b));
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
                                 static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division),
                                 'M', 'T', 'r', 'k'};
    const uint32_t n = static_cast<uint32_t>(track.size());
    for (int shift : {24, 16, 8, 0})
        file.push_back(static_cast<uint8_t>(n >> shift));
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
