#pragma once
// RIFF files in the manner of the multimedia I/O functions: open a file or a memory image,
// descend into chunks (finding a RIFF form or a chunk by its id), ascend out of them,
// read and seek. Every chunk header is checked against the bytes of its parent and of the
// image, so a damaged file fails a descend or a read instead of reaching past its bytes.
// Above them, a reader of PCM WAV images and the writer of the same.
#include "Platform/Sound/PlatSound.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

using FOURCC = uint32_t;

constexpr FOURCC MakeFourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

constexpr FOURCC FOURCC_RIFF = MakeFourCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = MakeFourCC('L', 'I', 'S', 'T');

constexpr uint32_t MMIO_FINDCHUNK = 0x0010;
constexpr uint32_t MMIO_FINDRIFF = 0x0020;
constexpr uint32_t MMIO_FINDLIST = 0x0040;

constexpr uint32_t MMSYSERR_NOERROR = 0;
constexpr uint32_t MMIOERR_FILENOTFOUND = 257;
constexpr uint32_t MMIOERR_OUTOFMEMORY = 258;
constexpr uint32_t MMIOERR_CANNOTREAD = 261;
constexpr uint32_t MMIOERR_CANNOTSEEK = 263;
constexpr uint32_t MMIOERR_CHUNKNOTFOUND = 265;
constexpr uint32_t MMIOERR_INVALIDFILE = 288;

struct MMCKINFO {
    FOURCC ckid = 0;
    uint32_t cksize = 0;
    FOURCC fccType = 0;        // RIFF and LIST chunks
    uint32_t dwDataOffset = 0; // first byte after the chunk header
    uint32_t dwFlags = 0;
};

class MmioFile;

// A data path ('\' separators, case ignored), read whole; null when it cannot be read.
MmioFile* mmioOpenFile(const char* path);
// A copy of a memory image; null without memory.
MmioFile* mmioOpenMemory(const void* data, size_t size);
uint32_t mmioClose(MmioFile* file);
// Bytes copied (short at the end of the image), -1 for a bad handle or count.
int32_t mmioRead(MmioFile* file, void* buffer, int32_t count);
// origin SEEK_SET, SEEK_CUR or SEEK_END: the new position, or -1 outside the image.
int32_t mmioSeek(MmioFile* file, int32_t offset, int origin);
// Without flags: the chunk at the current position. MMIO_FINDRIFF / MMIO_FINDLIST: the
// next such chunk whose form type is ck->fccType; MMIO_FINDCHUNK: the next chunk whose id
// is ck->ckid. The search stays inside parent (or the image) and fails with
// MMIOERR_CHUNKNOTFOUND at its end or at a chunk that does not fit in it. The position
// afterwards is the chunk's data (after the form type of a RIFF or LIST chunk).
uint32_t mmioDescend(MmioFile* file, MMCKINFO* ck, const MMCKINFO* parent, uint32_t flags);
// Moves past the end of the chunk and its pad byte.
uint32_t mmioAscend(MmioFile* file, MMCKINFO* ck, uint32_t flags);
// The image and its size (for readers that copy spans themselves).
const uint8_t* mmioImage(MmioFile* file, size_t* size);

struct WaveImage {
    WAVEFORMATEX format;
    const uint8_t* data = nullptr; // inside the image given to ParseWaveImage
    uint32_t dataBytes = 0;
};

// A RIFF "WAVE" image whose "fmt " chunk (at least 16 bytes) describes PCM of 8 or 16 bits,
// 1 or 2 channels, 100..200000 Hz, and whose "data" chunk fits in the image (chunks in any
// order, padded to even sizes). MMSYSERR_NOERROR, or MMIOERR_INVALIDFILE for a form that
// is not WAVE or a format that is not such PCM, MMIOERR_CHUNKNOTFOUND for a missing or
// cut chunk. The block align and byte rate are rebuilt from the other fields.
uint32_t ParseWaveImage(const void* image, size_t size, WaveImage* out);

// The PCM format of channels x bits at rate.
WAVEFORMATEX PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits);

// A RIFF image: "fmt " (16 bytes) then "data"; extraChunks, when given, go between them
// as they are (each a complete chunk with header).
std::vector<uint8_t> BuildWaveImage(const WAVEFORMATEX& format, const void* pcm, size_t bytes,
                                    const std::vector<uint8_t>& extraChunks = {});

} // namespace plat
