// A whole game state as plain copies of its records, so that a search (the replay planner) can
// try a move and go back. Sound and music are left out: they change nothing in play. The
// platform's virtual clock and frame number go with it; a search saves those through the
// headless backend's controls (HeadlessTick, PlatformFrameNumber).
#pragma once
#include <cstdint>
#include "game/levelmap.h"
#include "game/player.h"
#include "core/random.h"
#include "input/input.h"

struct GameSnapshot {
    Player player;
    AnimatedSprite warningSprite;
    LevelMap levels[kLevelCount];
    int32_t currentScene;
    float sceneTimer;
    int32_t levelIndex;
    uint8_t currentTrack;
    RandomState random;
    float countdownAccumulator;
    ButtonState joystick[14];
    int32_t jumpKeyHeld;
    int32_t arrowDirection;
    float frameDelta;
    uint32_t lastTick;
};

void SaveGame(GameSnapshot* snapshot);
void RestoreGame(const GameSnapshot& snapshot);
