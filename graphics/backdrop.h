// The scrolling tiled backdrop every scene draws first: one cell of a picture repeated over the
// whole screen, drifting at a constant speed.
#pragma once
#include <cstdint>

// Lifetime: the process, 0 at start and never reset; one pair shared by every backdrop, so a
// scene that stands still shows the grid where the previous scenes left it.
extern float backdropScrollX;
extern float backdropScrollY;

// Covers the screen with the cell (left, top, right, bottom of the slot's picture), then moves
// the shared offset by FrameDelta times the speeds (pixels per second, positive right and down)
// and wraps it back by at most one cell per axis.
void DrawBackdrop(float speedX, float speedY, int slot, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);
