// Shared fixture of the level and cat tests: a headless display with recognisable test sheets in
// the tile and cat slots, level files written byte by byte, and a record of the sounds played.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "game/levelmap.h"
#include "game/player.h"
#include "core/random.h"
#include "game/state.h"
#include "graphics/display.h"
#include "graphics/image.h"
#include "platform/headless/controls.h"
#include "platform/video/surface.h"
#include "core/records.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

namespace rules_test {

// Colour of tile (c, r) in the test sheets: lower tiles 0x0001 + index, upper tiles 0x4001 +
// index, index = c + 20 r. Every tile is non-black except an 8 x 8 black (transparent) block at
// the top-left of each upper tile, where the ground tile beneath shows.
inline uint16_t LowerTileColour(int32_t v) { return static_cast<uint16_t>(0x0001 + v); }
inline uint16_t UpperTileColour(int32_t v) { return static_cast<uint16_t>(0x4001 + v); }
// Cat sheets: every pixel of frame f of the sheet in slot s is 0x8000 + 16 s + f.
inline uint16_t CatColour(int slot, int frame) {
    return static_cast<uint16_t>(0x8000 + 16 * slot + frame);
}

inline Surface* MakeTileSheet(int32_t rows, bool upper) {
    Surface* s = CreateOffscreenSurface(640, 32 * rows);
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t c = 0; c < 20; c++) {
            const int32_t v = c + 20 * r;
            FillSurface(s, Rect{32 * c, 32 * r, 32 * c + 32, 32 * r + 32},
                        upper ? UpperTileColour(v) : LowerTileColour(v));
            if (upper) FillSurface(s, Rect{32 * c, 32 * r, 32 * c + 8, 32 * r + 8}, 0);
        }
    }
    SetSurfaceColorKey(s, 0);
    return s;
}

inline Surface* MakeCatSheet(int slot, int32_t frames) {
    Surface* s = CreateOffscreenSurface(64 * frames, 64);
    for (int32_t f = 0; f < frames; f++)
        FillSurface(s, Rect{64 * f, 0, 64 * f + 64, 64}, CatColour(slot, f));
    SetSurfaceColorKey(s, 0);
    return s;
}

inline uint16_t Pixel(int32_t x, int32_t y) {
    return backBuffer->pixels[static_cast<size_t>(y) * (backBuffer->pitch / 2) + x];
}
inline bool ScreenIsBlack() {
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++)
            if (Pixel(x, y) != 0) return false;
    return true;
}
inline std::vector<uint16_t> Screen() {
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++)
            out.push_back(Pixel(x, y));
    return out;
}

// A level file image built in memory, then written out byte by byte in its stored form.
struct LevelBytes {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(20002, 0);
    LevelBytes() {
        bytes[0] = 100;
        bytes[1] = 50;
    }
    void SetCell(size_t base, int32_t column, int32_t row, int16_t v) {
        const size_t at = base + 2 * static_cast<size_t>(row * 100 + column);
        bytes[at] = static_cast<uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
    }
    void Ground(int32_t column, int32_t row, int16_t v) { SetCell(2, column, row, v); }
    void Object(int32_t column, int32_t row, int16_t v) { SetCell(10002, column, row, v); }
    void Write(const std::string& path, size_t count = 20002) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (size_t i = 0; i < count; i++)
            std::fputc(i < bytes.size() ? bytes[i] : 0xEE, f);
        std::fclose(f);
    }
};

// Which sound slots the cat's rules played, in order.
inline std::vector<int>& Sounds() {
    static std::vector<int> sounds;
    return sounds;
}
inline void RecordSound(int slot) { Sounds().push_back(slot); }

// The cat's game-start and level-start values, as setup and the scene machine write them.
inline void StartCat(Player& p, int32_t x, int32_t y) {
    p = Player{};
    p.x = x;
    p.y = y;
    p.width = p.height = 64;
    p.originX = p.originY = 32;
    p.maxCharge = 300;
    p.maxJumps = 1;
    p.timeAtStart = p.timeLeft = 999;
    p.lives = 3;
    p.target = 1980;
    const int32_t slots[8] = {3, 4, 5, 6, 7, 8, 9, 10};
    const int32_t sheetWidths[8] = {256, 128, 128, 128, 256, 128, 128, 128};
    for (int a = 0; a < 8; a++) {
        p.animations[a].imageSlot = slots[a];
        p.animations[a].BuildFrameTable(sheetWidths[a], 64, 64, 64);
    }
    for (int a : {0, 1, 4, 5})
        p.animations[a].speed = 30;
}

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(kStartDisplay));
        ImageTable[kLowerTileSheet].surface = MakeTileSheet(10, false);
        ImageTable[kUpperTileSheet].surface = MakeTileSheet(11, true);
        for (int slot : {3, 7})
            ImageTable[slot].surface = MakeCatSheet(slot, 4);
        for (int slot : {4, 5, 8, 9})
            ImageTable[slot].surface = MakeCatSheet(slot, 2);
        for (LevelMap& level : LevelMapTable)
            level = LevelMap{};
        levelIndex = 0;
        GameSrand(1);
        countdownAccumulator = 0;
        FrameDelta = 0.016f;
        Sounds().clear();
        playerSoundObserver = RecordSound;
        folder = test_folder::Fresh();
        path = (folder / "level.dat").string();
    }
    void TearDown() override {
        playerSoundObserver = nullptr;
        std::filesystem::remove_all(folder);
        ReleaseDisplay(nullptr);
    }
    std::filesystem::path folder;
    std::string path;
};

} // namespace rules_test
