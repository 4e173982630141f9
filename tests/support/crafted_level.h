// The text source of a small crafted level for the level checks' tests: a floor under row 40,
// the items (legend letters) from column 2 of row 40, the given target and route line.
#pragma once
#include <string>
#include <vector>

inline std::vector<std::string> CraftedLevelSource(int target, const std::string& route,
                                                   const std::string& items) {
    std::vector<std::string> lines = {"start 40 1248", "target " + std::to_string(target),
                                      route,           "legend",
                                      ". - 0",         "# 5 1",
                                      "1 - 20",        "5 - 21",
                                      "t - 22",        "h - 23",
                                      "F - 24",        "? - 30",
                                      "! - 31",        "end",
                                      "grid"};
    for (int r = 0; r < 50; ++r) {
        std::string row(100, r > 40 ? '#' : '.');
        if (r == 40) row.replace(2, items.size(), items);
        lines.push_back(row);
    }
    lines.push_back("end");
    return lines;
}
