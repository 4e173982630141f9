// Writes player files whole through a temporary file: a shot gets its name by a hard link (by a
// rename while the name is free where there are no hard links), so it never lands over an earlier
// one; the settings file replaces the old one by a rename. A full disk never leaves a truncated
// file.
#include "platform/files/savefile.h"
#include "platform/backend/page.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files/posix_files.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\");
#else
    const size_t slash = path.rfind('/');
#endif
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The permissions a file the player saves would have had from an ordinary create.
mode_t PlayerFileMode() {
#ifdef __EMSCRIPTEN__
    // The browser's C library starts with every permission masked, which would leave the shot
    // unreadable even to the page that offers it as a download.
    return 0644;
#else
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
#endif
}

// Gives the written temporary file the name `name` unless a file already has it. Returns 0,
// EEXIST when the name is taken, or the errno of a failure.
int TakeName(const std::string& temp, const std::string& name) {
#ifndef __EMSCRIPTEN__
    // link() refuses an existing name, so no earlier file is ever replaced.
    if (link(temp.c_str(), name.c_str()) == 0) {
        unlink(temp.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // Only a file system without hard links goes on to the rename below.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) return errno;
#endif
    // The browser's file system has no hard links. Its page runs on one thread, so a name seen
    // free is still free at the rename; elsewhere this is the best a link-less disk allows.
    struct stat st;
    if (lstat(name.c_str(), &st) == 0) return EEXIST;
    return rename(temp.c_str(), name.c_str()) == 0 ? 0 : errno;
}
// Writes `size` bytes to a new temporary file in the folder of `path`, on the disk before it is
// named. On failure no file is left and *error names the step: `createWhat` and `createName`
// when the file cannot be made, "cannot write" and `path` when its bytes cannot be written.
bool WriteTemporary(const std::string& path, const void* data, size_t size, std::string* temp,
                    std::string* error, const char* createWhat, const std::string& createName) {
    *temp = FolderOf(path) + "/.whiskerleap-XXXXXX";
    std::vector<char> pattern(temp->begin(), temp->end());
    pattern.push_back(0);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        *error = Reason(createWhat, createName);
        return false;
    }
    *temp = pattern.data();
    fchmod(fd, PlayerFileMode());
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
#ifndef __EMSCRIPTEN__
    // On disk before it gets its name: a crash right after leaves the whole file or none. (The
    // page's files live in memory and the page itself writes them to the browser's storage.)
    ok = ok && (fsync(fd) == 0 || errno == EINVAL);
#endif
    if (!ok) *error = Reason("cannot write", path);
    if (close(fd) != 0 && ok) {
        ok = false;
        *error = Reason("cannot write", path);
    }
    if (!ok) unlink(temp->c_str());
    return ok;
}

// Makes a rename in `folder` itself last (POSIX: the folder's entry is data of the folder).
void SyncFolder(const std::string& folder) {
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    const int fd = open(folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#else
    (void)folder;
#endif
}
} // namespace

std::string NumberedName(const std::string& path, int n) {
    if (n <= 1) return path;
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const size_t at = hasExtension ? dot : path.size();
    return path.substr(0, at) + "-" + std::to_string(n) + path.substr(at);
}

std::string SaveNewFile(const std::string& path, const void* data, size_t size,
                        std::string* error) {
    const std::string folder = FolderOf(path);
    std::string temp;
    if (!WriteTemporary(path, data, size, &temp, error, "cannot create a file in", folder))
        return "";
    for (int n = 1; n < 10000; n++) {
        const std::string name = NumberedName(path, n);
        const int result = TakeName(temp, name);
        if (result == 0) return name;
        if (result == EEXIST) continue;
        errno = result;
        *error = Reason("cannot name", name);
        unlink(temp.c_str());
        return "";
    }
    errno = EEXIST;
    *error = Reason("no free name beside", path);
    unlink(temp.c_str());
    return "";
}

bool ReplaceFile(const std::string& path, const void* data, size_t size, std::string* error) {
    std::string temp;
    if (!WriteTemporary(path, data, size, &temp, error, "cannot write", path)) return false;
    // std::filesystem's rename replaces an existing file on every system (Windows' C rename
    // does not).
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        *error = "cannot replace " + path + ": " + ec.message();
        unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
#ifdef __EMSCRIPTEN__
    // Into the browser's storage now, not at the page's next round: the tab may close first.
    WebKeepSavedFiles();
#endif
    return true;
}
