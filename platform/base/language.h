// The language the player reads: Japanese, as the game was made, or English beside it. Chosen
// from the settings file, the command line and the system's language (settings.cpp decides);
// read through the text table (texts.h) by everything that shows a text.
#pragma once

enum class Language { Japanese, English };
// What the settings file and --language ask for; Auto follows the system's language.
enum class LanguageChoice { Auto, Japanese, English };

// Japanese for a locale or language tag that names Japanese ("ja", "ja_JP.UTF-8", "ja-JP"),
// English for every other one, for "C", "POSIX" and for none (null or empty).
Language LanguageOfTag(const char* tag);
// The system's language: the locale (LC_ALL, then LC_MESSAGES, then LANG) on Linux, the user
// interface language on Windows, the browser's first preferred language in the page.
Language SystemLanguage();
// The language in force. Lifetime: the process; Japanese until SetGameLanguage.
Language GameLanguage();
void SetGameLanguage(Language language);

// "auto", "ja", "en": the names the settings file and the command line use.
const char* LanguageChoiceName(LanguageChoice choice);
// False for any other name (case is ignored).
bool LanguageChoiceFromName(const char* name, LanguageChoice* choice);
