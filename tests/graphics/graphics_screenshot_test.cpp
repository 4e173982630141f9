// The screenshot writer: the file's bytes against the layout (54-byte header, bottom row first),
// the name from the time of day, the numbered names that keep earlier shots, and the failures it
// reports, a full disk among them, which leave no file.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include "graphics/screenshot.h"
#include "platform/files/datadir.h"
#include "platform/files/savefile.h"
#include "tests/support/graphics_fixture.h"
#include "tests/support/test_folder.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string NameAt(const std::string& folder, std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return ScreenshotPath(folder, local.tm_hour, local.tm_min, local.tm_sec);
}

class ScreenshotTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        folder = test_folder::Fresh().string();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        GraphicsTest::TearDown();
    }
    // Saves and finds the file under the name of one of the seconds the call spanned.
    std::string Save(bool* result) {
        const std::time_t before = std::time(nullptr);
        *result = SaveScreenshotTo(folder);
        const std::time_t after = std::time(nullptr);
        for (std::time_t t = before; t <= after; t++) {
            const std::string path = NameAt(folder, t);
            struct stat st {};
            if (stat(path.c_str(), &st) == 0) return path;
        }
        return "";
    }
    std::string folder;
};

TEST(ScreenshotName, TimeOfDayPaddedWithSpaces) {
    EXPECT_EQ(ScreenshotPath("", 9, 5, 3), "_ 9_ 5_ 3.bmp");
    EXPECT_EQ(ScreenshotPath("", 23, 59, 59), "_23_59_59.bmp");
    EXPECT_EQ(ScreenshotPath("", 0, 0, 0), "_ 0_ 0_ 0.bmp");
    EXPECT_EQ(ScreenshotPath("shots", 12, 30, 7), "shots/_12_30_ 7.bmp");
    EXPECT_EQ(ScreenshotPath("/tmp/", 12, 30, 7), "/tmp/_12_30_ 7.bmp");
}

// The player's own shots (F12): date and time, zero-padded so that names sort by time, no spaces.
TEST(ScreenshotName, PlayersShotsAreDatedWithoutSpaces) {
    EXPECT_EQ(DatedScreenshotName(2026, 12, 17, 9, 5, 3), "whiskerleap-2026-12-17_09-05-03.bmp");
    EXPECT_EQ(DatedScreenshotName(2027, 1, 2, 23, 59, 59), "whiskerleap-2027-01-02_23-59-59.bmp");
}

// The folder of the player's shots: "Whisker Leap" in the pictures folder the desktop names, made
// when missing; else in ~/Pictures, else in the home folder.
TEST(PlayerScreenshotFolder, WhiskerLeapInThePicturesFolder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::path(::testing::TempDir()) / ("wl_shots_" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "config");
    fs::create_directories(home / "Bilder");
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(PlayerScreenshotFolder(), (home / "Bilder" / "Whisker Leap").string() + "/");
    EXPECT_TRUE(fs::is_directory(home / "Bilder" / "Whisker Leap"));
    fs::remove(home / "config" / "user-dirs.dirs");
    EXPECT_EQ(PlayerScreenshotFolder(), home.string() + "/Whisker Leap/") << "no Pictures folder";
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(PlayerScreenshotFolder(), (home / "Pictures" / "Whisker Leap").string() + "/");
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(home);
}

TEST_P(ScreenshotTest, BytesFollowTheLayout) {
    // A screen whose every row and column differ; pure colours at the corners.
    Picture screen = Background();
    for (uint16_t& p : screen.pixels) // colour bits only: RGB555 has no use for the top bit
        p &= layout.red | layout.green | layout.blue;
    screen.pixels[0] = layout.red;          // top left
    screen.pixels[639] = layout.green;      // top right
    screen.pixels[479 * 640] = layout.blue; // bottom left
    screen.pixels[479 * 640 + 639] = 0;     // bottom right
    screen.pixels[240 * 640 + 320] = layout.red | layout.green | layout.blue;
    WriteSurface(backBuffer, screen);

    bool ok = false;
    const std::string path = Save(&ok);
    EXPECT_TRUE(ok);
    ASSERT_FALSE(path.empty());
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_EQ(file.size(), 921654u);

    const uint8_t header[54] = {
        'B',  'M',  0x36, 0x10, 0x0E, 0x00,        // size 921654
        0,    0,    0,    0,    54,   0,    0,  0, // reserved, offset 54
        40,   0,    0,    0,    0x80, 0x02, 0,  0, // header size, width 640
        0xE0, 0x01, 0,    0,    1,    0,    24, 0, // height 480, 1 plane, 24 bits
        0,    0,    0,    0,    0,    0,    0,  0, // no compression, no image size
        0,    0,    0,    0,    0,    0,    0,  0, // no resolution
        0,    0,    0,    0,    0,    0,    0,  0, // no colour counts
    };
    EXPECT_TRUE(std::equal(header, header + 54, file.begin()));

    // Bottom row first, three bytes a pixel: blue, green, red, widened to 8 bits.
    auto pixel = [&](int32_t x, int32_t y) {
        const size_t at = 54 + static_cast<size_t>(479 - y) * 1920 + static_cast<size_t>(x) * 3;
        return std::array<uint8_t, 3>{file[at], file[at + 1], file[at + 2]};
    };
    using Bgr = std::array<uint8_t, 3>;
    EXPECT_EQ(pixel(0, 0), (Bgr{0, 0, 255}));
    EXPECT_EQ(pixel(639, 0), (Bgr{0, 255, 0}));
    EXPECT_EQ(pixel(0, 479), (Bgr{255, 0, 0}));
    EXPECT_EQ(pixel(639, 479), (Bgr{0, 0, 0}));
    EXPECT_EQ(pixel(320, 240), (Bgr{255, 255, 255}));
    // Every pixel: narrowing the bytes again gives the screen back, so no row or column moved.
    Picture back{640, 480, std::vector<uint16_t>(640 * 480)};
    for (int32_t y = 0; y < 480; y++)
        for (int32_t x = 0; x < 640; x++) {
            const Bgr p = pixel(x, y);
            back.pixels[y * 640 + x] = PackPixel(layout, p[2], p[1], p[0]);
        }
    EXPECT_TRUE(SamePixels(screen, back));
    // The top screen row is the file's last 1920 bytes.
    EXPECT_EQ(file[921654 - 1920 + 2], 255);
}

TEST_P(ScreenshotTest, TakenNamesGetTheNextNumber) {
    // Files of every name the call may pick, from earlier shots: each is kept, the new shot takes
    // "-2" after the name.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t <= now + 3; t++) {
        std::ofstream old(NameAt(folder, t), std::ios::binary);
        old << std::string(1000000, '\x55');
    }
    WriteSurface(backBuffer, Picture{640, 480, std::vector<uint16_t>(640 * 480, 0)});
    bool ok = false;
    const std::string path = Save(&ok);
    EXPECT_TRUE(ok);
    ASSERT_FALSE(path.empty());
    const std::vector<uint8_t> old = ReadFile(path);
    EXPECT_EQ(old.size(), 1000000u) << "the earlier shot is untouched";
    const std::vector<uint8_t> file = ReadFile(NumberedName(path, 2));
    ASSERT_EQ(file.size(), 921654u);
    EXPECT_EQ(std::count(file.begin() + 54, file.end(), 0), 921600);
    // A third shot of the same name goes on counting.
    EXPECT_TRUE(SaveScreenshotFile(path));
    EXPECT_EQ(ReadFile(NumberedName(path, 3)).size(), 921654u);
    EXPECT_EQ(NumberedName("a/_ 9_ 5_ 3.bmp", 2), "a/_ 9_ 5_ 3-2.bmp");
    EXPECT_EQ(NumberedName("d.x/name", 3), "d.x/name-3");
}

// Only the files left in the folder, hidden ones (a temporary file) included.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    closedir(dir);
    return names;
}

TEST_P(ScreenshotTest, AFullDiskLeavesNoFile) {
    // The file-size limit stands in for a full disk: a write past it fails as ENOSPC would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const bool ok = SaveScreenshotFile(folder + "/shot.bmp");
    const std::string said = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(FilesIn(folder).empty()) << "no truncated or temporary file is left";
    EXPECT_NE(said.find("shot.bmp not saved: cannot write"), std::string::npos) << said;
}

TEST_P(ScreenshotTest, AReadOnlyFolderIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveScreenshotTo(folder));
    const std::string said = testing::internal::GetCapturedStderr();
    chmod(folder.c_str(), 0755);
    EXPECT_TRUE(FilesIn(folder).empty());
    EXPECT_NE(said.find("not saved: cannot create a file in"), std::string::npos) << said;
}

TEST_P(ScreenshotTest, FailuresWriteNoFile) {
    // No folder to write into.
    EXPECT_FALSE(SaveScreenshotTo(folder + "/missing"));
    // The back buffer can't be read: lost, or its device context refused.
    MakeSurfaceLost(backBuffer);
    bool ok = true;
    EXPECT_EQ(Save(&ok), "");
    EXPECT_FALSE(ok);
    RestoreSurface(backBuffer);
    SetFault("GetDC");
    EXPECT_EQ(Save(&ok), "");
    EXPECT_FALSE(ok);
    ClearFaults();
}

TEST_P(ScreenshotTest, SaveScreenshotWritesToTheWorkingDirectory) {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof(old)), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::time_t before = std::time(nullptr);
    const bool ok = SaveScreenshot();
    const std::time_t after = std::time(nullptr);
    bool found = false;
    for (std::time_t t = before; t <= after; t++) {
        struct stat st {};
        found = found || stat(NameAt("", t).c_str(), &st) == 0;
    }
    ASSERT_EQ(chdir(old), 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenshotTest, testing::Bool(), LayoutName);

} // namespace
