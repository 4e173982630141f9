// Level grids: the text source compiled into the game's 20002-byte level file, and the checks a
// level must pass before the build accepts it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "core/levelcheck.h"
#include "core/levelformat.h"

namespace wlc {

// The grid, the file's layout, the object values and the items' points: core/levelformat.h.
using ::FixedItemPoints;
using ::kCellSolid;
using ::kFirstItem;
using ::kLastItem;
using ::kLevelCells;
using ::kLevelColumns;
using ::kLevelFileSize;
using ::kLevelRows;
using ::kObjectLayerOffset;
using ::LuckyItemMaxRoll;

struct Level {
    int startX = 0;
    int startY = 0;
    int target = 0;
    std::array<int16_t, kLevelCells> ground{};
    std::array<int16_t, kLevelCells> object{};
    // The designed route: the cells of the fixed-value items it takes, in the order taken. Only
    // the source has it; the checks use it to judge what a gamble along the way leaves.
    std::vector<int> route;
};

// Parses a level source (see docs/content.md); false with a message naming the line on error.
bool ParseLevelSource(const std::vector<std::string>& lines, Level& level, std::string& error);
std::vector<uint8_t> EncodeLevel(const Level& level);
// Reads the 20002 bytes back; false when they are no level (ReadLevelImage, core/levelcheck.h).
bool DecodeLevel(const std::vector<uint8_t>& bytes, Level& level, std::string& error);

// Which cell values the tile sheets define: ground tiles of the lower sheet, scenery and item
// tiles of the upper one. A level may use no other value.
struct TileRules {
    std::vector<bool> groundDefined; // index = ground value
    std::vector<bool> objectDefined; // index = object value 0..219
};

// The build's checks: every cell value is defined, the start stands over solid ground, the
// target can be met exactly by the fixed-value items and by the designed route, and no roll of a
// lucky item leaves the level unfinishable (see CheckRoute), and the head-up display hides no item
// (see CheckHudCover). Each failure adds one message.
bool ValidateLevel(const Level& level, const TileRules& rules, std::vector<std::string>& errors);

// The start and target a level source gives must be the ones of its entry in the level table
// (core/levelformat.h), which the game plays by; one message for each that differs.
void CheckAgainstTable(const Level& level, const LevelEntry& entry,
                       std::vector<std::string>& errors);

// True when some choice of the fixed-value items adds up to exactly the target (TargetMakeable).
bool TargetReachableExactly(const Level& level);

// The route's own checks (it takes fixed-value items only, each once, adding up to the target)
// and the gamble rule: for every lucky item, every roll it can give and every point of the route
// (after its first k items, k = 0 .. n-1), the points still missing must be exactly makeable
// from the fixed-value items not yet taken. A roll that goes past the target ends the attempt at
// once and is not counted; a roll that leaves a sum nothing can make would leave the player
// waiting for the clock. One message per route fault and per lucky item that fails. The verdict
// is the game's own (JudgeLevel, core/levelcheck.h); this adds that a source must name its route.
void CheckRoute(const Level& level, std::vector<std::string>& errors);

// The head-up display must not hide an item: one message for each item of which a quarter or more
// lies under the display's labels and digits in some view the camera holds while the cat moves on
// (the cat below or above the camera's vertical band, as in a fall down a gap, or beside its
// horizontal band), naming the label that covers most of it.
void CheckHudCover(const Level& level, std::vector<std::string>& errors);

} // namespace wlc
