// Opening and reading the game's content files (pictures, sounds, tunes, levels, replays): only
// regular files, opened without blocking, every read held to the size a file of its kind may have.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The largest file of each kind the game reads whole; a larger one is refused with a message.
constexpr uint64_t kMaxTuneBytes = 4u << 20;    // a standard MIDI file
constexpr uint64_t kMaxWaveBytes = 64u << 20;   // a sound effect, about 6 minutes of CD audio
constexpr uint64_t kMaxReplayBytes = 64u << 20; // over 8 hours of frames at 60 per second
constexpr uint64_t kNoSizeLimit = ~uint64_t{0}; // the reader itself reads a fixed amount

// Opens path for reading when it is a regular file of at most maxBytes. Otherwise returns null
// and sets *why to the reason ("it is a folder", "it is not a regular file", "it is N bytes,
// more than the M bytes allowed"), or leaves *why empty when the file cannot be opened at all
// (missing, no permission), which the caller's own message covers. A FIFO or a device is
// refused without ever blocking on it.
std::FILE* OpenContentFile(const char* path, uint64_t maxBytes, std::string* why);

// Reads the whole of such a file into *out; false as above, or when a read fails (*why set).
bool ReadContentFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>* out,
                     std::string* why);

// One line on standard error naming a refused content file and why; nothing when why is empty.
void ReportRefusedContent(const char* path, const std::string& why);
