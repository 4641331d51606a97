#pragma once
// How long a decode of an Ogg Vorbis file would be, told from its pages alone: a stream
// whose sound nobody hears need not be decoded when its pages show that the decoder would
// deliver exactly the length its last page claims, with each page's position where the
// decoder's count puts it. Anything else (a damaged or missing page, a cut file, a
// position that the packets do not make, more than one stream) cannot be vouched for.
#include <cstddef>
#include <cstdint>
#include <functional>

// The block size a Vorbis audio packet decodes with (the decoder's own reading of its mode
// bits), or a negative number for a packet that is not audio.
using OggPacketBlockSize = std::function<int64_t(const uint8_t* packet, size_t bytes)>;

// The samples per channel that a decode of the file delivers, or -1 when its pages cannot
// vouch for it. The checks: every page whole, with its checksum, of one stream, numbered
// in order, the first one beginning it and only the last one (the file's end) ending it;
// packets continued exactly where a page left one open; the three header packets on pages
// of their own at position 0; every later page that ends a packet at the count of samples
// its packets make, the last page's within its last packet (the end trim a decoder cuts).
int64_t OggVouchedLength(const uint8_t* image, size_t size, const OggPacketBlockSize& blockSize);

// The most bytes one Ogg page can take: its header, 255 lacing values and 255 x 255 bytes.
inline constexpr size_t kOggMaxPageBytes = 27 + 255 + 255 * 255;

// Why an Ogg file's stream has no end (the file is cut), or null when it has: its last
// whole page (checksum and all) must carry the end-of-stream mark. tail holds the file's
// last bytes, kOggMaxPageBytes of them or the whole file when it is shorter.
const char* OggStreamEndFault(const uint8_t* tail, size_t size);

// The Ogg page checksum (CRC-32, polynomial 0x04C11DB7, no reflection, initial 0).
uint32_t OggPageChecksum(const uint8_t* bytes, size_t size, uint32_t crc = 0);
