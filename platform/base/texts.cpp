// The text table of the language in force.
#include "platform/base/texts.h"
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include "platform/base/sjis.h"

const TextTable& TextsOf(Language language) {
    return language == Language::English ? kEnglishTexts : kJapaneseTexts;
}

const char* Text(TextId id) { return TextIn(GameLanguage(), id); }

const char* TextIn(Language language, TextId id) {
    return TextsOf(language)[static_cast<size_t>(id)];
}

namespace {
// Lifetime: the process (see MessageLanguage).
Language messageLanguage = Language::English;

// The text in the console's code (UTF-8, or the code page's bytes on Windows), then filled in:
// the filled-in names and paths are in that code already.
std::string FormatIn(Language language, TextId format, std::va_list args) {
#ifdef _WIN32
    const std::string pattern = TextIn(language, format);
#else
    const std::string pattern = SjisToUtf8(TextIn(language, format));
#endif
    char line[1024];
    std::vsnprintf(line, sizeof line, pattern.c_str(), args);
    return line;
}
} // namespace

Language MessageLanguage() { return messageLanguage; }

void SetMessageLanguage(Language language) { messageLanguage = language; }

std::string MessageText(TextId format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = FormatIn(messageLanguage, format, args);
    va_end(args);
    return text;
}

void PrintMessage(TextId format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = FormatIn(messageLanguage, format, args);
    va_end(args);
    std::fprintf(stderr, "whiskerleap: %s\n", text.c_str());
}
