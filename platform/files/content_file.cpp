// Content files opened as regular files only, without blocking, and read within their kind's size.
#include "platform/files/content_file.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/base/texts.h"
#include "platform/files/posix_files.h"

namespace {
// Opens path without blocking (a FIFO would otherwise wait for a writer) and checks what it is.
// The descriptor is returned only for a regular file within maxBytes.
int OpenRegular(const char* path, uint64_t maxBytes, uint64_t* size, std::string* why) {
    why->clear();
    if (!path || !*path) return -1;
    const int fd = open(path, O_RDONLY | O_BINARY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        *why = MessageText(TextId::WhyCannotRead, std::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        *why = MessageText(TextId::WhyFolder);
    } else if (!S_ISREG(st.st_mode)) {
        *why = MessageText(TextId::WhyNotRegular);
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        *why = MessageText(TextId::WhyTooLarge, std::to_string(st.st_size).c_str(),
                           std::to_string(maxBytes).c_str());
    } else {
#ifndef _WIN32
        // Reads of a regular file never wait anyway; the flag goes for the stream's sake.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
        *size = static_cast<uint64_t>(st.st_size);
        return fd;
    }
    close(fd);
    return -1;
}
} // namespace

std::FILE* OpenContentFile(const char* path, uint64_t maxBytes, std::string* why) {
    uint64_t size = 0;
    const int fd = OpenRegular(path, maxBytes, &size, why);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        *why = MessageText(TextId::WhyCannotRead, std::strerror(errno));
        close(fd);
    }
    return f;
}

bool ReadContentFile(const char* path, uint64_t maxBytes, std::vector<uint8_t>* out,
                     std::string* why) {
    out->clear();
    uint64_t size = 0;
    const int fd = OpenRegular(path, maxBytes, &size, why);
    if (fd < 0) return false;
    // The size seen at open (within maxBytes), plus one byte to notice a file growing meanwhile.
    const uint64_t cap = size + 1;
    out->resize(static_cast<size_t>(cap));
    uint64_t got = 0;
    while (got < cap) {
        const ssize_t n = read(fd, out->data() + got, static_cast<size_t>(cap - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *why = MessageText(TextId::WhyCannotRead, std::strerror(errno));
            break;
        }
        if (n == 0) break;
        got += static_cast<uint64_t>(n);
    }
    close(fd);
    if (why->empty() && got > size) *why = MessageText(TextId::WhyGrew);
    if (!why->empty()) {
        out->clear();
        return false;
    }
    out->resize(static_cast<size_t>(got));
    return true;
}

void ReportRefusedContent(const char* path, const std::string& why) {
    if (!why.empty()) PrintMessage(TextId::MsgContentRefused, path, why.c_str());
}
