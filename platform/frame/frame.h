// The frame step of the platform: the shell's reader of the message queue, which begins a frame
// when it finds the queue empty, and the end of each frame, called by the present.
#pragma once
#include "platform/run/window.h"

// Takes one message off the queue without blocking; false when none is waiting, which is when
// the shell runs a frame: a scripted clock moves on and a recording samples the devices.
bool PeekMessage(Message* out);
// Called by the present step after each frame: records it, moves the virtual clock and the
// clock-driven mix, counts it, posts the next scripted key presses and WM_CLOSE once --frames
// is reached.
void PlatformEndFrame();
