/*
 * Forwards plain calls to three sound systems, and checks the loaded banks for missing sounds.
 * Effect and voice calls go to SeBank and VoiceBank, stream calls to the streaming channels, and
 * music calls to the BgmMan that GetBgmMan returns at that moment. No state is kept here, so music
 * calls made before the controller exists are dropped, not queued. To silence a bank before
 * stopping it, mute first, then SoundSettle, then stop.
 */
#include "Game/Core/SoundCalls.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/GamePhase.h"
#include "Sound/BgmChannel.h"
#include "Sound/BgmMan.h"
#include "Sound/SRsc_Sound_Ex.h"
#include "Sound/SoundFrameStep.h"
#include "Sound/playsound.h"
#include "Vrek/Kernel/DamagedFileNote.h"

#include <string>

// Volume and pan are 16.16 fixed point, so 0x8000 stands for 0.5. The music and stream calls take
// hundredths of a decibel instead, and the two scales must not be mixed.
void PlayEffectVoice(int32_t voice, int32_t volume, int32_t pan) {
    SoundPlay(SeBank, voice, volume, pan);
}
void StopEffectVoice(int32_t voice, int32_t deferred) {
    SoundStop(SeBank, voice, deferred);
}
void SetEffectVoiceVolume(int32_t voice, int32_t volume) {
    SoundSetVolume(SeBank, voice, volume);
}
// Reaches the voice bank only, despite the broad name; the effect bank needs StopGameEffects or
// StopAllEffects as well.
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
// Silences the channels before pausing them, where BgmPauseAll only pauses.
void PauseAllMusic() {
    if (BgmMan* bgm = GetBgmMan()) bgm->SilenceAndPauseAll();
}
// The only music resume offered here, whichever of the two pauses came before.
void ResumeAllMusic() {
    if (BgmMan* bgm = GetBgmMan()) bgm->ResumeAll();
}

int32_t BgmOpenTrack(int32_t channel, int32_t track, int32_t loop) {
    BgmMan* bgm = GetBgmMan();
    return bgm ? bgm->OpenTrack(channel, track, loop) : 0;
}
void BgmPlay(int32_t channel, int32_t level, int32_t loop) {
    if (BgmMan* bgm = GetBgmMan()) bgm->Play(channel, level, loop);
}
void BgmStop(int32_t channel) {
    if (BgmMan* bgm = GetBgmMan()) bgm->Stop(channel);
}
void BgmFadeOut(int32_t channel, int32_t frames, int32_t to) {
    if (BgmMan* bgm = GetBgmMan()) bgm->FadeOut(channel, frames, to);
}
void BgmFadeInPlay(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop) {
    if (BgmMan* bgm = GetBgmMan()) bgm->FadeInPlay(channel, frames, from, to, loop);
}
int32_t BgmFadeTo(int32_t channel, int32_t frames, int32_t to) {
    BgmMan* bgm = GetBgmMan();
    return bgm ? bgm->FadeTo(channel, frames, to) : 0;
}
void BgmSetFadeMode(int32_t channel, int32_t mode) {
    if (BgmMan* bgm = GetBgmMan()) bgm->SetFadeMode(channel, mode);
}
// Without the controller the answer is 0, which a caller cannot tell from a stored level of 0.
int32_t BgmTrackVolume(int32_t track) {
    BgmMan* bgm = GetBgmMan();
    return bgm ? bgm->GetTrackVolume(track) : 0;
}
void BgmSetTrackVolume(int32_t track, int32_t level) {
    if (BgmMan* bgm = GetBgmMan()) bgm->SetTrackVolume(track, level);
}
void BgmSilenceAndStopAll() {
    if (BgmMan* bgm = GetBgmMan()) bgm->SilenceAndStopAll();
}

void BgmSilenceAll() {
    if (BgmMan* bgm = GetBgmMan()) bgm->SilenceAll();
}
void BgmPauseAll() {
    if (BgmMan* bgm = GetBgmMan()) bgm->PauseAll();
}
void BgmStopAll() {
    if (BgmMan* bgm = GetBgmMan()) bgm->StopAll();
}
// Each call runs the controller's HandleMain once, so call it at most once a frame and not in a
// frame where the controller is stepped anyway.
void BgmStep() {
    if (BgmMan* bgm = GetBgmMan()) bgm->HandleMain(0);
}
void SetVoiceBankVolumeTemp(int32_t voice, int32_t volume) {
    SoundSetVolumeTemp(VoiceBank, voice, volume);
}
void PauseAllVoices() {
    SoundPauseAll(VoiceBank);
}
void ResumeAllVoices() {
    SoundResumeAll(VoiceBank);
}
void PauseAllEffects() {
    SoundPauseAll(SeBank);
}
void ResumeAllEffects() {
    SoundResumeAll(SeBank);
}

int32_t OpenStreamFile(int32_t channel, const char* fileName) {
    return StreamOpen(channel, fileName, 0, 0, 0, 0);
}
// Volume is in hundredths of a decibel: -600 means 6 dB down.
int32_t PlayStreamChannel(int32_t channel, int32_t loop, int32_t volume, int32_t pan) {
    return StreamPlay(channel, loop, volume, pan);
}
int32_t StreamChannelPlaying(int32_t channel) {
    return StreamIsPlaying(channel);
}

// Call this once loading has finished: a bank not yet in the loaded state is passed over without a
// note, and nothing here looks at it again.
void NoteShortSoundBanks() {
    // The bank pointers are read on each call, so the check sees the banks in force now.
    const struct {
        SRsc* bank;
        int32_t played;
    } banks[] = {{SeBank, kEffectVoices}, {VoiceBank, kVoiceBankVoices}};
    for (const auto& b : banks) {
        // The cast gives null for a missing bank as well as for one of another type, and both are
        // skipped. With 28 voices played, a voice list of 27 is noted because index 27 has no
        // sound; 28 or more passes.
        auto* list = dynamic_cast<SRsc_Sound_Ex*>(b.bank);
        // A bank that failed was traced by its loader.
        if (!list || list->GetState() != RSC_LOADED || list->VoiceCount() >= b.played) continue;
        // The text lives in a local string, so the pointer to it passed below is good only until
        // this loop turn ends.
        const std::string what = "it lists " + std::to_string(list->VoiceCount()) +
                                 " sounds and the game plays " + std::to_string(b.played) +
                                 ": the ones past its end are silence";
        NoteDamagedFile(list->GetListPath().c_str(), what.c_str());
    }
}
