// The editor's edits and files without a window: undo and redo as a table of sessions, the
// rectangle, the start kept out of walls, the saved level and pack.ini, the recovery copy, and
// pack.ini's refusals one fault a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/levelcheck.h"
#include "core/levelfiles.h"
#include "editor/editlevel.h"
#include "tests/support/test_folder.h"

namespace {

// Takes the column first, although the index runs row by row: with 100 columns, Cell(20, 30) is
// 3020.
constexpr int32_t Cell(int32_t column, int32_t row) { return row * kLevelColumns + column; }
constexpr Piece kSolid{PieceLayer::Object, kCellSolid};
constexpr Piece kCoin{PieceLayer::Object, 20};
constexpr Piece kGrass{PieceLayer::Ground, 44};

// Binary mode keeps line ends as they are, so the comparisons are byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One session step: an edit, or an undo or redo and whether it found something to do.
struct Op {
    char what; // 'p' place, 'c' clear, 's' start, 'u' undo, 'r' redo
    // Opposite corners of the rectangle for 'p' and 'c'. 's' uses only from, and 'u' and 'r' use
    // neither.
    int32_t from = 0, to = 0;
    Piece piece = kSolid;
    bool found = true; // for undo and redo
};
// One row of the table: the steps to run on an empty level and the state they must leave behind.
struct Session {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::pair<int32_t, int16_t>> objects; // cell, object value after the session
    size_t undo, redo;                                // steps left to undo and to redo
    // Rows that leave this out expect the start where a new level has it.
    int32_t startX = kLevels[0].startX;
};

TEST(EditHistory, SessionsOfUndoAndRedo) {
    // Three neighbours in row 30, well away from the default start in column 9, so no solid block
    // placed here is refused for walling in the cat.
    const int32_t a = Cell(20, 30), b = Cell(21, 30), c = Cell(22, 30);
    // The two counts follow the steps. In "a new edit drops what could be redone", placing at a
    // gives 1 and 0, the undo 0 and 1, and placing at c 1 and 0 again, so the last redo finds
    // nothing. A start moved to column 40 lands at the middle of the cell, 40 * 32 + 16 = 1296.
    const std::vector<Session> sessions = {
        {"nothing to undo",
         {{'u', 0, 0, kSolid, false}, {'r', 0, 0, kSolid, false}},
         {{a, 0}},
         0,
         0},
        {"place then undo", {{'p', a, a}, {'u'}}, {{a, 0}}, 0, 1},
        {"undo then redo", {{'p', a, a}, {'u'}, {'r'}}, {{a, 1}}, 1, 0},
        {"two undone in order",
         {{'p', a, a}, {'p', b, b, kCoin}, {'u'}, {'u'}},
         {{a, 0}, {b, 0}},
         0,
         2},
        {"redo after two undos brings back the first",
         {{'p', a, a}, {'p', b, b, kCoin}, {'u'}, {'u'}, {'r'}},
         {{a, 1}, {b, 0}},
         1,
         1},
        {"a new edit drops what could be redone",
         {{'p', a, a}, {'u'}, {'p', c, c, kCoin}, {'r', 0, 0, kSolid, false}},
         {{a, 0}, {c, 20}},
         1,
         0},
        {"the same piece again is no step", {{'p', a, a}, {'p', a, a}, {'u'}}, {{a, 0}}, 0, 1},
        {"clear undone gives the piece back",
         {{'p', a, a, kCoin}, {'c', a, a}, {'u'}},
         {{a, 20}},
         1,
         1},
        {"a rectangle is one step", {{'p', a, c, kCoin}, {'u'}}, {{a, 0}, {b, 0}, {c, 0}}, 0, 1},
        {"the start moved and undone",
         {{'s', Cell(40, 10), 0}, {'u'}},
         {},
         0,
         1,
         kLevels[0].startX},
        {"the start moved and redone",
         {{'s', Cell(40, 10), 0}, {'u'}, {'r'}},
         {},
         1,
         0,
         40 * kCellSize + kCellSize / 2},
        {"many steps all undone",
         {{'p', a, a}, {'p', b, b}, {'p', c, c}, {'c', a, c}, {'u'}, {'u'}, {'u'}, {'u'}},
         {{a, 0}, {b, 0}, {c, 0}},
         0,
         4},
    };
    for (const Session& s : sessions) {
        // Level and history are made anew for each session, so no steps leak from one row into the
        // next.
        EditedLevel level;
        EditHistory history;
        for (const Op& op : s.ops) {
            switch (op.what) {
            case 'p':
                // The result is not looked at here; a placement that went wrong shows in the cell
                // values and step counts below.
                PlacePiece(&level, &history, op.from, op.to, op.piece);
                break;
            case 'c':
                ClearCells(&level, &history, op.from, op.to);
                break;
            case 's':
                EXPECT_EQ(MoveStart(&level, &history, op.from), EditResult::Done) << s.name;
                break;
            case 'u':
                EXPECT_EQ(UndoEdit(&level, &history), op.found) << s.name;
                break;
            case 'r':
                EXPECT_EQ(RedoEdit(&level, &history), op.found) << s.name;
                break;
            }
        }
        for (const auto& [cell, value] : s.objects)
            EXPECT_EQ(level.object[cell], value) << s.name << ", cell " << cell;
        // Undo and redo move a step from one list to the other, so checking both sizes catches a
        // step lost or recorded twice.
        EXPECT_EQ(history.undo.size(), s.undo) << s.name;
        EXPECT_EQ(history.redo.size(), s.redo) << s.name;
        EXPECT_EQ(level.startX, s.startX) << s.name;
    }
}

TEST(EditHistory, RectangleTakesItsCornersInAnyOrderAndOneLayer) {
    EditedLevel level;
    EditHistory history;
    // Written straight into the layer, past the history, so the placement below is the only step
    // counted.
    level.object[Cell(3, 2)] = 22;
    // The corners come bottom right first. Columns 2 to 5 and rows 2 to 4 make 4 * 3 = 12 cells.
    ASSERT_EQ(PlacePiece(&level, &history, Cell(5, 4), Cell(2, 2), kGrass), EditResult::Done);
    // The area looked at reaches beyond the rectangle on each side, so a tile laid one cell too
    // far would show.
    for (int32_t r = 0; r < 6; r++)
        for (int32_t c = 0; c < 8; c++) {
            const bool inside = c >= 2 && c <= 5 && r >= 2 && r <= 4;
            EXPECT_EQ(level.ground[Cell(c, r)], inside ? 44 : 0) << c << "," << r;
        }
    EXPECT_EQ(level.object[Cell(3, 2)], 22) << "a ground tile leaves the object layer alone";
    ASSERT_EQ(history.undo.size(), 1u);
    EXPECT_EQ(history.undo[0].cells.size(), 12u);
}

TEST(EditStart, TheCatIsNeverWalledIn) {
    EditedLevel level;
    EditHistory history;
    // The default start (300, 1300): column 9, its body in rows 38 to 40.
    const int32_t body = Cell(9, 39), floor = Cell(9, 41);
    EXPECT_EQ(PlacePiece(&level, &history, body, body, kSolid), EditResult::StartInWall);
    // A refused edit must leave neither a changed cell nor a step to undo.
    EXPECT_EQ(level.object[body], 0);
    EXPECT_TRUE(history.undo.empty());
    EXPECT_EQ(PlacePiece(&level, &history, Cell(5, 39), Cell(12, 39), kSolid),
              EditResult::StartInWall)
        << "a rectangle across the cat is refused whole";
    // This corner is clear of the cat. Were the cells filled before the check, it would now be
    // solid.
    EXPECT_EQ(level.object[Cell(5, 39)], 0);
    // Row 41 is directly below the body, so a block there is ground to stand on and not a wall.
    EXPECT_EQ(PlacePiece(&level, &history, floor, floor, kSolid), EditResult::Done);
    EXPECT_EQ(PlacePiece(&level, &history, body, body, kCoin), EditResult::Done)
        << "an item may lie where the cat starts";
    // Moving the start onto a solid block, or under one, is refused too.
    level.object[Cell(50, 20)] = kCellSolid;
    EXPECT_EQ(MoveStart(&level, &history, Cell(50, 20)), EditResult::StartInWall);
    // Cell (50, 21) is free itself, but the cat's body reaches up into the block in row 20.
    EXPECT_EQ(MoveStart(&level, &history, Cell(50, 21)), EditResult::StartInWall);
    EXPECT_EQ(MoveStart(&level, &history, Cell(50, 19)), EditResult::Done);
    EXPECT_EQ(level.startX, 50 * kCellSize + 16);
    // The start's y is the bottom edge of the chosen cell, row 19, which is also the top edge of
    // the block. Touching that edge does not count as being inside it.
    EXPECT_EQ(level.startY, 20 * kCellSize) << "standing on the block";
}

TEST(EditStart, TheGameLevelsStartInTheOpen) {
    const char* build = std::getenv("WL_BUILD_DIR");
    // There is no fallback folder: without the variable the test fails at once instead of reading
    // levels from somewhere else.
    ASSERT_TRUE(build);
    for (const LevelEntry& entry : kLevels) {
        EditedLevel level;
        std::string why;
        ASSERT_TRUE(
            ReadLevelFile(std::string(build) + "/" + entry.file, level.ground, level.object, &why))
            << why;
        // The same rule guards saving, so if a game level broke it, the editor could open that
        // level but not save it with its own start.
        EXPECT_FALSE(StartInsideWall(level.object, entry.startX, entry.startY)) << entry.file;
    }
}

TEST(EditFiles, SavedLevelIsTheImageAndPackIniKeepsItsLines) {
    const auto dir = test_folder::Fresh();
    // None of these lines belongs to map1.dat, so saving that level must leave them as they are
    // and in their order.
    std::ofstream(dir / "pack.ini") << "# my pack\nname = Night Walk\ntarget2 = 300\n";
    EditedLevel level;
    EditHistory history;
    PlacePiece(&level, &history, Cell(1, 1), Cell(3, 1), kCoin);
    PlacePiece(&level, &history, Cell(0, 49), Cell(99, 49), kGrass);
    level.target = 3;
    level.startX = 48;
    level.startY = 1568;
    std::string why;
    // The number in "map1.dat" picks the keys target1 and start1. Neither is in the file yet, so
    // both are added at the end.
    ASSERT_TRUE(SaveEditedLevel((dir / "map1.dat").string(), level, &why)) << why;
    const std::vector<uint8_t> image = LevelImage(level.ground, level.object);
    EXPECT_EQ(ReadAll(dir / "map1.dat"), std::string(image.begin(), image.end()));
    EXPECT_EQ(image[0], kLevelColumns);
    EXPECT_EQ(image[1], kLevelRows);
    // Cells take two bytes: Cell(2, 1) is 102, so its low byte lies 204 bytes into the object
    // layer.
    EXPECT_EQ(image[kObjectLayerOffset + 2 * Cell(2, 1)], 20);
    EXPECT_EQ(ReadAll(dir / "pack.ini"),
              "# my pack\nname = Night Walk\ntarget2 = 300\ntarget1 = 3\nstart1 = 48 1568\n");
    // Another name has keys of its own; saving again changes the lines in place.
    ASSERT_TRUE(SaveEditedLevel((dir / "castle.dat").string(), level, &why)) << why;
    // Only map1.dat is saved with the new target, so the castle's lines must keep the 3 they were
    // written with.
    level.target = 7;
    ASSERT_TRUE(SaveEditedLevel((dir / "map1.dat").string(), level, &why)) << why;
    EXPECT_EQ(ReadAll(dir / "pack.ini"), "# my pack\nname = Night Walk\ntarget2 = 300\ntarget1 = "
                                         "7\nstart1 = 48 1568\ntarget.castle.dat = 3\n"
                                         "start.castle.dat = 48 1568\n");
    EditedLevel back;
    // Set to the opposite of what is expected, so the check below passes only if loading writes
    // it.
    bool isNew = true;
    ASSERT_TRUE(LoadEditedLevel((dir / "castle.dat").string(), &back, &isNew, &why)) << why;
    EXPECT_FALSE(isNew);
    EXPECT_EQ(back.target, 3);
    EXPECT_EQ(back.startY, 1568);
    EXPECT_EQ(back.object[Cell(3, 1)], 20);
    EXPECT_EQ(back.ground[Cell(99, 49)], 44);
    // No temporary files left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3);
    std::filesystem::remove_all(dir);
}

TEST(EditFiles, NothingTheGameWouldRefuseIsWritten) {
    const auto dir = test_folder::Fresh();
    // A pack.ini start inside a solid block: the level opens, but is not saved that way.
    std::ofstream(dir / "pack.ini") << "start1 = 48 64\n";
    EditedLevel level;
    level.object[Cell(1, 1)] = kCellSolid;
    std::string why;
    // With the default start the same level saves without trouble, so the refusal below comes from
    // the start and not from the block.
    ASSERT_TRUE(SaveEditedLevel((dir / "map2.dat").string(), level, &why)) << why;
    level.startX = 48;
    // y 64 is the bottom edge of row 1 and x 48 the middle of column 1, so the cat's body would
    // take in the block at (1, 1).
    level.startY = 64;
    EXPECT_FALSE(SaveEditedLevel((dir / "map1.dat").string(), level, &why));
    EXPECT_EQ(why, "the cat would start inside a wall at 48 64");
    // The check has to come before the file is created; a refused save leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "map1.dat"));
    std::filesystem::remove_all(dir);
}

TEST(EditFiles, NewAndRefusedFiles) {
    const auto dir = test_folder::Fresh();
    EditedLevel level;
    bool isNew = false;
    std::string why;
    // A level file that does not exist is no error: loading succeeds and reports a new level.
    ASSERT_TRUE(LoadEditedLevel((dir / "map2.dat").string(), &level, &isNew, &why));
    EXPECT_TRUE(isNew);
    EXPECT_EQ(level.target, kLevels[1].target) << "a new map2.dat takes level 2's target";
    // A name that is not one of the game's levels falls back to the target of level 1.
    ASSERT_TRUE(LoadEditedLevel((dir / "other.dat").string(), &level, &isNew, &why));
    EXPECT_EQ(level.target, kLevels[0].target);
    std::ofstream(dir / "short.dat") << "not a level";
    EXPECT_FALSE(LoadEditedLevel((dir / "short.dat").string(), &level, &isNew, &why));
    EXPECT_NE(why.find("is not a level"), std::string::npos) << why;
    std::ofstream(dir / "pack.ini") << "colour = blue\n";
    // This same name loaded a moment ago, so the bad pack.ini alone is enough to refuse it.
    EXPECT_FALSE(LoadEditedLevel((dir / "other.dat").string(), &level, &isNew, &why));
    EXPECT_NE(why.find("pack.ini: line 1"), std::string::npos) << why;
    std::filesystem::remove_all(dir);
}

TEST(EditFiles, RecoveryCopyRoundTripAndDamage) {
    const auto dir = test_folder::Fresh();
    const std::string file = (dir / "map3.dat").string();
    EditedLevel level, back;
    level.object[Cell(7, 7)] = 31;
    level.target = 1234;
    level.startX = 80;
    level.startY = 96;
    std::string why;
    EXPECT_FALSE(ReadRecoveryCopy(file, &back)) << "none yet";
    ASSERT_TRUE(WriteRecoveryCopy(file, level, &why)) << why;
    ASSERT_TRUE(ReadRecoveryCopy(file, &back));
    EXPECT_EQ(back.object[Cell(7, 7)], 31);
    EXPECT_EQ(back.target, 1234);
    EXPECT_EQ(back.startX, 80);
    EXPECT_EQ(back.startY, 96);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the level itself is not written";
    // The copy is the level image, kLevelFileSize bytes, followed by one line of text with the
    // start and the target. The damaged versions are cut from it or get a different tail.
    const std::string good = ReadAll(RecoveryPath(file));
    // The line end matters because a number cut short still looks like a number: "target 123"
    // could be what is left of "target 1234". The last two rows are well formed but out of range.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut in the level", good.substr(0, 1000)},
        {"no tail", good.substr(0, kLevelFileSize)},
        {"tail without its line end", good.substr(0, good.size() - 1)},
        {"a start off the level", good.substr(0, kLevelFileSize) + "start 99999 96 target 1234\n"},
        {"no target", good.substr(0, kLevelFileSize) + "start 80 96 target 0\n"},
    };
    for (const auto& [name, bytes] : damaged) {
        // Truncating replaces the previous damage whole, so a shorter row does not keep the tail
        // of a longer one.
        std::ofstream(RecoveryPath(file), std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(ReadRecoveryCopy(file, &back)) << name;
    }
    RemoveRecoveryCopy(file);
    EXPECT_FALSE(std::filesystem::exists(RecoveryPath(file)));
    std::filesystem::remove_all(dir);
}

TEST(PackIni, EachFaultRefusedOnItsOwn) {
    PackFile pack;
    std::string why;
    // The accepted text holds the limits themselves: the largest target, 99999, and the corner
    // starts 0 0 and 3199 1599, the last pixel of 100 by 50 cells of 32. It also has both comment
    // signs, a blank line and a value with a space in it.
    ASSERT_TRUE(ParsePackText("# c\n; c\n\nname = A B\ntarget1 = 1\nstart4 = 3199 1599\n"
                              "target.x.dat = 99999\nstart.x.dat = 0 0\n",
                              &pack, &why))
        << why;
    EXPECT_EQ(PackValue(pack, "name"), "A B");
    EXPECT_EQ(PackValue(pack, "start.x.dat"), "0 0");
    // Each row pairs a text with a piece of the message it must give. Numbered keys go from 1 to
    // 4, so target5 and start0 lie just outside, as do the targets 0 and 100000 and the starts at
    // 3200 and 1600.
    const std::vector<std::pair<const char*, const char*>> refused = {
        {"no equals sign\n", "line 1: not \"key = value\""},
        {"target5 = 10\n", "\"target5\" is not name"},
        {"start0 = 1 1\n", "\"start0\" is not name"},
        {"target. = 10\n", "\"target.\" is not name"},
        {"colour = red\n", "\"colour\" is not name"},
        {"target1 = 0\n", "the target \"0\" is not a number from 1 to 99999"},
        {"target1 = 100000\n", "the target \"100000\""},
        {"target1 = 12a\n", "the target \"12a\""},
        {"target1 =\n", "the target \"\""},
        {"start1 = 3200 10\n", "the start \"3200 10\""},
        {"start1 = 10 1600\n", "the start \"10 1600\""},
        {"start1 = 10\n", "the start \"10\""},
        {"start1 = -1 10\n", "the start \"-1 10\""},
        {"start.a.dat = 10 x\n", "the start \"10 x\""},
    };
    for (const auto& [text, fault] : refused) {
        // Cleared so that a message left from the row before cannot satisfy the search below.
        why.clear();
        EXPECT_FALSE(ParsePackText(text, &pack, &why)) << text;
        EXPECT_NE(why.find(fault), std::string::npos) << text << " gave: " << why;
    }
}

} // namespace
