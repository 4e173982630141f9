// The scene state machine: the game's per-frame step.
#pragma once
#include "platform/window.h"

void UpdateScene(WindowHandle window);
