// Scene frame costs: brings the real game (headless) into each scene, finds the costliest frame
// of each by processor time, and times that frame many times, its whole scene step and its
// picture copies alone, beside the same copies through SDL_BlitSurface on surfaces of the same
// 16-bit format. Prints one table row per scene; bench/report runs it.
//
// usage: scene_bench [GAME_FOLDER]   (the folder holding data/, default the working directory)
//
// The copies are caught on their way in: the program links with --wrap of DrawImage, so every
// DrawImage call from the game's other files lands in __wrap_ here first. Calls inside the
// copying file itself are not seen; the game makes none that draw a frame.
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>
#include "game/player.h"
#include "game/scene.h"
#include "game/snapshot.h"
#include "game/state.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "shell/extras.h"
#include "shell/shell.h"
#include "core/records.h"

namespace {
struct Call {
    int32_t x, y;
    int slot;
    int32_t left, top, right, bottom;
};
// Lifetime: the program. Whether DrawImage calls are being written down, and where.
bool recording = false;
std::vector<Call> calls;
} // namespace

// DrawImage(int, int, int, int, int, int, int), by its linker name.
extern "C" void __real__Z9DrawImageiiiiiii(int32_t x, int32_t y, int slot, int32_t left,
                                           int32_t top, int32_t right, int32_t bottom);
extern "C" void __wrap__Z9DrawImageiiiiiii(int32_t x, int32_t y, int slot, int32_t left,
                                           int32_t top, int32_t right, int32_t bottom);
extern "C" void __wrap__Z9DrawImageiiiiiii(int32_t x, int32_t y, int slot, int32_t left,
                                           int32_t top, int32_t right, int32_t bottom) {
    if (recording) calls.push_back(Call{x, y, slot, left, top, right, bottom});
    __real__Z9DrawImageiiiiiii(x, y, slot, left, top, right, bottom);
}

namespace {
constexpr uint32_t kStep = 17;

double CpuMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

FrameInput Input(uint8_t keys) {
    FrameInput in;
    in.tickStep = kStep;
    in.keys = keys;
    return in;
}

// One frame of a scene as it stood before its step, with the input the step read.
struct Sample {
    GameSnapshot state;
    HeadlessClockState clock;
    FrameInput input;
};
std::map<int32_t, std::vector<Sample>> samples;

bool Step(const FrameInput& in, bool keep) {
    if (keep) {
        Sample s;
        SaveGame(&s.state);
        s.clock = HeadlessSaveClock();
        s.input = in;
        samples[currentScene].push_back(s);
    }
    HeadlessOverrideInput(&in);
    const bool running = RunUntilNextFrame();
    HeadlessOverrideInput(nullptr);
    return running;
}

bool HoldUntil(int32_t scene, uint8_t keys) {
    for (int i = 0; i < 5000; i++) {
        if (currentScene == scene) return true;
        if (!Step(Input(keys), true)) return false;
    }
    return currentScene == scene;
}

// Stays in the scene for some frames with the advance control up, keeping each frame.
bool Linger(int frames) {
    const int32_t scene = currentScene;
    for (int i = 0; i < frames && currentScene == scene; i++)
        if (!Step(Input(0), true)) return false;
    return true;
}

// The scene step of a kept frame, from its saved state.
double TimeStep(const Sample& s) {
    RestoreGame(s.state);
    HeadlessRestoreClock(s.clock);
    HeadlessOverrideInput(&s.input);
    ClearBackBuffer();
    const double start = CpuMicroseconds();
    UpdateScene(mainWindow);
    const double spent = CpuMicroseconds() - start;
    HeadlessOverrideInput(nullptr);
    return spent;
}

// The pictures as SDL surfaces of the back buffer's format, keyed on black as the game keys them.
std::map<int, SDL_Surface*> sdlPictures;
SDL_Surface* sdlScreen = nullptr;

SDL_Surface* SdlPicture(int slot) {
    auto found = sdlPictures.find(slot);
    if (found != sdlPictures.end()) return found->second;
    SDL_Surface* converted = nullptr;
    if (SDL_Surface* raw = SDL_LoadBMP(ImageTable[slot].fileName)) {
        converted = SDL_ConvertSurfaceFormat(raw, sdlScreen->format->format, 0);
        SDL_FreeSurface(raw);
        if (converted) {
            SDL_SetColorKey(converted, SDL_TRUE, 0);
            SDL_SetSurfaceRLE(converted, 0);
        }
    }
    sdlPictures[slot] = converted;
    return converted;
}

double TimeOurCopies(const std::vector<Call>& list) {
    const double start = CpuMicroseconds();
    for (const Call& c : list)
        __real__Z9DrawImageiiiiiii(c.x, c.y, c.slot, c.left, c.top, c.right, c.bottom);
    return CpuMicroseconds() - start;
}

double TimeSdlCopies(const std::vector<Call>& list) {
    const double start = CpuMicroseconds();
    for (const Call& c : list) {
        SDL_Surface* picture = SdlPicture(c.slot);
        if (!picture) continue;
        SDL_Rect src{c.left, c.top, c.right - c.left, c.bottom - c.top};
        SDL_Rect dst{c.x, c.y, src.w, src.h};
        SDL_BlitSurface(picture, &src, sdlScreen, &dst);
    }
    return CpuMicroseconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    platformOptions.headless = true;
    HeadlessReset();
    if (!StartUp()) return 1;

    // The first frame loads everything (the start-up time is measured on its own); then each
    // scene is kept for a while, with the advance control up so that it stays, and then the
    // frames that leave it (the interlude's last frame loads the level and starts its music).
    if (!Step(Input(0), false)) return 1;
    bool ok = Linger(60) && HoldUntil(Interlude, kKeyShift) && Linger(30) &&
              HoldUntil(Playing, kKeyShift);
    // Play: walking right with charged jumps, a kept frame every few frames.
    for (int i = 0; ok && i < 900 && currentScene == Playing; i++) {
        uint8_t keys = kKeyRight;
        if (i % 60 >= 30) keys |= kKeyShift;
        ok = Step(Input(keys), i % 5 == 0);
    }
    // The ending: as after the last level, the interlude moves on to the first page.
    if (ok) {
        currentScene = Interlude;
        levelIndex = 4;
        player.lives = std::max(player.lives, 1);
        ok = Linger(30) && HoldUntil(Ending1, kKeyShift) && Linger(30) &&
             HoldUntil(Ending2, kKeyShift) && Linger(30) && HoldUntil(Ending3, kKeyShift) &&
             Linger(90);
    }
    if (!ok) {
        std::fprintf(stderr, "scene_bench: the game did not reach every scene\n");
        return 1;
    }

    sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    constexpr int kRuns = 201;
    std::printf("%-14s %7s %11s %11s %6s %11s %11s %7s\n", "scene", "frames", "step us",
                "search us", "copies", "ours us", "SDL us", "ratio");
    for (int32_t scene : {Title, Playing, Interlude, Ending1, Ending2, Ending3}) {
        const std::vector<Sample>& kept = samples[scene];
        if (kept.empty()) continue;
        // The costliest frame: the highest median of a few runs of each kept frame.
        size_t worst = 0;
        double worstCost = -1;
        for (size_t i = 0; i < kept.size(); i++) {
            std::vector<double> runs;
            for (int r = 0; r < 7; r++)
                runs.push_back(TimeStep(kept[i]));
            const double cost = Median(runs);
            if (cost > worstCost) {
                worstCost = cost;
                worst = i;
            }
        }
        std::vector<double> steps, ours, sdl;
        for (int r = 0; r < kRuns; r++)
            steps.push_back(TimeStep(kept[worst]));
        calls.clear();
        recording = true;
        TimeStep(kept[worst]);
        recording = false;
        const std::vector<Call> list = calls;
        for (int r = 0; r < kRuns; r++) {
            ours.push_back(TimeOurCopies(list));
            sdl.push_back(TimeSdlCopies(list));
        }
        const double o = Median(ours), s = Median(sdl);
        std::printf("%-14s %7zu %11.1f %11.1f %6zu %11.1f %11.1f %7.2f\n", SceneName(scene),
                    kept.size(), Median(steps), worstCost, list.size(), o, s, s > 0 ? o / s : 0);
    }
    for (auto& [slot, surface] : sdlPictures)
        SDL_FreeSurface(surface);
    SDL_FreeSurface(sdlScreen);
    return 0;
}
