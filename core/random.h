// The game's random numbers: one 15-bit generator owned by the game, the same on every platform,
// never seeded by play, so every run draws the same sequence.
#pragma once
#include <cstdint>

// The generator's whole state as a plain record, so a game state (and a replay) can be saved and
// restored by copying it.
struct RandomState {
    uint32_t next = 1;
};
extern RandomState gameRandom;

// 0 to 32767: next = next x 214013 + 2531011 (mod 2^32), then bits 16 to 30 of next.
int32_t GameRand();
// Puts the generator at the given state (1 is where every run starts).
void GameSrand(uint32_t seed);
