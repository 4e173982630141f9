// The settings screen's "How to play" page: the rule, the items and what each gives, what ends an
// attempt, and the keys as bound. Drawn by the settings screen when its last row is chosen.
#pragma once
#include <string>
#include <vector>
#include "platform/video/surface.h"

// The page's lines, top to bottom, as drawn (ASCII); the items' lines follow the item table.
std::vector<std::string> HowToPlayLines();
// Draws the page into a 640 x 480 surface, over the panel the settings screen drew.
void DrawHowToPlay(Surface* surface);
