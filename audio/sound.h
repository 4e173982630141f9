// Sound effects: WAVE files in a table of 100 sound buffers, played from the start on demand.
#pragma once
#include "platform/window.h"

struct SoundBuffer;

// Lifetime: the process; emptied by the window's creation, released by ReleaseSound.
extern SoundBuffer* SoundTable[100];

bool InitSound(WindowHandle window);
bool LoadWave(int slot, const char* fileName);
void PlaySoundFromStart(int slot);
void ReleaseSound();
