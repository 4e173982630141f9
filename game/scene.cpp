// The scene state machine.
#include "game/scene.h"
#include "game/state.h"

int32_t currentScene = Title;
float sceneTimer = 0;
int32_t levelIndex = 0;
uint8_t currentTrack = 0;

void UpdateScene(WindowHandle) {}
