// The level options of the command line: --check-level judges one level file and ends without a
// window, --levels plays the level files of a folder (a level pack) and names the pack on the
// title. The program entry calls them; the verdict itself is core/levelcheck.h.
#pragma once
#include <cstdint>
#include <string>

// The exit codes of --check-level.
constexpr int kLevelAlwaysFinishable = 0;
constexpr int kLevelNotAlwaysFinishable = 1;
constexpr int kNotALevel = 2;

// --check-level FILE [--target N]: prints the verdict on standard output and returns its exit
// code; a file that is no level is named on standard error with the reason. target -1 takes the
// level table's target for a file named like one of the table's (map1.dat ... map4.dat), else
// the first level's.
int CheckLevelFile(const std::string& file, int64_t target);

// --levels DIR: writes the pack's files and targets into playedLevels (game/state.h), from
// DIR/map1.dat ... map4.dat and DIR/pack.ini. A level file missing there stays the game's own
// (a line on standard error says so). False, after a message on standard error, when a file
// there is no level or pack.ini cannot be read; nothing is played then.
bool UseLevelPack(const std::string& dir);

// Paints the pack's name over the title picture; nothing without a pack name. Called after the
// scene step, by the shell's frame extras.
void DrawLevelPackName();
