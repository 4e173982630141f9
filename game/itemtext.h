// What each item looks like and what it gives, in the language in force: the "How to play" page
// and the level editor's palette both say it from the item table.
#pragma once
#include <string>
#include "core/levelformat.h"

// The look of the item at `index` of kItemRules ("copper coin").
std::string ItemLook(int index);
// What the item gives ("+5 points", "0 to 99 points", "time +100").
std::string ItemGives(const ItemRule& item);
