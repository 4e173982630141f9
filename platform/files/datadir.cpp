// Finds the content folder and the screenshot folder for a build tree or an installed game.
#include "platform/files/datadir.h"
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/controls.h"
#include "platform/files/content_file.h"
#include "platform/base/options.h"
#include "platform/base/texts.h"

#ifndef WL_INSTALL_DATADIR
#define WL_INSTALL_DATADIR "/usr/local/share/whiskerleap"
#endif
#ifndef WL_CONTENT_FROM_PROGRAM
#define WL_CONTENT_FROM_PROGRAM "../share/whiskerleap"
#endif

namespace {
// The desktop's user-dirs.dirs is a few lines; more than this is not one.
constexpr uint64_t kMaxUserDirsBytes = 64 * 1024;

// Lifetime: the process, set once before the window opens.
std::string screenshotFolder = "./";
// A test's folder in place of the executable's (HeadlessSetModuleFolder); empty: none.
std::string moduleFolderStandIn;

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

// XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures, else the home folder.
std::string PicturesFolder() {
    const char* home = std::getenv("HOME");
    const std::string homeDir = home && *home ? home : ".";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs =
        (config && *config ? std::string(config) : homeDir + "/.config") + "/user-dirs.dirs";
    // Read as content is: a FIFO or a device in its place is passed over, never waited on.
    std::vector<uint8_t> bytes;
    std::string why;
    ReadContentFile(dirs.c_str(), kMaxUserDirsBytes, &bytes, &why);
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(file, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = homeDir + value.substr(5);
        if (IsFolder(value)) return value + "/";
    }
    if (IsFolder(homeDir + "/Pictures")) return homeDir + "/Pictures/";
    return homeDir + "/";
}
} // namespace

// The executable's folder, read once from the process's own link (unless a test stands in one).
const char* ModuleFolder() {
    if (!moduleFolderStandIn.empty()) return moduleFolderStandIn.c_str();
    static std::string folder;
    if (folder.empty()) {
        char path[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n > 0) {
            path[n] = 0;
            folder = path;
            folder.erase(folder.rfind('/') + 1);
        } else {
            folder = "./";
        }
    }
    return folder.c_str();
}

bool LocateGameData() {
    if (IsFolder("data")) return true;
    std::string target;
    const std::string beside = std::string(ModuleFolder()) + "data";
    // An installed game keeps its data in the same place relative to its own folder, wherever
    // the prefix: share/whiskerleap beside bin/, or share/games/whiskerleap beside games/ as
    // Debian lays out games.
    const std::string installed = std::string(ModuleFolder()) + WL_CONTENT_FROM_PROGRAM;
    if (IsFolder(beside)) {
        target = ModuleFolder();
    } else if (IsFolder(installed + "/data")) {
        target = installed;
        screenshotFolder = PicturesFolder();
    } else if (IsFolder(std::string(WL_INSTALL_DATADIR) + "/data")) {
        target = WL_INSTALL_DATADIR;
        screenshotFolder = PicturesFolder();
    } else {
        // Said before any window opens: without content the first thing seen would be a box
        // about a missing tune.
        std::vector<std::string> searched = {Absolute("data"), beside, installed + "/data",
                                             std::string(WL_INSTALL_DATADIR) + "/data"};
        // Run from its own folder, the working directory's data/ is the one beside it.
        if (searched[0] == searched[1]) searched.erase(searched.begin());
        std::string list;
        for (size_t i = 0; i < searched.size(); i++)
            list += (i == 0                     ? ""
                     : i + 1 == searched.size() ? MessageText(TextId::MsgListOr)
                                                : ", ") +
                    searched[i];
        PrintMessage(TextId::MsgNoGameData, list.c_str());
        return false;
    }
    // A build tree's game keeps writing screenshots where the player started it.
    char cwd[PATH_MAX];
    if (screenshotFolder == "./" && getcwd(cwd, sizeof cwd))
        screenshotFolder = std::string(cwd) + "/";
    platformOptions.recordFile = Absolute(platformOptions.recordFile);
    platformOptions.replayFile = Absolute(platformOptions.replayFile);
    platformOptions.levelsDir = Absolute(platformOptions.levelsDir);
    if (chdir(target.c_str()) != 0) {
        std::perror("whiskerleap: cannot enter the data folder");
        return false;
    }
    return true;
}

const std::string& ScreenshotFolder() { return screenshotFolder; }

std::string PlayerScreenshotFolder() {
    const std::string folder = PicturesFolder() + "Whisker Leap";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return IsFolder(folder) ? folder + "/" : "";
}

// ---- Test controls ----

void HeadlessSetModuleFolder(const std::string& folder) {
    moduleFolderStandIn = folder;
    screenshotFolder = "./";
}
