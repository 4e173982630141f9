// Level packs played in place of the game's levels, and the pack's name on the title.
#include "game/levelpack.h"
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
#include "platform/settings/settings.h"

namespace {

// Lifetime: the process; set by UseLevelPack, drawn over the title.
std::string packName;

// The pack's notes and refusals, on standard error in English (they name files, cells and
// numbers).
void SayLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

void UseGameLevels() {
    packName.clear();
    for (int i = 0; i < kLevelCount; i++)
        playedLevels[i] = {kLevels[i].file, kLevels[i].target, kLevels[i].startX,
                           kLevels[i].startY};
}

bool UseLevelPack(const std::string& dir) {
    const std::string ini = dir + "/pack.ini";
    PackFile pack;
    std::string why;
    if (!ReadPackFile(ini, &pack, &why)) {
        SayLine("whiskerleap: " + ini + ": " + why);
        UseGameLevels();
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
            SayLine("whiskerleap: no " + LevelFileName(path) + " in " + dir + "; level " +
                    std::to_string(i + 1) + " is the game's own");
            continue;
        }
        std::vector<int16_t> ground(kLevelCells), object(kLevelCells);
        if (!ReadLevelFile(path, ground.data(), object.data(), &why)) {
            SayLine("whiskerleap: " + path + " is not a level: " + why);
            UseGameLevels();
            return false;
        }
        if (StartInsideWall(object.data(), played.startX, played.startY)) {
            SayLine("whiskerleap: " + path + ": the cat would start inside a wall at " +
                    std::to_string(played.startX) + " " + std::to_string(played.startY) + " (" +
                    LevelCellName((played.startY - 1) / kCellSize * kLevelColumns +
                                  played.startX / kCellSize) +
                    ")");
            UseGameLevels();
            return false;
        }
        // Played all the same: the pack's maker may mean a level that luck can spoil.
        for (const LevelFault& fault : JudgeLevel(object.data(), played.target, nullptr))
            SayLine("whiskerleap: " + path + ": " + DescribeLevelFault(fault));
        played.file = path;
    }
    return true;
}

bool UseChosenLevelPack() {
    if (playerSettings.levelPack.empty()) {
        UseGameLevels();
        return true;
    }
    return UseLevelPack(PlayerLevelFolder() + "/" + playerSettings.levelPack);
}

void DrawLevelPackName() {
    if (packName.empty() || currentScene != Title) return;
    // Under the title picture, above the typed message, dark on the pale backdrop.
    DrawGdiText(Utf8ToSjis(packName).c_str(), 20, 130, 300, 96, 48, 16);
}
