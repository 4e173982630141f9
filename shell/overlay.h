// What the shell shows over the game's picture in a window, painted on the copy the display
// makes for the screen (SetShownPainter), never into the back buffer: the controls as bound and
// the rule on the title, the jump prompts when jump is bound to other keys, and a notice when a
// screenshot was saved.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/video/surface.h"

// The painter the program entry hands to the display.
void PaintOverGame(Surface* shown);
// The cell heights of the title's text, which the program entry has opened ahead of the first
// frame.
std::vector<int32_t> TitleTextHeights();

// The title's and the interlude's prompts as the jump binding makes them, in UTF-8; empty while
// jump is on Shift and the pad's A, whose prompts the pictures themselves carry.
std::string TitlePrompt();
std::string InterludePrompt();
// The title's lines: the rule of the game, the controls of play as bound (keys and pad), and the
// keys around play (settings, quitting, full screen, screenshots).
std::string RuleLine();
std::string ControlsLine();
std::string MenuKeysLine();

// Shows "screenshot saved" with the file's name over the picture for two seconds (F12).
void NoteScreenshotSaved(const std::string& fileName);
