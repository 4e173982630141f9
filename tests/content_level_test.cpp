// The four levels: their sources compile to the built files, the build's checks accept them and
// refuse a copy broken in each of the ways the checks exist for, and the level table's start
// positions stand over ground.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/content/image.h"
#include "tools/content/level.h"
#include "tools/content/text.h"

namespace {

using wlc::Level;

// The result ends in a slash, so callers append a bare file name such as "map1.dat".
std::string DataDir() {
    // The tests run in the build's tests/ folder; the data folder is beside it.
    const char* build = std::getenv("WL_BUILD_DIR");
    // An empty variable counts as unset. Without the second test it would give "/data/", a folder
    // at the root of the file system.
    return std::string(build && *build ? build : "..") + "/data/";
}
std::string ContentDir() {
    const char* tests = std::getenv("WL_TEST_SOURCE_DIR");
    return std::string(tests ? tests : ".") + "/../content/";
}

// Which tiles the two built sheets define, read the way the tool reads them.
wlc::TileRules RulesFromBuiltSheets() {
    wlc::TileRules rules;
    // A tile value counts along rows of 20 tiles, each 32 pixels square: value 45 is column 5, row
    // 2, so its pixels start at x 160, y 64. The tile is defined if at least one of its pixels is
    // not black.
    auto defined = [](SDL_Surface* s, int value) {
        const int col = value % 20, row = value / 20;
        // This must come before the pixel loop: a tile that does not fit wholly on the sheet is
        // undefined, and reading it would run past the surface.
        if ((col + 1) * 32 > s->w || (row + 1) * 32 > s->h) return false;
        // The pitch is in bytes, so the row offset is added to a byte pointer and the column is
        // indexed after the cast to 32-bit pixels. The mask drops the top byte, which carries no
        // colour in this format.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                       (row * 32 + y) * s->pitch)[col * 32 + x] &
                     0xFFFFFF) != 0)
                    return true;
        return false;
    };
    SDL_Surface* lowerBmp = SDL_LoadBMP((DataDir() + "shita.bmp").c_str());
    SDL_Surface* upperBmp = SDL_LoadBMP((DataDir() + "ue.bmp").c_str());
    // The rules go back empty when a sheet cannot be loaded; SetUp turns that into a failure.
    if (!lowerBmp || !upperBmp) return rules;
    // SDL keeps this format in four bytes a pixel, which the lambda's 32-bit reads depend on,
    // whatever depth the bitmap file has.
    SDL_Surface* lower = SDL_ConvertSurfaceFormat(lowerBmp, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* upper = SDL_ConvertSurfaceFormat(upperBmp, SDL_PIXELFORMAT_RGB888, 0);
    // The sheet's height sets how many ground values there are; the division drops a last row less
    // than 32 pixels high.
    for (int v = 0; v < 20 * (lower->h / 32); ++v)
        rules.groundDefined.push_back(defined(lower, v));
    // Object values are a fixed 220, eleven rows of 20. Values 0 and 1 come out false whatever the
    // sheet shows there.
    for (int v = 0; v < 220; ++v)
        rules.objectDefined.push_back(v >= 2 && defined(upper, v));
    SDL_FreeSurface(lower);
    SDL_FreeSurface(upper);
    SDL_FreeSurface(lowerBmp);
    SDL_FreeSurface(upperBmp);
    return rules;
}

struct LevelCase {
    int number, startX, startY, target;
};
// The level table: start position and target of each level.
const LevelCase kLevels[4] = {
    {1, 300, 1300, 1980}, {2, 300, 1300, 3980}, {3, 300, 1300, 5980}, {4, 1568, 224, 5980}};

// Holds each level twice, parsed from its text source and decoded from the built file, so a test
// can compare the two or examine what was built. GoogleTest makes a new fixture for each test, so
// changes do not carry over.
class ContentLevel : public ::testing::TestWithParam<LevelCase> {
  protected:
    // A failed ASSERT here keeps the test body from running, so the bodies can index the layers
    // without checking that loading worked.
    void SetUp() override {
        const LevelCase& c = GetParam();
        std::vector<std::string> lines;
        ASSERT_TRUE(
            wlc::ReadLines(ContentDir() + "levels/map" + std::to_string(c.number) + ".txt", lines));
        std::string error;
        ASSERT_TRUE(wlc::ParseLevelSource(lines, source, error)) << error;
        ASSERT_TRUE(
            wlc::ReadFileBytes(DataDir() + "map" + std::to_string(c.number) + ".dat", fileBytes));
        ASSERT_TRUE(wlc::DecodeLevel(fileBytes, built, error)) << error;
        // The built file has no room for these: its 20002 bytes are a two-byte size and two layers
        // of 5000 two-byte cells. They are copied from the source because the checks on the built
        // level need them.
        built.startX = source.startX, built.startY = source.startY, built.target = source.target;
        rules = RulesFromBuiltSheets();
        ASSERT_FALSE(rules.groundDefined.empty());
    }
    Level source, built;
    std::vector<uint8_t> fileBytes;
    wlc::TileRules rules;
};

TEST_P(ContentLevel, SourceMatchesTheBuiltFileAndTheLevelTable) {
    const LevelCase& c = GetParam();
    // Comparing whole encodings covers the size bytes and both layers, so a source edited without
    // rebuilding its file fails here.
    EXPECT_EQ(wlc::EncodeLevel(source), fileBytes);
    EXPECT_EQ(source.startX, c.startX);
    EXPECT_EQ(source.startY, c.startY);
    EXPECT_EQ(source.target, c.target);
}

TEST_P(ContentLevel, PassesTheChecks) {
    std::vector<std::string> errors;
    // Each message becomes a failure of its own below, so one run shows everything wrong with a
    // level.
    EXPECT_TRUE(wlc::ValidateLevel(built, rules, errors));
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

TEST_P(ContentLevel, HasWallsHolesAndGroundRightUnderTheStart) {
    // Cells are stored row by row, 100 to a row. For a start of 300, 1300 the open cell is 4009
    // and the solid one 4109.
    const int col = built.startX / 32, row = built.startY / 32;
    // The cat lands on the next row down: within a cell of its start.
    EXPECT_EQ(built.object[(row + 1) * 100 + col], wlc::kSolid);
    EXPECT_NE(built.object[row * 100 + col], wlc::kSolid);
    for (int r = 3; r < 50; ++r) {
        EXPECT_EQ(built.object[r * 100], wlc::kSolid) << "left wall, row " << r;
        EXPECT_EQ(built.object[r * 100 + 99], wlc::kSolid) << "right wall, row " << r;
    }
    int holes = 0;
    // The side walls, columns 0 and 99, are left out. A column is a hole when rows 30 to 49 hold
    // no solid cell; blocks higher up do not matter.
    for (int c = 1; c < 99; ++c) {
        bool open = true;
        for (int r = 30; r < 50; ++r)
            open = open && built.object[r * 100 + c] != wlc::kSolid;
        holes += open;
    }
    EXPECT_GE(holes, 2) << "columns open to the bottom, to fall out of";
}

TEST_P(ContentLevel, ItemsOfferMoreThanTheTarget) {
    // Overshooting is possible: all fixed items together are worth more than the target.
    int total = 0;
    for (int16_t v : built.object)
        total += wlc::FixedItemPoints(v);
    // Strictly more: with an equal sum the player could reach the target but never pass it.
    EXPECT_GT(total, built.target);
}

// Each block spoils a new copy in one way and expects exactly one error, so a fault must trip its
// own check and no other.
TEST_P(ContentLevel, ChecksRefuseABrokenCopy) {
    {
        SCOPED_TRACE("no ground below the start");
        Level broken = built;
        const int col = broken.startX / 32;
        // The whole column is cleared, since a single solid cell left lower down could still count
        // as ground. Items in it stay, so the target remains within reach.
        for (int r = 0; r < 50; ++r)
            if (broken.object[r * 100 + col] == wlc::kSolid) broken.object[r * 100 + col] = 0;
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("ground below the start"), std::string::npos) << errors[0];
    }
    {
        SCOPED_TRACE("target out of reach of the fixed items");
        Level broken = built;
        for (int16_t& v : broken.object)
            if (v == 20 || v == 21 || v == 22)
                v = 0; // only hundreds left: 1980 and the rest end in 80
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot make the target"), std::string::npos) << errors[0];
    }
    // One value below the range, the last of the 220, and one inside the first row of the sheet.
    for (int bad : {-1, 219, 18}) {
        SCOPED_TRACE("undefined object value " + std::to_string(bad));
        Level broken = built;
        // Column 50 is not the start column of any level (those are 9 and 49), so the check for
        // ground below the start is not disturbed.
        broken.object[5 * 100 + 50] = static_cast<int16_t>(bad);
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is not defined"), std::string::npos) << errors[0];
    }
    {
        SCOPED_TRACE("ground value without a tile");
        Level broken = built;
        // The very last cell, row 49, column 99, so a check that stopped one cell short would miss
        // it.
        broken.ground[4999] = 399;
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("has no tile"), std::string::npos) << errors[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ContentLevel, ::testing::ValuesIn(kLevels), [](const auto& info) {
    return "map" + std::to_string(info.param.number);
});

TEST(ContentLevelFile, DecodeRefusesWrongSizeAndShape) {
    Level level;
    std::string error;
    std::vector<uint8_t> bytes(20002, 0);
    bytes[0] = 100;
    bytes[1] = 50;
    // The accepted case comes first, so each refusal below can be put down to the one thing
    // changed.
    EXPECT_TRUE(wlc::DecodeLevel(bytes, level, error));
    bytes[0] = 99;
    EXPECT_FALSE(wlc::DecodeLevel(bytes, level, error));
    bytes[0] = 100;
    bytes.pop_back();
    EXPECT_FALSE(wlc::DecodeLevel(bytes, level, error));
}

TEST(ContentLevelFile, EncodesLittleEndianSignedCellsInTwoLayers) {
    Level level;
    level.ground[0] = 5;
    // Ground cells begin at byte 2, so cell 4999 is at 2 + 9998 = 10000. As a signed 16-bit value
    // -2 is 0xFFFE, stored low byte first.
    level.ground[4999] = -2;
    // The object layer begins at 2 + 10000 = 10002, and cell 1 is two bytes further on.
    level.object[1] = 0x1234;
    const std::vector<uint8_t> b = wlc::EncodeLevel(level);
    ASSERT_EQ(b.size(), 20002u);
    EXPECT_EQ(b[2], 5);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[10000], 0xFE);
    EXPECT_EQ(b[10001], 0xFF);
    EXPECT_EQ(b[10002 + 2], 0x34);
    EXPECT_EQ(b[10002 + 3], 0x12);
}

TEST(ContentLevelSource, ReportsMistakesWithTheirPlace) {
    // These seven lines come before the grid, so grid row r is lines[7 + r]. The pair 5/6 gives
    // one key two ground values, chosen by the cell above it.
    std::vector<std::string> lines = {"start 300 1300", "target 10", "legend", ". - 0",
                                      "# 5/6 1",        "end",       "grid"};
    for (int r = 0; r < 50; ++r)
        lines.push_back(std::string(100, r < 45 ? '.' : '#'));
    lines.push_back("end");
    Level level;
    std::string error;
    ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
    EXPECT_EQ(level.ground[45 * 100 + 3], 5) << "grass where the cell above is another key";
    EXPECT_EQ(level.ground[46 * 100 + 3], 6) << "earth under earth";
    EXPECT_EQ(level.object[46 * 100 + 3], 1);

    std::vector<std::string> badKey = lines;
    // The message counts rows and columns from 0 within the grid, not lines of the file.
    badKey[7 + 10][42] = 'Q';
    EXPECT_FALSE(wlc::ParseLevelSource(badKey, level, error));
    EXPECT_NE(error.find("row 10 column 42"), std::string::npos) << error;

    std::vector<std::string> shortRow = lines;
    shortRow[7 + 3].pop_back();
    EXPECT_FALSE(wlc::ParseLevelSource(shortRow, level, error));
    EXPECT_NE(error.find("row 3"), std::string::npos) << error;

    std::vector<std::string> noTarget = lines;
    noTarget.erase(noTarget.begin() + 1);
    EXPECT_FALSE(wlc::ParseLevelSource(noTarget, level, error));
}

TEST(ContentLevelTarget, SubsetSumOfFixedItemsOnly) {
    Level level;
    level.target = 515;
    level.object[0] = 24; // 500
    level.object[1] = 21; // 5
    level.object[2] = 30; // lucky box: not counted
    // The items give 500 + 5 = 505. An item counts once: if the 5 could be used three times, 515
    // would be reached.
    EXPECT_FALSE(wlc::TargetReachableExactly(level));
    level.object[3] = 22; // 10
    EXPECT_TRUE(wlc::TargetReachableExactly(level));
    level.target = 15;
    // A subset is enough: 5 + 10 makes 15 and the 500 is left lying.
    EXPECT_TRUE(wlc::TargetReachableExactly(level));
    level.target = 16;
    EXPECT_FALSE(wlc::TargetReachableExactly(level));
}

} // namespace
