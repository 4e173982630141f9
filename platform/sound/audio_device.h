// The audio device service: opens the one output device (44.1 kHz, stereo, 16-bit) that pulls
// the mix (platform/sound/mixer.h). Without a device the mix advances with the clock at each
// present, so everything behaves the same and nothing is heard.
#pragma once
#include "platform/base/results.h"
#include "platform/run/window.h"

// Opens the output device and starts the music synthesiser's set-up in the background.
// Fails (fault "DirectSoundCreate") only when the service itself cannot start; a machine
// without a sound device still succeeds and mixes silently.
HResult AudioOpen();
// The window the sound belongs to (fault "SetCooperativeLevel").
HResult AudioSetCooperativeLevel(WindowHandle window);
// Stops the device. Voices and music keep their state; nothing more is mixed.
void AudioClose();
bool AudioIsOpen();
// Holds the device's mix while the game is paused (music and effects stop where they are) and
// lets it go on. Without a device the mix follows the clock, which stands still in a pause.
void AudioPause(bool paused);

// Called by the frame step after each present: without a device, mixes up to the clock's time.
void AudioAdvanceToClock();
