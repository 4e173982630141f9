// Audio costs: start-up (the output device, the soundfont load on its background thread) and the
// share of real time the device callback spends mixing the music and three effects, with the
// small and the large General MIDI font.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "audio/sound.h"
#include "platform/headless/controls.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mci.h"

namespace {
// The benchmark argument indexes this table: Arg(0) takes the first path and Arg(1) the second,
// and the path also becomes the run's label.
const char* const kFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                              "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

// The second field of statm counts resident pages, so it is scaled by the page size: 2560 pages of
// 4096 bytes give 10 MB. If the file cannot be read, both counts stay 0 and so does the result.
double ResidentMb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A busy 30-second song: chords on four channels, eight notes a second each.
std::string WriteSong() {
    // Delta time 0, then a tempo event: 0x07A120 is 500000 microseconds per quarter note.
    std::vector<uint8_t> t = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    const uint8_t programs[4] = {0, 33, 48, 73};
    for (uint8_t ch = 0; ch < 4; ch++)
        for (uint8_t b : {uint8_t{0}, static_cast<uint8_t>(0xC0 | ch), programs[ch]})
            t.push_back(b);
    // Four note-ons share one tick. Then the first note-off carries the delta of 120 ticks and the
    // others 0, so a chord ends together. Both loops must compute the same key or notes would
    // hang: step 5 on channel 2 gives 48 + 14 + 5 = 67.
    for (int step = 0; step < 240; step++) {
        for (uint8_t ch = 0; ch < 4; ch++)
            for (uint8_t b : {uint8_t{0}, static_cast<uint8_t>(0x90 | ch),
                              static_cast<uint8_t>(48 + ch * 7 + step % 12), uint8_t{90}})
                t.push_back(b);
        for (uint8_t ch = 0; ch < 4; ch++)
            for (uint8_t b : {ch == 0 ? uint8_t{120} : uint8_t{0}, static_cast<uint8_t>(0x80 | ch),
                              static_cast<uint8_t>(48 + ch * 7 + step % 12), uint8_t{0}})
                t.push_back(b);
    }
    for (uint8_t b : {0x00, 0xFF, 0x2F, 0x00})
        t.push_back(b);
    // Header of length 6: format 0, one track, 240 ticks per quarter note, so a step of 120 ticks
    // is half a quarter note.
    std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0,   0,   0,   6,   0,
                              0,   0,   1,   0,   240, 'M', 'T', 'r', 'k'};
    // The track length is stored high byte first and must include the end-of-track event: 7703
    // bytes become 00 00 1E 17.
    const uint32_t n = static_cast<uint32_t>(t.size());
    for (int s : {24, 16, 8, 0})
        f.push_back(static_cast<uint8_t>(n >> s));
    f.insert(f.end(), t.begin(), t.end());
    const std::string path = "/tmp/whiskerleap_bench_song.mid";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
    return path;
}

// Needs the sox tool on the path; a failed command gives an empty path. Effect 2 is a 700 Hz tone
// in 16-bit mono, a layout LoadWave's channel and bit checks accept.
std::string WriteEffect(int i) {
    const std::string path = "/tmp/whiskerleap_bench_fx" + std::to_string(i) + ".wav";
    const std::string cmd = "sox -q -n -r 22050 -c 1 -b 16 " + path + " synth 0.3 sine " +
                            std::to_string(300 + 200 * i) + " vol 0.3";
    if (std::system(cmd.c_str()) != 0) return "";
    return path;
}

void BM_OpenAudioDevice(benchmark::State& state) {
    // The last argument 0 keeps a driver already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = [](void*, Uint8* s, int n) { SDL_memset(s, 0, n); };
        const SDL_AudioDeviceID d = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        SDL_PauseAudioDevice(d, 0);
        SDL_CloseAudioDevice(d);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}
BENCHMARK(BM_OpenAudioDevice)->Unit(benchmark::kMillisecond);

// The background load, measured to its end (the first frame does not wait for it).
void BM_LoadSoundfont(benchmark::State& state) {
    const char* font = kFonts[state.range(0)];
    state.SetLabel(font);
    double grew = 0;
    for (auto _ : state) {
        // Both reloads and both memory readings fall inside the timed loop, and `grew` keeps only
        // the last iteration's difference.
        SequencerReloadForTests(nullptr);
        const double before = ResidentMb();
        SequencerReloadForTests(font);
        grew = ResidentMb() - before;
    }
    state.counters["resident_MB"] = grew;
}
BENCHMARK(BM_LoadSoundfont)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One device callback of 1024 frames with the music and three effects sounding.
void BM_CallbackShare(benchmark::State& state) {
    const char* font = kFonts[state.range(0)];
    state.SetLabel(font);
    HeadlessReset();
    SequencerReloadForTests(font);
    // The handle is just a non-null number, which InitSound passes on to AudioSetCooperativeLevel.
    InitSound(reinterpret_cast<WindowHandle>(1));
    for (int i = 0; i < 3; i++)
        LoadWave(i, WriteEffect(i).c_str());
    const std::string song = "open " + WriteSong() + " type sequencer alias bench";
    mciSendString(song.c_str(), nullptr, 0, nullptr);
    mciSendString("play bench", nullptr, 0, nullptr);
    std::vector<int16_t> buffer(1024 * 2);
    for (int i = 0; i < 100; i++) // past the first notes, whose samples load on first use
        AudioRender(buffer.data(), 1024);
    int64_t buffers = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Restarting every 4096 frames keeps the 0.3-second effects sounding at any mixing rate
        // above about 13.7 kHz. The restarts come before t0, so `seconds` covers mixing alone,
        // though the benchmark's own time includes them.
        if (buffers % 4 == 0)
            for (int i = 0; i < 3; i++)
                PlaySoundFromStart(SoundTable[i]);
        const auto t0 = std::chrono::steady_clock::now();
        AudioRender(buffer.data(), 1024);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        buffers++;
    }
    // Mixing time over the playing time of the mixed frames: at 44100 Hz, 1000 buffers last 23.2
    // s, so 0.232 s of mixing is 1 percent.
    state.counters["cpu_share_pct"] = 100.0 * seconds / (buffers * 1024.0 / kAudioRate);
    // Closing frees the alias for the run with the next font, which opens it again.
    mciSendString("close bench", nullptr, 0, nullptr);
    ReleaseSound();
}
BENCHMARK(BM_CallbackShare)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
