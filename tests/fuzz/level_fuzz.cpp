// Fuzz target for level files: loads arbitrary bytes as a level, draws it at an arbitrary screen
// position, queries and takes cells at random pixels, and runs a few steps of the cat over it.
// Built by tests/fuzz/build.sh with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "game/levelmap.h"
#include "game/player.h"
#include "game/random.h"
#include "game/state.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/shell.h"

namespace {

int levelFd = -1;
char levelPath[64];

// A tile sheet of the given size whose pixels are all non-black, so every copied pixel shows.
Surface* MakeSheet(int32_t w, int32_t h, uint16_t colour) {
    Surface* s = CreateOffscreenSurface(w, h);
    FillSurface(s, Rect{0, 0, w, h}, colour);
    SetSurfaceColorKey(s, 0);
    return s;
}

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++)
            v = v << 8 | (pos < size ? data[pos++] : 0);
        return v;
    }
    uint8_t U8() { return pos < size ? data[pos++] : 0; }
};

uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A pixel coordinate: mostly near the grid, sometimes anywhere in the 32-bit range.
int32_t Coordinate(uint64_t& s) {
    const uint64_t r = SplitMix(s);
    if ((r & 7) == 0) return static_cast<int32_t>(r >> 32);
    return static_cast<int32_t>((r >> 32) % 4000) - 400;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    HeadlessReset();
    InitDisplay(nullptr);
    // The lower sheet is ten rows of tiles, the upper one eleven, each 20 tiles wide; values
    // beyond them select nothing.
    ImageTable[kLowerTileSheet].surface = MakeSheet(640, 320, 0x1234);
    ImageTable[kUpperTileSheet].surface = MakeSheet(640, 352, 0x4321);
    levelFd = memfd_create("level", 0);
    std::snprintf(levelPath, sizeof levelPath, "/proc/self/fd/%d", levelFd);
    return 0;
}

// Input: slot, level index, draw mode, one spare byte, the draw position (two 32-bit values), a
// seed for the query positions, then the level file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    const int32_t slot = static_cast<int8_t>(in.U8()) % 6;
    levelIndex = in.U8() % 6;
    const int32_t mode = in.U8() % 3 == 0 ? 1 : 0;
    in.U8();
    const int32_t screenX = static_cast<int32_t>(in.U32());
    const int32_t screenY = static_cast<int32_t>(in.U32());
    uint64_t seed = in.U32();
    const size_t fileBytes = size - in.pos < size ? size - in.pos : 0;

    std::memset(LevelMapTable, 0, sizeof LevelMapTable);
    if (ftruncate(levelFd, 0) != 0) return 0;
    if (fileBytes && pwrite(levelFd, data + in.pos, fileBytes, 0) < 0) return 0;

    LevelMapAccessor access;
    access.LoadLevelMap(slot, levelPath);
    access.DrawLevelMap(screenX, screenY, mode);
    access.DrawLevelMap(screenX % 4000, screenY % 2000, 0);
    volatile int32_t sink = 0;
    for (int i = 0; i < 64; i++) {
        const int32_t px = Coordinate(seed), py = Coordinate(seed);
        sink = sink + access.GroundCellAt(px, py) + access.ObjectCellAt(px, py);
        sink = sink + access.TakeItemAt(px, py);
    }

    // A few frames of the cat over the level, from a plausible position. Its draws are the
    // ones above again, so the sheets are taken away meanwhile to keep the runs fast.
    Surface* lower = ImageTable[kLowerTileSheet].surface;
    Surface* upper = ImageTable[kUpperTileSheet].surface;
    ImageTable[kLowerTileSheet].surface = ImageTable[kUpperTileSheet].surface = nullptr;
    Player p{};
    p.x = static_cast<int32_t>(SplitMix(seed) % 3600) - 200;
    p.y = static_cast<int32_t>(SplitMix(seed) % 1900) - 100;
    p.width = p.height = 64;
    p.originX = p.originY = 32;
    p.maxCharge = 300;
    p.maxJumps = 1;
    p.timeLeft = 999;
    p.target = 1 << 30;
    p.bounce = (seed & 1) ? -0.8f : 0.0f;
    for (int frame = 0; frame < 16; frame++) {
        const uint64_t r = SplitMix(seed);
        FrameDelta = static_cast<float>(r % 60) / 1000.0f;
        if (r & 0x100) p.WalkPlayer(static_cast<int32_t>((r >> 9) % 3));
        if (r & 0x1000)
            p.ChargeJump();
        else
            p.ReleaseJump();
        if (!p.UpdatePlayer()) break;
    }
    ImageTable[kLowerTileSheet].surface = lower;
    ImageTable[kUpperTileSheet].surface = upper;
    HeadlessMessageBoxes().clear();
    return 0;
}
