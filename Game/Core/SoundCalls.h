#pragma once
// What the game and the shell ask of the sound system: the two sound banks
// (Sound/playsound), the music controller's channels (BgmMan) and the streaming channels
// (Sound/BgmChannel). Plain calls, through seams that tests replace to hear what is played.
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
// The music controller's channels: open a track, play it at a level (hundredths of a
// decibel), stop, fade out, fade in from a level while playing, fade to a level, set the
// fade mode; a track's volume from the parameter file, read and set; silence and stop of
// every channel.
// Each does nothing (answers 0) while the controller is not built.
int32_t BgmOpenTrack(int32_t channel, int32_t track, int32_t loop);
void BgmPlay(int32_t channel, int32_t level, int32_t loop);
void BgmStop(int32_t channel);
void BgmFadeOut(int32_t channel, int32_t frames, int32_t to);
void BgmFadeInPlay(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop);
int32_t BgmFadeTo(int32_t channel, int32_t frames, int32_t to);
void BgmSetFadeMode(int32_t channel, int32_t mode);
int32_t BgmTrackVolume(int32_t track);
void BgmSetTrackVolume(int32_t track, int32_t level);
void BgmSilenceAndStopAll();
// The shell's own: the music's silence, pause and stop of every channel without a wait, and
// its frame step while the window lacks the focus (nothing without the controller); the
// voice bank's temporary volume, and pause and resume of every voice of either bank.
void BgmSilenceAll();
void BgmPauseAll();
void BgmStopAll();
void BgmStep();
void SetVoiceBankVolumeTemp(int32_t voice, int32_t volume);
void PauseAllVoices();
void ResumeAllVoices();
void PauseAllEffects();
void ResumeAllEffects();
// A streaming channel: its file opened, its play (volume in hundredths of a decibel, pan)
// and whether it plays.
int32_t OpenStreamFile(int32_t channel, const char* fileName);
int32_t PlayStreamChannel(int32_t channel, int32_t loop, int32_t volume, int32_t pan);
int32_t StreamChannelPlaying(int32_t channel);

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
    TestSeam<int32_t(int32_t channel, int32_t track, int32_t loop)> openTrack{&BgmOpenTrack};
    TestSeam<void(int32_t channel, int32_t level, int32_t loop)> playMusic{&BgmPlay};
    TestSeam<void(int32_t channel)> stopMusic{&BgmStop};
    TestSeam<void(int32_t channel, int32_t frames, int32_t to)> fadeOutMusic{&BgmFadeOut};
    TestSeam<void(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop)>
        fadeInPlayMusic{&BgmFadeInPlay};
    TestSeam<int32_t(int32_t channel, int32_t frames, int32_t to)> fadeMusicTo{&BgmFadeTo};
    TestSeam<void(int32_t channel, int32_t mode)> setMusicFadeMode{&BgmSetFadeMode};
    TestSeam<int32_t(int32_t track)> trackVolume{&BgmTrackVolume};
    TestSeam<void(int32_t track, int32_t level)> setTrackVolume{&BgmSetTrackVolume};
    TestSeam<void()> silenceAndStopAllMusic{&BgmSilenceAndStopAll};
    TestSeam<int32_t(int32_t channel, const char* fileName)> openStream{&OpenStreamFile};
    TestSeam<int32_t(int32_t channel, int32_t loop, int32_t volume, int32_t pan)> playStream{
        &PlayStreamChannel};
    TestSeam<int32_t(int32_t channel)> isStreamPlaying{&StreamChannelPlaying};
    TestSeam<void()> silenceAllMusic{&BgmSilenceAll};
    TestSeam<void()> pauseMusicChannels{&BgmPauseAll};
    TestSeam<void()> stopAllMusic{&BgmStopAll};
    TestSeam<void()> stepMusic{&BgmStep};
    TestSeam<void(int32_t voice, int32_t volume)> setVoiceVolumeTemp{&SetVoiceBankVolumeTemp};
    TestSeam<void()> pauseAllVoices{&PauseAllVoices};
    TestSeam<void()> resumeAllVoices{&ResumeAllVoices};
    TestSeam<void()> pauseAllEffects{&PauseAllEffects};
    TestSeam<void()> resumeAllEffects{&ResumeAllEffects};
};
