// Level maps: the 20002-byte file read byte for byte into its buffer, the short, long, missing
// and unreadable file rules, the cell queries with their edges, item taking, and the draw.
#include <sys/stat.h>
#include "graphics/blit.h"
#include "tests/support/rules_support.h"
#include "platform/base/texts.h"

using namespace rules_test;

namespace {

class LevelMapTest : public RulesTest {
  protected:
    LevelMapAccessor access;
};

// The level message as the box shows it, before the line naming the file.
const std::string kLevelMessage = "[map.dat]の読みこみに失敗しました。";

TEST_F(LevelMapTest, FileBytesLandAtTheirOffsetsAsLittleEndianCells) {
    LevelBytes file;
    file.bytes[0] = 77;
    file.bytes[1] = 33;
    file.Ground(0, 0, 0x0102); // bytes 2, 3
    file.Ground(99, 49, -2);   // bytes 10000, 10001
    file.Object(0, 0, 0x0304); // bytes 10002, 10003
    file.Object(99, 49, -300); // bytes 20000, 20001
    file.Object(5, 1, 219);
    file.Write(path);
    EXPECT_EQ(file.bytes[2], 0x02);
    EXPECT_EQ(file.bytes[3], 0x01);
    EXPECT_EQ(file.bytes[10000], 0xFE);
    EXPECT_EQ(file.bytes[10001], 0xFF);

    levelIndex = 2;
    access.LoadLevelMap(2, path.c_str());
    const LevelMap& level = LevelMapTable[2];
    EXPECT_EQ(level.width, 77);
    EXPECT_EQ(level.height, 33);
    EXPECT_EQ(level.groundLayer[0], 0x0102);
    EXPECT_EQ(level.objectLayer[0], 0x0304);
    // Queries widen the signed cells: negative values stay negative.
    EXPECT_EQ(access.GroundCellAt(0, 0), 0x0102);
    EXPECT_EQ(access.GroundCellAt(3199, 1599), -2);
    EXPECT_EQ(access.ObjectCellAt(3199, 1599), -300);
    EXPECT_EQ(access.ObjectCellAt(5 * 32, 32), 219);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    // The other buffers are untouched.
    EXPECT_EQ(LevelMapTable[1].width, 0);
    EXPECT_EQ(LevelMapTable[3].objectLayer[0], 0);
}

TEST_F(LevelMapTest, ShortFileIsAFailedReadAndLongFileIsCutAt20002Bytes) {
    LevelBytes full;
    for (int32_t c = 0; c < 100; c++)
        full.Ground(c, 0, 7);
    full.Object(99, 49, 25);
    full.Write(path);
    access.LoadLevelMap(0, path.c_str());
    ASSERT_TRUE(HeadlessMessageBoxes().empty());

    // Anything short of 20002 bytes (the size bytes alone, half a level, one byte short, none
    // at all) is a failed read: the level's box naming the file, and the buffer as it was.
    LevelBytes shortFile;
    shortFile.bytes[0] = 20;
    shortFile.bytes[1] = 15;
    for (int32_t c = 0; c < 4; c++)
        shortFile.Ground(c, 0, 9);
    for (size_t length : {size_t{2}, size_t{10001}, size_t{20001}, size_t{0}}) {
        SCOPED_TRACE(length);
        shortFile.Write(path, length);
        access.LoadLevelMap(0, path.c_str());
        ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
        EXPECT_EQ(HeadlessMessageBoxes()[0].text, kLevelMessage + ("\n" + path));
        HeadlessMessageBoxes().clear();
        EXPECT_EQ(LevelMapTable[0].width, 100) << "the buffer keeps the full level";
        EXPECT_EQ(access.GroundCellAt(3 * 32, 0), 7);
        EXPECT_EQ(access.ObjectCellAt(3199, 1599), 25);
    }

    // 20010 bytes: the eight after the image (0xEE) go nowhere.
    full.Write(path, 20010);
    access.LoadLevelMap(0, path.c_str());
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
    EXPECT_EQ(LevelMapTable[0].width, 100);
    EXPECT_EQ(LevelMapTable[1].width, 0);
    EXPECT_EQ(LevelMapTable[0].objectLayer[4999], 25);
}

TEST_F(LevelMapTest, MissingOrUnreadableFileShowsTheMessageAndKeepsTheBuffer) {
    LevelBytes file;
    file.Object(3, 3, 22);
    file.Write(path);
    access.LoadLevelMap(1, path.c_str());
    ASSERT_EQ(LevelMapTable[1].objectLayer[303], 22);

    // Each failed load shows one box, "Error" over the one text for every level file.
    access.LoadLevelMap(1, (path + ".missing").c_str());
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Error");
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, kLevelMessage + ("\n" + path + ".missing"));
    EXPECT_EQ(LevelMapTable[1].objectLayer[303], 22) << "the level keeps its last content";
    access.LoadLevelMap(1, (path + ".missing").c_str());
    EXPECT_EQ(HeadlessMessageBoxes().size(), 2u);

    // A folder opens but cannot be read: the same message.
    const std::string dir = path + ".dir";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    access.LoadLevelMap(1, dir.c_str());
    rmdir(dir.c_str());
    ASSERT_EQ(HeadlessMessageBoxes().size(), 3u);
    EXPECT_EQ(HeadlessMessageBoxes()[2].text, kLevelMessage + ("\n" + dir));
    EXPECT_EQ(LevelMapTable[1].objectLayer[303], 22);

    // A level never loaded is all zeros: ground tile 0 and nothing solid anywhere.
    levelIndex = 3;
    access.LoadLevelMap(3, (path + ".missing").c_str());
    EXPECT_EQ(access.ObjectCellAt(300, 1599), 0);
}

TEST_F(LevelMapTest, SlotOutsideTheTableLoadsNothing) {
    LevelBytes file;
    file.bytes[0] = 42;
    file.Write(path);
    for (int32_t slot : {-1, 4, 5, 1000})
        access.LoadLevelMap(slot, path.c_str());
    for (const LevelMap& level : LevelMapTable)
        EXPECT_EQ(level.width, 0);
    EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

TEST_F(LevelMapTest, PixelToCellEdgesAndEveryCellOutsideTheGridIsEmpty) {
    LevelMap& level = LevelMapTable[0];
    for (int k = 0; k < 5000; k++) {
        level.groundLayer[k] = static_cast<int16_t>(k);
        level.objectLayer[k] = 1; // solid everywhere inside the grid
    }
    struct Case {
        int32_t px, py, ground; // ground -1: outside the grid
    };
    const Case cases[] = {
        {31, 0, 0},
        {32, 0, 1},
        {-1, -1, 0},
        {-31, -31, 0},
        {0, 31, 0},
        {0, 32, 100},
        {3199, 0, 99},
        {3199, 1599, 4999},
        {0, 1599, 4900},
        // Outside, on every side: column or row below 0, column 100, row 50.
        {-32, 0, -1},
        {0, -32, -1},
        {3200, 0, -1},
        {3200, 1599, -1},
        {0, 1600, -1},
        {3199, 1600, -1},
        {300, 1733, -1},
        {INT32_MIN, 0, -1},
        {0, INT32_MAX, -1},
        {INT32_MAX, INT32_MIN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pixel " << c.px << ", " << c.py);
        if (c.ground < 0) {
            EXPECT_EQ(access.GroundCellAt(c.px, c.py), 0);
            EXPECT_EQ(access.ObjectCellAt(c.px, c.py), 0) << "never solid outside the grid";
            EXPECT_EQ(access.TakeItemAt(c.px, c.py), 0);
        } else {
            EXPECT_EQ(access.GroundCellAt(c.px, c.py), c.ground);
            EXPECT_EQ(access.ObjectCellAt(c.px, c.py), 1);
        }
    }
    // Past the right edge a row does not run on into the next one.
    level.objectLayer[100] = 22;
    EXPECT_EQ(access.TakeItemAt(3200, 0), 0);
    EXPECT_EQ(level.objectLayer[100], 22);
    // With no level buffer selected (all four cleared) nothing is read.
    levelIndex = 4;
    EXPECT_EQ(access.ObjectCellAt(0, 0), 0);
    EXPECT_EQ(access.TakeItemAt(0, 0), 0);
}

TEST_F(LevelMapTest, TakeItemEmptiesOnlyItemCells) {
    struct Case {
        int16_t value;
        bool taken;
    };
    const Case cases[] = {{0, false}, {1, false},  {19, false},  {20, true},   {26, true},
                          {32, true}, {33, false}, {219, false}, {220, false}, {-20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value);
        LevelMapTable[0].objectLayer[205] = c.value; // column 5, row 2
        EXPECT_EQ(access.TakeItemAt(5 * 32 + 10, 2 * 32 + 31), c.value);
        EXPECT_EQ(access.TakeItemAt(5 * 32, 2 * 32), c.taken ? 0 : c.value);
    }
}

TEST_F(LevelMapTest, ItemsAreBackAfterTheLevelIsReadAgain) {
    LevelBytes file;
    file.Object(10, 40, 22);
    file.Object(11, 40, 29);
    file.Write(path);
    access.LoadLevelMap(0, path.c_str());
    EXPECT_EQ(access.TakeItemAt(10 * 32, 40 * 32), 22);
    EXPECT_EQ(access.TakeItemAt(11 * 32, 40 * 32), 29);
    EXPECT_EQ(access.ObjectCellAt(10 * 32, 40 * 32), 0);
    access.LoadLevelMap(0, path.c_str());
    EXPECT_EQ(access.ObjectCellAt(10 * 32, 40 * 32), 22);
    EXPECT_EQ(access.ObjectCellAt(11 * 32, 40 * 32), 29);
}

// Draw: which tile each value shows, at the cell's screen position.
TEST_F(LevelMapTest, DrawShowsGroundTilesAndVisibleObjectsOnly) {
    LevelMap& level = LevelMapTable[0];
    level.width = 100;
    level.height = 50;
    struct Case {
        int32_t column;
        int16_t ground, object;
        int32_t groundTile, objectTile; // -1: nothing of that sheet shows
    };
    const Case cases[] = {
        {0, 0, 0, 0, -1},        // ground 0 is the top-left tile; object 0 draws nothing
        {1, 21, 1, 21, -1},      // solid is invisible
        {2, 199, 2, 199, 2},     // the last tile of the lower test sheet; object 2 is scenery
        {3, 5, 20, 5, 20},       // first item
        {4, 5, 219, 5, 219},     // last drawn object value: tile (19, 10)
        {5, 5, 220, 5, -1},      // 220 and above are not drawn
        {6, 200, 32767, -1, -1}, // tiles beyond the sheets select nothing
        {7, -1, -1, -1, -1},     // negative values select nothing
        {8, -20, -219, -1, -1},
    };
    for (const Case& c : cases) {
        level.groundLayer[c.column] = c.ground;
        level.objectLayer[c.column] = c.object;
    }
    access.DrawLevelMap(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.column);
        const int32_t sx = 32 * c.column;
        // Away from the transparent corner, the object wins where there is one.
        const uint16_t body = c.objectTile >= 0   ? UpperTileColour(c.objectTile)
                              : c.groundTile >= 0 ? LowerTileColour(c.groundTile)
                                                  : 0;
        EXPECT_EQ(Pixel(sx + 20, 20), body);
        EXPECT_EQ(Pixel(sx + 31, 31), body);
        // In the corner the ground tile shows through the object's black pixels.
        EXPECT_EQ(Pixel(sx + 3, 3), c.groundTile >= 0 ? LowerTileColour(c.groundTile) : 0);
    }
    // The cell of row 1 is drawn 32 pixels lower.
    EXPECT_EQ(Pixel(5, 32), LowerTileColour(0));

    // Any mode but 0 draws nothing.
    ClearBackBuffer();
    for (int32_t mode : {1, -1, 2})
        access.DrawLevelMap(0, 0, mode);
    EXPECT_TRUE(ScreenIsBlack());
}

// The draw submitted every cell of the level with its tile; the screen keeps only what overlaps
// it. The same picture must come out whatever the scroll position.
void DrawEveryCell(int32_t screenX, int32_t screenY) {
    const LevelMap& level = LevelMapTable[levelIndex];
    for (int32_t i = 0; i < level.height; i++) {
        for (int32_t j = 0; j < level.width; j++) {
            const int32_t sx = screenX + 32 * j, sy = screenY + 32 * i, k = i * level.width + j;
            const int32_t g = level.groundLayer[k], o = level.objectLayer[k];
            DrawImage(sx, sy, 11, 32 * (g % 20), 32 * (g / 20), 32 * (g % 20) + 32,
                      32 * (g / 20) + 32);
            if (o != 0 && o != 1 && o < 220)
                DrawImage(sx, sy, 12, 32 * (o % 20), 32 * (o / 20), 32 * (o % 20) + 32,
                          32 * (o / 20) + 32);
        }
    }
}

TEST_F(LevelMapTest, DrawingOnlyTheCellsOnScreenGivesTheSamePicture) {
    levelIndex = 1;
    LevelMap& level = LevelMapTable[1];
    uint32_t s = 12345;
    for (int k = 0; k < 5000; k++) {
        s = s * 1664525u + 1013904223u;
        level.groundLayer[k] = static_cast<int16_t>((s >> 8) % 230) - 10;
        level.objectLayer[k] = static_cast<int16_t>((s >> 20) % 240) - 5;
    }
    const struct { uint8_t w, h; } sizes[] = {{100, 50}, {37, 21}, {100, 3}};
    const int32_t xs[] = {0, -33, -31, -2528, -2561, 609, 639, 640, -20000};
    const int32_t ys[] = {0, -1, -32, -1150, 447, 479, 480};
    for (auto size : sizes) {
        level.width = size.w;
        level.height = size.h;
        for (int32_t x : xs) {
            for (int32_t y : ys) {
                SCOPED_TRACE(::testing::Message()
                             << int(size.w) << "x" << int(size.h) << " at " << x << ", " << y);
                ClearBackBuffer();
                DrawEveryCell(x, y);
                const std::vector<uint16_t> expected = Screen();
                ClearBackBuffer();
                access.DrawLevelMap(x, y, 0);
                ASSERT_TRUE(Screen() == expected);
            }
        }
    }
}

TEST_F(LevelMapTest, SizeBytesSetTheDrawnRowsAndAreHeldToTheGridWhenTooLarge) {
    LevelMap& level = LevelMapTable[0];
    for (int k = 0; k < 5000; k++)
        level.groundLayer[k] = static_cast<int16_t>(k % 200);
    // 80 x 10 fits the layers: rows of 80 cells, so the second row starts with cell 80.
    level.width = 80;
    level.height = 10;
    access.DrawLevelMap(0, 0, 0);
    EXPECT_EQ(Pixel(1, 33), LowerTileColour(80));
    EXPECT_EQ(Pixel(1, 32 * 10 + 1), 0) << "row 10 is not drawn";
    // 200 x 30 would run past the layers: drawn as 100 x 30, rows of 100 cells.
    ClearBackBuffer();
    level.width = 200;
    level.height = 30;
    access.DrawLevelMap(0, 0, 0);
    EXPECT_EQ(Pixel(1, 33), LowerTileColour(100));
    // 255 x 255 is drawn as the 100 x 50 grid: the last row is row 49, nothing below it.
    ClearBackBuffer();
    level.width = 255;
    level.height = 255;
    access.DrawLevelMap(-32 * 90, -32 * 45, 0);
    EXPECT_EQ(Pixel(32 * 9 + 1, 32 * 4 + 1), LowerTileColour(4999 % 200));
    EXPECT_EQ(Pixel(32 * 9 + 1, 32 * 5 + 1), 0);
    EXPECT_EQ(Pixel(32 * 10 + 1, 32 * 4 + 1), 0);
    // 101 x 49 still fits (4949 cells) and is drawn as its bytes say.
    ClearBackBuffer();
    level.width = 101;
    level.height = 49;
    access.DrawLevelMap(0, 0, 0);
    EXPECT_EQ(Pixel(1, 33), LowerTileColour(101));
}

TEST_F(LevelMapTest, DrawAtExtremePositionsShowsNothingAndReadsNothingOutside) {
    LevelMap& level = LevelMapTable[0];
    level.width = 255;
    level.height = 255;
    for (int k = 0; k < 5000; k++)
        level.groundLayer[k] = 3;
    const int32_t far[] = {INT32_MIN, INT32_MIN + 1, -3200 * 1000, 640, 3200 * 1000, INT32_MAX};
    for (int32_t x : far) {
        for (int32_t y : far) {
            access.DrawLevelMap(x, y, 0);
            access.DrawLevelMap(0, y, 0);
            access.DrawLevelMap(x, 0, 0);
        }
    }
    EXPECT_TRUE(ScreenIsBlack());
    // The last row and column of the grid, at the screen's top-left corner.
    access.DrawLevelMap(-32 * 99, -32 * 49, 0);
    EXPECT_EQ(Pixel(0, 0), LowerTileColour(3));
    EXPECT_EQ(Pixel(32, 0), 0);
    EXPECT_EQ(Pixel(0, 32), 0);
}

TEST_F(LevelMapTest, TextOfTheLevelMessageIsTheSharedConstant) {
    access.LoadLevelMap(0, nullptr);
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, kLevelMessage) << "no file, no line naming one";
    EXPECT_EQ(sizeof kTextLevelLoadFailed - 1, 35u);
}

} // namespace
