// The shared error box: how the display, sound and input set-up report a failure to the player.
#pragma once

// Shows text in a box captioned "エラー発生" over the display; always false, so a set-up step
// can return its result directly.
bool ShowError(const char* text);

// A plain box captioned "Error" for content that cannot be used: the message, then the file's
// path on a line of its own (none without a name). Used by game setup (tunes, sounds) and the
// level loader.
void ShowContentError(const char* text, const char* fileName);
