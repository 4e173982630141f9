// Drawing speed: one frame of level tiles, one backdrop and the clear, through the game's copies
// and through SDL's keyed blitter on surfaces of the same 16-bit format, with the ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "graphics/backdrop.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "graphics/effects.h"
#include "graphics/pixelformat.h"
#include "platform/headless/controls.h"
#include "platform/base/options.h"
#include "core/records.h"

namespace {

// One 32 x 32 cell: x and y place it on the screen, left and top are its corner in the sheet. The
// size is not stored; each user adds the 32.
struct Call {
    int32_t x, y, left, top;
};

// Lifetime: the benchmark run.
struct Setup {
    std::vector<Call> level;    // two 100 x 50 layers of 32 x 32 cells, as a level frame draws
    std::vector<Call> backdrop; // the 17 x 22 grid of one backdrop
    SDL_Surface* sdlScreen = nullptr;
    SDL_Surface* sdlSheet = nullptr;
    // Counted in Prepare over both layers: 21 x 15 x 2 = 630 of the 10000 calls.
    int onScreen = 0;
};
Setup setup;

constexpr int kSheetSlot = 1;

// A 640 x 256 tile sheet of 160 cells, about a third of each cell black (transparent).
std::string WriteSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 256, 24, SDL_PIXELFORMAT_BGR24);
    for (int y = 0; y < 256; y++) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < 640; x++) {
            // Along a cell's row the sum grows by 3 modulo 9, so of three neighbouring pixels
            // exactly one is clear. Opaque runs are therefore at most two pixels long, and a keyed
            // copy has to switch constantly.
            const bool clear = ((x % 32) * 3 + (y % 32) * 5 + x / 32) % 9 < 3;
            // The casts wrap around: at x = 216 the first byte would be 256 and is stored as 0.
            row[3 * x] = clear ? 0 : static_cast<uint8_t>(40 + x);
            row[3 * x + 1] = clear ? 0 : static_cast<uint8_t>(80 + y);
            row[3 * x + 2] = clear ? 0 : static_cast<uint8_t>(120 + x + y);
        }
    }
    const std::string path = "/tmp/wl_draw_bench_sheet.bmp";
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// Both sides draw from the same sheet file: the game through its image slot, SDL through a
// converted surface. The first failed step returns false, and main then exits with 1 before
// running anything.
bool Prepare() {
    HeadlessReset();
    platformOptions.headless = true;
    if (!InitDisplay(nullptr)) return false;
    ReadPixelFormat();
    const std::string sheet = WriteSheet();
    if (!LoadImageSlot(kSheetSlot, sheet.c_str())) return false;

    // The camera half a cell into column 31 and at row 16: 21 x 15 cells of each layer show.
    const int32_t cameraX = -1008, cameraY = -512;
    for (int layer = 0; layer < 2; layer++)
        for (int row = 0; row < 50; row++)
            for (int column = 0; column < 100; column++) {
                // Layer 1, row 2, column 3 gives 21 + 26 + 5 = tile 52, whose corner in the
                // 20-column sheet is (384, 64).
                const int tile = (column * 7 + row * 13 + layer * 5) % 160;
                const Call c{column * 32 + cameraX, row * 32 + cameraY, tile % 20 * 32,
                             tile / 20 * 32};
                setup.level.push_back(c);
                // The comparisons are strict because a cell at -32 ends exactly at the screen's
                // edge and shows nothing.
                setup.onScreen += c.x > -32 && c.x < 640 && c.y > -32 && c.y < 480;
            }
    backdropScrollX = -10.5f;
    backdropScrollY = -20.5f;
    // The two extra rows and columns cover the gap left by the negative start: 20 columns from -10
    // reach only 630, so a 21st is needed. The 22nd starts at 662 and is clipped away entirely.
    for (int row = 0; row < 480 / 32 + 2; row++)
        for (int column = 0; column < 640 / 32 + 2; column++)
            setup.backdrop.push_back(Call{column * 32 - 10, row * 32 - 20, 0, 0});

    setup.sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* raw = SDL_LoadBMP(sheet.c_str());
    if (!setup.sdlScreen || !raw) return false;
    // Converting once here gives both surfaces the same format, so the timed blits do no pixel
    // conversion.
    setup.sdlSheet = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(raw);
    if (!setup.sdlSheet) return false;
    // The key is a pixel value in the converted format, where black is 0, so it is set after the
    // conversion.
    SDL_SetColorKey(setup.sdlSheet, SDL_TRUE, 0);
    // Run-length encoding stays off, so SDL tests pixels against the key instead of skipping over
    // encoded runs.
    SDL_SetSurfaceRLE(setup.sdlSheet, 0);
    return true;
}

void OursLevel(benchmark::State& state) {
    for (auto _ : state) {
        // Every cell is submitted, including those outside the screen, just as SdlLevel does, so
        // both sides bear the cost of rejecting them.
        for (const Call& c : setup.level)
            DrawImage(c.x, c.y, kSheetSlot, c.left, c.top, c.left + 32, c.top + 32);
        // Makes the compiler treat the pixels as observed, so it cannot drop the drawing as unused
        // work.
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = static_cast<double>(setup.level.size());
    state.counters["onScreen"] = setup.onScreen;
}

void OursBackdrop(benchmark::State& state) {
    FrameDelta = 0;
    for (auto _ : state) {
        DrawBackdrop(0, 0, kSheetSlot, 0, 0, 32, 32);
        benchmark::ClobberMemory();
    }
}

void OursClear(benchmark::State& state) {
    for (auto _ : state) {
        ClearBackBuffer();
        benchmark::ClobberMemory();
    }
}

void SdlBlits(const std::vector<Call>& calls) {
    for (const Call& c : calls) {
        // The rectangles are rebuilt for each call because SDL_BlitSurface writes the clipped
        // result back into dst; reusing one would carry that clipping into the next blit.
        SDL_Rect src{c.left, c.top, 32, 32}, dst{c.x, c.y, 32, 32};
        SDL_BlitSurface(setup.sdlSheet, &src, setup.sdlScreen, &dst);
    }
}

void SdlLevel(benchmark::State& state) {
    for (auto _ : state) {
        SdlBlits(setup.level);
        benchmark::ClobberMemory();
    }
}

// Makes 17 x 22 = 374 blits of the sheet's first cell, against a single DrawBackdrop call on the
// other side.
void SdlBackdrop(benchmark::State& state) {
    for (auto _ : state) {
        SdlBlits(setup.backdrop);
        benchmark::ClobberMemory();
    }
}

void SdlClear(benchmark::State& state) {
    for (auto _ : state) {
        SDL_FillRect(setup.sdlScreen, nullptr, 0);
        benchmark::ClobberMemory();
    }
}

// A plain memory fill as a reference for the two clears. The pitch is in bytes, so any padding at
// the row ends is written too.
void MemsetFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::memset(backBuffer->pixels, 0, static_cast<size_t>(backBuffer->pitch) * 480);
        benchmark::ClobberMemory();
    }
}

// Keeps each run's time per iteration (microseconds) to print the ratios after all runs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Aggregates and failed runs are left out, and a repeated name keeps its last run. Forwarding
    // to the base class keeps the normal console table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    struct Times {
        double real, cpu;
    };
    std::map<std::string, Times> times;
};

} // namespace

int main(int argc, char** argv) {
    if (!Prepare()) {
        std::fprintf(stderr, "draw_bench: set-up failed\n");
        return 1;
    }
    const benchmark::TimeUnit us = benchmark::kMicrosecond;
    // The part before the slash must match the workload list below, which rebuilds these names to
    // find the times.
    benchmark::RegisterBenchmark("level/ours", OursLevel)->Unit(us);
    benchmark::RegisterBenchmark("level/sdl", SdlLevel)->Unit(us);
    benchmark::RegisterBenchmark("backdrop/ours", OursBackdrop)->Unit(us);
    benchmark::RegisterBenchmark("backdrop/sdl", SdlBackdrop)->Unit(us);
    benchmark::RegisterBenchmark("clear/ours", OursClear)->Unit(us);
    benchmark::RegisterBenchmark("clear/sdl", SdlClear)->Unit(us);
    benchmark::RegisterBenchmark("floor/memset", MemsetFloor)->Unit(us);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Wall-clock and processor time per frame: on a shared machine the processor time is the
    // steadier of the two.
    auto& t = reporter.times;
    double ours = 0, sdl = 0, oursCpu = 0, sdlCpu = 0;
    std::printf("\n%-10s %10s %10s %7s   %10s %10s %7s\n", "workload", "ours us", "SDL us", "ratio",
                "ours cpu", "SDL cpu", "ratio");
    for (const char* w : {"level", "backdrop", "clear"}) {
        const std::string o = std::string(w) + "/ours", s = std::string(w) + "/sdl";
        // A command-line filter can leave out one side of a pair. Testing with count also keeps
        // operator[] from inserting a zero entry to divide by.
        if (!t.count(o) || !t.count(s)) continue;
        ours += t[o].real;
        sdl += t[s].real;
        oursCpu += t[o].cpu;
        sdlCpu += t[s].cpu;
        std::printf("%-10s %10.2f %10.2f %7.3f   %10.2f %10.2f %7.3f\n", w, t[o].real, t[s].real,
                    t[o].real / t[s].real, t[o].cpu, t[s].cpu, t[o].cpu / t[s].cpu);
    }
    // The ratio of the totals, so slow workloads weigh more: 300/400 and 10/5 give 310/405 =
    // 0.765, not the mean 1.375. When no pair ran, the sums are 0 and the line is skipped.
    if (sdl > 0 && sdlCpu > 0)
        std::printf("%-10s %10.2f %10.2f %7.3f   %10.2f %10.2f %7.3f\n", "sum", ours, sdl,
                    ours / sdl, oursCpu, sdlCpu, oursCpu / sdlCpu);
    if (t.count("floor/memset"))
        std::printf("floor: memset of the back buffer %.2f us (cpu %.2f us)\n",
                    t["floor/memset"].real, t["floor/memset"].cpu);
    std::printf("level frame: %zu calls, %d cells on screen\n", setup.level.size(), setup.onScreen);

    // The benchmarks use these surfaces through `setup`, so they are freed only after the last
    // run.
    SDL_FreeSurface(setup.sdlSheet);
    SDL_FreeSurface(setup.sdlScreen);
    ReleaseDisplay(nullptr);
    benchmark::Shutdown();
    return 0;
}
