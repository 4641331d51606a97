/*
 * Binds the vorbisfile decoder at run time and reads Ogg Vorbis files through it as 16-bit
 * samples. OggVorbis_Init fills one shared table of function pointers under a mutex; streams call
 * through that table without the mutex, so the library has to stay loaded for as long as a stream
 * is open. Open hands an stdio stream to the decoder, reads and seeks then work on the decoder's
 * state, and Close releases both. A stream can also switch to counting, where the decoder is
 * closed and the same methods only do arithmetic on a position.
 */
#include "Sound/OggVorbis.h"

#include "Platform/PlatDynLib.h"
#include "Platform/PlatFile.h"
#include "Sound/OggPages.h"
#include "Vrek/Kernel/DamagedFileNote.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

// The decoder's own header is read here only, for the exact layout of its per-file state
// and structures; none of its functions is linked, every call goes through the entry
// points looked up at run time.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace {

// lib doubles as the loaded flag, and assigning a fresh Binding clears it together with all the
// entry points.
struct Binding {
    plat::DynLib* lib = nullptr;
    decltype(&ov_open_callbacks) open = nullptr;
    decltype(&ov_info) info = nullptr;
    decltype(&ov_read) read = nullptr;
    decltype(&ov_clear) clear = nullptr;
    decltype(&ov_pcm_total) pcmTotal = nullptr;
    decltype(&ov_pcm_seek) pcmSeek = nullptr;
    decltype(&ov_pcm_tell) pcmTell = nullptr;
    decltype(&ov_time_seek) timeSeek = nullptr;
    decltype(&ov_time_tell) timeTell = nullptr;
    decltype(&vorbis_packet_blocksize) blockSize = nullptr; // optional
};

Binding g_ov;
// Only the pointer is kept, so the string given to OggVorbis_SetLibraryName must still exist when
// OggVorbis_Init runs. A library that is already loaded is not exchanged.
const char* g_libraryName = nullptr;
std::mutex g_bindMutex;

// Stores the address even when it is null, so an optional entry point can be tested later by its
// pointer. The member's type supplies the signature for the cast, so name and member must belong
// together.
template <typename Fn> bool Bind(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(plat::GetProcAddress(g_ov.lib, name));
    return fn != nullptr;
}

// The data source is an stdio stream of the file.
size_t OggReadCallback(void* buffer, size_t size, size_t count, void* handle) {
    if (size == 0) return 0;
    size_t bytes = std::fread(buffer, 1, size * count, static_cast<std::FILE*>(handle));
    return bytes / size;
}

// Nonzero tells the decoder that the seek failed.
int OggSeekCallback(void* handle, ogg_int64_t offset, int origin) {
    static const int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return -1;
    return fseeko(static_cast<std::FILE*>(handle), static_cast<off_t>(offset), kOrigins[origin]) ==
                   0
               ? 0
               : -1;
}

// The decoder calls this from ov_clear, so after a successful open the FILE belongs to the decoder
// and must not be closed elsewhere.
int OggCloseCallback(void* handle) {
    return std::fclose(static_cast<std::FILE*>(handle)) == 0 ? 0 : -1;
}

long OggTellCallback(void* handle) {
    return static_cast<long>(ftello(static_cast<std::FILE*>(handle)));
}

// A cut file decodes to the cut and ends early (music loops early, a narration stops
// short) without any error from the decoder: its last page is what tells.
void NoteCutStream(const char* path) {
    // A second handle on the file, so the position the decoder reads from is not disturbed.
    std::FILE* fp = plat::FileOpen(path, false);
    if (!fp) return;
    const int32_t length = plat::FileLength(fp);
    // Holds the last kOggMaxPageBytes bytes, or the whole of a shorter file, in which case the
    // read starts at 0. A negative length gives an empty buffer and is turned down by the length
    // test below.
    std::vector<uint8_t> tail(static_cast<size_t>(
        std::clamp<int32_t>(length, 0, static_cast<int32_t>(kOggMaxPageBytes))));
    const int32_t from = length - static_cast<int32_t>(tail.size());
    const bool read = length >= 0 && plat::FileSeek(fp, from) == from &&
                      plat::FileRead(fp, tail.data(), static_cast<int32_t>(tail.size())) ==
                          static_cast<int32_t>(tail.size());
    plat::FileClose(fp);
    if (!read) return;
    if (const char* fault = OggStreamEndFault(tail.data(), tail.size()))
        NoteDamagedFile(path,
                        (std::string(fault) + ": the file is cut and plays to the cut").c_str());
}

} // namespace

HRESULT OggVorbis_Init() {
    std::lock_guard<std::mutex> lock(g_bindMutex);
    if (g_ov.lib) return S_OK;
    g_ov.lib = plat::LoadLibrary(g_libraryName ? g_libraryName : kVorbisFileLibrary);
    if (!g_ov.lib) return E_FAIL;
    // Bind stands before "&& ok" in the lines below, so each name is looked up even after an
    // earlier one was missing.
    bool ok = Bind(g_ov.open, "ov_open_callbacks");
    ok = Bind(g_ov.info, "ov_info") && ok;
    ok = Bind(g_ov.read, "ov_read") && ok;
    ok = Bind(g_ov.clear, "ov_clear") && ok;
    ok = Bind(g_ov.pcmTotal, "ov_pcm_total") && ok;
    ok = Bind(g_ov.pcmSeek, "ov_pcm_seek") && ok;
    ok = Bind(g_ov.pcmTell, "ov_pcm_tell") && ok;
    ok = Bind(g_ov.timeSeek, "ov_time_seek") && ok;
    ok = Bind(g_ov.timeTell, "ov_time_tell") && ok;
    // A partly filled table is not kept. The library is freed before the reset, because the reset
    // drops the only handle to it.
    if (!ok) {
        plat::FreeLibrary(g_ov.lib);
        g_ov = Binding{};
        return E_FAIL;
    }
    // The result is ignored on purpose: a null blockSize only makes CountWithoutDecoding return
    // false.
    Bind(g_ov.blockSize, "vorbis_packet_blocksize");
    return S_OK;
}

void OggVorbis_Free() {
    std::lock_guard<std::mutex> lock(g_bindMutex);
    if (g_ov.lib) plat::FreeLibrary(g_ov.lib);
    g_ov = Binding{};
}

bool OggVorbis_IsLoaded() {
    std::lock_guard<std::mutex> lock(g_bindMutex);
    return g_ov.lib != nullptr;
}

void OggVorbis_SetLibraryName(const char* name) {
    std::lock_guard<std::mutex> lock(g_bindMutex);
    g_libraryName = name;
}

// open says whether file holds decoder state that ov_clear must release. It is false after a
// refused open and also while the stream is counting.
struct OggStream::Impl {
    OggVorbis_File file{};
    bool open = false;
};

OggStream::OggStream() : m_impl(std::make_unique<Impl>()) {}

OggStream::~OggStream() {
    Close();
}

HRESULT OggStream::Open(const char* path) {
    Close();
    if (!path || !g_ov.lib) return E_INVALIDARG;
    std::FILE* fp = plat::FileOpen(path, false);
    if (!fp) return E_INVALIDARG;
    const ov_callbacks callbacks = {OggReadCallback, OggSeekCallback, OggCloseCallback,
                                    OggTellCallback};
    if (const int refused = g_ov.open(fp, &m_impl->file, nullptr, 0, callbacks); refused != 0) {
        // A refused stream leaves its data source to the caller.
        std::fclose(fp);
        NoteDamagedFile(path, ("no Ogg Vorbis stream the decoder accepts (" +
                               std::to_string(refused) + "): it is silence")
                                  .c_str());
        return E_INVALIDARG;
    }
    // Set before the checks below, so that the Close on their failure path runs ov_clear and with
    // it closes the file.
    m_impl->open = true;
    m_path = path;
    // Link -1 means the current bitstream to ov_info, but the whole file to ov_pcm_total.
    const vorbis_info* info = g_ov.info(&m_impl->file, -1);
    // A stream of no length (unseekable or empty) cannot be rewound or sized.
    if (!info || info->channels <= 0 || info->rate <= 0 || g_ov.pcmTotal(&m_impl->file, -1) < 0) {
        Close();
        NoteDamagedFile(path, "an Ogg Vorbis stream of no format or length: it is silence");
        return E_INVALIDARG;
    }
    m_channels = info->channels;
    m_rate = static_cast<int32_t>(info->rate);
    m_decodeAt = 0;
    NoteCutStream(path);
    return S_OK;
}

// May be called in any state, also twice. The count total and position keep their old values,
// which are read only while m_counting is set.
void OggStream::Close() {
    if (m_impl->open) g_ov.clear(&m_impl->file);
    m_impl->open = false;
    m_channels = 0;
    m_rate = 0;
    m_path.clear();
    m_counting = false;
}

bool OggStream::IsOpen() const {
    return m_impl->open || m_counting;
}

int64_t OggStream::PcmTotal() const {
    if (m_counting) return m_countTotal;
    if (!m_impl->open) return 0;
    ogg_int64_t total = g_ov.pcmTotal(&m_impl->file, -1);
    return total < 0 ? 0 : total;
}

int32_t OggStream::PcmSeek(int64_t sample) {
    if (m_counting) {
        // The decoder refuses positions outside the stream the same way.
        if (sample < 0 || sample > m_countTotal) return OV_EINVAL;
        // A position equal to the total is accepted; the next read then gives 0 bytes.
        m_countPosition = sample;
        return 0;
    }
    if (!m_impl->open) return -1;
    const int32_t result = g_ov.pcmSeek(&m_impl->file, sample);
    // Read works out the sample numbers in its damage notes from m_decodeAt, so it moves only when
    // the decoder took the seek.
    if (result == 0) m_decodeAt = sample;
    return result;
}

int64_t OggStream::PcmTell() const {
    if (m_counting) return m_countPosition;
    if (!m_impl->open) return 0;
    return g_ov.pcmTell(&m_impl->file);
}

HRESULT OggStream::Read(void* buffer, uint32_t size, uint32_t* read) {
    if (!buffer || !read) return E_INVALIDARG;
    *read = 0;
    if (m_counting) {
        // A decode gives whole sample frames up to the end of the stream.
        const uint32_t frameBytes = 2 * static_cast<uint32_t>(m_channels);
        // In stereo a frame is 4 bytes: a request of 4096 bytes asks for 1024 frames, and with
        // 1000 left it reports 4000 bytes. A request of 10 bytes counts 2 frames, 8 bytes.
        const int64_t frames = std::min<int64_t>(size / frameBytes, m_countTotal - m_countPosition);
        m_countPosition += frames;
        *read = static_cast<uint32_t>(frames) * frameBytes;
        return S_OK;
    }
    if (!m_impl->open) return E_INVALIDARG;
    auto* out = static_cast<char*>(buffer);
    uint32_t done = 0;
    int32_t errors = 0;
    while (done < size) {
        int request = static_cast<int>(size - done < 4096 ? size - done : 4096);
        int bitstream = 0;
        // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. The decoder may
        // return less than was asked, hence the loop.
        long got = g_ov.read(&m_impl->file, out + done, request, 0, 2, 1, &bitstream);
        if (got == 0) {
            // The end of the stream; before the length its pages claim when pages are gone
            // (the decoder's own position then jumps to the end).
            const int64_t at = m_decodeAt + done / (2 * static_cast<uint32_t>(m_channels));
            const int64_t total = g_ov.pcmTotal(&m_impl->file, -1);
            if (at < total) {
                const std::string what = "its decode ends at sample " + std::to_string(at) +
                                         " of the " + std::to_string(total) +
                                         " its pages claim: the rest is not played";
                NoteDamagedFile(m_path.c_str(), what.c_str());
            }
            break;
        }
        if (got < 0) {
            // Data errors only: a request too small for one frame is refused as well.
            if (errors == 0 && (got == OV_HOLE || got == OV_EBADLINK)) {
                const std::string what =
                    std::string(got == OV_HOLE ? "a hole in its Ogg data" : "a broken Ogg link") +
                    " at sample " + std::to_string(m_decodeAt + done / (2 * m_channels)) +
                    ": the sound there is lost";
                NoteDamagedFile(m_path.c_str(), what.c_str());
            }
            // A gap in the data: asked again, but not for ever.
            if (++errors >= kOggMaxReadErrors) break;
            continue;
        }
        errors = 0;
        done += static_cast<uint32_t>(got);
    }
    *read = done;
    // Moved on only after the loop, since the notes above add done to the position at which this
    // read began. An early end is still S_OK; the short count is what tells the caller.
    m_decodeAt += done / (2 * static_cast<uint32_t>(m_channels));
    return S_OK;
}

bool OggStream::CountWithoutDecoding() {
    if (m_counting) return true;
    // Counting begins at position 0, so the decoder must stand there too.
    if (!m_impl->open || !g_ov.blockSize || m_path.empty() || g_ov.pcmTell(&m_impl->file) != 0)
        return false;
    // Blocks of two channels at most: a read's count is then whole frames of any request.
    if (m_channels < 1 || m_channels > 2) return false;
    std::vector<uint8_t> image;
    if (std::FILE* fp = plat::FileOpen(m_path.c_str(), false)) {
        const int32_t length = plat::FileLength(fp);
        if (length > 0) {
            image.resize(static_cast<size_t>(length));
            if (plat::FileRead(fp, image.data(), length) != length) image.clear();
        }
        plat::FileClose(fp);
    }
    vorbis_info* info = g_ov.info(&m_impl->file, -1);
    // info points into the decoder's state, so the pages have to be judged before Close. The
    // packet structure is only a wrapper around bytes of the image, which stays owned by the
    // vector.
    const int64_t vouched =
        OggVouchedLength(image.data(), image.size(), [info](const uint8_t* packet, size_t bytes) {
            ogg_packet op{};
            op.packet = const_cast<unsigned char*>(packet);
            op.bytes = static_cast<long>(bytes);
            return static_cast<int64_t>(g_ov.blockSize(info, &op));
        });
    const int64_t total = PcmTotal();
    // The two lengths must agree exactly, or counted reads would end at another sample than
    // decoded ones.
    if (vouched < 0 || vouched != total) return false;
    // Close wipes format, path and the counting flag, so the first two are saved across it and the
    // flag is set afterwards.
    const int32_t channels = m_channels, rate = m_rate;
    const std::string path = m_path;
    Close();
    m_channels = channels;
    m_rate = rate;
    m_path = path;
    m_counting = true;
    m_countTotal = total;
    m_countPosition = 0;
    return true;
}
