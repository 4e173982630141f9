// The items a level's object layer holds, by object value: the code, effect and amount of each
// (core/levelformat.h) with the sound the game plays for it, read by the cat's rules
// (game/player.cpp) and by the replay planner.
#pragma once
#include <cstdint>
#include "core/levelformat.h"
#include "game/player.h"

struct ItemKind : ItemRule {
    int sound; // played also when the effect is at its cap
};

// One row per row of kItemRules, in the same order.
constexpr ItemKind kItems[] = {
    {kItemRules[0], kSoundPoints},       {kItemRules[1], kSoundPoints},
    {kItemRules[2], kSoundPoints},       {kItemRules[3], kSoundPoints},
    {kItemRules[4], kSoundPoints},       {kItemRules[5], kSoundTimeBonus},
    {kItemRules[6], kSoundCharge},       {kItemRules[7], kSoundExtraJump},
    {kItemRules[8], kSoundTimeBonus},    {kItemRules[9], kSoundSpring},
    {kItemRules[10], kSoundPoints},      {kItemRules[11], kSoundPoints},
    {kItemRules[12], kSoundTimePenalty},
};
static_assert(sizeof kItems / sizeof kItems[0] == kItemKinds, "every item has its sound");

// The item of an object value; null for a value that is no item.
constexpr const ItemKind* FindItem(int32_t code) {
    return FindItemRule(code) ? &kItems[code - kFirstItem] : nullptr;
}
