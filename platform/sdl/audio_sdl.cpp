// The SDL2 backend's audio device: 44.1 kHz, stereo, 16-bit, pulling the mix in a callback.
#include <SDL.h>
#include <cstdio>
#include "platform/backend/audio_backend.h"
#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace {
// Lifetime: from BackendAudioOpen to BackendAudioClose.
SDL_AudioDeviceID device = 0;
AudioPullFn puller = nullptr;

void Callback(void*, Uint8* stream, int len) {
    puller(reinterpret_cast<int16_t*>(stream), len / 4);
}

#if defined(__linux__)
// alsa-lib's error handler, which would print its own "ALSA lib" lines on the error output while
// SDL looks for a device; the game's one line below says what the player needs to know.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Keeps alsa-lib quiet when it is there. It is reached the way SDL itself reaches it, loaded by
// name at run time, so the game needs no link to it and a machine without it changes nothing.
void SilenceAudioLibraries() {
#if defined(__linux__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(QuietAlsa);
#endif
}
} // namespace

bool BackendAudioOpen(AudioPullFn pull) {
    if (device) return true;
    SilenceAudioLibraries();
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
