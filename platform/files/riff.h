// RIFF chunk reader for the WAVE loader: buffered open, find the RIFF form by type, descend into
// a chunk, find a chunk by identifier, read, ascend and close, over the C standard library.
#pragma once
#include <cstdint>

struct RiffFile;

// One chunk as a descent found it. For "RIFF" and "LIST" chunks formType holds the form type
// and dataOffset points past it.
struct RiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t formType = 0;
    uint32_t dataOffset = 0;
};

constexpr uint32_t RIFF_FINDCHUNK = 0x10; // search for chunk->id
constexpr uint32_t RIFF_FINDRIFF = 0x20;  // search for a "RIFF" chunk with chunk->formType

constexpr uint32_t RiffFourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}
static_assert(RiffFourCC('R', 'I', 'F', 'F') == 0x46464952);

// Opens a file for buffered reading; null when it cannot be opened.
RiffFile* RiffOpen(const char* path);
// Reads chunk headers from the current position. flags 0: takes the next chunk, whatever its
// identifier; RIFF_FINDCHUNK / RIFF_FINDRIFF: skips chunks until one matches. The search stays
// inside parent (when given) and the file. Returns 0 and leaves the position at the chunk's data,
// or non-zero when no chunk was found.
int RiffDescend(RiffFile* file, RiffChunk* chunk, const RiffChunk* parent, uint32_t flags);
// Reads up to count bytes at the current position; the number read (short only at the end).
long RiffRead(RiffFile* file, void* destination, long count);
// Moves to the end of the chunk (padded to an even length). Non-zero when that end lies
// beyond the file's end or cannot be reached.
int RiffAscend(RiffFile* file, const RiffChunk* chunk);
// Bytes between the current position and the end of the file.
uint64_t RiffBytesLeft(RiffFile* file);
void RiffClose(RiffFile* file);

// Files opened and not yet closed, for tests that check a failed load left nothing open.
int RiffOpenFileCount();
