#include "Platform/App/PlatProcess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <vector>

namespace plat {

struct InstanceLock {
    int fd;
};

namespace {

// Characters that may not stand in a file name become '_'.
std::string FileNameOf(const char* name) {
    std::string s;
    for (const char* p = name; *p; ++p)
        s += (*p == '/' || *p == '\\') ? '_' : *p;
    return s;
}

} // namespace

std::string InstanceLockPath(const char* name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || !*dir) dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    std::string path = dir;
    if (path.back() != '/') path += '/';
    return path + FileNameOf(name) + ".lock";
}

InstanceLock* AcquireInstanceLock(const char* name, std::string* error) {
    if (error) error->clear();
    const std::string path = InstanceLockPath(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Not another instance: the lock cannot exist at all, and the caller must say so.
        if (error) *error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int why = errno;
        ::close(fd);
        if (why != EWOULDBLOCK && error) *error = path + ": " + std::strerror(why);
        return nullptr;
    }
    return new InstanceLock{fd};
}

void ReleaseInstanceLock(InstanceLock* lock) {
    if (!lock) return;
    ::flock(lock->fd, LOCK_UN);
    ::close(lock->fd);
    delete lock;
}

std::string GetModuleFileName() {
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    return std::string(buf.data(), size_t(n));
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool SetCurrentDirectory(const std::string& path) {
    return ::chdir(path.c_str()) == 0;
}

std::string GetCurrentDirectory() {
    std::vector<char> buf(4096);
    return ::getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string();
}

void ReturnLargeBlocksWhenFreed() {
    // A fixed threshold (the default 128 KiB, made fixed by setting it) maps every larger
    // block of its own and unmaps it when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

bool EnableShutdownPrivilege() {
    return false;
}

} // namespace plat
