// The level files a player keeps: a level file read whole and shaped into its layers, the
// pack.ini beside it (the pack's name, each level's target and start) and the level image the
// editor writes. Read by --levels and --check-level (shell/levelpack.cpp) and the level editor.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/levelformat.h"

// Reads a level file and shapes it into its two layers (kLevelCells cells each); false with the
// reason when it cannot be read or is no level (core/levelcheck.h, ReadLevelImage).
bool ReadLevelFile(const std::string& path, int16_t* ground, int16_t* object, std::string* why);
// The 20002 bytes of a level file for two layers: the width and height bytes, then the layers.
std::vector<uint8_t> LevelImage(const int16_t* ground, const int16_t* object);

// pack.ini: "key = value" lines, blank lines and lines starting with '#' or ';'. The keys: name;
// target1 ... target4 and start1 ... start4 (the target and the cat's start "X Y" of map1.dat ...
// map4.dat); target.NAME and start.NAME for a level file of any other NAME.
struct PackLine {
    std::string key; // empty for a blank or comment line, kept as it was in `text`
    std::string value;
    std::string text;
};
struct PackFile {
    std::vector<PackLine> lines;
};
// A missing file reads as an empty one. False with the line's fault in *why.
bool ReadPackFile(const std::string& path, PackFile* out, std::string* why);
bool ParsePackText(const std::string& text, PackFile* out, std::string* why);
// The value of key, or "" when the file has none.
std::string PackValue(const PackFile& pack, const std::string& key);
// Sets key's line (the first of that key), or adds one at the end.
void SetPackValue(PackFile* pack, const std::string& key, const std::string& value);
std::string FormatPackFile(const PackFile& pack);
// The key of a level file's target or start ("target" or "start") in its folder's pack.ini.
std::string PackKey(const std::string& fact, const std::string& levelPath);
// "X Y" with X within the level's 3200 pixels and Y within its 1600; false for anything else.
bool ParseStartValue(const std::string& value, int32_t* x, int32_t* y);
// A target from 1 to 99999, the most the head-up display shows.
bool ParseTargetValue(const std::string& value, int32_t* target);

// The file's own name and its folder ("." when it names none).
std::string LevelFileName(const std::string& path);
std::string LevelFolder(const std::string& path);
// The level table's entry whose file has the name of path (map1.dat ... map4.dat), or null.
const LevelEntry* LevelTableEntryNamed(const std::string& path);

// The player's level folder: levels/ beside the settings file. The editor's --edit 1 ... 4 copies
// go to its folder "mine"; each of its folders holding a level file is a pack to choose.
std::string PlayerLevelFolder();
// The packs there (folders with at least one of map1.dat ... map4.dat), sorted by name.
std::vector<std::string> PlayerLevelPacks();
