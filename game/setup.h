// One-time game setup: joystick, pixel format, every picture, tune and sound into its slot,
// the title music and the start values of the cat and the low-time warning.
#pragma once
#include <cstdint>

// 1 when setup is complete (also on every call after the first), 0 when it failed.
int32_t SetupGame();

// Lifetime: the process; 1 from the first call of SetupGame on.
extern uint8_t setupDone;

struct ImageManifestEntry {
    int slot;
    const char* fileName;
};
// The pictures in load order.
extern const ImageManifestEntry kImageManifest[24];
extern const char* const kMusicFiles[5];
extern const char* const kSoundFiles[10];
