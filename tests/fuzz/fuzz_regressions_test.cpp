// The inputs kept from fuzzing (tests/fuzz/regressions/<target>/: each finding once fixed, and
// seeds from real writers) fed through the same code the libFuzzer targets run, so every finding
// stays fixed under the sanitizers of the normal test run.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/support/headless_start.h"

namespace {
namespace fs = std::filesystem;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every file kept for the target, in name order.
std::vector<Input> Inputs(const char* target) {
    const char* source = std::getenv("WL_TEST_SOURCE_DIR");
    const fs::path dir = fs::path(source ? source : "tests") / "fuzz" / "regressions" / target;
    std::vector<Input> inputs;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        inputs.push_back(
            Input{e.path().filename().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    std::sort(inputs.begin(), inputs.end(),
              [](const Input& a, const Input& b) { return a.name < b.name; });
    return inputs;
}

// The headless services as the fuzz targets start them; the display only where the target
// draws.
class FuzzRegressions : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartHeadless()); }
    void TearDown() override {
        ReleaseSound();
        ReleaseDisplay(nullptr);
        EXPECT_EQ(RiffOpenFileCount(), 0);
        platformOptions = PlatformOptions{};
    }
    void OpenDisplay() { ASSERT_TRUE(InitDisplay(nullptr)); }
    fuzz::MemoryFile file;
};

TEST_F(FuzzRegressions, WaveFiles) {
    const std::vector<Input> inputs = Inputs("wave");
    ASSERT_FALSE(inputs.empty());
    int loaded = 0;
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        EXPECT_TRUE(fuzz::RunWave(in.bytes.data(), in.bytes.size(), file));
        // The same file again, loaded this time for the count of what plays.
        file.Write(in.bytes.data(), in.bytes.size());
        if (LoadWave(fuzz::kSoundSlot, file.Path())) loaded++;
        ReleaseSound();
        HeadlessMessageBoxes().clear();
    }
    // The seeds written by sox at the game's formats load; the findings need not.
    EXPECT_GT(loaded, 0);
}

TEST_F(FuzzRegressions, BitmapFiles) {
    OpenDisplay();
    const std::vector<Input> inputs = Inputs("bitmap");
    ASSERT_FALSE(inputs.empty());
    int loaded = 0;
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        EXPECT_TRUE(fuzz::RunBitmap(in.bytes.data(), in.bytes.size(), file));
        EXPECT_EQ(ImageTable[fuzz::kPictureSlot].surface, nullptr);
        file.Write(in.bytes.data(), in.bytes.size());
        if (LoadImageSlot(fuzz::kPictureSlot, file.Path())) loaded++;
        ReleaseSurface(ImageTable[fuzz::kPictureSlot].surface);
        ImageTable[fuzz::kPictureSlot].surface = nullptr;
    }
    EXPECT_GT(loaded, 0);
}

TEST_F(FuzzRegressions, ReplayTexts) {
    const std::vector<Input> inputs = Inputs("replay");
    ASSERT_FALSE(inputs.empty());
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        EXPECT_TRUE(fuzz::RunReplay(in.bytes.data(), in.bytes.size()));
    }
}

TEST_F(FuzzRegressions, SettingsTexts) {
    const std::vector<Input> inputs = Inputs("settings");
    ASSERT_FALSE(inputs.empty());
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        EXPECT_TRUE(fuzz::RunSettings(in.bytes.data(), in.bytes.size()));
    }
}

TEST_F(FuzzRegressions, LevelFiles) {
    OpenDisplay();
    fuzz::SetUpLevelSheets();
    const std::vector<Input> inputs = Inputs("level");
    ASSERT_FALSE(inputs.empty());
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        EXPECT_TRUE(fuzz::RunLevel(in.bytes.data(), in.bytes.size(), file));
    }
}

TEST_F(FuzzRegressions, MidiFiles) {
    ASSERT_TRUE(SequencerWaitReady()) << "a General MIDI soundfont must be installed";
    const std::vector<Input> inputs = Inputs("midi");
    ASSERT_FALSE(inputs.empty());
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        EXPECT_TRUE(fuzz::RunMidi(in.bytes.data(), in.bytes.size(), file));
    }
}

} // namespace
