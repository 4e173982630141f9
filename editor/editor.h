// The level editor of --edit: the shell runs its frame step in place of the game's scenes, and
// hands it Escape and the window's close. It reads each frame's input record (keys, pad, mouse),
// so a replay file drives an editing session as it drives a game.
#pragma once
#include <cstdint>
#include <string>
#include "platform/run/window.h"

// Opens the editor on a level file before the window exists: the level (an empty one when the
// file does not exist) with its target and start, and the recovery copy an earlier session left.
// target -1 takes what pack.ini or the level table gives. False, after a line on the error
// output, when the file is there but no level or its pack.ini is damaged.
bool OpenEditor(const std::string& file, int64_t target);
// True from a successful OpenEditor on: the shell then runs EditorFrame and leaves keys to it.
bool EditorOpen();
// One frame of the editor (or of its trial run), drawn into the back buffer. Called by the shell's
// frame in place of the scene step.
void EditorFrame(WindowHandle window);
// Escape, from the window procedure (a real key or a replayed one, before the frame it went down
// in): leaves a trial run, the keys page or the editor, asking first when there are unsaved
// changes; a second Escape then leaves without saving.
void EditorEscape(WindowHandle window);
// The window is closing: unsaved work goes into the recovery copy.
void EditorClosing();

// --edit 1 ... --edit 4: the player's own copy of a game level, made from the installed file the
// first time, in the player's level folder (beside the settings file, under levels/mine/). The
// path to edit, or "" after a line on the error output.
std::string PlayerLevelCopy(int level);
