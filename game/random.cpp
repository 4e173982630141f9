// The game's random source: state from 1, each call state = state * 214013 + 2531011 (mod 2^32),
// returning bits 16 to 30, so every run draws 41, 18467, 6334, ...
#include "game/random.h"

namespace {
// Lifetime: the process.
uint32_t state = 1;
} // namespace

int32_t GameRand() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

void GameSrand(uint32_t seed) {
    state = seed;
}
