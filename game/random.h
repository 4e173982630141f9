// The game's random source: the standard library's classic 15-bit generator, never seeded.
#pragma once
#include <cstdint>

int32_t GameRand();
void GameSrand(uint32_t seed);
