/*
 * Loads a sound bank step by step: HandleInit starts reading the text list, and repeated
 * HandleMain calls poll the current file, turn each finished WAV into a voice and start the next,
 * until the list ends or an entry fails. The list text must stay in memory meanwhile, because the
 * cursor points into it and a line's options are parsed only once its WAV has arrived. Voices are
 * published one by one through an atomic count, raised after the slot is filled. Release goes the
 * other way: streams are removed first, then the count drops to zero, then the buffers are freed
 * under the update mutex.
 */
#include "Sound/SRsc_Sound_Ex.h"

#include "Platform/PlatBytes.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Kernel/SMemory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A tab and the bytes 128 to 255, negative once signed, end a line. The space (32) passes here but
// not in InWord, which is the whole difference between the two.
bool Printable(char c) {
    return static_cast<signed char>(c) >= 32;
}

bool InWord(char c) {
    return static_cast<signed char>(c) > 32;
}

// A number as "%d" reads it from the start of a word (sign, digits), saturated to 32 bits.
bool ReadInt(const char* p, const char* end, int32_t* out) {
    bool negative = false;
    // Takes the sign and steps over it in one expression. A sign without a digit after it fails at
    // the next test, and *out is then left as it was.
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    if (p >= end || *p < '0' || *p > '9') return false;
    // Held at 2147483648, one past INT32_MAX, so that the lowest negative number can still be
    // reached and v * 10 stays far inside 64 bits. The clamp below brings a positive 2147483648
    // down to 2147483647.
    int64_t v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        v = std::min<int64_t>(v * 10 + (*p - '0'), int64_t(INT32_MAX) + 1);
    v = negative ? -v : v;
    *out = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    return true;
}

} // namespace

SRsc_Sound_Ex::~SRsc_Sound_Ex() {
    // Must run before the lock below: it locks the same mutex itself, and a std::mutex cannot be
    // taken twice by one thread.
    ReleaseVoices();
    // A bank that goes away takes its global handle with it, so the streaming thread's
    // passes never reach a freed bank.
    std::lock_guard<std::mutex> lock(SoundUpdateMutex());
    if (SeBank == this) SeBank = nullptr;
    if (VoiceBank == this) VoiceBank = nullptr;
}

// Gives null instead of throwing when the allocation fails.
SRsc* SRsc_Sound_Ex::Create() {
    return new (std::nothrow) SRsc_Sound_Ex;
}

// From the "a" of "a.wav  3" this skips the name and both spaces and returns the "3"; spaces with
// nothing after them give null.
const char* SRsc_Sound_Ex::NextTokenOnLine(const char* p, const char* end) {
    while (p < end && InWord(*p))
        ++p;
    while (p < end && *p == ' ')
        ++p;
    return p < end && Printable(*p) ? p : nullptr;
}

// A run of non-printable bytes is one line break, so "\r\n" and blank lines add no entries. A line
// of spaces is printable and does count as an entry, with an empty name.
const char* SRsc_Sound_Ex::NextLine(const char* p, const char* end) {
    while (p < end && Printable(*p))
        ++p;
    while (p < end && !Printable(*p))
        ++p;
    return p < end ? p : nullptr;
}

// Writes *out only on success. The data pointer leads into image, so the image must outlive every
// use of it.
bool SRsc_Sound_Ex::ParseWaveFile(const uint8_t* image, size_t size, WaveData* out) {
    if (!image || size < 20) return false;
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0 ||
        std::memcmp(image + 12, "fmt ", 4) != 0)
        return false;
    uint32_t formatSize = plat::LoadLe32(image + 16);
    // The fields up to the bits per sample (offset 34) must lie inside the format chunk.
    if (formatSize < 16 || formatSize > size - 20) return false;
    uint16_t channels = plat::LoadLe16(image + 22);
    uint16_t bits = plat::LoadLe16(image + 34);
    plat::WAVEFORMATEX f;
    f.wFormatTag = plat::LoadLe16(image + 20);
    f.nChannels = channels;
    f.nSamplesPerSec = plat::LoadLe32(image + 24);
    f.wBitsPerSample = bits;
    // In 32 bits: the product of two 16-bit fields overflows an int.
    f.nBlockAlign = static_cast<uint16_t>((uint32_t(bits) * channels) >> 3);
    // With 16 bits and 2 channels the block is 4 bytes, and 44100 frames a second make 176400
    // bytes. Both values are computed here, not taken from the file.
    f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
    f.cbSize = 0;
    // Kept in 64 bits, so adding a chunk size near 4 GB cannot wrap round to an earlier offset.
    uint64_t pos = 20 + uint64_t(formatSize);
    for (int32_t i = 0; i < kMaxChunks; ++i) {
        if (pos + 8 > size) return false;
        const uint8_t* chunk = image + pos;
        uint32_t chunkSize = plat::LoadLe32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (chunkSize > size - pos - 8) return false;
            out->format = f;
            out->data = chunk + 8;
            out->bytes = chunkSize;
            return true;
        }
        pos += 8 + uint64_t(chunkSize);
    }
    return false;
}

// "a.wav -3 100 200" gives attenuation 3, loop points 100 and 200 and numbers 3. "a.wav 3 x" stops
// at the x with numbers 1, and the values not read stay 0.
SRsc_Sound_Ex::LineOptions SRsc_Sound_Ex::ParseLine(const char* p, const char* end) {
    LineOptions o;
    const char* q = p;
    while (q < end && InWord(*q) && o.name.size() < kMaxName)
        o.name.push_back(*q++);
    int32_t values[3] = {0, 0, 0};
    const char* word = p;
    for (int32_t i = 0; i < 3; ++i) {
        word = NextTokenOnLine(word, end);
        if (!word) break;
        const char* digits = word;
        if (i == 0 && *digits == '-') ++digits; // "-3" and "3" both mean 3 dB quieter
        if (!ReadInt(digits, end, &values[i])) break;
        o.numbers = i + 1;
    }
    o.attenuation = static_cast<uint32_t>(values[0]);
    o.loopStart = values[1];
    o.loopEnd = values[2];
    return o;
}

// In LOAD_FAILED HandleMain does nothing more, until HandleInit or HandleDispose sets the load
// state back. Voices already built stay until ReleaseVoices.
void SRsc_Sound_Ex::Fail(int32_t line) {
    m_loadState = LOAD_FAILED;
    LoadFailed(kTraceSource, line);
}

// The fixed trace, then the WAV file it was about on a line of its own.
void SRsc_Sound_Ex::FailUnplayable(int32_t line) {
    Fail(line);
    DebugTrace("%s(%d) : %s : %s\n", kTraceSource, line, "not a playable WAV file",
               m_waveFile.GetName().c_str());
}

// Streams are removed before anything is freed, so that none still refers to this bank's buffers.
// The count is zeroed ahead of the loop, which makes VoiceAt return null from then on. An empty
// bank passes through unchanged.
void SRsc_Sound_Ex::ReleaseVoices() {
    SoundRemoveStreams(this);
    std::lock_guard<std::mutex> lock(SoundUpdateMutex());
    int32_t count = m_count.load();
    m_count.store(0, std::memory_order_release);
    for (int32_t i = 0; i < count; ++i) {
        SoundVoice& v = m_voices[i];
        if (v.buffer) v.buffer->Release();
        v.buffer = nullptr;
        if (v.pcm) MemFree(v.pcm);
        v.pcm = nullptr;
    }
    m_voices.reset();
    m_capacity = 0;
}

void SRsc_Sound_Ex::HandleInit(int32_t /*arg*/) {
    ReleaseVoices();
    m_loadState = LOAD_LIST;
    std::string name = GetName();
    size_t slash = name.rfind('\\');
    // The WAV files are looked for beside the list: everything up to and including the last
    // backslash is kept, and a name without one gets a single backslash.
    m_directory = slash == std::string::npos ? "\\" : name.substr(0, slash + 1);
    // A text buffer of its own: no other list can overwrite it while this one loads.
    if (!m_text) m_text.reset(new (std::nothrow) char[kListBytes]);
    if (!m_text) {
        Fail(__LINE__);
        SetResult(0);
        return;
    }
    // The buffer is kept from one load to the next, so the text of an earlier list is wiped before
    // the new read.
    std::memset(m_text.get(), 0, kListBytes);
    m_listFile.FreeBuffer();
    m_listFile.SetName((name + ".sr").c_str());
    m_listFile.SetBuffer(m_text.get(), kListBytes);
    m_listFile.Read();
    SetResult(0);
}

void SRsc_Sound_Ex::ReadWave() {
    std::string name;
    for (const char* q = m_cursor; q < m_textEnd && InWord(*q) && name.size() < kMaxName; ++q)
        name.push_back(*q);
    m_waveFile.FreeBuffer();
    m_waveFile.SetName((m_directory + name).c_str());
    m_waveFile.Read();
}

// Meant to be called again and again: a call that finds its file still being read returns at once,
// and one call adds at most one voice.
void SRsc_Sound_Ex::HandleMain(int32_t /*arg*/) {
    if (GetState() != RSC_LOADING) return;
    if (m_loadState == LOAD_LIST) {
        int32_t state = m_listFile.GetState();
        if (state == FILE_FAILED) {
            Fail(__LINE__);
        } else if (state == FILE_DONE) {
            const char* text = static_cast<const char*>(m_listFile.GetData());
            int32_t size = std::clamp(m_listFile.GetSize(), 0, kListBytes);
            m_textEnd = text ? text + size : nullptr;
            m_cursor = text;
            // Leading line ends are empty lines too.
            if (m_cursor && m_cursor < m_textEnd && !Printable(*m_cursor))
                m_cursor = NextLine(m_cursor, m_textEnd);
            if (!m_cursor) {
                // No line at all: there is no first WAV file to read.
                Fail(__LINE__);
                return;
            }
            // The lines are counted up front so that the voice array is allocated once and never
            // moves; VoiceAt hands out pointers into it.
            m_capacity = 0;
            for (const char* p = m_cursor; p; p = NextLine(p, m_textEnd))
                ++m_capacity;
            m_voices.reset(new (std::nothrow) SoundVoice[static_cast<size_t>(m_capacity)]);
            if (!m_voices) {
                Fail(__LINE__);
                return;
            }
            ReadWave();
            m_loadState = LOAD_WAVE;
        }
        return;
    }
    if (m_loadState != LOAD_WAVE) return;
    int32_t state = m_waveFile.GetState();
    if (state == FILE_FAILED) {
        Fail(__LINE__);
        return;
    }
    if (state != FILE_DONE) return;
    // AddVoice has already recorded the failure. The cursor moves on only after it, because it
    // reads the options from the cursor's line.
    if (!AddVoice()) return;
    m_waveFile.FreeBuffer();
    m_cursor = NextLine(m_cursor, m_textEnd);
    if (!m_cursor) {
        m_listFile.FreeBuffer();
        SetState(RSC_LOADED);
        m_loadState = LOAD_DONE;
        return;
    }
    ReadWave();
}

// Buffer and PCM copy are held in locals until the voice is complete, and each failure return
// gives back what was taken so far.
bool SRsc_Sound_Ex::AddVoice() {
    WaveData wave;
    if (!ParseWaveFile(static_cast<const uint8_t*>(m_waveFile.GetData()),
                       static_cast<size_t>(std::max(m_waveFile.GetSize(), 0)), &wave)) {
        FailUnplayable(__LINE__);
        return false;
    }
    LineOptions o = ParseLine(m_cursor, m_textEnd);
    const uint32_t align = wave.format.nBlockAlign;
    uint64_t loopStart = 0;
    uint64_t loopEnd = 0;
    bool streamed = o.numbers == 3;
    if (streamed) {
        // Loop points past the data are held to it, and an empty or reversed segment
        // plays the entry once: a stream copy may never read beyond the PCM or spin on
        // a segment of no bytes.
        loopStart = uint64_t(static_cast<uint32_t>(o.loopStart)) * align;
        loopEnd = o.loopEnd == 0
                      ? wave.bytes
                      : std::min<uint64_t>(uint64_t(static_cast<uint32_t>(o.loopEnd)) * align,
                                           wave.bytes);
        streamed = loopStart < loopEnd;
    }
    plat::SoundDevice* device = SSoundGetDevice();
    plat::DSBUFFERDESC desc;
    desc.dwSize = plat::kDsBufferDescSize;
    desc.dwFlags = plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME | plat::DSBCAPS_GLOBALFOCUS;
    // A streamed voice gets a buffer of fixed size and keeps its samples in pcm; any other voice
    // has all its data in the buffer itself.
    desc.dwBufferBytes = streamed ? kSoundStreamBytes : wave.bytes;
    desc.lpwfxFormat = &wave.format;
    plat::SoundBuffer* buffer = nullptr;
    if (!device || plat::DsFailed(device->CreateSoundBuffer(&desc, &buffer, nullptr))) {
        // The device refuses the file's format (not PCM, channels or bits out of range).
        if (device)
            FailUnplayable(__LINE__);
        else
            Fail(__LINE__);
        return false;
    }
    uint8_t* pcm = nullptr;
    if (streamed) {
        // HandleMain frees the WAV image after this method returns, so a streamed voice needs a
        // copy of its own.
        pcm = static_cast<uint8_t*>(MemAlloc(wave.bytes));
        if (!pcm) {
            buffer->Release();
            Fail(__LINE__);
            return false;
        }
        std::memcpy(pcm, wave.data, wave.bytes);
    } else {
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        if (plat::DsFailed(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER))) {
            buffer->Release();
            Fail(__LINE__);
            return false;
        }
        std::memcpy(p1, wave.data, std::min(n1, wave.bytes));
        buffer->Unlock(p1, n1, p2, n2);
    }
    int32_t index = m_count.load();
    if (index >= m_capacity) {
        // The list was counted before the first WAV file; it cannot have grown since.
        buffer->Release();
        if (pcm) MemFree(pcm);
        Fail(__LINE__);
        return false;
    }
    SoundVoice& v = m_voices[index];
    v.buffer = buffer;
    v.pcm = pcm;
    v.pcmBytes = pcm ? wave.bytes : 0;
    v.attenuation = o.attenuation;
    v.loopStart = static_cast<uint32_t>(loopStart);
    v.loopEnd = static_cast<uint32_t>(loopEnd);
    // A sixtieth of a second in bytes: 176400 bytes a second give 2940.
    v.retriggerBytes = wave.format.nAvgBytesPerSec / 60;
    // The release store pairs with the acquire in VoiceCount: a thread that sees the new count
    // also sees the filled slot. Raising it before the fields are set would expose half a voice.
    m_count.store(index + 1, std::memory_order_release);
    // Comes after the count is raised, so the index is already valid for VoiceAt.
    if (pcm) SoundAddStream(this, index);
    return true;
}

// Reads are cancelled before their buffers are freed. m_text stays allocated for the next
// HandleInit.
void SRsc_Sound_Ex::HandleDispose(int32_t /*arg*/) {
    ReleaseVoices();
    m_listFile.Cancel();
    m_waveFile.Cancel();
    m_listFile.FreeBuffer();
    m_waveFile.FreeBuffer();
    m_loadState = LOAD_LIST;
    SetState(RSC_IDLE);
}
