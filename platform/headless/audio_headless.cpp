// The headless backend's audio device: there is none, so the mix follows the virtual clock.
#include "platform/backend/audio_backend.h"

bool BackendAudioOpen(AudioPullFn) { return false; }

void BackendAudioClose() {}
void BackendAudioPause(bool) {}
