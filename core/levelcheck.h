// The verdict on a level, one for the game and the content tool: whether a file is a level at
// all, and whether its target can always be made exactly, whatever the lucky items roll. The
// program's --check-level and --levels and the content build's checks all ask it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "core/levelformat.h"

// The values a cell of either layer may hold: a tile of a sheet 20 tiles wide and 11 high. A
// negative value or one from kFirstHiddenObject up is no piece the game knows.
inline constexpr int32_t kKnownPieceValues = kFirstHiddenObject;

// Reads a level file image into its two layers (each kLevelCells cells, row by row). False with
// the reason when the bytes are no level: not kLevelFileSize bytes, width and height bytes other
// than 100 and 50, or a cell value outside the known pieces (the first such cell is named).
bool ReadLevelImage(const uint8_t* bytes, size_t size, int16_t* ground, int16_t* object,
                    std::string* why);

// True when some choice of the fixed-value items of the object layer adds up to exactly target.
bool TargetMakeable(const int16_t* object, int32_t target);

// The plan a level file is judged by when no designed route comes with it: the fixed-value
// items that make the target, the biggest first (so that the small change stays for last), each
// value's cells in row order. Empty when the target cannot be made.
std::vector<int32_t> BiggestFirstPlan(const int16_t* object, int32_t target);

// Why a level cannot always be finished.
enum class LevelFaultKind : uint8_t {
    TargetUnmakeable,  // the fixed-value items cannot make the target exactly
    RouteTakesNoFixed, // the route's cell holds a lucky item or nothing (code)
    RouteTakesTwice,   // the route takes cell twice
    RouteMissesTarget, // the route's items make score, not the target
    LuckyRoll,         // a roll of the lucky item at cell, after the route's first `step` items
                       // (score), leaves `missing` that the items left cannot make
};

struct LevelFault {
    LevelFaultKind kind;
    bool designedRoute; // the route came with the level's source; else the biggest-first plan
    int32_t target;
    int32_t cell = -1;
    int32_t code = 0; // the object value at cell
    int32_t step = 0;
    int32_t score = 0;
    int32_t roll = 0;
    int32_t missing = 0;
};

// The verdict: empty when the level can always be finished. A level whose target cannot be made
// gets that fault alone. Otherwise the route (the designed one when given and not empty, else
// BiggestFirstPlan) must take fixed-value items only, each once, adding up to the target; then
// for every lucky item, every roll it can give and every point of the route (after its first k
// items, k = 0 .. n-1), the points still missing must be exactly makeable from the fixed-value
// items not yet taken. A roll that goes past the target ends the attempt at once and needs
// nothing. One fault per route fault (the first) and per lucky item that fails (its first roll).
std::vector<LevelFault> JudgeLevel(const int16_t* object, int32_t target,
                                   const std::vector<int32_t>* route);

// True when the cat, standing with its foot point at (x, y), would be inside a wall: a solid cell
// of the object layer in its middle column anywhere from its foot up to its head (y - 1 to
// y - 64), or the foot point off the grid.
bool StartInsideWall(const int16_t* object, int32_t x, int32_t y);

// "column C row R" of a cell.
std::string LevelCellName(int32_t cell);
// One line saying a fault, in English; the content tool and --check-level print the same words.
std::string DescribeLevelFault(const LevelFault& fault);
