// Level packs: a folder of level files played in place of the game's own (--levels, or the pack
// chosen on the settings screen), and the pack's name over the title.
#pragma once
#include <string>

// Writes the pack's files, targets and starts into playedLevels (game/state.h), from
// DIR/map1.dat ... map4.dat and DIR/pack.ini. A level file missing there stays the game's own (a
// line on standard error says so). False, after a message on standard error, when a file there
// is no level, its start is inside a wall, or pack.ini cannot be read; the game's own levels are
// played then.
bool UseLevelPack(const std::string& dir);
// The game's own levels again, with no pack name.
void UseGameLevels();
// The pack chosen in the settings (playerSettings.levelPack, a folder of the player's level
// folder), or the game's own levels when none is chosen or it cannot be played. The program
// entry calls it at start when --levels is not given, the settings screen when the choice changes.
bool UseChosenLevelPack();

// Paints the pack's name over the title picture; nothing without a pack name. Called after the
// scene step, by the shell's frame extras.
void DrawLevelPackName();
