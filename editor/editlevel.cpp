// Edits, undo and redo, and the files of the level being edited.
#include "editor/editlevel.h"
#include <algorithm>
#include <cstdio>
#include "core/levelcheck.h"
#include "core/levelfiles.h"
#include "platform/files/content_file.h"
#include "platform/files/savefile.h"

namespace {

// A step holds the values themselves, not differences, so replaying it forward or backward just
// overwrites. Both layers and the start are written each time; whatever the step left alone has
// equal before and after values.
void ApplyStep(EditedLevel* level, const EditStep& step, bool forward) {
    for (const CellChange& c : step.cells) {
        level->ground[c.cell] = forward ? c.groundAfter : c.groundBefore;
        level->object[c.cell] = forward ? c.objectAfter : c.objectBefore;
    }
    level->startX = forward ? step.startXAfter : step.startXBefore;
    level->startY = forward ? step.startYAfter : step.startYBefore;
}

// Writes `set` into every cell of the rectangle and keeps it as one step; refused when it would
// wall the cat's start in.
template <typename Set>
EditResult ChangeRectangle(EditedLevel* level, EditHistory* history, int32_t fromCell,
                           int32_t toCell, Set set) {
    // The two cells may be any opposite corners, so columns and rows are sorted apart. Cells 205
    // and 103 give columns 3 to 5 and rows 1 to 2, six cells.
    const int32_t c0 = std::min(fromCell % kLevelColumns, toCell % kLevelColumns);
    const int32_t c1 = std::max(fromCell % kLevelColumns, toCell % kLevelColumns);
    const int32_t r0 = std::min(fromCell / kLevelColumns, toCell / kLevelColumns);
    const int32_t r1 = std::max(fromCell / kLevelColumns, toCell / kLevelColumns);
    EditStep step{{}, level->startX, level->startY, level->startX, level->startY};
    for (int32_t r = r0; r <= r1; r++)
        for (int32_t c = c0; c <= c1; c++) {
            const int32_t cell = r * kLevelColumns + c;
            // The after values begin as copies of the present ones, so a `set` that writes one
            // layer carries the other through unchanged.
            CellChange change{cell, level->ground[cell], level->object[cell], level->ground[cell],
                              level->object[cell]};
            set(&change);
            // Cells that already hold the result are left out; when none remain, the function
            // returns before it touches the level or the redo list.
            if (change.groundAfter != change.groundBefore ||
                change.objectAfter != change.objectBefore)
                step.cells.push_back(change);
        }
    if (step.cells.empty()) return EditResult::NothingChanged;
    // The wall test reads the object layer as it would become, so the step is applied first and
    // taken back whole on refusal, with the history untouched. An edit that leaves an already
    // walled-in start where it is gets refused too.
    ApplyStep(level, step, true);
    if (StartInsideWall(level->object, level->startX, level->startY)) {
        ApplyStep(level, step, false);
        return EditResult::StartInWall;
    }
    history->undo.push_back(std::move(step));
    // The redo steps were recorded against a level this edit has just replaced; replaying them
    // would write outdated cells.
    history->redo.clear();
    return EditResult::Done;
}

// Cell numbers index the layers directly, so each public edit tests them here first.
bool InGrid(int32_t cell) { return cell >= 0 && cell < kLevelCells; }

} // namespace

EditResult PlacePiece(EditedLevel* level, EditHistory* history, int32_t fromCell, int32_t toCell,
                      Piece piece) {
    if (!InGrid(fromCell) || !InGrid(toCell)) return EditResult::NothingChanged;
    // Only the piece's own layer is written: a ground tile put under an item leaves the item in
    // place.
    return ChangeRectangle(level, history, fromCell, toCell, [piece](CellChange* c) {
        if (piece.layer == PieceLayer::Ground)
            c->groundAfter = piece.value;
        else
            c->objectAfter = piece.value;
    });
}

EditResult ClearCells(EditedLevel* level, EditHistory* history, int32_t fromCell, int32_t toCell) {
    if (!InGrid(fromCell) || !InGrid(toCell)) return EditResult::NothingChanged;
    return ChangeRectangle(level, history, fromCell, toCell, [](CellChange* c) {
        c->groundAfter = 0;
        c->objectAfter = 0;
    });
}

EditResult MoveStart(EditedLevel* level, EditHistory* history, int32_t cell) {
    if (!InGrid(cell)) return EditResult::NothingChanged;
    // Cell 4009 is column 9, row 40, which gives x = 9 * 32 + 16 = 304 and y = 41 * 32 = 1312.
    // That y is already the top of the row below, so going back from a start to its cell takes y -
    // 1.
    const int32_t x = cell % kLevelColumns * kCellSize + kCellSize / 2;
    const int32_t y = (cell / kLevelColumns + 1) * kCellSize;
    if (x == level->startX && y == level->startY) return EditResult::NothingChanged;
    // The object layer does not change here, so the new start can be tested before anything is
    // applied.
    if (StartInsideWall(level->object, x, y)) return EditResult::StartInWall;
    EditStep step{{}, level->startX, level->startY, x, y};
    ApplyStep(level, step, true);
    history->undo.push_back(std::move(step));
    history->redo.clear();
    return EditResult::Done;
}

// The step is applied before it is moved to the other list, since the move empties it. No wall
// test is made: undoing a move out of a wall puts the start back inside, and SaveEditedLevel then
// refuses the level.
bool UndoEdit(EditedLevel* level, EditHistory* history) {
    if (history->undo.empty()) return false;
    ApplyStep(level, history->undo.back(), false);
    history->redo.push_back(std::move(history->undo.back()));
    history->undo.pop_back();
    return true;
}

bool RedoEdit(EditedLevel* level, EditHistory* history) {
    if (history->redo.empty()) return false;
    ApplyStep(level, history->redo.back(), true);
    history->undo.push_back(std::move(history->redo.back()));
    history->redo.pop_back();
    return true;
}

EditVerdict JudgeEditedLevel(const EditedLevel& level) {
    EditVerdict verdict{0, JudgeLevel(level.object, level.target, nullptr)};
    // Solid cells, scenery and lucky items count 0, so no filter is needed: items 20, 23 and 30
    // add 1 + 100 + 0 = 101.
    for (int32_t v : level.object)
        verdict.fixedSum += FixedItemPoints(v);
    return verdict;
}

bool LoadEditedLevel(const std::string& path, EditedLevel* level, bool* isNew, std::string* why) {
    *level = EditedLevel{};
    const LevelEntry* entry = LevelTableEntryNamed(path);
    if (entry) {
        level->target = entry->target;
        level->startX = entry->startX;
        level->startY = entry->startY;
    }
    PackFile pack;
    const std::string ini = LevelFolder(path) + "/pack.ini";
    if (!ReadPackFile(ini, &pack, why)) {
        *why = ini + ": " + *why;
        return false;
    }
    // The results are ignored on purpose: a missing or bad value falls back to what was set above,
    // which relies on the parsers leaving their outputs alone when they fail.
    ParseTargetValue(PackValue(pack, PackKey("target", path)), &level->target);
    ParseStartValue(PackValue(pack, PackKey("start", path)), &level->startX, &level->startY);
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    *isNew = !probe;
    // A new level keeps its empty layers but already has its target and start, which is why
    // pack.ini is read before this point.
    if (!probe) return true;
    std::fclose(probe);
    if (!ReadLevelFile(path, level->ground, level->object, why)) {
        *why = path + " is not a level: " + *why;
        return false;
    }
    return true;
}

bool SaveEditedLevel(const std::string& path, const EditedLevel& level, std::string* why) {
    // Never a file the game refuses: a pack whose cat starts in a wall is not played.
    if (StartInsideWall(level.object, level.startX, level.startY)) {
        *why = "the cat would start inside a wall at " + std::to_string(level.startX) + " " +
               std::to_string(level.startY);
        return false;
    }
    const std::vector<uint8_t> image = LevelImage(level.ground, level.object);
    // The level file goes first. If pack.ini then fails, the result is false although the new
    // layers are already on disk, with the old target and start beside them.
    if (!ReplaceFile(path, image.data(), image.size(), why)) return false;
    PackFile pack;
    const std::string ini = LevelFolder(path) + "/pack.ini";
    // Read afresh at each save, so lines for the folder's other levels survive even if they
    // changed since this level was opened.
    if (!ReadPackFile(ini, &pack, why)) {
        *why = ini + ": " + *why;
        return false;
    }
    SetPackValue(&pack, PackKey("target", path), std::to_string(level.target));
    SetPackValue(&pack, PackKey("start", path),
                 std::to_string(level.startX) + " " + std::to_string(level.startY));
    const std::string text = FormatPackFile(pack);
    return ReplaceFile(ini, text.data(), text.size(), why);
}

std::string RecoveryPath(const std::string& path) { return path + ".recovery"; }

// Target and start travel in the tail, so pack.ini stays as it is until a real save. There is no
// wall test, so unfinished work is kept in whatever state it is.
bool WriteRecoveryCopy(const std::string& path, const EditedLevel& level, std::string* why) {
    std::vector<uint8_t> bytes = LevelImage(level.ground, level.object);
    const std::string tail = "start " + std::to_string(level.startX) + " " +
                             std::to_string(level.startY) + " target " +
                             std::to_string(level.target) + "\n";
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return ReplaceFile(RecoveryPath(path), bytes.data(), bytes.size(), why);
}

// Everything is read into a local level and copied out only after the last check, so a damaged
// copy leaves *level untouched.
bool ReadRecoveryCopy(const std::string& path, EditedLevel* level) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadContentFile(RecoveryPath(path).c_str(), 1u << 16, &bytes, &why) ||
        bytes.size() <= kLevelFileSize)
        return false;
    EditedLevel read;
    if (!ReadLevelImage(bytes.data(), kLevelFileSize, read.ground, read.object, &why)) return false;
    const std::string tail(bytes.begin() + kLevelFileSize, bytes.end());
    int x = 0, y = 0, target = 0;
    char end = 0;
    // The fourth conversion must be the closing newline. A tail cut off inside the target's digits
    // would otherwise pass as a smaller number.
    if (std::sscanf(tail.c_str(), "start %d %d target %d%c", &x, &y, &target, &end) != 4 ||
        end != '\n')
        return false;
    read.startX = x;
    read.startY = y;
    read.target = target;
    // The numbers go back through the pack.ini parsers so that the same ranges hold: a target of
    // 0, for example, rejects the copy.
    if (!ParseTargetValue(std::to_string(target), &read.target) ||
        !ParseStartValue(std::to_string(x) + " " + std::to_string(y), &read.startX, &read.startY))
        return false;
    *level = read;
    return true;
}

// The result of the removal is dropped, so having no copy to remove is no error.
void RemoveRecoveryCopy(const std::string& path) { std::remove(RecoveryPath(path).c_str()); }
