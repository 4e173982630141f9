// Holding the game: while it is held no game frame runs, the game's tick counter stands still
// and the mix is silent; the last picture is shown dimmed under the settings screen or a
// "paused" line. One switch with a bit per reason, so that reasons can overlap.
#pragma once
#include <cstdint>
#include "platform/video/surface.h"

enum HoldReason : uint32_t {
    kHoldAway = 1u << 0,     // the window is minimised or lost the focus
    kHoldSettings = 1u << 1, // the settings screen is open
};

// Draws over the dimmed last frame while its reason holds the game.
using HeldPainter = void (*)(Surface* picture);
// Sets or clears one reason; the game is held while any reason is set. The painter of the
// highest reason set draws (none given: a "paused" line).
void SetGameHeld(uint32_t reason, bool held, HeldPainter painter = nullptr);
// Any reason set. Safe to call from the audio thread.
bool GameHeld();
uint32_t HeldReasons();
// Real-clock milliseconds spent held so far; the window's tick counter leaves them out.
uint32_t HeldMilliseconds();
// The frame step calls this in place of a game frame while the game is held (and then waits for
// events): shows the held picture.
void RunHeldPass();
// The display hands over each frame it shows, so that a hold has the last picture to show.
void NoteShownFrame(const Surface& backBuffer);
// The held picture as it is shown now (the last frame dimmed, with the overlay); read by the
// hold's tests.
const Surface* HeldPicture();
