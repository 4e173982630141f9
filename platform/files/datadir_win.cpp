// Finds the content folder and the screenshot folder on Windows: the content beside the
// executable, screenshots beside it too unless it is installed under Program Files (not
// writable there), where they go to the player's Pictures folder.
#include "platform/files/datadir.h"
#include <cstdio>
#include <filesystem>
#include "platform/base/options.h"
#include "platform/win/win32.h"

namespace {
// Lifetime: the process, set once before the window opens.
std::string screenshotFolder = "./";

// With a trailing '/', as the screenshot writer expects; Windows takes either separator.
std::string ChooseScreenshotFolder() {
    const std::string exe = ExecutableFolder();
    std::string folder = exe.empty() ? WorkingFolder() : exe;
    if (PathInside(exe, ProgramFilesFolder()) && !PicturesFolder().empty())
        folder = PicturesFolder();
    if (!folder.empty()) folder.back() = '/';
    return folder;
}
} // namespace

const char* ModuleFolder() {
    static const std::string folder = [] {
        const std::string exe = ExecutableFolder();
        return exe.empty() ? std::string(".\\") : exe;
    }();
    return folder.c_str();
}

bool LocateGameData() {
    screenshotFolder = ChooseScreenshotFolder();
    if (FolderExists("data")) return true;
    const std::string exe = ExecutableFolder();
    if (exe.empty() || !FolderExists(exe + "data")) {
        // Said before any window opens: without content the first thing seen would be a box
        // about a missing tune.
        std::fprintf(stderr,
                     "whiskerleap: no game data in data\\ or %sdata; unpack the whole zip and "
                     "run whiskerleap.exe from its folder\n",
                     exe.c_str());
        return false;
    }
    if (!platformOptions.recordFile.empty())
        platformOptions.recordFile = FullPath(platformOptions.recordFile);
    if (!platformOptions.replayFile.empty())
        platformOptions.replayFile = FullPath(platformOptions.replayFile);
    if (!platformOptions.levelsDir.empty())
        platformOptions.levelsDir = FullPath(platformOptions.levelsDir);
    if (!EnterFolder(exe)) {
        std::fprintf(stderr, "whiskerleap: cannot enter the data folder\n");
        return false;
    }
    return true;
}

const std::string& ScreenshotFolder() { return screenshotFolder; }

std::string PlayerScreenshotFolder() {
    std::string pictures = PicturesFolder();
    if (pictures.empty()) pictures = ExecutableFolder();
    if (pictures.empty()) return "";
    pictures.back() = '/';
    const std::string folder = pictures + "Whisker Leap";
    std::error_code error;
    // Narrow names are UTF-8 here: the manifest makes it the process's code page.
    std::filesystem::create_directories(folder, error);
    return FolderExists(folder) ? folder + "/" : "";
}
