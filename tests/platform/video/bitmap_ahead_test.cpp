// Pictures decoded ahead, while the window opens, load as they would have loaded at their turn:
// the same size and pixels, a refused file's line at its load and not before, the failure point
// still failing the load, and each taken once, so that a later load reads the file again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "game/setup.h"
#include "graphics/display.h"
#include "platform/base/faults.h"
#include "platform/video/bitmap.h"
#include "platform/video/surface.h"
#include "tests/support/headless_start.h"
#include "tests/support/test_folder.h"

namespace {

class BitmapAhead : public ::testing::Test {
  protected:
    // When the start fails, the assertion skips the test body but TearDown still runs, with the
    // folder path still empty.
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(kStartInBuildFolder | kStartDisplay));
        folder = test_folder::Fresh();
    }
    void TearDown() override {
        // A fault left set by a test that stopped early would otherwise fail loads in the next
        // one.
        ClearFaults();
        ReleaseDisplay(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::string Tmp(const std::string& name) const { return (folder / name).string(); }
    // The picture's size and its pixels as the game's surfaces hold them; empty for none.
    static std::vector<uint16_t> Pixels(Bitmap* bitmap) {
        // A load that failed gives an empty vector, so callers can tell it from a picture by size
        // alone.
        if (!bitmap) return {};
        int32_t width = 0, height = 0;
        GetBitmapSize(bitmap, &width, &height);
        Surface* surface = CreateOffscreenSurface(width, height);
        EXPECT_NE(surface, nullptr);
        if (!surface) return {};
        EXPECT_EQ(CopyBitmapToSurface(bitmap, surface, width, height), DD_OK);
        // The size goes in front so that pictures of different shape never compare equal: 2 by 8
        // and 4 by 4 have the same number of pixels.
        std::vector<uint16_t> pixels{static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
        // The pitch is in bytes and a pixel takes two, hence the halving. Only the width is copied
        // from each row: with a width of 5 and a pitch of 16, rows start 8 pixels apart and the 3
        // spare ones stay out of the comparison.
        for (int32_t y = 0; y < height; y++)
            pixels.insert(pixels.end(), surface->pixels + y * (surface->pitch / 2),
                          surface->pixels + y * (surface->pitch / 2) + width);
        ReleaseSurface(surface);
        // The bitmap is used up here, so a caller can pass a fresh load straight in and must not
        // touch it afterwards.
        DeleteBitmap(bitmap);
        return pixels;
    }
    std::filesystem::path folder;
};

TEST_F(BitmapAhead, PicturesDecodedAheadLoadAsAtTheirTurn) {
    std::vector<std::string> pictures;
    for (const ImageManifestEntry& picture : kImageManifest)
        pictures.push_back(picture.fileName);
    // Loaded before anything is decoded ahead, so these are plain reads to compare with.
    std::vector<std::vector<uint16_t>> atTheirTurn;
    for (const std::string& path : pictures) {
        atTheirTurn.push_back(Pixels(LoadBitmapFile(path.c_str())));
        // More than the two size entries means at least one pixel was read.
        ASSERT_GT(atTheirTurn.back().size(), 2u) << path;
    }

    const std::string folderPath = Tmp("a-folder.bmp");
    mkdir(folderPath.c_str(), 0700);
    std::ofstream(Tmp("words.bmp")) << "not a picture";
    std::vector<std::string> ahead = pictures;
    // Three ways to be refused, mixed in with the good pictures: a folder, a file of words and a
    // path with no file.
    ahead.insert(ahead.end(), {folderPath, Tmp("words.bmp"), Tmp("missing.bmp")});

    // The capture spans the decoding and one good load, so a complaint about a refused file from
    // either would show.
    testing::internal::CaptureStderr();
    DecodeBitmapsAhead(ahead);
    const std::vector<uint16_t> first = Pixels(LoadBitmapFile(pictures[0].c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing is said before its load";
    EXPECT_EQ(first, atTheirTurn[0]);
    // Starts at 1 because the first picture's decode was already taken above.
    for (size_t i = 1; i < pictures.size(); i++) {
        SCOPED_TRACE(pictures[i]);
        EXPECT_EQ(Pixels(LoadBitmapFile(pictures[i].c_str())), atTheirTurn[i]);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadBitmapFile(folderPath.c_str()), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(folderPath), std::string::npos) << said;
    EXPECT_NE(said.find("it is a folder"), std::string::npos) << said;
    EXPECT_EQ(LoadBitmapFile(Tmp("words.bmp").c_str()), nullptr);
    EXPECT_EQ(LoadBitmapFile(Tmp("missing.bmp").c_str()), nullptr);
}

TEST_F(BitmapAhead, TheFailurePointStillFailsAndEachDecodeIsTakenOnce) {
    const std::string copy = Tmp("copy.bmp");
    // A copy in the test's own folder, because the file is overwritten further down.
    std::filesystem::copy_file(kImageManifest[0].fileName, copy);
    const std::vector<uint16_t> back = Pixels(LoadBitmapFile(copy.c_str()));
    ASSERT_GT(back.size(), 2u);
    DecodeBitmapsAhead({copy});
    SetFault("LoadImage", 0, 1);
    EXPECT_EQ(LoadBitmapFile(copy.c_str()), nullptr);
    // The failed load before this must not spoil the next one: the same path now gives the full
    // picture.
    EXPECT_EQ(Pixels(LoadBitmapFile(copy.c_str())), back) << "decoded ahead, taken now";
    // Taken: the next load reads the file as it is now.
    std::filesystem::copy_file(kImageManifest[1].fileName, copy,
                               std::filesystem::copy_options::overwrite_existing);
    // A decode still held for this path would give the first picture's pixels here instead of the
    // second's.
    EXPECT_EQ(Pixels(LoadBitmapFile(copy.c_str())),
              Pixels(LoadBitmapFile(kImageManifest[1].fileName)));
}

} // namespace
