// Sound effects: the sound device, WAVE loading into sound buffers, playback from the start and
// release. Game setup loads the ten effects; the scenes and play rules trigger them.
#include "audio/sound.h"
#include <cstring>
#include <memory>
#include <new>
#include "platform/sound/audio_device.h"
#include "platform/files/riff.h"
#include "core/errorbox.h"
#include "platform/base/texts.h"
#include "platform/sound/mixer.h"

SoundBuffer* SoundTable[100];
int32_t soundSlotStarts[100];

namespace {
// Lifetime: from InitSound to ReleaseSound.
bool directSound = false;

// Layout of the 18 bytes read from the start of the format chunk (little-endian).
constexpr int kFormatTag = 0, kChannels = 2, kSamplesPerSec = 4, kAvgBytesPerSec = 8,
              kBlockAlign = 12, kBitsPerSample = 14, kExtraSize = 16, kFormatBytes = 18;
static_assert(kExtraSize + 2 == kFormatBytes);
static_assert(kAvgBytesPerSec + 4 == kBlockAlign);

constexpr uint32_t kWave = RiffFourCC('W', 'A', 'V', 'E');
constexpr uint32_t kData = RiffFourCC('d', 'a', 't', 'a');

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Closes the file, then shows the load's message through ShowError.
bool Fail(RiffFile* file, const char* text) {
    RiffClose(file);
    return ShowError(text);
}

// Only formats the mixer can play: PCM with 1 or 2 channels of 8 or 16 bits at a rate a voice
// takes, whose block alignment agrees with them. Anything else would be misread sample by
// sample, and a rate of a few hertz would convert to a buffer thousands of times the file.
bool UsableFormat(const uint8_t* f) {
    const uint16_t channels = Le16(f + kChannels), bits = Le16(f + kBitsPerSample);
    const uint32_t rate = Le32(f + kSamplesPerSec);
    if (Le16(f + kFormatTag) != 1) return false;
    if (channels < 1 || channels > 2 || rate < kVoiceRateMin || rate > kVoiceRateMax) return false;
    if (bits != 8 && bits != 16) return false;
    return Le16(f + kBlockAlign) == channels * bits / 8;
}
} // namespace

bool InitSound(WindowHandle window) {
    if (Failed(AudioOpen())) {
        ShowError(Text(TextId::DirectSoundCreateFailed));
        return false;
    }
    directSound = true;
    if (Failed(AudioSetCooperativeLevel(window))) ShowError(Text(TextId::DirectSoundCoopFailed));
    return true;
}

bool LoadWave(int slot, const char* fileName) {
    if (slot < 0 || slot >= 100) return false;
    // A slot is loaded once; a second load would otherwise lose the first buffer.
    if (SoundTable[slot]) {
        ReleaseVoice(SoundTable[slot]);
        SoundTable[slot] = nullptr;
    }
    RiffFile* file = RiffOpen(fileName);
    if (!file) {
        // No owner and no caption of ours: the window system's default caption.
        MessageBox(nullptr, Text(TextId::WaveOpenFailed), "Error");
        return false;
    }
    RiffChunk riff;
    riff.formType = kWave;
    if (RiffDescend(file, &riff, nullptr, RIFF_FINDRIFF) != 0)
        return Fail(file, Text(TextId::WaveNotFound));
    // The form's first chunk is taken as the format chunk, whatever its name.
    RiffChunk format;
    if (RiffDescend(file, &format, &riff, 0) != 0) return Fail(file, Text(TextId::WaveNotFound));
    uint8_t f[kFormatBytes];
    if (RiffRead(file, f, kFormatBytes) != kFormatBytes)
        return Fail(file, Text(TextId::WaveFormatUnreadable));
    if (!UsableFormat(f)) return Fail(file, Text(TextId::WaveBadFormat));
    if (RiffAscend(file, &format) != 0) return Fail(file, Text(TextId::WaveAccessFailed));
    RiffChunk data;
    data.id = kData;
    if (RiffDescend(file, &data, &riff, RIFF_FINDCHUNK) != 0)
        return Fail(file, Text(TextId::WaveNoData));
    // A size beyond the file's end can never be read: refuse it before allocating anything.
    if (data.size > RiffBytesLeft(file)) return Fail(file, Text(TextId::WaveReadFailed));
    PcmFormat pcm;
    pcm.channels = Le16(f + kChannels);
    pcm.samplesPerSec = Le32(f + kSamplesPerSec);
    pcm.bitsPerSample = Le16(f + kBitsPerSample);
    // Too long for the mixer once converted to its rate: a format the game cannot play.
    if (!VoiceLengthAcceptable(pcm, data.size)) return Fail(file, Text(TextId::WaveBadFormat));
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[data.size ? data.size : 1]);
    if (!copy) return Fail(file, Text(TextId::WaveReadFailed));
    if (RiffRead(file, copy.get(), data.size) != static_cast<long>(data.size)) {
        RiffClose(file);
        copy.reset();
        return ShowError(Text(TextId::WaveReadFailed));
    }
    RiffClose(file);

    if (Failed(CreateVoice(pcm, data.size, &SoundTable[slot]))) {
        SoundTable[slot] = nullptr;
        return ShowError(Text(TextId::SoundBufferFailed));
    }
    Voice* voice = SoundTable[slot];
    void *region1, *region2;
    uint32_t size1, size2;
    HResult locked = LockVoice(voice, &region1, &size1, &region2, &size2);
    if (locked == DSERR_BUFFERLOST) {
        RestoreVoice(voice);
        locked = LockVoice(voice, &region1, &size1, &region2, &size2);
    }
    // A lock that failed again granted nothing: nothing is written and the buffer stays silent.
    if (!Failed(locked)) {
        const uint32_t first = size1 < data.size ? size1 : data.size;
        if (region1) std::memcpy(region1, copy.get(), first);
        const uint32_t rest = data.size - first;
        if (region2) std::memcpy(region2, copy.get() + first, size2 < rest ? size2 : rest);
        UnlockVoice(voice, region1, size1, region2, size2);
    }
    return true;
}

HResult PlaySoundFromStart(SoundBuffer* buffer) {
    StopVoice(buffer);
    SetVoicePosition(buffer, 0);
    return PlayVoice(buffer);
}

HResult PlaySoundFromStart(int slot) {
    if (slot < 0 || slot >= 100) return DSERR_GENERIC;
    soundSlotStarts[slot]++;
    return PlaySoundFromStart(SoundTable[slot]);
}

void ReleaseSound() {
    for (SoundBuffer*& buffer : SoundTable) {
        if (!buffer) continue;
        ReleaseVoice(buffer);
        buffer = nullptr;
    }
    if (directSound) {
        AudioClose();
        directSound = false;
    }
}
