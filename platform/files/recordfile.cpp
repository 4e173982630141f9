// Writes the recording line by line with plain system calls, so that the file's length is
// always known and a failed write can be cut back to the last whole line.
#include "platform/files/recordfile.h"
#include <fcntl.h>
#include <unistd.h>
#include "platform/files/posix_files.h"
#include <cerrno>
#include <cstdio>
#include <cstring>

struct RecordFile {
    std::string path;
    int fd = -1;
    off_t whole = 0; // bytes of whole lines written so far
    long long lines = 0;
    bool failed = false;
};

namespace {
void Fail(RecordFile* f, const char* what) {
    const int error = errno;
    // A replay reader refuses a cut line, so the file keeps only the lines written whole.
    const bool cut = ftruncate(f->fd, f->whole) == 0;
    std::fprintf(stderr, "whiskerleap: recording to %s failed: cannot %s: %s; %s %lld lines kept\n",
                 f->path.c_str(), what, std::strerror(error),
                 cut ? "the file ends after the" : "the file may end in a cut line after the",
                 f->lines);
    f->failed = true;
}
} // namespace

RecordFile* OpenRecordFile(const std::string& path, std::string* error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    RecordFile* f = new RecordFile;
    f->path = path;
    f->fd = fd;
    return f;
}

bool AppendRecordLine(RecordFile* f, const std::string& line) {
    if (!f || f->failed) return false;
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(f->fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            Fail(f, "write");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    f->whole += static_cast<off_t>(text.size());
    f->lines++;
    return true;
}

bool CloseRecordFile(RecordFile* f) {
    if (!f) return true;
    // Some file systems report a full disk only when the data is put on it.
    if (!f->failed && fsync(f->fd) != 0 && errno != EINVAL) Fail(f, "save");
    if (close(f->fd) != 0 && !f->failed) {
        std::fprintf(stderr, "whiskerleap: recording to %s failed: cannot close: %s\n",
                     f->path.c_str(), std::strerror(errno));
        f->failed = true;
    }
    const bool ok = !f->failed;
    delete f;
    return ok;
}
