// The language in force and the system's language: the locale's environment on Linux, the user
// interface language on Windows (platform/win), the browser's languages in the page (platform/web).
#include "platform/base/language.h"
#include <cctype>
#include <cstdlib>
#include <string>
#if defined(_WIN32)
#include "platform/win/win32.h" // UserInterfaceIsJapanese
#elif defined(__EMSCRIPTEN__)
#include "platform/backend/page.h" // WebPreferredLanguage
#endif

namespace {
// Lifetime: the process; set by the settings service at start and when the player changes it.
Language inForce = Language::Japanese;
} // namespace

Language LanguageOfTag(const char* tag) {
    if (!tag) return Language::English;
    const std::string t = tag;
    const bool japanese =
        t.size() >= 2 && std::tolower(static_cast<unsigned char>(t[0])) == 'j' &&
        std::tolower(static_cast<unsigned char>(t[1])) == 'a' &&
        (t.size() == 2 || t[2] == '_' || t[2] == '-' || t[2] == '.' || t[2] == '@');
    return japanese ? Language::Japanese : Language::English;
}

Language SystemLanguage() {
#if defined(_WIN32)
    return UserInterfaceIsJapanese() ? Language::Japanese : Language::English;
#elif defined(__EMSCRIPTEN__)
    return LanguageOfTag(WebPreferredLanguage());
#else
    // POSIX order: the first of these that is set and not empty names the messages' locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageOfTag(value);
    }
    return Language::English;
#endif
}

Language GameLanguage() { return inForce; }

void SetGameLanguage(Language language) { inForce = language; }

const char* LanguageChoiceName(LanguageChoice choice) {
    return choice == LanguageChoice::Japanese  ? "ja"
           : choice == LanguageChoice::English ? "en"
                                               : "auto";
}

bool LanguageChoiceFromName(const char* name, LanguageChoice* choice) {
    std::string n = name ? name : "";
    for (char& c : n)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "auto") return *choice = LanguageChoice::Auto, true;
    if (n == "ja") return *choice = LanguageChoice::Japanese, true;
    if (n == "en") return *choice = LanguageChoice::English, true;
    return false;
}
