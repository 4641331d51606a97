#include "Game/Core/SoundCalls.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/GamePhase.h"
#include "Sound/BgmMan.h"
#include "Sound/SRsc_Sound_Ex.h"
#include "Sound/SoundFrameStep.h"
#include "Sound/playsound.h"
#include "Vrek/Kernel/DamagedFileNote.h"

#include <string>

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

void NoteShortSoundBanks() {
    const struct {
        SRsc* bank;
        int32_t played;
    } banks[] = {{SeBank, kEffectVoices}, {VoiceBank, kVoiceBankVoices}};
    for (const auto& b : banks) {
        auto* list = dynamic_cast<SRsc_Sound_Ex*>(b.bank);
        // A bank that failed was traced by its loader.
        if (!list || list->GetState() != RSC_LOADED || list->VoiceCount() >= b.played) continue;
        const std::string what = "it lists " + std::to_string(list->VoiceCount()) +
                                 " sounds and the game plays " + std::to_string(b.played) +
                                 ": the ones past its end are silence";
        NoteDamagedFile(list->GetListPath().c_str(), what.c_str());
    }
}
