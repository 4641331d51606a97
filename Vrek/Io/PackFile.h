#pragma once
// The packed-file container of the save files and the engine-data files: a 16-byte header
// with a CRC of the body, then the body, the data itself or a raw DEFLATE stream of it.
#include <cstddef>
#include <cstdint>
#include <vector>

// Tags, the kind of file a container holds.
constexpr uint16_t kPackTagRanking = 0x0101;     // "Data\k3rnk.dat"
constexpr uint16_t kPackTagStageRecord = 0x0201; // "Data\k3stg.dat"
constexpr uint16_t kPackTagSettings = 0x0301;    // "Data\VEL3.dat"
constexpr uint16_t kPackTagEngineData = 0x0401;  // "\common\game.gpr", "\common\game_new.gpr"

constexpr uint32_t kPackedFileHeaderSize = 16;
// The writers compress at this level into a buffer this much larger than the data.
constexpr int32_t kPackWriteLevel = 8;
constexpr uint32_t kPackWriteSlack = 65536;

// The header as stored, little-endian, at offsets 0, 4, 8, 12 and 14.
struct PackedFileHeader {
    uint32_t storedLength; // body bytes after the header
    uint32_t crc;          // PackCrc32 of the body
    uint32_t rawLength;    // size of the data once unpacked
    uint16_t compressed;   // 0: the body is the data; any other value: a DEFLATE stream
    uint16_t tag;
};

void PackWriteHeader(const PackedFileHeader& header, uint8_t* out);
PackedFileHeader PackReadHeader(const uint8_t* in);

// Builds the container of length bytes of data with the given tag: the body is the data
// compressed at level 8 when that is shorter than the data, else the data itself (always
// so when store is set).
std::vector<uint8_t> PackFileBuild(const void* data, uint32_t length, uint16_t tag,
                                   bool store = false);

// Checks a container of size bytes against the bytes it has: a whole header, a body inside
// the file, a raw length the body can give, the CRC. Returns 0 with the header, or -1 after
// a trace.
int32_t PackFileCheck(const void* file, size_t size, PackedFileHeader* header);

// Unpacks the body of a container that passed PackFileCheck into dst, which holds
// header.rawLength bytes: copied, or inflated to exactly the raw length. 0, or -1 after a
// trace.
int32_t PackFileUnpackBody(const void* file, const PackedFileHeader& header, void* dst);

// PackFileCheck, the tag (any tag when tag is negative), then PackFileUnpackBody into out.
// Returns 0, or -1 after a trace with out emptied.
int32_t PackFileUnpack(const void* file, size_t size, int32_t tag, std::vector<uint8_t>* out,
                       PackedFileHeader* header = nullptr);
