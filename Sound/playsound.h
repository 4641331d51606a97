#pragma once
// The engine's player of sound effects and short voices. Sounds live in banks (sound-list
// resources, SRsc_Sound_Ex); each voice of a bank owns one platform sound buffer and is
// either static (all its PCM in the buffer, played once per start) or streamed (a
// 65536-byte buffer fed half by half from a PCM copy that loops over a segment). One
// streaming thread refills the streamed voices every 16 ms and then carries out the stop,
// pause and resume commands that the main thread had to defer while a buffer was written.
//
// Volume and pan arguments are signed 16.16 fixed point (65536 = 1.0). Every voice call
// does nothing for a null bank, a resource that is not a sound bank, or a voice index
// outside 0..count-1.
#include "Platform/Sound/PlatSound.h"
#include "Sound/SoundQuitFlag.h"
#include "Vrek/Resource/SRsc_Sound.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

class SRsc_Sound_Ex;

// One entry of a bank, in list order.
struct SoundVoice {
    plat::SoundBuffer* buffer = nullptr;
    uint8_t* pcm = nullptr;          // streamed voices only: the private PCM copy
    uint32_t pcmBytes = 0;           // its size
    uint32_t attenuation = 0;        // whole decibels below full level
    uint32_t loopStart = 0;          // streamed: byte offsets of the loop segment in pcm,
    uint32_t loopEnd = 0;            // loopStart < loopEnd <= pcmBytes
    uint32_t retriggerBytes = 0;     // one frame of sound: average bytes per second / 60
    std::atomic<int32_t> busy{0};    // 1 while a thread writes the buffer
    std::atomic<int32_t> pending{0}; // deferred command (below)
    std::atomic<int32_t> state{0};   // 0 idle, 1 playing, 2 paused
    std::atomic<int32_t> looping{0}; // started with looping play
    std::atomic<int32_t> volume{0};  // remembered level, hundredths of dB
    std::atomic<int32_t> pan{0};     // remembered pan, -10000..10000
};

// Deferred commands.
enum SoundPending : int32_t {
    SOUND_PENDING_NONE = 0,
    SOUND_PENDING_STOP = 1,
    SOUND_PENDING_PAUSE = 2,
    SOUND_PENDING_RESUME = 3,
    SOUND_PENDING_STOP_LATER = 4, // becomes a stop at the next update pass
};

enum SoundVoiceState : int32_t {
    SOUND_IDLE = 0,
    SOUND_PLAYING = 1,
    SOUND_PAUSED = 2,
};

// One streamed voice of a loaded bank.
struct SoundStreamRecord {
    SRsc* bank = nullptr;
    int32_t voice = 0;
    uint32_t offset = 0; // next byte of pcm to copy
    uint32_t half = 0;   // 0: next refill writes the second half, 1: the first
};

// A streamed voice's buffer and its halves.
inline constexpr uint32_t kSoundStreamBytes = 65536;
inline constexpr uint32_t kSoundStreamHalf = 32768;

// The two banks of the game, null until the common resources created them.
extern SRsc* SeBank;    // sound effects, "\sound\velno3se"
extern SRsc* VoiceBank; // character voices, "\voiceSE\voicese"

double Fixed16ToDouble(int32_t v);
// The level of a volume for an entry attenuated by whole decibels: 12 dB between just
// above 0 and 1.0, -10000 at 0 and below.
int32_t SoundVolumeLevel(uint32_t attenuation, int32_t volume);
// The pan of a 16.16 balance, -10000..10000.
int32_t SoundPanValue(int32_t pan);

// Starts the sound system for the main window: the device, the priority cooperative
// level, the stream list and the streaming thread; registers the 'SND' resource type for
// the resource manager. 0, or -1 (nothing left running).
int32_t SSoundStartup(void* window);
// Ends the streaming thread (a bounded wait, traced when it runs out) and releases the
// device; nothing happens when the system is not started.
void SSoundShutdown();
bool SSoundIsStarted();
// The device for the bank loader; null while the system is down.
plat::SoundDevice* SSoundGetDevice();
// Bound of the shutdown's wait for the streaming thread.
inline constexpr uint32_t kSoundThreadExitWaitMs = 5000;

void SoundPlay(SRsc* bank, int32_t voice, int32_t volume, int32_t pan);
void SoundStop(SRsc* bank, int32_t voice, int32_t delayed);
// The resource interface's forms (and a plain null) of the two calls above.
void SoundPlay(SRsc_Sound* bank, int32_t voice, int32_t volume, int32_t pan);
void SoundStop(SRsc_Sound* bank, int32_t voice, int32_t delayed);
inline void SoundPlay(std::nullptr_t, int32_t, int32_t, int32_t) {}
inline void SoundStop(std::nullptr_t, int32_t, int32_t) {}
void SoundPause(SRsc* bank, int32_t voice);
void SoundResume(SRsc* bank, int32_t voice);
void SoundSetVolume(SRsc* bank, int32_t voice, int32_t volume);
void SoundSetVolumeTemp(SRsc* bank, int32_t voice, int32_t volume);
void SoundSetPan(SRsc* bank, int32_t voice, int32_t pan);
void SoundStopAll(SRsc* bank);
// Indices 0-8 and 10 (the system sounds that must outlast a scene) are left alone.
void SoundStopAllButSystem(SRsc* bank);
void SoundMuteAll(SRsc* bank);
void SoundMuteAllButSystem(SRsc* bank);
void SoundPauseAll(SRsc* bank);
void SoundResumeAll(SRsc* bank);
bool SoundIsPlaying(SRsc* bank, int32_t voice);
// The streaming thread's pass over one bank.
void SoundUpdate(SRsc* bank);
void SoundAddStream(SRsc* bank, int32_t voice);
void SoundRemoveStreams(SRsc* bank);
// Held by the streaming thread around its update passes; a bank takes it while it frees
// its voices, so that no pass walks them meanwhile.
std::mutex& SoundUpdateMutex();
int32_t SoundVoiceCount(SRsc* bank);
SoundVoice* SoundVoiceAt(SRsc* bank, int32_t voice);

// Threadless (set before SSoundStartup): the start-up starts no streaming thread, and each
// SoundStreamStep does one round of its work on the calling thread (the refill pass, then
// the deferred commands of both banks).
void SSoundSetThreadless(bool threadless);
void SoundStreamStep();

// For tests of the stream protocol: the player on a given (detached) device with no
// streaming thread, so that the test runs the passes itself; the streaming thread's refill
// pass, run once on the calling thread; the records of the stream list.
int32_t SSoundStartupManual(plat::SoundDevice* device);
void SoundRefillStreams();
int32_t SoundStreamCount();
SoundStreamRecord SoundStreamAt(int32_t i);
