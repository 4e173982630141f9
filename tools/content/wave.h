// Sound recipes: voices described in text, mixed into 16-bit PCM WAVE files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wlc {

inline constexpr int kSampleRate = 22050;

// One sound of the recipe file: its output file name and the mixed samples.
struct Sound {
    std::string file;
    std::string name;
    std::vector<int16_t> samples;
};

// Parses every "sound ... end" block of a recipe file and synthesises it.
bool BuildSounds(const std::vector<std::string>& lines, std::vector<Sound>& sounds,
                 std::string& error);
// RIFF WAVE bytes: an 18-byte PCM format chunk (mono, 16-bit) and the data chunk.
std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, int sampleRate);

} // namespace wlc
