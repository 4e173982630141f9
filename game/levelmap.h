// Level maps: the four 20002-byte level buffers, their loading from the level files, the draw of
// the current level and the cell queries by pixel position that walking, landing and item pickup
// rest on.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include "game/levels.h"

// One level exactly as its file stores it, read as one block with no conversion: the two size
// bytes that the draw uses, then two layers of 5000 signed 16-bit little-endian cells, row by
// row, 100 cells to a row.
struct LevelMap {
    uint8_t width;  // columns the draw covers
    uint8_t height; // rows the draw covers
    int16_t groundLayer[kLevelCells];
    int16_t objectLayer[kLevelCells];
};
static_assert(sizeof(LevelMap) == kLevelFileSize, "a level buffer is one level file image");
static_assert(offsetof(LevelMap, width) == 0);
static_assert(offsetof(LevelMap, height) == 1);
static_assert(offsetof(LevelMap, groundLayer) == 2);
static_assert(offsetof(LevelMap, objectLayer) == kObjectLayerOffset);
static_assert(std::endian::native == std::endian::little,
              "the layers are read straight from the file as little-endian cells");

// Image slots of the two tile sheets: scenery below, objects and items above.
constexpr int kLowerTileSheet = 11;
constexpr int kUpperTileSheet = 12;

// Lifetime: the process; zero-filled at start. levelIndex (game/state.h) picks the buffer that
// the draw and the queries use; loading names its buffer.
extern LevelMap LevelMapTable[kLevelCount];

// The operations on the level table. It holds no data: the scene machine keeps one for loading
// and the cat holds one to query and draw the level it plays.
class LevelMapAccessor {
  public:
    // Reads the first 20002 bytes of fileName into buffer slot (0-3). A file that cannot be
    // opened, cannot be read or is shorter than that shows the level message box with the file's
    // path and leaves the buffer as it was. A slot outside 0-3 loads nothing.
    void LoadLevelMap(int32_t slot, const char* fileName);
    // Draws the current level with its top-left corner at (screenX, screenY); mode 0 draws, any
    // other mode draws nothing.
    void DrawLevelMap(int32_t screenX, int32_t screenY, int32_t mode);
    // The cell values of the current level at level pixel (px, py); 0 outside the grid.
    int32_t GroundCellAt(int32_t px, int32_t py);
    int32_t ObjectCellAt(int32_t px, int32_t py);
    // The object value at (px, py); an item cell (20-32) is emptied before the value is returned.
    int32_t TakeItemAt(int32_t px, int32_t py);
};
