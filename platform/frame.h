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
// True when the input devices are stood in for by CurrentFrameInput(): headless, or replaying.
bool PlatformScriptedInput();
