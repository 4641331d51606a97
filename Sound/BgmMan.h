#pragma once
// The music controller, a persistent process on the Game's layer 5: the 32-track table,
// the per-track volume table (filled by the game-parameter reader) and frame-driven volume
// fades on the eight streaming channels. Every level it sends goes through the player's
// music volume, and the attract demo stays silent unless its sound is switched on. It sets
// no process name. The channel layer is started by its INIT and shut down by its DISPOSE.
//
// Levels are hundredths of a decibel (0 full, -10000 silence) before the music-volume
// offset; channels 0..7; frames are fade lengths.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

inline constexpr int32_t kBgmTracks = 32;
inline constexpr int32_t kBgmTrackVolumes = 33; // the tracks and the narration voices
inline constexpr int32_t kBgmVoiceVolume = 32;
inline constexpr int32_t kBgmChannels = 8;

// The music file of track 0..31, null outside.
const char* BgmTrackFile(int32_t track);

// What the controller reads of the game: the settings' music volume (percent), sound
// balance (percent) and demo-sound switch, the play mode, and whether the Game is paused
// or its time stopped. The Game installs the source; without one the music plays at full
// volume, centred, never guarded or frozen.
struct BgmGameView {
    int32_t bgmVolume = 100;
    int32_t soundBalance = 0;
    int32_t demoSound = 1;
    int32_t playMode = 1;
    bool paused = false;
    bool timeStopped = false;
};
using BgmGameViewFn = BgmGameView (*)();
void BgmSetGameView(BgmGameViewFn fn);

// The level a channel is given for level x: -10000 when the music volume is 0 or below,
// else x plus 20 hundredths of a decibel less for each percent below 100.
int32_t BgmEffectiveLevel(int32_t level, int32_t bgmVolume);
// The music pan of a sound balance: balance x 3000 / 100.
int32_t BgmPan(int32_t soundBalance);

class BgmMan : public SProc {
public:
    enum FadeMode : int32_t { FADE_NONE = -1, FADE_IN = 0, FADE_OUT = 1, FADE_TO = 2 };

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    int32_t OpenTrack(int32_t channel, int32_t track, int32_t loop);
    void Play(int32_t channel, int32_t level, int32_t loop);
    void Stop(int32_t channel);
    void FadeIn(int32_t channel, int32_t frames, int32_t from, int32_t to);
    void FadeInPlay(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop);
    void FadeToPlay(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop);
    void FadeOut(int32_t channel, int32_t frames, int32_t to);
    int32_t FadeTo(int32_t channel, int32_t frames, int32_t to);
    void SetVolume(int32_t channel, int32_t level);
    int32_t GetVolume(int32_t channel) const;
    void StopOthers(uint32_t mask);
    void StopAll();
    void SilenceAll();
    void SilenceAndStopAll();
    void PauseAll();
    void SilenceAndPauseAll();
    void ResumeAll();
    void Pause(int32_t channel);
    void Resume(int32_t channel);
    bool IsPlaying(int32_t channel) const;
    void SetTrackVolume(int32_t track, int32_t level);
    int32_t GetTrackVolume(int32_t track) const;
    void SetFadeMode(int32_t channel, int32_t mode);
    int32_t GetFadeMode(int32_t channel) const;

    // Bit c set: StopOthers leaves channel c alone (the stage prologue writes it).
    uint32_t protectedMask = 0;
    int32_t from[kBgmChannels] = {};
    int32_t to[kBgmChannels] = {};
    int32_t current[kBgmChannels] = {};
    int32_t mode[kBgmChannels] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t length[kBgmChannels] = {};
    int32_t counter[kBgmChannels] = {};
    int32_t trackVolume[kBgmTrackVolumes] = {};

private:
    // The attract demo without its sound: the guarded operations do nothing.
    static bool Guarded();
    int32_t Eff(int32_t level) const;
    void StartFade(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo,
                   int32_t fadeMode);
    void FadePlay(int32_t channel, int32_t frames, int32_t fadeFrom, int32_t fadeTo, int32_t loop,
                  int32_t fadeMode);
};
