// The SDL2 backend's audio device: 44.1 kHz, stereo, 16-bit, pulling the mix in a callback.
#include <SDL.h>
#include <cstdio>
#include "platform/backend/audio_backend.h"

namespace {
// Lifetime: from BackendAudioOpen to BackendAudioClose.
SDL_AudioDeviceID device = 0;
AudioPullFn puller = nullptr;

void Callback(void*, Uint8* stream, int len) {
    puller(reinterpret_cast<int16_t*>(stream), len / 4);
}
} // namespace

bool BackendAudioOpen(AudioPullFn pull) {
    if (device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "whiskerleap: no audio device (%s); playing silently\n",
                     SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    puller = pull;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        std::fprintf(stderr, "whiskerleap: no audio device (%s); playing silently\n",
                     SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void BackendAudioClose() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

void BackendAudioPause(bool paused) {
    if (device) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}
