// Sound effects: the sound device, WAVE loading and playback.
#include "audio/sound.h"

SoundBuffer* SoundTable[100];

bool InitSound(WindowHandle) { return true; }
bool LoadWave(int, const char*) { return false; }
void PlaySoundFromStart(int) {}
void ReleaseSound() {}
