// The level verdict heard three times: the content build's checks (tools/content/level.h), the
// program's --check-level, run as the real program, and the level editor's live verdict give the
// same answer on the four game levels, on small crafted levels and (the first two) on files that
// are no level.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"
#include "tools/content/image.h"
#include "tools/content/level.h"
#include "tools/content/text.h"
#include "tests/support/crafted_level.h"
#include "core/levelcheck.h"
#include "editor/editlevel.h"

namespace {

using wlc::Level;

std::string BuildDir() {
    const char* build = std::getenv("WL_BUILD_DIR");
    return build && *build ? build : "..";
}
std::string SourceDir() {
    const char* tests = std::getenv("WL_TEST_SOURCE_DIR");
    return std::string(tests ? tests : ".") + "/..";
}

// The program's answer: its exit code and everything it printed.
struct Answer {
    int code = -1;
    std::string text;
};

Answer CheckLevel(const std::string& file, int target) {
    std::string command = BuildDir() + "/whiskerleap --check-level '" + file + "'";
    if (target > 0) command += " --target " + std::to_string(target);
    Answer answer;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return answer;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        answer.text.append(chunk, n);
    const int status = pclose(pipe);
    answer.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

// The editor's live verdict on a level file's bytes, as its status line has it.
EditVerdict EditorVerdict(const std::vector<uint8_t>& bytes, int target) {
    EditedLevel level;
    std::string why;
    EXPECT_TRUE(ReadLevelImage(bytes.data(), bytes.size(), level.ground, level.object, &why))
        << why;
    level.target = target;
    return JudgeEditedLevel(level);
}

std::string Described(const EditVerdict& verdict) {
    std::string text;
    for (const LevelFault& fault : verdict.faults)
        text += DescribeLevelFault(fault) + "\n";
    return text;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class LevelVerdict : public ::testing::Test {
  protected:
    void SetUp() override { folder = test_folder::Fresh(); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// The game's own levels: the build accepts their sources, and the program, given only the
// built files, finds each target always makeable, the target taken from the level table.
TEST_F(LevelVerdict, TheFourGameLevelsPassBoth) {
    for (const LevelEntry& entry : kLevels) {
        const std::string file = entry.file; // data/mapK.dat
        const std::string name = file.substr(5, file.size() - 9);
        SCOPED_TRACE(name);
        std::vector<std::string> lines;
        ASSERT_TRUE(wlc::ReadLines(SourceDir() + "/content/levels/" + name + ".txt", lines));
        Level level;
        std::string error;
        ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
        std::vector<std::string> errors;
        wlc::CheckRoute(level, errors);
        EXPECT_TRUE(errors.empty()) << errors[0];
        const Answer answer = CheckLevel(BuildDir() + "/" + file, 0);
        EXPECT_EQ(answer.code, 0) << answer.text;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(wlc::ReadFileBytes(BuildDir() + "/" + file, bytes));
        const EditVerdict editor = EditorVerdict(bytes, entry.target);
        EXPECT_TRUE(editor.faults.empty()) << Described(editor);
        EXPECT_GE(editor.fixedSum, entry.target);
        EXPECT_NE(answer.text.find("target " + std::to_string(entry.target) + " can always"),
                  std::string::npos)
            << answer.text;
    }
}

// Small levels: row 40 holds the items from column 2 over a floor, the route line is the
// designed route the build needs. Each text must be in the build's message and in the
// program's output alike.
struct CraftedCase {
    const char* name;
    const char* items; // 1 5 t h F: 1, 5, 10, 100, 500 points; ? rolls 0-99, ! rolls 0-299
    const char* route;
    int target;
    int exitCode;
    std::vector<std::string> texts;
};
const CraftedCase kCraftedCases[] = {
    {"exactly makeable", "hht", "route 2-4,40", 210, 0, {}},
    {"target out of reach of the fixed items",
     "hh",
     "route 2-3,40",
     210,
     1,
     {"the fixed-value items cannot make the target 210 exactly"}},
    {"a lucky item whose roll of 1 nothing can make up",
     "h?h5",
     "route 2,40 4-5,40",
     205,
     1,
     {"lucky item 30 (rolls 0-99) at column 3 row 40", "rolling 1 leaves 204 to make"}},
    {"small change beside the box makes up every roll",
     "h?h51111.5ttttttttt",
     "route 2,40 4-5,40",
     205,
     0,
     {}},
    {"the wide box rolls past what the change covers",
     "F!h",
     "route 2,40",
     500,
     1,
     {"lucky item 31 (rolls 0-299) at column 3 row 40", "rolling 1 leaves 499 to make"}},
    {"two boxes, each named",
     "F?!",
     "route 2,40",
     500,
     1,
     {"lucky item 30 (rolls 0-99) at column 3 row 40",
      "lucky item 31 (rolls 0-299) at column 4 row 40"}},
};

TEST_F(LevelVerdict, CraftedLevelsGetOneAnswerFromBoth) {
    for (const CraftedCase& c : kCraftedCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = CraftedLevelSource(c.target, c.route, c.items);
        Level level;
        std::string error;
        ASSERT_TRUE(wlc::ParseLevelSource(lines, level, error)) << error;
        std::vector<std::string> errors;
        if (!wlc::TargetReachableExactly(level))
            errors.push_back("the fixed-value items cannot make the target " +
                             std::to_string(level.target) + " exactly");
        else
            wlc::CheckRoute(level, errors);
        std::string built;
        for (const std::string& e : errors)
            built += e + "\n";
        const std::filesystem::path file = folder / "crafted.dat";
        WriteBytes(file, wlc::EncodeLevel(level));
        const Answer answer = CheckLevel(file.string(), c.target);
        EXPECT_EQ(answer.code, c.exitCode) << answer.text;
        EXPECT_EQ(errors.empty(), c.exitCode == 0) << built;
        const EditVerdict editor = EditorVerdict(wlc::EncodeLevel(level), c.target);
        const std::string said = Described(editor);
        EXPECT_EQ(editor.faults.empty(), c.exitCode == 0) << said;
        for (const std::string& text : c.texts) {
            EXPECT_NE(built.find(text), std::string::npos) << built;
            EXPECT_NE(answer.text.find(text), std::string::npos) << answer.text;
            EXPECT_NE(said.find(text), std::string::npos) << said;
        }
    }
}

// Files that are no level: a good level file broken in one point each. The build's reader and
// the program refuse it with the same reason; the program ends with 2.
struct BrokenCase {
    const char* name;
    void (*breakIt)(std::vector<uint8_t>&);
    const char* reason;
};
void SetObject(std::vector<uint8_t>& b, int cell, int value) {
    b[kObjectLayerOffset + 2 * cell] = static_cast<uint8_t>(value & 0xFF);
    b[kObjectLayerOffset + 2 * cell + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}
const BrokenCase kBrokenCases[] = {
    {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); },
     "a level file is 20002 bytes, this one 20001"},
    {"one byte over", [](std::vector<uint8_t>& b) { b.push_back(0); },
     "a level file is 20002 bytes, this one 20003"},
    {"empty", [](std::vector<uint8_t>& b) { b.clear(); },
     "a level file is 20002 bytes, this one 0"},
    {"width byte 99", [](std::vector<uint8_t>& b) { b[0] = 99; },
     "the width and height bytes are 99 and 50, not 100 and 50"},
    {"an object value past the pieces",
     [](std::vector<uint8_t>& b) { SetObject(b, 4 * 100 + 7, 220); },
     "object value 220 at column 7 row 4 is no piece the game knows (0 to 219)"},
    {"a negative object value", [](std::vector<uint8_t>& b) { SetObject(b, 4999, -1); },
     "object value -1 at column 99 row 49 is no piece the game knows (0 to 219)"},
    {"a ground value past the pieces", [](std::vector<uint8_t>& b) { b[2] = 0xFF; },
     "ground value 255 at column 0 row 0 is no piece the game knows (0 to 219)"},
};

TEST_F(LevelVerdict, FilesThatAreNoLevelAreRefusedByBoth) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(wlc::ReadFileBytes(BuildDir() + "/data/map1.dat", good));
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.breakIt(bytes);
        Level level;
        std::string error;
        EXPECT_FALSE(wlc::DecodeLevel(bytes, level, error));
        EXPECT_EQ(error, c.reason);
        const std::filesystem::path file = folder / "broken.dat";
        WriteBytes(file, bytes);
        const Answer answer = CheckLevel(file.string(), 0);
        EXPECT_EQ(answer.code, 2) << answer.text;
        EXPECT_NE(answer.text.find(file.string() + " is not a level: " + error), std::string::npos)
            << answer.text;
    }
    const Answer missing = CheckLevel((folder / "none.dat").string(), 0);
    EXPECT_EQ(missing.code, 2) << missing.text;
    EXPECT_NE(missing.text.find("none.dat is not a level: it cannot be read"), std::string::npos)
        << missing.text;
}

// The target: --target when given, else the level table's for a file named like one of its
// levels, else the first level's.
TEST_F(LevelVerdict, TargetComesFromTheOptionTheTableOrTheFirstLevel) {
    std::vector<uint8_t> level2;
    ASSERT_TRUE(wlc::ReadFileBytes(BuildDir() + "/data/map2.dat", level2));
    WriteBytes(folder / "map2.dat", level2);
    WriteBytes(folder / "mine.dat", level2);
    EXPECT_NE(CheckLevel((folder / "map2.dat").string(), 0).text.find("target 3980 "),
              std::string::npos);
    EXPECT_NE(CheckLevel((folder / "mine.dat").string(), 0).text.find("target 1980 "),
              std::string::npos);
    const Answer given = CheckLevel((folder / "mine.dat").string(), 7);
    EXPECT_NE(given.text.find("target 7 "), std::string::npos) << given.text;
}

} // namespace
