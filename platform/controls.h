// Controls of the common platform services for tests, benchmarks and the replay planner, each
// defined beside the state it sets: drivers, the virtual clock, recorded message boxes, scripted
// input and joysticks, what was presented, and the reset of every service. Only platform/ and
// the headless backend include this (tools/check-layers holds it); everything else reaches the
// controls through platform/headless/controls.h.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/base/frame_input.h"

// The main window's type (platform/run/window.h), named here so that this header, which every
// service includes, includes no service.
struct PlatWindow;

struct HeadlessDriver {
    std::string name;
    bool has3d = true;
    bool hasTexture = true;
    bool createFails = false;
};

struct RecordedBox {
    std::string caption; // UTF-8
    std::string text;    // UTF-8
};

// ---- Display (platform/frame/display.cpp) ----
void HeadlessSetDrivers(const std::vector<HeadlessDriver>& drivers);
// Indexes of the drivers whose device was created, in order (-1: the default driver).
const std::vector<int>& HeadlessCreatedDrivers();
// Frames whose present reached the screen.
int64_t HeadlessPresentedFrames();

// ---- Clock (platform/run/clock.cpp) ----
void HeadlessSetTick(uint32_t tick);
void HeadlessAdvanceTick(uint32_t milliseconds);
uint32_t HeadlessTick();
// The steps the clock takes at each present, used in turn (default 16, 17).
void HeadlessSetTickSteps(const std::vector<uint32_t>& steps);
// Input for the coming frames, one record a frame; past the end, nothing is held and the
// clock keeps its default steps.
void HeadlessScriptInput(const std::vector<FrameInput>& frames);
// The input (and clock step) of every coming frame until set back to null: how the replay
// planner steps the game one chosen frame at a time. Keys are not posted as key presses.
void HeadlessOverrideInput(const FrameInput* input);
// Puts the frame counter back, with the rest of a saved game state.
void HeadlessSetFrameNumber(int64_t frame);

// ---- Data folder (platform/files/datadir.cpp, the Linux build's) ----
// Stands in `folder` (with a trailing '/'; "": the real one again) for the executable's folder,
// where LocateGameData and the settings look, and puts the screenshot folder back to its start.
void HeadlessSetModuleFolder(const std::string& folder);

// ---- Window, queue, boxes and cursor (platform/run/window.cpp) ----
std::vector<RecordedBox>& HeadlessMessageBoxes();
// Messages waiting in the queue, and whether the cursor is shown now.
size_t HeadlessPendingMessages();
bool HeadlessCursorShown();

// ---- Scripted joysticks (platform/input/input.cpp) ----
// `count` joysticks attached (default 1), all reading CurrentFrameInput(); bit n of
// `createFailMask` makes opening joystick n fail.
void HeadlessSetJoysticks(int count, uint32_t createFailMask = 0);
// Unplugs or plugs back joystick `index`.
void HeadlessSetJoystickAttached(int index, bool attached);
void HeadlessSetWindowFocus(bool focused);
// Input objects (service objects and devices) created and not yet released.
int HeadlessLiveInputObjects();

// ---- Mixer and music (platform/sound/mixer.cpp, platform/sound/mci.cpp) ----
// The next voice locks grant two regions, the first of `firstBytes` bytes (0: one).
void HeadlessAudioSplitLock(uint32_t firstBytes);
// A sink that takes the music commands instead of the sequencer (empty: the sequencer again).
using MciSink = std::function<uint32_t(const char* command, char* reply, unsigned replySize,
                                       PlatWindow* window)>;
void HeadlessMciSetSink(MciSink sink);
// Drops every alias and the synthesiser and loads `soundfont` instead (null or "": as if none
// were installed); waits for the load.
void SequencerReloadForTests(const char* soundfont);

// ---- Resets: each puts one service back to its state at process start ----
// HeadlessReset (platform/headless/controls.cpp) calls them all between tests.
void ResetClockState();
void ResetRecorderState();
void ResetFrameState();
void ResetWindowState();
void ResetDisplayState();
void ResetSurfaceState();
void ResetTextState();
void ResetAudioState();
void ResetMixerState();
void ResetMciState();
void ResetInputState();
void ResetHoldState();
void ResetSettingsState();
void ResetBindingsState();
