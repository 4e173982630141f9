// The level format and the facts that the game, the content tool and the tests share: the grid
// and its 20002-byte file, the object values with a meaning, the items' codes and points, and
// the table of the four levels. It includes nothing of the project, so the content tool can read
// it too.
#pragma once
#include <cstddef>
#include <cstdint>

// The grid: 100 x 50 cells of 32 x 32 pixels (a 3200 x 1600 pixel world).
inline constexpr int32_t kLevelColumns = 100;
inline constexpr int32_t kLevelRows = 50;
inline constexpr int32_t kLevelCells = kLevelColumns * kLevelRows;
inline constexpr int32_t kCellSize = 32;

// The file: a width byte and a height byte, then the ground layer and the object layer, each
// 5000 signed 16-bit little-endian cells, row by row.
inline constexpr size_t kLevelFileSize = 2 + 2 * 2 * kLevelCells;
static_assert(kLevelFileSize == 20002, "width byte, height byte, two layers of 16-bit cells");
inline constexpr size_t kObjectLayerOffset = 2 + 2 * kLevelCells;
static_assert(kObjectLayerOffset == 10002);

// Object-layer values with a meaning of their own: a solid cell, the items, and the values from
// kFirstHiddenObject up, which the draw leaves out.
inline constexpr int32_t kCellSolid = 1;
inline constexpr int32_t kFirstItem = 20;
inline constexpr int32_t kLastItem = 32;
inline constexpr int32_t kFirstHiddenObject = 220;

// What taking an item does.
enum class ItemEffect : uint8_t {
    Points,       // score += amount
    RandomPoints, // score += GameRand() % amount
    AddTime,      // timeLeft += amount, at most kItemTimeCap
    RaiseCharge,  // maxCharge += amount while below kItemChargeCap
    AddJump,      // maxJumps += amount while below kItemJumpCap
    Spring,       // bounce = kSpringBounce
    TakeTime,     // timeLeft -= amount, without a floor
};

struct ItemRule {
    int32_t code; // the object value in the level
    ItemEffect effect;
    int32_t amount;
};

// The items, by object value from kFirstItem to kLastItem.
inline constexpr ItemRule kItemRules[] = {
    {20, ItemEffect::Points, 1},         {21, ItemEffect::Points, 5},
    {22, ItemEffect::Points, 10},        {23, ItemEffect::Points, 100},
    {24, ItemEffect::Points, 500},       {25, ItemEffect::AddTime, 100},
    {26, ItemEffect::RaiseCharge, 50},   {27, ItemEffect::AddJump, 1},
    {28, ItemEffect::AddTime, 300},      {29, ItemEffect::Spring, 0},
    {30, ItemEffect::RandomPoints, 100}, {31, ItemEffect::RandomPoints, 300},
    {32, ItemEffect::TakeTime, 100},
};
inline constexpr int kItemKinds = sizeof kItemRules / sizeof kItemRules[0];

constexpr bool ItemCodesRunWithoutGap() {
    for (int i = 0; i < kItemKinds; i++)
        if (kItemRules[i].code != kFirstItem + i) return false;
    return kItemKinds == kLastItem - kFirstItem + 1;
}
static_assert(ItemCodesRunWithoutGap(), "the items' codes run from kFirstItem to kLastItem");

// The item of an object value; null for a value that is no item.
constexpr const ItemRule* FindItemRule(int32_t code) {
    return code >= kFirstItem && code <= kLastItem ? &kItemRules[code - kFirstItem] : nullptr;
}

// The points an item always gives: 0 for items whose points are drawn or that give none.
// (Both read the table by index, not through FindItemRule: GCC's null-pointer sanitizer makes a
// pointer test unusable in a constant expression.)
constexpr int32_t FixedItemPoints(int32_t code) {
    if (code < kFirstItem || code > kLastItem) return 0;
    const ItemRule& item = kItemRules[code - kFirstItem];
    return item.effect == ItemEffect::Points ? item.amount : 0;
}

// The highest roll of a lucky item (30 gives 0-99, 31 gives 0-299); -1 for any other value.
// This and FixedItemPoints index the table rather than test FindItemRule's pointer: in the
// sanitizer build GCC's null checks make such a test no constant expression, which the
// static_assert below needs.
constexpr int32_t LuckyItemMaxRoll(int32_t code) {
    if (code < kFirstItem || code > kLastItem) return -1;
    const ItemRule& item = kItemRules[code - kFirstItem];
    return item.effect == ItemEffect::RandomPoints ? item.amount - 1 : -1;
}
static_assert(LuckyItemMaxRoll(30) == 99 && LuckyItemMaxRoll(31) == 299);

// The four levels: file, target, music track and the cat's start point. The level sources
// (content/levels/mapN.txt) repeat the start and the target; the content build checks them
// against this table.
struct LevelEntry {
    const char* file;
    int32_t target; // the level is cleared when the score equals it exactly
    uint8_t track;  // jukebox track played during the level
    int32_t startX, startY;
};

inline constexpr int kLevelCount = 4;
inline constexpr LevelEntry kLevels[kLevelCount] = {
    {"data/map1.dat", 1980, 1, 300, 1300},
    {"data/map2.dat", 3980, 2, 300, 1300},
    {"data/map3.dat", 5980, 3, 300, 1300},
    {"data/map4.dat", 5980, 1, 1568, 224},
};
