// Level grids: text source to the game's level file, and the build's checks on a level.
#include "tools/content/level.h"

#include <algorithm>
#include <map>

#include "tools/content/text.h"

namespace wlc {

namespace {

// Ground of a legend key: by depth (how many cells of the same key stand right above), a list
// of choices, one picked per cell by a fixed hash so that a wall or a field does not repeat one
// tile. The last depth holds for everything deeper. Empty: the backdrop of the cell's zone.
struct LegendEntry {
    std::vector<std::vector<int>> ground;
    int object = 0;
};

// "-", or depths separated by '/', each a tile or choices separated by '|': "5/6|7/26".
bool ParseGround(const std::string& word, LegendEntry& e) {
    if (word == "-") return true;
    std::vector<int> choices;
    std::string number;
    for (size_t i = 0; i <= word.size(); ++i) {
        if (i < word.size() && word[i] != '/' && word[i] != '|') {
            number += word[i];
            continue;
        }
        int v = 0;
        if (!ParseInt(number, v)) return false;
        number.clear();
        choices.push_back(v);
        if (i == word.size() || word[i] == '/') {
            e.ground.push_back(choices);
            choices.clear();
        }
    }
    return true;
}

// The same cell always gets the same choice, whatever else changes in the level.
size_t CellHash(int col, int row) {
    uint32_t h = static_cast<uint32_t>(col) * 73856093u ^ static_cast<uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// A rectangle of backdrop: its tiles repeat left to right from its first column, so that a
// picture several tiles wide (a line of hills, a town) can stand behind the level.
struct Zone {
    int x0, y0, x1, y1;
    std::vector<int> tiles;
};

// One word of a route line: "COL,ROW" is one cell, "COL0-COL1,ROW" every item of that stretch of
// a row, taken from COL0 towards COL1.
struct RouteStretch {
    int fromCol, toCol, row;
};

bool ParseRouteWord(const std::string& word, RouteStretch& r) {
    const size_t comma = word.find(',');
    if (comma == std::string::npos || !ParseInt(word.substr(comma + 1), r.row)) return false;
    const std::string cols = word.substr(0, comma);
    const size_t dash = cols.find('-', 1);
    if (dash == std::string::npos) {
        if (!ParseInt(cols, r.fromCol)) return false;
        r.toCol = r.fromCol;
    } else if (!ParseInt(cols.substr(0, dash), r.fromCol) ||
               !ParseInt(cols.substr(dash + 1), r.toCol)) {
        return false;
    }
    return r.row >= 0 && r.row < kLevelRows && r.fromCol >= 0 && r.fromCol < kLevelColumns &&
           r.toCol >= 0 && r.toCol < kLevelColumns;
}

} // namespace

bool ParseLevelSource(const std::vector<std::string>& lines, Level& level, std::string& error) {
    std::map<char, LegendEntry> legend;
    std::vector<Zone> zones;
    std::vector<RouteStretch> route;
    int backdrop = 0;
    std::vector<std::string> grid;
    enum { kTop, kLegend, kGrid } mode = kTop;
    bool haveStart = false, haveTarget = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (mode == kGrid) {
            if (line == "end") {
                mode = kTop;
                continue;
            }
            grid.push_back(line);
            continue;
        }
        if (mode == kLegend) {
            if (line == "end") {
                mode = kTop;
                continue;
            }
            if (line.empty() || line[0] == '\t') continue;
            // A legend line: the key character, a blank, then ground and object values.
            if (line.size() < 3 || line[1] != ' ') {
                error = where + "legend lines are: KEY GROUND OBJECT";
                return false;
            }
            const std::vector<std::string> w = SplitWords(line.substr(2));
            LegendEntry e;
            if (w.size() < 2 || !ParseGround(w[0], e) || !ParseInt(w[1], e.object)) {
                error = where + "legend lines are: KEY GROUND OBJECT";
                return false;
            }
            legend[line[0]] = e;
            continue;
        }
        const std::vector<std::string> w = SplitWords(line);
        if (w.empty()) continue;
        bool ok = true;
        if (w[0] == "start" && w.size() == 3) {
            ok = ParseInt(w[1], level.startX) && ParseInt(w[2], level.startY);
            haveStart = ok;
        } else if (w[0] == "target" && w.size() == 2) {
            ok = ParseInt(w[1], level.target);
            haveTarget = ok;
        } else if (w[0] == "backdrop" && w.size() == 2) {
            ok = ParseInt(w[1], backdrop);
        } else if (w[0] == "zone" && w.size() >= 6) {
            Zone z{};
            ok = ParseInt(w[1], z.x0) && ParseInt(w[2], z.y0) && ParseInt(w[3], z.x1) &&
                 ParseInt(w[4], z.y1);
            for (size_t i = 5; i < w.size() && ok; ++i) {
                z.tiles.push_back(0);
                ok = ParseInt(w[i], z.tiles.back());
            }
            zones.push_back(z);
        } else if (w[0] == "route" && w.size() >= 2) {
            for (size_t i = 1; i < w.size() && ok; ++i) {
                RouteStretch r{};
                ok = ParseRouteWord(w[i], r);
                route.push_back(r);
            }
        } else if (w[0] == "legend" && w.size() == 1) {
            mode = kLegend;
        } else if (w[0] == "grid" && w.size() == 1) {
            mode = kGrid;
        } else {
            ok = false;
        }
        if (!ok) {
            error = where + "cannot read \"" + line + "\"";
            return false;
        }
    }
    if (!haveStart || !haveTarget) {
        error = "a level needs its start and target lines";
        return false;
    }
    if (grid.size() != kLevelRows) {
        error = "the grid has " + std::to_string(grid.size()) + " rows, not 50";
        return false;
    }
    for (int row = 0; row < kLevelRows; ++row) {
        if (grid[row].size() != kLevelColumns) {
            error = "grid row " + std::to_string(row) + " has " + std::to_string(grid[row].size()) +
                    " cells, not 100";
            return false;
        }
        for (int col = 0; col < kLevelColumns; ++col) {
            const char key = grid[row][col];
            const auto it = legend.find(key);
            if (it == legend.end()) {
                error = "grid row " + std::to_string(row) + " column " + std::to_string(col) +
                        ": key '" + std::string(1, key) + "' is not in the legend";
                return false;
            }
            const LegendEntry& e = it->second;
            int g = backdrop;
            if (e.ground.empty()) {
                for (const Zone& z : zones)
                    if (col >= z.x0 && col <= z.x1 && row >= z.y0 && row <= z.y1)
                        g = z.tiles[static_cast<size_t>(col - z.x0) % z.tiles.size()];
            } else {
                size_t depth = 0;
                while (depth < static_cast<size_t>(row) && grid[row - 1 - depth][col] == key)
                    ++depth;
                const std::vector<int>& choices = e.ground[std::min(depth, e.ground.size() - 1)];
                g = choices[CellHash(col, row) % choices.size()];
            }
            level.ground[row * kLevelColumns + col] = static_cast<int16_t>(g);
            level.object[row * kLevelColumns + col] = static_cast<int16_t>(e.object);
        }
    }
    // A single cell is taken as written (the checks judge it); a stretch holds its items.
    level.route.clear();
    for (const RouteStretch& r : route) {
        const int step = r.toCol >= r.fromCol ? 1 : -1;
        for (int col = r.fromCol;; col += step) {
            const int cell = r.row * kLevelColumns + col;
            const int o = level.object[cell];
            if (r.fromCol == r.toCol || FixedItemPoints(o) > 0 || LuckyItemMaxRoll(o) >= 0)
                level.route.push_back(cell);
            if (col == r.toCol) break;
        }
    }
    return true;
}

std::vector<uint8_t> EncodeLevel(const Level& level) {
    std::vector<uint8_t> out;
    out.reserve(kLevelFileSize);
    out.push_back(kLevelColumns);
    out.push_back(kLevelRows);
    for (const auto* layer : {&level.ground, &level.object})
        for (int16_t v : *layer) {
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
        }
    return out;
}

bool DecodeLevel(const std::vector<uint8_t>& bytes, Level& level, std::string& error) {
    return ReadLevelImage(bytes.data(), bytes.size(), level.ground.data(), level.object.data(),
                          &error);
}

bool TargetReachableExactly(const Level& level) {
    return TargetMakeable(level.object.data(), level.target);
}

void CheckRoute(const Level& level, std::vector<std::string>& errors) {
    if (level.route.empty()) {
        errors.push_back("the level names no designed route (route lines)");
        return;
    }
    for (const LevelFault& fault : JudgeLevel(level.object.data(), level.target, &level.route))
        errors.push_back(DescribeLevelFault(fault));
}

bool ValidateLevel(const Level& level, const TileRules& rules, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    for (int i = 0; i < kLevelCells; ++i) {
        const int g = level.ground[i], o = level.object[i];
        const std::string cell = " at column " + std::to_string(i % kLevelColumns) + " row " +
                                 std::to_string(i / kLevelColumns);
        if (g < 0 || g >= static_cast<int>(rules.groundDefined.size()) || !rules.groundDefined[g]) {
            errors.push_back("ground value " + std::to_string(g) + " has no tile" + cell);
            break;
        }
        const bool objectOk =
            o == 0 || o == kCellSolid || (o >= kFirstItem && o <= kLastItem) ||
            (o > 1 && o < static_cast<int>(rules.objectDefined.size()) && rules.objectDefined[o]);
        if (!objectOk) {
            errors.push_back("object value " + std::to_string(o) + " is not defined" + cell);
            break;
        }
    }
    const int col = level.startX / kCellSize, row = level.startY / kCellSize;
    if (level.startX < 0 || level.startY < 0 || col >= kLevelColumns || row >= kLevelRows) {
        errors.push_back("the start lies outside the level");
    } else if (level.object[row * kLevelColumns + col] == kCellSolid) {
        errors.push_back("the start lies inside a solid cell");
    } else {
        bool ground = false;
        for (int r = row + 1; r < kLevelRows && !ground; ++r)
            ground = level.object[r * kLevelColumns + col] == kCellSolid;
        if (!ground) errors.push_back("no solid ground below the start");
    }
    if (!TargetReachableExactly(level))
        errors.push_back("the fixed-value items cannot make the target " +
                         std::to_string(level.target) + " exactly");
    else
        CheckRoute(level, errors);
    return errors.size() == before;
}

void CheckAgainstTable(const Level& level, const LevelEntry& entry,
                       std::vector<std::string>& errors) {
    if (level.startX != entry.startX || level.startY != entry.startY)
        errors.push_back("the start " + std::to_string(level.startX) + " " +
                         std::to_string(level.startY) + " is not the level table's " +
                         std::to_string(entry.startX) + " " + std::to_string(entry.startY));
    if (level.target != entry.target)
        errors.push_back("the target " + std::to_string(level.target) +
                         " is not the level table's " + std::to_string(entry.target));
}

} // namespace wlc
