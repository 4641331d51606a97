/*
 * Mixes DirectSound-style buffers in software into one stereo float stream. Secondary buffers sit
 * in their device's list, and each pull runs MixAdd over it, which resamples and adds the samples,
 * moves the play cursors and sets the events they pass. SystemOutput pulls attached devices from
 * an SDL callback, a timer thread or an explicit Advance; a detached device is pulled by its owner
 * through MixInto. Locks nest in one order, the output's m_mutex, then the device's mutex, then
 * the events' lock, so SystemOutput must not be called with a device mutex held.
 */
#include "Platform/Sound/PlatSound.h"

#include "Platform/PlatDebug.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace plat {

namespace {

constexpr uint32_t kOutputRate = 44100;
// 512 frames at 44100 Hz last about 11.6 ms.
constexpr uint32_t kOutputChunk = 512;   // frames per pull of the system output
constexpr uint32_t kAdvanceChunk = 1024; // frames per travel of a buffer that is not mixed

// Levels are hundredths of a decibel, so 2000 steps are a factor of ten in amplitude: 0 gives 1.0,
// -600 about 0.5 and -2000 gives 0.1. The minimum becomes an exact zero, which lets MixBuffer skip
// the samples of a silent buffer.
float LevelToGain(int32_t level) {
    if (level <= DSBVOLUME_MIN) return 0.0f;
    return static_cast<float>(std::pow(10.0, level / 2000.0));
}

// Mono or stereo at 8 or 16 bits are the four cases MixAdd has a mixer for. The derived fields
// must agree with the basic ones because nBlockAlign is later used for addressing: 16-bit stereo
// at 22050 Hz needs a block of 4 and 88200 bytes a second.
bool ValidPcmFormat(const WAVEFORMATEX& f) {
    if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
    if (f.nChannels != 1 && f.nChannels != 2) return false;
    if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
    if (f.nSamplesPerSec < DSBFREQUENCY_MIN || f.nSamplesPerSec > DSBFREQUENCY_MAX) return false;
    if (f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8) return false;
    return f.nAvgBytesPerSec == uint32_t(f.nBlockAlign) * f.nSamplesPerSec;
}

} // namespace

// The playback state of one buffer. What changes after creation is guarded by the device's mutex,
// except refs, which is atomic; flags, bytes, frames and blockAlign keep their creation values and
// may be read without the lock.
struct SoundBuffer::State {
    std::atomic<uint32_t> refs{1};
    bool primary = false;
    uint32_t flags = 0;
    WAVEFORMATEX format{};
    // Shared by a buffer and its duplicates: the samples live until the last of them is released,
    // and a write through one changes what the others play.
    std::shared_ptr<std::vector<uint8_t>> data;
    uint32_t bytes = 0;
    uint32_t frames = 0;
    uint32_t blockAlign = 1;
    bool playing = false;
    bool looping = false;
    // The upper 32 bits are the whole frame and the lower 32 its fraction, so 2.5 frames is
    // 0x280000000.
    uint64_t pos = 0; // frames in 32.32 fixed point
    int32_t volume = 0;
    int32_t pan = 0;
    // Zero selects the rate given in format.
    uint32_t frequency = DSBFREQUENCY_ORIGINAL;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    std::vector<DSBPOSITIONNOTIFY> notifies;

    // Must follow every change of volume or pan, as the mixer reads only the two gains. Pan turns
    // down the far side and leaves the near one alone: at pan 600 the left gain is multiplied by
    // about 0.5 and the right by 1.
    void UpdateGains() {
        float g = LevelToGain(volume);
        float left = pan > 0 ? LevelToGain(-pan) : 1.0f;
        float right = pan < 0 ? LevelToGain(pan) : 1.0f;
        gainLeft = g * left;
        gainRight = g * right;
    }
    // The fraction is dropped, so the result always lies on a block boundary: position 2.5 with
    // blocks of 4 bytes gives byte 8.
    uint32_t PlayByte() const { return static_cast<uint32_t>(pos >> 32) * blockAlign; }
    // Called with the device's mutex held, since it walks notifies.
    void FireStop() {
        for (const DSBPOSITIONNOTIFY& n : notifies) {
            if (n.dwOffset == DSBPN_OFFSETSTOP) n.hEventNotify->Set();
        }
    }
};

// The shared part of a device. Its count covers the creator's reference and one for each buffer,
// so a device outlives its buffers. detached and rate are set before the device is handed out and
// do not change, which is why they can be read without the mutex.
struct SoundDevice::Impl {
    std::atomic<uint32_t> refs{1};
    mutable std::mutex mutex;
    bool detached = false;
    uint32_t rate = kOutputRate;
    void* window = nullptr;
    // Zero until SetCooperativeLevel succeeds; CreateSoundBuffer refuses to work before that.
    uint32_t level = 0;
    WAVEFORMATEX primary{};
    // Plain pointers that own nothing: SoundBuffer::Release takes a buffer out of the list before
    // deleting it.
    std::vector<SoundBuffer*> buffers; // secondaries, mixed in creation order
};

// The system output: every attached device is pulled by the SDL audio callback, or by a
// timer thread at the same pace when no SDL device opens, or (frame-clocked) by Advance.
namespace {

// The single output shared by the attached devices, opened by the first Attach and closed by the
// last Detach. m_lifeMutex is held across a whole opening or closing so that the two cannot
// overlap, while m_mutex is held only for short looks at the list and for pulls, and is always
// taken second.
class SystemOutput {
public:
    static SystemOutput& Get() {
        static SystemOutput output;
        return output;
    }

    // A device still attached at exit must not leave the timer thread running.
    ~SystemOutput() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_timerStop = true;
            m_devices.clear();
        }
        // Joined without m_mutex, which the loop has to take once more to see the stop flag. A
        // std::thread destroyed while still joinable would terminate the program.
        if (m_timer.joinable()) m_timer.join();
    }

    void Attach(SoundDevice* device) {
        std::lock_guard<std::mutex> life(m_lifeMutex);
        bool first;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            first = m_devices.empty();
        }
        // Opened before the device joins the list and outside m_mutex: SDL may hold its
        // own device lock while our callback waits for m_mutex.
        if (first) Open();
        std::lock_guard<std::mutex> lock(m_mutex);
        // The list takes no reference, so the device must be detached before it is deleted, as
        // SoundDevice::Release does.
        m_devices.push_back(device);
    }

    void Detach(SoundDevice* device) {
        std::lock_guard<std::mutex> life(m_lifeMutex);
        SDL_AudioDeviceID closeId = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Pulls run under m_mutex, so once the device is erased here no mix can still be using
            // it and the caller may delete it.
            m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device),
                            m_devices.end());
            // Other devices still need the output, so it stays open.
            if (!m_devices.empty()) return;
            closeId = m_sdlDevice;
            m_sdlDevice = 0;
            m_timerStop = true;
        }
        // Closing waits for the callback, which takes m_mutex: never hold it here.
        if (closeId) {
            SDL_CloseAudioDevice(closeId);
            // Balances the SDL_InitSubSystem of Open.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        // The timer must be fully gone before a later Open assigns m_timer: assigning to a
        // joinable std::thread terminates the program.
        if (m_timer.joinable()) m_timer.join();
    }

    SoundOutputInfo Info() {
        std::lock_guard<std::mutex> lock(m_mutex);
        SoundOutputInfo info;
        info.open = !m_devices.empty();
        info.realDevice = m_sdlDevice != 0;
        info.rate = info.open ? m_rate : 0;
        info.devices = static_cast<uint32_t>(m_devices.size());
        // The frame-clocked flags keep their values after the last Detach, so they count only
        // while the output is open.
        info.manual = info.open && m_openManual;
        info.mixed = info.open && (!m_openManual || m_openMixed);
        return info;
    }

    uint32_t Rate() const { return m_rate; }

    // Taken by the next opening of the output: frame-clocked, it moves only by Advance,
    // which mixes only when asked to.
    void SetManual(bool manual, bool mixed) {
        // Only the request is stored. An output that is already open keeps its mode until it has
        // been closed and opened again.
        m_manual = manual;
        m_mixed = mixed;
    }

    // An output opened frame-clocked: frames of every device's mix on the calling thread,
    // or, not mixed, only the buffers' travel through them.
    void Advance(uint32_t frames) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With an SDL or timer output this does nothing, so the cursors are not moved by two
        // clocks at once.
        if (!m_openManual || m_devices.empty()) return;
        if (!m_openMixed) {
            for (SoundDevice* d : m_devices)
                d->Advance(frames);
            return;
        }
        // The samples are mixed into a scratch chunk and dropped; what remains is the movement of
        // the cursors and the events they set.
        m_scratch.resize(kOutputChunk * 2);
        PullInChunks(m_scratch, frames);
    }

private:
    void Open() {
        m_rate = kOutputRate;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The request is copied under m_mutex, so one opening keeps one mode however often
            // SetManual is called meanwhile.
            m_openManual = m_manual;
            m_openMixed = m_mixed;
        }
        if (m_openManual) return;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = static_cast<int>(kOutputRate);
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = kOutputChunk;
            want.callback = &SystemOutput::Callback;
            want.userdata = this;
            SDL_AudioSpec have{};
            // The last argument, 0, allows no change of format: SDL converts for the hardware
            // itself, so the callback gets stereo floats at kOutputRate whatever the device runs
            // at.
            SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (id) {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_sdlDevice = id;
                }
                // SDL opens a device paused, and the callback starts to run from here. It may find
                // the device list still empty and then delivers silence.
                SDL_PauseAudioDevice(id, 0);
                return;
            }
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        OutputDebugStringA("plat sound: no audio device, mixing on a timer\n");
        // Detach leaves the flag set, so it has to be cleared before the thread starts, or the
        // loop would return on its first turn.
        m_timerStop = false;
        m_timer = std::thread([this] { TimerLoop(); });
    }

    // The next frames of every attached device's mix into out, overwritten; m_mutex held.
    void Pull(float* out, uint32_t frames) {
        // MixAdd adds to what is there, so the block must start from silence.
        std::fill(out, out + size_t(frames) * 2, 0.0f);
        for (SoundDevice* d : m_devices)
            d->MixAdd(out, frames);
    }

    // Whole frames of output pulled through scratch (kOutputChunk frames) and dropped.
    void PullInChunks(std::vector<float>& scratch, uint32_t frames) {
        while (frames) {
            const uint32_t n = std::min(frames, kOutputChunk);
            Pull(scratch.data(), n);
            frames -= n;
        }
    }

    static void Callback(void* userdata, Uint8* stream, int len) {
        auto* self = static_cast<SystemOutput*>(userdata);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        // A stereo float frame takes 8 bytes: a len of 4096 is 512 frames.
        self->Pull(reinterpret_cast<float*>(stream),
                   static_cast<uint32_t>(len) / (2 * sizeof(float)));
    }

    void TimerLoop() {
        std::vector<float> scratch(kOutputChunk * 2);
        auto last = std::chrono::steady_clock::now();
        double owed = 0.0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto now = std::chrono::steady_clock::now();
            // Frames are owed by the time really passed, not by the nominal sleep, so late
            // wake-ups are made up for. 5 ms at 44100 Hz is 220.5 frames: 220 are pulled and the
            // 0.5 stays in owed for the next turn.
            owed += std::chrono::duration<double>(now - last).count() * m_rate;
            last = now;
            std::lock_guard<std::mutex> lock(m_mutex);
            // Tested under m_mutex, where Detach and the destructor set it, and before the pull,
            // so nothing is mixed after a stop.
            if (m_timerStop) return;
            const auto whole = static_cast<uint32_t>(owed);
            PullInChunks(scratch, whole);
            owed -= whole;
        }
    }

    std::mutex m_lifeMutex; // orders opening and closing
    std::mutex m_mutex;     // the device list and every pull of the mix
    std::vector<SoundDevice*> m_devices;
    SDL_AudioDeviceID m_sdlDevice = 0;
    uint32_t m_rate = kOutputRate;
    std::thread m_timer;
    bool m_timerStop = false;
    std::atomic<bool> m_manual{false};
    std::atomic<bool> m_mixed{false};
    bool m_openManual = false;    // the open output is frame-clocked
    bool m_openMixed = false;     // and its Advance mixes
    std::vector<float> m_scratch; // Advance's chunk
};

} // namespace

// Sample frame i as left and right in -1..1.
template <int Bits, int Channels>
static inline void Fetch(const uint8_t* data, uint32_t i, float* l, float* r) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1.0, and 255 gives 127/128.
    if constexpr (Bits == 8) {
        const uint8_t* p = data + i * Channels;
        *l = (int32_t(p[0]) - 128) * (1.0f / 128.0f);
        *r = Channels == 2 ? (int32_t(p[1]) - 128) * (1.0f / 128.0f) : *l;
    } else {
        // 16-bit samples are signed and little-endian. They are put together byte by byte, so
        // neither the alignment of data nor the byte order of the machine matters.
        const uint8_t* p = data + i * Channels * 2;
        *l = int16_t(uint16_t(p[0] | p[1] << 8)) * (1.0f / 32768.0f);
        *r = Channels == 2 ? int16_t(uint16_t(p[2] | p[3] << 8)) * (1.0f / 32768.0f) : *l;
    }
}

// The end of a buffer's travel of travelled (32.32 frames) from startPos: signals the
// notifications the play cursor passed and, when it ended, stops it at position 0.
static void FinishTravel(SoundBuffer::State& s, uint64_t startPos, uint32_t startByte,
                         uint64_t travelled, bool ended) {
    // The starting fraction counts: from 0.5, a travel of 1.5 frames passes 2 whole frames, not 1.
    uint64_t passed = ((startPos & 0xFFFFFFFFu) + travelled) >> 32; // whole frames passed
    // A buffer that ended is taken to have passed everything up to its last byte, which includes
    // offsets inside a trailing part frame.
    uint64_t distance = ended ? s.bytes - startByte : passed * s.blockAlign;
    for (const DSBPOSITIONNOTIFY& note : s.notifies) {
        if (note.dwOffset == DSBPN_OFFSETSTOP) continue;
        // The distance forward from the starting byte to the notification, around the end if need
        // be. With 1000 bytes, a start at 900 and an offset of 100 it is 200.
        uint32_t ahead = (note.dwOffset + s.bytes - startByte) % s.bytes;
        // The test is strict: a cursor that stops exactly on an offset does not signal it yet, the
        // next travel does so with ahead at 0, and thus one passing signals once. A travel of a
        // full buffer or more passes every offset.
        if (distance >= s.bytes || ahead < distance) note.hEventNotify->Set();
    }
    if (ended) {
        s.playing = false;
        s.looping = false;
        s.pos = 0;
        // Comes after the reset, and after the position events, in the same locked step; a waiter
        // that then asks for the status finds the buffer stopped at 0.
        s.FireStop();
    }
}

// One output frame's step through a buffer, in 32.32 frames of the buffer.
static uint64_t FrameStep(const SoundBuffer::State& s, uint32_t outRate) {
    const uint32_t rate = s.frequency ? s.frequency : s.format.nSamplesPerSec;
    // A 22050 Hz buffer on a 44100 Hz output steps half a frame, 0x80000000. The widening to 64
    // bits has to come before the shift.
    return (uint64_t(rate) << 32) / outRate;
}

// One buffer's contribution to frames of output at outRate, resampled linearly; advances
// the position and signals the notifications that the play cursor passed.
template <int Bits, int Channels>
static void MixBuffer(SoundBuffer::State& s, float* out, uint32_t frames, uint32_t outRate) {
    const uint64_t step = FrameStep(s, outRate);
    const uint64_t end = uint64_t(s.frames) << 32;
    const uint8_t* data = s.data->data();
    // A silent buffer still travels below, so its notifications and its end come at the same time
    // as if it were heard.
    const bool audible = s.gainLeft > 0.0f || s.gainRight > 0.0f;
    // Start byte and position are taken before the walk, since FinishTravel needs them after s.pos
    // has moved or wrapped.
    const uint32_t startByte = s.PlayByte();
    const uint64_t startPos = s.pos;
    uint64_t travelled = 0;
    bool ended = false;
    for (uint32_t n = 0; n < frames; ++n) {
        if (audible) {
            uint32_t i = static_cast<uint32_t>(s.pos >> 32);
            // The second point of the interpolation. After the last frame a looping buffer goes on
            // with frame 0, so that the seam is smooth, and any other repeats its last frame
            // rather than read past the data.
            uint32_t j = i + 1 < s.frames ? i + 1 : (s.looping ? 0 : i);
            float frac = static_cast<float>(s.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
            float l0, r0, l1, r1;
            Fetch<Bits, Channels>(data, i, &l0, &r0);
            Fetch<Bits, Channels>(data, j, &l1, &r1);
            // At position 2.25 with samples 0.2 and 0.6 the value is 0.3 before the gain. It is
            // added, not stored, because other buffers share out.
            out[2 * n] += (l0 + (l1 - l0) * frac) * s.gainLeft;
            out[2 * n + 1] += (r0 + (r1 - r0) * frac) * s.gainRight;
        }
        s.pos += step;
        // Kept apart from s.pos, which loses whole laps when it wraps.
        travelled += step;
        if (s.pos >= end) {
            if (!s.looping) {
                ended = true;
                break;
            }
            // The remainder keeps the overshoot, so a loop does not drift: 100.5 in a buffer of
            // 100 frames becomes 0.5. It also copes with a step longer than the whole buffer.
            s.pos %= end;
        }
    }
    FinishTravel(s, startPos, startByte, travelled, ended);
}

// Where frames of output at outRate leave a playing buffer, found in one step by the same
// arithmetic as the mixer's walk (so the same position, end and notifications), without
// reading a sample: at most kAdvanceChunk frames, so that the travel fits its 64 bits at any
// rates.
static void AdvanceBuffer(SoundBuffer::State& s, uint32_t frames, uint32_t outRate) {
    const uint64_t step = FrameStep(s, outRate);
    const uint64_t end = uint64_t(s.frames) << 32;
    const uint32_t startByte = s.PlayByte();
    const uint64_t startPos = s.pos;
    const uint64_t travelled = step * frames;
    bool ended = false;
    if (!s.looping) {
        // The walk ends on the first output frame whose step reaches the end.
        const uint64_t left = startPos < end ? end - startPos : 0;
        // Rounded up to whole output frames: with 3 frames left and a step of 2, the second output
        // frame reaches the end. With nothing left it is the first, because the walk steps before
        // it tests.
        ended = (left ? (left + step - 1) / step : 1) <= frames;
    }
    // On an end the position is left alone, as FinishTravel sets it to 0.
    if (!ended) s.pos = s.looping ? (startPos + travelled) % end : startPos + travelled;
    FinishTravel(s, startPos, startByte, travelled, ended);
}

// ---- SoundBuffer ----

uint32_t SoundBuffer::Release() {
    // The decrement's own result decides, so only one caller can see zero and go on to delete.
    uint32_t left = --m_state->refs;
    if (left) return left;
    SoundDevice* device = m_device;
    {
        // Once the buffer is out of the list under this mutex, no mix can reach it, and the
        // deletes below need no lock. The guard has its own block because the mutex belongs to the
        // device, which may be gone by the end of this function.
        std::lock_guard<std::mutex> lock(device->m_impl->mutex);
        auto& list = device->m_impl->buffers;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete m_state;
    delete this;
    // Gives back the reference taken at creation. It comes last and goes through a local copy,
    // since this is already deleted and the device may be deleted too.
    device->Release();
    return 0;
}

// Holds the device's mutex to the end of the enclosing scope. The mutex is not recursive, so a
// method using this must not call another that takes it.
#define VREK_BUFFER_LOCK std::lock_guard<std::mutex> lock(m_device->m_impl->mutex)

DsResult SoundBuffer::GetStatus(uint32_t* status) {
    if (!status) return DSERR_INVALIDPARAM;
    // Looping is reported only along with playing, since Stop leaves the looping flag as it was.
    VREK_BUFFER_LOCK;
    *status = (m_state->playing ? DSBSTATUS_PLAYING : 0) |
              (m_state->playing && m_state->looping ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

DsResult SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    if (s.primary) return DSERR_INVALIDCALL;
    uint32_t p = s.PlayByte();
    if (play) *play = p;
    if (write) {
        uint32_t rate = s.frequency ? s.frequency : s.format.nSamplesPerSec;
        // The write cursor runs about 15 ms ahead of the play cursor while playing and coincides
        // with it when stopped. At 22050 Hz with blocks of 2 bytes the lead is 334 frames or 668
        // bytes, so play 900 in a buffer of 1000 gives write 568.
        uint32_t lead = s.playing ? std::max<uint32_t>(1, rate / 66) * s.blockAlign : 0;
        *write = s.bytes ? static_cast<uint32_t>((uint64_t(p) + lead) % s.bytes) : 0;
    }
    return DS_OK;
}

DsResult SoundBuffer::SetCurrentPosition(uint32_t position) {
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    if (s.primary) return DSERR_INVALIDCALL;
    if (position >= s.bytes) return DSERR_INVALIDPARAM;
    // Rounded down to a whole frame, with the fraction cleared: byte 7 with blocks of 4 becomes
    // frame 1. The jump itself signals no notification.
    s.pos = uint64_t(position / s.blockAlign) << 32;
    return DS_OK;
}

DsResult SoundBuffer::Play(uint32_t reserved, uint32_t /*priority*/, uint32_t flags) {
    if (reserved != 0) return DSERR_INVALIDPARAM;
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    // The primary buffer has nothing to play, so the call succeeds without effect.
    if (s.primary) return DS_OK;
    // The position is not touched: playback goes on from where it was stopped or set. On a buffer
    // already playing the call only changes whether it loops.
    s.looping = (flags & DSBPLAY_LOOPING) != 0;
    s.playing = true;
    return DS_OK;
}

DsResult SoundBuffer::Stop() {
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    // Stopping a stopped buffer signals nothing. The position is kept for the next Play.
    if (s.playing) {
        s.playing = false;
        s.FireStop();
    }
    return DS_OK;
}

namespace {

// A level control (volume, pan) of a buffer: refused without its capability or above hi;
// below lo refused, or held at lo when clampLow.
DsResult SetLevel(std::mutex& m, SoundBuffer::State& s, uint32_t flag, int32_t& field,
                  int32_t value, int32_t lo, int32_t hi, bool clampLow) {
    // The callers pass m_state's field by reference, which reads nothing yet; its value is first
    // used here, under the lock.
    std::lock_guard<std::mutex> lock(m);
    if (!(s.flags & flag)) return DSERR_CONTROLUNAVAIL;
    if (value > hi || (value < lo && !clampLow)) return DSERR_INVALIDPARAM;
    // Only a value below lo with clampLow set is changed here: with lo at -10000, -12000 is stored
    // as -10000.
    field = std::max(value, lo);
    s.UpdateGains();
    return DS_OK;
}

DsResult GetLevel(std::mutex& m, const SoundBuffer::State& s, uint32_t flag, const int32_t& field,
                  int32_t* out) {
    if (!out) return DSERR_INVALIDPARAM;
    // The same lock as the setter's, so the value and the capability are read in one consistent
    // state.
    std::lock_guard<std::mutex> lock(m);
    if (!(s.flags & flag)) return DSERR_CONTROLUNAVAIL;
    *out = field;
    return DS_OK;
}

} // namespace

DsResult SoundBuffer::SetVolume(int32_t volume) {
    // Below the minimum is silence as the minimum is (an attenuated entry can ask for it).
    return SetLevel(m_device->m_impl->mutex, *m_state, DSBCAPS_CTRLVOLUME, m_state->volume, volume,
                    DSBVOLUME_MIN, DSBVOLUME_MAX, true);
}

DsResult SoundBuffer::GetVolume(int32_t* volume) {
    return GetLevel(m_device->m_impl->mutex, *m_state, DSBCAPS_CTRLVOLUME, m_state->volume, volume);
}

DsResult SoundBuffer::SetPan(int32_t pan) {
    // Unlike volume, a pan outside its range on either side is refused and the old one stays.
    return SetLevel(m_device->m_impl->mutex, *m_state, DSBCAPS_CTRLPAN, m_state->pan, pan,
                    DSBPAN_LEFT, DSBPAN_RIGHT, false);
}

DsResult SoundBuffer::GetPan(int32_t* pan) {
    return GetLevel(m_device->m_impl->mutex, *m_state, DSBCAPS_CTRLPAN, m_state->pan, pan);
}

DsResult SoundBuffer::SetFrequency(uint32_t frequency) {
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    if (!(s.flags & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
    if (frequency != DSBFREQUENCY_ORIGINAL &&
        (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
        return DSERR_INVALIDPARAM;
    // The mixer works out its step anew on each pull, so a new rate applies from the next one and
    // the position carries over.
    s.frequency = frequency;
    return DS_OK;
}

DsResult SoundBuffer::GetFrequency(uint32_t* frequency) {
    if (!frequency) return DSERR_INVALIDPARAM;
    VREK_BUFFER_LOCK;
    // A buffer left at its original rate reports the real number from its format rather than the
    // zero that is stored.
    if (!(m_state->flags & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
    *frequency = m_state->frequency ? m_state->frequency : m_state->format.nSamplesPerSec;
    return DS_OK;
}

DsResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** ptr1, uint32_t* bytes1,
                           void** ptr2, uint32_t* bytes2, uint32_t flags) {
    if (!ptr1 || !bytes1) return DSERR_INVALIDPARAM;
    // Held only while the ranges are worked out. Mixing goes on between Lock and Unlock, and the
    // pointers lead straight into the data being played.
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    if (s.primary) return DSERR_INVALIDCALL;
    if (flags & DSBLOCK_FROMWRITECURSOR) {
        uint32_t rate = s.frequency ? s.frequency : s.format.nSamplesPerSec;
        uint32_t lead = s.playing ? std::max<uint32_t>(1, rate / 66) * s.blockAlign : 0;
        // The write cursor, found as in GetCurrentPosition, replaces the offset the caller passed.
        offset = static_cast<uint32_t>((uint64_t(s.PlayByte()) + lead) % s.bytes);
    }
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = s.bytes;
    if (offset >= s.bytes || bytes == 0 || bytes > s.bytes) return DSERR_INVALIDPARAM;
    uint8_t* base = s.data->data();
    // A range that runs over the end comes back in two parts: 300 bytes from offset 900 of 1000
    // are 200 bytes at 900 and 100 at the start of the buffer.
    uint32_t first = std::min(bytes, s.bytes - offset);
    *ptr1 = base + offset;
    *bytes1 = first;
    if (bytes > first && (!ptr2 || !bytes2)) return DSERR_INVALIDPARAM;
    if (ptr2) *ptr2 = bytes > first ? base : nullptr;
    if (bytes2) *bytes2 = bytes - first;
    return DS_OK;
}

DsResult SoundBuffer::Unlock(void* ptr1, uint32_t bytes1, void* ptr2, uint32_t bytes2) {
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    if (s.primary) return DSERR_INVALIDCALL;
    const uint8_t* base = s.data->data();
    // Lock gave out the buffer's own memory, so there is nothing to copy back and only the ranges
    // are checked. A null pointer passes only with a length of 0, and the room left is subtracted
    // only once p is known to lie within the buffer.
    auto inside = [&](void* p, uint32_t n) {
        if (!p) return n == 0;
        auto* b = static_cast<const uint8_t*>(p);
        return b >= base && b <= base + s.bytes && n <= uint32_t(base + s.bytes - b);
    };
    if (!inside(ptr1, bytes1) || !inside(ptr2, bytes2)) return DSERR_INVALIDPARAM;
    return DS_OK;
}

DsResult SoundBuffer::SetFormat(const WAVEFORMATEX* format) {
    if (!format) return DSERR_INVALIDPARAM;
    VREK_BUFFER_LOCK;
    if (!m_state->primary) return DSERR_INVALIDCALL;
    if (!ValidPcmFormat(*format)) return DSERR_BADFORMAT;
    // The format is recorded for GetPrimaryFormat and nothing else: the mix keeps its own rate and
    // float samples.
    m_device->m_impl->primary = *format;
    m_state->format = *format;
    return DS_OK;
}

DsResult SoundBuffer::SetNotificationPositions(uint32_t count, const DSBPOSITIONNOTIFY* notifies) {
    if (count && !notifies) return DSERR_INVALIDPARAM;
    VREK_BUFFER_LOCK;
    State& s = *m_state;
    if (!(s.flags & DSBCAPS_CTRLPOSITIONNOTIFY)) return DSERR_CONTROLUNAVAIL;
    // Positions may be changed only while the buffer is stopped.
    if (s.playing) return DSERR_INVALIDCALL;
    for (uint32_t i = 0; i < count; ++i) {
        if (!notifies[i].hEventNotify) return DSERR_INVALIDPARAM;
        if (notifies[i].dwOffset != DSBPN_OFFSETSTOP && notifies[i].dwOffset >= s.bytes)
            return DSERR_INVALIDPARAM;
    }
    // Reached only when every entry has passed, so a refused call leaves the old list whole. A
    // count of 0 clears it.
    s.notifies.assign(notifies, notifies + count);
    return DS_OK;
}

uint32_t SoundBuffer::GetBufferBytes() const {
    return m_state->bytes;
}

uint32_t SoundBuffer::GetFlags() const {
    return m_state->flags;
}

#undef VREK_BUFFER_LOCK

// ---- SoundDevice ----

SoundDevice::~SoundDevice() {
    delete m_impl;
}

uint32_t SoundDevice::AddRef() {
    return ++m_impl->refs;
}

uint32_t SoundDevice::Release() {
    uint32_t left = --m_impl->refs;
    if (left) return left;
    // A detached device was never in the output's list. An attached one has to leave it before the
    // delete, and with no device mutex held, because Detach waits for m_mutex while a pull may
    // hold that and want the device's.
    if (!m_impl->detached) SystemOutput::Get().Detach(this);
    delete this;
    return 0;
}

DsResult SoundDevice::SetCooperativeLevel(void* window, uint32_t level) {
    if (!window || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->window = window;
    m_impl->level = level;
    return DS_OK;
}

DsResult SoundDevice::CreateSoundBuffer(const DSBUFFERDESC* desc, SoundBuffer** out, void* outer) {
    if (!desc || !out || outer) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (desc->dwSize != kDsBufferDescSize && desc->dwSize != kDsBufferDescSizeOld)
        return DSERR_INVALIDPARAM;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        // The level is checked in a scope of its own, as the mutex is taken again further down to
        // add the buffer.
        if (m_impl->level == 0) return DSERR_UNINITIALIZED;
    }
    const bool primary = (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0;
    const WAVEFORMATEX* f = desc->lpwfxFormat;
    if (primary) {
        // A primary buffer is asked for without size or format; its format comes later through
        // SetFormat.
        if (desc->dwBufferBytes != 0 || f) return DSERR_INVALIDPARAM;
    } else {
        if (!f) return DSERR_INVALIDPARAM;
        if (!ValidPcmFormat(*f)) return DSERR_BADFORMAT;
        if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX ||
            desc->dwBufferBytes < f->nBlockAlign)
            return DSERR_INVALIDPARAM;
    }
    // Held by a unique_ptr until the buffer takes it over, so the early returns below free it.
    std::unique_ptr<SoundBuffer::State> state(new (std::nothrow) SoundBuffer::State);
    if (!state) return DSERR_OUTOFMEMORY;
    state->flags = desc->dwFlags;
    if (primary) {
        state->primary = true;
        // The primary buffer's data is never touched; it only carries the format.
        state->format = {WAVE_FORMAT_PCM, 2, 22050, 22050 * 2, 2, 8, 0};
        state->data = std::make_shared<std::vector<uint8_t>>();
    } else {
        state->format = *f;
        state->format.cbSize = 0;
        state->blockAlign = f->nBlockAlign;
        state->bytes = desc->dwBufferBytes;
        // Rounded down: 1002 bytes with blocks of 4 are 250 frames, and the last 2 bytes are not
        // played.
        state->frames = desc->dwBufferBytes / f->nBlockAlign;
        try {
            // A new buffer is silent, which is 0x80 for unsigned 8-bit samples and 0 for 16-bit
            // ones.
            state->data = std::make_shared<std::vector<uint8_t>>(
                desc->dwBufferBytes, f->wBitsPerSample == 8 ? uint8_t(0x80) : uint8_t(0));
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
    }
    auto* buffer = new (std::nothrow) SoundBuffer;
    if (!buffer) return DSERR_OUTOFMEMORY;
    buffer->m_device = this;
    buffer->m_state = state.release();
    // The buffer's reference on the device, given back in SoundBuffer::Release.
    AddRef();
    // A primary buffer stays out of the list, so it is neither mixed nor counted by
    // GetBufferCount.
    if (!primary) {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->buffers.push_back(buffer);
    }
    *out = buffer;
    return DS_OK;
}

DsResult SoundDevice::DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** out) {
    if (!original || !out || original->m_device != this) return DSERR_INVALIDPARAM;
    *out = nullptr;
    std::unique_ptr<SoundBuffer::State> state(new (std::nothrow) SoundBuffer::State);
    SoundBuffer* buffer = state ? new (std::nothrow) SoundBuffer : nullptr;
    // One test covers both allocations, as the buffer is only tried when the state exists.
    if (!buffer) return DSERR_OUTOFMEMORY;
    {
        // Held from reading the original to joining the list, so that a volume or rate being set
        // elsewhere is copied either before or after the change as a whole.
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        const SoundBuffer::State& o = *original->m_state;
        if (o.primary || (o.flags & DSBCAPS_CTRLFX)) {
            delete buffer;
            return DSERR_INVALIDCALL;
        }
        state->flags = o.flags;
        state->format = o.format;
        // Shares the samples instead of copying them. Position, playing state and notifications
        // are not taken over: the duplicate starts stopped at 0 with none.
        state->data = o.data;
        state->bytes = o.bytes;
        state->frames = o.frames;
        state->blockAlign = o.blockAlign;
        state->volume = o.volume;
        state->pan = o.pan;
        state->frequency = o.frequency;
        state->UpdateGains();
        buffer->m_device = this;
        buffer->m_state = state.release();
        m_impl->buffers.push_back(buffer);
    }
    AddRef();
    *out = buffer;
    return DS_OK;
}

void SoundDevice::MixAdd(float* out, uint32_t frames) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const uint32_t rate = m_impl->rate;
    for (SoundBuffer* b : m_impl->buffers) {
        SoundBuffer::State& s = *b->m_state;
        // Stopped buffers cost nothing here and keep their position.
        if (!s.playing || s.frames == 0) continue;
        const bool stereo = s.format.nChannels == 2;
        // Sample size and channels are chosen once per buffer, which keeps such tests out of the
        // loop over the frames.
        if (s.format.wBitsPerSample == 8)
            stereo ? MixBuffer<8, 2>(s, out, frames, rate) : MixBuffer<8, 1>(s, out, frames, rate);
        else
            stereo ? MixBuffer<16, 2>(s, out, frames, rate)
                   : MixBuffer<16, 1>(s, out, frames, rate);
    }
}

void SoundDevice::Advance(uint32_t frames) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const uint32_t rate = m_impl->rate;
    for (SoundBuffer* b : m_impl->buffers) {
        SoundBuffer::State& s = *b->m_state;
        // playing is tested again before each chunk, since a buffer may end in the one before.
        // 2500 frames go as 1024, 1024 and 452.
        for (uint32_t left = frames; left && s.playing && s.frames;) {
            const uint32_t n = std::min(left, kAdvanceChunk);
            AdvanceBuffer(s, n, rate);
            left -= n;
        }
    }
}

bool SoundDevice::IsMixed() const {
    // A detached device counts as mixed, since its samples are made whenever its owner calls
    // MixInto.
    return m_impl->detached || SystemOutput::Get().Info().mixed;
}

void SoundDevice::MixInto(float* out, uint32_t frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    MixAdd(out, frames);
}

void SoundDevice::MixInto(int16_t* out, uint32_t frames) {
    // Works through a small block on the stack, so any number of frames needs no allocation.
    float chunk[2 * 256];
    while (frames) {
        uint32_t n = std::min<uint32_t>(frames, 256);
        MixInto(chunk, n);
        for (uint32_t i = 0; i < 2 * n; ++i) {
            // Buffers that add up beyond full scale are held at the limit instead of wrapping
            // around in 16 bits: a sum of 1.5 gives 32767.
            float v = std::clamp(chunk[i], -1.0f, 1.0f) * 32767.0f;
            out[i] = static_cast<int16_t>(std::lrint(v));
        }
        out += 2 * n;
        frames -= n;
    }
}

bool SoundDevice::IsDetached() const {
    return m_impl->detached;
}

WAVEFORMATEX SoundDevice::GetPrimaryFormat() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->primary;
}

uint32_t SoundDevice::GetBufferCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return static_cast<uint32_t>(m_impl->buffers.size());
}

SoundDevice* SoundDevice::NewDevice(bool detached, uint32_t rate) {
    auto* device = new (std::nothrow) SoundDevice;
    auto* impl = device ? new (std::nothrow) SoundDevice::Impl : nullptr;
    if (!impl) {
        delete device;
        return nullptr;
    }
    // No lock is needed while the device is known only to this function.
    device->m_impl = impl;
    impl->detached = detached;
    impl->rate = rate;
    return device;
}

DsResult DirectSoundCreate8(const DsGuid* /*device*/, SoundDevice** out, void* outer) {
    if (!out || outer) return DSERR_INVALIDPARAM;
    *out = SoundDevice::NewDevice(false, SystemOutput::Get().Rate());
    if (!*out) return DSERR_OUTOFMEMORY;
    // Comes last, because a pull on another thread may reach the device as soon as it is in the
    // list.
    SystemOutput::Get().Attach(*out);
    return DS_OK;
}

DsResult CreateDetachedSoundDevice(uint32_t outputRate, SoundDevice** out) {
    // A rate of 0 is refused because FrameStep divides by it.
    if (!out || outputRate == 0) return DSERR_INVALIDPARAM;
    *out = SoundDevice::NewDevice(true, outputRate);
    return *out ? DS_OK : DSERR_OUTOFMEMORY;
}

SoundOutputInfo GetSoundOutputInfo() {
    return SystemOutput::Get().Info();
}

void SetSoundOutputManual(bool manual, bool mixed) {
    SystemOutput::Get().SetManual(manual, mixed);
}

void AdvanceSoundOutput(uint32_t frames) {
    SystemOutput::Get().Advance(frames);
}

} // namespace plat
