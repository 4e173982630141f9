// Level files, pack.ini and level images: reading, shaping and the keys of a level's facts.
#include "core/levelfiles.h"
#include "core/levelcheck.h"
#include <algorithm>
#include <filesystem>
#include "platform/base/options.h"
#include "platform/files/content_file.h"
#include "platform/settings/settings.h"

namespace {
// A level file is read whole to tell its size; anything far bigger is refused unread.
constexpr uint64_t kMaxLevelReadBytes = 1u << 20;

// Line feeds are not trimmed; ParsePackText has already split the text at them.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// 1 to 4 for "target1" ... "start4" of the fact, else 0.
int NumberedKey(const std::string& key, const std::string& fact) {
    // The length test allows exactly one character after the fact. "target3" gives 3, while
    // "target0", "target12" and "targetx" give 0.
    if (key.size() != fact.size() + 1 || key.compare(0, fact.size(), fact) != 0) return 0;
    const int n = key.back() - '0';
    return n >= 1 && n <= kLevelCount ? n : 0;
}

bool NamedKey(const std::string& key, const std::string& fact) {
    // At least one character must follow the dot, so "target." alone is no key.
    return key.size() > fact.size() + 1 && key.compare(0, fact.size() + 1, fact + ".") == 0;
}

bool ParseNumber(const std::string& text, int64_t max, int64_t* out) {
    // The limit of six characters keeps the sum far from overflow and counts leading zeros too.
    // Signs, blanks and an empty text are refused, and out is written only on success.
    if (text.empty() || text.size() > 6) return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    *out = v;
    return true;
}
} // namespace

bool ReadLevelFile(const std::string& path, int16_t* ground, int16_t* object, std::string* why) {
    std::vector<uint8_t> bytes;
    // Cleared first, so that an old text cannot pass for the reason of this failure when the
    // reader gives none.
    why->clear();
    if (!ReadContentFile(path.c_str(), kMaxLevelReadBytes, &bytes, why)) {
        if (why->empty()) *why = "it cannot be read";
        return false;
    }
    return ReadLevelImage(bytes.data(), bytes.size(), ground, object, why);
}

// The reverse of ReadLevelImage, with the same offsets and low byte first: 300 is written as 2C
// 01. The values are not checked here; one outside the known pieces is refused when the image is
// read back.
std::vector<uint8_t> LevelImage(const int16_t* ground, const int16_t* object) {
    std::vector<uint8_t> bytes(kLevelFileSize);
    bytes[0] = kLevelColumns;
    bytes[1] = kLevelRows;
    for (int32_t i = 0; i < kLevelCells; i++) {
        const auto g = static_cast<uint16_t>(ground[i]), o = static_cast<uint16_t>(object[i]);
        bytes[2 + 2 * i] = static_cast<uint8_t>(g & 0xFF);
        bytes[3 + 2 * i] = static_cast<uint8_t>(g >> 8);
        bytes[kObjectLayerOffset + 2 * i] = static_cast<uint8_t>(o & 0xFF);
        bytes[kObjectLayerOffset + 1 + 2 * i] = static_cast<uint8_t>(o >> 8);
    }
    return bytes;
}

bool ParsePackText(const std::string& text, PackFile* out, std::string* why) {
    out->lines.clear();
    size_t start = 0;
    // A newline at the end of the text starts no further line. Blank and comment lines count too,
    // so the number in a message matches what an editor shows.
    for (int lineNumber = 1; start < text.size(); lineNumber++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        PackLine line;
        line.text = text.substr(start, end - start);
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        start = end + 1;
        const std::string trimmed = Trim(line.text);
        // These lines are kept with an empty key, so FormatPackFile can write them back in their
        // place.
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') {
            out->lines.push_back(line);
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // The first equals sign splits the line; later ones belong to the value.
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos) {
            *why = where + "not \"key = value\"";
            return false;
        }
        line.key = Trim(trimmed.substr(0, equals));
        line.value = Trim(trimmed.substr(equals + 1));
        const bool target = NumberedKey(line.key, "target") || NamedKey(line.key, "target");
        const bool startKey = NumberedKey(line.key, "start") || NamedKey(line.key, "start");
        if (line.key != "name" && !target && !startKey) {
            *why = where + "\"" + line.key +
                   "\" is not name, target1 to target4, start1 to start4, target.FILE or "
                   "start.FILE";
            return false;
        }
        // The parsed numbers are thrown away. This is only a check; the value stays text and is
        // parsed again by whoever needs it. On failure, the lines before the bad one remain in
        // out.
        int32_t a = 0, b = 0;
        if (target && !ParseTargetValue(line.value, &a)) {
            *why = where + "the target \"" + line.value + "\" is not a number from 1 to 99999";
            return false;
        }
        if (startKey && !ParseStartValue(line.value, &a, &b)) {
            *why = where + "the start \"" + line.value +
                   "\" is not \"X Y\" within the level (X 0 to " +
                   std::to_string(kLevelColumns * kCellSize - 1) + ", Y 0 to " +
                   std::to_string(kLevelRows * kCellSize - 1) + ")";
            return false;
        }
        out->lines.push_back(line);
    }
    return true;
}

bool ReadPackFile(const std::string& path, PackFile* out, std::string* why) {
    // Emptied before the probe, so a missing file gives success with no lines instead of those of
    // an earlier read.
    out->lines.clear();
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) return true; // no pack.ini: nothing said
    std::fclose(probe);
    std::vector<uint8_t> bytes;
    why->clear();
    if (!ReadContentFile(path.c_str(), kMaxLevelReadBytes, &bytes, why)) {
        if (why->empty()) *why = "it cannot be read";
        return false;
    }
    return ParsePackText(std::string(bytes.begin(), bytes.end()), out, why);
}

std::string PackValue(const PackFile& pack, const std::string& key) {
    // The first line with the key wins, here and in SetPackValue, so the two agree when a key
    // appears twice. A missing key and an empty value both give "".
    for (const PackLine& line : pack.lines)
        if (line.key == key) return line.value;
    return "";
}

void SetPackValue(PackFile* pack, const std::string& key, const std::string& value) {
    for (PackLine& line : pack->lines)
        if (line.key == key) {
            line.value = value;
            // key, value and text must change together: PackValue reads the value, but
            // FormatPackFile writes only the text. The line keeps its place, though its old
            // spacing is lost.
            line.text = key + " = " + value;
            return;
        }
    pack->lines.push_back({key, value, key + " = " + value});
}

std::string FormatPackFile(const PackFile& pack) {
    std::string text;
    for (const PackLine& line : pack.lines)
        text += line.text + "\n";
    return text;
}

std::string PackKey(const std::string& fact, const std::string& levelPath) {
    // Only the file name is compared, not the folder. The second file of kLevels gives "target2"
    // for the fact "target"; a file named cave.map outside the table gives "target.cave.map".
    // ParsePackText accepts both forms.
    const std::string name = LevelFileName(levelPath);
    for (int i = 0; i < kLevelCount; i++)
        if (name == LevelFileName(kLevels[i].file)) return fact + std::to_string(i + 1);
    return fact + "." + name;
}

bool ParseStartValue(const std::string& value, int32_t* x, int32_t* y) {
    // The first blank splits the value, and Trim removes any further ones before Y. "12 34 56" is
    // refused, as "34 56" still holds a blank. Neither output is written unless both numbers are
    // good.
    const size_t space = value.find_first_of(" \t");
    if (space == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseNumber(value.substr(0, space), kLevelColumns * kCellSize - 1, &a) ||
        !ParseNumber(Trim(value.substr(space)), kLevelRows * kCellSize - 1, &b))
        return false;
    *x = static_cast<int32_t>(a);
    *y = static_cast<int32_t>(b);
    return true;
}

bool ParseTargetValue(const std::string& value, int32_t* target) {
    int64_t v = 0;
    // ParseNumber lets 0 through, so the lower bound is tested here.
    if (!ParseNumber(value, kMaxCheckedTarget, &v) || v < 1) return false;
    *target = static_cast<int32_t>(v);
    return true;
}

std::string LevelFileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LevelFolder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // A path without a slash lies in the current folder. A slash at the very start is kept as "/",
    // since cutting there would leave an empty name.
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The pointer leads into the kLevels table itself, so the caller must not free it; it is null when
// no entry has that file name.
const LevelEntry* LevelTableEntryNamed(const std::string& path) {
    for (const LevelEntry& entry : kLevels)
        if (LevelFileName(entry.file) == LevelFileName(path)) return &entry;
    return nullptr;
}

std::string PlayerLevelFolder() {
    return LevelFolder(SettingsFilePath(platformOptions.settingsFile)) + "/levels";
}

std::vector<std::string> PlayerLevelPacks() {
    namespace fs = std::filesystem;
    std::vector<std::string> packs;
    std::error_code error;
    // Errors are reported through error instead of being thrown. If the folder does not exist the
    // loop never starts and the list is empty; a failed step ends it with the packs found so far.
    for (fs::directory_iterator it(PlayerLevelFolder(), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_directory(error)) continue;
        bool hasLevel = false;
        // One file named as in the level table is enough; a pack need not hold them all.
        for (const LevelEntry& entry : kLevels)
            hasLevel = hasLevel || fs::exists(it->path() / LevelFileName(entry.file), error);
        const std::string name = it->path().filename().string();
        if (hasLevel && LevelPackNameValid(name)) packs.push_back(name);
    }
    // The file system lists folders in no set order, so sorting keeps the list the same from run
    // to run.
    std::sort(packs.begin(), packs.end());
    return packs;
}
