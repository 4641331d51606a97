#pragma once
// The Ogg Vorbis decoder, bound at run time: OggVorbis_Init opens the system's vorbisfile
// library and looks up the nine entry points the readers need; OggStream is one decoded
// file read through the program's own file callbacks.
#include "Sound/SoundResult.h"

#include <cstdint>
#include <memory>
#include <string>

// The shared library opened in place of the Windows decoder DLL.
inline constexpr const char* kVorbisFileLibrary = "libvorbisfile.so.3";

// Loads the library and its entry points "ov_open_callbacks", "ov_info", "ov_read",
// "ov_clear", "ov_pcm_total", "ov_pcm_seek", "ov_pcm_tell", "ov_time_seek" and
// "ov_time_tell": S_OK (also when already loaded), E_FAIL when the library or any name is
// missing. The block-size reader "vorbis_packet_blocksize" of the decoder's own codec
// library is looked up beside them; without it every stream decodes.
HRESULT OggVorbis_Init();
// Frees the library; every OggStream must be closed before.
void OggVorbis_Free();
bool OggVorbis_IsLoaded();
// Tests: the library file that OggVorbis_Init opens (null: kVorbisFileLibrary).
void OggVorbis_SetLibraryName(const char* name);

// Consecutive decoder errors after which a read treats the stream as ended: a corrupt
// stream would otherwise be retried for ever.
inline constexpr int32_t kOggMaxReadErrors = 64;

class OggStream {
public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Opens the file (a data path) and attaches the decoder: S_OK, E_INVALIDARG for a
    // missing library, a file that cannot be opened, a stream the decoder refuses, or one
    // without stream information or length.
    HRESULT Open(const char* path);
    // Detaches the decoder, which closes the file.
    void Close();
    bool IsOpen() const;

    int32_t Channels() const { return m_channels; }
    int32_t Rate() const { return m_rate; }
    // Samples per channel of the whole stream.
    int64_t PcmTotal() const;
    // 0 on success.
    int32_t PcmSeek(int64_t sample);
    int64_t PcmTell() const;
    // Up to size bytes of 16-bit signed little-endian samples in requests of at most 4096
    // bytes; *read is short only at the end of the stream (or after kOggMaxReadErrors
    // errors in a row).
    HRESULT Read(void* buffer, uint32_t size, uint32_t* read);

    // For a stream nobody hears: when the file's pages vouch for the length a decode would
    // deliver (OggVouchedLength) and it is PcmTotal, the decoder is closed and the stream
    // only counts from then on: reads give the byte counts a decode would and write
    // nothing, seeks and tells keep the position a decode would have. False (and the
    // decoder kept) for anything else, or once a read was made.
    bool CountWithoutDecoding();

private:
    friend class OggStreamProbe;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int32_t m_channels = 0;
    int32_t m_rate = 0;
    std::string m_path;
    // Samples per channel the decoder delivered from the last open or seek on.
    int64_t m_decodeAt = 0;
    bool m_counting = false;
    int64_t m_countTotal = 0;
    int64_t m_countPosition = 0;
};
