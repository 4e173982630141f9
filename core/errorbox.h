// The shared error box: how the display, sound and input set-up report a failure to the player.
#pragma once

// Shows text in a box captioned "エラー発生" over the display; always false, so a set-up step
// can return its result directly.
bool ShowError(const char* text);
