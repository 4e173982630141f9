// The verdict on one level file of the command line (--check-level).
#include "shell/levelpack.h"
#include <cstdio>
#include <string>
#include <vector>
#include "core/levelcheck.h"
#include "core/levelfiles.h"
#include "core/levelformat.h"

namespace {

// Every line these options print goes through here: standard output for the verdict, standard
// error for refusals and notes, in English (the lines name files, cells and numbers).
void SayLine(std::FILE* to, const std::string& line) { std::fprintf(to, "%s\n", line.c_str()); }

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
