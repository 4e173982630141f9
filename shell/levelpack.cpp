// The level options of the command line: the verdict on one level file (--check-level) and the
// level packs (--levels), with the pack's name over the title.
#include "shell/levelpack.h"
#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/levelcheck.h"
#include "core/levelfiles.h"
#include "core/levelformat.h"
#include "game/state.h"
#include "graphics/gditext.h"
#include "platform/base/sjis.h"

namespace {

// Lifetime: the process; set by UseLevelPack, drawn over the title.
std::string packName;

// Every line these options print goes through here: standard output for the verdict, standard
// error for refusals and notes, in English (the lines name files, cells and numbers).
void SayLine(std::FILE* to, const std::string& line) { std::fprintf(to, "%s\n", line.c_str()); }

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

int CheckLevelFile(const std::string& file, int64_t target) {
    std::vector<int16_t> ground(kLevelCells), object(kLevelCells);
    std::string why;
    if (!ReadLevelFile(file, ground.data(), object.data(), &why)) {
        SayLine(stderr, "whiskerleap: " + file + " is not a level: " + why);
        return kNotALevel;
    }
    // Without --target: the one pack.ini beside the file gives it, else the level table's.
    const LevelEntry* entry = LevelTableEntryNamed(file);
    int32_t goal = entry ? entry->target : kLevels[0].target;
    PackFile pack;
    if (target >= 0)
        goal = static_cast<int32_t>(target);
    else if (ReadPackFile(LevelFolder(file) + "/pack.ini", &pack, &why))
        ParseTargetValue(PackValue(pack, PackKey("target", file)), &goal);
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
    const std::string ini = dir + "/pack.ini";
    PackFile pack;
    std::string why;
    if (!ReadPackFile(ini, &pack, &why)) {
        SayLine(stderr, "whiskerleap: " + ini + ": " + why);
        return false;
    }
    packName = PackValue(pack, "name");
    for (int i = 0; i < kLevelCount; i++) {
        const std::string path = dir + "/" + LevelFileName(kLevels[i].file);
        PlayedLevel& played = playedLevels[i];
        played.target = kLevels[i].target;
        ParseTargetValue(PackValue(pack, PackKey("target", path)), &played.target);
        played.startX = kLevels[i].startX;
        played.startY = kLevels[i].startY;
        ParseStartValue(PackValue(pack, PackKey("start", path)), &played.startX, &played.startY);
        if (!Exists(path)) {
            SayLine(stderr, "whiskerleap: no " + LevelFileName(path) + " in " + dir + "; level " +
                                std::to_string(i + 1) + " is the game's own");
            continue;
        }
        std::vector<int16_t> ground(kLevelCells), object(kLevelCells);
        if (!ReadLevelFile(path, ground.data(), object.data(), &why)) {
            SayLine(stderr, "whiskerleap: " + path + " is not a level: " + why);
            return false;
        }
        if (StartInsideWall(object.data(), played.startX, played.startY)) {
            SayLine(stderr, "whiskerleap: " + path + ": the cat would start inside a wall at " +
                                std::to_string(played.startX) + " " +
                                std::to_string(played.startY) + " (" +
                                LevelCellName((played.startY - 1) / kCellSize * kLevelColumns +
                                              played.startX / kCellSize) +
                                ")");
            return false;
        }
        // Played all the same: the pack's maker may mean a level that luck can spoil.
        for (const LevelFault& fault : JudgeLevel(object.data(), played.target, nullptr))
            SayLine(stderr, "whiskerleap: " + path + ": " + DescribeLevelFault(fault));
        played.file = path;
    }
    return true;
}

void DrawLevelPackName() {
    if (packName.empty() || currentScene != Title) return;
    // Under the title picture, above the typed message, dark on the pale backdrop.
    DrawGdiText(Utf8ToSjis(packName).c_str(), 20, 130, 300, 96, 48, 16);
}
