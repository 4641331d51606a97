#include "Game/Core/SoundCalls.h"

#include "Game/Core/CoreResidents.h"
#include "Sound/BgmMan.h"
#include "Sound/SoundFrameStep.h"
#include "Sound/playsound.h"

void PlayEffectVoice(int32_t voice, int32_t volume, int32_t pan) {
    SoundPlay(SeBank, voice, volume, pan);
}
void StopEffectVoice(int32_t voice, int32_t deferred) {
    SoundStop(SeBank, voice, deferred);
}
void SetEffectVoiceVolume(int32_t voice, int32_t volume) {
    SoundSetVolume(SeBank, voice, volume);
}
void StopAllVoices() {
    SoundStopAll(VoiceBank);
}
void MuteAllVoices() {
    SoundMuteAll(VoiceBank);
}
void StopGameEffects() {
    SoundStopAllButSystem(SeBank);
}
void StopAllEffects() {
    SoundStopAll(SeBank);
}
void MuteGameEffects() {
    SoundMuteAllButSystem(SeBank);
}
void PlayVoiceBankVoice(int32_t voice, int32_t volume, int32_t pan) {
    SoundPlay(VoiceBank, voice, volume, pan);
}
void StopVoiceBankVoice(int32_t voice, int32_t deferred) {
    SoundStop(VoiceBank, voice, deferred);
}
bool VoiceBankPlaying(int32_t voice) {
    return SoundIsPlaying(VoiceBank, voice);
}
void SoundSettle(uint32_t ms) {
    SoundSettleWait(ms);
}
void SetEffectVoiceVolumeTemp(int32_t voice, int32_t volume) {
    SoundSetVolumeTemp(SeBank, voice, volume);
}
void PauseAllMusic() {
    GetBgmMan()->SilenceAndPauseAll();
}
void ResumeAllMusic() {
    GetBgmMan()->ResumeAll();
}
