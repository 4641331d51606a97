/*
 * Delivers PCM from an Ogg stream, a WAV file or a caller's memory block through one Read and
 * ResetFile pair, and builds new WAV files. Opening drops the previous source and sets the mode
 * and flags by which the later calls choose their branch. For a WAV file, ReadMMIO takes the
 * format and ResetFile then enters the "data" chunk, whose remaining size Read counts down. For
 * writing, WriteMMIO lays down the headers in a memory image, ResetFile adds the "data" header and
 * Write appends samples. The disk file gets its contents in Close, which first settles the size
 * fields.
 */
#include "Sound/CWaveReader.h"

#include "Platform/PlatBytes.h"
#include "Platform/PlatFile.h"
#include "Sound/dsutil.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSource = "Sound\\dsutil";

// A macro, so that __LINE__ is the line of the failing check and not that of a helper function.
#define WAVE_REPORT(hr, text) SoundReportError(kSource, __LINE__, (hr), (text))

constexpr plat::FOURCC kWave = plat::MakeFourCC('W', 'A', 'V', 'E');
constexpr plat::FOURCC kFmt = plat::MakeFourCC('f', 'm', 't', ' ');
constexpr plat::FOURCC kData = plat::MakeFourCC('d', 'a', 't', 'a');
constexpr plat::FOURCC kFact = plat::MakeFourCC('f', 'a', 'c', 't');

} // namespace

bool HasOggExtension(const char* name) {
    if (!name) return false;
    size_t n = std::strlen(name);
    if (n < 4) return false;
    const char* ext = name + n - 4;
    // The uint8_t casts matter where char is signed: tolower is undefined for negative values
    // other than EOF.
    return ext[0] == '.' && std::tolower(uint8_t(ext[1])) == 'o' &&
           std::tolower(uint8_t(ext[2])) == 'g' && std::tolower(uint8_t(ext[3])) == 'g';
}

CWaveReader::CWaveReader() = default;

// A WAV file still being written is completed here too, but its result is lost; call Close
// directly to learn of a failed write.
CWaveReader::~CWaveReader() {
    Close();
    FreeFormat();
}

// Nothing is deleted: m_pwfx points either at the member m_ownFormat or at a format the caller
// owns.
void CWaveReader::FreeFormat() {
    m_pwfx = nullptr;
    m_formatExtra.clear();
}

HRESULT CWaveReader::Open(const char* name, const plat::WAVEFORMATEX* format, uint32_t mode) {
    // Has to come before m_mode is overwritten, because Close reads the old mode to decide whether
    // a WAV image is waiting to be written.
    Close();
    m_mode = mode;
    m_fromMemory = false;
    m_isOgg = HasOggExtension(name);
    m_name = name && mode == WAVEFILE_READ ? name : "";
    if (m_isOgg) {
        if (!name) return E_INVALIDARG;
        if (FAILED(m_ogg.Open(name))) {
            // Missing, or no Ogg Vorbis stream that can be sized and rewound.
            char text[320];
            std::snprintf(text, sizeof text, "OggVorbis open: %s", name);
            return WAVE_REPORT(E_INVALIDARG, text);
        }
        m_oggOpen = true;
        FreeFormat();
        const uint16_t channels = static_cast<uint16_t>(m_ogg.Channels());
        m_ownFormat = plat::PcmFormat(channels, static_cast<uint32_t>(m_ogg.Rate()), 16);
        m_pwfx = &m_ownFormat;
        // Bytes of 16-bit PCM: channels x samples per channel x 2, so 2 channels of 44100 samples
        // give 176400.
        m_size = static_cast<uint32_t>(uint64_t(channels) * uint64_t(m_ogg.PcmTotal()) * 2);
        return S_OK;
    }
    if (mode == WAVEFILE_READ) {
        if (!name) return WAVE_REPORT(E_INVALIDARG, "Open");
        FreeFormat();
        m_hmmio = plat::mmioOpenFile(name);
        if (!m_hmmio) {
            // The program holds no WAVE resources here, so a name that is no file ends the
            // search for one.
            char text[320];
            std::snprintf(text, sizeof text, "FindResource: %s", name);
            return WAVE_REPORT(E_FAIL, text);
        }
        HRESULT hr = ReadMMIO();
        if (FAILED(hr)) {
            // With the handle closed and null, a later Read or ResetFile answers
            // CO_E_NOTINITIALIZED instead of using a half-parsed file.
            plat::mmioClose(m_hmmio);
            m_hmmio = nullptr;
            char text[320];
            std::snprintf(text, sizeof text, "ReadMMIO: %s", name);
            return WAVE_REPORT(hr, text);
        }
        hr = ResetFile(0);
        if (FAILED(hr)) return WAVE_REPORT(hr, "ResetFile");
        // Saved now, while m_ck still holds the whole chunk size; Read lowers that field as it
        // goes.
        m_size = m_ck.cksize;
        return S_OK;
    }
    if (mode == WAVEFILE_WRITE) {
        if (!name || !format) return WAVE_REPORT(E_INVALIDARG, "Open");
        // Opening the target once up front reports a path that cannot be written here, before
        // samples are collected, rather than at Close.
        std::FILE* fp = plat::FileOpen(name, true);
        if (!fp) return WAVE_REPORT(E_FAIL, "mmioOpen");
        plat::FileClose(fp);
        m_writePath = name;
        HRESULT hr = WriteMMIO(format);
        if (FAILED(hr)) {
            // A non-empty path marks a write in progress, so clearing it keeps Close from writing
            // out an incomplete image.
            m_writePath.clear();
            return WAVE_REPORT(hr, "WriteMMIO");
        }
        return ResetFile(0);
    }
    return E_INVALIDARG;
}

// Neither the block nor the format is copied, so both must outlive their use through this reader.
// Bad arguments are refused before Close, which leaves the current source open.
HRESULT CWaveReader::OpenFromMemory(const uint8_t* data, uint32_t size,
                                    const plat::WAVEFORMATEX* format, uint32_t mode) {
    if (mode != WAVEFILE_READ) return E_NOTIMPL;
    if (!data || !format) return E_INVALIDARG;
    Close();
    FreeFormat();
    m_mode = mode;
    m_isOgg = false;
    m_name.clear();
    m_fromMemory = true;
    m_pwfx = format;
    m_memData = data;
    m_memCursor = data;
    m_memSize = size;
    m_size = size;
    return S_OK;
}

HRESULT CWaveReader::ReadMMIO() {
    plat::MMCKINFO riff;
    if (plat::mmioDescend(m_hmmio, &riff, nullptr, 0) != plat::MMSYSERR_NOERROR)
        return WAVE_REPORT(E_FAIL, "mmioDescend");
    if (riff.ckid != plat::FOURCC_RIFF || riff.fccType != kWave)
        return WAVE_REPORT(E_FAIL, "mmioFOURCC");
    // ResetFile needs this chunk's data offset to rewind and its extent to bound the search for
    // "data".
    m_ckRiff = riff;
    plat::MMCKINFO fmt;
    fmt.ckid = kFmt;
    if (plat::mmioDescend(m_hmmio, &fmt, &riff, plat::MMIO_FINDCHUNK) != plat::MMSYSERR_NOERROR)
        return WAVE_REPORT(E_FAIL, "mmioDescend");
    if (fmt.cksize < 16) return WAVE_REPORT(E_FAIL, "sizeof(PCMWAVEFORMAT)");
    uint8_t pcm[16];
    if (plat::mmioRead(m_hmmio, pcm, 16) != 16) return WAVE_REPORT(E_FAIL, "mmioRead");
    plat::WAVEFORMATEX wfx;
    // Fields are decoded one by one from little-endian bytes, so struct padding and the host's
    // byte order play no part.
    wfx.wFormatTag = plat::LoadLe16(pcm);
    wfx.nChannels = plat::LoadLe16(pcm + 2);
    wfx.nSamplesPerSec = plat::LoadLe32(pcm + 4);
    wfx.nAvgBytesPerSec = plat::LoadLe32(pcm + 8);
    wfx.nBlockAlign = plat::LoadLe16(pcm + 12);
    wfx.wBitsPerSample = plat::LoadLe16(pcm + 14);
    wfx.cbSize = 0;
    m_formatExtra.clear();
    // The count of extra format bytes is read for non-PCM formats only; a PCM header may end after
    // its 16 bytes.
    if (wfx.wFormatTag != plat::WAVE_FORMAT_PCM) {
        uint8_t extra[2];
        if (plat::mmioRead(m_hmmio, extra, 2) != 2) return WAVE_REPORT(E_FAIL, "mmioRead");
        wfx.cbSize = plat::LoadLe16(extra);
        m_formatExtra.resize(wfx.cbSize);
        if (wfx.cbSize &&
            plat::mmioRead(m_hmmio, m_formatExtra.data(), wfx.cbSize) != int32_t(wfx.cbSize)) {
            m_formatExtra.clear();
            return WAVE_REPORT(E_FAIL, "mmioRead");
        }
    }
    // Leaves the "fmt " chunk however much of it was read, skipping any rest.
    if (plat::mmioAscend(m_hmmio, &fmt, 0) != plat::MMSYSERR_NOERROR)
        return WAVE_REPORT(E_FAIL, "mmioAscend");
    // Published last: Open has cleared m_pwfx beforehand, so after a failed parse GetFormat still
    // gives null.
    m_ownFormat = wfx;
    m_pwfx = &m_ownFormat;
    return S_OK;
}

HRESULT CWaveReader::WriteMMIO(const plat::WAVEFORMATEX* format) {
    std::vector<uint8_t>& v = m_writeImage;
    v.clear();
    plat::AppendLe32(v, plat::FOURCC_RIFF);
    // Positions are kept as offsets, since a pointer into the vector would dangle once it grows.
    m_writeRiffSize = v.size();
    plat::AppendLe32(v, 0); // settled at close
    plat::AppendLe32(v, kWave);
    // Only PCM is written: the format structure carries no extra bytes to write.
    if (format->wFormatTag != plat::WAVE_FORMAT_PCM) return E_FAIL;
    plat::AppendLe32(v, kFmt);
    plat::AppendLe32(v, 16);
    plat::AppendLe16(v, format->wFormatTag);
    plat::AppendLe16(v, format->nChannels);
    plat::AppendLe32(v, format->nSamplesPerSec);
    plat::AppendLe32(v, format->nAvgBytesPerSec);
    plat::AppendLe16(v, format->nBlockAlign);
    plat::AppendLe16(v, format->wBitsPerSample);
    plat::AppendLe32(v, kFact);
    plat::AppendLe32(v, 4);
    m_writeFactData = v.size();
    plat::AppendLe32(v, 0xFFFFFFFFu);
    m_ownFormat = *format;
    m_pwfx = &m_ownFormat;
    return S_OK;
}

// Position counts for Ogg alone. Besides rewinding, this performs the first entry into the "data"
// chunk, so both file modes of Open depend on it.
HRESULT CWaveReader::ResetFile(uint32_t position) {
    if (m_isOgg) {
        if (!m_oggOpen) return CO_E_NOTINITIALIZED;
        return m_ogg.PcmSeek(position) == 0 ? S_OK : E_FAIL;
    }
    if (m_fromMemory) {
        m_memCursor = m_memData;
        return S_OK;
    }
    if (m_mode == WAVEFILE_READ) {
        if (!m_hmmio) return CO_E_NOTINITIALIZED;
        // The 4 bytes skipped are the "WAVE" form type, after which the first inner chunk begins.
        if (plat::mmioSeek(m_hmmio, int32_t(m_ckRiff.dwDataOffset + 4), SEEK_SET) < 0)
            return WAVE_REPORT(E_FAIL, "mmioSeek");
        m_ck.ckid = kData;
        // Descending again also restores m_ck.cksize, which earlier reads have counted down.
        if (plat::mmioDescend(m_hmmio, &m_ck, &m_ckRiff, plat::MMIO_FINDCHUNK) !=
            plat::MMSYSERR_NOERROR)
            return WAVE_REPORT(E_FAIL, "mmioDescend");
        return S_OK;
    }
    if (m_mode == WAVEFILE_WRITE) {
        if (m_writePath.empty()) return CO_E_NOTINITIALIZED;
        // A new, empty "data" chunk after the headers.
        std::vector<uint8_t>& v = m_writeImage;
        // Cuts off any earlier "data" header and samples, so a second call starts afresh. With the
        // headers of WriteMMIO the cut is at 48, the size field at 52 and the samples start at 56.
        v.resize(m_writeFactData + 4);
        plat::AppendLe32(v, kData);
        m_writeDataSize = v.size();
        plat::AppendLe32(v, 0);
        return S_OK;
    }
    return CO_E_NOTINITIALIZED;
}

HRESULT CWaveReader::Read(uint8_t* buffer, uint32_t size, uint32_t* read, uint32_t* position) {
    if (m_isOgg) {
        if (!buffer || !read) return E_INVALIDARG;
        if (!m_oggOpen) return CO_E_NOTINITIALIZED;
        // Asked before decoding, which moves the position on.
        if (position) *position = static_cast<uint32_t>(m_ogg.PcmTell());
        return m_ogg.Read(buffer, size, read);
    }
    if (position) *position = 0;
    if (m_fromMemory) {
        if (!buffer || !read) return E_INVALIDARG;
        // At the end of the block this is 0, and the call succeeds with a count of 0.
        uint32_t left = static_cast<uint32_t>(m_memData + m_memSize - m_memCursor);
        uint32_t n = std::min(size, left);
        std::memcpy(buffer, m_memCursor, n);
        m_memCursor += n;
        *read = n;
        return S_OK;
    }
    if (!m_hmmio) return CO_E_NOTINITIALIZED;
    if (!buffer || !read) return E_INVALIDARG;
    *read = 0;
    // Limits the read to the "data" chunk, so that chunks behind it are not taken for sound. With
    // 1000 bytes left, a request for 4096 gives 1000 and the next one 0.
    uint32_t n = std::min(size, m_ck.cksize);
    m_ck.cksize -= n;
    // The chunk was checked against the image when it was found, so a short read means
    // the file handle is no longer what it was.
    if (n && plat::mmioRead(m_hmmio, buffer, int32_t(n)) != int32_t(n))
        return WAVE_REPORT(E_FAIL, "mmioAdvance");
    *read = n;
    return S_OK;
}

// Grows the memory image only; disk errors therefore show up in Close and not here.
HRESULT CWaveReader::Write(uint32_t size, const uint8_t* data, uint32_t* written) {
    if (m_mode != WAVEFILE_WRITE || m_writePath.empty()) return CO_E_NOTINITIALIZED;
    if (!data || !written) return E_INVALIDARG;
    m_writeImage.insert(m_writeImage.end(), data, data + size);
    *written = size;
    return S_OK;
}

// May be called repeatedly: handles, flags and the write path are reset, so a second call finds
// nothing to do. The format pointer is left as it was.
HRESULT CWaveReader::Close() {
    HRESULT hr = S_OK;
    if (m_oggOpen) m_ogg.Close();
    m_oggOpen = false;
    if (m_hmmio) plat::mmioClose(m_hmmio);
    m_hmmio = nullptr;
    if (m_mode == WAVEFILE_WRITE && !m_writePath.empty()) {
        std::vector<uint8_t>& v = m_writeImage;
        const uint32_t dataBytes = static_cast<uint32_t>(v.size() - m_writeDataSize - 4);
        // RIFF chunks are padded to an even length, and the pad byte is not counted in the chunk's
        // own size. An image of 61 bytes holds 5 data bytes; it grows to 62, "data" records 5 and
        // RIFF records 54.
        if (dataBytes & 1) v.push_back(0);
        plat::StoreLe32(&v[m_writeDataSize], dataBytes);
        plat::StoreLe32(&v[m_writeFactData], 0);
        plat::StoreLe32(&v[m_writeRiffSize], static_cast<uint32_t>(v.size() - 8));
        std::FILE* fp = plat::FileOpen(m_writePath.c_str(), true);
        if (!fp || plat::FileWrite(fp, v.data(), int32_t(v.size())) != int32_t(v.size()))
            hr = WAVE_REPORT(E_FAIL, "mmioWrite");
        // FileClose stands before the SUCCEEDED test so that the file is closed even after a
        // failed write, while the first error is the one returned.
        if (fp && plat::FileClose(fp) != 0 && SUCCEEDED(hr)) hr = WAVE_REPORT(E_FAIL, "mmioClose");
        // Cleared after a failure as well, so the image is not written again by the destructor or
        // the next Open.
        m_writePath.clear();
        m_writeImage.clear();
    }
    m_fromMemory = false;
    m_memData = m_memCursor = nullptr;
    return hr;
}
