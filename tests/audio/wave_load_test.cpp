// LoadWave on WAVE files written by sox (every rate, width and channel count the game may
// meet, with 16- and 18-byte format chunks and extra chunks before the data) and on damaged
// files, one for each message; every failure leaves the slot empty, no file open, no voice held.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "audio/sound.h"
#include "platform/sound/audio_device.h"
#include "platform/base/faults.h"
#include "platform/headless/controls.h"
#include "platform/sound/mixer.h"
#include "platform/files/riff.h"
#include "platform/base/sjis.h"
#include "platform/base/texts.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Files are either written by sox or built here byte by byte, a format body going into a chunk and
// the chunks into a RIFF form, and then loaded through LoadWave into a slot of SoundTable. Good
// files are judged by the bytes and format the voice holds, bad ones by the single message box and
// by what is left behind. Faults set on the headless platform stand for a device that refuses or
// loses a buffer. The fixture notes the voice count at the start and wants the same count back
// after ReleaseSound.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// a test loads it.
void WriteAll(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Low byte first, as RIFF wants it, whatever the host's order: 16 becomes 10 00 00 00 in hex.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// claimedSize lets the header lie about the body; 0xFFFFFFFF means "tell the truth" and so cannot
// itself be claimed. The pad byte follows the real length and is not counted in the size: a body
// of 3 bytes is written as 8 + 3 + 1 = 12.
void Chunk(Bytes& b, const char* id, const Bytes& body, uint32_t claimedSize = 0xFFFFFFFF) {
    b.insert(b.end(), id, id + 4);
    Put32(b, claimedSize == 0xFFFFFFFF ? static_cast<uint32_t>(body.size()) : claimedSize);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}
// The size field counts the four letters of the form as well as the chunks, hence the 4 added.
Bytes Riff(const char* form, const Bytes& chunks) {
    Bytes b = {'R', 'I', 'F', 'F'};
    Put32(b, static_cast<uint32_t>(chunks.size() + 4));
    b.insert(b.end(), form, form + 4);
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
// Builds the body of a format chunk, 16 bytes long, or 18 with the field for the size of an
// extension, here zero. A blockAlign of 0 or more replaces the derived one, so that a test can
// write a header that contradicts itself.
Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool eighteen = false,
          int blockAlign = -1) {
    Bytes f;
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame. The byte rate below is worked out from
    // this value too, replaced or not.
    const uint16_t align = blockAlign >= 0 ? static_cast<uint16_t>(blockAlign)
                                           : static_cast<uint16_t>(channels * bits / 8);
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * align);
    Put16(f, align);
    Put16(f, bits);
    if (eighteen) Put16(f, 0);
    return f;
}

class Wave : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_folder::Fresh();
        ASSERT_TRUE(StartHeadless());
        // TearDown releases whatever the slots hold, so none may keep a pointer from an earlier
        // test.
        for (SoundBuffer*& s : SoundTable)
            s = nullptr;
        // The starting point for the leak checks, which compare with it and not with zero.
        voices = AudioVoiceCount();
    }
    void TearDown() override {
        // Has to come before the counts, or the sounds a test loaded properly would look like
        // leaks.
        ReleaseSound();
        EXPECT_EQ(AudioVoiceCount(), voices);
        EXPECT_EQ(RiffOpenFileCount(), 0);
        std::filesystem::remove_all(folder);
    }
    // A file of this test's own folder.
    std::string Tmp(const std::string& name) const { return (folder / name).string(); }
    // The one message a failed load showed, as (caption, text) in UTF-8.
    void ExpectFailure(const std::string& path, const char* text, const char* caption) {
        // Boxes of earlier loads in the same test would upset the count of one below.
        HeadlessMessageBoxes().clear();
        EXPECT_FALSE(LoadWave(3, path.c_str()));
        EXPECT_EQ(SoundTable[3], nullptr);
        EXPECT_EQ(RiffOpenFileCount(), 0);
        EXPECT_EQ(AudioVoiceCount(), voices);
        // An assertion, because the next lines read element 0.
        ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
        // The program's texts are in Shift-JIS and the recorded boxes in UTF-8, so the expected
        // text is converted first.
        EXPECT_EQ(HeadlessMessageBoxes()[0].text, SjisToUtf8(text));
        EXPECT_EQ(HeadlessMessageBoxes()[0].caption, SjisToUtf8(caption));
    }
    int voices = 0;
    std::filesystem::path folder;
};

struct SoxCase {
    int rate, channels, bits;
};

// sox writes the file and, separately, the raw sample bytes it holds.
bool SoxWrite(const SoxCase& c, const std::string& wav, const std::string& raw) {
    // WAVE stores 8-bit samples unsigned and 16-bit ones signed; the encoding is named so that the
    // file follows that rule.
    const std::string enc = c.bits == 8 ? "unsigned-integer" : "signed-integer";
    char cmd[512];
    // Two tones give the two sides of a stereo file different samples, so swapped channels would
    // show. The raw bytes are read back by sox, which keeps the expected data independent of the
    // loader under test.
    std::snprintf(cmd, sizeof cmd,
                  "sox -q -n -r %d -c %d -b %d -e %s '%s' synth 0.05 sine 440 sine 660 vol 0.5 "
                  "&& sox -q '%s' -t raw '%s'",
                  c.rate, c.channels, c.bits, enc.c_str(), wav.c_str(), wav.c_str(), raw.c_str());
    return std::system(cmd) == 0;
}

// The same samples in a file laid out differently: an 18-byte format chunk and two chunks
// (one of odd length) between it and the data.
Bytes Relayout(const Bytes& soxFile, const Bytes& samples, const SoxCase& c) {
    Bytes chunks;
    Chunk(chunks, "fmt ",
          Fmt(1, static_cast<uint16_t>(c.channels), static_cast<uint32_t>(c.rate),
              static_cast<uint16_t>(c.bits), true));
    // This body has 15 bytes and the next one 3, so both are padded. A reader that skipped only
    // the stated size would land one byte before the next chunk's name.
    Chunk(chunks, "LIST", {'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 3, 0, 0, 0, 'a', 'b', 0});
    Chunk(chunks, "fact", {1, 2, 3});
    Chunk(chunks, "data", samples);
    (void)soxFile;
    return Riff("WAVE", chunks);
}

TEST_F(Wave, LoadsEveryPcmLayoutSoxWrites) {
    // Every rate comes once in each width, with the channel count swapped between the two widths.
    const SoxCase cases[] = {{11025, 1, 8},  {22050, 2, 8},  {44100, 1, 8},  {48000, 2, 8},
                             {11025, 2, 16}, {22050, 1, 16}, {44100, 2, 16}, {48000, 1, 16}};
    for (const SoxCase& c : cases) {
        for (bool relaid : {false, true}) {
            SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " +
                         std::to_string(c.bits) + " bits" + (relaid ? ", 18-byte fmt" : ""));
            const std::string name = std::to_string(c.rate) + "_" + std::to_string(c.channels) +
                                     "_" + std::to_string(c.bits);
            const std::string wav = Tmp(name + ".wav"), raw = Tmp(name + ".raw");
            ASSERT_TRUE(SoxWrite(c, wav, raw));
            const Bytes samples = ReadAll(raw);
            ASSERT_FALSE(samples.empty());
            std::string path = wav;
            if (relaid) {
                path = Tmp(name + "_relaid.wav");
                WriteAll(path, Relayout(ReadAll(wav), samples, c));
            } else {
                // Byte 16 is the low byte of the format chunk's size, after 12 bytes of RIFF
                // header and the 4 of the chunk's name. It proves that the two layouts really
                // differ.
                ASSERT_EQ(ReadAll(wav)[16], 16) << "sox writes a 16-byte format chunk";
            }
            HeadlessMessageBoxes().clear();
            ASSERT_TRUE(LoadWave(5, path.c_str()));
            EXPECT_TRUE(HeadlessMessageBoxes().empty());
            ASSERT_NE(SoundTable[5], nullptr);
            uint32_t size = 0;
            const uint8_t* bytes = VoiceBytes(SoundTable[5], &size);
            // The sizes must match before memcmp may read that many bytes from both.
            ASSERT_EQ(size, samples.size());
            EXPECT_EQ(std::memcmp(bytes, samples.data(), size), 0);
            // The voice keeps the file's own rate, channels and width; loading converts nothing.
            const PcmFormat f = VoiceFormat(SoundTable[5]);
            EXPECT_EQ(f.samplesPerSec, static_cast<uint32_t>(c.rate));
            EXPECT_EQ(f.channels, c.channels);
            EXPECT_EQ(f.bitsPerSample, c.bits);
            EXPECT_EQ(RiffOpenFileCount(), 0);
            ReleaseSound();
        }
    }
}

TEST_F(Wave, EachDamagedFileShowsItsOwnMessage) {
    const Bytes fmt16 = Fmt(1, 1, 22050, 16);
    const Bytes fmt18 = Fmt(1, 1, 22050, 16, true);
    const Bytes data = Bytes(200, 0x10);
    auto wave = [&](const Bytes& format, const Bytes& tail) {
        Bytes chunks;
        Chunk(chunks, "fmt ", format);
        chunks.insert(chunks.end(), tail.begin(), tail.end());
        return Riff("WAVE", chunks);
    };
    // The body is 200 bytes whatever size is claimed, so 200 is honest and 201 is one byte short.
    auto dataChunk = [&](uint32_t claimed) {
        Bytes b;
        Chunk(b, "data", data, claimed);
        return b;
    };
    // The file ends six bytes into a format chunk that claims sixteen.
    const Bytes truncatedFormat =
        Riff("WAVE", {'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56});
    // A format chunk whose end lies 4 GB on: its fields read, but there is no getting past it.
    Bytes hugeFormat;
    // The fields themselves are good, so this file gets past the format check and fails only at
    // the step to the next chunk.
    Chunk(hugeFormat, "fmt ", fmt16, 0xFFFFFFF0);
    const Bytes after = dataChunk(200);
    hugeFormat.insert(hugeFormat.end(), after.begin(), after.end());
    hugeFormat = Riff("WAVE", hugeFormat);
    Bytes notRiff = wave(fmt16, dataChunk(200));
    // Only the first four letters change; the rest would load.
    std::memcpy(notRiff.data(), "RIFX", 4);
    Bytes rate0 = Fmt(1, 1, 0, 16), listFirst;
    Chunk(listFirst, "LIST", {'I', 'N', 'F', 'O'});
    listFirst = Riff("WAVE", listFirst);

    struct Case {
        const char* name;
        Bytes file;
        const char* text;
    };
    // The format cases spoil one field of an otherwise good header. Zero channels gets an
    // alignment of 2 by hand, as the derived one would be 0; the alignment case claims 2 where
    // 16-bit stereo needs 4. 99 Hz is one below the 100 Hz that loads in the next test. The claim
    // of 0x80000000 turns negative in a signed 32-bit size, so a signed comparison with the bytes
    // left would accept it.
    const Case cases[] = {
        {"not RIFF", notRiff, kTextWaveNotFound},
        {"form AVI", Riff("AVI ", Bytes(40, 0)), kTextWaveNotFound},
        {"empty form", Riff("WAVE", {}), kTextWaveNotFound},
        {"format cut short", truncatedFormat, kTextWaveFormatUnreadable},
        {"list first, no format after it", listFirst, kTextWaveFormatUnreadable},
        {"format tag 3", wave(Fmt(3, 1, 22050, 32), dataChunk(200)), kTextWaveBadFormat},
        {"zero channels", wave(Fmt(1, 0, 22050, 16, false, 2), dataChunk(200)), kTextWaveBadFormat},
        {"three channels", wave(Fmt(1, 3, 22050, 16), dataChunk(200)), kTextWaveBadFormat},
        {"zero rate", wave(rate0, dataChunk(200)), kTextWaveBadFormat},
        {"rate of 99 Hz", wave(Fmt(1, 1, 99, 16), dataChunk(200)), kTextWaveBadFormat},
        {"rate of 200001 Hz", wave(Fmt(1, 1, 200001, 16), dataChunk(200)), kTextWaveBadFormat},
        {"block alignment", wave(Fmt(1, 2, 22050, 16, false, 2), dataChunk(200)),
         kTextWaveBadFormat},
        {"24 bits", wave(Fmt(1, 1, 22050, 24), dataChunk(200)), kTextWaveBadFormat},
        {"format claims 4 GB", hugeFormat, kTextWaveAccessFailed},
        {"18-byte format, no data", wave(fmt18, {}), kTextWaveNoData},
        {"16-byte format, other chunks only",
         wave(fmt16,
              [] {
                  Bytes b;
                  Chunk(b, "fact", {1, 2, 3, 4});
                  return b;
              }()),
         kTextWaveNoData},
        {"data one byte short", wave(fmt16, dataChunk(201)), kTextWaveReadFailed},
        {"data claims 4 GB", wave(fmt16, dataChunk(0xFFFFFFF0)), kTextWaveReadFailed},
        {"data claims 2 GB", wave(fmt16, dataChunk(0x80000000)), kTextWaveReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Tmp("bad.wav");
        // Opening the stream truncates the file, so a short case keeps no tail of a longer one
        // before it.
        WriteAll(path, c.file);
        ExpectFailure(path, c.text, kErrorCaption);
    }
    // A file that cannot be opened: a plain box with the default caption, not the error box.
    ExpectFailure(Tmp("does_not_exist.wav"), kTextWaveOpenFailed, "Error");
}

// A sound longer than kMaxVoiceSeconds is refused as a format the game cannot play, however
// small its file: at 100 Hz two megabytes would convert to 3.7 GB for the mixer.
TEST_F(Wave, SoundsLongerThanTheLimitAreABadFormat) {
    // The limit itself still loads and one frame more does not. The stereo 16-bit case has four
    // bytes a frame, which shows that frames are counted and not bytes or single samples. 2 MiB at
    // 100 Hz is 2097152 / 100, nearly 21000 seconds.
    const struct {
        const char* name;
        uint16_t channels, bits;
        uint32_t rate;
        uint64_t frames;
        bool loads;
    } cases[] = {
        {"100 Hz, 8 bits, at the limit", 1, 8, 100, kMaxVoiceSeconds * 100, true},
        {"100 Hz, 8 bits, one frame over", 1, 8, 100, kMaxVoiceSeconds * 100 + 1, false},
        {"100 Hz, 8 bits, 2 MiB", 1, 8, 100, 2u << 20, false},
        {"11025 Hz stereo 16 bits, one frame over", 2, 16, 11025, kMaxVoiceSeconds * 11025 + 1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes chunks;
        Chunk(chunks, "fmt ", Fmt(1, c.channels, c.rate, c.bits));
        // 0x80 is silence in 8 bits; the content does not matter here, only the length.
        Chunk(chunks, "data", Bytes(c.frames * c.channels * c.bits / 8, 0x80));
        const std::string path = Tmp("long.wav");
        WriteAll(path, Riff("WAVE", chunks));
        if (c.loads) {
            HeadlessMessageBoxes().clear();
            EXPECT_TRUE(LoadWave(3, path.c_str()));
            EXPECT_TRUE(HeadlessMessageBoxes().empty());
            ReleaseSound();
        } else {
            ExpectFailure(path, kTextWaveBadFormat, kErrorCaption);
        }
    }
    // The voice itself refuses it too, whoever asks.
    Voice* voice = nullptr;
    // Asked directly, without LoadWave in between, so the voice has to make the check itself.
    EXPECT_EQ(CreateVoice(PcmFormat{1, 100, 8}, kMaxVoiceSeconds * 100 + 1, &voice), DSERR_GENERIC);
    EXPECT_EQ(voice, nullptr);
}

// The voices' sum before the mix's limiter, as the mixer's tap sees it.
std::vector<int32_t> tappedVoices;
// Appends, so that a render mixed in several blocks still gives one unbroken run. There are two
// values a frame, left and right.
void TapVoices(const int16_t*, const int16_t*, const int32_t* voices, int frames) {
    tappedVoices.insert(tappedVoices.end(), voices, voices + 2 * frames);
}

// The slowest and fastest rates a voice takes load and play. At the slowest, the conversion to
// the device rate climbs from a full-scale low sample to a full-scale high one over 441 frames
// without wrapping on the way (read before the limiter, which bends full scale on purpose).
TEST_F(Wave, RatesAtTheVoiceLimitsLoadAndConvertFullScaleSteps) {
    AudioSetMixTap(TapVoices);
    for (uint32_t rate : {kVoiceRateMin, 22050u, kVoiceRateMax}) {
        SCOPED_TRACE(rate);
        Bytes samples;
        // Alternates -32768 and 32767. The step between them is 65535, more than a signed 16-bit
        // difference can hold.
        for (int i = 0; i < 8; i++)
            Put16(samples, i % 2 ? 0x7FFF : 0x8000);
        Bytes chunks;
        Chunk(chunks, "fmt ", Fmt(1, 1, rate, 16));
        Chunk(chunks, "data", samples);
        const std::string path = Tmp("limits.wav");
        WriteAll(path, Riff("WAVE", chunks));
        ASSERT_TRUE(LoadWave(2, path.c_str()));
        PlaySoundFromStart(2);
        std::vector<int16_t> out(2 * 4096);
        // Emptied right before the render, so that the first value belongs to this rate's first
        // frame.
        tappedVoices.clear();
        AudioRender(out.data(), 4096);
        const std::vector<int32_t>& v = tappedVoices;
        ASSERT_EQ(v.size(), out.size());
        EXPECT_EQ(v[0], -32768);
        // 44100 / 100 = 441 output frames for each sample of the file, so frame 0 is the first
        // sample and frame 441 the second. On a straight line frame 440 lies one step of about 149
        // below the top, near 32618, hence the bound of 32000. Even indexes are the left side.
        if (rate == kVoiceRateMin) {
            for (int i = 1; i < 441; i++)
                ASSERT_GE(v[2 * i], v[2 * i - 2]) << "frame " << i;
            EXPECT_GT(v[2 * 440], 32000);
            EXPECT_EQ(v[2 * 441], 32767);
        }
        ReleaseSound();
    }
    // The tap is set for the whole mixer, so later tests would go on filling the vector without
    // this.
    AudioSetMixTap(nullptr);
}

// The form's own size is not trusted: a header that claims 4 GB still loads what the file holds.
TEST_F(Wave, FormSizeBeyondTheFileStillLoads) {
    Bytes chunks;
    Chunk(chunks, "fmt ", Fmt(1, 1, 11025, 8));
    Chunk(chunks, "data", Bytes(101, 0x90)); // odd length, padded
    Bytes file = Riff("WAVE", chunks);
    // Bytes 4 to 7 are the form's size, right after the letters RIFF.
    for (int i = 4; i < 8; i++)
        file[i] = 0xFF;
    const std::string path = Tmp("huge_form.wav");
    WriteAll(path, file);
    ASSERT_TRUE(LoadWave(9, path.c_str()));
    uint32_t size = 0;
    VoiceBytes(SoundTable[9], &size);
    // 101 and not 102: the pad byte is no sample.
    EXPECT_EQ(size, 101u);
    // All 101 samples are still there, so the load has to succeed.
    file.pop_back(); // the pad byte of the last chunk may be missing
    WriteAll(path, file);
    ReleaseSound();
    EXPECT_TRUE(LoadWave(9, path.c_str()));
}

// Adds one good stereo file and its raw samples to the fixture, for tests where the device and not
// the file makes the trouble.
class WaveFile : public Wave {
  protected:
    void SetUp() override {
        // Goes first, because it creates the folder the file is written to.
        Wave::SetUp();
        path = Tmp("ramp.wav");
        ASSERT_TRUE(SoxWrite({22050, 2, 16}, path, Tmp("ramp.raw")));
        samples = ReadAll(Tmp("ramp.raw"));
    }
    // Compares the sizes first, so that memcmp cannot run past the shorter block.
    bool Holds(int slot, const Bytes& expected) {
        uint32_t size = 0;
        const uint8_t* bytes = VoiceBytes(SoundTable[slot], &size);
        return size == expected.size() && std::memcmp(bytes, expected.data(), size) == 0;
    }
    std::string path;
    Bytes samples;
};

TEST_F(WaveFile, LockRegionsAndLostBuffers) {
    // What a voice holds when it was created but never filled.
    const Bytes silence(samples.size(), 0);
    // split is the byte at which the lock hands out a second region, 0 for a single one; times is
    // how often the fault strikes.
    struct Case {
        const char* name;
        uint32_t split;
        const char* fault;
        int times;
        bool filled;
        const char* retryFault = nullptr; // fails the lock after a lost buffer
    };
    // A split at 7 falls inside the second four-byte frame, so the copy has to go by bytes and not
    // by whole frames. A lost buffer is restored and locked once more, and a second failure ends
    // the attempt.
    const Case cases[] = {
        {"one region", 0, nullptr, 0, true},
        {"two regions", 1000, nullptr, 0, true},
        {"two regions, odd split", 7, nullptr, 0, true},
        {"lost once, restored", 0, "SoundBufferLost", 1, true},
        {"lost twice: nothing copied", 0, "SoundBufferLost", 2, false},
        {"lost, then refused: nothing copied", 0, "SoundBufferLost", 1, false, "LockSoundBuffer"},
        {"two regions after a restore", 100, "SoundBufferLost", 1, true},
        {"lock refused: nothing copied", 0, "LockSoundBuffer", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the split and the faults are set, so that each round has only its own.
        HeadlessReset();
        HeadlessAudioSplitLock(c.split);
        if (c.fault) SetFault(c.fault, 0, c.times);
        if (c.retryFault) SetFault(c.retryFault, 0, 1);
        // Even with nothing copied the load counts as done and shows no message; the sound is
        // simply silent.
        EXPECT_TRUE(LoadWave(0, path.c_str()));
        EXPECT_TRUE(HeadlessMessageBoxes().empty());
        EXPECT_TRUE(Holds(0, c.filled ? samples : silence));
        ReleaseSound();
    }
}

TEST_F(WaveFile, FailedBufferCreationHoldsNothing) {
    // The file itself is good, so the failure comes from the voice alone, and ExpectFailure checks
    // that the file was closed all the same.
    SetFault("CreateSoundBuffer");
    ExpectFailure(path, kTextSoundBufferFailed, kErrorCaption);
}

TEST_F(WaveFile, ReleaseSoundReleasesOnlyFilledSlotsAndCanRunTwice) {
    // Opens the device, so that there is one for ReleaseSound to close; most tests here load
    // without it.
    ASSERT_TRUE(InitSound(reinterpret_cast<WindowHandle>(1)));
    ASSERT_TRUE(LoadWave(0, path.c_str()));
    ASSERT_TRUE(LoadWave(7, path.c_str()));
    // The filled slots lie apart, with empty ones between them that the release has to pass over.
    ASSERT_TRUE(LoadWave(99, path.c_str()));
    EXPECT_EQ(AudioVoiceCount(), voices + 3);
    EXPECT_TRUE(AudioIsOpen());
    ReleaseSound();
    EXPECT_EQ(AudioVoiceCount(), voices);
    EXPECT_FALSE(AudioIsOpen());
    for (SoundBuffer* s : SoundTable)
        EXPECT_EQ(s, nullptr);
    // Now every slot is null and the device closed, and the count must not drop a second time.
    ReleaseSound();
    EXPECT_EQ(AudioVoiceCount(), voices);
}

TEST_F(Wave, InitSoundFailures) {
    // Without a device object the start of the sound fails as a whole.
    SetFault("DirectSoundCreate");
    EXPECT_FALSE(InitSound(reinterpret_cast<WindowHandle>(1)));
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, SjisToUtf8(kTextDirectSoundCreateFailed));
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, SjisToUtf8(kErrorCaption));
    EXPECT_FALSE(AudioIsOpen());

    // The box of the first failure has to be gone, since one box is expected again.
    HeadlessReset();
    // This refusal is only reported: the message appears, yet InitSound succeeds and the device
    // stays open.
    SetFault("SetCooperativeLevel");
    EXPECT_TRUE(InitSound(reinterpret_cast<WindowHandle>(1)));
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, SjisToUtf8(kTextDirectSoundCoopFailed));
    EXPECT_TRUE(AudioIsOpen());
}
} // namespace
