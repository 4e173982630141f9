// The level options of the command line: the verdict on one level file (--check-level) and the
// level packs (--levels), with the pack's name over the title.
#include "shell/levelpack.h"
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/levelcheck.h"
#include "core/levelformat.h"
#include "game/state.h"
#include "graphics/gditext.h"
#include "platform/base/sjis.h"
#include "platform/files/content_file.h"

namespace {

// A level file is read whole to tell its size; anything far bigger is refused unread.
constexpr uint64_t kMaxLevelReadBytes = 1u << 20;

// Lifetime: the process; set by UseLevelPack, drawn over the title.
std::string packName;

// Every line these options print goes through here: standard output for the verdict, standard
// error for refusals and notes, in English (the lines name files, cells and numbers).
void SayLine(std::FILE* to, const std::string& line) { std::fprintf(to, "%s\n", line.c_str()); }

// The file's own name, without its folders.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The level table's entry whose file has the name of path (map1.dat ... map4.dat), or null.
const LevelEntry* TableEntryNamed(const std::string& path) {
    for (const LevelEntry& entry : kLevels)
        if (BaseName(entry.file) == BaseName(path)) return &entry;
    return nullptr;
}

// Reads and shapes a level file; false with the reason when it is no level.
bool ReadLevelFile(const std::string& path, std::vector<int16_t>* object, std::string* why) {
    std::vector<uint8_t> bytes;
    why->clear();
    if (!ReadContentFile(path.c_str(), kMaxLevelReadBytes, &bytes, why)) {
        if (why->empty()) *why = "it cannot be read";
        return false;
    }
    std::vector<int16_t> ground(kLevelCells);
    object->assign(kLevelCells, 0);
    return ReadLevelImage(bytes.data(), bytes.size(), ground.data(), object->data(), why);
}

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// pack.ini: "name = ..." and "target1 = N" ... "target4 = N", blank lines and lines starting
// with '#' or ';'. False with the line's fault in *why.
bool ReadPackFile(const std::string& path, std::string* name, int32_t targets[kLevelCount],
                  std::string* why) {
    std::vector<uint8_t> bytes;
    if (!ReadContentFile(path.c_str(), kMaxLevelReadBytes, &bytes, why)) {
        if (why->empty()) *why = "it cannot be read";
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    for (int lineNumber = 1; start < text.size(); lineNumber++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            *why = where + "not \"key = value\"";
            return false;
        }
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (key == "name") {
            *name = value;
            continue;
        }
        int level = 0;
        if (key.size() == 7 && key.compare(0, 6, "target") == 0) level = key[6] - '0';
        if (level < 1 || level > kLevelCount) {
            *why = where + "\"" + key + "\" is not name or target1 to target4";
            return false;
        }
        long long target = 0;
        size_t used = 0;
        for (; used < value.size() && value[used] >= '0' && value[used] <= '9' && used < 6; used++)
            target = target * 10 + (value[used] - '0');
        if (value.empty() || used != value.size() || target < 1 || target > 99999) {
            *why = where + "the target \"" + value + "\" is not a number from 1 to 99999";
            return false;
        }
        targets[level - 1] = static_cast<int32_t>(target);
    }
    return true;
}

} // namespace

int CheckLevelFile(const std::string& file, int64_t target) {
    std::vector<int16_t> object;
    std::string why;
    if (!ReadLevelFile(file, &object, &why)) {
        SayLine(stderr, "whiskerleap: " + file + " is not a level: " + why);
        return kNotALevel;
    }
    const LevelEntry* entry = TableEntryNamed(file);
    const int32_t goal = static_cast<int32_t>(target >= 0 ? target
                                              : entry     ? entry->target
                                                          : kLevels[0].target);
    const std::vector<LevelFault> faults = JudgeLevel(object.data(), goal, nullptr);
    if (faults.empty()) {
        SayLine(stdout, file + ": target " + std::to_string(goal) +
                            " can always be made exactly, whatever the lucky items roll");
        return kLevelAlwaysFinishable;
    }
    SayLine(stdout, file + ": target " + std::to_string(goal) + " cannot always be made exactly:");
    for (const LevelFault& fault : faults)
        SayLine(stdout, "  " + DescribeLevelFault(fault));
    return kLevelNotAlwaysFinishable;
}

bool UseLevelPack(const std::string& dir) {
    int32_t targets[kLevelCount];
    for (int i = 0; i < kLevelCount; i++)
        targets[i] = kLevels[i].target;
    const std::string ini = dir + "/pack.ini";
    std::string why;
    if (Exists(ini) && !ReadPackFile(ini, &packName, targets, &why)) {
        SayLine(stderr, "whiskerleap: " + ini + ": " + why);
        return false;
    }
    for (int i = 0; i < kLevelCount; i++) {
        const std::string path = dir + "/" + BaseName(kLevels[i].file);
        playedLevels[i].target = targets[i];
        if (!Exists(path)) {
            SayLine(stderr, "whiskerleap: no " + BaseName(path) + " in " + dir + "; level " +
                                std::to_string(i + 1) + " is the game's own");
            continue;
        }
        std::vector<int16_t> object;
        if (!ReadLevelFile(path, &object, &why)) {
            SayLine(stderr, "whiskerleap: " + path + " is not a level: " + why);
            return false;
        }
        // Played all the same: the pack's maker may mean a level that luck can spoil.
        for (const LevelFault& fault : JudgeLevel(object.data(), targets[i], nullptr))
            SayLine(stderr, "whiskerleap: " + path + ": " + DescribeLevelFault(fault));
        playedLevels[i].file = path;
    }
    return true;
}

void DrawLevelPackName() {
    if (packName.empty() || currentScene != Title) return;
    // Under the title picture, above the typed message, dark on the pale backdrop.
    DrawGdiText(Utf8ToSjis(packName).c_str(), 20, 130, 300, 96, 48, 16);
}
