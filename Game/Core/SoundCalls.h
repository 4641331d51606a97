#pragma once
// What the game rules ask of the two sound banks (Sound/playsound): plain calls on the
// banks, through seams that tests replace to hear what is played.
#include "Game/Core/TestSeam.h"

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

// Voices of the voice bank that the game plays (the effect bank's are kEffectVoices).
inline constexpr int32_t kVoiceBankVoices = 28;
// A loaded bank whose list holds fewer sounds than the game plays was cut short (a list
// has no count or end to tell it by): it is named once, and the missing sounds stay
// silence as any index past a bank's end is.
void NoteShortSoundBanks();

struct SoundCalls {
    TestSeam<void(int32_t voice, int32_t volume, int32_t pan)> playSe{&PlayEffectVoice};
    TestSeam<void(int32_t voice, int32_t deferred)> stopSe{&StopEffectVoice};
    TestSeam<void(int32_t voice, int32_t volume)> setEffectVolume{&SetEffectVoiceVolume};
    TestSeam<void()> stopAllVoices{&StopAllVoices};
    TestSeam<void()> muteAllVoices{&MuteAllVoices};
    TestSeam<void()> stopGameEffects{&StopGameEffects};
    TestSeam<void()> stopAllEffects{&StopAllEffects};
    TestSeam<void()> muteGameEffects{&MuteGameEffects};
    TestSeam<void(uint32_t ms)> sleepMs{&SoundSettle};
    TestSeam<void(int32_t voice, int32_t volume, int32_t pan)> playVoice{&PlayVoiceBankVoice};
    TestSeam<void(int32_t voice, int32_t deferred)> stopVoice{&StopVoiceBankVoice};
    TestSeam<bool(int32_t voice)> isVoicePlaying{&VoiceBankPlaying};
    TestSeam<void(int32_t voice, int32_t volume)> setEffectVolumeTemp{&SetEffectVoiceVolumeTemp};
    TestSeam<void()> pauseAllMusic{&PauseAllMusic};
    TestSeam<void()> resumeAllMusic{&ResumeAllMusic};
};
