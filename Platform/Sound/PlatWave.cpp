/*
 * Reads and writes RIFF wave data held in memory. An MmioFile is a run of bytes with a cursor: the
 * two open calls fill it with a copy of their source, while ParseWaveImage lays one over the
 * caller's bytes. Descending searches sibling chunks from the cursor and moves inside the match,
 * so a nested chunk is reached by descending into its parent first and passing that parent as the
 * limit; ascending moves past a chunk. ParseWaveImage finds the format and the samples this way,
 * and BuildWaveImage lays out the same structure from a format and PCM bytes.
 */
#include "Platform/Sound/PlatWave.h"

#include "Platform/PlatBytes.h"
#include "Platform/PlatPath.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace plat {

// The reading calls keep pos within 0..size, and mmioRead relies on it: size - pos is unsigned and
// would wrap if pos were larger.
class MmioFile {
public:
    std::vector<uint8_t> own; // the copy of an opened file or image
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;

    // Call this once own has its final length, since a later resize could move the storage that
    // data points to.
    void Own() {
        data = own.data();
        size = own.size();
    }
};

namespace {

// The chunk header at pos, when its header and its data fit before end.
bool ChunkAt(const MmioFile& f, size_t pos, size_t end, MMCKINFO* ck) {
    // The order matters: end - pos is unsigned and wraps when pos is past end, which happens when
    // an odd-sized last chunk has no pad byte.
    if (pos > end || end - pos < 8) return false;
    const uint8_t* p = f.data + pos;
    ck->ckid = LoadLe32(p);
    ck->cksize = LoadLe32(p + 4);
    ck->dwDataOffset = static_cast<uint32_t>(pos + 8);
    ck->fccType = 0;
    ck->dwFlags = 0;
    // Compared with the bytes left rather than added to pos, so a huge size in the header cannot
    // overflow the sum.
    if (ck->cksize > end - pos - 8) return false;
    if (ck->ckid == FOURCC_RIFF || ck->ckid == FOURCC_LIST) {
        // The form type is the first four bytes of the chunk's data, so a shorter chunk has none
        // to read.
        if (ck->cksize < 4) return false;
        ck->fccType = LoadLe32(p + 8);
    }
    return true;
}

} // namespace

// Loads the whole file and closes it before returning, so later reads touch memory only. Any
// failure gives null; an empty file opens with size 0.
MmioFile* mmioOpenFile(const char* path) {
    if (!path) return nullptr;
    std::string resolved = ResolvePath(path);
    FILE* fp = std::fopen(resolved.c_str(), "rb");
    if (!fp) return nullptr;
    auto* file = new (std::nothrow) MmioFile;
    bool ok = file != nullptr;
    if (ok && std::fseek(fp, 0, SEEK_END) == 0) {
        // The upper limit keeps every position within the int32_t that mmioSeek returns.
        long size = std::ftell(fp);
        ok = size >= 0 && size <= 0x7FFFFFFF && std::fseek(fp, 0, SEEK_SET) == 0;
        if (ok) {
            try {
                file->own.resize(static_cast<size_t>(size));
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        if (ok) ok = std::fread(file->own.data(), 1, file->own.size(), fp) == file->own.size();
    } else {
        ok = false;
    }
    std::fclose(fp);
    if (!ok) {
        delete file;
        return nullptr;
    }
    file->Own();
    return file;
}

// The bytes are copied, so the caller may free data as soon as this returns.
MmioFile* mmioOpenMemory(const void* data, size_t size) {
    if (!data && size) return nullptr;
    if (size > 0x7FFFFFFF) return nullptr;
    auto* file = new (std::nothrow) MmioFile;
    if (!file) return nullptr;
    try {
        file->own.assign(static_cast<const uint8_t*>(data),
                         static_cast<const uint8_t*>(data) + size);
    } catch (const std::bad_alloc&) {
        delete file;
        return nullptr;
    }
    file->Own();
    return file;
}

uint32_t mmioClose(MmioFile* file) {
    delete file;
    return MMSYSERR_NOERROR;
}

// Near the end this returns fewer bytes than asked, and 0 at the end; -1 is kept for bad
// arguments.
int32_t mmioRead(MmioFile* file, void* buffer, int32_t count) {
    if (!file || count < 0 || (!buffer && count)) return -1;
    size_t n = std::min<size_t>(static_cast<size_t>(count), file->size - file->pos);
    if (n) std::memcpy(buffer, file->data + file->pos, n);
    file->pos += n;
    return static_cast<int32_t>(n);
}

int32_t mmioSeek(MmioFile* file, int32_t offset, int origin) {
    if (!file) return -1;
    int64_t base = origin == SEEK_SET   ? 0
                   : origin == SEEK_CUR ? int64_t(file->pos)
                   : origin == SEEK_END ? int64_t(file->size)
                                        : -1;
    if (base < 0) return -1;
    // Summed in 64 bits so the offset cannot overflow. The end itself is a valid target, and a
    // refused seek leaves the cursor where it was.
    int64_t target = base + offset;
    if (target < 0 || target > int64_t(file->size)) return -1;
    file->pos = static_cast<size_t>(target);
    return static_cast<int32_t>(target);
}

// On entry ck holds the id or form type wanted, and on success it is overwritten with the chunk
// found. A miss changes neither ck nor the cursor. Without a find flag the first chunk matches.
uint32_t mmioDescend(MmioFile* file, MMCKINFO* ck, const MMCKINFO* parent, uint32_t flags) {
    if (!file || !ck) return MMIOERR_CANNOTREAD;
    size_t end = file->size;
    if (parent) end = std::min<size_t>(end, size_t(parent->dwDataOffset) + parent->cksize);
    const FOURCC wantId = ck->ckid;
    const FOURCC wantType = ck->fccType;
    size_t pos = file->pos;
    for (;;) {
        MMCKINFO found;
        if (!ChunkAt(*file, pos, end, &found)) return MMIOERR_CHUNKNOTFOUND;
        bool match = true;
        if (flags & MMIO_FINDRIFF)
            match = found.ckid == FOURCC_RIFF && found.fccType == wantType;
        else if (flags & MMIO_FINDLIST)
            match = found.ckid == FOURCC_LIST && found.fccType == wantType;
        else if (flags & MMIO_FINDCHUNK)
            match = found.ckid == wantId;
        if (match) {
            *ck = found;
            // For RIFF and LIST the cursor also skips the form type, landing on the first
            // subchunk: a RIFF at 0 has its data at 8 and leaves the cursor at 12.
            file->pos = found.dwDataOffset + (found.fccType ? 4 : 0);
            return MMSYSERR_NOERROR;
        }
        // Chunks start on even offsets relative to their parent's data, so an odd size is followed
        // by a pad byte: data at 20 with size 5 puts the next header at 26.
        pos = size_t(found.dwDataOffset) + found.cksize + (found.cksize & 1);
    }
}

uint32_t mmioAscend(MmioFile* file, MMCKINFO* ck, uint32_t /*flags*/) {
    if (!file || !ck) return MMIOERR_CANNOTSEEK;
    size_t end = size_t(ck->dwDataOffset) + ck->cksize + (ck->cksize & 1);
    // Works from ck, wherever the cursor is now. Clamped because the last chunk's pad byte may be
    // absent.
    file->pos = std::min(end, file->size);
    return MMSYSERR_NOERROR;
}

const uint8_t* mmioImage(MmioFile* file, size_t* size) {
    if (!file) return nullptr;
    if (size) *size = file->size;
    return file->data;
}

// Block align and byte rate are derived: 2 channels of 16 bits at 44100 Hz give 4 and 176400.
WAVEFORMATEX PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
    WAVEFORMATEX f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    // In 32 bits: the product of two 16-bit fields overflows an int.
    f.nBlockAlign = static_cast<uint16_t>(uint32_t(channels) * bits / 8);
    f.nAvgBytesPerSec = f.nBlockAlign * rate;
    f.cbSize = 0;
    return f;
}

// out is written only on success, and its data pointer leads into image, which must outlive it.
uint32_t ParseWaveImage(const void* image, size_t size, WaveImage* out) {
    if (!out || (!image && size)) return MMIOERR_INVALIDFILE;
    // The chunks are walked in place: the image stays the caller's.
    MmioFile view;
    view.data = static_cast<const uint8_t*>(image);
    view.size = size;
    MmioFile* file = &view;
    MMCKINFO riff;
    riff.fccType = MakeFourCC('W', 'A', 'V', 'E');
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
        // A whole RIFF chunk of another form is the wrong kind of file; anything else is
        // a missing or cut chunk.
        MMCKINFO first;
        file->pos = 0;
        bool otherForm =
            mmioDescend(file, &first, nullptr, 0) == MMSYSERR_NOERROR && first.ckid == FOURCC_RIFF;
        return otherForm ? MMIOERR_INVALIDFILE : MMIOERR_CHUNKNOTFOUND;
    }
    const size_t inside = file->pos;
    MMCKINFO fmt;
    fmt.ckid = MakeFourCC('f', 'm', 't', ' ');
    if (mmioDescend(file, &fmt, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return MMIOERR_CHUNKNOTFOUND;
    // The fields read below end at byte 16, with the bit depth at offset 14.
    if (fmt.cksize < 16) return MMIOERR_INVALIDFILE;
    const uint8_t* f = view.data + fmt.dwDataOffset;
    // Block align and byte rate are recomputed, not taken from the chunk, so they agree with the
    // other fields.
    WAVEFORMATEX w = PcmFormat(LoadLe16(f + 2), LoadLe32(f + 4), LoadLe16(f + 14));
    w.wFormatTag = LoadLe16(f);
    if (w.wFormatTag != WAVE_FORMAT_PCM || (w.nChannels != 1 && w.nChannels != 2) ||
        (w.wBitsPerSample != 8 && w.wBitsPerSample != 16) || w.nSamplesPerSec < DSBFREQUENCY_MIN ||
        w.nSamplesPerSec > DSBFREQUENCY_MAX)
        return MMIOERR_INVALIDFILE;
    // Back to the first subchunk, so the data chunk is found even when it precedes the format.
    file->pos = inside;
    MMCKINFO data;
    data.ckid = MakeFourCC('d', 'a', 't', 'a');
    if (mmioDescend(file, &data, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return MMIOERR_CHUNKNOTFOUND;
    out->format = w;
    out->data = static_cast<const uint8_t*>(image) + data.dwDataOffset;
    out->dataBytes = data.cksize;
    return MMSYSERR_NOERROR;
}

// extraChunks is inserted verbatim between the format and the data, so it must consist of whole
// chunks, padded to even length, for a reader to reach the data chunk.
std::vector<uint8_t> BuildWaveImage(const WAVEFORMATEX& format, const void* pcm, size_t bytes,
                                    const std::vector<uint8_t>& extraChunks) {
    std::vector<uint8_t> v;
    v.reserve(44 + extraChunks.size() + bytes + 1);
    AppendLe32(v, FOURCC_RIFF);
    AppendLe32(v, 0); // fixed below
    AppendLe32(v, MakeFourCC('W', 'A', 'V', 'E'));
    AppendLe32(v, MakeFourCC('f', 'm', 't', ' '));
    AppendLe32(v, 16);
    AppendLe16(v, format.wFormatTag);
    AppendLe16(v, format.nChannels);
    AppendLe32(v, format.nSamplesPerSec);
    AppendLe32(v, format.nAvgBytesPerSec);
    AppendLe16(v, format.nBlockAlign);
    AppendLe16(v, format.wBitsPerSample);
    v.insert(v.end(), extraChunks.begin(), extraChunks.end());
    AppendLe32(v, MakeFourCC('d', 'a', 't', 'a'));
    AppendLe32(v, static_cast<uint32_t>(bytes));
    const auto* p = static_cast<const uint8_t*>(pcm);
    if (bytes) v.insert(v.end(), p, p + bytes);
    // The pad byte counts in the RIFF size but not in the data size: 5 sample bytes without extra
    // chunks give 50 bytes in all, a data size of 5 and a RIFF size of 42.
    if (bytes & 1) v.push_back(0);
    uint32_t riffSize = static_cast<uint32_t>(v.size() - 8);
    for (int i = 0; i < 4; ++i)
        v[4 + i] = uint8_t(riffSize >> (8 * i));
    return v;
}

} // namespace plat
