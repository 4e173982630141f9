// Level grids: text source to the game's level file, and the build's checks on a level.
#include "tools/content/level.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "core/viewlayout.h"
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

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kWorldW = kLevelColumns * kCellSize, kWorldH = kLevelRows * kCellSize;

bool SolidAt(const Level& level, int px, int py) {
    if (px < 0 || py < 0 || px >= kWorldW || py >= kWorldH) return false;
    return level.object[(py / kCellSize) * kLevelColumns + px / kCellSize] == kCellSolid;
}

// The camera's rule of game/player.cpp for one axis: inside the band the offset follows the
// foot point; beyond an edge it keeps the value of the last frame inside, one pixel in from it.
int Follow(int p, int bandLow, int bandHigh, int anchor) {
    const int low = bandLow - kCatOrigin, high = bandHigh - kCatOrigin;
    if (p <= low) return anchor - (low + 1);
    if (p >= high) return anchor - (high - 1);
    return anchor - p;
}
int FollowX(int x) { return Follow(x, kCameraBandLeft, kCameraBandRight, kCameraAnchorX); }
int FollowY(int y) { return Follow(y, kCameraBandTop, kCameraBandBottom, kCameraAnchorY); }

// The counters of the head-up display, each with the rectangles it covers.
struct HudPart {
    const char* name;
    std::vector<HudRect> rects;
};
std::vector<HudPart> HudParts() {
    std::vector<HudPart> parts;
    for (const HudCounter* c : {&kHudScore, &kHudPointsLeft, &kHudTime})
        parts.push_back({c->name, {HudCounterLabel(*c), HudCounterDigits(*c)}});
    // The bar at its widest: the charge ceiling of the items and the one step past it a frame
    // of 1/60 s may add.
    parts.push_back({"jump power", {HudPowerLabel(), HudPowerBar(kItemChargeCap + 8)}});
    return parts;
}

int Overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// Pixels of the screen rectangle (x, y, 32 x 32) that the rectangles cover, each counted once.
int CoveredPixels(const std::vector<int>& table, int x, int y) {
    const int x0 = std::clamp(x, 0, kScreenW), x1 = std::clamp(x + kCellSize, 0, kScreenW);
    const int y0 = std::clamp(y, 0, kScreenH), y1 = std::clamp(y + kCellSize, 0, kScreenH);
    auto at = [&](int px, int py) { return table[py * (kScreenW + 1) + px]; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

struct StillView {
    int scrollX, scrollY;
    int catX, catY; // a place of the cat that gives it
    bool operator<(const StillView& o) const {
        return std::make_pair(scrollX, scrollY) < std::make_pair(o.scrollX, o.scrollY);
    }
};

// The views the camera holds while the cat moves on: the foot point below or above the
// vertical band (falling down a gap, or high up) while x follows, and beside the horizontal
// band wherever the cat can stand while y follows. A level that starts above the band keeps
// the level start's offset 0 until the cat comes down into it.
std::set<StillView> StillViews(const Level& level) {
    std::set<StillView> views;
    const int below = kCameraBandBottom - kCatOrigin, above = kCameraBandTop - kCatOrigin;
    for (int x = 0; x < kWorldW; ++x) {
        if (!SolidAt(level, x, below)) views.insert({FollowX(x), FollowY(below), x, below});
        if (!SolidAt(level, x, above)) views.insert({FollowX(x), FollowY(above), x, above});
        if (level.startY <= above && !SolidAt(level, x, level.startY))
            views.insert({FollowX(x), 0, x, level.startY});
    }
    for (int x = 0; x < kWorldW; ++x) {
        if (x > kCameraBandLeft - kCatOrigin && x < kCameraBandRight - kCatOrigin) continue;
        for (int y = kCellSize - 1; y < kWorldH; y += kCellSize)
            if (!SolidAt(level, x, y) && SolidAt(level, x, y + 1))
                views.insert({FollowX(x), FollowY(y), x, y});
    }
    return views;
}

} // namespace

void CheckHudCover(const Level& level, std::vector<std::string>& errors) {
    const std::vector<HudPart> parts = HudParts();
    // A summed-area table of the screen's covered pixels.
    std::vector<char> covered(kScreenW * kScreenH, 0);
    for (const HudPart& part : parts)
        for (const HudRect& r : part.rects)
            for (int y = std::max(0, r.y); y < std::min(kScreenH, r.y + r.height); ++y)
                for (int x = std::max(0, r.x); x < std::min(kScreenW, r.x + r.width); ++x)
                    covered[y * kScreenW + x] = 1;
    std::vector<int> table((kScreenW + 1) * (kScreenH + 1), 0);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            table[(y + 1) * (kScreenW + 1) + x + 1] =
                covered[y * kScreenW + x] + table[y * (kScreenW + 1) + x + 1] +
                table[(y + 1) * (kScreenW + 1) + x] - table[y * (kScreenW + 1) + x];
    const std::set<StillView> views = StillViews(level);
    constexpr int kLimit = kCellSize * kCellSize / 4;
    for (int cell = 0; cell < kLevelCells; ++cell) {
        const int o = level.object[cell];
        if (o < kFirstItem || o > kLastItem) continue;
        const int worldX = cell % kLevelColumns * kCellSize,
                  worldY = cell / kLevelColumns * kCellSize;
        int worst = 0;
        const StillView* where = nullptr;
        for (const StillView& v : views) {
            // The level is drawn with its corner at (scrollX - origin, scrollY).
            const int n = CoveredPixels(table, worldX + v.scrollX - kCatOrigin, worldY + v.scrollY);
            if (n > worst) worst = n, where = &v;
        }
        if (worst < kLimit) continue;
        const int x = worldX + where->scrollX - kCatOrigin, y = worldY + where->scrollY;
        const HudPart* most = nullptr;
        int mostPixels = 0;
        for (const HudPart& part : parts) {
            int n = 0;
            for (const HudRect& r : part.rects)
                n += Overlap(x, x + kCellSize, r.x, r.x + r.width) *
                     Overlap(y, y + kCellSize, r.y, r.y + r.height);
            if (n > mostPixels) mostPixels = n, most = &part;
        }
        errors.push_back("item " + std::to_string(o) + " at " + LevelCellName(cell) +
                         " lies under the head-up display's " + most->name + " label (" +
                         std::to_string(worst) + " of its " +
                         std::to_string(kCellSize * kCellSize) +
                         " pixels) while the camera stands still with the cat at " +
                         std::to_string(where->catX) + " " + std::to_string(where->catY));
    }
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
    CheckHudCover(level, errors);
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
