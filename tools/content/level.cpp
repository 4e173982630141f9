// Level grids: text source to the game's level file, and the build's checks on a level.
#include "tools/content/level.h"

#include <map>

#include "tools/content/text.h"

namespace wlc {

int FixedItemPoints(int objectValue) {
    switch (objectValue) {
    case 20:
        return 1;
    case 21:
        return 5;
    case 22:
        return 10;
    case 23:
        return 100;
    case 24:
        return 500;
    default:
        return 0;
    }
}

namespace {

struct LegendEntry {
    int groundA = -1; // -1: the backdrop of the cell's zone
    int groundB = -1; // used when the cell above holds the same key; -2: no alternative
    int object = 0;
};

bool ParseGround(const std::string& word, LegendEntry& e) {
    if (word == "-") return true;
    const size_t slash = word.find('/');
    if (slash == std::string::npos) {
        e.groundB = -2;
        return ParseInt(word, e.groundA);
    }
    return ParseInt(word.substr(0, slash), e.groundA) &&
           ParseInt(word.substr(slash + 1), e.groundB);
}

struct Zone {
    int x0, y0, x1, y1, ground;
};

} // namespace

bool ParseLevelSource(const std::vector<std::string>& lines, Level& level, std::string& error) {
    std::map<char, LegendEntry> legend;
    std::vector<Zone> zones;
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
        } else if (w[0] == "zone" && w.size() == 6) {
            Zone z{};
            ok = ParseInt(w[1], z.x0) && ParseInt(w[2], z.y0) && ParseInt(w[3], z.x1) &&
                 ParseInt(w[4], z.y1) && ParseInt(w[5], z.ground);
            zones.push_back(z);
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
            int zoneGround = backdrop;
            for (const Zone& z : zones)
                if (col >= z.x0 && col <= z.x1 && row >= z.y0 && row <= z.y1) zoneGround = z.ground;
            int g = e.groundA < 0 ? zoneGround : e.groundA;
            if (e.groundB >= 0 && row > 0 && grid[row - 1][col] == key) g = e.groundB;
            level.ground[row * kLevelColumns + col] = static_cast<int16_t>(g);
            level.object[row * kLevelColumns + col] = static_cast<int16_t>(e.object);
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
    if (bytes.size() != kLevelFileSize) {
        error = "a level file is 20002 bytes, this one " + std::to_string(bytes.size());
        return false;
    }
    if (bytes[0] != kLevelColumns || bytes[1] != kLevelRows) {
        error = "width and height bytes must be 100 and 50";
        return false;
    }
    for (int i = 0; i < kLevelCells; ++i) {
        level.ground[i] = static_cast<int16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        level.object[i] = static_cast<int16_t>(bytes[kObjectLayerOffset + 2 * i] |
                                               (bytes[kObjectLayerOffset + 1 + 2 * i] << 8));
    }
    return true;
}

bool TargetReachableExactly(const Level& level) {
    if (level.target <= 0) return false;
    std::vector<bool> sums(static_cast<size_t>(level.target) + 1, false);
    sums[0] = true;
    for (int16_t v : level.object) {
        const int p = FixedItemPoints(v);
        if (p == 0) continue;
        for (int s = level.target; s >= p; --s)
            if (sums[s - p]) sums[s] = true;
    }
    return sums[level.target];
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
            o == 0 || o == kSolid || (o >= kFirstItem && o <= kLastItem) ||
            (o > 1 && o < static_cast<int>(rules.objectDefined.size()) && rules.objectDefined[o]);
        if (!objectOk) {
            errors.push_back("object value " + std::to_string(o) + " is not defined" + cell);
            break;
        }
    }
    const int col = level.startX / 32, row = level.startY / 32;
    if (level.startX < 0 || level.startY < 0 || col >= kLevelColumns || row >= kLevelRows) {
        errors.push_back("the start lies outside the level");
    } else if (level.object[row * kLevelColumns + col] == kSolid) {
        errors.push_back("the start lies inside a solid cell");
    } else {
        bool ground = false;
        for (int r = row + 1; r < kLevelRows && !ground; ++r)
            ground = level.object[r * kLevelColumns + col] == kSolid;
        if (!ground) errors.push_back("no solid ground below the start");
    }
    if (!TargetReachableExactly(level))
        errors.push_back("the fixed-value items cannot make the target " +
                         std::to_string(level.target) + " exactly");
    return errors.size() == before;
}

} // namespace wlc
