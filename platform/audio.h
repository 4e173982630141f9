// The audio service: one output device (44.1 kHz, stereo, 16-bit), sound voices filled from PCM
// data, and the mix of every playing voice with the music. Without a device the mix advances with
// the clock at each present, so everything behaves the same and nothing is heard.
#pragma once
#include <cstdint>
#include "platform/results.h"
#include "platform/window.h"

struct Voice;

constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

// The sample format a voice is created with: PCM, 8 (unsigned) or 16 (signed) bits, 1 or 2
// channels, any rate.
struct PcmFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint16_t bitsPerSample = 0;
};

// Opens the output device and starts the music synthesiser's set-up in the background.
// Fails (fault "DirectSoundCreate") only when the service itself cannot start; a machine
// without a sound device still succeeds and mixes silently.
HResult AudioOpen();
// The window the sound belongs to (fault "SetCooperativeLevel").
HResult AudioSetCooperativeLevel(WindowHandle window);
// Stops the device. Voices and music keep their state; nothing more is mixed.
void AudioClose();
bool AudioIsOpen();

// The rates a voice may have, in hertz.
constexpr uint32_t kVoiceRateMin = 100;
constexpr uint32_t kVoiceRateMax = 200000;
static_assert(kVoiceRateMin <= 11025 && kVoiceRateMax >= 48000, "the common rates are playable");

// A voice holds one sample of `bytes` bytes in `format` (fault "CreateSoundBuffer"); fails for
// a format other than the above or a rate outside kVoiceRateMin..kVoiceRateMax.
HResult CreateVoice(const PcmFormat& format, uint32_t bytes, Voice** voice);
// Grants the whole sample for writing: one region, or two where the test backend splits it.
// Faults "SoundBufferLost" (DSERR_BUFFERLOST) and "LockSoundBuffer" (DSERR_GENERIC).
HResult LockVoice(Voice* voice, void** region1, uint32_t* size1, void** region2, uint32_t* size2);
HResult RestoreVoice(Voice* voice);
// Converts what was written to the device's format; the voice is ready to play.
HResult UnlockVoice(Voice* voice, void* region1, uint32_t size1, void* region2, uint32_t size2);
HResult StopVoice(Voice* voice);
HResult SetVoicePosition(Voice* voice, uint32_t position);
// Plays once from the current position, without looping (fault "PlaySoundBuffer").
HResult PlayVoice(Voice* voice);
void ReleaseVoice(Voice* voice);

// Voices created and not yet released, for tests.
int AudioVoiceCount();
// Test view of a voice: the sample bytes as written, in the voice's own format.
const uint8_t* VoiceBytes(const Voice* voice, uint32_t* size);
PcmFormat VoiceFormat(const Voice* voice);

// Called by the present step: without a device, mixes up to the clock's current time.
void AudioAdvanceToClock();

// Pulls frames of the mix (interleaved stereo), as the device's callback does. Tests call it
// directly to hear the offline mix; the real device calls it from its own thread.
void AudioRender(int16_t* out, int frames);

// Test controls: the next locks grant two regions, the first of `firstBytes` bytes (0: one).
void HeadlessAudioSplitLock(uint32_t firstBytes);
// Frames mixed since the service was reset.
int64_t AudioRenderedFrames();

// Lets the music sequencer add its output to the mix and hear about the passing of time.
// Runs on the mixing thread, with the mix lock held.
using MusicRenderFn = void (*)(int16_t* out, int frames);
void AudioSetMusicRenderer(MusicRenderFn fn);
// The mix lock: the sequencer holds it to change what the mixing thread reads.
void AudioLockMix();
void AudioUnlockMix();
// Music and effects volumes, 0..100 (100: as made); they apply to the next samples mixed.
void AudioSetVolumes(int music, int effects);

// True while the mix is pulled by a real device (false: it follows the clock or tests).
bool AudioHasDevice();
