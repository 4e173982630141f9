// The scene state machine: the game's per-frame step.
#pragma once
#include "platform/run/window.h"

void UpdateScene(WindowHandle window);
