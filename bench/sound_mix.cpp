// The sound mix of a whole game: plays a replay with the real game headless (the mix follows the
// virtual clock, exactly as a sound device would pull it) and prints, from one run, the loudness
// of each tune, how far the effects stand over the music, the samples that reached full scale,
// and the spectrum of the jump sound as the mixer plays it.
//
// usage: wl_sound_mix REPLAY   (bench/sound_mix.sh runs it on the whole-game replay)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "audio/midi.h"
#include "platform/sound/mixer.h"
#include "platform/files/datadir.h"
#include "platform/frame/frame.h"
#include "platform/frame/recorder.h"
#include "platform/headless/controls.h"
#include "platform/sound/mci.h"
#include "platform/run/window.h"
#include "platform/base/options.h"
#include "shell/shell.h"

namespace {
constexpr double kFull = 32768.0;
constexpr int kTunes = 5;
constexpr const char* kTuneNames[kTunes] = {"title (00.mid)", "level 1 (01.mid)",
                                            "level 2 (02.mid)", "level 3 (03.mid)",
                                            "ending (04.mid)"};
constexpr int kWindow = 2205; // 50 ms: the span over which an effect's level is taken

// Lifetime: the run. What the tap has gathered.
struct Gathered {
    double tunePower[kTunes] = {};
    int64_t tuneSamples[kTunes] = {};
    // 50 ms windows: the effects' and the music's power in each window where an effect sounds.
    double fxPower = 0, musicUnderFxPower = 0;
    int64_t fxWindows = 0;
    double winFx = 0, winMusic = 0;
    int winFrames = 0;
    bool winHasFx = false;
    int32_t fxPeak = 0;
    int64_t clipped = 0, samples = 0;
    int64_t overFull = 0, bent = 0; // sums past full scale; samples the limiter bent
    std::vector<double> jump;       // the voices alone, when only the jump plays
    double tunePowerAlone = 0;      // one tune played whole, alone
    int64_t tuneSamplesAlone = 0;
    enum { Game, Jump, Tune } mode = Game;
};
Gathered g;

void Tap(const int16_t* out, const int16_t* music, const int32_t* voices, int frames) {
    if (g.mode == Gathered::Jump) {
        for (int i = 0; i < frames; i++)
            g.jump.push_back(voices[2 * i] / kFull);
        return;
    }
    if (g.mode == Gathered::Tune) {
        for (int i = 0; i < frames * 2; i++)
            g.tunePowerAlone += (music[i] / kFull) * (music[i] / kFull);
        g.tuneSamplesAlone += frames * 2;
        return;
    }
    const int tune = jukebox.playingTrack;
    for (int i = 0; i < frames * 2; i++) {
        const double m = music[i] / kFull, v = voices[i] / kFull;
        if (tune >= 0 && tune < kTunes) {
            g.tunePower[tune] += m * m;
            g.tuneSamples[tune]++;
        }
        g.fxPeak = std::max(g.fxPeak, std::abs(voices[i]));
        g.clipped += out[i] >= 32767 || out[i] <= -32768;
        g.overFull += std::abs(music[i] + voices[i]) > 32767;
        g.bent += out[i] != music[i] + voices[i];
        g.samples++;
        g.winFx += v * v;
        g.winMusic += m * m;
        g.winHasFx = g.winHasFx || voices[i] != 0;
        if (i % 2 == 1 && ++g.winFrames == kWindow) {
            if (g.winHasFx) {
                g.fxPower += g.winFx;
                g.musicUnderFxPower += g.winMusic;
                g.fxWindows++;
            }
            g.winFx = g.winMusic = 0;
            g.winFrames = 0;
            g.winHasFx = false;
        }
    }
}

double Db(double power, double count) {
    return count > 0 && power > 0 ? 10 * std::log10(power / count) : -999.0;
}

// The PCM of a plain WAVE file: format and data chunks.
bool ReadWave(const char* path, PcmFormat* format, std::vector<uint8_t>* data) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24;
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = u32(at + 4);
        if (at + 8 + size > b.size()) return false;
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            format->channels = u16(at + 10);
            format->samplesPerSec = u32(at + 12);
            format->bitsPerSample = u16(at + 22);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            data->assign(b.begin() + at + 8, b.begin() + at + 8 + size);
            return format->channels != 0;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// Plays the jump sound alone through the mixer and gathers what the voices give.
bool CaptureJump() {
    PcmFormat format;
    std::vector<uint8_t> data;
    if (!ReadWave("data/01.wav", &format, &data)) return false;
    Voice* voice = nullptr;
    if (Failed(CreateVoice(format, static_cast<uint32_t>(data.size()), &voice))) return false;
    void *a = nullptr, *b = nullptr;
    uint32_t sa = 0, sb = 0;
    LockVoice(voice, &a, &sa, &b, &sb);
    std::memcpy(a, data.data(), sa);
    UnlockVoice(voice, a, sa, b, sb);
    PlayVoice(voice);
    g.mode = Gathered::Jump;
    std::vector<int16_t> scratch(2 * 1024);
    const int64_t frames = static_cast<int64_t>(data.size()) * kAudioRate /
                           (format.samplesPerSec * format.channels * format.bitsPerSample / 8);
    for (int64_t done = 0; done < frames + 1024; done += 1024)
        AudioRender(scratch.data(), 1024);
    g.mode = Gathered::Game;
    ReleaseVoice(voice);
    return true;
}

// The jump's energy in octave-wide bands, in dB against its whole energy.
struct Band {
    double from, to;
};
constexpr Band kBands[] = {{0, 2000}, {2000, 4000}, {4000, 8000}, {8000, 11025}, {11025, 22050}};

void JumpSpectrum(double levels[5]) {
    const std::vector<double>& x = g.jump;
    const size_t n = x.size();
    const double binHz = static_cast<double>(kAudioRate) / static_cast<double>(n);
    double total = 0, band[5] = {};
    for (size_t k = 0; k < n / 2; k++) {
        double re = 0, im = 0;
        const double w = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
        for (size_t t = 0; t < n; t++) {
            re += x[t] * std::cos(w * static_cast<double>(t));
            im -= x[t] * std::sin(w * static_cast<double>(t));
        }
        const double power = re * re + im * im, hz = static_cast<double>(k) * binHz;
        total += power;
        for (int b = 0; b < 5; b++)
            if (hz >= kBands[b].from && hz < kBands[b].to) band[b] += power;
    }
    for (int b = 0; b < 5; b++)
        levels[b] = total > 0 && band[b] > 0 ? 10 * std::log10(band[b] / total) : -999.0;
}

int32_t QuietProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

// Plays one tune file alone from start to end through the sequencer; its RMS in dBFS.
double WholeTune(WindowHandle window, int index) {
    char command[128];
    std::snprintf(command, sizeof command, "open data/%02d.mid type sequencer alias tune", index);
    if (mciSendString(command, nullptr, 0, nullptr) != 0) return -999.0;
    mciSendString("play tune notify", nullptr, 0, window);
    g.mode = Gathered::Tune;
    g.tunePowerAlone = 0;
    g.tuneSamplesAlone = 0;
    std::vector<int16_t> scratch(2 * 1024);
    bool ended = false;
    while (!ended && g.tuneSamplesAlone < int64_t{2} * kAudioRate * 130) {
        AudioRender(scratch.data(), 1024);
        Message m;
        while (PeekMessage(&m))
            ended = ended || (m.message == MM_MCINOTIFY && m.wParam == MCI_NOTIFY_SUCCESSFUL);
    }
    g.mode = Gathered::Game;
    mciSendString("close tune", nullptr, 0, nullptr);
    return Db(g.tunePowerAlone, static_cast<double>(g.tuneSamplesAlone));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wl_sound_mix REPLAY\n");
        return 2;
    }
    const char* args[] = {"wl_sound_mix", "--headless", "--replay", argv[1]};
    if (ParsePlatformOptions(4, const_cast<char**>(args)) >= 0) return 2;
    LocateGameData();
    if (!StartReplayAndRecord()) return 2;
    AudioSetMixTap(Tap);
    WinMain();
    const double seconds = static_cast<double>(g.samples) / 2 / kAudioRate;
    std::printf("whole game: %.1f s of sound\n", seconds);
    double lo = 0, hi = -999;
    for (int t = 0; t < kTunes; t++) {
        const double db = Db(g.tunePower[t], static_cast<double>(g.tuneSamples[t]));
        std::printf("  tune %-17s %6.1f dBFS RMS over %5.1f s\n", kTuneNames[t], db,
                    static_cast<double>(g.tuneSamples[t]) / 2 / kAudioRate);
        if (g.tuneSamples[t] == 0) continue;
        lo = lo == 0 ? db : std::min(lo, db);
        hi = std::max(hi, db);
    }
    std::printf("tunes differ by %.1f dB\n", hi - lo);
    std::printf("effects: peak %.1f dBFS; %.1f dB over the music they play on "
                "(RMS of the 50 ms spans with an effect)\n",
                20 * std::log10(std::max(1, g.fxPeak) / kFull),
                Db(g.fxPower, 1) - Db(g.musicUnderFxPower, 1));
    std::printf("clipped samples (full scale): %lld of %lld; sums past full scale %lld; "
                "samples the limiter bent %lld\n",
                static_cast<long long>(g.clipped), static_cast<long long>(g.samples),
                static_cast<long long>(g.overFull), static_cast<long long>(g.bent));
    // Each tune whole and alone, as the player hears it while it loops.
    HeadlessReset();
    WindowHandle window = CreateMainWindow(QuietProc, "tunes", 640, 480);
    lo = 0;
    hi = -999;
    for (int t = 0; t < kTunes; t++) {
        const double db = WholeTune(window, t);
        std::printf("  whole tune %-17s %6.1f dBFS RMS over %5.1f s\n", kTuneNames[t], db,
                    static_cast<double>(g.tuneSamplesAlone) / 2 / kAudioRate);
        lo = t == 0 ? db : std::min(lo, db);
        hi = std::max(hi, db);
    }
    std::printf("whole tunes differ by %.1f dB\n", hi - lo);
    if (CaptureJump()) {
        double levels[5];
        JumpSpectrum(levels);
        std::printf("jump sound, energy by band (dB of its whole):");
        for (int b = 0; b < 5; b++)
            std::printf(" %.0f-%.0f Hz %.1f%s", kBands[b].from, kBands[b].to, levels[b],
                        b < 4 ? ";" : "\n");
    }
    return 0;
}
