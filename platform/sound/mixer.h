// The mixer: sound voices filled from PCM data and converted to the device format, and the mix of
// every playing voice with the music, in chunks of one shared size, under one lock.
#pragma once
#include <cstdint>
#include "platform/base/results.h"

struct Voice;

constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;
// Frames mixed in one pass: the music renderer is never asked for more.
constexpr int kMixChunkFrames = 512;

// The sample format a voice is created with: PCM, 8 (unsigned) or 16 (signed) bits, 1 or 2
// channels, any rate.
struct PcmFormat {
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint16_t bitsPerSample = 0;
};

// The rates a voice may have, in hertz.
constexpr uint32_t kVoiceRateMin = 100;
constexpr uint32_t kVoiceRateMax = 200000;
static_assert(kVoiceRateMin <= 11025 && kVoiceRateMax >= 48000, "the common rates are playable");

// The longest sound a voice holds: converted for the mixer (44.1 kHz stereo, 16 bits) five
// minutes take about 53 MB. A low rate can make a small file convert into far more than that.
constexpr uint64_t kMaxVoiceSeconds = 300;
// True when `bytes` of sound in `format` last no longer than kMaxVoiceSeconds.
bool VoiceLengthAcceptable(const PcmFormat& format, uint64_t bytes);

// A voice holds one sample of `bytes` bytes in `format` (fault "CreateSoundBuffer"); fails for
// a format other than the above, a rate outside kVoiceRateMin..kVoiceRateMax or a sound longer
// than kMaxVoiceSeconds.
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

// Pulls frames of the mix (interleaved stereo), as the device's callback does. Tests call it
// directly to hear the offline mix; the real device calls it from its own thread.
void AudioRender(int16_t* out, int frames);
// Mixes `frames` frames and drops them: the mix following the clock when there is no device.
void MixerAdvance(int64_t frames);
// Frames mixed since the service was reset.
int64_t AudioRenderedFrames();

// Lets the music sequencer add its output to the mix and hear about the passing of time.
// Runs on the mixing thread, with the mix lock held, for at most kMixChunkFrames frames.
using MusicRenderFn = void (*)(int16_t* out, int frames);
void AudioSetMusicRenderer(MusicRenderFn fn);
// Bench control: sees every mixed chunk, the output and, before the mix, the music's part and
// the sum of the sound voices (interleaved stereo, `frames` frames). Null: none.
using MixTapFn = void (*)(const int16_t* out, const int16_t* music, const int32_t* voices,
                          int frames);
void AudioSetMixTap(MixTapFn fn);
// What moves the music on by up to `frames` without mixing it, for the part of a long clock step
// that the clock-driven mix skips; returns how far it went (0: mix the next part instead). Called
// with the mix lock held.
using MusicSkipFn = int64_t (*)(int64_t frames);
void AudioSetMusicSkipper(MusicSkipFn fn);
// Music and effects volumes, 0..100 (100: as made); they apply to the next samples mixed.
void AudioSetVolumes(int music, int effects);
// The mix lock: the sequencer holds it to change what the mixing thread reads.
void AudioLockMix();
void AudioUnlockMix();
// True while the mix is pulled by a real device (false: it follows the clock or tests). Set by
// the audio service when it opens and closes the device.
bool AudioHasDevice();
void MixerSetPulledByDevice(bool pulled);
