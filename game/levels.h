// The four levels (their table lives with the level format, core/levelformat.h), read by game
// setup, the scene machine and the replay planner; and the start values of every attempt.
#pragma once
#include <cstdint>
#include "core/levelformat.h"

// Track played over the ending pages, after the last level.
constexpr uint8_t kEndingTrack = 4;

// What the cat starts every attempt with, and the game with.
constexpr int32_t kCatSize = 64; // width and height of its box
constexpr int32_t kStartMaxCharge = 300;
constexpr int32_t kStartMaxJumps = 1;
constexpr int32_t kStartTime = 999; // countdown ticks
constexpr int32_t kStartLives = 3;
