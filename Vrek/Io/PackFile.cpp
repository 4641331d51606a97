/*
 * Wraps data in a container with a 16-byte header and takes it apart again. Building goes body
 * first, header last, because the stored length and the CRC are known only once the body is final.
 * Unpacking checks the header against the bytes at hand, then compares the tag, then sizes the
 * output from the header and fills it. PackFileUnpackBody repeats none of these checks, so a
 * container has to pass PackFileCheck before it gets there.
 */
#include "Vrek/Io/PackFile.h"

#include "Platform/PlatBytes.h"
#include "Vrek/Io/PackCrc32.h"
#include "Vrek/Io/PackDeflate.h"
#include "Vrek/Io/PackInflate.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <cstring>

namespace {

// The most a DEFLATE stream can give per byte: a 258-byte match in two one-bit codes.
constexpr uint64_t kMaxInflateRatio = 258 * 4;

} // namespace

void PackWriteHeader(const PackedFileHeader& header, uint8_t* out) {
    plat::StoreLe32(out + 0, header.storedLength);
    plat::StoreLe32(out + 4, header.crc);
    plat::StoreLe32(out + 8, header.rawLength);
    plat::StoreLe16(out + 12, header.compressed);
    plat::StoreLe16(out + 14, header.tag);
}

PackedFileHeader PackReadHeader(const uint8_t* in) {
    return {plat::LoadLe32(in + 0), plat::LoadLe32(in + 4), plat::LoadLe32(in + 8),
            plat::LoadLe16(in + 12), plat::LoadLe16(in + 14)};
}

std::vector<uint8_t> PackFileBuild(const void* data, uint32_t length, uint16_t tag, bool store) {
    // The sum is taken in 64 bits, as a length close to the 32-bit limit plus header and slack
    // would wrap.
    std::vector<uint8_t> file(kPackedFileHeaderSize + uint64_t(length) + kPackWriteSlack);
    uint8_t* body = file.data() + kPackedFileHeaderSize;
    uint32_t packed = 0;
    if (!store)
        packed = PackCompress(
            data, body, length, kPackWriteLevel,
            uint32_t(std::min<uint64_t>(uint64_t(length) + kPackWriteSlack, UINT32_MAX)));
    PackedFileHeader header{};
    header.rawLength = length;
    header.tag = tag;
    // A stream that failed or is not shorter than the data is not worth keeping.
    if (packed != 0 && packed < length) {
        header.compressed = 1;
        header.storedLength = packed;
    } else {
        // Overwrites whatever a rejected stream left in the body; compressed stays 0 from the
        // zeroed header.
        if (length != 0) std::memcpy(body, data, length);
        header.storedLength = length;
    }
    // Taken over the body as stored, so PackFileCheck can verify it without inflating.
    header.crc = PackCrc32(body, header.storedLength);
    PackWriteHeader(header, file.data());
    file.resize(kPackedFileHeaderSize + header.storedLength);
    return file;
}

int32_t PackFileCheck(const void* file, size_t size, PackedFileHeader* header) {
    const auto* bytes = static_cast<const uint8_t*>(file);
    if (size < kPackedFileHeaderSize) {
        VREK_TRACE("packed file too short");
        return -1;
    }
    PackedFileHeader h = PackReadHeader(bytes);
    // Subtracting the header from size, known to be at least 16 here, avoids a sum that could
    // wrap.
    if (h.storedLength > size - kPackedFileHeaderSize) {
        VREK_TRACE("packed file body out of range");
        return -1;
    }
    // Bounds the memory a later resize asks for: 100 stored bytes may claim at most 100 * 1032 =
    // 103200 raw bytes when compressed, and 100 when not.
    bool rawOk = h.compressed == 0 ? h.rawLength <= h.storedLength
                                   : h.rawLength <= uint64_t(h.storedLength) * kMaxInflateRatio;
    if (!rawOk) {
        VREK_TRACE("packed file raw length error");
        return -1;
    }
    if (PackCrc32(bytes + kPackedFileHeaderSize, h.storedLength) != h.crc) {
        VREK_TRACE("packed file crc error");
        return -1;
    }
    *header = h;
    return 0;
}

int32_t PackFileUnpackBody(const void* file, const PackedFileHeader& header, void* dst) {
    const uint8_t* body = static_cast<const uint8_t*>(file) + kPackedFileHeaderSize;
    if (header.compressed == 0) {
        if (header.rawLength != 0) std::memcpy(dst, body, header.rawLength);
        return 0;
    }
    int32_t n = PackDecompress(body, header.storedLength, dst, header.rawLength);
    // A stream that ends properly but short fails too, since dst would be only partly filled.
    if (n < 0 || uint32_t(n) != header.rawLength) {
        VREK_TRACE("packed file inflate error");
        return -1;
    }
    return 0;
}

int32_t PackFileUnpack(const void* file, size_t size, int32_t tag, std::vector<uint8_t>* out,
                       PackedFileHeader* header) {
    out->clear();
    PackedFileHeader h;
    if (PackFileCheck(file, size, &h) < 0) return -1;
    if (tag >= 0 && h.tag != tag) {
        VREK_TRACE("packed file tag error");
        return -1;
    }
    out->resize(h.rawLength);
    if (PackFileUnpackBody(file, h, out->data()) < 0) {
        out->clear();
        return -1;
    }
    if (header) *header = h;
    return 0;
}
