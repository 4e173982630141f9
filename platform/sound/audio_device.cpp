// The audio device service: the device that pulls the mix from its own thread, or, without one,
// the mix following the clock on the frame thread.
#include "platform/sound/audio_device.h"
#include "platform/base/startup_trace.h"
#include "platform/backend/audio_backend.h"
#include "platform/run/clock.h"
#include "platform/controls.h"
#include "platform/base/faults.h"
#include "platform/sound/mci.h"
#include "platform/sound/mixer.h"
#include "platform/base/options.h"

namespace {
// Lifetime: the process; ResetAudioState closes the device for the next test.
struct AudioState {
    bool open = false;
    uint32_t lastTick = 0;
    uint64_t pendingMs = 0; // clock time not yet mixed, in 1/44100 s * 1000 units
};
AudioState as;
} // namespace

HResult AudioOpen() {
    if (FaultHit("DirectSoundCreate")) return DSERR_GENERIC;
    if (as.open) return DD_OK;
    SequencerStart();
    as.lastTick = PlatformTickCount();
    as.pendingMs = 0;
    as.open = true;
    MixerSetPulledByDevice(!PlatformHeadless() && BackendAudioOpen(AudioRender));
    StartupMark("sound device open");
    return DD_OK;
}

HResult AudioSetCooperativeLevel(WindowHandle window) {
    if (!window || FaultHit("SetCooperativeLevel")) return DSERR_GENERIC;
    return DD_OK;
}

void AudioClose() {
    if (AudioHasDevice()) BackendAudioClose();
    MixerSetPulledByDevice(false);
    as.open = false;
}

bool AudioIsOpen() { return as.open; }

void AudioPause(bool paused) {
    if (AudioHasDevice()) BackendAudioPause(paused);
}

void AudioAdvanceToClock() {
    if (!as.open || AudioHasDevice()) return;
    const uint32_t now = PlatformTickCount();
    // A clock put back (a saved game state restored) mixes nothing until it passes this point.
    const int32_t elapsed = static_cast<int32_t>(now - as.lastTick);
    if (elapsed < 0) return;
    as.pendingMs += static_cast<uint32_t>(elapsed) * uint64_t{kAudioRate};
    as.lastTick = now;
    const int64_t frames = static_cast<int64_t>(as.pendingMs / 1000);
    as.pendingMs -= static_cast<uint64_t>(frames) * 1000;
    MixerAdvance(frames);
}

void ResetAudioState() {
    AudioClose();
    as.pendingMs = 0;
}
