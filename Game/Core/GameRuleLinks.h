#pragma once
// What the rules every play shares (score, phase, stage start and clear, controllers, game
// mode, cache loading) need of modules that are not part of the Game core: the character
// classes' state changes, the HUD's panel states, the stage managers and the two sound
// banks. ResetGameRuleLinks installs defaults that act on what the program already has
// (the resident managers' pools, the sound banks, the status block of a player); a module
// that brings the full operation replaces its entry. A null entry is skipped.
#include <cstdint>

class Game;
class Player;
class SProc;

struct GameRuleLinks {
    // Players. Hold: a player in play (state 3) takes its hold pose, stops its loop sounds
    // and is held (state 4); Release: a held player that may move again is back in play;
    // Command: the character's change to a state (1 entering, 0 out of play).
    void (*playerHold)(Player& player) = nullptr;
    void (*playerRelease)(Player& player) = nullptr;
    void (*playerCommand)(Player& player, int32_t state, int32_t arg) = nullptr;

    // HUD: the panel state 0..12 of a side (set through GameServices::setPanelState).
    int32_t (*slotState)(int32_t side) = nullptr;

    // Stage managers.
    void (*killItems)() = nullptr;                      // every item
    void (*setOniState)(int32_t state) = nullptr;       // 0 off, 1 running, 2 stopping
    void (*clearEnemyShots)(bool withEffect) = nullptr; // every enemy shot
    void (*killEffects)() = nullptr;                    // every effect record
    void (*setMapActive)(bool active) = nullptr;        // the map draws and moves while set
    void (*startCameraTrack)(int32_t track, int32_t time) = nullptr;
    void (*resetZakoExplosionCounter)() = nullptr;   // small enemies' explosion pattern
    void (*bossShotsCleared)(SProc* boss) = nullptr; // the boss's shots-cleared notice

    // Sound banks: one voice's volume (16.16) on the effect bank; stop and mute of every
    // voice of the voice bank, and of the effect bank but for the system sounds 0..8, 10.
    void (*setEffectVolume)(int32_t voice, int32_t volume) = nullptr;
    void (*stopAllVoices)() = nullptr;
    void (*muteAllVoices)() = nullptr;
    void (*stopGameEffects)() = nullptr;
    void (*muteGameEffects)() = nullptr;
    // The pause between the mutes and the stops of a stage clear.
    void (*sleepMs)(uint32_t ms) = nullptr;
};

GameRuleLinks& GetGameRuleLinks();
// Every entry back to its default.
void ResetGameRuleLinks();

// Puts the rules into the Game's service table (key settings, game mode, cache loading,
// stage clear) and gives the effect-bank entries that are still empty their defaults.
// The program calls it once, with the resident managers, before the Game starts.
void InstallGameRules();
