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

// The level editor's trial run: an attempt at the level already in level buffer 0, the cat's
// level-start values with its foot at (startX, startY), the target, three lives and the first
// level's music; the scene becomes Playing and the scene step plays it by the game's rules.
void StartTrialAttempt(WindowHandle window, int32_t startX, int32_t startY, int32_t target);
