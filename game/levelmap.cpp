// Level maps: loading the level files into the four buffers, drawing the current level from its
// two tile sheets, and the cell queries of the cat's rules.
#include "game/levelmap.h"
#include <cstdio>
#include <string>
#include "game/state.h"
#include "graphics/blit.h"
#include "platform/files/content_file.h"
#include "platform/run/window.h"
#include "core/errorbox.h"
#include "core/records.h"
#include "platform/base/texts.h"

LevelMap LevelMapTable[kLevelCount];

namespace {

// The buffer of the level being played, or none when levelIndex names no buffer (4 after the
// last level is cleared), in which case there is nothing to draw or query.
LevelMap* CurrentLevel() {
    if (levelIndex < 0 || levelIndex >= kLevelCount) return nullptr;
    return &LevelMapTable[levelIndex];
}

// Element of a layer for level pixel (px, py), or -1 outside the 100 x 50 grid. Columns and rows
// come from divisions that truncate toward zero, so pixels -31 to 31 all lie in column 0. Every
// side of the grid answers "outside": below it the cat must keep falling until it drops out of
// the level, and past the right edge a row must not run on into the next one.
int32_t CellIndex(int32_t px, int32_t py) {
    const int32_t column = px / kCellSize;
    const int32_t row = py / kCellSize;
    if (column < 0 || column >= kLevelColumns || row < 0 || row >= kLevelRows) return -1;
    return row * kLevelColumns + column;
}

// Copies tile v of a sheet of 32 x 32 tiles, 20 to a row. A negative value or one whose tile lies
// outside the sheet selects no part of it, and the copy draws nothing.
void DrawTile(int32_t sx, int32_t sy, int slot, int32_t v) {
    const int32_t left = kCellSize * (v % 20);
    const int32_t top = kCellSize * (v / 20);
    DrawImage(sx, sy, slot, left, top, left + kCellSize, top + kCellSize);
}

} // namespace

void LevelMapAccessor::LoadLevelMap(int32_t slot, const char* fileName) {
    if (slot < 0 || slot >= kLevelCount) return;
    // Any regular file: only its first kLevelFileSize bytes are read.
    std::string why;
    std::FILE* file = fileName ? OpenContentFile(fileName, kNoSizeLimit, &why) : nullptr;
    if (fileName) ReportRefusedContent(fileName, why);
    bool failed = !file;
    if (file) {
        // Read whole or not at all: a short file would leave a level of empty cells that ends
        // every attempt at once, so it fails as a missing file does and the buffer is kept.
        LevelMap read;
        failed = std::fread(&read, 1, kLevelFileSize, file) != kLevelFileSize;
        if (!failed) LevelMapTable[slot] = read;
        std::fclose(file);
    }
    if (failed) ShowContentError(Text(TextId::LevelLoadFailed), fileName);
}

void LevelMapAccessor::DrawLevelMap(int32_t screenX, int32_t screenY, int32_t mode) {
    const LevelMap* level = CurrentLevel();
    if (!level || mode != 0) return;
    int32_t w = level->width;
    int32_t h = level->height;
    // The draw walks rows of w cells; sizes whose cells run past the layers are held to the
    // grid the queries use, so the draw never reads beyond the level.
    if (w * h > kLevelColumns * kLevelRows) {
        if (w > kLevelColumns) w = kLevelColumns;
        if (h > kLevelRows) h = kLevelRows;
    }
    // Only rows and columns whose tile overlaps the 640 x 480 screen: the others would be clipped
    // away whole by the copy, so the picture is the same. Bounds in 64 bits, since the screen
    // position may lie anywhere.
    const int64_t x0 = screenX;
    const int64_t y0 = screenY;
    int64_t firstColumn = x0 > -kCellSize ? 0 : (-x0 - kCellSize) / kCellSize + 1;
    int64_t lastColumn =
        x0 >= kScreenWidth ? -1 : (kScreenWidth - 1 - x0) / kCellSize; // sx = x0 + 32j < 640
    int64_t firstRow = y0 > -kCellSize ? 0 : (-y0 - kCellSize) / kCellSize + 1;
    int64_t lastRow = y0 >= kScreenHeight ? -1 : (kScreenHeight - 1 - y0) / kCellSize;
    if (lastColumn > w - 1) lastColumn = w - 1;
    if (lastRow > h - 1) lastRow = h - 1;
    for (int64_t i = firstRow; i <= lastRow; i++) {
        for (int64_t j = firstColumn; j <= lastColumn; j++) {
            const int32_t sx = static_cast<int32_t>(x0 + kCellSize * j);
            const int32_t sy = static_cast<int32_t>(y0 + kCellSize * i);
            const int64_t k = i * w + j;
            DrawTile(sx, sy, kLowerTileSheet, level->groundLayer[k]);
            const int32_t o = level->objectLayer[k];
            if (o != 0 && o != kCellSolid && o < kFirstHiddenObject)
                DrawTile(sx, sy, kUpperTileSheet, o);
        }
    }
}

int32_t LevelMapAccessor::GroundCellAt(int32_t px, int32_t py) {
    const LevelMap* level = CurrentLevel();
    const int32_t k = CellIndex(px, py);
    if (!level || k < 0) return 0;
    return level->groundLayer[k];
}

int32_t LevelMapAccessor::ObjectCellAt(int32_t px, int32_t py) {
    const LevelMap* level = CurrentLevel();
    const int32_t k = CellIndex(px, py);
    if (!level || k < 0) return 0;
    return level->objectLayer[k];
}

int32_t LevelMapAccessor::TakeItemAt(int32_t px, int32_t py) {
    LevelMap* level = CurrentLevel();
    const int32_t k = CellIndex(px, py);
    if (!level || k < 0) return 0;
    const int32_t v = level->objectLayer[k];
    if (v >= kFirstItem && v <= kLastItem) level->objectLayer[k] = 0;
    return v;
}
