// The frame clock of the platform: which frame runs and what input it carries.
#pragma once
#include <cstdint>
#include "platform/frame_input.h"

// Frames presented (or dropped at present) since start; the frame being built is this number.
int64_t PlatformFrameNumber();
// The input record of the frame being built: scripted or replayed when headless or replaying,
// otherwise sampled from the real devices when first asked for in the frame.
const FrameInput& CurrentFrameInput();
// Called by the present step after each frame: counts it, records it, moves the clock and
// posts WM_CLOSE once --frames is reached.
void PlatformEndFrame();
// True when the input devices are stood in for by CurrentFrameInput(): headless, replaying, or
// recording (a recorded frame reads the devices once, so that the replay sees the same).
bool PlatformScriptedInput();
// True when the tick counter is the virtual one: headless, or replaying.
bool PlatformVirtualClock();

// Called by the window's queue when it finds no message, that is when a frame begins: moves a
// scripted clock on, samples the devices for a recording.
void PlatformFrameBegins();
// Called by the window's queue when it reads the tick counter and sees Escape, for recording.
void PlatformNoteTickReading(uint32_t now);
void PlatformNoteEscape();
// Called by the window's queue after the game stood paused for `ms` real milliseconds: a replay
// in a window keeps its pace from where it stopped.
void PlatformNotePause(uint32_t ms);
// Opens --replay and --record before the first frame; false (after a message) when a replay file
// is malformed or a file cannot be opened.
bool StartReplayAndRecord();
// Closes the recording; false (after a message) when a line or the close failed.
bool FinishRecording();
// The program's exit code when the game ended normally but its recording is incomplete.
constexpr int kExitRecordingFailed = 3;
