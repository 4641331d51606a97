/*
 * Supplies default operations for the rule links and puts the shared rules into the Game's service
 * table. The defaults work directly on a player's status block, on the pools of the resident
 * managers and on the two sound banks. Defaults builds the table both for program start and for a
 * reset, so a reset drops whatever a module has put in since. Callers receive the table by
 * reference and replace entries in place.
 */
#include "Game/Core/GameRuleLinks.h"

#include "Game/Core/GameCache.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameServices.h"
#include "Game/Core/Player.h"
#include "Game/Core/Residents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/ItemMan.h"
#include "Platform/PlatTime.h"
#include "Sound/playsound.h"

namespace {

// The status-block part of the character classes' state changes.
void HoldByStatus(Player& player) {
    PlayerStatus& s = *player.GetStatus();
    // Holding a player who is not in play changes nothing, so a repeated hold neither stops the
    // sounds again nor loses the state that release looks for.
    if (s.state != PlayerStatus::kInPlay) return;
    player.StopLoopSounds();
    s.state = PlayerStatus::kHeld;
}
void ReleaseByStatus(Player& player) {
    PlayerStatus& s = *player.GetStatus();
    if (s.state == PlayerStatus::kHeld) s.state = PlayerStatus::kInPlay;
}
void CommandByStatus(Player& player, int32_t state, int32_t) {
    PlayerStatus& s = *player.GetStatus();
    // Entering starts only from out of play.
    if (state == 1 && s.state != 0) return;
    s.state = state;
}

void KillItems() {
    // Without a resident manager there is no pool to empty, and the call does nothing.
    if (ItemMan* items = GetItemMan()) items->ItemPool().ReleaseAll();
}
void ClearEnemyShotPool(bool) {
    if (EShotMan* shots = GetEShotMan()) shots->ShotPool().ReleaseAll();
}
void KillEffects() {
    if (EfxMan* efx = GetEfxMan())
        efx->ForEachPool([](int32_t, auto& pair) { pair.pool.ReleaseAll(); });
}

void SetEffectVolume(int32_t voice, int32_t volume) {
    SoundSetVolume(SeBank, voice, volume);
}

// Links not assigned here, such as slotState and setMapActive, stay null until a module sets them.
constexpr GameRuleLinks Defaults() {
    GameRuleLinks l;
    l.playerHold = &HoldByStatus;
    l.playerRelease = &ReleaseByStatus;
    l.playerCommand = &CommandByStatus;
    l.killItems = &KillItems;
    l.clearEnemyShots = &ClearEnemyShotPool;
    l.killEffects = &KillEffects;
    l.setEffectVolume = &SetEffectVolume;
    l.stopAllVoices = [] { SoundStopAll(VoiceBank); };
    l.muteAllVoices = [] { SoundMuteAll(VoiceBank); };
    l.stopGameEffects = [] { SoundStopAllButSystem(SeBank); };
    l.muteGameEffects = [] { SoundMuteAllButSystem(SeBank); };
    l.sleepMs = &plat::Sleep;
    return l;
}

// constinit has the table filled at compile time, so start-up code in other files can already use
// it, yet it stays writable.
constinit GameRuleLinks g_links = Defaults();

void PlaySe(int32_t voice, int32_t volume, int32_t pan) {
    SoundPlay(SeBank, voice, volume, pan);
}
void StopSe(int32_t voice, int32_t deferred) {
    SoundStop(SeBank, voice, deferred);
}

} // namespace

GameRuleLinks& GetGameRuleLinks() {
    return g_links;
}

void ResetGameRuleLinks() {
    g_links = Defaults();
}

void InstallGameRules() {
    GameServices& sv = GetGameServices();
    sv.applyKeySettings = &ApplyKeySettings;
    sv.applyGameMode = &ApplyGameMode;
    sv.loadCache = [](Game& game, const char* name, int32_t wait) {
        LoadCache(game, name, wait != 0);
    };
    sv.clearStage = &ClearStage;
    // Effect-bank entries installed earlier win; the four entries above are overwritten on each
    // call.
    if (!sv.playSe) sv.playSe = &PlaySe;
    if (!sv.stopSe) sv.stopSe = &StopSe;
}
