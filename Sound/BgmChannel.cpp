/*
 * Runs a fixed set of streaming slots that two threads share through the one global layer object.
 * A playing buffer signals its slot's event, the notification thread wakes on it and refills the
 * ring under that slot's lock, and the main thread does the rest: opening, playing, pausing and
 * freeing. To rewind or pause a slot, the main thread halts the buffer, posts a reset message and
 * waits for the acknowledgement before it goes on. SoundInit has to succeed before slots can be
 * opened, and each slot is opened before it is played. Shutdown ends the thread first, then frees
 * the buffers, then the device.
 */
#include "Sound/BgmChannel.h"

#include "Platform/App/PlatWindow.h"
#include "Platform/Sound/PlatEvent.h"
#include "Sound/SoundFrameStep.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <string>

namespace {

constexpr const char* kSource = "Sound\\playsound";

// A macro so that __LINE__ is that of the failing call; its value is the reported result, which
// lets StreamOpen report and return in one statement.
#define STREAM_REPORT(hr, text) StreamReportError(kSource, __LINE__, (hr), (text))

struct Channel {
    CStreamingBuffer* buffer = nullptr;
    // Held by the notification thread around a refill and by the main thread while it
    // replaces, resets or reads the bookkeeping of the channel object.
    std::mutex lock;
    // Atomic because StreamPlay stores it without taking the lock while a refill may be loading
    // it.
    std::atomic<int32_t> loop{1};
};

struct Layer {
    Channel channels[kStreamChannels];
    // The event at index i belongs to channel i; the notification thread turns the index of a
    // signalled event straight back into a channel number.
    plat::Event events[kStreamChannels];
    // One acknowledgement serves all channels, which works because the main thread waits for one
    // handshake at a time.
    plat::Event ack;
    CSoundManager* device = nullptr;
    plat::Thread thread;
    bool started = false;
    bool threadless = false;
    bool disabled = true; // until a start-up succeeds
    void* window = nullptr;
    std::atomic<uint32_t> handshakes{0};
    std::atomic<uint32_t> timeouts{0};
};

Layer g;

bool ValidChannel(int32_t channel) {
    return channel >= 0 && channel < kStreamChannels;
}

CStreamingBuffer* ChannelAt(int32_t channel) {
    return ValidChannel(channel) ? g.channels[channel].buffer : nullptr;
}

// The channels a stop, pause or resume covers: one, or all eight for 8.
void ChannelRange(int32_t channel, int32_t* first, int32_t* last) {
    // Tested first because 8 is no valid channel number. An invalid number gives the range 0 to
    // -1, so the callers' loops run zero times.
    if (channel == kStreamAllChannels) {
        *first = 0;
        *last = kStreamChannels - 1;
    } else if (ValidChannel(channel)) {
        *first = *last = channel;
    } else {
        *first = 0;
        *last = -1;
    }
}

void ShowBox(const char* text) {
    plat::MessageBox(static_cast<plat::Window*>(g.window), text, "DirectSound",
                     plat::MB_OK | plat::MB_ICONERROR);
}

// The thread's side of the handshake.
void ServeResetMessage(uintptr_t channel) {
    // The event is cleared before the acknowledgement is set, so once the main thread wakes, the
    // old signal is already gone.
    if (channel < uintptr_t(kStreamChannels)) g.events[channel].Reset();
    g.ack.Set();
}

void ServeChannelEvent(int32_t i) {
    if (SoundQuitFlagSet()) return;
    Channel& c = g.channels[i];
    std::lock_guard<std::mutex> lock(c.lock);
    // Tested under the lock, because a signal can outlive its buffer: DestroyChannel may have
    // emptied the slot between the wake-up and this point.
    if (!c.buffer) return;
    HRESULT hr = c.buffer->HandleWaveStreamNotification(c.loop.load());
    if (FAILED(hr)) STREAM_REPORT(hr, "HandleWaveStreamNotification");
}

uint32_t SoundNotifyThread(plat::ThreadQueue& queue) {
    plat::Event* events[kStreamChannels];
    for (int32_t i = 0; i < kStreamChannels; ++i)
        events[i] = &g.events[i];
    for (;;) {
        // Results 0 to 7 name a signalled channel and 8 means a message is queued. A timeout
        // matches neither branch and simply starts the next wait.
        uint32_t r = queue.MsgWaitForMultipleEvents(events, kStreamChannels, kStreamThreadPollMs);
        if (r == plat::WAIT_OBJECT_0 + kStreamChannels) {
            bool quit = false;
            plat::ThreadMsg msg;
            // Quit is only noted while the queue is drained, so a reset queued behind it still
            // gets its acknowledgement before the thread returns.
            while (queue.PeekMessage(&msg, true)) {
                if (msg.message == plat::WM_QUIT)
                    quit = true;
                else if (msg.message == WM_STREAM_RESET)
                    ServeResetMessage(msg.wParam);
            }
            if (quit) return 0;
        } else if (r < plat::WAIT_OBJECT_0 + kStreamChannels) {
            ServeChannelEvent(static_cast<int32_t>(r - plat::WAIT_OBJECT_0));
        }
    }
}

// The main thread's side: after the channel's buffer was stopped, have its pending
// notification discarded and wait until the thread is past any refill of it.
void ResetHandshake(int32_t channel) {
    g.ack.Reset(); // a late acknowledgement of an earlier, timed-out wait
    if (g.threadless) {
        // Served on the calling thread, so the wait below finds the acknowledgement already set.
        ServeResetMessage(uintptr_t(channel));
    } else if (!g.thread.PostMessage(WM_STREAM_RESET, uintptr_t(channel))) {
        VREK_TRACE("notification thread not running: channel reset without acknowledge");
        ++g.timeouts;
        return;
    }
    // The thread handles refills and messages one after the other in a single loop, so an
    // acknowledgement can only come between two refills. A wait that runs out is counted, and the
    // caller carries on.
    if (g.ack.Wait(kStreamAckWaitMs)) {
        ++g.handshakes;
    } else {
        VREK_TRACE("notification thread did not acknowledge in time");
        ++g.timeouts;
    }
}

// Stops the buffer, completes the handshake and rewinds the channel.
void StopAndReset(int32_t channel, CStreamingBuffer* c) {
    c->Stop();
    ResetHandshake(channel);
    // Taken only after the handshake. Were it held during the wait, a thread about to refill this
    // channel would block on it, could not reach the reset message, and the wait would run its
    // full 2000 ms.
    std::lock_guard<std::mutex> lock(g.channels[channel].lock);
    HRESULT hr = c->Reset();
    if (FAILED(hr)) STREAM_REPORT(hr, "Reset");
    // State 0 makes StreamPause and StreamResume pass over the channel, as they look for states 1
    // and 2.
    c->SetState(0);
}

void DestroyChannel(int32_t channel) {
    Channel& c = g.channels[channel];
    // Waits out a refill in progress; later signals for this channel find a null buffer and do
    // nothing.
    std::lock_guard<std::mutex> lock(c.lock);
    delete c.buffer;
    c.buffer = nullptr;
}

} // namespace

HRESULT StreamReportError(const char* source, int32_t line, HRESULT hr, const char* text) {
    return SoundReportError(source, line, hr, text);
}

uint32_t StreamBlockSize(uint32_t rate, uint32_t blockAlign) {
    if (blockAlign == 0) return 0;
    // The product is formed in 64 bits so that large rates do not wrap, and a size beyond 32 bits
    // comes back as 0. At 44100 Hz with 4-byte frames, 882000 / 16 gives 55125, and dropping the
    // remainder of 1 leaves 55124, a whole number of frames.
    uint64_t size = uint64_t(rate) * 5 * blockAlign / 16;
    size -= size % blockAlign;
    return size > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(size);
}

HRESULT SoundInit() {
    // A second start first tears down the earlier one, so its thread, buffers and device are not
    // left behind.
    if (g.started) SoundShutdown();
    g.disabled = false;
    g.handshakes = 0;
    g.timeouts = 0;
    g.device = new (std::nothrow) CSoundManager;
    if (!g.device) {
        STREAM_REPORT(E_FAIL, "CSoundManager Initialize Error");
        g.disabled = true;
        return E_FAIL;
    }
    // Set before the device is initialized: the failure paths below keep the device object, and
    // SoundShutdown frees it only when this flag is set.
    g.started = true;
    // The window is read here, so SoundSetMainWindow has to be called earlier for the device to
    // receive it.
    HRESULT hr = g.device->Initialize(g.window, plat::DSSCL_PRIORITY);
    if (FAILED(hr)) {
        STREAM_REPORT(hr, "Initialize");
        ShowBox("Error initializing DirectSound.");
        g.disabled = true;
        return E_FAIL;
    }
    hr = g.device->SetPrimaryBufferFormat(2, 22050, 16);
    if (FAILED(hr)) {
        STREAM_REPORT(hr, "SetPrimaryBufferFormat");
        ShowBox("Error initializing DirectSound.");
        g.disabled = true;
        return E_FAIL;
    }
    for (int32_t i = 0; i < kStreamChannels; ++i) {
        g.events[i].Reset();
        g.channels[i].loop = 1;
    }
    g.ack.Reset();
    // Started last, because the thread begins waiting on the events at once and they must be clear
    // by then.
    if (!g.threadless && !g.thread.Start(SoundNotifyThread)) {
        STREAM_REPORT(E_FAIL, "CreateThread");
        g.disabled = true;
        return E_FAIL;
    }
    return S_OK;
}

void SoundShutdown() {
    if (!g.started) return;
    if (!g.threadless && g.thread.IsRunning()) {
        // The thread reads the events and channels, so it is asked to quit and waited for before
        // either is torn down.
        g.thread.PostMessage(plat::WM_QUIT);
        if (!g.thread.WaitForExit(kStreamThreadExitWaitMs))
            VREK_TRACE("notification thread did not end in time");
    }
    for (int32_t i = 0; i < kStreamChannels; ++i) {
        // The buffers were created through the device and therefore go before it.
        DestroyChannel(i);
        g.events[i].Reset();
    }
    g.ack.Reset();
    delete g.device; // releases the device and frees the decoder library
    g.device = nullptr;
    g.started = false;
    g.disabled = true;
}

HRESULT StreamCreate(int32_t channel, void* /*window*/, const char* fileName, int32_t loop) {
    if (!ValidChannel(channel) || !g.device) return E_INVALIDARG;
    uint32_t blockSize = 0;
    {
        // The file is opened once just to check it and derive the block size from its format. This
        // happens before the old buffer is destroyed, so an unreadable or empty file leaves the
        // channel as it was.
        CWaveReader probe;
        if (FAILED(probe.Open(fileName, nullptr, WAVEFILE_READ))) return E_INVALIDARG;
        if (probe.GetSize() == 0) return E_FAIL;
        const plat::WAVEFORMATEX* wfx = probe.GetFormat();
        blockSize = StreamBlockSize(wfx->nSamplesPerSec, wfx->nBlockAlign);
    }
    DestroyChannel(channel);
    CStreamingBuffer* created = nullptr;
    // The buffer gets the event of its own channel number, which is how its notifications find
    // their way back to this slot.
    HRESULT hr = g.device->CreateStreaming(&created, fileName, kStreamBufferFlags, plat::DsGuid{},
                                           kStreamBlocks, blockSize, &g.events[channel], loop);
    if (FAILED(hr)) {
        STREAM_REPORT(hr, "Could not support the file's audio format.");
        return E_FAIL;
    }
    // The finished buffer is put in place under the lock; until then a refill sees an empty slot.
    std::lock_guard<std::mutex> lock(g.channels[channel].lock);
    g.channels[channel].buffer = created;
    return S_OK;
}

// Returns 0 on success and also when the layer is disabled, -1 for a bad argument or a failed
// creation, and otherwise the failing HRESULT. A fresh start passes three zeros; StreamResume
// passes the position saved at the pause.
int32_t StreamOpen(int32_t channel, const char* fileName, int32_t loop, uint32_t played,
                   uint32_t readerPosition, uint32_t ringOffset) {
    if (g.disabled) return 0;
    if (!ValidChannel(channel) || !fileName) return -1;
    StreamRelease(channel);
    if (FAILED(StreamCreate(channel, g.window, fileName, loop))) return -1;
    Channel& ch = g.channels[channel];
    // Locked only now because StreamRelease and StreamCreate take the same non-recursive mutex. It
    // is then held through the first fill, so a stray signal cannot start a refill on a
    // half-prepared buffer.
    std::lock_guard<std::mutex> lock(ch.lock);
    CStreamingBuffer* c = ch.buffer;
    if (!c) return E_FAIL;
    c->SetSavedPosition(played, readerPosition, ringOffset);
    c->m_fileName.clear();
    HRESULT hr = c->Reset();
    if (FAILED(hr)) return STREAM_REPORT(hr, "Reset");
    c->InitBlockPositions();
    hr = c->FillBufferWithSound(c->GetBuffer(0), loop);
    if (FAILED(hr)) return STREAM_REPORT(hr, "FillBufferWithSound");
    // Set last, so a channel whose reset or first fill failed carries an empty name.
    c->m_fileName = fileName;
    return 0;
}

HRESULT PlayBuffer(int32_t channel, int32_t /*loop*/, int32_t volume, int32_t pan) {
    CStreamingBuffer* c = ChannelAt(channel);
    if (!c) return E_FAIL;
    pan = std::clamp(pan, plat::DSBPAN_LEFT, plat::DSBPAN_RIGHT);
    // The ring itself loops whatever the caller asked for, since refills keep replacing its
    // contents. Whether the file repeats is decided by the loop value each refill is given.
    return c->Play(0, plat::DSBPLAY_LOOPING, volume, -1, pan);
}

int32_t StreamPlay(int32_t channel, int32_t loop, int32_t volume, int32_t pan) {
    if (g.disabled) return 0;
    if (!ChannelAt(channel)) return -1;
    volume = std::clamp(volume, plat::DSBVOLUME_MIN, plat::DSBVOLUME_MAX);
    HRESULT hr = PlayBuffer(channel, loop, volume, pan);
    if (FAILED(hr)) {
        STREAM_REPORT(hr, "PlayBuffer");
        ShowBox("Error playing DirectSound buffer.App will now exit.");
        // Posted, not sent, so the caller still gets its -2 before the window handles the close.
        if (g.window) plat::PostMessage(static_cast<plat::Window*>(g.window), plat::WM_CLOSE, 0, 0);
        return -2;
    }
    // Later refills use this value; the first fill used the one given to StreamOpen.
    g.channels[channel].loop = loop;
    return 0;
}

int32_t StreamStop(int32_t channel) {
    if (g.disabled || SoundQuitFlagSet()) return -1;
    int32_t first, last;
    ChannelRange(channel, &first, &last);
    // Empty slots are skipped, and an invalid channel number gives an empty range, so both still
    // return 0.
    for (int32_t i = first; i <= last; ++i)
        if (CStreamingBuffer* c = ChannelAt(i)) StopAndReset(i, c);
    return 0;
}

int32_t StreamPause(int32_t channel) {
    if (g.disabled || SoundQuitFlagSet()) return -1;
    int32_t first, last;
    ChannelRange(channel, &first, &last);
    for (int32_t i = first; i <= last; ++i) {
        CStreamingBuffer* c = ChannelAt(i);
        if (!c || c->GetState() != 1) continue;
        bool finished;
        {
            // The position is read under the lock so that no refill moves it meanwhile. The block
            // closes before either handshake below, which must not run with the lock held.
            std::lock_guard<std::mutex> lock(g.channels[i].lock);
            finished = c->SavePosition();
        }
        if (finished) {
            // A stream paused in its last block has nothing left to resume.
            StopAndReset(i, c);
        } else {
            // The channel is not rewound here; the handshake only discards a refill signal that is
            // still pending.
            c->Pause();
            ResetHandshake(i);
        }
    }
    return 0;
}

int32_t StreamResume(int32_t channel) {
    if (g.disabled || SoundQuitFlagSet()) return -1;
    int32_t first, last;
    ChannelRange(channel, &first, &last);
    for (int32_t i = first; i <= last; ++i) {
        CStreamingBuffer* c = ChannelAt(i);
        if (!c || c->GetState() != 2) continue;
        // Everything needed is copied out first, because StreamOpen deletes this buffer and builds
        // a new one from the file. The name has to be a copy for the same reason.
        const std::string name = c->m_fileName;
        const int32_t loop = g.channels[i].loop.load();
        const int32_t volume = c->GetVolume();
        const int32_t pan = c->GetPan();
        uint32_t played = 0, position = 0, offset = 0;
        c->GetSavedPosition(&played, &position, &offset);
        // A file that cannot be reopened leaves the channel empty or stopped.
        if (StreamOpen(i, name.c_str(), loop, played, position, offset) != 0) continue;
        // The old pointer is dangling by now, so the new buffer is looked up again.
        CStreamingBuffer* reopened = ChannelAt(i);
        if (!reopened) continue;
        // Goes past StreamPlay, so a failure here brings no message box and no WM_CLOSE. The
        // channel's loop value is still in place from before the pause.
        reopened->Play(0, plat::DSBPLAY_LOOPING, volume, -1, pan);
        // Cleared once used, so the position of this pause does not stay with the running buffer.
        reopened->SetSavedPosition(0, 0, 0);
    }
    return 0;
}

void StreamRelease(int32_t channel) {
    if (!ValidChannel(channel)) return;
    if (StreamIsPlaying(channel)) {
        // Silenced first and given 15 ms for that to take effect before the buffer stops.
        StreamSetVolumeTemp(channel, plat::DSBVOLUME_MIN);
        SoundSettleWait(15);
        StreamStop(channel);
    }
    // Runs even when StreamStop declined because the quit flag is set, so the buffer is freed
    // either way.
    DestroyChannel(channel);
}

int32_t StreamIsPlaying(int32_t channel) {
    CStreamingBuffer* c = ChannelAt(channel);
    return !g.disabled && c && c->IsPlaying() ? 1 : 0;
}

int32_t StreamGetState(int32_t channel) {
    CStreamingBuffer* c = ChannelAt(channel);
    return c ? c->GetState() : 0;
}

namespace {

// Returns 1 when a buffer took the volume, and 0 for an empty channel or a disabled layer;
// BgmMan::SetVolume relies on the difference.
int32_t SetChannelVolume(int32_t channel, int32_t volume, bool remember) {
    CStreamingBuffer* c = ChannelAt(channel);
    if (g.disabled || !c) return 0;
    c->SetVolume(std::clamp(volume, plat::DSBVOLUME_MIN, plat::DSBVOLUME_MAX), remember);
    return 1;
}

} // namespace

int32_t StreamSetVolume(int32_t channel, int32_t volume) {
    return SetChannelVolume(channel, volume, true);
}

int32_t StreamSetVolumeTemp(int32_t channel, int32_t volume) {
    return SetChannelVolume(channel, volume, false);
}

plat::SoundDevice* StreamGetDevice() {
    return g.device ? g.device->GetDirectSound() : nullptr;
}

bool SoundIsDisabled() {
    return g.disabled;
}

void SoundSetMainWindow(void* window) {
    g.window = window;
}

void SoundSetThreadless(bool threadless) {
    g.threadless = threadless;
}

int32_t StreamPumpNotifications() {
    int32_t served = 0;
    for (int32_t i = 0; i < kStreamChannels; ++i) {
        // A zero wait polls without blocking. A signal is counted even if its channel turns out to
        // be empty.
        if (g.events[i].Wait(0)) {
            ServeChannelEvent(i);
            ++served;
        }
    }
    return served;
}

// The channel keeps ownership: the pointer dies when the channel is released or reopened, which
// includes a resume.
CStreamingBuffer* StreamGetChannel(int32_t channel) {
    return ChannelAt(channel);
}

uint32_t StreamGetNextWrite(int32_t channel) {
    if (!ValidChannel(channel)) return 0;
    std::lock_guard<std::mutex> lock(g.channels[channel].lock);
    CStreamingBuffer* c = g.channels[channel].buffer;
    return c ? c->GetNextWrite() : 0;
}

uint32_t StreamHandshakeCount() {
    return g.handshakes.load();
}

uint32_t StreamHandshakeTimeouts() {
    return g.timeouts.load();
}
