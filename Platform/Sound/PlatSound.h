#pragma once
// Sound output in the shape of DirectSound 8: a device object with a cooperative level and
// a primary format, secondary buffers of PCM bytes with direct write access (lock and
// unlock), play once or looping, stop with the position kept, play and write cursors,
// volume in hundredths of a decibel, pan, frequency, position notifications on events and
// duplicates sharing the sample data. Everything is mixed in software: the devices made
// by DirectSoundCreate8 feed one system output (an SDL audio device, or a timer thread
// when no device can be opened, so the cursors still move in real time; or, frame-clocked,
// moved only by its caller); a detached device made for tests advances only when MixInto
// pulls its output.
//
// Levels follow DirectSound: a volume v (hundredths of dB, DSBVOLUME_MIN..0) scales the
// amplitude by 10^(v / 2000), DSBVOLUME_MIN and below are silence; a pan p > 0 attenuates
// the left channel by p hundredths of dB, p < 0 the right one by -p, the far ends silence
// the other side. All calls are safe from any thread.
#include "Platform/PlatResult.h"
#include "Platform/Sound/PlatEvent.h"

#include <cstdint>

namespace plat {

using DsResult = int32_t;

constexpr DsResult DS_OK = 0;
// The generic failures are the shared codes under DirectSound's names.
constexpr DsResult DSERR_GENERIC = E_FAIL;
constexpr DsResult DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr DsResult DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr DsResult DSERR_CONTROLUNAVAIL = static_cast<int32_t>(0x8878001Eu);
constexpr DsResult DSERR_INVALIDCALL = static_cast<int32_t>(0x88780032u);
constexpr DsResult DSERR_BADFORMAT = static_cast<int32_t>(0x88780064u);
constexpr DsResult DSERR_UNINITIALIZED = static_cast<int32_t>(0x889000AAu);

inline bool DsFailed(DsResult r) {
    return r < 0;
}

// Cooperative levels.
constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSSCL_PRIORITY = 2;
constexpr uint32_t DSSCL_EXCLUSIVE = 3;
constexpr uint32_t DSSCL_WRITEPRIMARY = 4;

// Buffer capabilities.
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr uint32_t DSBCAPS_STATIC = 0x00000002;
constexpr uint32_t DSBCAPS_LOCHARDWARE = 0x00000004;
constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr uint32_t DSBCAPS_CTRL3D = 0x00000010;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x00000040;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr uint32_t DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
constexpr uint32_t DSBCAPS_CTRLFX = 0x00000200;
constexpr uint32_t DSBCAPS_STICKYFOCUS = 0x00004000;
constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_BUFFERLOST = 0x2;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;

constexpr uint32_t DSBPLAY_LOOPING = 0x1;

constexpr uint32_t DSBLOCK_FROMWRITECURSOR = 0x1;
constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_CENTER = 0;
constexpr int32_t DSBPAN_RIGHT = 10000;
constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0;
constexpr uint32_t DSBFREQUENCY_MIN = 100;
constexpr uint32_t DSBFREQUENCY_MAX = 200000;
constexpr uint32_t DSBSIZE_MIN = 4;
constexpr uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

constexpr uint32_t DSBPN_OFFSETSTOP = 0xFFFFFFFFu;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

struct DsGuid {
    uint8_t bytes[16] = {};
};

// The description sizes callers put in dwSize: the full one and the older one without
// the 3D algorithm.
constexpr uint32_t kDsBufferDescSize = 36;
constexpr uint32_t kDsBufferDescSizeOld = 20;

struct DSBUFFERDESC {
    uint32_t dwSize = kDsBufferDescSize;
    uint32_t dwFlags = 0;
    uint32_t dwBufferBytes = 0;
    uint32_t dwReserved = 0;
    const WAVEFORMATEX* lpwfxFormat = nullptr;
    DsGuid guid3DAlgorithm;
};

struct DSBPOSITIONNOTIFY {
    uint32_t dwOffset = 0; // a byte of the buffer, or DSBPN_OFFSETSTOP
    Event* hEventNotify = nullptr;
};

class SoundDevice;

// The 3-D control of a buffer (position, velocity, cone). The mixer places no sound in
// space, so no buffer hands one out: asking for it gives E_NOINTERFACE.
class SoundBuffer3D;

class SoundBuffer {
public:
    uint32_t Release();

    DsResult GetStatus(uint32_t* status);
    // Byte offsets; the write cursor runs a little ahead of the play cursor while playing.
    DsResult GetCurrentPosition(uint32_t* play, uint32_t* write);
    DsResult SetCurrentPosition(uint32_t position);
    DsResult Play(uint32_t reserved, uint32_t priority, uint32_t flags);
    // Stops and keeps the position.
    DsResult Stop();
    DsResult SetVolume(int32_t volume);
    DsResult GetVolume(int32_t* volume);
    DsResult SetPan(int32_t pan);
    DsResult GetPan(int32_t* pan);
    // Samples per second, DSBFREQUENCY_ORIGINAL for the format's own rate.
    DsResult SetFrequency(uint32_t frequency);
    DsResult GetFrequency(uint32_t* frequency);
    // Direct access to bytes [offset, offset + bytes) of the ring: the second region is
    // the part that wraps to the start (null and 0 when none).
    DsResult Lock(uint32_t offset, uint32_t bytes, void** ptr1, uint32_t* bytes1, void** ptr2,
                  uint32_t* bytes2, uint32_t flags);
    DsResult Unlock(void* ptr1, uint32_t bytes1, void* ptr2, uint32_t bytes2);
    // The primary buffer takes a format (kept as the device's declared format).
    DsResult SetFormat(const WAVEFORMATEX* format);
    // Buffers are never lost here.
    DsResult Restore() { return DS_OK; }
    // Needs DSBCAPS_CTRLPOSITIONNOTIFY and a stopped buffer; count 0 removes them all.
    DsResult SetNotificationPositions(uint32_t count, const DSBPOSITIONNOTIFY* notifies);

    uint32_t GetBufferBytes() const;
    uint32_t GetFlags() const;

    struct State; // the mixer's view of the buffer

private:
    friend class SoundDevice;
    SoundBuffer() = default;
    ~SoundBuffer() = default;
    SoundDevice* m_device = nullptr;
    State* m_state = nullptr;
};

class SoundDevice {
public:
    uint32_t AddRef();
    uint32_t Release();

    // Needs a window; the level is kept.
    DsResult SetCooperativeLevel(void* window, uint32_t level);
    // Needs a cooperative level. Primary: DSBCAPS_PRIMARYBUFFER, 0 bytes, no format.
    // Secondary: PCM 8 or 16 bits, 1 or 2 channels, 100..200000 Hz with a consistent
    // block align and byte rate, DSBSIZE_MIN..DSBSIZE_MAX bytes (silence at first).
    DsResult CreateSoundBuffer(const DSBUFFERDESC* desc, SoundBuffer** out, void* outer);
    // A buffer of its own state over the same sample bytes.
    DsResult DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** out);

    // Interleaved stereo output at the output rate: overwrites out with the next frames of the
    // mix and advances every playing buffer. Meant for detached devices.
    void MixInto(float* out, uint32_t frames);
    void MixInto(int16_t* out, uint32_t frames);
    // Adds the next frames of the mix to out (what the system output calls).
    void MixAdd(float* out, uint32_t frames);
    // Moves every playing buffer on by frames of output exactly as a mix of them would
    // (positions, ends, notifications), without reading a sample.
    void Advance(uint32_t frames);
    // Whether what the buffers hold is heard: a detached device's output goes to its
    // caller, an attached one's to the system output unless that only advances.
    bool IsMixed() const;

    bool IsDetached() const;
    // The format the primary buffer was given (zeroes before).
    WAVEFORMATEX GetPrimaryFormat() const;
    // Secondary buffers alive (duplicates included).
    uint32_t GetBufferCount() const;

private:
    friend DsResult DirectSoundCreate8(const DsGuid*, SoundDevice**, void*);
    friend DsResult CreateDetachedSoundDevice(uint32_t, SoundDevice**);
    friend class SoundBuffer;
    SoundDevice() = default;
    ~SoundDevice();
    static SoundDevice* NewDevice(bool detached, uint32_t rate);
    struct Impl;
    Impl* m_impl = nullptr;
};

// A device of the default output (the guid is ignored), mixed into the system output.
DsResult DirectSoundCreate8(const DsGuid* device, SoundDevice** out, void* outer);
// A device that no output pulls: its buffers advance only through MixInto, at rate.
DsResult CreateDetachedSoundDevice(uint32_t outputRate, SoundDevice** out);

struct SoundOutputInfo {
    bool open = false;       // at least one device is attached
    bool realDevice = false; // an SDL audio device (else the timer thread runs the mix)
    bool manual = false;     // frame-clocked: neither, AdvanceSoundOutput runs the mix
    bool mixed = false;      // the mix is made (a frame-clocked output may only advance)
    uint32_t rate = 0;       // frames per second of the output
    uint32_t devices = 0;    // attached devices
};
SoundOutputInfo GetSoundOutputInfo();

// A frame-clocked system output, for runs whose frames do not keep real time: taken when
// the output next opens (set it before the first device is made). It opens no SDL device
// and no timer thread; its devices advance only when AdvanceSoundOutput mixes frames of
// output on the calling thread, whose position notifications fire there. Nobody hears that
// output, so unless mixed is asked for (to compare the two) the buffers only advance
// through the frames (SoundDevice::Advance) and their samples are never read.
void SetSoundOutputManual(bool manual, bool mixed = false);
// Nothing unless the open output is frame-clocked.
void AdvanceSoundOutput(uint32_t frames);

} // namespace plat
