#include "Sound/OggPages.h"

#include "Platform/PlatBytes.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kPageHeader = 27;
constexpr uint8_t kContinued = 0x01;
constexpr uint8_t kBegins = 0x02;
constexpr uint8_t kEnds = 0x04;
constexpr int kHeaderPackets = 3;

const std::array<uint32_t, 256>& ChecksumTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b)
                r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint64_t LoadLe64(const uint8_t* p) {
    return uint64_t(plat::LoadLe32(p)) | uint64_t(plat::LoadLe32(p + 4)) << 32;
}

// The running count of the audio packets: a decoder delivers nothing for the first packet
// and (previous block + this block) / 4 samples for each later one.
struct SampleCount {
    int64_t total = 0;
    int64_t last = 0; // what the last packet added
    int64_t previousBlock = -1;
    bool Add(int64_t block) {
        if (block <= 0) return false;
        last = previousBlock < 0 ? 0 : (previousBlock + block) >> 2;
        total += last;
        previousBlock = block;
        return true;
    }
};

bool IsHeaderPacket(const std::vector<uint8_t>& packet, int index) {
    static const uint8_t kTypes[kHeaderPackets] = {1, 3, 5};
    return packet.size() >= 7 && packet[0] == kTypes[index] &&
           std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// The length of the whole page at page (header, lacing values, body), or 0 when fewer than
// left bytes hold it or its checksum is wrong.
size_t WholePageBytes(const uint8_t* page, size_t left) {
    if (left < kPageHeader) return 0;
    const size_t segments = page[26];
    if (left - kPageHeader < segments) return 0;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i)
        body += page[kPageHeader + i];
    const size_t pageBytes = kPageHeader + segments + body;
    if (left < pageBytes) return 0;
    const uint8_t zero[4] = {};
    uint32_t crc = OggPageChecksum(page, 22);
    crc = OggPageChecksum(zero, 4, crc);
    crc = OggPageChecksum(page + 26, pageBytes - 26, crc);
    return crc == plat::LoadLe32(page + 22) ? pageBytes : 0;
}

} // namespace

const char* OggStreamEndFault(const uint8_t* tail, size_t size) {
    if (!tail || size < 4) return "no Ogg page at its end";
    for (size_t at = size - 4 + 1; at-- > 0;) {
        if (std::memcmp(tail + at, "OggS", 4) != 0) continue;
        const size_t bytes = WholePageBytes(tail + at, size - at);
        // A capture pattern inside a body, or the start of a page the cut went through.
        if (bytes == 0 || tail[at + 4] != 0) continue;
        // Bytes behind a closing page are no sound: the stream itself is whole.
        if (tail[at + 5] & kEnds) return nullptr;
        return at + bytes == size ? "its last Ogg page carries no end-of-stream mark"
                                  : "it ends inside an Ogg page";
    }
    return "no whole Ogg page at its end";
}

uint32_t OggPageChecksum(const uint8_t* bytes, size_t size, uint32_t crc) {
    const std::array<uint32_t, 256>& table = ChecksumTable();
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFF];
    return crc;
}

int64_t OggVouchedLength(const uint8_t* image, size_t size, const OggPacketBlockSize& blockSize) {
    if (!image || !blockSize) return -1;
    std::vector<uint8_t> packet;
    bool open = false; // a packet continues onto the next page
    int headers = 0;
    SampleCount count;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    for (size_t at = 0; at < size; ++sequence) {
        if (size - at < kPageHeader) return -1;
        const uint8_t* page = image + at;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return -1;
        const uint8_t flags = page[5];
        const int64_t position = static_cast<int64_t>(LoadLe64(page + 6));
        const size_t segments = page[26];
        const size_t pageBytes = WholePageBytes(page, size - at);
        if ((flags & ~(kContinued | kBegins | kEnds)) || segments == 0 || pageBytes == 0) return -1;
        if (sequence == 0) serial = plat::LoadLe32(page + 14);
        const bool last = at + pageBytes == size;
        if (plat::LoadLe32(page + 14) != serial || plat::LoadLe32(page + 18) != sequence ||
            ((flags & kBegins) != 0) != (sequence == 0) || ((flags & kEnds) != 0) != last ||
            ((flags & kContinued) != 0) != open)
            return -1;

        const uint8_t* data = page + kPageHeader + segments;
        const bool headerPage = headers < kHeaderPackets;
        bool ended = false; // a packet ended on this page
        for (size_t i = 0; i < segments; ++i) {
            const uint8_t lacing = page[kPageHeader + i];
            // Audio may not share a page with the headers.
            if (headerPage && headers == kHeaderPackets) return -1;
            packet.insert(packet.end(), data, data + lacing);
            data += lacing;
            open = lacing == 255;
            if (open) continue;
            ended = true;
            if (headers < kHeaderPackets) {
                if (!IsHeaderPacket(packet, headers)) return -1;
                ++headers;
            } else if (!count.Add(blockSize(packet.data(), packet.size()))) {
                return -1;
            }
            packet.clear();
        }
        // The identification header is alone on the first page.
        if (sequence == 0 && (headers != 1 || open)) return -1;
        if (!ended) {
            if (position != -1) return -1;
        } else if (headerPage) {
            if (position != 0) return -1;
        } else if (last) {
            if (position > count.total || position <= count.total - count.last) return -1;
        } else if (position != count.total) {
            return -1;
        }
        if (last) return open || count.total == 0 ? -1 : position;
        at += pageBytes;
    }
    return -1;
}
