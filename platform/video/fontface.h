// Where the Japanese gothic face for the game's text comes from: fontconfig on Linux, the game's
// own folder and then the system's fonts on Windows. The text service calls it once.
#pragma once
#include <string>

// Sets file (and the face's index inside it) to a Japanese gothic face; leaves file empty when
// the system has none.
void FindJapaneseFace(std::string* file, long* faceIndex);
// What the player can do when there is none, for the error line.
const char* JapaneseFaceAdvice();
