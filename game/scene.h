// The scene state machine: the game's per-frame step.
#pragma once
#include <cstdint>
#include "platform/run/window.h"

// The interlude's column, on the screen's centre line: how the attempt ended (a 160 x 32 picture:
// too many points, time up, cleared) and the game over (224 x 32), their texts centred in the
// pictures; the cat; the lives label (224 x 32), whose line is centred at x 80 of the picture,
// with the digit drawn at x 130 of it.
constexpr int32_t kInterludeCentreX = 640 / 2;
constexpr int32_t kResultX = kInterludeCentreX - 160 / 2, kResultY = 120;
constexpr int32_t kGameOverX = kInterludeCentreX - 224 / 2, kGameOverY = 200;
constexpr int32_t kLivesLabelX = kInterludeCentreX - 80, kLivesLabelY = 250;

void UpdateScene(WindowHandle window);
