// The scene state machine: the game's per-frame step.
#pragma once
#include <cstdint>
#include "platform/run/window.h"

// Where the interlude draws how the attempt ended (a 160 x 32 picture: too many points, time up,
// cleared) and the game over (224 x 32): centred across the 640-pixel screen, their texts
// centred in the pictures.
constexpr int32_t kResultX = (640 - 160) / 2, kResultY = 120;
constexpr int32_t kGameOverX = (640 - 224) / 2, kGameOverY = 200;

void UpdateScene(WindowHandle window);
