// The items a level's object layer holds, by object value: the points, sound and effect of each,
// read by the cat's rules (game/player.cpp) and by the replay planner.
#pragma once
#include <cstdint>
#include "game/player.h"

enum class ItemEffect : uint8_t {
    Points,       // score += amount
    RandomPoints, // score += GameRand() % amount
    AddTime,      // timeLeft += amount, at most kItemTimeCap
    RaiseCharge,  // maxCharge += amount while below kItemChargeCap
    AddJump,      // maxJumps += amount while below kItemJumpCap
    Spring,       // bounce = kSpringBounce
    TakeTime,     // timeLeft -= amount, without a floor
};

struct ItemKind {
    int32_t code; // the object value in the level
    ItemEffect effect;
    int32_t amount;
    int sound; // played also when the effect is at its cap
};

constexpr int32_t kItemTimeCap = 999;
constexpr int32_t kItemChargeCap = 600;
constexpr int32_t kItemJumpCap = 5;
constexpr float kSpringBounce = -0.8f;

constexpr ItemKind kItems[] = {
    {20, ItemEffect::Points, 1, kSoundPoints},
    {21, ItemEffect::Points, 5, kSoundPoints},
    {22, ItemEffect::Points, 10, kSoundPoints},
    {23, ItemEffect::Points, 100, kSoundPoints},
    {24, ItemEffect::Points, 500, kSoundPoints},
    {25, ItemEffect::AddTime, 100, kSoundTimeBonus},
    {26, ItemEffect::RaiseCharge, 50, kSoundCharge},
    {27, ItemEffect::AddJump, 1, kSoundExtraJump},
    {28, ItemEffect::AddTime, 300, kSoundTimeBonus},
    {29, ItemEffect::Spring, 0, kSoundSpring},
    {30, ItemEffect::RandomPoints, 100, kSoundPoints},
    {31, ItemEffect::RandomPoints, 300, kSoundPoints},
    {32, ItemEffect::TakeTime, 100, kSoundTimePenalty},
};
constexpr int32_t kFirstItemCode = 20;
constexpr int kItemKinds = sizeof kItems / sizeof kItems[0];
static_assert(kItemKinds == 13, "object values 20 to 32 are items");

// The item of an object value; null for a value that is no item.
constexpr const ItemKind* FindItem(int32_t code) {
    for (const ItemKind& item : kItems)
        if (item.code == code) return &item;
    return nullptr;
}
static_assert(FindItem(kFirstItemCode - 1) == nullptr &&
                  FindItem(kFirstItemCode + kItemKinds) == nullptr &&
                  kItems[kItemKinds - 1].code == kFirstItemCode + kItemKinds - 1,
              "the items' codes run from kFirstItemCode without a gap");

// The points an item always gives: 0 for items whose points are drawn or that give none.
constexpr int32_t FixedItemPoints(int32_t code) {
    for (const ItemKind& item : kItems)
        if (item.code == code && item.effect == ItemEffect::Points) return item.amount;
    return 0;
}
