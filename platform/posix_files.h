// The few POSIX file calls the writers (savefile, recordfile, the recorder) use that Windows' C
// library lacks, made from what it has, and a file identity check for both.
#pragma once
#include <string>
#ifdef _WIN32
#include <windows.h>
#include <io.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0 // a Windows handle is not inherited unless asked for
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0 // open() reaches no FIFO on Windows, so nothing would wait
#endif

// Puts the file's data on the disk.
inline int fsync(int fd) { return _commit(fd); }
// Windows keeps no Unix permission bits to set on an open file.
inline int fchmod(int, int) { return 0; }
inline int lstat(const char* path, struct stat* st) { return stat(path, st); }
// Gives `from` the name `to` only while no file has that name, as link() followed by an unlink
// of `from` would (Windows' rename never replaces an existing file).
inline int link(const char* from, const char* to) {
    struct stat st;
    if (stat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}
#endif

#ifndef O_BINARY
#define O_BINARY 0 // only Windows' C library turns line ends in files opened without it
#endif

// True when both paths name one existing file, however they are spelt (links, case, "..").
#ifdef _WIN32
inline bool SameFile(const std::string& a, const std::string& b) {
    // Windows' stat leaves st_ino 0, so identity is the volume and the file index.
    auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
        HANDLE h =
            CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        const bool ok = GetFileInformationByHandle(h, info) != 0;
        CloseHandle(h);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return identify(a, &ia) && identify(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}
#else
#include <sys/stat.h>
inline bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}
#endif
