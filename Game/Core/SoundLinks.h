#pragma once
// What the game rules ask of the two sound banks (Sound/playsound). The slots start as the
// sound player's own calls on the banks; tests replace them to hear what is played.
#include "Game/Core/LinkSlot.h"

#include <cstdint>

// The effect bank: play one voice (volume and pan 16.16), stop it (deferred or at once),
// set its volume.
void PlayEffectVoice(int32_t voice, int32_t volume, int32_t pan);
void StopEffectVoice(int32_t voice, int32_t deferred);
void SetEffectVoiceVolume(int32_t voice, int32_t volume);
// Stop and mute of every voice of the voice bank, and of the effect bank but for the
// system sounds 0..8 and 10.
void StopAllVoices();
void MuteAllVoices();
void StopGameEffects();
// Every voice of the effect bank stopped.
void StopAllEffects();
void MuteGameEffects();
// The pause that lets the mixer apply a mute before the stops.
void SoundSettle(uint32_t ms);
// The voice bank: play one voice (volume and pan 16.16); whether a voice is playing.
void PlayVoiceBankVoice(int32_t voice, int32_t volume, int32_t pan);
void StopVoiceBankVoice(int32_t voice, int32_t deferred);
bool VoiceBankPlaying(int32_t voice);
// An effect's volume for the moment, not kept as its own; the music's silence-and-pause of
// every channel and its resume (nothing without the music controller).
void SetEffectVoiceVolumeTemp(int32_t voice, int32_t volume);
void PauseAllMusic();
void ResumeAllMusic();

struct SoundLinks {
    LinkSlot<void(int32_t voice, int32_t volume, int32_t pan)> playSe{"playSe", &PlayEffectVoice};
    LinkSlot<void(int32_t voice, int32_t deferred)> stopSe{"stopSe", &StopEffectVoice};
    LinkSlot<void(int32_t voice, int32_t volume)> setEffectVolume{"setEffectVolume",
                                                                  &SetEffectVoiceVolume};
    LinkSlot<void()> stopAllVoices{"stopAllVoices", &StopAllVoices};
    LinkSlot<void()> muteAllVoices{"muteAllVoices", &MuteAllVoices};
    LinkSlot<void()> stopGameEffects{"stopGameEffects", &StopGameEffects};
    LinkSlot<void()> stopAllEffects{"stopAllEffects", &StopAllEffects};
    LinkSlot<void()> muteGameEffects{"muteGameEffects", &MuteGameEffects};
    LinkSlot<void(uint32_t ms)> sleepMs{"sleepMs", &SoundSettle};
    LinkSlot<void(int32_t voice, int32_t volume, int32_t pan)> playVoice{"playVoice",
                                                                         &PlayVoiceBankVoice};
    LinkSlot<void(int32_t voice, int32_t deferred)> stopVoice{"stopVoice", &StopVoiceBankVoice};
    LinkSlot<bool(int32_t voice)> isVoicePlaying{"isVoicePlaying", &VoiceBankPlaying};
    LinkSlot<void(int32_t voice, int32_t volume)> setEffectVolumeTemp{"setEffectVolumeTemp",
                                                                      &SetEffectVoiceVolumeTemp};
    LinkSlot<void()> pauseAllMusic{"pauseAllMusic", &PauseAllMusic};
    LinkSlot<void()> resumeAllMusic{"resumeAllMusic", &ResumeAllMusic};
};
