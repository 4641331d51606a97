#pragma once
// Picks a piece of music, a sound effect or a voice by name, plays it, stops it and
// changes the volume settings, on debug text alone. The INIT argument is the mode; C on
// pad 0 or 1 returns to the debug menu.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>
#include <string>

class SoundTest : public SProc {
public:
    enum Mode : int32_t { kMusic = 0, kEffects = 1, kVoices = 2 };
    static constexpr int32_t kMusicCount = 32, kEffectCount = 120, kVoiceCount = 28;
    static constexpr int32_t kVolumeStep = 5, kEffectStep = 7;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    // The names of the three banks' ids; empty outside them.
    static const char* MusicName(int32_t id);
    static std::string EffectName(int32_t id); // the bank's 188 names
    static const char* VoiceName(int32_t id);

private:
    friend class SoundTestProbe;

    void RunMusic();
    void RunBank();
    void StepVolume(int32_t* volume);
    void PrintScreen(const char* title, const std::string& name, const char* volumeLine,
                     int32_t volume, const char* selectLine);

    int32_t m_index[3] = {};
    int32_t m_mode = kMusic;
    int32_t m_playing = 0;
};
