// One-time game setup: joystick, pixel format, every picture, tune and sound into its slot,
// the title music and the start values of the cat and the low-time warning.
#pragma once
#include <cstdint>
#include <string>
#include "platform/base/language.h"

// 1 when setup is complete (also on every call after the first), 0 when it failed.
int32_t SetupGame();
// Starts checking the content files and decoding the pictures (in the game's language) that
// SetupGame checks and loads, on threads of their own while the window opens; the program entry
// calls it once the data folder is found. SetupGame then takes them ready, its lines and failure
// boxes coming as before.
void PrepareContentAhead();

// Lifetime: the process; 1 from the first call of SetupGame on.
extern uint8_t setupDone;

struct ImageManifestEntry {
    int slot;
    const char* fileName;
};
// The pictures in load order.
extern const ImageManifestEntry kImageManifest[24];
// The pictures that carry words (the title's prompt, labels, results, the warning), in slot
// order. The content tool
// paints each in both languages, the Japanese one as data/NAME, the English one as data/en/NAME.
inline constexpr int kWordPictureSlots[11] = {1, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23};
// The file a picture loads from in a language.
std::string PictureFile(const ImageManifestEntry& picture, Language language);
// The language the word pictures were loaded in. Lifetime: the process; set by SetupGame.
extern Language picturesLanguage;
// Called by the scene step every frame after setup: when the player has chosen another language,
// loads the word pictures in it and lets the title type its message afresh in it.
void FollowGameLanguage();
extern const char* const kMusicFiles[5];
extern const char* const kSoundFiles[10];
