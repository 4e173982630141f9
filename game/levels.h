// The four levels: file, target, music track and the cat's start point, read by game setup, the
// scene machine and the replay planner; and the start values of every attempt.
#pragma once
#include <cstdint>

struct LevelEntry {
    const char* file;
    int32_t target; // the level is cleared when the score equals it exactly
    uint8_t track;  // jukebox track played during the level
    int32_t startX, startY;
};

constexpr int kLevelCount = 4;
constexpr LevelEntry kLevels[kLevelCount] = {
    {"data/map1.dat", 1980, 1, 300, 1300},
    {"data/map2.dat", 3980, 2, 300, 1300},
    {"data/map3.dat", 5980, 3, 300, 1300},
    {"data/map4.dat", 5980, 1, 1568, 224},
};
// Track played over the ending pages, after the last level.
constexpr uint8_t kEndingTrack = 4;

// What the cat starts every attempt with, and the game with.
constexpr int32_t kCatSize = 64; // width and height of its box
constexpr int32_t kStartMaxCharge = 300;
constexpr int32_t kStartMaxJumps = 1;
constexpr int32_t kStartTime = 999; // countdown ticks
constexpr int32_t kStartLives = 3;
