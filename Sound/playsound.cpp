/*
 * Drives each voice's sound buffer from two sides: callers start, stop and adjust voices directly,
 * while a streaming thread refills looping streams and then runs deferred commands. A streamed
 * start rewrites the first half of the buffer and resets the voice's record, after which refills
 * alternate between the halves behind the play cursor. The stream lock covers the record list and
 * its offsets, and a separate mutex covers the update passes. A voice's busy flag makes stop,
 * pause and resume leave a pending command instead of touching a buffer being written. Start-up
 * must come first, and shutdown ends the thread before it releases the device.
 */
#include "Sound/playsound.h"

#include "Platform/PlatTime.h"
#include "Platform/Sound/PlatEvent.h"
#include "Sound/SRsc_Sound_Ex.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRscMan.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

SRsc* SeBank = nullptr;
SRsc* VoiceBank = nullptr;

namespace {

// The stream lock: two sides (the main thread, the streaming thread), each with its own
// flag, taken by spinning. The turn word settles the case of both flags raised at once,
// so the sides exclude each other and neither waits for ever.
class StreamLock {
public:
    // Each side has a single flag, so at most one thread at a time may act as MAIN and one as
    // STREAM; two threads on the same side would not exclude each other.
    enum Side { MAIN = 0, STREAM = 1 };
    void Lock(Side side) {
        const int other = 1 - side;
        // The own flag must be raised before the turn is given away, and both stores rely on the
        // default sequentially consistent order. With the steps swapped or relaxed, both sides
        // could find the other's flag down and enter together.
        m_flag[side].store(true);
        m_turn.store(other);
        while (m_flag[other].load() && m_turn.load() == other)
            std::this_thread::yield();
    }
    void Unlock(Side side) { m_flag[side].store(false); }

private:
    std::atomic<bool> m_flag[2] = {false, false};
    std::atomic<int> m_turn{0};
};

class StreamGuard {
public:
    StreamGuard(StreamLock& lock, StreamLock::Side side) : m_lock(lock), m_side(side) {
        m_lock.Lock(m_side);
    }
    ~StreamGuard() { m_lock.Unlock(m_side); }

private:
    StreamLock& m_lock;
    StreamLock::Side m_side;
};

struct Player {
    plat::SoundDevice* device = nullptr;
    plat::Thread thread;
    // Tells the shutdown whether there is a thread to end; it stays false after a threadless or
    // manual start.
    bool threaded = false;
    bool threadless = false; // the start-up leaves the thread's passes to SoundStreamStep
    StreamLock streamLock;
    std::vector<SoundStreamRecord> streams;
};

Player g_player;

// The dynamic_cast gives null both for a null bank and for a resource of another type, which is
// how the voice calls come to ignore them.
SRsc_Sound_Ex* BankOf(SRsc* bank) {
    return dynamic_cast<SRsc_Sound_Ex*>(bank);
}

SoundVoice* VoiceOf(SRsc* bank, int32_t voice) {
    SRsc_Sound_Ex* b = BankOf(bank);
    return b ? b->VoiceAt(voice) : nullptr;
}

// Copies kSoundStreamHalf bytes of the voice's stream from offset on into dst: the bytes
// left before the loop end, then the loop segment as often as it fits, then the rest from
// the loop start. The offset ends on the next byte to copy, never at the loop end.
void CopyStream(const SoundVoice& v, uint8_t* dst, uint32_t& offset) {
    const uint32_t segment = v.loopEnd - v.loopStart; // > 0: the loader keeps it so
    uint32_t remaining = kSoundStreamHalf;
    // Relies on offset being below loopEnd, since the unsigned difference would otherwise wrap to
    // a huge count and the copy would run past the segment.
    if (v.loopEnd - offset < remaining) {
        uint32_t head = v.loopEnd - offset;
        std::memcpy(dst, v.pcm + offset, head);
        dst += head;
        remaining -= head;
        // With a loop of 1000 to 11000 and offset 9000, the head is 2000 bytes and 30768 remain;
        // three whole segments leave 768, so the offset ends at 1768.
        while (remaining > segment) {
            std::memcpy(dst, v.pcm + v.loopStart, segment);
            dst += segment;
            remaining -= segment;
        }
        std::memcpy(dst, v.pcm + v.loopStart, remaining);
        offset = v.loopStart + remaining;
    } else {
        std::memcpy(dst, v.pcm + offset, remaining);
        offset += remaining;
    }
    // Reached when the copy ends exactly on the loop end, also after a last piece of one full
    // segment, because the loop above stops at remaining == segment.
    if (offset == v.loopEnd) offset = v.loopStart;
}

// Writes one half of a streamed voice's buffer, busy meanwhile; false when the lock fails.
bool WriteHalf(SoundVoice& v, uint32_t target, uint32_t& offset) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // The whole buffer is locked and the first region must span both halves, because target is
    // added to p1 alone. On failure the offset has not moved, so no stream data is lost.
    if (plat::DsFailed(v.buffer->Lock(0, 0, &p1, &n1, &p2, &n2, plat::DSBLOCK_ENTIREBUFFER)) ||
        n1 < kSoundStreamBytes)
        return false;
    // From here until the unlock is done, a stop, pause or resume from the other thread is only
    // noted as pending and is carried out by a later update pass.
    v.busy.store(1);
    CopyStream(v, static_cast<uint8_t*>(p1) + target, offset);
    v.buffer->Unlock(p1, n1, p2, n2);
    v.busy.store(0);
    return true;
}

void SoundStreamStart(SRsc* bank, int32_t voice) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v) return;
    StreamGuard guard(g_player.streamLock, StreamLock::MAIN);
    for (SoundStreamRecord& r : g_player.streams) {
        if (r.bank != bank || r.voice != voice) continue;
        // The record goes back to the start of the PCM, not to loopStart, so an intro before the
        // loop is heard once per start. With half at 0, the first refill then writes the second
        // half while the cursor is in the first.
        r.offset = 0;
        r.half = 0;
        WriteHalf(*v, 0, r.offset);
        return;
    }
}

void SoundStreamRefill(SoundStreamRecord& r) {
    SoundVoice* v = VoiceOf(r.bank, r.voice);
    // Looping is 1 only after a streamed start and returns to 0 on a stop, so stopped voices are
    // passed over. A paused voice keeps it, but its cursor stands still, so it gets one more half
    // at most.
    if (!v || !v->pcm || v->looping.load() != 1) return;
    uint32_t cursor = 0;
    v->buffer->GetCurrentPosition(&cursor, nullptr);
    // Writes only the half that the cursor has left. With half 1 and the cursor at 40000, the
    // first half is refilled; at 20000 that half is still being heard and the pass waits.
    if (r.half == 1 ? cursor < kSoundStreamHalf : cursor >= kSoundStreamHalf) return;
    uint32_t target = r.half == 1 ? 0 : kSoundStreamHalf;
    r.half ^= 1;
    // A failed lock skips this half: the voice plays what the buffer held before.
    WriteHalf(*v, target, r.offset);
}

void RefillPass(StreamLock::Side side) {
    // Held for the whole pass, so a start or a bank removal on the main side waits until every
    // record has been handled.
    StreamGuard guard(g_player.streamLock, side);
    for (size_t i = g_player.streams.size(); i-- > 0;)
        SoundStreamRefill(g_player.streams[i]);
}

// The deferred commands of both banks.
void UpdatePass() {
    // One lock spans both banks, and the calls made inside must not take this mutex again, because
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(SoundUpdateMutex());
    SoundUpdate(SeBank);
    SoundUpdate(VoiceBank);
}

uint32_t SoundStreamThread(plat::ThreadQueue& queue) {
    for (;;) {
        RefillPass(StreamLock::STREAM);
        plat::Sleep(16);
        UpdatePass();
        bool quit = false;
        plat::ThreadMsg msg;
        // Empties the queue before acting on a quit, which is therefore noticed once per round,
        // after the refill, the sleep and the update pass.
        while (queue.PeekMessage(&msg, true)) {
            if (msg.message == plat::WM_QUIT) quit = true;
        }
        if (quit) return 0;
    }
}

// The system sounds that outlast a scene.
bool IsKeptSystemVoice(int32_t i) {
    return (i >= 0 && i <= 8) || i == 10;
}

int32_t StartPlayer(plat::SoundDevice* device) {
    g_player.device = device;
    // Records of an earlier run are dropped here, since the shutdown leaves the list as it is.
    g_player.streams.clear();
    g_player.streams.reserve(256);
    SetEngineRscCreate(kRscTagSound, &SRsc_Sound_Ex::Create);
    return 0;
}

} // namespace

std::mutex& SoundUpdateMutex() {
    static std::mutex m;
    return m;
}

double Fixed16ToDouble(int32_t v) {
    return v / 65536.0;
}

// Full volume gives minus the attenuation in hundredths of a decibel, and the volume takes off up
// to 1200 more. Attenuation 3 with volume 32768 gives -300 - 600 = -900.
int32_t SoundVolumeLevel(uint32_t attenuation, int32_t volume) {
    if (volume > 65536) volume = 65536;
    float v = volume / 65536.0f;
    if (!(v > 0.0f)) return -10000;
    double level =
        -(double(attenuation) * 100.0) + (double(v) - 1.0) * 100.0 * double(0.12f) * 100.0;
    // Rounding to float matters before the truncation: 0.12f is slightly below 0.12, so the
    // example's sum is about -899.99999 and would be cut to -899 as a double.
    float f = static_cast<float>(level);
    // A huge attenuation would not fit the result; anything that low is silence anyway.
    if (f < -2147483520.0f) return INT32_MIN;
    return static_cast<int32_t>(f);
}

// Scales linearly and truncates towards zero, so left and right stay symmetrical: 32768 gives 5000
// and -32768 gives -5000.
int32_t SoundPanValue(int32_t pan) {
    pan = std::clamp(pan, -65536, 65536);
    return static_cast<int32_t>((pan / 65536.0) * 10000.0);
}

int32_t SSoundStartup(void* window) {
    if (!window || g_player.device) return -1;
    plat::SoundDevice* device = nullptr;
    if (plat::DsFailed(plat::DirectSoundCreate8(nullptr, &device, nullptr))) return -1;
    if (plat::DsFailed(device->SetCooperativeLevel(window, plat::DSSCL_PRIORITY))) {
        device->Release();
        return -1;
    }
    // The device and the stream list must be ready before the thread starts, because its first act
    // is a refill pass.
    StartPlayer(device);
    if (g_player.threadless) return 0;
    if (!g_player.thread.Start(SoundStreamThread)) {
        // Without the thread no streamed voice would move and no command would run.
        g_player.device = nullptr;
        device->Release();
        return -1;
    }
    g_player.threaded = true;
    return 0;
}

int32_t SSoundStartupManual(plat::SoundDevice* device) {
    if (!device || g_player.device) return -1;
    // The player takes its own reference, which the shutdown releases; the caller keeps and
    // releases its own.
    device->AddRef();
    int window = 0;
    device->SetCooperativeLevel(&window, plat::DSSCL_PRIORITY);
    return StartPlayer(device);
}

void SSoundShutdown() {
    if (g_player.threaded) {
        // The thread is told to end before the device is released, because its passes use the
        // voices' buffers.
        g_player.thread.PostMessage(plat::WM_QUIT);
        if (!g_player.thread.WaitForExit(kSoundThreadExitWaitMs))
            VREK_TRACE("sound stream thread did not end");
        g_player.threaded = false;
    }
    if (g_player.device) {
        g_player.device->Release();
        g_player.device = nullptr;
    }
}

bool SSoundIsStarted() {
    return g_player.device != nullptr;
}

plat::SoundDevice* SSoundGetDevice() {
    return g_player.device;
}

void SoundPlay(SRsc* bank, int32_t voice, int32_t volume, int32_t pan) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v) return;
    plat::SoundBuffer* b = v->buffer;
    uint32_t status = 0;
    b->GetStatus(&status);
    // Both the recorded state and the buffer's status are checked, since a static sound that ran
    // out stays SOUND_PLAYING until the next update pass.
    if (v->state.load() == SOUND_PLAYING && (status & plat::DSBSTATUS_PLAYING)) {
        uint32_t cursor = 0;
        b->GetCurrentPosition(&cursor, nullptr);
        // Restarted within one frame of its start: a burst of the same effect starts once.
        if (cursor < v->retriggerBytes) return;
    }
    b->Stop();
    int32_t level = SoundVolumeLevel(v->attenuation, volume);
    v->volume.store(level);
    b->SetVolume(level);
    int32_t p = SoundPanValue(pan);
    v->pan.store(p);
    b->SetPan(p);
    if (v->pcm) {
        // The first half is filled before Play, so the voice does not begin with what an earlier
        // run left there.
        SoundStreamStart(bank, voice);
        b->SetCurrentPosition(0);
        b->Play(0, 0, plat::DSBPLAY_LOOPING);
        v->looping.store(1);
    } else {
        b->SetCurrentPosition(0);
        b->Play(0, 0, 0);
        v->looping.store(0);
    }
    v->state.store(SOUND_PLAYING);
    // Cancels a command left from before this start, such as a delayed stop, which would otherwise
    // end the new sound at a later pass.
    v->pending.store(SOUND_PENDING_NONE);
}

void SoundPlay(SRsc_Sound* bank, int32_t voice, int32_t volume, int32_t pan) {
    SoundPlay(static_cast<SRsc*>(bank), voice, volume, pan);
}

void SoundStop(SRsc* bank, int32_t voice, int32_t delayed) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v) return;
    if (delayed) {
        // Silences the voice at once but leaves the remembered level alone. The next update pass
        // turns the command into a plain stop and the one after carries it out, so the buffer
        // plays on muted in between.
        SoundSetVolumeTemp(bank, voice, 0);
        v->pending.store(SOUND_PENDING_STOP_LATER);
        return;
    }
    if (v->busy.load()) {
        v->pending.store(SOUND_PENDING_STOP);
        return;
    }
    v->buffer->Stop();
    v->pending.store(SOUND_PENDING_NONE);
    v->state.store(SOUND_IDLE);
    v->looping.store(0);
}

void SoundStop(SRsc_Sound* bank, int32_t voice, int32_t delayed) {
    SoundStop(static_cast<SRsc*>(bank), voice, delayed);
}

void SoundPause(SRsc* bank, int32_t voice) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v || v->state.load() != SOUND_PLAYING) return;
    if (v->busy.load()) {
        v->pending.store(SOUND_PENDING_PAUSE);
        return;
    }
    // Stopping a DirectSound buffer keeps its play position, and looping is left as it is, so a
    // resume continues from there in the same mode.
    v->buffer->Stop();
    v->state.store(SOUND_PAUSED);
    v->pending.store(SOUND_PENDING_NONE);
}

void SoundResume(SRsc* bank, int32_t voice) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v) return;
    // Tested before the state, so that a resume can replace a pause that is still pending while
    // the voice is recorded as playing.
    if (v->busy.load()) {
        v->pending.store(SOUND_PENDING_RESUME);
        return;
    }
    if (v->state.load() != SOUND_PAUSED) return;
    // Sends the remembered level and pan again, which also undoes a temporary volume set in the
    // meantime.
    v->buffer->SetVolume(v->volume.load());
    v->buffer->SetPan(v->pan.load());
    v->buffer->Play(0, 0, v->looping.load() == 1 ? plat::DSBPLAY_LOOPING : 0);
    v->state.store(SOUND_PLAYING);
    v->pending.store(SOUND_PENDING_NONE);
}

// Changes the remembered level too, so a voice muted this way stays silent through a pause and
// resume until its volume is set again or it is restarted.
void SoundSetVolume(SRsc* bank, int32_t voice, int32_t volume) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v || v->state.load() == SOUND_IDLE) return;
    int32_t level = SoundVolumeLevel(v->attenuation, volume);
    v->volume.store(level);
    v->buffer->SetVolume(level);
}

void SoundSetVolumeTemp(SRsc* bank, int32_t voice, int32_t volume) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v || v->state.load() == SOUND_IDLE) return;
    v->buffer->SetVolume(SoundVolumeLevel(v->attenuation, volume));
}

void SoundSetPan(SRsc* bank, int32_t voice, int32_t pan) {
    SoundVoice* v = VoiceOf(bank, voice);
    if (!v || v->state.load() == SOUND_IDLE) return;
    int32_t p = SoundPanValue(pan);
    v->pan.store(p);
    v->buffer->SetPan(p);
}

void SoundStopAll(SRsc* bank) {
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i)
        SoundStop(bank, i, 0);
}

void SoundStopAllButSystem(SRsc* bank) {
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i) {
        if (!IsKeptSystemVoice(i)) SoundStop(bank, i, 0);
    }
}

void SoundMuteAll(SRsc* bank) {
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i)
        SoundSetVolume(bank, i, 0);
}

void SoundMuteAllButSystem(SRsc* bank) {
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i) {
        if (!IsKeptSystemVoice(i)) SoundSetVolume(bank, i, 0);
    }
}

void SoundPauseAll(SRsc* bank) {
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i)
        SoundPause(bank, i);
}

void SoundResumeAll(SRsc* bank) {
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i)
        SoundResume(bank, i);
}

namespace {

bool BufferPlaying(const SoundVoice& v) {
    uint32_t status = 0;
    v.buffer->GetStatus(&status);
    return (status & plat::DSBSTATUS_PLAYING) != 0;
}

} // namespace

// Asks the buffer rather than the recorded state, so a paused voice counts as not playing.
bool SoundIsPlaying(SRsc* bank, int32_t voice) {
    SoundVoice* v = VoiceOf(bank, voice);
    return v && BufferPlaying(*v);
}

void SoundUpdate(SRsc* bank) {
    // The bank is looked up once: the pass runs every 16 ms over every voice.
    SRsc_Sound_Ex* b = BankOf(bank);
    // Once the quit flag is set, pending commands stay where they are and states are no longer
    // updated.
    if (!b || SoundQuitFlagSet()) return;
    for (int32_t i = 0; i < b->VoiceCount(); ++i) {
        SoundVoice* v = b->VoiceAt(i);
        if (v->state.load() != SOUND_IDLE) {
            switch (v->pending.load()) {
            case SOUND_PENDING_STOP:
                // If the buffer is busy again, SoundStop stores the same command once more and the
                // next pass retries it.
                SoundStop(bank, i, 0);
                break;
            case SOUND_PENDING_PAUSE:
                SoundPause(bank, i);
                break;
            case SOUND_PENDING_RESUME:
                SoundResume(bank, i);
                break;
            case SOUND_PENDING_STOP_LATER:
                v->pending.store(SOUND_PENDING_STOP);
                break;
            default:
                break;
            }
        }
        // Notices a static voice that reached its end by itself. Paused voices are also silent but
        // keep their state, because only SOUND_PLAYING is tested.
        if (v->state.load() == SOUND_PLAYING && !BufferPlaying(*v)) v->state.store(SOUND_IDLE);
    }
}

void SoundAddStream(SRsc* bank, int32_t voice) {
    StreamGuard guard(g_player.streamLock, StreamLock::MAIN);
    g_player.streams.push_back({bank, voice, 0, 0});
}

// Has to run before the bank goes away, since a refill follows the record's bank pointer. Once it
// returns, no record of the bank is left and no refill is using one.
void SoundRemoveStreams(SRsc* bank) {
    StreamGuard guard(g_player.streamLock, StreamLock::MAIN);
    auto& s = g_player.streams;
    // Walks backwards because an erase shifts the later entries down; going forwards would skip
    // the one after each removal.
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i].bank == bank) s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int32_t SoundVoiceCount(SRsc* bank) {
    SRsc_Sound_Ex* b = BankOf(bank);
    return b ? b->VoiceCount() : 0;
}

SoundVoice* SoundVoiceAt(SRsc* bank, int32_t voice) {
    return VoiceOf(bank, voice);
}

void SoundRefillStreams() {
    // Takes the streaming thread's side of the lock, so it must not run while that thread does.
    RefillPass(StreamLock::STREAM);
}

void SSoundSetThreadless(bool threadless) {
    g_player.threadless = threadless;
}

void SoundStreamStep() {
    RefillPass(StreamLock::STREAM);
    UpdatePass();
}

int32_t SoundStreamCount() {
    StreamGuard guard(g_player.streamLock, StreamLock::MAIN);
    return static_cast<int32_t>(g_player.streams.size());
}

SoundStreamRecord SoundStreamAt(int32_t i) {
    StreamGuard guard(g_player.streamLock, StreamLock::MAIN);
    if (i < 0 || i >= static_cast<int32_t>(g_player.streams.size())) return {};
    // Returns a copy made under the lock, so the caller's record stays unchanged when a refill
    // moves the original on.
    return g_player.streams[static_cast<size_t>(i)];
}
