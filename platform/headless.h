// Controls of the headless services for tests, benchmarks and replays: drivers, the virtual clock,
// recorded message boxes, scripted input and what was presented.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/frame_input.h"
#include "platform/surface.h"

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

// True when the services run headless (the headless library, or --headless).
bool PlatformHeadless();
// Puts every headless service back to its state at process start (tests call it in SetUp).
void HeadlessReset();

void HeadlessSetDrivers(const std::vector<HeadlessDriver>& drivers);
// Indexes of the drivers whose device was created, in order (-1: the default driver).
const std::vector<int>& HeadlessCreatedDrivers();

void HeadlessSetTick(uint32_t tick);
void HeadlessAdvanceTick(uint32_t milliseconds);
// The steps the clock takes at each present, used in turn (default 16, 17).
void HeadlessSetTickSteps(const std::vector<uint32_t>& steps);

std::vector<RecordedBox>& HeadlessMessageBoxes();
// Messages waiting in the queue, and whether the cursor is shown now.
size_t HeadlessPendingMessages();
bool HeadlessCursorShown();

// Frames whose present reached the screen, and a copy of the last one shown.
int64_t HeadlessPresentedFrames();
const std::vector<uint16_t>& HeadlessScreen();

// Input for the coming frames, one record a frame; past the end, nothing is held and the
// clock keeps its default steps.
void HeadlessScriptInput(const std::vector<FrameInput>& frames);
// The input (and clock step) of every coming frame until set back to null: how the replay
// planner steps the game one chosen frame at a time. Keys are not posted as key presses.
void HeadlessOverrideInput(const FrameInput* input);
// Puts the frame counter back, with the rest of a saved game state.
void HeadlessSetFrameNumber(int64_t frame);
uint32_t HeadlessTick();
