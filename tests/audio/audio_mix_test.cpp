// The headless audio path: effects from sox-written files mixed with the music, pulled frame by
// frame as the device would, and the mix following the virtual clock at each present.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "audio/midi.h"
#include "audio/sound.h"
#include "tests/support/midi_test_file.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"
#include "platform/headless/controls.h"
#include "platform/frame/frame.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mci.h"

namespace {
using Samples = std::vector<int16_t>;

Samples Pull(int frames) {
    Samples s(static_cast<size_t>(frames) * 2);
    AudioRender(s.data(), frames);
    return s;
}

int Peak(const Samples& s) {
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

class Mix : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_folder::Fresh();
        ASSERT_TRUE(StartHeadless());
        for (SoundBuffer*& s : SoundTable)
            s = nullptr;
        ASSERT_TRUE(InitSound(reinterpret_cast<WindowHandle>(1)));
        ASSERT_TRUE(SequencerWaitReady());
        Pull(kAudioRate * 4); // let anything left in the synthesiser die away
    }
    void TearDown() override {
        ReleaseSound();
        HeadlessReset();
        std::filesystem::remove_all(folder);
    }
    // A sound effect written by sox into the test's folder.
    std::string MakeEffect(const std::string& name, const std::string& format, const char* tone,
                           double volume) const {
        const std::string path = (folder / (name + ".wav")).string();
        char cmd[768];
        std::snprintf(cmd, sizeof cmd, "sox -q -n %s '%s' synth 0.2 %s vol %.2f", format.c_str(),
                      path.c_str(), tone, volume);
        EXPECT_EQ(std::system(cmd), 0);
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(Mix, EffectsAddAndTheirPeaksBendUnderFullScale) {
    const std::string fmt = "-r 44100 -c 2 -b 16";
    ASSERT_TRUE(LoadWave(0, MakeEffect("a", fmt, "sine 440", 0.6).c_str()));
    ASSERT_TRUE(LoadWave(1, MakeEffect("b", fmt, "sine 300", 0.6).c_str()));
    PlaySoundFromStart(SoundTable[0]);
    const Samples a = Pull(4000);
    Pull(kAudioRate / 4); // until it has ended
    PlaySoundFromStart(SoundTable[1]);
    const Samples b = Pull(4000);
    Pull(kAudioRate / 4);
    // Alone, each stays under the limiter's knee: the 44.1 kHz 16-bit stereo effect reaches the
    // mix unchanged.
    uint32_t bytes = 0;
    const uint8_t* raw = VoiceBytes(SoundTable[0], &bytes);
    ASSERT_GE(bytes, 4000u * 4);
    EXPECT_EQ(std::memcmp(raw, a.data(), 4000 * 4), 0);
    // Both slots triggered in one frame play together: the sum where it is quiet; where it rises
    // over the knee it is bent, never past the sum and never to full scale.
    PlaySoundFromStart(SoundTable[0]);
    PlaySoundFromStart(SoundTable[1]);
    const Samples both = Pull(4000);
    int bent = 0;
    for (size_t i = 0; i < both.size(); i++) {
        const int sum = a[i] + b[i];
        if (std::abs(sum) <= 22937) {
            ASSERT_EQ(both[i], sum) << i;
            continue;
        }
        bent++;
        ASSERT_EQ(both[i] > 0, sum > 0) << i;
        ASSERT_LE(std::abs(both[i]), std::abs(sum)) << i;
        ASSERT_GT(std::abs(both[i]), 22937) << i;
        ASSERT_LT(std::abs(both[i]), 32767) << i;
    }
    EXPECT_GT(bent, 0) << "the loud pair reaches the limiter";
    // Louder and louder sums still end under full scale, rising all the way.
    PlaySoundFromStart(SoundTable[0]);
    PlaySoundFromStart(SoundTable[1]);
    ASSERT_TRUE(LoadWave(2, MakeEffect("c", fmt, "sine 440", 0.9).c_str()));
    ASSERT_TRUE(LoadWave(3, MakeEffect("d", fmt, "sine 440", 0.9).c_str()));
    PlaySoundFromStart(SoundTable[2]);
    PlaySoundFromStart(SoundTable[3]);
    const Samples four = Pull(4000);
    EXPECT_LT(Peak(four), 32767);
    EXPECT_GT(Peak(four), Peak(both));
}

TEST_F(Mix, AReplayedEffectRestartsFromItsFirstSampleAndPlaysOnce) {
    for (const char* format :
         {"-r 22050 -c 2 -b 16", "-r 11025 -c 1 -b 8", "-r 48000 -c 1 -b 16"}) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(LoadWave(7, MakeEffect("tick", format, "sine 880", 0.5).c_str()));
        PlaySoundFromStart(7);
        const Samples first = Pull(300);
        EXPECT_GT(Peak(first), 3000);
        Pull(500);
        PlaySoundFromStart(7); // the next frame: cut off and started again
        EXPECT_EQ(Pull(300), first);
        Pull(static_cast<int>(0.2 * kAudioRate));
        EXPECT_EQ(Peak(Pull(1000)), 0) << "played once, not looped";
        // Mono is heard on both sides, 8-bit without an offset.
        long long left = 0, right = 0;
        for (size_t i = 0; i < first.size(); i += 2) {
            left += first[i];
            right += first[i + 1];
        }
        if (std::string(format).find("-c 1") != std::string::npos) {
            EXPECT_EQ(left, right);
        }
        EXPECT_LT(std::llabs(left) / 300, 2000);
        ReleaseSound();
        ASSERT_TRUE(InitSound(reinterpret_cast<WindowHandle>(1)));
    }
}

TEST_F(Mix, EffectOverMusicIsHeardAndUnclipped) {
    const std::string song = (folder / "song.mid").string();
    WriteTestMidi(song, 4, 64);
    MidiJukebox box;
    ASSERT_EQ(box.Load(0, song.c_str()), 1);
    ASSERT_TRUE(LoadWave(3, MakeEffect("fx", "-r 22050 -c 1 -b 16", "sine 660", 0.5).c_str()));
    box.Play(nullptr, 0);
    const int music = Peak(Pull(kAudioRate / 2));
    EXPECT_GT(music, 300) << "the music alone is heard";
    PlaySoundFromStart(SoundTable[3]);
    const Samples mixed = Pull(kAudioRate / 10);
    EXPECT_GT(Peak(mixed), music);
    EXPECT_LT(Peak(mixed), 32767) << "an effect over the music stays inside the range";
    box.CloseAll();
}

TEST_F(Mix, WithoutADeviceTheMixFollowsTheClockAtEachPresent) {
    EXPECT_FALSE(AudioHasDevice());
    const int64_t before = AudioRenderedFrames();
    uint32_t ms = 0;
    for (int frame = 0; frame < 60; frame++) {
        ms += frame % 2 ? 17 : 16;
        PlatformEndFrame();
    }
    EXPECT_EQ(AudioRenderedFrames() - before, int64_t{ms} * kAudioRate / 1000);
    ReleaseSound();
    PlatformEndFrame();
    EXPECT_EQ(AudioRenderedFrames() - before, int64_t{ms} * kAudioRate / 1000)
        << "nothing is mixed once the device is released";
}
} // namespace
