// The game's random-number generator: a linear congruential generator over 32-bit unsigned
// arithmetic, so the item draws and the jump jitter are the same on every platform and run.
#include "core/random.h"

RandomState gameRandom;

int32_t GameRand() {
    gameRandom.next = gameRandom.next * 214013u + 2531011u;
    return static_cast<int32_t>((gameRandom.next >> 16) & 0x7FFF);
}

void GameSrand(uint32_t seed) { gameRandom.next = seed; }
