// The level being edited and what can be done to it, apart from drawing and input: pieces put in
// and cleared over a rectangle of cells, the start moved, undo and redo without limit, and the
// level's files (the level, its target and start in pack.ini beside it, the recovery copy). The
// editor's frame step calls these; the tests drive them straight too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/levelcheck.h"
#include "core/levelformat.h"

struct EditedLevel {
    int16_t ground[kLevelCells] = {};
    int16_t object[kLevelCells] = {};
    int32_t startX = kLevels[0].startX, startY = kLevels[0].startY; // the cat's foot point
    int32_t target = kLevels[0].target;
};

// What a piece of the palette writes: a ground tile into the ground layer; the solid block, a
// scenery piece or an item into the object layer.
enum class PieceLayer : uint8_t { Ground, Object };
struct Piece {
    PieceLayer layer;
    int16_t value;
};

// One undoable step: the cells it changed, and the start before and after.
struct CellChange {
    int32_t cell;
    int16_t groundBefore, objectBefore, groundAfter, objectAfter;
};
struct EditStep {
    std::vector<CellChange> cells;
    int32_t startXBefore, startYBefore, startXAfter, startYAfter;
};
struct EditHistory {
    std::vector<EditStep> undo, redo;
};

enum class EditResult : uint8_t {
    Done,
    NothingChanged, // every cell already held it: no step is kept
    StartInWall,    // refused: the cat's start would be inside a solid block
};

// The rectangle between two cells, both inside it (a single cell: the same one twice).
EditResult PlacePiece(EditedLevel* level, EditHistory* history, int32_t fromCell, int32_t toCell,
                      Piece piece);
// Empties both layers of the rectangle's cells.
EditResult ClearCells(EditedLevel* level, EditHistory* history, int32_t fromCell, int32_t toCell);
// The cat's foot point at the bottom middle of the cell.
EditResult MoveStart(EditedLevel* level, EditHistory* history, int32_t cell);
// False when there is nothing to undo or redo.
bool UndoEdit(EditedLevel* level, EditHistory* history);
bool RedoEdit(EditedLevel* level, EditHistory* history);

// What the status line says of the level as it stands: what the fixed-value items add up to,
// and the verdict's faults (none: the target can always be made exactly, whatever the lucky
// items roll), the one verdict of --check-level and the content build.
struct EditVerdict {
    int32_t fixedSum;
    std::vector<LevelFault> faults;
};
EditVerdict JudgeEditedLevel(const EditedLevel& level);

// Opens a level file with the target and start its folder's pack.ini gives it (else the level
// table's for a file named map1.dat ... map4.dat, else the first level's). A file that does not
// exist gives an empty level. False with the reason when the file is there but no level, or the
// pack.ini beside it cannot be read.
bool LoadEditedLevel(const std::string& path, EditedLevel* level, bool* isNew, std::string* why);
// Writes the level file whole or not at all, then its target and start into pack.ini beside it
// (other lines kept). False with the reason; nothing is written for a start inside a wall (a
// pack.ini that placed it there), which the game would refuse.
bool SaveEditedLevel(const std::string& path, const EditedLevel& level, std::string* why);

// The recovery copy of a level file, kept beside it while it has unsaved changes: the level's
// 20002 bytes, then a line "start X Y target N".
std::string RecoveryPath(const std::string& path);
bool WriteRecoveryCopy(const std::string& path, const EditedLevel& level, std::string* why);
// False when there is none or it is damaged (then it is left alone).
bool ReadRecoveryCopy(const std::string& path, EditedLevel* level);
void RemoveRecoveryCopy(const std::string& path);
