// The mixer: sound voices converted to the device format, and the mix that adds every playing
// voice and the music and saturates. It runs on the device's thread when there is a device,
// otherwise on the frame thread as the clock advances (platform/sound/audio_device.cpp decides
// which).
#include "platform/sound/mixer.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>
#include "platform/controls.h"
#include "platform/base/faults.h"
#include "platform/run/hold.h"

struct Voice {
    PcmFormat format;
    uint32_t bytes = 0;
    std::vector<uint8_t> raw;    // the sample as written, in its own format
    std::vector<int16_t> frames; // the sample at 44.1 kHz stereo, read by the mixer
    size_t position = 0;         // next frame the mixer reads
    bool playing = false;
};

namespace {
// Lifetime: the process (never destroyed, so that the jukebox's close at exit finds it).
struct MixerState {
    std::mutex mix;
    std::vector<Voice*> voices;
    bool device = false;
    uint32_t splitFirst = 0;
    int64_t rendered = 0;
    MusicRenderFn music = nullptr;
    MixTapFn tap = nullptr;
    MusicSkipFn skipMusic = nullptr;
    // Set by the game thread (the settings), read by the mixing thread.
    std::atomic<int> musicVolume{100};
    std::atomic<int> effectsVolume{100};
};
MixerState& St() {
    static MixerState* s = new MixerState;
    return *s;
}

int16_t SourceSample(const Voice& v, size_t frame, int channel) {
    const int ch = v.format.channels == 2 ? channel : 0;
    const size_t index = frame * v.format.channels + ch;
    if (v.format.bitsPerSample == 8) return static_cast<int16_t>((v.raw[index] - 128) * 256);
    int16_t s;
    std::memcpy(&s, &v.raw[index * 2], 2);
    return s;
}

// Linear interpolation from the voice's rate to the device rate, mono spread to both sides.
void Convert(const Voice& v, std::vector<int16_t>& out) {
    const uint32_t blockAlign = v.format.channels * v.format.bitsPerSample / 8;
    const size_t srcFrames = blockAlign ? v.raw.size() / blockAlign : 0;
    const uint64_t rate = v.format.samplesPerSec;
    const size_t outFrames =
        srcFrames ? static_cast<size_t>((srcFrames * uint64_t{kAudioRate} + rate - 1) / rate) : 0;
    out.assign(outFrames * 2, 0);
    for (size_t i = 0; i < outFrames; i++) {
        const uint64_t fixed = (i * rate << 16) / kAudioRate; // source position, 16.16
        const size_t j = static_cast<size_t>(fixed >> 16);
        const int32_t frac = static_cast<int32_t>(fixed & 0xFFFF);
        for (int c = 0; c < 2; c++) {
            const int32_t a = SourceSample(v, j, c);
            const int32_t b = j + 1 < srcFrames ? SourceSample(v, j + 1, c) : a;
            // In 64 bits: a full-scale step times a fraction near one passes the 32-bit range.
            const int64_t step = (int64_t{b - a} * frac) >> 16;
            out[i * 2 + c] = static_cast<int16_t>(a + step);
        }
    }
}

// The content keeps headroom, so the sum of effects and music stays under the knee; where it
// still rises above, the peaks are bent smoothly towards the ceiling instead of cut flat, which
// would be heard as a crackle. Nothing ever reaches full scale.
constexpr float kKnee = 0.7f * 32768;
constexpr float kCeiling = 0.98f * 32768;
static_assert(kKnee < kCeiling && kCeiling < 32767.0f, "the bend ends under full scale");

int16_t Limit(int32_t sum) {
    const float x = static_cast<float>(sum);
    const float size = std::fabs(x);
    if (size <= kKnee) return static_cast<int16_t>(sum);
    const float room = kCeiling - kKnee;
    const float bent = kKnee + room * std::tanh((size - kKnee) / room);
    return static_cast<int16_t>(std::copysign(std::nearbyint(bent), x));
}

void MixChunk(int16_t* out, int frames) {
    MixerState& s = St();
    // A held game is silent and its voices and music stand where they are.
    if (GameHeld()) {
        std::memset(out, 0, sizeof(int16_t) * frames * 2);
        return;
    }
    const int effects = s.effectsVolume, musicVolume = s.musicVolume;
    int32_t voices[kMixChunkFrames * 2];
    std::memset(voices, 0, sizeof(int32_t) * frames * 2);
    for (Voice* v : s.voices) {
        if (!v->playing) continue;
        const size_t total = v->frames.size() / 2;
        const size_t n = std::min<size_t>(frames, total - std::min(total, v->position));
        const int16_t* src = v->frames.data() + v->position * 2;
        for (size_t i = 0; i < n * 2; i++)
            voices[i] += src[i] * effects / 100;
        v->position += n;
        if (v->position >= total) v->playing = false;
    }
    int16_t music[kMixChunkFrames * 2];
    if (s.music)
        s.music(music, frames);
    else
        std::memset(music, 0, sizeof(int16_t) * frames * 2);
    for (int i = 0; i < frames * 2; i++)
        music[i] = static_cast<int16_t>(music[i] * musicVolume / 100);
    for (int i = 0; i < frames * 2; i++)
        out[i] = Limit(voices[i] + music[i]);
    if (s.tap) s.tap(out, music, voices, frames);
    s.rendered += frames;
}

// Steps of the clock up to this long (a frame at 10 per second) are mixed sample by sample.
constexpr int64_t kExactMixMs = 100;

// Moves every playing voice on by `frames` without mixing them.
void SkipVoicesLocked(int64_t frames) {
    MixerState& s = St();
    for (Voice* v : s.voices) {
        if (!v->playing) continue;
        const size_t total = v->frames.size() / 2;
        v->position = std::min<size_t>(total, v->position + static_cast<size_t>(frames));
        if (v->position >= total) v->playing = false;
    }
    s.rendered += frames;
}

void RenderLocked(int16_t* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kMixChunkFrames);
        MixChunk(out, n);
        out += n * 2;
        frames -= n;
    }
}

void Pull(int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(St().mix);
    RenderLocked(out, frames);
}
} // namespace

bool AudioHasDevice() { return St().device; }

void MixerSetPulledByDevice(bool pulled) { St().device = pulled; }

bool VoiceLengthAcceptable(const PcmFormat& format, uint64_t bytes) {
    const uint64_t blockAlign = uint64_t{format.channels} * format.bitsPerSample / 8;
    if (blockAlign == 0 || format.samplesPerSec == 0) return false;
    return bytes / blockAlign <= kMaxVoiceSeconds * format.samplesPerSec;
}

HResult CreateVoice(const PcmFormat& format, uint32_t bytes, Voice** voice) {
    *voice = nullptr;
    if (FaultHit("CreateSoundBuffer")) return DSERR_GENERIC;
    // Rates outside the range a sound buffer takes are refused: a rate of a few hertz would
    // make the conversion to the device rate thousands of times the size of the sample.
    if (format.channels < 1 || format.channels > 2 || format.samplesPerSec < kVoiceRateMin ||
        format.samplesPerSec > kVoiceRateMax ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        !VoiceLengthAcceptable(format, bytes))
        return DSERR_GENERIC;
    Voice* v = new Voice;
    v->format = format;
    v->bytes = bytes;
    v->raw.assign(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
    std::lock_guard<std::mutex> lock(St().mix);
    St().voices.push_back(v);
    *voice = v;
    return DD_OK;
}

HResult LockVoice(Voice* v, void** region1, uint32_t* size1, void** region2, uint32_t* size2) {
    *region1 = *region2 = nullptr;
    *size1 = *size2 = 0;
    if (!v) return DSERR_GENERIC;
    if (FaultHit("SoundBufferLost")) return DSERR_BUFFERLOST;
    if (FaultHit("LockSoundBuffer")) return DSERR_GENERIC;
    const uint32_t split = St().splitFirst;
    *region1 = v->raw.data();
    if (split > 0 && split < v->bytes) {
        *size1 = split;
        *region2 = v->raw.data() + split;
        *size2 = v->bytes - split;
    } else {
        *size1 = v->bytes;
    }
    return DD_OK;
}

HResult RestoreVoice(Voice* v) { return v ? DD_OK : DSERR_GENERIC; }

HResult UnlockVoice(Voice* v, void*, uint32_t, void*, uint32_t) {
    if (!v) return DSERR_GENERIC;
    std::vector<int16_t> converted;
    Convert(*v, converted);
    std::lock_guard<std::mutex> lock(St().mix);
    v->frames.swap(converted);
    v->position = std::min(v->position, v->frames.size() / 2);
    return DD_OK;
}

HResult StopVoice(Voice* v) {
    if (!v) return DSERR_GENERIC;
    std::lock_guard<std::mutex> lock(St().mix);
    v->playing = false;
    return DD_OK;
}

HResult SetVoicePosition(Voice* v, uint32_t position) {
    if (!v) return DSERR_GENERIC;
    const uint32_t blockAlign = v->format.channels * v->format.bitsPerSample / 8;
    const uint64_t srcFrame = position / blockAlign;
    std::lock_guard<std::mutex> lock(St().mix);
    v->position =
        std::min<size_t>(srcFrame * kAudioRate / v->format.samplesPerSec, v->frames.size() / 2);
    return DD_OK;
}

HResult PlayVoice(Voice* v) {
    if (!v) return DSERR_GENERIC;
    if (FaultHit("PlaySoundBuffer")) return DSERR_GENERIC;
    std::lock_guard<std::mutex> lock(St().mix);
    v->playing = true;
    return DD_OK;
}

void ReleaseVoice(Voice* v) {
    if (!v) return;
    {
        std::lock_guard<std::mutex> lock(St().mix);
        auto& vs = St().voices;
        vs.erase(std::remove(vs.begin(), vs.end(), v), vs.end());
    }
    delete v;
}

int AudioVoiceCount() {
    std::lock_guard<std::mutex> lock(St().mix);
    return static_cast<int>(St().voices.size());
}

const uint8_t* VoiceBytes(const Voice* v, uint32_t* size) {
    *size = v ? v->bytes : 0;
    return v ? v->raw.data() : nullptr;
}

PcmFormat VoiceFormat(const Voice* v) { return v ? v->format : PcmFormat{}; }

void MixerAdvance(int64_t frames) {
    int16_t scratch[kMixChunkFrames * 2];
    std::lock_guard<std::mutex> lock(St().mix);
    // This mix is heard by no one: it keeps the voices' positions and the tunes' end notices in
    // step with the clock. Up to kExactMixMs of a step is mixed sample by sample; the rest of a
    // longer step (a replay may step a minute a frame) is skipped over wherever the music allows
    // and mixed where it does not (near a tune's end), so that a frame costs about the same
    // whatever its step.
    const int64_t exact = std::min<int64_t>(frames, int64_t{kAudioRate} * kExactMixMs / 1000);
    for (int64_t left = exact; left > 0; left -= kMixChunkFrames)
        RenderLocked(scratch, static_cast<int>(std::min<int64_t>(left, kMixChunkFrames)));
    // A skip moves the tunes when the synthesiser next plays, so a chunk is mixed after each.
    bool mayskip = true;
    for (int64_t left = frames - exact; left > 0;) {
        const int64_t skipped = !mayskip ? 0 : St().skipMusic ? St().skipMusic(left) : left;
        if (skipped > 0) {
            SkipVoicesLocked(skipped);
            left -= skipped;
            mayskip = false;
            continue;
        }
        const int n = static_cast<int>(std::min<int64_t>(left, kMixChunkFrames));
        RenderLocked(scratch, n);
        left -= n;
        mayskip = true;
    }
}

void AudioRender(int16_t* out, int frames) { Pull(out, frames); }

void HeadlessAudioSplitLock(uint32_t firstBytes) { St().splitFirst = firstBytes; }

int64_t AudioRenderedFrames() {
    std::lock_guard<std::mutex> lock(St().mix);
    return St().rendered;
}

void AudioSetMusicRenderer(MusicRenderFn fn) {
    std::lock_guard<std::mutex> lock(St().mix);
    St().music = fn;
}

void AudioSetMixTap(MixTapFn fn) {
    std::lock_guard<std::mutex> lock(St().mix);
    St().tap = fn;
}

void AudioSetMusicSkipper(MusicSkipFn fn) {
    std::lock_guard<std::mutex> lock(St().mix);
    St().skipMusic = fn;
}

void AudioSetVolumes(int music, int effects) {
    St().musicVolume = std::clamp(music, 0, 100);
    St().effectsVolume = std::clamp(effects, 0, 100);
}

void AudioLockMix() { St().mix.lock(); }

void AudioUnlockMix() { St().mix.unlock(); }

// Puts the mixer back to its state at process start for the next test. Voices stay allocated
// (the game's sound table may still name them) but fall silent.
void ResetMixerState() {
    MixerState& s = St();
    std::lock_guard<std::mutex> lock(s.mix);
    for (Voice* v : s.voices)
        v->playing = false;
    s.splitFirst = 0;
    s.rendered = 0;
}
