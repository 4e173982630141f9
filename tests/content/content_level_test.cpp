// The four levels: their sources compile to the built files, the build's checks accept them and
// refuse a copy broken in each of the ways the checks exist for, and the level table's start
// positions stand over ground.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tools/content/image.h"
#include "tools/content/level.h"
#include "tools/content/text.h"
#include "tests/support/crafted_level.h"

namespace {

using wlc::Level;

// An empty WL_BUILD_DIR counts as unset here. The result ends in a slash, so callers append a bare
// file name such as "shita.bmp".
std::string DataDir() {
    // The tests run in the build's tests/ folder; the data folder is beside it.
    const char* build = std::getenv("WL_BUILD_DIR");
    return std::string(build && *build ? build : "..") + "/data/";
}
// The content folder is a sibling of the test sources, so the path climbs one level out of
// WL_TEST_SOURCE_DIR, or out of the working directory when the variable is unset.
std::string ContentDir() {
    const char* tests = std::getenv("WL_TEST_SOURCE_DIR");
    return std::string(tests ? tests : ".") + "/../content/";
}

// Which tiles the two built sheets define, read the way the tool reads them.
wlc::TileRules RulesFromBuiltSheets() {
    // Returned still empty when a sheet cannot be loaded. SetUp takes an empty groundDefined as
    // that failure.
    wlc::TileRules rules;
    // Tells whether the 32x32 tile for a value has at least one pixel that is not black. Values
    // run left to right, 20 to a row: value 47 is column 7 of row 2, so its pixels start at x 224,
    // y 64.
    auto defined = [](SDL_Surface* s, int value) {
        const int col = value % 20, row = value / 20;
        // A tile that is not wholly on the sheet counts as undefined. This test also keeps the
        // pixel reads below inside the surface.
        if ((col + 1) * 32 > s->w || (row + 1) * 32 > s->h) return false;
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels. The mask drops the top byte, which holds no colour in this format and must not
        // make a black pixel count as drawn.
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
    if (!lowerBmp || !upperBmp) return rules;
    // The lambda reads a pixel as one 32-bit word, so both sheets are converted first, whatever
    // depth the BMP files have.
    SDL_Surface* lower = SDL_ConvertSurfaceFormat(lowerBmp, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* upper = SDL_ConvertSurfaceFormat(upperBmp, SDL_PIXELFORMAT_RGB888, 0);
    // The number of ground values follows the sheet's height: a sheet 320 pixels high has 10 rows
    // and gives 200 entries. A rest of less than 32 pixels adds none.
    for (int v = 0; v < 20 * (lower->h / 32); ++v)
        rules.groundDefined.push_back(defined(lower, v));
    // Object values always get 220 entries, 0 to 219, however high the sheet is. Values 0 and 1
    // are marked undefined without a look at the sheet; the HUD cases below show that the checks
    // accept both without a tile.
    for (int v = 0; v < 220; ++v)
        rules.objectDefined.push_back(v >= 2 && defined(upper, v));
    SDL_FreeSurface(lower);
    SDL_FreeSurface(upper);
    SDL_FreeSurface(lowerBmp);
    SDL_FreeSurface(upperBmp);
    return rules;
}

// A level of the game's table (core/levelformat.h) and the name of its source and file.
std::string LevelName(const LevelEntry& entry) {
    // For "data/test.dat" the slash is at 4 and the dot at 9, so the result is the 4 characters
    // from 5 on, "test". With no slash, npos + 1 wraps to 0 and the name starts at the first
    // character.
    const std::string file = entry.file;
    const size_t slash = file.rfind('/') + 1;
    return file.substr(slash, file.rfind('.') - slash);
}

// Holds one level of the table in two forms, parsed from its text source and decoded from its
// built file, so that tests can compare them or break a copy of the built one.
class ContentLevel : public ::testing::TestWithParam<LevelEntry> {
  protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on all the
    // members being filled.
    void SetUp() override {
        const std::string name = LevelName(GetParam());
        std::vector<std::string> lines;
        ASSERT_TRUE(wlc::ReadLines(ContentDir() + "levels/" + name + ".txt", lines));
        std::string error;
        ASSERT_TRUE(wlc::ParseLevelSource(lines, source, error)) << error;
        ASSERT_TRUE(wlc::ReadFileBytes(DataDir() + name + ".dat", fileBytes));
        ASSERT_TRUE(wlc::DecodeLevel(fileBytes, built, error)) << error;
        // The .dat file has room for its two size bytes and the two cell layers and nothing else.
        // Start, target and route are therefore copied from the source, or the checks on the built
        // level would judge it with default values.
        built.startX = source.startX, built.startY = source.startY, built.target = source.target;
        built.route = source.route;
        rules = RulesFromBuiltSheets();
        // Stops the test when a sheet did not load; otherwise the checks would report missing
        // tiles instead of the missing sheet.
        ASSERT_FALSE(rules.groundDefined.empty());
    }
    Level source, built;
    // The built file exactly as read, kept beside its decoded form for the byte comparison with
    // the encoded source.
    std::vector<uint8_t> fileBytes;
    wlc::TileRules rules;
};

// Encoding the parsed source must give the built file byte for byte, so a source edited without a
// rebuild fails here. Start and target are not in the file and are compared with the table entry
// instead.
TEST_P(ContentLevel, SourceMatchesTheBuiltFileAndTheLevelTable) {
    const LevelEntry& c = GetParam();
    EXPECT_EQ(wlc::EncodeLevel(source), fileBytes);
    EXPECT_EQ(source.startX, c.startX);
    EXPECT_EQ(source.startY, c.startY);
    EXPECT_EQ(source.target, c.target);
}

TEST_P(ContentLevel, PassesTheChecks) {
    std::vector<std::string> errors;
    EXPECT_TRUE(wlc::ValidateLevel(built, rules, errors));
    // Each message becomes a failure of its own, so the log says what was refused and not just
    // that something was.
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

TEST_P(ContentLevel, HasWallsHolesAndGroundRightUnderTheStart) {
    // Positions are in pixels and cells are 32 wide. A start of 300, 1300 is column 9, row 40, so
    // the cell that must be solid is row 41, index 41 * 100 + 9 = 4109.
    const int col = built.startX / 32, row = built.startY / 32;
    // The cat lands on the next row down: within a cell of its start.
    EXPECT_EQ(built.object[(row + 1) * 100 + col], wlc::kCellSolid);
    EXPECT_NE(built.object[row * 100 + col], wlc::kCellSolid);
    // The side walls are required from row 3 down; the top three rows may be open at the sides.
    for (int r = 3; r < 50; ++r) {
        EXPECT_EQ(built.object[r * 100], wlc::kCellSolid) << "left wall, row " << r;
        EXPECT_EQ(built.object[r * 100 + 99], wlc::kCellSolid) << "right wall, row " << r;
    }
    int holes = 0;
    // The outermost columns are the walls and are left out. A column counts as a hole when rows 30
    // to 49 hold no solid cell; platforms higher up do not matter. Neighbouring columns count
    // separately, so one gap two cells wide is enough.
    for (int c = 1; c < 99; ++c) {
        bool open = true;
        for (int r = 30; r < 50; ++r)
            open = open && built.object[r * 100 + c] != wlc::kCellSolid;
        holes += open;
    }
    EXPECT_GE(holes, 2) << "columns open to the bottom, to fall out of";
}

TEST_P(ContentLevel, ItemsOfferMoreThanTheTarget) {
    // Overshooting is possible: all fixed items together are worth more than the target.
    int total = 0;
    // The sum runs over all cells, walls and empty ones too, so it needs FixedItemPoints to give 0
    // for whatever is not a fixed item.
    for (int16_t v : built.object)
        total += wlc::FixedItemPoints(v);
    // The comparison is strict: with a sum equal to the target, taking everything would hit it and
    // nothing would be left to overshoot with.
    EXPECT_GT(total, built.target);
}

// Each block starts from a fresh copy of the built level, so the faults do not add up. The
// messages are tested as well as the result, since a refusal for another reason would prove
// nothing about the check meant.
TEST_P(ContentLevel, ChecksRefuseABrokenCopy) {
    {
        SCOPED_TRACE("no ground below the start");
        Level broken = built;
        const int col = broken.startX / 32;
        // The whole column is cleared, not just the cell under the start, because a solid cell
        // further down would still be ground to land on.
        for (int r = 0; r < 50; ++r)
            if (broken.object[r * 100 + col] == wlc::kCellSolid) broken.object[r * 100 + col] = 0;
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        // The opened column is also a new gap to fall down, whose stopped camera may show items
        // under the head-up display; no other check may speak.
        ASSERT_FALSE(errors.empty());
        // The order of the messages matters: the one about the start must come first, and those
        // after it may speak of the display alone.
        EXPECT_NE(errors[0].find("ground below the start"), std::string::npos) << errors[0];
        for (size_t i = 1; i < errors.size(); ++i)
            EXPECT_NE(errors[i].find("head-up display"), std::string::npos) << errors[i];
    }
    {
        SCOPED_TRACE("target out of reach of the fixed items");
        Level broken = built;
        for (int16_t& v : broken.object)
            if (v == 20 || v == 21 || v == 22)
                v = 0; // only hundreds left: 1980 and the rest end in 80
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        // The designed route has to make a target ending in 80, so it must take some of the coins
        // cleared here. One message in all means that the broken route is not reported on top of
        // the unreachable target.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot make the target"), std::string::npos) << errors[0];
    }
    // One value lies below the range, one is its last index, 219, and one lies inside it. The
    // negative value must be refused without being used as an index into objectDefined.
    for (int bad : {-1, 219, 39}) {
        SCOPED_TRACE("undefined object value " + std::to_string(bad));
        Level broken = built;
        // Cell 550, row 5 column 50, is overwritten whatever it holds. The single message expected
        // below needs it to be a cell that no other check depends on, such as one on the route.
        broken.object[5 * 100 + 50] = static_cast<int16_t>(bad);
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is not defined"), std::string::npos) << errors[0];
    }
    {
        SCOPED_TRACE("the small coins off the route taken away");
        Level broken = built;
        // The route holds cell indices, row * 100 + column, so they compare directly with i. Coins
        // on the route stay, which keeps the target makeable and the route valid; what is lost is
        // the change that makes up for a lucky item's roll.
        for (int i = 0; i < wlc::kLevelCells; ++i)
            if (broken.object[i] == 20 &&
                std::find(broken.route.begin(), broken.route.end(), i) == broken.route.end())
                broken.object[i] = 0;
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_FALSE(errors.empty());
        // How many lucky items lose their change depends on the level, so the messages are not
        // counted; all of them must be about a lucky item.
        for (const std::string& e : errors)
            EXPECT_NE(e.find("lucky item"), std::string::npos) << e;
    }
    {
        SCOPED_TRACE("ground value without a tile");
        Level broken = built;
        // The last cell of the layer, row 49 column 99, so a check that stops one cell early would
        // be noticed.
        broken.ground[4999] = 399;
        std::vector<std::string> errors;
        EXPECT_FALSE(wlc::ValidateLevel(broken, rules, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("has no tile"), std::string::npos) << errors[0];
    }
}

// The level's bare name becomes the test's suffix. gtest allows letters, digits and underscores
// there, so the folder and the extension have to go.
INSTANTIATE_TEST_SUITE_P(Levels, ContentLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return LevelName(info.param); });

// The start and target a source repeats must be its table entry's, or the build fails.
struct TableCase {
    // Shown by SCOPED_TRACE when the case fails.
    const char* what;
    int startX, startY, target;
    const char* error; // empty: no message
};
// Each case after the first changes one value of the entry 300, 1300, 1980. The changed starts are
// one cell of 32 pixels away, to the right and up, and the message names both coordinates although
// one differs.
const TableCase kTableCases[] = {
    {"all as in the table", 300, 1300, 1980, ""},
    {"another start column", 332, 1300, 1980,
     "the start 332 1300 is not the level table's 300 1300"},
    {"another start row", 300, 1268, 1980, "the start 300 1268 is not the level table's 300 1300"},
    {"another target", 300, 1300, 1990, "the target 1990 is not the level table's 1980"},
};

TEST(ContentLevelTable, SourceMustRepeatTheTableExactly) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.what);
        Level level;
        level.startX = c.startX, level.startY = c.startY, level.target = c.target;
        std::vector<std::string> errors;
        // The entry's target comes second in the braces and its start last, as the expected
        // messages show.
        wlc::CheckAgainstTable(level, {"data/test.dat", 1980, 1, 300, 1300}, errors);
        if (*c.error == '\0') {
            EXPECT_TRUE(errors.empty());
        } else {
            // An ASSERT, because errors[0] is read next and must exist.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        }
    }
}

TEST(ContentLevelFile, DecodeRefusesWrongSizeAndShape) {
    Level level;
    std::string error;
    // Two size bytes and two layers of 5000 cells with 2 bytes each make 2 + 2 * 5000 * 2 = 20002.
    std::vector<uint8_t> bytes(20002, 0);
    bytes[0] = 100;
    bytes[1] = 50;
    EXPECT_TRUE(wlc::DecodeLevel(bytes, level, error));
    // The length is still right, so the refusal can come from the width byte alone.
    bytes[0] = 99;
    EXPECT_FALSE(wlc::DecodeLevel(bytes, level, error));
    // The width is put right again before the length is made wrong, to keep the two reasons apart.
    bytes[0] = 100;
    bytes.pop_back();
    EXPECT_FALSE(wlc::DecodeLevel(bytes, level, error));
}

TEST(ContentLevelFile, EncodesLittleEndianSignedCellsInTwoLayers) {
    Level level;
    level.ground[0] = 5;
    // The last ground cell is at byte 2 + 2 * 4999 = 10000. As a signed 16-bit number -2 is
    // 0xFFFE, stored low byte first as FE FF.
    level.ground[4999] = -2;
    level.object[1] = 0x1234;
    const std::vector<uint8_t> b = wlc::EncodeLevel(level);
    ASSERT_EQ(b.size(), 20002u);
    EXPECT_EQ(b[2], 5);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[10000], 0xFE);
    EXPECT_EQ(b[10001], 0xFF);
    // The object layer follows the ground layer at byte 10002, and its cell 1 is 2 bytes further
    // on.
    EXPECT_EQ(b[10002 + 2], 0x34);
    EXPECT_EQ(b[10002 + 3], 0x12);
}

TEST(ContentLevelSource, ReportsMistakesWithTheirPlace) {
    // Seven lines come before the grid, so grid row r is lines[7 + r] in the broken copies below.
    // In the legend, "# 5/6 1" gives ground 5 at the top of a run of #, 6 below it, and object 1.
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
    badKey[7 + 10][42] = 'Q';
    EXPECT_FALSE(wlc::ParseLevelSource(badKey, level, error));
    EXPECT_NE(error.find("row 10 column 42"), std::string::npos) << error;

    std::vector<std::string> shortRow = lines;
    // Leaves the row one character short, at 99.
    shortRow[7 + 3].pop_back();
    EXPECT_FALSE(wlc::ParseLevelSource(shortRow, level, error));
    EXPECT_NE(error.find("row 3"), std::string::npos) << error;

    std::vector<std::string> noTarget = lines;
    noTarget.erase(noTarget.begin() + 1);
    EXPECT_FALSE(wlc::ParseLevelSource(noTarget, level, error));
}

TEST(ContentLevelSource, GroundByDepthWithChoicesAndZonesOfRepeatingTiles) {
    // A zone line gives its first column and row, its last column and row, both included, and then
    // its tiles. In "5/6|7/28" the slash goes one cell deeper and the bar separates choices for
    // the same depth.
    std::vector<std::string> lines = {
        "start 300 1300", "target 10", "backdrop 0", "zone 10 2 19 2 40 41 42", "legend", ". - 0",
        "# 5/6|7/28 1",   "end",       "grid"};
    for (int r = 0; r < 50; ++r)
        lines.push_back(std::string(100, r < 45 ? '.' : '#'));
    lines.push_back("end");
    Level level;
    std::string error;
    ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
    // The zone's tiles repeat from its first column; outside it the backdrop stays.
    EXPECT_EQ(level.ground[2 * 100 + 10], 40);
    EXPECT_EQ(level.ground[2 * 100 + 11], 41);
    EXPECT_EQ(level.ground[2 * 100 + 12], 42);
    EXPECT_EQ(level.ground[2 * 100 + 13], 40);
    // Column 19 is the zone's last and still belongs to it. It is 9 columns from the first, and 9
    // % 3 = 0 gives the first tile, 40.
    EXPECT_EQ(level.ground[2 * 100 + 19], 40);
    EXPECT_EQ(level.ground[2 * 100 + 20], 0);
    EXPECT_EQ(level.ground[3 * 100 + 10], 0);
    // Depth 0 is the top, depth 1 one of two choices, deeper the last entry.
    std::set<int> second;
    // Row 45 is the top of the # cells and so depth 0, row 46 is depth 1, and rows 47 to 49 go on
    // with the last entry, 28.
    for (int c = 0; c < 100; ++c) {
        EXPECT_EQ(level.ground[45 * 100 + c], 5);
        second.insert(level.ground[46 * 100 + c]);
        EXPECT_EQ(level.ground[47 * 100 + c], 28);
        EXPECT_EQ(level.ground[49 * 100 + c], 28);
    }
    EXPECT_EQ(second, (std::set<int>{6, 7})) << "both choices show up along a row";
    // The same source gives the same level.
    Level again;
    // The choice between tiles must not change from run to run; otherwise an encoded source could
    // not match its built file byte for byte.
    ASSERT_TRUE(wlc::ParseLevelSource(lines, again, error));
    EXPECT_EQ(again.ground, level.ground);
}

TEST(ContentLevelTarget, SubsetSumOfFixedItemsOnly) {
    Level level;
    // The fixed items make 505 at most until the 10 is added, so the first answer is no whether or
    // not the lucky box might roll the rest.
    level.target = 515;
    level.object[0] = 24; // 500
    level.object[1] = 21; // 5
    level.object[2] = 30; // lucky box: not counted
    EXPECT_FALSE(wlc::TargetReachableExactly(level));
    level.object[3] = 22; // 10
    EXPECT_TRUE(wlc::TargetReachableExactly(level));
    // Not all items have to be used: 15 is 5 + 10 with the 500 left lying. 16 fails because there
    // is no 1.
    level.target = 15;
    EXPECT_TRUE(wlc::TargetReachableExactly(level));
    level.target = 16;
    EXPECT_FALSE(wlc::TargetReachableExactly(level));
}

// The gamble rule on small levels: row 40 is a floor, the items stand on it from column 2, and
// the route line names what the designed route takes. An empty `refusal` means accepted.
struct GambleCase {
    // Serves as the test's name too, once everything but letters and digits is taken out.
    const char* name;
    const char* items; // 1 5 t h F: 1, 5, 10, 100, 500 points; ? rolls 0-99, ! rolls 0-299
    // Stops in the order they are taken, as column,row or first-last,row. The order counts, since
    // a roll is judged by the items still left at that point.
    const char* route;
    int target;
    // Part of the one message expected, not always the whole of it.
    const char* refusal;
};
// In "h?h5" the route makes 100 + 100 + 5 = 205; a roll of 1 leaves 204, which no 100s and a 5 can
// make. In "1111?5" with target 9, taking a 1 first and then rolling 4 leaves 4 to make from three
// 1s and a 5, which fails. With the 5 taken first, the four 1s cover whatever is left after a roll
// up to 4.
const GambleCase kGambleCases[] = {
    {"no lucky item", "hht", "route 2-4,40", 210, ""},
    {"a roll of 1 and no 1s anywhere", "h?h5", "route 2,40 4-5,40", 205,
     "lucky item 30 (rolls 0-99) at column 3 row 40, taken after the route's first 0 items "
     "(score 0), rolling 1 leaves 204"},
    {"small change beside the box makes up every roll", "h?h51111.5ttttttttt", "route 2,40 4-5,40",
     205, ""},
    {"the change the route takes early is gone when the box comes late", "1111?5",
     "route 2-5,40 7,40", 9, "taken after the route's first 1 items (score 1), rolling 4 leaves 4"},
    {"the same items with the 5 taken first", "1111?5", "route 7,40 2-5,40", 9, ""},
    {"a roll past the target ends the attempt and needs nothing", "5?1111", "route 2,40", 5, ""},
    {"the wide box rolls past what the change covers", "F!h", "route 2,40", 500,
     "lucky item 31 (rolls 0-299) at column 3 row 40, taken after the route's first 0 items "
     "(score 0), rolling 1 leaves 499"},
    {"a route that misses the target", "hht", "route 2-3,40", 210,
     "the designed route makes 200, not the target 210"},
    {"a route through a lucky box", "h?h", "route 2-4,40", 200, "is a lucky item"},
    {"a route through an empty cell", "h.h", "route 2,40 3,40 4,40", 200, "holds no item"},
    {"a route that takes one item twice", "hh", "route 2,40 2,40", 200, "twice"},
    {"no route", "hh", "", 200, "names no designed route"},
};

class ContentLevelGamble : public ::testing::TestWithParam<GambleCase> {};

TEST_P(ContentLevelGamble, RouteAndRollsAreJudged) {
    const GambleCase& c = GetParam();
    const std::vector<std::string> lines = CraftedLevelSource(c.target, c.route, c.items);
    Level level;
    std::string error;
    ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
    std::vector<std::string> errors;
    // The route check runs by itself, so the crafted level need not satisfy the other checks.
    wlc::CheckRoute(level, errors);
    if (*c.refusal == 0) {
        // gtest evaluates the streamed errors[0] when the expectation fails, and then there is at
        // least one message.
        EXPECT_TRUE(errors.empty()) << errors[0];
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.refusal), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentLevelGamble, ::testing::ValuesIn(kGambleCases),
                         [](const auto& info) {
                             // gtest takes no spaces or punctuation in a test name: "no lucky
                             // item" becomes "noluckyitem". Names must still differ after this, or
                             // gtest rejects them as duplicates. The cast is needed because
                             // isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The head-up display over a small level: a floor on rows 41-49 with a gap at columns 10-11 to
// fall down, one 100 item at the case's cell and a route that takes it; the level is valid in all
// else. Falling down the gap stops the camera at the bottom of its band with the cat's x in
// 320-383, so row 35 shows at the screen's top; standing on the floor from x 2848 on, the camera
// stops at the right of its band.
struct HudCase {
    const char* name;
    // The cell of the one item, also used to build the route line.
    int col, row;
    const char* refusal; // empty: accepted
};
// The cases lie on both sides of the limit: one pixel row, 32 of an item's 1024 pixels, is
// accepted, while 285 of 1024, about 28 percent, is refused.
const HudCase kHudCases[] = {
    {"an item on the floor, clear of the display", 14, 40, ""},
    {"under the score label in a fall down the gap", 14, 35,
     "item 23 at column 14 row 35 lies under the head-up display's score label (736 of its 1024 "
     "pixels) while the camera stands still"},
    {"a little over a quarter under the time digits in the fall", 20, 38,
     "item 23 at column 20 row 38 lies under the head-up display's time label (285 of its 1024 "
     "pixels)"},
    {"under the jump-power label, the cat on the floor right of the band", 81, 31,
     "item 23 at column 81 row 31 lies under the head-up display's jump power label (1024 of its "
     "1024 pixels)"},
    {"a row higher, one pixel row under the jump-power label", 81, 30, ""},
};

class ContentLevelHud : public ::testing::TestWithParam<HudCase> {};

TEST_P(ContentLevelHud, ItemsTheDisplayHidesAreRefused) {
    const HudCase& c = GetParam();
    // The one item is worth 100, the whole target, and the route takes it. Route and target
    // therefore hold wherever the case puts the item, and a refusal can come from the display
    // alone.
    std::vector<std::string> lines = {
        "start 40 1248",
        "target 100",
        "route " + std::to_string(c.col) + "," + std::to_string(c.row),
        "legend",
        ". - 0",
        "# 5 1",
        "h - 23",
        "end",
        "grid"};
    for (int r = 0; r < 50; ++r) {
        std::string row(100, r > 40 ? '#' : '.');
        // The gap goes through all the floor rows down to the bottom edge, so the cat can fall out
        // there and the camera comes to its lowest stop.
        if (r > 40) row.replace(10, 2, "..");
        if (r == c.row) row[c.col] = 'h';
        lines.push_back(row);
    }
    lines.push_back("end");
    Level level;
    std::string error;
    ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
    wlc::TileRules rules;
    // Six entries reach up to index 5, the floor's ground value and the highest one the legend
    // names.
    rules.groundDefined = {true, true, true, true, true, true};
    // No object value has a sheet tile here, yet the clear cases must pass: empty cells, floor and
    // the fixed item are accepted without one.
    rules.objectDefined.assign(220, false);
    std::vector<std::string> errors;
    const bool valid = wlc::ValidateLevel(level, rules, errors);
    if (*c.refusal == 0) {
        EXPECT_TRUE(valid);
        for (const std::string& e : errors)
            ADD_FAILURE() << e;
        return;
    }
    EXPECT_FALSE(valid);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests that the message starts with the text, so a case may leave out
    // the end of a long message.
    EXPECT_EQ(errors[0].rfind(c.refusal, 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentLevelHud, ::testing::ValuesIn(kHudCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(ContentLevelGamble, RefusesLevel3AsItWasWithoutSmallCoins) {
    // Level 3 before its small coins: 5980 is made of 500s, 100s, 10s and 5s only, so a roll
    // that is no multiple of 5 leaves the player nothing to do but wait for the clock.
    std::vector<std::string> lines;
    // This level is read from the tests' own folder, not from content/levels, so it stays as it is
    // when the game's level changes.
    ASSERT_TRUE(wlc::ReadLines(
        std::string(std::getenv("WL_TEST_SOURCE_DIR") ? std::getenv("WL_TEST_SOURCE_DIR") : ".") +
            "/levels/map3-no-small-coins.txt",
        lines));
    Level level;
    std::string error;
    ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
    // The target can be made from the fixed items, so the two refusals below come from the lucky
    // items' rolls.
    EXPECT_TRUE(wlc::TargetReachableExactly(level)) << "the old check let it pass";
    std::vector<std::string> errors;
    wlc::CheckRoute(level, errors);
    ASSERT_EQ(errors.size(), 2u);
    // The full wording is compared once here; the gamble cases above look for parts of it. A roll
    // of 1 leaves 5980 - 1 = 5979, which is no multiple of 5.
    EXPECT_EQ(errors[0], "lucky item 31 (rolls 0-299) at column 47 row 20, taken after the "
                         "route's first 0 items (score 0), rolling 1 leaves 5979 to make, which "
                         "the fixed-value items still in the level cannot make exactly");
    EXPECT_NE(errors[1].find("lucky item 30 (rolls 0-99) at column 61 row 37"), std::string::npos)
        << errors[1];
}

} // namespace
