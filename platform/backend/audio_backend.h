// What a backend gives the audio service: a device that pulls the mix from its own thread.
// The headless backend has none, and the service then follows the clock.
#pragma once
#include <cstdint>

using AudioPullFn = void (*)(int16_t* out, int frames);

// Opens the device at 44.1 kHz, stereo, 16-bit and starts pulling; false when there is none.
bool BackendAudioOpen(AudioPullFn pull);
void BackendAudioClose();
// Stops pulling (true) or starts again where it stopped (false), while the game is paused.
void BackendAudioPause(bool paused);
