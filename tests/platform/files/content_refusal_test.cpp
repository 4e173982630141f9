// Content files that are not regular files (a folder, a FIFO, a device) or that are larger than
// their kind may be are refused at once, with one line saying why, by the shared reader and by
// each loader over it (tune, sound, picture, level, replay, soundfont): nothing blocks, nothing
// reads without end and no exception escapes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "audio/sound.h"
#include "game/levelmap.h"
#include "platform/video/bitmap.h"
#include "platform/files/content_file.h"
#include "platform/headless/controls.h"
#include "platform/sound/mci.h"
#include "platform/files/replay.h"
#include "platform/files/riff.h"
#include "platform/base/sjis.h"
#include "platform/base/texts.h"
#include "tests/support/test_folder.h"
#include "tests/support/headless_start.h"

namespace {

// Each test's files, in a fresh folder of its own: a folder, a FIFO nobody writes to, and files
// of a given size (sparse, so a large one costs nothing).
class Files : public ::testing::Test {
  protected:
    void SetUp() override { folder = test_folder::Fresh(); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Tmp(const std::string& name) const { return (folder / name).string(); }
    std::string Folder() const {
        const std::string path = Tmp("folder");
        mkdir(path.c_str(), 0700);
        return path;
    }
    std::string Fifo() const {
        const std::string path = Tmp("fifo");
        unlink(path.c_str());
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    std::string FileOfSize(const std::string& name, uint64_t size) const {
        const std::string path = Tmp(name);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
        close(fd);
        return path;
    }
    // Each path stands for a bad file of every kind.
    std::vector<std::string> BadPaths() const { return {Folder(), Fifo(), "/dev/zero"}; }
    std::filesystem::path folder;
};
using ContentFile = Files;

TEST_F(ContentFile, RefusesWhatIsNotARegularFileOfItsSize) {
    struct Case {
        const char* name;
        std::string path;
        uint64_t limit;
        const char* why; // the start of the reason; "" for a file that cannot be opened
    };
    const Case cases[] = {
        {"folder", Folder(), kMaxTuneBytes, "it is a folder"},
        {"FIFO", Fifo(), kMaxTuneBytes, "it is not a regular file"},
        {"endless device", "/dev/zero", kMaxTuneBytes, "it is not a regular file"},
        {"random device", "/dev/urandom", kMaxTuneBytes, "it is not a regular file"},
        {"one byte over", FileOfSize("over", 1001), 1000,
         "it is 1001 bytes, more than the 1000 bytes allowed"},
        {"largest replay plus one", FileOfSize("big", kMaxReplayBytes + 1), kMaxReplayBytes,
         "it is "},
        {"missing", Tmp("missing"), kMaxTuneBytes, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string why = "stale";
        EXPECT_FALSE(ReadContentFile(c.path.c_str(), c.limit, &bytes, &why));
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        if (!*c.why) {
            EXPECT_TRUE(why.empty()) << why;
        }
        EXPECT_EQ(OpenContentFile(c.path.c_str(), c.limit, &why), nullptr);
    }
}

TEST_F(ContentFile, ReadsARegularFileUpToItsLimit) {
    const std::string path = FileOfSize("exact", 1000);
    std::vector<uint8_t> bytes;
    std::string why;
    ASSERT_TRUE(ReadContentFile(path.c_str(), 1000, &bytes, &why)) << why;
    EXPECT_EQ(bytes.size(), 1000u);
    std::FILE* f = OpenContentFile(path.c_str(), 1000, &why);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(bytes.data(), 1, 2000, f), 1000u);
    std::fclose(f);
    // An empty file is a file: its reader decides what it makes of it.
    ASSERT_TRUE(ReadContentFile(FileOfSize("empty", 0).c_str(), 1000, &bytes, &why));
    EXPECT_TRUE(bytes.empty());
}

class Loaders : public Files {
  protected:
    void SetUp() override {
        Files::SetUp();
        ASSERT_TRUE(StartHeadless());
        HeadlessMessageBoxes().clear();
    }
    void TearDown() override {
        ReleaseSound();
        EXPECT_EQ(RiffOpenFileCount(), 0);
        HeadlessReset();
        Files::TearDown();
    }
    // The one box a failed load showed, in UTF-8.
    void ExpectOneBox(const char* text) {
        ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
        EXPECT_EQ(HeadlessMessageBoxes()[0].text, SjisToUtf8(text));
        HeadlessMessageBoxes().clear();
    }
};

TEST_F(Loaders, ATuneThatIsNotARegularFileIsAMissingFile) {
    for (const std::string& path : BadPaths()) {
        SCOPED_TRACE(path);
        const std::string open = "open " + path + " type sequencer alias tune";
        EXPECT_EQ(mciSendString(open.c_str(), nullptr, 0, nullptr), MCIERR_FILE_NOT_FOUND);
    }
    const std::string big = FileOfSize("big.mid", kMaxTuneBytes + 1);
    const std::string open = "open " + big + " type sequencer alias tune";
    EXPECT_EQ(mciSendString(open.c_str(), nullptr, 0, nullptr), MCIERR_FILE_NOT_FOUND);
}

TEST_F(Loaders, ASoundThatIsNotARegularFileCannotBeOpened) {
    std::vector<std::string> paths = BadPaths();
    paths.push_back(FileOfSize("big.wav", kMaxWaveBytes + 1));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(LoadWave(3, path.c_str()));
        EXPECT_EQ(SoundTable[3], nullptr);
        ExpectOneBox(kTextWaveOpenFailed);
    }
}

TEST_F(Loaders, APictureThatIsNotARegularFileIsNotLoaded) {
    std::vector<std::string> paths = BadPaths();
    paths.push_back(FileOfSize("big.bmp", kMaxBitmapPixels * 4 + 65537));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(LoadBitmapFile(path.c_str()), nullptr);
    }
}

TEST_F(Loaders, ALevelThatIsNotARegularFileShowsTheLevelBox) {
    for (const std::string& path : BadPaths()) {
        SCOPED_TRACE(path);
        LevelMapAccessor().LoadLevelMap(0, path.c_str());
        ExpectOneBox((std::string(kTextLevelLoadFailed) + "\n" + path).c_str());
    }
}

TEST_F(Loaders, AReplayThatIsNotARegularFileSaysWhatItIs) {
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {Folder(), "it is a folder"},
        {Fifo(), "it is not a regular file (a FIFO, socket or device)"},
        {"/dev/zero", "it is not a regular file (a FIFO, socket or device)"},
        {Tmp("missing.replay"), "cannot open the file"},
    };
    for (const Case& c : cases) {
        std::vector<FrameInput> frames;
        std::string error;
        EXPECT_FALSE(ReadReplayFile(c.path, &frames, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Loaders, ASoundfontThatIsNotARegularFileIsNotUsed) {
    for (const std::string& path : BadPaths()) {
        SCOPED_TRACE(path);
        SequencerReloadForTests(path.c_str());
        EXPECT_EQ(SequencerSoundfont(), nullptr);
    }
}

} // namespace
