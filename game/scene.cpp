// The scene state machine.
#include "game/scene.h"

void UpdateScene(WindowHandle) {}
