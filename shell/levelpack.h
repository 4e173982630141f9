// The level option of the command line that needs no game: --check-level judges one level file
// and ends without a window. The program entry calls it; the verdict itself is core/levelcheck.h.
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
