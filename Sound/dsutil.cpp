/*
 * Creates DirectSound buffers for sound files and plays them, either whole with several buffers
 * per sound or as a ring refilled block by block. CSoundManager opens the device and hands each
 * new sound its buffers and reader, which the sound then owns. A streaming sound fills its ring
 * when constructed; after that each HandleWaveStreamNotification refills one block and counts the
 * bytes played. For a pause, SavePosition has to read the cursor before Pause sets it back to 0,
 * and SetSavedPosition then chooses where Reset and Play begin again.
 */
#include "Sound/dsutil.h"

#include "Platform/PlatTime.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SRand.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr const char* kSource = "Sound\\dsutil";

// A macro, so that __LINE__ is the failing line; its value is the result code, which lets a caller
// return it directly.
#define DSUTIL_REPORT(hr, text) SoundReportError(kSource, __LINE__, (hr), (text))
// The same for a failure of a reader's file, which the report then names.
#define DSUTIL_REPORT_FILE(hr, text, reader) ReportFile(__LINE__, (hr), (text), (reader))

std::atomic<SoundReportHook> g_reportHook{nullptr};
std::atomic<SoundDeviceFactory> g_deviceFactory{nullptr};

// Restore attempts of a lost buffer, 10 ms apart, before the restore counts as failed.
constexpr int kRestoreAttempts = 100;

// The first failure of a series of calls, else S_OK.
void KeepFailure(HRESULT& hr, HRESULT r) {
    if (FAILED(r) && SUCCEEDED(hr)) hr = r;
}

plat::DsResult CreateDefaultDevice(plat::SoundDevice** out) {
    return plat::DirectSoundCreate8(nullptr, out, nullptr);
}

HRESULT ReportFile(int32_t line, HRESULT hr, const char* text, const CWaveReader* reader) {
    char named[320];
    std::snprintf(named, sizeof named, "%s: %s", text,
                  reader && !reader->GetName().empty() ? reader->GetName().c_str() : "(memory)");
    return SoundReportError(kSource, line, hr, named);
}

} // namespace

HRESULT SoundReportError(const char* source, int32_t line, HRESULT hr, const char* text) {
    // The game's log is safe from the sound threads too: a missing or damaged music or
    // voice file is silence, and this line is all that says why.
    DebugPrintf("%s(%d) : %s (%08x)\n", source ? source : "", int(line), text ? text : "",
                static_cast<uint32_t>(hr));
    // Loaded once into a local, so a hook cleared at the same moment cannot turn null between the
    // test and the call. It runs on the thread that reports.
    if (SoundReportHook hook = g_reportHook.load()) hook(source, line, hr, text);
    return hr;
}

void SoundSetReportHook(SoundReportHook hook) {
    g_reportHook.store(hook);
}

void SoundSetDeviceFactory(SoundDeviceFactory factory) {
    g_deviceFactory.store(factory);
}

// ---- CSoundManager ----

CSoundManager::~CSoundManager() {
    if (m_pDS) m_pDS->Release();
    m_pDS = nullptr;
    OggVorbis_Free();
}

HRESULT CSoundManager::Initialize(void* window, uint32_t cooperativeLevel) {
    if (m_pDS) m_pDS->Release();
    m_pDS = nullptr;
    SoundDeviceFactory factory = g_deviceFactory.load();
    HRESULT hr = (factory ? factory : CreateDefaultDevice)(&m_pDS);
    // A factory that reports success but gives no device counts as a failure too, with E_FAIL.
    if (FAILED(hr) || !m_pDS) {
        m_pDS = nullptr;
        return DSUTIL_REPORT(FAILED(hr) ? hr : E_FAIL, "DirectSoundCreate8");
    }
    hr = m_pDS->SetCooperativeLevel(window, cooperativeLevel);
    if (FAILED(hr)) {
        char text[96];
        std::snprintf(text, sizeof text, "SetCooperativeLevel: (%08x) (%08x)",
                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)), cooperativeLevel);
        return DSUTIL_REPORT(hr, text);
    }
    return S_OK;
}

HRESULT CSoundManager::SetPrimaryBufferFormat(uint32_t channels, uint32_t rate, uint32_t bits) {
    if (!m_pDS) return CO_E_NOTINITIALIZED;
    plat::DSBUFFERDESC desc;
    desc.dwSize = plat::kDsBufferDescSize;
    desc.dwFlags = plat::DSBCAPS_PRIMARYBUFFER;
    // DirectSound wants size 0 and no format for the primary buffer; SetFormat gives the format
    // afterwards.
    desc.dwBufferBytes = 0;
    desc.lpwfxFormat = nullptr;
    plat::SoundBuffer* primary = nullptr;
    HRESULT hr = m_pDS->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "CreateSoundBuffer");
    plat::WAVEFORMATEX wfx;
    wfx.wFormatTag = plat::WAVE_FORMAT_PCM;
    wfx.nChannels = static_cast<uint16_t>(channels);
    wfx.nSamplesPerSec = rate;
    wfx.wBitsPerSample = static_cast<uint16_t>(bits);
    // For 2 channels of 16 bits at 44100 Hz: 16 / 8 * 2 = 4 bytes a frame, then 4 * 44100 = 176400
    // bytes a second.
    wfx.nBlockAlign = static_cast<uint16_t>(bits / 8 * channels);
    wfx.nAvgBytesPerSec = wfx.nBlockAlign * rate;
    hr = primary->SetFormat(&wfx);
    primary->Release();
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "SetFormat");
    hr = OggVorbis_Init();
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "OggVorbis_Init");
    return S_OK;
}

// On success the new sound owns the buffer and the reader; on failure whatever was made so far is
// released here.
HRESULT CSoundManager::CreateStreaming(CStreamingBuffer** out, const char* fileName, uint32_t flags,
                                       const plat::DsGuid& algorithm3D, uint32_t blockCount,
                                       uint32_t blockSize, plat::Event* event, int32_t loop) {
    if (!m_pDS) return CO_E_NOTINITIALIZED;
    if (!fileName || !out || !event) return E_INVALIDARG;
    // The ring and its notifications need at least one block of whole bytes.
    if (blockCount == 0 || blockCount > kStreamBlocks || blockSize == 0) return E_INVALIDARG;
    auto* reader = new (std::nothrow) CWaveReader;
    if (!reader) return E_OUTOFMEMORY;
    HRESULT hr = reader->Open(fileName, nullptr, WAVEFILE_READ);
    if (FAILED(hr)) {
        delete reader;
        return hr;
    }
    // What nobody hears need not be decoded, when the stream's length is sure without it.
    if (!m_pDS->IsMixed()) reader->CountWithoutDecoding();
    plat::DSBUFFERDESC desc;
    desc.dwSize = plat::kDsBufferDescSize;
    desc.dwFlags = flags | plat::DSBCAPS_CTRLPOSITIONNOTIFY | plat::DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = blockCount * blockSize;
    desc.lpwfxFormat = reader->GetFormat();
    desc.guid3DAlgorithm = algorithm3D;
    plat::SoundBuffer* buffer = nullptr;
    hr = m_pDS->CreateSoundBuffer(&desc, &buffer, nullptr);
    if (FAILED(hr)) {
        delete reader;
        return DSUTIL_REPORT(hr, "CreateSoundBuffer");
    }
    plat::DSBPOSITIONNOTIFY notes[kStreamBlocks];
    for (uint32_t i = 0; i < blockCount; ++i) {
        // The last byte of each block: with blocks of 1000 bytes the offsets are 999, 1999, 2999
        // and so on. The event thus fires when a block has been played and may be overwritten.
        notes[i].dwOffset = blockSize * i + blockSize - 1;
        notes[i].hEventNotify = event;
    }
    hr = buffer->SetNotificationPositions(blockCount, notes);
    if (FAILED(hr)) {
        buffer->Release();
        delete reader;
        return DSUTIL_REPORT(hr, "SetNotificationPositions");
    }
    *out = new (std::nothrow)
        CStreamingBuffer(buffer, blockCount * blockSize, reader, blockSize, loop);
    if (!*out) {
        buffer->Release();
        delete reader;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CSoundManager::CreateStatic(CSoundBuffer** out, const char* fileName, uint32_t flags,
                                    const plat::DsGuid& algorithm3D, uint32_t bufferCount,
                                    plat::Event* event, uint32_t notifyCount) {
    if (!m_pDS) return CO_E_NOTINITIALIZED;
    if (!fileName || !out || bufferCount == 0) return E_INVALIDARG;
    // The trailing () makes every pointer null, so that fail can tell the buffers made from those
    // not yet made.
    auto* buffers = new (std::nothrow) plat::SoundBuffer*[bufferCount]();
    auto* reader = new (std::nothrow) CWaveReader;
    if (!buffers || !reader) {
        delete[] buffers;
        delete reader;
        return E_OUTOFMEMORY;
    }
    HRESULT result = S_OK;
    auto fail = [&](HRESULT hr) {
        for (uint32_t i = 0; i < bufferCount; ++i)
            if (buffers[i]) buffers[i]->Release();
        delete[] buffers;
        delete reader;
        return hr;
    };
    HRESULT hr = reader->Open(fileName, nullptr, WAVEFILE_READ);
    if (FAILED(hr)) return fail(hr);
    const uint32_t size = reader->GetSize();
    if (size == 0) return fail(E_FAIL);
    plat::DSBUFFERDESC desc;
    desc.dwSize = plat::kDsBufferDescSize;
    desc.dwFlags = flags;
    desc.dwBufferBytes = size;
    desc.lpwfxFormat = reader->GetFormat();
    desc.guid3DAlgorithm = algorithm3D;
    hr = m_pDS->CreateSoundBuffer(&desc, &buffers[0], nullptr);
    // A success code, so FAILED lets it pass; it is kept apart because hr is overwritten below and
    // the caller still has to get it.
    if (hr == DS_NO_VIRTUALIZATION) result = DS_NO_VIRTUALIZATION;
    if (FAILED(hr)) return fail(DSUTIL_REPORT(hr, "CreateSoundBuffer"));
    for (uint32_t i = 1; i < bufferCount; ++i) {
        // DirectSound does not duplicate a buffer with effect control, so such buffers are created
        // one by one.
        hr = (flags & plat::DSBCAPS_CTRLFX) ? m_pDS->CreateSoundBuffer(&desc, &buffers[i], nullptr)
                                            : m_pDS->DuplicateSoundBuffer(buffers[0], &buffers[i]);
        if (FAILED(hr)) return fail(DSUTIL_REPORT(hr, "DuplicateSoundBuffer"));
    }
    if (event) {
        const plat::WAVEFORMATEX* wfx = reader->GetFormat();
        uint32_t offset = wfx->nBlockAlign * notifyCount * wfx->nChannels;
        plat::DSBPOSITIONNOTIFY note;
        // The cursor cannot reach an offset at or past the end, so the event is tied to the stop
        // instead: with a size of 8000, offset 7999 stays and 8000 becomes DSBPN_OFFSETSTOP.
        note.dwOffset = offset < size ? offset : plat::DSBPN_OFFSETSTOP;
        note.hEventNotify = event;
        hr = buffers[0]->SetNotificationPositions(1, &note);
        if (FAILED(hr)) {
            char text[320];
            std::snprintf(text, sizeof text, "SetNotificationPositions: [%s] %d * %d = %d ",
                          fileName, int(notifyCount), int(wfx->nBlockAlign), int(offset));
            return fail(DSUTIL_REPORT(hr, text));
        }
    }
    *out = new (std::nothrow) CSoundBuffer(buffers, size, bufferCount, reader, flags, 0);
    // The sound now owns the buffers and the reader; only when none was made does fail still
    // release them.
    if (!*out) return fail(E_OUTOFMEMORY);
    delete[] buffers; // the sound copied the array
    return result;
}

// ---- CSoundBuffer ----

CSoundBuffer::CSoundBuffer(plat::SoundBuffer* const* buffers, uint32_t bufferSize, uint32_t count,
                           CWaveReader* reader, uint32_t creationFlags, int32_t loop)
    : m_dwDSBufferSize(bufferSize), m_reader(reader), m_dwNumBuffers(count),
      m_dwCreationFlags(creationFlags), m_loop(loop) {
    m_apDSBuffer = new (std::nothrow) plat::SoundBuffer*[count];
    if (!m_apDSBuffer) {
        // Without the array the sound owns nothing: it plays nothing and releases all.
        for (uint32_t i = 0; i < count; ++i)
            if (buffers[i]) buffers[i]->Release();
        m_dwNumBuffers = 0;
        return;
    }
    std::copy(buffers, buffers + count, m_apDSBuffer);
    // Buffers duplicated from the first share its sample memory, so this one fill serves them too.
    FillBufferWithSound(m_apDSBuffer[0], loop);
}

CSoundBuffer::~CSoundBuffer() {
    for (uint32_t i = 0; i < m_dwNumBuffers; ++i)
        if (m_apDSBuffer[i]) m_apDSBuffer[i]->Release();
    delete[] m_apDSBuffer;
    delete m_reader;
}

uint8_t CSoundBuffer::SilenceByte() const {
    const plat::WAVEFORMATEX* wfx = m_reader ? m_reader->GetFormat() : nullptr;
    // 8-bit PCM is unsigned with its middle at 0x80; 16-bit PCM is signed, so its silence is 0.
    return wfx && wfx->wBitsPerSample == 8 ? 0x80 : 0;
}

// Completes a block of which got bytes are read. With loop it rewinds and reads on until the block
// is full: a 30-byte sound in a block of 100 adds 30, 30 and 10 bytes to the first 30. A rewind
// that fails or gives nothing leaves the loop, so it cannot spin. Returns true when silence had to
// be written, which the callers take as the end of the sound.
bool CSoundBuffer::FillRest(uint8_t* dst, uint32_t len, uint32_t got, int32_t loop) {
    while (got < len && loop) {
        uint32_t n = 0;
        if (FAILED(m_reader->ResetFile(m_readerStart)) ||
            FAILED(m_reader->Read(dst + got, len - got, &n)) || n == 0)
            break;
        got += n;
    }
    if (got >= len) return false;
    std::memset(dst + got, SilenceByte(), len - got);
    return true;
}

HRESULT CSoundBuffer::FillBufferWithSound(plat::SoundBuffer* buffer, int32_t loop) {
    if (!buffer || !m_reader) return CO_E_NOTINITIALIZED;
    HRESULT hr = RestoreBuffer(buffer, nullptr);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "RestoreBuffer");
    void* p = nullptr;
    uint32_t bytes = 0;
    hr = buffer->Lock(0, m_dwDSBufferSize, &p, &bytes, nullptr, nullptr, 0);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "Lock");
    auto* dst = static_cast<uint8_t*>(p);
    m_reader->ResetFile(m_readerStart);
    uint32_t got = 0;
    hr = m_reader->Read(dst, bytes, &got);
    if (FAILED(hr)) {
        buffer->Unlock(p, bytes, nullptr, 0);
        return DSUTIL_REPORT_FILE(hr, "Read", m_reader);
    }
    if (got == 0) {
        std::memset(dst, SilenceByte(), bytes);
    } else if (FillRest(dst, bytes, got, loop)) {
        loop = 0; // a rewind that gives nothing ends the looping
    }
    buffer->Unlock(p, bytes, nullptr, 0);
    m_loop = loop;
    return S_OK;
}

// S_FALSE, a success code, means the buffer was not lost. S_OK means it was lost and has its
// memory back but not its samples, so the caller must fill it again. The retries sleep on the
// calling thread, about 100 * 10 ms = 1 second if each one fails.
HRESULT CSoundBuffer::RestoreBuffer(plat::SoundBuffer* buffer, bool* restored) {
    if (!buffer) return CO_E_NOTINITIALIZED;
    if (restored) *restored = false;
    uint32_t status = 0;
    HRESULT hr = buffer->GetStatus(&status);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "GetStatus");
    if (!(status & plat::DSBSTATUS_BUFFERLOST)) return S_FALSE;
    for (int i = 0; i < kRestoreAttempts; ++i) {
        hr = buffer->Restore();
        if (SUCCEEDED(hr)) {
            if (restored) *restored = true;
            return S_OK;
        }
        plat::Sleep(10);
    }
    return DSUTIL_REPORT(hr, "Restore");
}

HRESULT CSoundBuffer::RestoreAndRefill(plat::SoundBuffer* buffer) {
    bool restored = false;
    HRESULT hr = RestoreBuffer(buffer, &restored);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "RestoreBuffer");
    if (restored) {
        hr = FillBufferWithSound(buffer, 0);
        if (FAILED(hr)) return DSUTIL_REPORT(hr, "FillBufferWithSound");
    }
    return S_OK;
}

plat::SoundBuffer* CSoundBuffer::GetFreeBuffer() {
    if (!m_apDSBuffer || m_dwNumBuffers == 0) return nullptr;
    for (uint32_t i = 0; i < m_dwNumBuffers; ++i) {
        uint32_t status = 0;
        if (m_apDSBuffer[i] && SUCCEEDED(m_apDSBuffer[i]->GetStatus(&status)) &&
            !(status & plat::DSBSTATUS_PLAYING)) {
            m_current = m_apDSBuffer[i];
            return m_current;
        }
    }
    // All are playing, so a random one is taken over. The cast keeps the index in range even for a
    // negative Rand().
    m_current = m_apDSBuffer[static_cast<uint32_t>(Rand()) % m_dwNumBuffers];
    return m_current;
}

plat::SoundBuffer* CSoundBuffer::GetBuffer(uint32_t index) const {
    if (!m_apDSBuffer || index >= m_dwNumBuffers) return nullptr;
    return m_apDSBuffer[index];
}

HRESULT CSoundBuffer::Play(uint32_t priority, uint32_t playFlags, int32_t volume, int32_t frequency,
                           int32_t pan) {
    plat::SoundBuffer* buffer = GetFreeBuffer();
    if (!buffer) return DSUTIL_REPORT(E_FAIL, "GetFreeBuffer");
    HRESULT hr = RestoreAndRefill(buffer);
    if (FAILED(hr)) return hr;
    // DirectSound refuses a control the buffer was not created with, so each is set only where the
    // creation flags allow it. A frequency of -1 leaves the rate alone.
    if (m_dwCreationFlags & plat::DSBCAPS_CTRLVOLUME) buffer->SetVolume(volume);
    if (frequency != -1 && (m_dwCreationFlags & plat::DSBCAPS_CTRLFREQUENCY))
        buffer->SetFrequency(static_cast<uint32_t>(frequency));
    if (m_dwCreationFlags & plat::DSBCAPS_CTRLPAN) buffer->SetPan(pan);
    m_priority = priority;
    m_playFlags = playFlags;
    m_frequency = frequency;
    m_volume = volume;
    m_pan = pan;
    // States are 0 stopped, 1 playing and 2 paused. A sound that runs out by itself stays at 1, so
    // IsPlaying has to ask the buffers.
    m_state = 1;
    // Without a chosen start the buffer plays from where it stands; otherwise it begins at the
    // saved ring offset.
    if (m_readerStart != 0 || m_startOffset != 0) buffer->SetCurrentPosition(m_startOffset);
    return buffer->Play(0, priority, playFlags);
}

HRESULT CSoundBuffer::StopBuffers() {
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < m_dwNumBuffers; ++i) {
        // A buffer that fails does not keep the others from stopping; the first failure is
        // returned.
        KeepFailure(hr, m_apDSBuffer[i]->Stop());
        m_apDSBuffer[i]->SetCurrentPosition(0);
    }
    return hr;
}

HRESULT CSoundBuffer::Stop() {
    if (!m_apDSBuffer) return CO_E_NOTINITIALIZED;
    if (m_state == 0) return S_OK;
    m_state = 0;
    return StopBuffers();
}

HRESULT CSoundBuffer::Pause() {
    if (!m_apDSBuffer) return CO_E_NOTINITIALIZED;
    if (m_state != 1) return S_OK;
    // The resume point lives in the streaming buffer's bookkeeping, not in the position.
    m_state = 2;
    return StopBuffers();
}

bool CSoundBuffer::IsPlaying() const {
    // A paused sound counts as playing although its buffers are stopped.
    if (m_state == 2) return true;
    for (uint32_t i = 0; i < m_dwNumBuffers; ++i) {
        uint32_t status = 0;
        if (m_apDSBuffer[i] && SUCCEEDED(m_apDSBuffer[i]->GetStatus(&status)) &&
            (status & plat::DSBSTATUS_PLAYING))
            return true;
    }
    return false;
}

HRESULT CSoundBuffer::SetVolume(int32_t volume, bool remember) {
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < m_dwNumBuffers; ++i)
        KeepFailure(hr, m_apDSBuffer[i]->SetVolume(volume));
    if (remember) m_volume = volume;
    return hr;
}

HRESULT CSoundBuffer::Rewind() {
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < m_dwNumBuffers; ++i)
        KeepFailure(hr, m_apDSBuffer[i]->SetCurrentPosition(0));
    m_state = 0;
    return hr;
}

HRESULT CSoundBuffer::Get3DBufferInterface(uint32_t, plat::SoundBuffer3D** out) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
}

// ---- CStreamingBuffer ----

CStreamingBuffer::CStreamingBuffer(plat::SoundBuffer* buffer, uint32_t ringSize,
                                   CWaveReader* reader, uint32_t blockSize, int32_t loop)
    : CSoundBuffer(&buffer, ringSize, 1, reader, plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME,
                   loop),
      m_blockSize(blockSize) {}

// Refills the next block of the ring. Calls must come less than one turn of the ring apart: the
// cursor shows the distance played only within a turn, so a whole missed turn would be lacking in
// m_played.
HRESULT CStreamingBuffer::HandleWaveStreamNotification(int32_t loop) {
    plat::SoundBuffer* buffer = GetBuffer(0);
    if (!buffer || !m_reader || m_blockSize == 0) return CO_E_NOTINITIALIZED;
    bool restored = false;
    HRESULT hr = RestoreBuffer(buffer, &restored);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "RestoreBuffer");
    if (restored) return FillBufferWithSound(buffer, 0);

    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    hr = buffer->Lock(m_nextWrite, m_blockSize, &p1, &n1, &p2, &n2, 0);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "Lock");
    // A second part means the block crosses the ring's end, which whole blocks in a ring of whole
    // blocks do not do.
    if (p2) {
        buffer->Unlock(p1, n1, p2, n2);
        return E_UNEXPECTED;
    }
    auto* dst = static_cast<uint8_t*>(p1);
    const uint32_t b = (m_nextWrite / m_blockSize) % kStreamBlocks;
    // Noted before this call adds the cursor's move, so it is the count as of the refill before.
    // SavePosition later looks both tables up by ring block.
    m_blockPlayed[b] = m_played;
    uint32_t got = 0;
    if (!m_atEnd) {
        hr = m_reader->Read(dst, n1, &got, &m_blockPosition[b]);
        if (FAILED(hr)) {
            buffer->Unlock(p1, n1, nullptr, 0);
            return DSUTIL_REPORT_FILE(hr, "Read", m_reader);
        }
    } else {
        // Blocks after the end hold silence and are marked with the stream's full length; got is
        // set to n1 so that FillRest is not called.
        m_blockPosition[b] = m_streamSamples;
        std::memset(dst, SilenceByte(), n1);
        got = n1;
    }
    if (got < n1 && FillRest(dst, n1, got, loop)) m_atEnd = true;
    buffer->Unlock(p1, n1, nullptr, 0);

    uint32_t cursor = 0;
    hr = buffer->GetCurrentPosition(&cursor, nullptr);
    if (FAILED(hr)) return DSUTIL_REPORT(hr, "GetCurrentPosition");
    // The cursor may have wrapped: in a ring of 1000 bytes, 900 to 950 is 50 played, while 900 to
    // 100 is 1000 - 900 + 100 = 200.
    m_played += cursor >= m_lastPlayCursor ? cursor - m_lastPlayCursor
                                           : m_dwDSBufferSize - m_lastPlayCursor + cursor;
    m_lastPlayCursor = cursor;
    // m_atEnd only says that the last data is written. Much of it may still be unheard, so the
    // buffer plays on until the bytes played reach the sound's size.
    if (m_atEnd && m_reader->GetSize() <= m_played) buffer->Stop();
    m_nextWrite = (m_nextWrite + m_blockSize) % m_dwDSBufferSize;
    return S_OK;
}

HRESULT CStreamingBuffer::Reset() {
    plat::SoundBuffer* buffer = GetBuffer(0);
    if (!buffer || !m_reader) return CO_E_NOTINITIALIZED;
    m_lastPlayCursor = 0;
    // The count goes on from the saved bytes, because the end is found by comparing it with the
    // size of the whole sound.
    m_played = m_savedPlayed;
    m_nextWrite = 0;
    m_atEnd = false;
    m_state = 0;
    HRESULT hr = RestoreAndRefill(buffer);
    if (FAILED(hr)) return hr;
    // The refill above may have moved the reader, so it is set to its start only afterwards.
    hr = m_reader->ResetFile(m_readerStart);
    if (FAILED(hr)) return DSUTIL_REPORT_FILE(hr, "ResetFile", m_reader);
    // SavePosition works from this total, so Reset has to run before it.
    if (OggStream* ogg = m_reader->GetOgg())
        m_streamSamples = static_cast<uint32_t>(ogg->PcmTotal());
    return buffer->SetCurrentPosition(0);
}

// Finds where a paused stream goes on: the sample to read from, the byte offset into the refilled
// ring and the played count to continue with. The decoder runs ahead of the cursor, so the first
// question is whether it has already reached the end. Returns true only when the stream counts as
// finished.
bool DecideStreamResumePoint(const StreamPauseInput& in, StreamResumePoint* out) {
    // At 44100 Hz this is 211680 samples, a little under the 220496 of the ring, so a stream up to
    // this length fits in whole.
    const int64_t limit = static_cast<int64_t>(in.rate * 4.8);
    const int64_t samples = in.streamSamples;
    out->ringOffset = 0;
    uint32_t b = in.blockSize ? (in.cursor / in.blockSize) % kStreamBlocks : 0;
    const uint32_t n = (b + 1) % kStreamBlocks;
    // Positions rise around the ring except where the newest block meets the oldest. A later
    // position here than in the next block means this one is already refilled, and the next holds
    // what is due to be heard.
    if (in.blockPosition[b] > in.blockPosition[n]) b = n;
    out->readerPosition = in.blockPosition[b];
    out->played = in.blockPlayed[b];
    const int64_t pos = out->readerPosition;
    constexpr int64_t kSevenBlocks = 7 * int64_t(kStreamBlockSamples);             // 96467
    constexpr int64_t kRingSamples = kStreamBlocks * int64_t(kStreamBlockSamples); // 220496
    // The decoder still has data, so the start of the chosen block is enough and the offset stays
    // 0. For a looping stream of 1000000 samples, a block at 903533 or later goes back to the
    // default point instead.
    if (in.decoderPosition < samples) {
        // Close to the end of a looping stream the ring already holds its start again.
        if (in.loop && pos >= samples - kSevenBlocks) *out = StreamResumePoint{};
        return false;
    }
    // A stream this short lies in the ring from offset 0, so reading it again from the start puts
    // the same samples under the old cursor. A looping stream takes this way too.
    if (in.decoderPosition <= limit || in.loop) {
        out->readerPosition = 0;
        out->played = 0;
        out->ringOffset = in.cursor;
        return false;
    }
    // At most one block is left, which counts as finished.
    if (pos >= samples - int64_t(kStreamBlockSamples)) {
        out->readerPosition = in.streamSamples;
        out->ringOffset = 0;
        return true;
    }
    // The ring is to hold the stream's last 220496 samples, with play starting inside it. For
    // 1000000 samples start is 779504; a block at 900000, with 55124 bytes a block (4 a sample),
    // gives offset 120496 * 4 = 481984. A stream no longer than the ring keeps the block's
    // position and offset 0.
    if (samples > kRingSamples) {
        const int64_t start = samples - kRingSamples;
        const double offset =
            static_cast<double>(pos - start) * (in.blockSize / double(kStreamBlockSamples));
        // The offset must name a byte of the ring.
        const double ring = double(in.blockSize) * kStreamBlocks;
        out->ringOffset = offset > 0 && offset < ring ? static_cast<uint32_t>(offset) : 0;
        out->readerPosition = static_cast<uint32_t>(start);
        out->played = 0;
    }
    return false;
}

// Only records the point and leaves the start of reader and buffer alone. False means unfinished,
// or no Ogg decoder or buffer, and then the saved values stay as they were.
bool CStreamingBuffer::SavePosition() {
    OggStream* ogg = m_reader ? m_reader->GetOgg() : nullptr;
    plat::SoundBuffer* buffer = GetBuffer(0);
    if (!ogg || !buffer) return false;
    StreamPauseInput in;
    in.rate = m_reader->GetFormat()->nSamplesPerSec;
    in.decoderPosition = ogg->PcmTell();
    buffer->GetCurrentPosition(&in.cursor, nullptr);
    in.blockSize = m_blockSize;
    in.streamSamples = m_streamSamples;
    in.loop = m_loop != 0;
    in.blockPosition = m_blockPosition;
    in.blockPlayed = m_blockPlayed;
    StreamResumePoint point;
    bool finished = DecideStreamResumePoint(in, &point);
    m_savedPlayed = point.played;
    m_savedReaderPosition = point.readerPosition;
    m_savedRingOffset = point.ringOffset;
    return finished;
}

// Unlike SavePosition this also moves the real start: Play begins at m_startOffset, while Reset,
// whole fills and loop rewinds go to m_readerStart.
void CStreamingBuffer::SetSavedPosition(uint32_t played, uint32_t readerPosition,
                                        uint32_t ringOffset) {
    m_startOffset = ringOffset;
    m_readerStart = readerPosition;
    m_savedPlayed = played;
    m_savedReaderPosition = readerPosition;
    m_savedRingOffset = ringOffset;
}

void CStreamingBuffer::GetSavedPosition(uint32_t* played, uint32_t* readerPosition,
                                        uint32_t* ringOffset) const {
    if (played) *played = m_savedPlayed;
    if (readerPosition) *readerPosition = m_savedReaderPosition;
    if (ringOffset) *ringOffset = m_savedRingOffset;
}

// Whole fills of the ring record no block positions, so they are worked out here: from a saved
// position of 100000, block 2 gets 100000 + 2 * 13781 = 127562. The saved position must be set
// first; later refills replace the entries one by one.
void CStreamingBuffer::InitBlockPositions() {
    for (uint32_t i = 0; i < kStreamBlocks; ++i) {
        m_blockPosition[i] = m_savedReaderPosition + i * kStreamBlockSamples;
        m_blockPlayed[i] = m_savedPlayed + i * kStreamBlockPlayed;
    }
}
