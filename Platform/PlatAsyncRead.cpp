/*
 * Gives file reads an overlapped interface while doing the work synchronously. OverlappedRead only
 * records the request, and the first OverlappedResult carries it out and stores the count, which
 * later polls repeat.
 */
#include "Platform/PlatAsyncRead.h"

#include "Platform/PlatPath.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

class OverlappedFile {
public:
    int fd = -1;
    bool started = false;
    bool finished = false;
    void* buffer = nullptr;
    int32_t size = 0;
    int32_t bytes = 0;
};

namespace {

// The transfer itself, offset 0 on: the bytes moved, or -1 on an I/O error.
int32_t Transfer(int fd, void* buffer, int32_t size) {
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    // One pread may deliver only part, so the loop goes on until the size is reached or the file
    // ends: 100 bytes asked of a 10-byte file give 10.
    while (done < size) {
        ssize_t n = ::pread(fd, out + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += n;
    }
    return static_cast<int32_t>(done);
}

} // namespace

OverlappedFile* OverlappedOpen(const char* path) {
    if (!path || !*path) return nullptr;
    int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto* file = new OverlappedFile;
    file->fd = fd;
    return file;
}

bool OverlappedRead(OverlappedFile* file, void* buffer, int32_t size) {
    // started is never reset, so each open file serves one read.
    if (!file || file->started || size < 0 || (!buffer && size > 0)) return false;
    file->started = true;
    file->buffer = buffer;
    file->size = size;
    return true;
}

int32_t OverlappedResult(OverlappedFile* file, int32_t* bytes, bool /*wait*/) {
    if (!file || !file->started) return 0;
    // The buffer is written here, so it must still be valid at the first poll.
    if (!file->finished) {
        file->bytes = Transfer(file->fd, file->buffer, file->size);
        file->finished = true;
    }
    if (bytes) *bytes = file->bytes;
    return 1;
}

void OverlappedClose(OverlappedFile* file) {
    if (!file) return;
    ::close(file->fd);
    delete file;
}

} // namespace plat
