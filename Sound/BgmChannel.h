#pragma once
// Eight numbered streaming channels for music and long voices. Each channel plays one file
// (Ogg Vorbis or WAV) through a CStreamingBuffer whose 5-second ring a notification thread
// refills; the main thread opens, plays, pauses, resumes, stops and sets the volume of
// channels by number. The main thread resets a channel only after the thread has
// acknowledged a private message, so that no refill runs meanwhile; that wait, like every
// wait here, has a bound and is traced when the bound runs out.
//
// Channels are 0..7; StreamStop, StreamPause and StreamResume also take 8 for all eight in
// order. Volumes are hundredths of a decibel clamped to -10000..0, pans -10000..10000.
#include "Platform/Sound/PlatSound.h"
#include "Sound/SoundQuitFlag.h"
#include "Sound/SoundResult.h"
#include "Sound/dsutil.h"

#include <cstdint>

inline constexpr int32_t kStreamChannels = 8;
inline constexpr int32_t kStreamAllChannels = 8;
// The private thread message: reset the event of channel wParam and acknowledge.
inline constexpr uint32_t WM_STREAM_RESET = plat::WM_USER + 100;
// DirectSound flags of a channel's ring: precise play cursor, global focus, position
// notification, volume and pan control.
inline constexpr uint32_t kStreamBufferFlags = 0x181C0;
// Bounds of the acknowledge wait, of the thread's end at shut-down, and the thread's
// longest sleep between looks at its quit message.
inline constexpr uint32_t kStreamAckWaitMs = 2000;
inline constexpr uint32_t kStreamThreadExitWaitMs = 5000;
inline constexpr uint32_t kStreamThreadPollMs = 100;

// Ring geometry: (rate x 5 x block align) / 16 rounded down to whole frames.
uint32_t StreamBlockSize(uint32_t rate, uint32_t blockAlign);

// Start-up for the main window: device, primary format (2 channels, 22050 Hz, 16 bits),
// the decoder, the events and the notification thread. S_OK, or E_FAIL with the layer
// disabled (after the box "Error initializing DirectSound." when the device, the format or
// the decoder library failed).
HRESULT SoundInit();
void SoundShutdown();

int32_t StreamOpen(int32_t channel, const char* fileName, int32_t loop, uint32_t played,
                   uint32_t readerPosition, uint32_t ringOffset);
HRESULT StreamCreate(int32_t channel, void* window, const char* fileName, int32_t loop);
int32_t StreamPlay(int32_t channel, int32_t loop, int32_t volume, int32_t pan);
HRESULT PlayBuffer(int32_t channel, int32_t loop, int32_t volume, int32_t pan);
int32_t StreamStop(int32_t channel);
int32_t StreamPause(int32_t channel);
int32_t StreamResume(int32_t channel);
void StreamRelease(int32_t channel);
int32_t StreamIsPlaying(int32_t channel);
int32_t StreamGetState(int32_t channel);
int32_t StreamSetVolume(int32_t channel, int32_t volume);
int32_t StreamSetVolumeTemp(int32_t channel, int32_t volume);
plat::SoundDevice* StreamGetDevice();
bool SoundIsDisabled();

// Every failure the layer reports: the result comes back unchanged, nothing is shown.
HRESULT StreamReportError(const char* source, int32_t line, HRESULT hr, const char* text);

// The application's main window (a plat::Window): cooperative level and message boxes;
// the play-failure box is followed by WM_CLOSE to it.
void SoundSetMainWindow(void* window);

// Tests. Threadless (set before SoundInit): no notification thread; the handshake is
// served inline and StreamPumpNotifications does the thread's refills on the calling
// thread, returning how many it ran.
void SoundSetThreadless(bool threadless);
int32_t StreamPumpNotifications();
CStreamingBuffer* StreamGetChannel(int32_t channel);
// The channel's next write offset in its ring (0 for an empty channel), read under the
// lock the notification thread holds around a refill, so a test may poll it.
uint32_t StreamGetNextWrite(int32_t channel);
// Handshakes acknowledged, and acknowledge waits that ran out, since SoundInit.
uint32_t StreamHandshakeCount();
uint32_t StreamHandshakeTimeouts();
