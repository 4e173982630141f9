// Where the game finds its data, in folders laid out by each test with its own folder standing in
// for the executable's: the working directory's data/ first, then the one beside the executable,
// then the installed share/whiskerleap; the screenshot folder each choice gives (the player's
// pictures folder, found the XDG way, for an installed game); the option paths kept valid across
// the move; and the one line naming every folder looked in when there is no data.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include "platform/base/options.h"
#include "platform/files/datadir.h"
#include "platform/headless/controls.h"
#include "tests/support/headless_start.h"
#include "tests/support/test_folder.h"

namespace {
namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless());
        start = fs::current_path();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        root = fs::canonical(test_folder::Fresh());
    }
    void TearDown() override {
        fs::current_path(start);
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        HeadlessSetModuleFolder("");
        platformOptions = PlatformOptions{};
        fs::remove_all(root);
    }
    // A layout of its own under the test's folder, its home at home/, no XDG_CONFIG_HOME.
    fs::path Layout(const std::string& name, const std::vector<std::string>& folders) {
        const fs::path base = root / name;
        for (const std::string& f : folders)
            fs::create_directories(base / f);
        fs::create_directories(base / "home");
        setenv("HOME", (base / "home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        return base;
    }
    // Runs the search from `cwd` with the executable in `bin`; what it said goes to `said`.
    bool Locate(const fs::path& cwd, const fs::path& bin) {
        fs::current_path(cwd);
        HeadlessSetModuleFolder(bin.string() + "/");
        testing::internal::CaptureStderr();
        const bool found = LocateGameData();
        said = testing::internal::GetCapturedStderr();
        return found;
    }
    fs::path start, root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::string said;
};

TEST_F(DataFolder, TheFirstFolderWithDataWins) {
    const struct {
        const char* name;
        std::vector<std::string> folders;
        const char* cwdAfter;
        const char* shots; // relative to the layout; "./" as it is
    } cases[] = {
        {"the working directory's",
         {"here/data", "prefix/bin/data", "prefix/share/whiskerleap/data"},
         "here",
         "./"},
        {"beside the executable, before the installed one",
         {"here", "prefix/bin/data", "prefix/share/whiskerleap/data", "home/Pictures"},
         "prefix/bin",
         "here/"},
        {"installed beside bin/, wherever the prefix",
         {"here", "prefix/bin", "prefix/share/whiskerleap/data", "home/Pictures"},
         "prefix/share/whiskerleap",
         "home/Pictures/"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path base = Layout("case" + std::to_string(n++), c.folders);
        ASSERT_TRUE(Locate(base / "here", base / "prefix/bin"));
        EXPECT_EQ(said, "");
        EXPECT_EQ(fs::current_path(), fs::canonical(base / c.cwdAfter));
        EXPECT_EQ(ScreenshotFolder(),
                  std::string(c.shots) == "./" ? "./" : (base / c.shots).string());
    }
}

// An installed game saves screenshots in the player's pictures folder: XDG_PICTURES_DIR from
// user-dirs.dirs when it names a folder, else ~/Pictures, else the home folder.
TEST_F(DataFolder, AnInstalledGameFindsThePicturesFolder) {
    const struct {
        const char* name;
        const char* userDirs; // null: no file; "FIFO": a FIFO in its place
        bool ownConfigHome;   // user-dirs.dirs under XDG_CONFIG_HOME instead of ~/.config
        std::vector<std::string> folders;
        const char* shots;
    } cases[] = {
        {"$HOME in the file",
         "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         false,
         {"home/Bilder", "home/Pictures"},
         "home/Bilder/"},
        {"under XDG_CONFIG_HOME",
         "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n",
         true,
         {"home/Fotos", "home/Pictures"},
         "home/Fotos/"},
        {"a folder that is not there",
         "XDG_PICTURES_DIR=\"$HOME/Gone\"\n",
         false,
         {"home/Pictures"},
         "home/Pictures/"},
        {"a line without its closing quote",
         "XDG_PICTURES_DIR=\"$HOME/Bilder\n",
         false,
         {"home/Bilder", "home/Pictures"},
         "home/Pictures/"},
        {"no file", nullptr, false, {"home/Pictures"}, "home/Pictures/"},
        {"no file and no Pictures", nullptr, false, {}, "home/"},
        {"a FIFO in place of the file, passed over",
         "FIFO",
         false,
         {"home/Pictures"},
         "home/Pictures/"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> folders = {"here", "prefix/bin", "prefix/share/whiskerleap/data",
                                            "home/.config", "config"};
        folders.insert(folders.end(), c.folders.begin(), c.folders.end());
        const fs::path base = Layout("case" + std::to_string(n++), folders);
        const fs::path config = c.ownConfigHome ? base / "config" : base / "home/.config";
        if (c.ownConfigHome) setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const fs::path file = config / "user-dirs.dirs";
        if (c.userDirs && std::string(c.userDirs) == "FIFO") {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else if (c.userDirs) {
            std::ofstream(file) << c.userDirs;
        }
        ASSERT_TRUE(Locate(base / "here", base / "prefix/bin"));
        EXPECT_EQ(ScreenshotFolder(), (base / c.shots).string());
    }
}

// The options name files from where the player started the game: made absolute before the move
// into the data's folder, and left alone when there is no move.
TEST_F(DataFolder, OptionPathsStayValidAcrossTheMove) {
    const struct {
        const char* name;
        bool dataHere;
        const char *record, *replay;
        std::string recordAfter, replayAfter; // "" and relative ones: under the start folder
    } cases[] = {
        {"relative, then moved", false, "sub/run.replay", "/elsewhere/played.replay",
         "here/sub/run.replay", "/elsewhere/played.replay"},
        {"not given", false, "", "", "", ""},
        {"no move", true, "run.replay", "played.replay", "run.replay", "played.replay"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path base = Layout("case" + std::to_string(n++),
                                     {c.dataHere ? "here/data" : "here", "prefix/bin/data"});
        platformOptions.recordFile = c.record;
        platformOptions.replayFile = c.replay;
        ASSERT_TRUE(Locate(base / "here", base / "prefix/bin"));
        const auto expected = [&](const std::string& path) {
            return path.empty() || path[0] == '/' || c.dataHere ? path : (base / path).string();
        };
        EXPECT_EQ(platformOptions.recordFile, expected(c.recordAfter));
        EXPECT_EQ(platformOptions.replayFile, expected(c.replayAfter));
    }
}

// Without data anywhere the search says, on one line before any window, every folder it looked
// in, ending with the installed one the build names; the working directory stays.
TEST_F(DataFolder, WithoutDataItNamesEveryFolderItLookedIn) {
    const std::string advice =
        "; build it with ./play, or with cmake --build build --target wl_data and run "
        "build/whiskerleap\n";
    const fs::path base = Layout("none", {"here", "bin"});
    const std::string bin = (base / "bin").string();
    const struct {
        const char* name;
        fs::path cwd;
        std::string start; // the line up to the installed folder the build names
    } cases[] = {
        {"started elsewhere", base / "here",
         "whiskerleap: no game data in " + (base / "here/data").string() + ", " + bin + "/data, " +
             bin + "/../share/whiskerleap/data or "},
        {"started in the executable's folder: its data/ is named once", base / "bin",
         "whiskerleap: no game data in " + bin + "/data, " + bin +
             "/../share/whiskerleap/data or "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Locate(c.cwd, base / "bin")) GTEST_SKIP() << "an installed game on this machine";
        EXPECT_EQ(said.rfind(c.start, 0), 0u) << said;
        ASSERT_GT(said.size(), advice.size());
        EXPECT_EQ(said.substr(said.size() - advice.size()), advice) << said;
        const std::string installed =
            said.substr(c.start.size(), said.size() - c.start.size() - advice.size());
        EXPECT_TRUE(installed.ends_with("/data")) << installed;
        EXPECT_EQ(installed.find(", "), std::string::npos) << installed;
        EXPECT_EQ(fs::current_path(), c.cwd);
        EXPECT_EQ(ScreenshotFolder(), "./");
    }
}

} // namespace
