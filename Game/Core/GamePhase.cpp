/*
 * Carries out the side effects of phase changes and opens and closes a stage area. SetPhase
 * compares the old phase with the new one and passes the work to the hold, release, mute and
 * restore functions, which act on the active players, the HUD panels and the effect voices.
 * StartStagePlay seeds the random generator before it readies any player, and ClearStage lets go
 * of held players and panels before it ends the area's objects. Panel changes go through small
 * from-to tables, so a state that a table does not list stays as it is.
 */
#include "Game/Core/GamePhase.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundCalls.h"
#include "Vrek/Kernel/SRand.h"

namespace {

// A HUD PanelState change: from -> to for each pair, other states unchanged.
struct SlotMap {
    int32_t from;
    int32_t to;
};

// The held panels back to what they were: a join to its character choice.
constexpr SlotMap kUnhold[] = {{kPanelHeldStart, kPanelPressToStart},
                               {kPanelHeldContinue, kPanelPressToContinue},
                               {kPanelHeldJoin, kPanelJoinCharacter}};

// Without the HUD every panel reads kPanelNone, which no map changes.
template <size_t N> void MapSlot(int32_t side, const SlotMap (&map)[N]) {
    // The state is read once and the first match ends the search, so a pair's result is not mapped
    // again by a later pair.
    const HudCalls& hud = Seams<HudCalls>();
    const int32_t state = hud.slotState(side);
    for (const SlotMap& m : map) {
        if (m.from == state) {
            hud.setPanelState(side, m.to);
            return;
        }
    }
}

void SetSlot(int32_t side, int32_t state) {
    Seams<HudCalls>().setPanelState(side, state);
}

int32_t SlotOf(int32_t side) {
    return Seams<HudCalls>().slotState(side);
}

// The players of the active sides, side 0 first.
template <class F> void ForActivePlayers(Game& game, F&& f) {
    for (int32_t side = 0; side < 2; ++side) {
        // The activity test may also correct the play state when a player has ended by itself, so
        // it comes before the lookup.
        if (!game.IsPlayerActive(side)) continue;
        if (Player* player = game.GetPlayer(side)) f(side, *player);
    }
}

void SetEffectVolumes(int32_t volume) {
    const SoundCalls& sound = Seams<SoundCalls>();
    for (int32_t voice = 0; voice < kEffectVoices; ++voice)
        sound.setEffectVolume(voice, volume);
}

} // namespace

// The side effects depend on the pair of old and new phase and run before the new phase is stored,
// so they still see the old one through GetPhase. Setting the phase already in force does nothing
// more. Going from held to frozen only mutes: the players and panels stay held, and going back to
// held only restores the volumes.
int32_t SetPhase(Game& game, int32_t phase) {
    const int32_t old = game.GetPhase();
    if (old == Game::kPhasePlay) {
        if (phase == Game::kPhaseHeld) HoldPlay(game);
        if (phase == Game::kPhaseFrozen) MuteEffects(game);
    } else if (old == Game::kPhaseHeld) {
        if (phase == Game::kPhasePlay) ReleasePlay(game);
        if (phase == Game::kPhaseFrozen) MuteEffects(game);
    } else if (old == Game::kPhaseFrozen) {
        if (phase == Game::kPhasePlay || phase == Game::kPhaseHeld) RestoreEffectVolumes(game);
    }
    game.PhaseWord() = phase;
    return phase;
}

void HoldPlay(Game& game) {
    ForActivePlayers(game, [&](int32_t, Player& p) { p.Hold(); });
    for (int32_t side = 0; side < 2; ++side)
        HoldSlot(side);
}

void HoldSlot(int32_t side) {
    // Six waiting states fold into three held ones, so a release cannot bring back the exact
    // state. A coin-to-start panel returns as press-to-start, and a side that was choosing its
    // type returns to the character choice.
    static constexpr SlotMap kHold[] = {
        {kPanelCoinToStart, kPanelHeldStart},       {kPanelPressToStart, kPanelHeldStart},
        {kPanelCoinToContinue, kPanelHeldContinue}, {kPanelPressToContinue, kPanelHeldContinue},
        {kPanelJoinCharacter, kPanelHeldJoin},      {kPanelJoinType, kPanelHeldJoin},
    };
    MapSlot(side, kHold);
}

void ReleasePlay(Game& game) {
    ForActivePlayers(game, [&](int32_t, Player& p) { p.Release(); });
    for (int32_t side = 0; side < 2; ++side)
        MapSlot(side, kUnhold);
}

void MuteEffects(Game&) {
    SetEffectVolumes(0);
}

void RestoreEffectVolumes(Game& game) {
    // The volume is worked out from the settings at this moment, so a change made while the
    // effects were muted takes effect here.
    SetEffectVolumes(SeVolume16(*game.GetSettings()));
}

namespace {
uint32_t g_areaSeed = 0;
} // namespace

void SetAreaSeed(uint32_t seed) {
    // Only stored here; the generator itself is seeded at the next StartStagePlay.
    g_areaSeed = seed;
}

void StartStagePlay(Game& game) {
    const StageLinks& stage = Links<StageLinks>();
    PlayState& ps = *game.GetPlayState();
    // Every play of an area draws the same random numbers.
    Srand(g_areaSeed);
    ForActivePlayers(game, [&](int32_t side, Player& p) {
        // Only players in state 0 are brought in; any other keeps both its state and its panel.
        if (p.GetStatus()->state != 0) return;
        p.SetState(PlayerStatus::kReady, 0);
        SetSlot(side, ps.playMode == kPlayModeDemo ? kPanelNone : kPanelPlayer);
    });
    // Runs after the loop so that sides which just got the player panel are left alone. Sides
    // still without a panel get one that fits the play mode, and panels held at the last area's
    // end are released.
    RefreshSlotStates(game);
    game.Fade(0, 1.0f, 60);
    stage.setMapActive(true);
    stage.startCameraTrack(0, 0);
    ps.stageRunning = 1;
    stage.resetZakoExplosionCounter();
}

void ClearStage(Game& game) {
    const PlayerLinks& players = Links<PlayerLinks>();
    const StageLinks& stage = Links<StageLinks>();
    const SoundCalls& sound = Seams<SoundCalls>();
    PlayState& ps = *game.GetPlayState();

    // The release has to come before the kAreaEnd map, which does not list the held states. A held
    // start panel first becomes press-to-start and is then removed; without the release it would
    // stay on screen.
    ReleasePlay(game);
    ForActivePlayers(game, [&](int32_t, Player& p) {
        PlayerStatus& s = *p.GetStatus();
        if (s.tension) {
            s.tension = 0;
            s.tensionTimer = 0;
        }
        // Players that are out or at game over keep their state, so the next area's start does not
        // take them for waiting ones.
        if (s.state != PlayerStatus::kGameOver && s.state != PlayerStatus::kOut)
            p.SetState(PlayerStatus::kOff, 0);
    });
    players.killPlayerShots(2);
    stage.killItems();
    stage.setOniState(0);
    // Coming from the frozen phase, this also restores the effect volumes.
    SetPhase(game, Game::kPhasePlay);

    if (ps.progress == kProgressAllCleared) {
        SetSlot(0, kPanelNone);
        SetSlot(1, kPanelNone);
    } else {
        // Start and wait panels vanish, while continue and join panels are kept in held form.
        // RefreshSlotStates turns those back when the next area starts, so a side does not lose
        // its chance to continue or join between areas.
        static constexpr SlotMap kAreaEnd[] = {
            {kPanelPlayer, kPanelNone},
            {kPanelCoinToStart, kPanelNone},
            {kPanelPressToStart, kPanelNone},
            {kPanelWaitNoContinue, kPanelNone},
            {kPanelWaitPractice, kPanelNone},
            {kPanelCoinToContinue, kPanelHeldContinue},
            {kPanelPressToContinue, kPanelHeldContinue},
            {kPanelJoinCharacter, kPanelHeldJoin},
            {kPanelJoinType, kPanelHeldJoin},
        };
        for (int32_t side = 0; side < 2; ++side)
            MapSlot(side, kAreaEnd);
    }

    game.KillLayer(GAME_LAYER_ZAKO, 0);
    game.SendToLayer(GAME_LAYER_ESHOT, SProc::EVENT_MAIN, 1);
    game.KillLayer(GAME_LAYER_STAGE, 0);
    game.KillLayer(GAME_LAYER_OVERLAY, 0);
    stage.clearEnemyShots(false);
    Links<EffectLinks>().killEffects();
    stage.setMapActive(false);

    // The voices are muted first and get 15 ms before the stop, so that they are already silent
    // when they are cut off.
    sound.muteGameEffects();
    sound.muteAllVoices();
    sound.sleepMs(15u);
    sound.stopGameEffects();
    sound.stopAllVoices();

    ps.stageRunning = 0;
    game.ResetCamera();
    // No vertex memory stays allocated between areas.
    game.ClearDrawBatches();
}

void RefreshSlotStates(Game& game) {
    const PlayState& ps = *game.GetPlayState();
    const GameSettings& settings = *game.GetSettings();
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t state = SlotOf(side);
        if (state == kPanelNone) {
            // In a demo an empty side stays empty; otherwise practice comes before the continue
            // setting in choosing the panel.
            if (ps.playMode == kPlayModeDemo) continue;
            SetSlot(side, ps.playMode == kPlayModePractice ? kPanelWaitPractice
                          : settings.continueEnabled       ? kPanelPressToStart
                                                           : kPanelWaitNoContinue);
        } else {
            MapSlot(side, kUnhold);
        }
    }
}

void ClearEnemyShots(Game& game) {
    Links<StageLinks>().clearEnemyShots(false);
    // The stamp is what ShotsClearedThisFrame compares with, so it answers true until the frame
    // count moves on.
    game.SetShotsClearedStamp(static_cast<int32_t>(game.GetFrameCount()));
    SProc* boss = game.FindFirstInLayer("Boss", GAME_LAYER_STAGE);
    // The second name is tried only when the first finds nothing, so at most one boss is told.
    if (!boss) boss = game.FindFirstInLayer("LastBoss", GAME_LAYER_STAGE);
    if (boss) Links<BossLinks>().shotsCleared(boss);
}

bool ShotsClearedThisFrame(Game& game) {
    return game.GetShotsClearedStamp() == static_cast<int32_t>(game.GetFrameCount());
}

void DismissAllZako(Game& game) {
    game.SendToLayer(GAME_LAYER_ZAKO, kZakoDismissEvent, 0);
}
