// Writes small standard MIDI files for the music tests: one note held for a given number of beats
// at 120 beats a minute, so a file of four beats lasts exactly two seconds.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

inline void WriteTestMidi(const std::string& path, int beats = 4, int note = 60) {
    const uint32_t division = 480, ticks = division * beats;
    // Tempo 500000 us a beat, piano, then the note.
    std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xC0, 0x00};
    for (uint8_t b : {0x00, 0x90, note, 0x64})
        track.push_back(static_cast<uint8_t>(b));
    // The delta time of the note-off as a variable-length number.
    std::vector<uint8_t> delta;
    for (uint32_t v = ticks;; v >>= 7) {
        delta.insert(delta.begin(), static_cast<uint8_t>((v & 0x7F) | (delta.empty() ? 0 : 0x80)));
        if (v < 0x80) break;
    }
    track.insert(track.end(), delta.begin(), delta.end());
    for (uint8_t b : {0x80, note, 0x00, 0x00, 0xFF, 0x2F, 0x00})
        track.push_back(static_cast<uint8_t>(b));
    const std::string header("MThd\0\0\0\x06\0\0\0\x01", 12);
    std::vector<uint8_t> file(header.begin(), header.end());
    file.push_back(static_cast<uint8_t>(division >> 8));
    file.push_back(static_cast<uint8_t>(division));
    for (uint8_t b : {'M', 'T', 'r', 'k'})
        file.push_back(b);
    const uint32_t n = static_cast<uint32_t>(track.size());
    for (int shift : {24, 16, 8, 0})
        file.push_back(static_cast<uint8_t>(n >> shift));
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}
