// The verdict on a level: the file's shape and pieces, the exact making of the target and the
// lucky rolls along a route. Called by the program's level options (shell/levelpack.cpp) and by
// the content tool's checks (tools/content/level.cpp).
#include "core/levelcheck.h"
#include <utility>

namespace {

// How many fixed-value items of each item code (index code - kFirstItem) are left.
struct ItemCounts {
    int32_t count[kItemKinds] = {};
};

// Only codes with points in FixedItemPoints are counted, so lucky items, walls and empty cells
// never reach the index code - kFirstItem, which must lie within the array.
ItemCounts CountFixedItems(const int16_t* object) {
    ItemCounts counts;
    for (int32_t i = 0; i < kLevelCells; i++)
        if (FixedItemPoints(object[i]) > 0) counts.count[object[i] - kFirstItem]++;
    return counts;
}

// Every sum from 0 to limit that some of the counted items make: a bounded knapsack, one pass
// over the sums per item code (used[s] is how many of the code's items sum s takes).
std::vector<char> MakeableSums(const ItemCounts& counts, int32_t limit) {
    // The limit must not be negative, because it sizes both tables. The callers see to that:
    // TargetMakeable turns away targets below 1, BiggestFirstPlan passes a rest above 0, and
    // JudgeLevel asks only after TargetMakeable has agreed.
    std::vector<char> sums(static_cast<size_t>(limit) + 1, 0);
    std::vector<int32_t> used(static_cast<size_t>(limit) + 1, 0);
    sums[0] = 1;
    for (int32_t i = 0; i < kItemKinds; i++) {
        const int32_t points = FixedItemPoints(kFirstItem + i);
        if (points == 0 || counts.count[i] == 0) continue;
        // The sums must be walked upwards, because sum s builds on sum s - points of the same
        // pass. With two 5-point items and limit 12, 5 uses one and 10 uses two. A single 3-point
        // item in the next pass adds 3 (from 0) and 8 (from 5), but not 6, since 3 has already
        // used it up.
        for (int32_t s = 0; s <= limit; s++) {
            if (sums[s]) {
                // A sum the earlier codes already make costs none of this code's items. The reset
                // also clears the number left from the previous code's pass, which would otherwise
                // count against this code's stock.
                used[s] = 0;
            } else if (s >= points && sums[s - points] && used[s - points] < counts.count[i]) {
                sums[s] = 1;
                used[s] = used[s - points] + 1;
            }
        }
    }
    return sums;
}

} // namespace

bool ReadLevelImage(const uint8_t* bytes, size_t size, int16_t* ground, int16_t* object,
                    std::string* why) {
    // The size is checked before any byte is read; the fixed offsets below all rely on it.
    if (size != kLevelFileSize) {
        *why = "a level file is " + std::to_string(kLevelFileSize) + " bytes, this one " +
               std::to_string(size);
        return false;
    }
    if (bytes[0] != kLevelColumns || bytes[1] != kLevelRows) {
        *why = "the width and height bytes are " + std::to_string(bytes[0]) + " and " +
               std::to_string(bytes[1]) + ", not " + std::to_string(kLevelColumns) + " and " +
               std::to_string(kLevelRows);
        return false;
    }
    for (int32_t i = 0; i < kLevelCells; i++) {
        // Values are stored low byte first. The bytes FF FF become -1, which the range check below
        // then refuses.
        ground[i] = static_cast<int16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        object[i] = static_cast<int16_t>(bytes[kObjectLayerOffset + 2 * i] |
                                         (bytes[kObjectLayerOffset + 1 + 2 * i] << 8));
    }
    // The first bad cell in row order is the one named, ground before object within a cell. Both
    // arrays are already filled by then, so after false their contents must not be used as a
    // level.
    for (int32_t i = 0; i < kLevelCells; i++)
        for (const auto& [layer, values] : {std::pair{"ground", ground}, {"object", object}})
            if (values[i] < 0 || values[i] >= kKnownPieceValues) {
                *why = std::string(layer) + " value " + std::to_string(values[i]) + " at " +
                       LevelCellName(i) + " is no piece the game knows (0 to " +
                       std::to_string(kKnownPieceValues - 1) + ")";
                return false;
            }
    return true;
}

bool StartInsideWall(const int16_t* object, int32_t x, int32_t y) {
    constexpr int32_t kWidth = kLevelColumns * kCellSize, kHeight = kLevelRows * kCellSize;
    // y is the edge just below the cat's lowest pixel row, y - 1, so it may equal the level's
    // height but not be 0. Passing this test also keeps every index below within the grid.
    if (x < 0 || x >= kWidth || y < 1 || y > kHeight) return true;
    const int32_t column = x / kCellSize;
    // Steps of half a cell cannot jump over a cell. Rows above the level's top count as open: at y
    // = 1 only pixel row 0 is tested.
    for (int32_t py = y - 1; py >= y - 64; py -= kCellSize / 2) {
        if (py < 0) break;
        if (object[(py / kCellSize) * kLevelColumns + column] == kCellSolid) return true;
    }
    // The steps start from y - 1 and may stop short of the head, so its topmost row y - 64 gets a
    // test of its own.
    return y - 64 >= 0 && object[((y - 64) / kCellSize) * kLevelColumns + column] == kCellSolid;
}

bool TargetMakeable(const int16_t* object, int32_t target) {
    // A target of 0 would count as makeable with no items at all, and a negative one would give
    // the table a wrong size.
    if (target <= 0) return false;
    return MakeableSums(CountFixedItems(object), target)[target] != 0;
}

std::vector<int32_t> BiggestFirstPlan(const int16_t* object, int32_t target) {
    // This is what makes the loop below work: the rest is makeable at the start, and each round
    // leaves one that the smaller codes can make, so the plan always adds up to the target.
    if (!TargetMakeable(object, target)) return {};
    const ItemCounts all = CountFixedItems(object);
    // Item codes by their points, biggest first.
    int32_t order[kItemKinds];
    int32_t n = 0;
    for (int32_t i = 0; i < kItemKinds; i++)
        if (FixedItemPoints(kFirstItem + i) > 0) order[n++] = i;
    for (int32_t a = 0; a < n; a++)
        for (int32_t b = a + 1; b < n; b++)
            if (FixedItemPoints(kFirstItem + order[b]) > FixedItemPoints(kFirstItem + order[a])) {
                const int32_t t = order[a];
                order[a] = order[b];
                order[b] = t;
            }
    // Of each code as many as leave a rest the smaller codes can still make.
    std::vector<int32_t> plan;
    int32_t rest = target;
    for (int32_t g = 0; g < n && rest > 0; g++) {
        ItemCounts smaller;
        for (int32_t h = g + 1; h < n; h++)
            smaller.count[order[h]] = all.count[order[h]];
        const std::vector<char> below = MakeableSums(smaller, rest);
        const int32_t code = kFirstItem + order[g];
        const int32_t points = FixedItemPoints(code);
        int32_t take = all.count[order[g]];
        // The cap keeps rest - take * points from going negative, as it is used as an index below.
        if (take > rest / points) take = rest / points;
        // Taking as many as possible can block the target. With one 50 and three 20s for a target
        // of 60, taking the 50 leaves 10, which the 20s cannot make. So take drops to 0, and the
        // next round takes all three 20s.
        while (take > 0 && !below[rest - take * points])
            take--;
        for (int32_t i = 0; i < kLevelCells && take > 0; i++)
            if (object[i] == code) {
                plan.push_back(i);
                rest -= points;
                take--;
            }
    }
    return plan;
}

std::vector<LevelFault> JudgeLevel(const int16_t* object, int32_t target,
                                   const std::vector<int32_t>* route) {
    // A null route and an empty one are treated alike: the level is judged by the biggest-first
    // plan.
    const bool designed = route && !route->empty();
    // Every later fault starts as a copy of this one, so designedRoute and target are always
    // filled in; only the kind and the details change.
    LevelFault base{LevelFaultKind::TargetUnmakeable, designed, target};
    if (!TargetMakeable(object, target)) return {base};
    const std::vector<int32_t> plan = designed ? *route : BiggestFirstPlan(object, target);

    // The route's own checks: fixed-value items only, each once, adding up to the target.
    std::vector<char> taken(kLevelCells, 0);
    int32_t sum = 0;
    for (int32_t cell : plan) {
        LevelFault fault = base;
        fault.cell = cell;
        // A designed route can name a cell off the grid. It is given code 0 instead of being
        // looked up, and must be turned away by the points test before taken is indexed with it.
        const bool inside = cell >= 0 && cell < kLevelCells;
        fault.code = inside ? object[cell] : 0;
        if (FixedItemPoints(fault.code) == 0) {
            fault.kind = LevelFaultKind::RouteTakesNoFixed;
            return {fault};
        }
        if (taken[cell]) {
            fault.kind = LevelFaultKind::RouteTakesTwice;
            return {fault};
        }
        taken[cell] = 1;
        sum += FixedItemPoints(fault.code);
    }
    // Only a designed route can end up here, as BiggestFirstPlan adds up to the target by the way
    // it is built.
    if (sum != target) {
        LevelFault fault = base;
        fault.kind = LevelFaultKind::RouteMissesTarget;
        fault.score = sum;
        return {fault};
    }

    // The rolls: the first one of each lucky code that fails, in route order, then roll order.
    // Where the item lies does not matter, so each code is judged once.
    struct Failure {
        // step is how many route items were taken before the failing roll, and score is what those
        // items made.
        bool failed = false;
        int32_t step = 0, score = 0, roll = 0, missing = 0;
    };
    Failure failures[kItemKinds];
    bool anyLucky = false;
    for (int32_t i = 0; i < kLevelCells; i++)
        anyLucky = anyLucky || LuckyItemMaxRoll(object[i]) >= 0;
    ItemCounts left = CountFixedItems(object);
    int32_t score = 0;
    // Round k judges the moment after the first k items. The state after the last item needs no
    // round, because the target is reached there. Without lucky items the whole loop is skipped.
    for (size_t k = 0; anyLucky && k < plan.size(); k++) {
        const std::vector<char> sums = MakeableSums(left, target);
        for (int32_t i = 0; i < kItemKinds; i++) {
            const int32_t maxRoll = LuckyItemMaxRoll(kFirstItem + i);
            // A code that is not lucky has a negative maxRoll, so its loop never runs. Once a code
            // has failed, later rounds skip it and its first failure stands.
            for (int32_t roll = 0; roll <= maxRoll && !failures[i].failed; roll++) {
                // With target 100, score 60 and two 20-point items left, roll 0 leaves 40, which
                // can be made. Roll 1 leaves 39, which cannot, and is recorded. A roll that hits
                // the target exactly leaves 0 and is fine.
                const int32_t missing = target - score - roll;
                if (missing <= 0 || sums[missing]) continue;
                failures[i] = {true, static_cast<int32_t>(k), score, roll, missing};
            }
        }
        // The item leaves the stock only after its round is judged, so the stock and the score
        // describe the same moment. The route checks above guarantee that the code is a
        // fixed-value item.
        left.count[object[plan[k]] - kFirstItem]--;
        score += FixedItemPoints(object[plan[k]]);
    }
    std::vector<LevelFault> faults;
    // Each cell holding a failed code gets its own fault. Three cells with the same lucky code
    // give three faults that differ only in cell. The test for a lucky code comes first, because
    // other codes may lie outside the failures array.
    for (int32_t cell = 0; cell < kLevelCells; cell++) {
        const int32_t code = object[cell];
        if (LuckyItemMaxRoll(code) < 0 || !failures[code - kFirstItem].failed) continue;
        const Failure& f = failures[code - kFirstItem];
        LevelFault fault = base;
        fault.kind = LevelFaultKind::LuckyRoll;
        fault.cell = cell;
        fault.code = code;
        fault.step = f.step;
        fault.score = f.score;
        fault.roll = f.roll;
        fault.missing = f.missing;
        faults.push_back(fault);
    }
    return faults;
}

std::string LevelCellName(int32_t cell) {
    // Columns and rows count from 0: with 100 columns, cell 205 is column 5 row 2.
    return "column " + std::to_string(cell % kLevelColumns) + " row " +
           std::to_string(cell / kLevelColumns);
}

std::string DescribeLevelFault(const LevelFault& f) {
    const std::string route = f.designedRoute ? "the route" : "the biggest-first plan";
    switch (f.kind) {
    case LevelFaultKind::TargetUnmakeable:
        return "the fixed-value items cannot make the target " + std::to_string(f.target) +
               " exactly";
    case LevelFaultKind::RouteTakesNoFixed:
        return route + "'s " + LevelCellName(f.cell) +
               (LuckyItemMaxRoll(f.code) >= 0 ? " is a lucky item" : " holds no item") +
               "; the designed route takes fixed-value items only";
    case LevelFaultKind::RouteTakesTwice:
        return route + " takes " + LevelCellName(f.cell) + " twice";
    case LevelFaultKind::RouteMissesTarget:
        return "the designed route makes " + std::to_string(f.score) + ", not the target " +
               std::to_string(f.target);
    case LevelFaultKind::LuckyRoll:
        return "lucky item " + std::to_string(f.code) + " (rolls 0-" +
               std::to_string(LuckyItemMaxRoll(f.code)) + ") at " + LevelCellName(f.cell) +
               ", taken after " + route + "'s first " + std::to_string(f.step) + " items (score " +
               std::to_string(f.score) + "), rolling " + std::to_string(f.roll) + " leaves " +
               std::to_string(f.missing) +
               " to make, which the fixed-value items still in the level cannot make exactly";
    }
    return "";
}
