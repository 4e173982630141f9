// Sound effects: WAVE files in a table of 100 sound buffers, played from the start on demand.
#pragma once
#include <cstdint>
#include "platform/base/results.h"
#include "platform/run/window.h"

// A sound buffer is one of the platform's voices.
struct Voice;
using SoundBuffer = Voice;

// Lifetime: the process; emptied by the window's creation, filled by LoadWave, released by
// ReleaseSound.
extern SoundBuffer* SoundTable[100];

// Opens the sound device for the main window; false (after its message) when there is none.
bool InitSound(WindowHandle window);
// Loads a PCM WAVE file into the empty slot; false after exactly one message on failure.
bool LoadWave(int slot, const char* fileName);
// Stops the buffer, rewinds it and plays it once; the play request's result.
HResult PlaySoundFromStart(SoundBuffer* buffer);
// The same for a slot of the table, which must hold a buffer.
HResult PlaySoundFromStart(int slot);
// Starts through the slot form above, per slot, since process start: how tests see which effect
// a scene started (the cat's rules report theirs to playerSoundObserver as well).
extern int32_t soundSlotStarts[100];
// Releases every buffer and the device; may be called in any state.
void ReleaseSound();
