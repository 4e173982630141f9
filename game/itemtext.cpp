// Item looks and effects as words, from the item table and the text table.
#include "game/itemtext.h"
#include <cstdio>
#include "platform/base/texts.h"

namespace {
// A text of the language in force with its number put in.
std::string Format(TextId id, int32_t value) {
    char line[256];
    std::snprintf(line, sizeof line, Text(id), value);
    return line;
}
} // namespace

// One look a row of the item table, one text each from ItemCopperCoin on (the pictures of the
// upper tile sheet).
static_assert(static_cast<int>(TextId::ItemMinusClock) - static_cast<int>(TextId::ItemCopperCoin) ==
                  kItemKinds - 1,
              "a look for each item, in the order of the item table");

std::string ItemLook(int index) {
    if (index < 0 || index >= kItemKinds) return "";
    return Text(static_cast<TextId>(static_cast<int>(TextId::ItemCopperCoin) + index));
}

std::string ItemGives(const ItemRule& item) {
    switch (item.effect) {
    case ItemEffect::Points:
        return Format(item.amount == 1 ? TextId::GivesPoint : TextId::GivesPoints, item.amount);
    case ItemEffect::RandomPoints:
        return Format(TextId::GivesRandomPoints, item.amount - 1);
    case ItemEffect::AddTime:
        return Format(TextId::GivesTime, item.amount);
    case ItemEffect::RaiseCharge:
        return Text(TextId::GivesHigherJump);
    case ItemEffect::AddJump:
        return Text(TextId::GivesAirJump);
    case ItemEffect::Spring:
        return Text(TextId::GivesSpring);
    case ItemEffect::TakeTime:
        return Format(TextId::TakesTime, item.amount);
    }
    return "";
}
