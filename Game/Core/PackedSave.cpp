#include "Game/Core/PackedSave.h"

#include "Platform/PlatFile.h"
#include "Platform/PlatPath.h"
#include "Vrek/Io/PackFile.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <bit>
#include <string>

// Records are copied to and from the files as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the save files are little-endian");

bool ParsePackedSave(const void* image, size_t size, uint16_t tag, void* out, uint32_t rawLength) {
    if (size < kPackedFileHeaderSize) return false;
    const PackedFileHeader h = PackReadHeader(static_cast<const uint8_t*>(image));
    if (h.rawLength != rawLength || h.storedLength > rawLength || h.tag != tag) return false;
    // The check also bounds the body by the image and a raw body to its stored length;
    // together with the test above a raw body is exactly rawLength bytes.
    PackedFileHeader checked;
    if (PackFileCheck(image, size, &checked) < 0) return false;
    std::vector<uint8_t> body(rawLength);
    if (PackFileUnpackBody(image, checked, body.data()) < 0) return false;
    if (rawLength != 0) std::copy(body.begin(), body.end(), static_cast<uint8_t*>(out));
    return true;
}

bool LoadPackedSave(const char* path, uint16_t tag, void* out, uint32_t rawLength) {
    std::vector<uint8_t> image;
    // A valid file stores at most rawLength body bytes; anything behind them is not read.
    if (!ReadWholeFile(path, image, size_t(kPackedFileHeaderSize) + rawLength)) return false;
    return ParsePackedSave(image.data(), image.size(), tag, out, rawLength);
}

bool SavePackedSave(const char* path, uint16_t tag, const void* data, uint32_t rawLength,
                    uint32_t* storedLength) {
    const std::vector<uint8_t> file = PackFileBuild(data, rawLength, tag);
    if (storedLength) *storedLength = static_cast<uint32_t>(file.size() - kPackedFileHeaderSize);
    return WriteFileReplacing(path, file.data(), file.size());
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t maxSize) {
    out.clear();
    FILE* fp = plat::FileOpen(path, false);
    if (!fp) return false;
    const int32_t length = plat::FileLength(fp);
    // A longer file is read only up to maxSize: callers that accept trailing bytes pass
    // the most they can use.
    bool ok = length > 0;
    if (ok) {
        const size_t want = std::min(static_cast<size_t>(length), maxSize);
        out.resize(want);
        ok = plat::FileRead(fp, out.data(), static_cast<int32_t>(want)) ==
             static_cast<int32_t>(want);
    }
    plat::FileClose(fp);
    if (!ok) out.clear();
    return ok;
}

bool WriteFileReplacing(const char* path, const void* data, size_t size) {
    std::string reason;
    if (plat::FileReplace(path, data, size, &reason)) return true;
    // The caller's own result and message stay as they are; this says which file and why.
    DebugTrace("%s(%d) : %s (%s): %s\n", __FILE__, __LINE__, "file save error", path ? path : "",
               reason.c_str());
    return false;
}

FILE* OpenSaveFile(const char* path, const char* mode) {
    if (!path || !*path) return nullptr;
    return std::fopen(plat::ResolvePath(path).c_str(), mode);
}
