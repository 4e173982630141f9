// Where the game's content and the player's screenshots live.
#pragma once
#include <string>

// Makes "data/..." paths reach the content: a data/ folder in the working directory wins; else
// the one beside the executable (a build tree), else the installed one. Changes the working
// directory for the last two, after turning the option paths into absolute ones. False, after
// a line on standard error naming the folders looked in, when none of them has a data/ folder.
bool LocateGameData();
// The folder screenshots go to, with a trailing '/': the working directory for a build tree,
// the player's pictures folder (XDG) for an installed game.
const std::string& ScreenshotFolder();
// The folder the player's own screenshots (F12) go to, with a trailing '/': "Whisker Leap" in the
// player's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures, else the home
// folder; on Windows the Pictures folder), made when missing. "" when it cannot be made.
std::string PlayerScreenshotFolder();
// The folder of the running executable, with a trailing '/'.
const char* ModuleFolder();
