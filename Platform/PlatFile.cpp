/*
 * Wraps stdio for whole-file access with 32-bit sizes, and replaces files so that a reader finds
 * either the old content or the new. FileReplace writes a temporary file, syncs it, renames it
 * over the target and then syncs the folder. Its steps form a chain in which the first failure
 * sets the reason and skips the rest.
 */
#include "Platform/PlatFile.h"

#include "Platform/PlatPath.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

FILE* FileOpen(const char* path, bool write) {
    if (!path || !*path) return nullptr;
    return std::fopen(ResolvePath(path).c_str(), write ? "wb" : "rb");
}

int32_t FileRead(FILE* fp, void* buffer, int32_t size) {
    if (!fp || !buffer || size <= 0) return 0;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(size), fp));
}

int32_t FileWrite(FILE* fp, const void* buffer, int32_t size) {
    if (!fp || !buffer || size <= 0) return 0;
    return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(size), fp));
}

int32_t FileSeek(FILE* fp, int32_t offset) {
    if (!fp || offset < 0 || std::fseek(fp, offset, SEEK_SET) != 0) return -1;
    long pos = std::ftell(fp);
    // A position beyond INT32_MAX cannot be returned and counts as a failure, although the file
    // has moved.
    return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

int32_t FileLength(FILE* fp) {
    if (!fp) return -1;
    long here = std::ftell(fp);
    if (here < 0 || std::fseek(fp, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(fp);
    // Puts the position back, so asking for the length does not disturb a read in progress.
    if (std::fseek(fp, here, SEEK_SET) != 0) return -1;
    return end < 0 || end > INT32_MAX ? -1 : static_cast<int32_t>(end);
}

int32_t FileClose(FILE* fp) {
    if (!fp) return -1;
    return std::fclose(fp) == 0 ? 0 : -1;
}

namespace {

// Reads errno, so it has to follow the failing step directly. It returns false so that it can end
// an || expression.
bool Failed(std::string* reason, const char* step, const std::string& file) {
    if (reason) *reason = std::string(step) + " " + file + ": " + std::strerror(errno);
    return false;
}

bool WriteAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and the message needs one.
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

// "saves/a.dat" gives "saves", "/a.dat" gives "/" and "a.dat" gives ".".
std::string FolderPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool FileReplace(const char* path, const void* data, size_t size, std::string* reason) {
    if (reason) reason->clear();
    if (!path || !*path || (size && !data)) {
        errno = EINVAL;
        return Failed(reason, "write", path ? path : "");
    }
    const std::string target = ResolvePath(path);
    // Kept beside the target because rename works only within one file system.
    const std::string temp = target + ".tmp";
    // Left by a save that was killed: it is nobody's file any more.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Failed(reason, "remove", temp);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(reason, "create", temp);
    bool ok =
        WriteAll(fd, static_cast<const uint8_t*>(data), size) || Failed(reason, "write", temp);
    // The data must be on the disk before the name points at it.
    ok = ok && (::fsync(fd) == 0 || Failed(reason, "sync", temp));
    // Closed even after a failure, to free the descriptor; the test of ok keeps the first reason
    // from being overwritten.
    if (::close(fd) != 0 && ok) ok = Failed(reason, "close", temp);
    ok = ok && (::rename(temp.c_str(), target.c_str()) == 0 || Failed(reason, "rename", temp));
    if (!ok) {
        // unlink may change errno, and the caller should see the error of the step that failed.
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    // And the rename itself: the folder's entry is what a power cut could lose. The new
    // file is in place by now, so a folder that cannot be synced fails nothing.
    const int dir = ::open(FolderPart(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace plat
