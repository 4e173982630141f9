// The platform's clock: the 32-bit tick counter (real, or virtual when headless or replaying),
// the number of the frame being built, the first tick reading of each frame, and the input record
// of that frame when it is scripted, replayed or sampled for a recording.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/base/frame_input.h"

// Milliseconds since an arbitrary start, 32 bits, wrapping; the time the game was held is left
// out.
uint32_t GetTickCount();
// The same counter read by the platform's own services (the clock-driven mix): a recording
// measures each frame's step between the game's readings only, so these are not counted.
uint32_t PlatformTickCount();
// True when the tick counter is the virtual one: headless, or replaying.
bool PlatformVirtualClock();
// True when the input devices are stood in for by CurrentFrameInput(): headless, replaying, or
// recording (a recorded frame reads the devices once, so that the replay sees the same).
bool PlatformScriptedInput();

// Frames presented (or dropped at present) since start; the frame being built is this number.
int64_t PlatformFrameNumber();
// The input record of the frame being built: the planner's override, else the script, else the
// devices' sample of a recorded frame, else nothing held.
const FrameInput& CurrentFrameInput();

// ---- For the frame step and the recorder (platform/frame/frame.cpp, platform/frame/recorder.cpp)
// ----

// Counts the frame just presented.
void ClockCountFrame();
// True while the frame being built takes its input from the override or the script.
bool ClockScripted();
// True when a script is set at all (a test's or a replay's).
bool ClockHasScript();
// The keys of the scripted frame just counted; 0 past the script's end.
uint8_t ClockScriptedKeysBefore();
// Moves the virtual tick on.
void ClockAdvance(uint32_t milliseconds);
// Moves the virtual tick on by the next of the default steps (16, 17 unless a test set others).
void ClockTakeDefaultStep();
// Recording: while on, CurrentFrameInput() is the devices' sample of the frame.
void ClockSampleDevices(bool on);
// Recording: the devices' sample of the frame that begins. Its tick step becomes the distance
// from the last tick reading of the frame before to the first reading of this one.
void ClockBeginSampledFrame(const FrameInput& devices);
// Recording: the sample of the frame being built, its tick step measured.
const FrameInput& ClockSampledFrame();
// Replaying: the frames to play, one record each, from the next frame on.
void ClockSetScript(const std::vector<FrameInput>& frames);
// True when a --replay's frames have all run and the frame that would begin has none.
bool ClockReplayRanOut();
// In a window, after the replay ran out: the real devices and the real counter, going on from
// the replay's time, instead of the replay's.
void ClockHandOverToPlayer();
