// The text table of the language in force.
#include "platform/base/texts.h"
#include <cstddef>

const TextTable& TextsOf(Language language) {
    return language == Language::English ? kEnglishTexts : kJapaneseTexts;
}

const char* Text(TextId id) { return TextIn(GameLanguage(), id); }

const char* TextIn(Language language, TextId id) {
    return TextsOf(language)[static_cast<size_t>(id)];
}
