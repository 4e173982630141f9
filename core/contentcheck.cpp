// The content files' damage check: each file's framing judged against its kind, one line a file.
#include "core/contentcheck.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include "core/levelformat.h"
#include "platform/base/ahead.h"
#include "platform/base/texts.h"
#include "platform/files/content_file.h"
#include "platform/video/bitmap.h"

namespace {

// What is wrong, in the words of the error output: one text each in the text table, from
// DamageMissing on. Each %s is filled in order from the arguments the check passes.
enum Damage {
    kMissing,
    kCannotOpen,
    kEmpty,
    kNotPicture,
    kNotTune,
    kNotSound,
    kNotLevel,
    kCutShort,
    kLevelLength,
};
static_assert(static_cast<int>(TextId::DamageLevelLength) -
                      static_cast<int>(TextId::DamageMissing) ==
                  kLevelLength,
              "one text for each damage, in the order of Damage");

std::string Say(Damage damage, const std::string& a = "", const std::string& b = "") {
    const auto text = static_cast<TextId>(static_cast<int>(TextId::DamageMissing) + damage);
    return MessageText(text, a.c_str(), b.c_str());
}

uint32_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return at + 2 <= b.size() ? static_cast<uint32_t>(b[at] | b[at + 1] << 8) : 0;
}
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}
std::string CutShort(size_t have, uint64_t want) {
    return Say(kCutShort, std::to_string(have), std::to_string(want));
}

// The bytes a BMP needs: its pixel rows after the offset in its file header. Run-length and
// other compressed forms give their length in the file header only.
std::string PictureDamage(const std::vector<uint8_t>& b) {
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return Say(kNotPicture);
    if (b.size() < 26) return CutShort(b.size(), 26);
    const uint32_t infoSize = Le32(b, 14);
    uint64_t width, height, bits, compression = 0;
    if (infoSize == 12) {
        width = Le16(b, 18);
        height = Le16(b, 20);
        bits = Le16(b, 24);
    } else {
        if (b.size() < 34) return CutShort(b.size(), 34);
        const int32_t w = static_cast<int32_t>(Le32(b, 18)), h = static_cast<int32_t>(Le32(b, 22));
        width = static_cast<uint64_t>(w < 0 ? -static_cast<int64_t>(w) : w);
        height = static_cast<uint64_t>(h < 0 ? -static_cast<int64_t>(h) : h);
        bits = Le16(b, 28);
        compression = Le32(b, 30);
    }
    uint64_t want = Le32(b, 2); // the file header's own size field
    const bool rows = compression == 0 || compression == 3;
    if (rows && width * height <= kMaxBitmapPixels)
        want = Le32(b, 10) + (width * bits + 31) / 32 * 4 * height;
    return b.size() < want ? CutShort(b.size(), want) : "";
}

// A header chunk, then each chunk's length within the file, as many track chunks as it names.
std::string TuneDamage(const std::vector<uint8_t>& b) {
    if (!Tag(b, 0, "MThd")) return Say(kNotTune);
    if (b.size() < 14) return CutShort(b.size(), 14);
    const uint64_t tracks = b[10] << 8 | b[11];
    uint64_t at = 0, found = 0;
    while (at < b.size()) {
        if (at + 8 > b.size()) return CutShort(b.size(), at + 8);
        const uint64_t end = at + 8 + Be32(b, static_cast<size_t>(at) + 4);
        if (end > b.size()) return CutShort(b.size(), end);
        if (Tag(b, static_cast<size_t>(at), "MTrk")) found++;
        at = end;
    }
    if (found == 0) return Say(kNotTune);
    return found < tracks ? CutShort(b.size(), at + 8 * (tracks - found)) : "";
}

std::string SoundDamage(const std::vector<uint8_t>& b) {
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return Say(kNotSound);
    const uint64_t want = 8 + uint64_t{Le32(b, 4)};
    return b.size() < want ? CutShort(b.size(), want) : "";
}

std::string LevelDamage(const std::vector<uint8_t>& b) {
    if (b.size() < kLevelFileSize) return Say(kLevelLength, std::to_string(b.size()));
    if (b[0] < 1 || b[0] > kLevelColumns || b[1] < 1 || b[1] > kLevelRows)
        return Say(kNotLevel, std::to_string(b[0]), std::to_string(b[1]));
    return "";
}

uint64_t LargestFile(ContentKind kind) {
    switch (kind) {
    case ContentKind::Picture:
        return kMaxBitmapBytes;
    case ContentKind::Tune:
        return kMaxTuneBytes;
    case ContentKind::Sound:
        return kMaxWaveBytes;
    case ContentKind::Level:
        return kNoSizeLimit;
    }
    return 0;
}

} // namespace

std::string ContentDamage(const std::vector<uint8_t>& bytes, ContentKind kind) {
    if (bytes.empty()) return Say(kEmpty);
    switch (kind) {
    case ContentKind::Picture:
        return PictureDamage(bytes);
    case ContentKind::Tune:
        return TuneDamage(bytes);
    case ContentKind::Sound:
        return SoundDamage(bytes);
    case ContentKind::Level:
        return LevelDamage(bytes);
    }
    return "";
}

namespace {
// The file's damage in the words of the error output, "" when it is sound; false when the shared
// reader refused it (its loader's line will name it). Prints nothing, so it can run ahead.
bool JudgeContentFile(const char* path, ContentKind kind, std::string* damage) {
    damage->clear();
    std::string why;
    std::FILE* file = OpenContentFile(path, LargestFile(kind), &why);
    const int openError = errno;
    if (!file && !why.empty()) return false;
    if (!file) {
        struct stat st;
        *damage = stat(path, &st) != 0 && errno == ENOENT
                      ? Say(kMissing)
                      : Say(kCannotOpen, std::strerror(openError));
        return true;
    }
    // A level is judged on its first 20002 bytes, all the game reads of it.
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (kind == ContentKind::Level && bytes.size() >= kLevelFileSize) break;
    }
    if (std::ferror(file)) *damage = Say(kCannotOpen, std::strerror(errno));
    std::fclose(file);
    if (damage->empty()) *damage = ContentDamage(bytes, kind);
    return true;
}

// Lifetime: the process. The verdicts JudgeContentAhead started, each taken once by the
// ReportContentDamage of its path and kind.
struct JudgedAhead {
    std::string path;
    ContentKind kind;
    bool judged = false;
    std::string damage;
};
struct ContentAhead {
    std::vector<JudgedAhead> files;
    AheadWork work; // destroyed first: the thread ends before the verdicts go
};
ContentAhead ahead;
} // namespace

void JudgeContentAhead(const std::vector<std::pair<std::string, ContentKind>>& files) {
    AwaitAhead(ahead.work);
    ahead.files.clear();
    for (const auto& [path, kind] : files)
        ahead.files.push_back(JudgedAhead{path, kind, false, ""});
    StartAhead(ahead.work, [] {
        for (JudgedAhead& f : ahead.files)
            f.judged = JudgeContentFile(f.path.c_str(), f.kind, &f.damage);
    });
}

bool ReportContentDamage(const char* path, ContentKind kind) {
    std::string damage;
    bool judged = false, found = false;
    AwaitAhead(ahead.work);
    for (auto f = ahead.files.begin(); f != ahead.files.end(); ++f) {
        if (f->path != path || f->kind != kind) continue;
        found = true;
        judged = f->judged;
        damage = f->damage;
        ahead.files.erase(f);
        break;
    }
    if (!found) judged = JudgeContentFile(path, kind, &damage);
    if (!judged) return false;
    if (damage.empty()) return true;
    std::fprintf(stderr, "whiskerleap: %s: %s\n", path, damage.c_str());
    return false;
}
