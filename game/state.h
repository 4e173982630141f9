// The scene values every game part shares: which scene runs, the level, the music track and
// the one scene timer.
#pragma once
#include <cstdint>
#include <string>
#include "core/levelformat.h"

enum SceneId : int32_t {
    Title = 0,
    Playing = 1,
    Interlude = 99,
    Ending1 = 100,
    Ending2 = 101,
    Ending3 = 102,
};

// Lifetime: the process.
extern int32_t currentScene;
extern float sceneTimer;     // milliseconds
extern int32_t levelIndex;   // 0-3 the level, 4 all cleared; also the level buffer in use
extern uint8_t currentTrack; // jukebox track of the current music

// The levels a game plays, in order: the file each is loaded from and its target. The level
// table's (core/levelformat.h) unless the program was started with a level pack (--levels),
// whose files, targets and start points the shell writes here before the first frame; the tracks
// stay the table's.
struct PlayedLevel {
    std::string file;
    int32_t target;
    int32_t startX, startY; // the cat's foot point when an attempt begins
};
// Lifetime: the process.
extern PlayedLevel playedLevels[kLevelCount];
