#include "Game/Core/PackedSave.h"

#include "Platform/PlatFile.h"
#include "Platform/PlatPath.h"
#include "Vrek/Io/PackCrc32.h"
#include "Vrek/Io/PackFile.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

// Records are copied to and from the files as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the save files are little-endian");

namespace {

// Save files a load refused and no save has replaced yet, by their absolute path (the
// same name in another working folder is another file).
std::set<std::string>& RefusedSaves() {
    static std::set<std::string> refused;
    return refused;
}

std::string SaveKey(const char* path) {
    std::error_code error;
    const std::filesystem::path resolved = plat::ResolvePath(path);
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
    return (error ? resolved : absolute).lexically_normal().string();
}

// The most a refused file is copied of: far above any save, far below any memory limit.
constexpr int32_t kMaxKeptBytes = 64 << 20;

enum class ReadResult { Read, Missing, Refused };

// The whole file up to maxSize bytes; why it cannot be had in reason. An empty file is
// refused unless it is asked for as it is.
ReadResult ReadFile(const char* path, std::vector<uint8_t>& out, size_t maxSize,
                    const char** reason, bool emptyAllowed = false) {
    out.clear();
    errno = 0;
    FILE* fp = plat::FileOpen(path, false);
    if (!fp) {
        if (errno == ENOENT || errno == ENOTDIR || errno == 0) return ReadResult::Missing;
        *reason = std::strerror(errno);
        return ReadResult::Refused;
    }
    const int32_t length = plat::FileLength(fp);
    ReadResult result = ReadResult::Read;
    if (length < 0 || (length == 0 && !emptyAllowed)) {
        *reason = length == 0 ? "empty file" : "its length cannot be taken";
        result = ReadResult::Refused;
    } else if (length > 0) {
        // A longer file is read only up to maxSize: callers that accept trailing bytes pass
        // the most they can use.
        const size_t want = std::min(static_cast<size_t>(length), maxSize);
        out.resize(want);
        if (plat::FileRead(fp, out.data(), static_cast<int32_t>(want)) !=
            static_cast<int32_t>(want)) {
            *reason = "it cannot be read whole";
            result = ReadResult::Refused;
        }
    }
    plat::FileClose(fp);
    if (result != ReadResult::Read) out.clear();
    return result;
}

// Copies a refused file to its ".bad" name before a save overwrites it. Nothing here
// stops the save: the player's new data matters more than the old damaged file.
void KeepRefusedCopy(const char* path) {
    const std::string bad = std::string(path) + ".bad";
    std::error_code error;
    const std::filesystem::file_status there =
        std::filesystem::status(plat::ResolvePath(bad.c_str()), error);
    if (std::filesystem::is_regular_file(there)) {
        DebugTrace("%s(%d) : %s : %s (%s is overwritten)\n", __FILE__, __LINE__,
                   "older refused copy kept", bad.c_str(), path);
        return;
    }
    // Only an older copy is kept instead: a folder or anything else of that name leaves
    // no room for the copy, and the save goes on without one.
    if (std::filesystem::exists(there)) {
        DebugTrace("%s(%d) : %s : %s: %s (%s is overwritten)\n", __FILE__, __LINE__,
                   "refused save not kept", bad.c_str(),
                   std::filesystem::is_directory(there)
                       ? "a folder is in its place"
                       : "something that is no file is in its place",
                   path);
        return;
    }
    std::vector<uint8_t> bytes;
    const char* why = "";
    std::string reason;
    if (ReadFile(path, bytes, size_t(kMaxKeptBytes) + 1, &why, true) != ReadResult::Read) {
        reason = std::string("the refused file is gone or unreadable (") + why + ")";
    } else if (bytes.size() > size_t(kMaxKeptBytes)) {
        reason = "the refused file is too large to keep";
    } else if (plat::FileReplace(bad.c_str(), bytes.data(), bytes.size(), &reason)) {
        DebugTrace("%s(%d) : %s : %s\n", __FILE__, __LINE__, "refused save kept as", bad.c_str());
        return;
    }
    DebugTrace("%s(%d) : %s : %s: %s\n", __FILE__, __LINE__, "refused save not kept", bad.c_str(),
               reason.c_str());
}

} // namespace

const char* RefusePackedSave(const void* image, size_t size, uint16_t tag, void* out,
                             uint32_t rawLength) {
    if (size < kPackedFileHeaderSize) return "shorter than its header";
    const auto* bytes = static_cast<const uint8_t*>(image);
    const PackedFileHeader h = PackReadHeader(bytes);
    if (h.rawLength != rawLength || h.storedLength > rawLength)
        return "wrong lengths in its header";
    if (h.tag != tag) return "wrong tag";
    if (h.storedLength > size - kPackedFileHeaderSize) return "stored bytes past its end";
    if (PackCrc32(bytes + kPackedFileHeaderSize, h.storedLength) != h.crc) return "CRC mismatch";
    // The check also bounds a raw body to its stored length; together with the tests above
    // a raw body is exactly rawLength bytes.
    PackedFileHeader checked;
    if (PackFileCheck(image, size, &checked) < 0) return "damaged container";
    std::vector<uint8_t> body(rawLength);
    if (PackFileUnpackBody(image, checked, body.data()) < 0) return "its body does not unpack";
    if (rawLength != 0) std::copy(body.begin(), body.end(), static_cast<uint8_t*>(out));
    return nullptr;
}

bool LoadPackedSave(const char* path, uint16_t tag, void* out, uint32_t rawLength) {
    std::vector<uint8_t> image;
    const char* reason = nullptr;
    // A valid file stores at most rawLength body bytes; anything behind them is not read.
    const ReadResult read =
        ReadFile(path, image, size_t(kPackedFileHeaderSize) + rawLength, &reason);
    if (read == ReadResult::Missing) return false;
    if (read == ReadResult::Read)
        reason = RefusePackedSave(image.data(), image.size(), tag, out, rawLength);
    if (!reason) return true;
    DebugTrace("%s(%d) : %s : %s: %s\n", __FILE__, __LINE__, "save file refused", path, reason);
    RefusedSaves().insert(SaveKey(path));
    return false;
}

bool SavePackedSave(const char* path, uint16_t tag, const void* data, uint32_t rawLength,
                    uint32_t* storedLength, std::string* reason) {
    const std::vector<uint8_t> file = PackFileBuild(data, rawLength, tag);
    if (storedLength) *storedLength = static_cast<uint32_t>(file.size() - kPackedFileHeaderSize);
    const std::string key = SaveKey(path);
    const bool refused = RefusedSaves().count(key) != 0;
    if (refused) KeepRefusedCopy(path);
    if (!WriteFileReplacing(path, file.data(), file.size(), reason)) return false;
    if (refused) RefusedSaves().erase(key);
    return true;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t maxSize) {
    const char* reason = nullptr;
    return ReadFile(path, out, maxSize, &reason) == ReadResult::Read;
}

bool WriteFileReplacing(const char* path, const void* data, size_t size, std::string* reason) {
    std::string why;
    if (plat::FileReplace(path, data, size, &why)) return true;
    if (reason) {
        *reason = why;
        return false;
    }
    // The caller's own result and message stay as they are; this says which file and why.
    DebugTrace("%s(%d) : %s (%s): %s\n", __FILE__, __LINE__, "file save error", path ? path : "",
               why.c_str());
    return false;
}

FILE* OpenSaveFile(const char* path, const char* mode) {
    if (!path || !*path) return nullptr;
    return std::fopen(plat::ResolvePath(path).c_str(), mode);
}
