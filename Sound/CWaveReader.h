#pragma once
// PCM for the DirectSound utility layer from an Ogg Vorbis file (decoded to 16-bit samples,
// rewindable to any sample), a RIFF WAV file, or a memory block; and the writer of WAV
// files. The file name's extension (".ogg", any case) picks the decoder.
#include "Platform/Sound/PlatSound.h"
#include "Platform/Sound/PlatWave.h"
#include "Sound/OggVorbis.h"
#include "Sound/SoundResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint32_t WAVEFILE_READ = 1;
inline constexpr uint32_t WAVEFILE_WRITE = 2;

// True when name ends in ".ogg", without regard to case.
bool HasOggExtension(const char* name);

class CWaveReader {
public:
    CWaveReader();
    ~CWaveReader();
    CWaveReader(const CWaveReader&) = delete;
    CWaveReader& operator=(const CWaveReader&) = delete;

    // Read: an Ogg or WAV file (a data path). Write: a WAV file of the given format.
    HRESULT Open(const char* name, const plat::WAVEFORMATEX* format, uint32_t mode);
    // Reads from the caller's block in the caller's format (mode WAVEFILE_READ only).
    HRESULT OpenFromMemory(const uint8_t* data, uint32_t size, const plat::WAVEFORMATEX* format,
                           uint32_t mode);
    HRESULT Close();

    // Up to size bytes into buffer; *read gets the count, *position (when given) the
    // sample position the read started from (Ogg; 0 for the other sources).
    HRESULT Read(uint8_t* buffer, uint32_t size, uint32_t* read, uint32_t* position = nullptr);
    HRESULT Write(uint32_t size, const uint8_t* data, uint32_t* written);
    // Ogg: to sample position (per channel); WAV and memory: back to the first byte.
    HRESULT ResetFile(uint32_t position);
    uint32_t GetSize() const { return m_size; }

    // The PCM format (null before a successful open).
    const plat::WAVEFORMATEX* GetFormat() const { return m_pwfx; }
    // The file a read opened, for the reports; empty for a memory block.
    const std::string& GetName() const { return m_name; }
    // The decoder while an Ogg file is open, else null.
    OggStream* GetOgg() { return m_oggOpen ? &m_ogg : nullptr; }
    // Before the first read of a stream nobody hears: an Ogg file whose length its pages
    // vouch for is only counted from then on (OggStream::CountWithoutDecoding); true then.
    bool CountWithoutDecoding() { return m_isOgg && m_oggOpen && m_ogg.CountWithoutDecoding(); }

private:
    friend class CWaveReaderProbe;

    HRESULT ReadMMIO();
    HRESULT WriteMMIO(const plat::WAVEFORMATEX* format);
    void FreeFormat();

    const plat::WAVEFORMATEX* m_pwfx = nullptr; // m_ownFormat, or the memory block's
    plat::WAVEFORMATEX m_ownFormat;
    std::vector<uint8_t> m_formatExtra;
    plat::MmioFile* m_hmmio = nullptr;
    plat::MMCKINFO m_ck;     // "data"; its size counts down while reading
    plat::MMCKINFO m_ckRiff; // "RIFF" / "WAVE"
    uint32_t m_size = 0;
    uint32_t m_mode = 0;
    bool m_fromMemory = false;
    const uint8_t* m_memData = nullptr;
    const uint8_t* m_memCursor = nullptr;
    uint32_t m_memSize = 0;
    bool m_isOgg = false;
    bool m_oggOpen = false;
    OggStream m_ogg;
    std::string m_name;
    // Write mode: the image is built here and written out by Close.
    std::string m_writePath;
    std::vector<uint8_t> m_writeImage;
    size_t m_writeRiffSize = 0; // offsets of the size fields to settle at close
    size_t m_writeFactData = 0;
    size_t m_writeDataSize = 0;
};
