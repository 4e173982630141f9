// RIFF chunk reader on std::FILE: the chunk walk the WAVE loader needs, with every size claim
// checked against the file so that a damaged file fails cleanly instead of reading past its end.
#include "platform/files/riff.h"
#include <atomic>
#include <cstdio>
#include "platform/files/content_file.h"
#include "platform/base/faults.h"

struct RiffFile {
    std::FILE* file = nullptr;
    uint64_t size = 0;
    char buffer[8192];
};

namespace {
// Lifetime: the process; counts open handles for the leak checks of the tests.
std::atomic<int> openFiles{0};

constexpr uint32_t kRiff = RiffFourCC('R', 'I', 'F', 'F');
constexpr uint32_t kList = RiffFourCC('L', 'I', 'S', 'T');

uint64_t Position(RiffFile* f) {
    const long p = std::ftell(f->file);
    return p < 0 ? 0 : static_cast<uint64_t>(p);
}

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t PaddedEnd(const RiffChunk& c) {
    // The data offset of a form chunk is past its type; its size counts the type.
    const uint64_t start = (c.id == kRiff || c.id == kList) ? c.dataOffset - 4 : c.dataOffset;
    return start + c.size + (c.size & 1);
}
} // namespace

RiffFile* RiffOpen(const char* path) {
    if (!path || FaultHit("RiffOpen")) return nullptr;
    std::string why;
    std::FILE* f = OpenContentFile(path, kMaxWaveBytes, &why);
    if (!f) {
        ReportRefusedContent(path, why);
        return nullptr;
    }
    RiffFile* rf = new RiffFile;
    rf->file = f;
    std::setvbuf(f, rf->buffer, _IOFBF, sizeof rf->buffer);
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        rf->size = end < 0 ? 0 : static_cast<uint64_t>(end);
    }
    std::fseek(f, 0, SEEK_SET);
    openFiles++;
    return rf;
}

int RiffDescend(RiffFile* f, RiffChunk* chunk, const RiffChunk* parent, uint32_t flags) {
    if (!f || !chunk) return 1;
    const uint64_t limit = parent ? PaddedEnd(*parent) : f->size;
    for (;;) {
        const uint64_t at = Position(f);
        if (at + 8 > limit || at + 8 > f->size) return 1;
        uint8_t header[12];
        if (std::fread(header, 1, 8, f->file) != 8) return 1;
        RiffChunk c;
        c.id = Le32(header);
        c.size = Le32(header + 4);
        c.dataOffset = static_cast<uint32_t>(at + 8);
        const bool form = c.id == kRiff || c.id == kList;
        if (form) {
            if (std::fread(header + 8, 1, 4, f->file) != 4) return 1;
            c.formType = Le32(header + 8);
            c.dataOffset += 4;
        }
        bool match = true;
        if (flags & RIFF_FINDRIFF)
            match = c.id == kRiff && c.formType == chunk->formType;
        else if (flags & RIFF_FINDCHUNK)
            match = c.id == chunk->id;
        if (match) {
            *chunk = c;
            return 0;
        }
        const uint64_t next = PaddedEnd(c);
        if (next > f->size || next > limit) return 1;
        if (std::fseek(f->file, static_cast<long>(next), SEEK_SET) != 0) return 1;
    }
}

long RiffRead(RiffFile* f, void* destination, long count) {
    if (!f || count <= 0) return 0;
    return static_cast<long>(std::fread(destination, 1, static_cast<size_t>(count), f->file));
}

int RiffAscend(RiffFile* f, const RiffChunk* chunk) {
    if (!f || !chunk || FaultHit("RiffAscend")) return 1;
    uint64_t end = PaddedEnd(*chunk);
    // The pad byte of the file's last chunk may be missing; the chunk itself may not.
    if (end == f->size + 1 && (chunk->size & 1)) end = f->size;
    if (end > f->size) return 1;
    return std::fseek(f->file, static_cast<long>(end), SEEK_SET) == 0 ? 0 : 1;
}

uint64_t RiffBytesLeft(RiffFile* f) {
    if (!f) return 0;
    const uint64_t at = Position(f);
    return at < f->size ? f->size - at : 0;
}

void RiffClose(RiffFile* f) {
    if (!f) return;
    std::fclose(f->file);
    delete f;
    openFiles--;
}

int RiffOpenFileCount() { return openFiles.load(); }
