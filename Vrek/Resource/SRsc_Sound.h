#pragma once
// The sound resource interface: a bank of voices played through the engine voice player.
#include "Vrek/Resource/SRsc.h"

#include <cstdint>

class SRsc_Sound;

// The engine voice player's calls on a bank (volume and pan in 16.16 fixed point); a null
// bank or a voice out of range does nothing. Built by the sound layer.
void SoundPlay(SRsc_Sound* bank, int32_t voice, int32_t volume, int32_t pan);
void SoundStop(SRsc_Sound* bank, int32_t voice, int32_t delayed);

class SRsc_Sound : public SRsc {
public:
    void Play(int32_t voice, int32_t volume, int32_t pan) { SoundPlay(this, voice, volume, pan); }
    // Stops at once.
    void Stop(int32_t voice) { SoundStop(this, voice, 0); }
};
