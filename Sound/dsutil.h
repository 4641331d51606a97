#pragma once
// DirectSound utility layer of the music channels: the device object with its primary
// format (CSoundManager), sounds of one or more identical buffers (CSoundBuffer) and the
// streaming buffer (CStreamingBuffer), a ring of blocks refilled from a CWaveReader each
// time the play cursor passes a block end. The streaming buffer records which stream
// position each block holds, so that a paused Ogg stream can be reopened where it stopped;
// that bookkeeping assumes 44100 Hz 16-bit stereo, whose blocks are kStreamBlockSamples.
#include "Platform/Sound/PlatEvent.h"
#include "Platform/Sound/PlatSound.h"
#include "Sound/CWaveReader.h"
#include "Sound/SoundResult.h"

#include <cstdint>
#include <string>

// Every failing platform or reader call of the layer passes here: the result comes back
// unchanged and nothing is shown. Tests may watch the calls.
HRESULT SoundReportError(const char* source, int32_t line, HRESULT hr, const char* text);
using SoundReportHook = void (*)(const char* source, int32_t line, HRESULT hr, const char* text);
void SoundSetReportHook(SoundReportHook hook);

// The device the manager creates: DirectSoundCreate8 on the default output unless tests
// put a factory of their own in place (null restores it).
using SoundDeviceFactory = plat::DsResult (*)(plat::SoundDevice** out);
void SoundSetDeviceFactory(SoundDeviceFactory factory);

inline constexpr uint32_t kStreamBlocks = 16;
inline constexpr uint32_t kStreamBlockSamples = 13781; // 5 s / 16 of 44100 Hz stereo
inline constexpr uint32_t kStreamBlockPlayed = 55000;  // bytes a preset block counts

class CStreamingBuffer;
class CSoundBuffer;

class CSoundManager {
public:
    CSoundManager() = default;
    // Releases the device and frees the decoder library.
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    HRESULT Initialize(void* window, uint32_t cooperativeLevel);
    HRESULT SetPrimaryBufferFormat(uint32_t channels, uint32_t rate, uint32_t bits);
    HRESULT CreateStreaming(CStreamingBuffer** out, const char* fileName, uint32_t flags,
                            const plat::DsGuid& algorithm3D, uint32_t blockCount,
                            uint32_t blockSize, plat::Event* event, int32_t loop);
    HRESULT CreateStatic(CSoundBuffer** out, const char* fileName, uint32_t flags,
                         const plat::DsGuid& algorithm3D, uint32_t bufferCount, plat::Event* event,
                         uint32_t notifyCount);
    plat::SoundDevice* GetDirectSound() const { return m_pDS; }

private:
    plat::SoundDevice* m_pDS = nullptr;
};

class CSoundBuffer {
public:
    // Takes the buffers (copied from the array) and the reader; fills the first buffer.
    CSoundBuffer(plat::SoundBuffer* const* buffers, uint32_t bufferSize, uint32_t count,
                 CWaveReader* reader, uint32_t creationFlags, int32_t loop);
    virtual ~CSoundBuffer();
    CSoundBuffer(const CSoundBuffer&) = delete;
    CSoundBuffer& operator=(const CSoundBuffer&) = delete;

    HRESULT FillBufferWithSound(plat::SoundBuffer* buffer, int32_t loop);
    HRESULT RestoreBuffer(plat::SoundBuffer* buffer, bool* restored);
    plat::SoundBuffer* GetFreeBuffer();
    plat::SoundBuffer* GetBuffer(uint32_t index) const;
    HRESULT Play(uint32_t priority, uint32_t playFlags, int32_t volume, int32_t frequency,
                 int32_t pan);
    HRESULT Stop();
    HRESULT Pause();
    bool IsPlaying() const;
    HRESULT SetVolume(int32_t volume, bool remember);
    HRESULT Rewind();
    // Nulls *out and gives E_NOINTERFACE: the platform's buffers have no 3-D control.
    HRESULT Get3DBufferInterface(uint32_t index, plat::SoundBuffer3D** out);

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    int32_t GetVolume() const { return m_volume; }
    int32_t GetPan() const { return m_pan; }

protected:
    friend class CSoundBufferProbe;

    uint8_t SilenceByte() const;
    // Restores a lost buffer and refills it from the reader start.
    HRESULT RestoreAndRefill(plat::SoundBuffer* buffer);
    // Stops every buffer and sets its position to 0.
    HRESULT StopBuffers();
    // Completes dst[got, len) after a short read: with loop the reader is rewound to the
    // reader start and read on until len bytes are there, otherwise (or when a rewind
    // yields nothing, so that a broken rewind cannot spin for ever) the rest is silence.
    // True when the data ended in silence.
    bool FillRest(uint8_t* dst, uint32_t len, uint32_t got, int32_t loop);

    plat::SoundBuffer** m_apDSBuffer = nullptr;
    uint32_t m_dwDSBufferSize = 0;
    CWaveReader* m_reader = nullptr;
    uint32_t m_dwNumBuffers = 0;
    uint32_t m_dwCreationFlags = 0;
    plat::SoundBuffer* m_current = nullptr;
    uint32_t m_priority = 0;
    uint32_t m_playFlags = 0;
    int32_t m_frequency = 0;
    uint32_t m_startOffset = 0;
    uint32_t m_readerStart = 0;
    int32_t m_state = 0; // 0 stopped, 1 playing, 2 paused
    int32_t m_loop = 0;
    int32_t m_volume = 0;
    int32_t m_pan = 0;
};

// A resume point: played bytes, stream sample position and ring offset.
struct StreamResumePoint {
    uint32_t played = 0;
    uint32_t readerPosition = 0;
    uint32_t ringOffset = 0;
};

// What a pause of an Ogg stream records, from the play cursor, the decoder's position and
// the block bookkeeping; true when the stream is finished and should be stopped instead.
struct StreamPauseInput {
    uint32_t rate = 0;
    int64_t decoderPosition = 0; // ov_pcm_tell
    uint32_t cursor = 0;
    uint32_t blockSize = 0;
    uint32_t streamSamples = 0;
    bool loop = false;
    const uint32_t* blockPosition = nullptr; // kStreamBlocks entries each
    const uint32_t* blockPlayed = nullptr;
};
bool DecideStreamResumePoint(const StreamPauseInput& in, StreamResumePoint* out);

class CStreamingBuffer : public CSoundBuffer {
public:
    CStreamingBuffer(plat::SoundBuffer* buffer, uint32_t ringSize, CWaveReader* reader,
                     uint32_t blockSize, int32_t loop);

    HRESULT HandleWaveStreamNotification(int32_t loop);
    HRESULT Reset();
    bool SavePosition();
    void SetSavedPosition(uint32_t played, uint32_t readerPosition, uint32_t ringOffset);
    void GetSavedPosition(uint32_t* played, uint32_t* readerPosition, uint32_t* ringOffset) const;
    void InitBlockPositions();

    uint32_t GetNextWrite() const { return m_nextWrite; }
    uint32_t GetPlayed() const { return m_played; }

    // The name the channel was opened with, kept whole so that a resume reopens that file.
    std::string m_fileName;

private:
    friend class CStreamingBufferProbe;

    uint32_t m_lastPlayCursor = 0;
    uint32_t m_played = 0;
    uint32_t m_blockSize = 0;
    uint32_t m_nextWrite = 0;
    bool m_atEnd = false;
    uint32_t m_savedPlayed = 0;
    uint32_t m_savedReaderPosition = 0;
    uint32_t m_streamSamples = 0;
    uint32_t m_savedRingOffset = 0;
    uint32_t m_blockPosition[kStreamBlocks] = {};
    uint32_t m_blockPlayed[kStreamBlocks] = {};
};
