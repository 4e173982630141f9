// Cost of drawing a full level each frame: the draw of only the cells on screen against
// submitting all 5000 cells to the clipped copy, on the headless back buffer.
#include <benchmark/benchmark.h>
#include "game/levelmap.h"
#include "game/state.h"
#include "graphics/blit.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "platform/headless/controls.h"
#include "platform/video/surface.h"

namespace {

Surface* Sheet(int32_t rows, uint16_t colour) {
    Surface* s = CreateOffscreenSurface(640, 32 * rows);
    FillSurface(s, Rect{0, 0, 640, 32 * rows}, colour);
    FillSurface(s, Rect{0, 0, 640, 8}, 0); // some transparent pixels in every top row of tiles
    SetSurfaceColorKey(s, 0);
    return s;
}

// A level like the game's: every ground cell drawn, about a third of the object cells visible.
void SetUpLevel() {
    HeadlessReset();
    InitDisplay(nullptr);
    ImageTable[kLowerTileSheet].surface = Sheet(10, 0x1234);
    ImageTable[kUpperTileSheet].surface = Sheet(11, 0x4321);
    levelIndex = 0;
    LevelMap& level = LevelMapTable[0];
    level.width = 100;
    level.height = 50;
    uint32_t s = 1;
    for (int k = 0; k < 5000; k++) {
        s = s * 1664525u + 1013904223u;
        level.groundLayer[k] = static_cast<int16_t>((s >> 8) % 200);
        level.objectLayer[k] = static_cast<int16_t>((s >> 20) % 3 == 0 ? (s >> 12) % 219 : 0);
    }
}

void BM_DrawLevelOnScreenCells(benchmark::State& state) {
    SetUpLevel();
    LevelMapAccessor access;
    for (auto _ : state) {
        access.DrawLevelMap(-1000, -700, 0);
        benchmark::ClobberMemory();
    }
    ReleaseDisplay(nullptr);
}
BENCHMARK(BM_DrawLevelOnScreenCells);

void BM_DrawLevelEveryCellSubmitted(benchmark::State& state) {
    SetUpLevel();
    const LevelMap& level = LevelMapTable[0];
    for (auto _ : state) {
        for (int32_t i = 0; i < 50; i++) {
            for (int32_t j = 0; j < 100; j++) {
                const int32_t k = i * 100 + j, g = level.groundLayer[k], o = level.objectLayer[k];
                const int32_t sx = -1000 + 32 * j, sy = -700 + 32 * i;
                DrawImage(sx, sy, 11, 32 * (g % 20), 32 * (g / 20), 32 * (g % 20) + 32,
                          32 * (g / 20) + 32);
                if (o > 1 && o < 220)
                    DrawImage(sx, sy, 12, 32 * (o % 20), 32 * (o / 20), 32 * (o % 20) + 32,
                              32 * (o / 20) + 32);
            }
        }
        benchmark::ClobberMemory();
    }
    ReleaseDisplay(nullptr);
}
BENCHMARK(BM_DrawLevelEveryCellSubmitted);

} // namespace

BENCHMARK_MAIN();
