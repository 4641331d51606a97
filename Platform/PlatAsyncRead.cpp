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
    int32_t bytes = 0;
};

OverlappedFile* OverlappedOpen(const char* path) {
    if (!path || !*path) return nullptr;
    int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto* file = new OverlappedFile;
    file->fd = fd;
    return file;
}

bool OverlappedRead(OverlappedFile* file, void* buffer, int32_t size) {
    if (!file || file->started || size < 0 || (!buffer && size > 0)) return false;
    file->started = true;
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(file->fd, out + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            done = -1;
            break;
        }
        if (n == 0) break;
        done += n;
    }
    file->bytes = static_cast<int32_t>(done);
    return true;
}

int32_t OverlappedResult(OverlappedFile* file, int32_t* bytes, bool /*wait*/) {
    if (!file || !file->started) return 0;
    if (bytes) *bytes = file->bytes;
    return 1;
}

void OverlappedClose(OverlappedFile* file) {
    if (!file) return;
    ::close(file->fd);
    delete file;
}

} // namespace plat
