// Saves and restores the game's records as plain copies.
#include "game/snapshot.h"
#include <cstring>
#include "core/records.h"
#include "game/state.h"

namespace {
// Copies the live game variables into a GameSnapshot and back. The two functions mirror each
// other: a new piece of state needs a field, a line in SaveGame and a line in RestoreGame, or it
// carries over from one try to the next. The joystick controls are separate variables; this table
// gives them one fixed order that both loops share.
ButtonState* const kJoystickControls[14] = {
    &joystickUp,         &joystickDown,       &joystickLeft,       &joystickRight,
    &joystickButtons[0], &joystickButtons[1], &joystickButtons[2], &joystickButtons[3],
    &joystickButtons[4], &joystickButtons[5], &joystickButtons[6], &joystickButtons[7],
    &joystickButtons[8], &joystickButtons[9],
};
} // namespace

void SaveGame(GameSnapshot* s) {
    s->player = player;
    s->warningSprite = warningSprite;
    // The size is that of the whole array member, and a byte copy requires LevelMap to stay
    // trivially copyable.
    std::memcpy(s->levels, LevelMapTable, sizeof s->levels);
    s->currentScene = currentScene;
    s->sceneTimer = sceneTimer;
    s->levelIndex = levelIndex;
    s->currentTrack = currentTrack;
    s->random = gameRandom;
    s->countdownAccumulator = countdownAccumulator;
    for (int i = 0; i < 14; i++)
        s->joystick[i] = *kJoystickControls[i];
    s->jumpKeyHeld = jumpKeyHeld;
    s->arrowDirection = arrowDirection;
    s->frameDelta = FrameDelta;
    s->lastTick = lastTick;
}

void RestoreGame(const GameSnapshot& s) {
    player = s.player;
    warningSprite = s.warningSprite;
    std::memcpy(LevelMapTable, s.levels, sizeof s.levels);
    currentScene = s.currentScene;
    sceneTimer = s.sceneTimer;
    levelIndex = s.levelIndex;
    currentTrack = s.currentTrack;
    gameRandom = s.random;
    countdownAccumulator = s.countdownAccumulator;
    for (int i = 0; i < 14; i++)
        *kJoystickControls[i] = s.joystick[i];
    jumpKeyHeld = s.jumpKeyHeld;
    arrowDirection = s.arrowDirection;
    FrameDelta = s.frameDelta;
    // This tick belongs to the clock as it stood at the save, so the caller has to put the virtual
    // clock back too.
    lastTick = s.lastTick;
}
