// The few POSIX file calls the writers (savefile, recordfile) and the content reader use that
// Windows' C library lacks, made from what it has; elsewhere it adds only O_BINARY.
#pragma once
#ifdef _WIN32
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
