// The recorder: --record writes the input of every frame to a replay file as the game runs,
// --replay reads one before the first frame and plays it (docs/replays-and-traces.md).
#pragma once
#include <cstdint>

// Opens --replay and --record before the first frame; false (after a message) when a replay file
// is malformed or a file cannot be opened. Called by the program entry.
bool StartReplayAndRecord();
// Ends the recording, with the Escape that closed the game as its last line; false (after a
// message) when a line or the close failed.
bool FinishRecording();
// The program's exit code when the game ended normally but its recording is incomplete.
constexpr int kExitRecordingFailed = 3;

// ---- For the frame step (platform/frame/frame.cpp) ----

// A frame begins: a recording samples the devices once; a replay in a window keeps the pace it
// was recorded at, `step` being the frame's recorded tick step.
void RecorderFrameBegins();
void RecorderKeepPace(uint32_t step);
// The frame was presented: a recording writes its line.
void RecorderFrameEnds();
// Escape came through the queue; it is written when it closes the game.
void RecorderNoteEscape();
// The game stood paused for `ms` real milliseconds: a replay in a window keeps its pace from
// where it stopped.
void RecorderNotePause(uint32_t ms);
