// The player's states: the entry actions every character shares, the per-frame dispatch,
// the entry, hold, miss and death timelines, hits, and the loop sounds a player leaves.
#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageLinks.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Player/PlayerSubProcs.h"
#include "Game/Player/PlayerVoices.h"
#include "Game/Player/VelnoBase.h"

#include <cmath>

namespace {

constexpr int32_t kIntroThenLoop = 2;
constexpr int32_t kLoop = 1;
constexpr float kFallPerFrame = 3.2f;
// Y grows downward, so this is the largest y a falling player may reach, 32 units above the
// screen's bottom edge.
constexpr float kLowestY = kScreenBottom - 32.0f;
// Where a dead player waits, off the field.
constexpr float kOutX = kScreenRight + 320.0f;
constexpr float kOutY = kScreenBottom + 320.0f;
constexpr int32_t kSquashFrames = 14;

struct Key {
    float time, value;
    CurveEasing kind;
};

// Loads a curve with keys in time order. Segment n runs from key n to key n + 1, and the update
// methods choose their phase by that number, so adding or removing a key here moves their phases.
void SetKeys(KeyCurve& curve, std::initializer_list<Key> keys) {
    curve.Create(static_cast<int32_t>(keys.size()), 0);
    int32_t i = 0;
    for (const Key& k : keys)
        curve.SetKey(i++, k.time, k.value, k.kind);
}

// Ten frames of this drop the player 32 units, unless the floor stops it sooner.
void Fall(float* p) {
    p[1] += kFallPerFrame;
    if (p[1] > kLowestY) p[1] = kLowestY;
}

// Rows 0..2 of m to unit length, then scaled per axis.
void NormaliseAxes(SMatrix& m, float sx, float sy, float sz) {
    const float scale[3] = {sx, sy, sz};
    // The matrix still holds the scale of the frame before, so each row is brought back to unit
    // length first; multiplying alone would compound the scales from frame to frame.
    for (int32_t r = 0; r < 3; ++r) {
        const float len =
            std::sqrt(m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2]);
        // A row of zero length has no direction to restore and stays zero instead of dividing by
        // zero.
        const float f = len > 0.0f ? scale[r] / len : 0.0f;
        for (int32_t c = 0; c < 3; ++c)
            m.m[r][c] *= f;
    }
}

PlayRecord& RecordOf(Game& game, const PlayerStatus& s) {
    return *game.GetPlayRecord(s.side & 1);
}

} // namespace

// The entry action runs while m_status.state still holds the old state, which the kReady case
// below relies on. The new state is written last, so it also overrides any state the entry action
// set itself.
void PlayerBase::SetState(int32_t state, int32_t arg) {
    EnterState(state, arg);
    m_status.state = state;
}

void PlayerBase::EnterState(int32_t state, int32_t arg) {
    Game* game = Game::Instance();
    switch (state) {
    case PlayerStatus::kOff: {
        SetVisible(0);
        SetInvincible(1);
        float* p = GetPosition();
        p[0] = 0.0f;
        p[1] = 1024.0f;
        p[2] = 0.0f;
        game->GetMatrix2()->LoadPreset(1);
        m_frameNode.DetachAll();
        break;
    }
    case PlayerStatus::kReady:
        // The loop motion starts only when the player comes from kOff; from any other state the
        // current motion is left running.
        if (m_status.state == PlayerStatus::kOff) m_motionPlayer.Play(kLoop, 0, 0, 0);
        break;
    case PlayerStatus::kEntry:
        EnterEntry(arg);
        break;
    case PlayerStatus::kInPlay:
        EnterPlay(arg);
        break;
    case PlayerStatus::kHeld:
        EnterHeld(arg);
        break;
    case PlayerStatus::kLosingLife:
    case PlayerStatus::kGameOver:
        // Shared by both ways of going down, and sent before EnterMiss or EnterDeath gives the
        // familiar its own command.
        if (m_velno) m_velno->Command(0, 0);
        if (state == PlayerStatus::kLosingLife)
            EnterMiss(arg);
        else
            EnterDeath(arg);
        break;
    case PlayerStatus::kSelectDemo:
        EnterSelectDemo(arg);
        break;
    case PlayerStatus::kTutorial:
        EnterTutorial(arg);
        break;
    default:
        break;
    }
}

// The state step comes first, so the children run with the position and state this frame settled
// on. The motion player comes last and so already advances a motion that the step has just
// started.
void PlayerBase::RunMain(int32_t arg) {
    StepState(arg);
    SendToChildren(EVENT_MAIN, arg);
    m_motionPlayer.Update();
}

// kOff, kReady and kOut have no case here: a player in one of them does nothing of its own each
// frame, though RunMain still runs its children and motion.
void PlayerBase::StepState(int32_t arg) {
    switch (m_status.state) {
    case PlayerStatus::kEntry:
        UpdateEntry(arg);
        break;
    case PlayerStatus::kInPlay:
        UpdatePlay(arg);
        break;
    case PlayerStatus::kHeld:
        UpdateHeld(arg);
        break;
    case PlayerStatus::kLosingLife:
        UpdateMiss(arg);
        break;
    case PlayerStatus::kGameOver:
        UpdateDeath(arg);
        break;
    case PlayerStatus::kSelectDemo:
        UpdateSelectDemo(arg);
        break;
    case PlayerStatus::kTutorial:
        UpdateTutorial(arg);
        break;
    default:
        break;
    }
}

// Rebuilds the frame from preset 1 on each call, so the rotation does not add up over frames; z
// goes back to 0.
void PlayerBase::PlaceTurned(float x, float y) {
    SMatrix& m = *m_frameNode.GetMatrix();
    m.LoadPreset(1).PreRotateXYZ(m_rotation[0], m_rotation[1], 0.0f);
    m.SetTranslation(x, y, 0.0f);
}

void PlayerBase::EnterPreview() {
    // Copied out before the reset, so that PlaceTurned can put the player back where it stood.
    const float x = GetPosition()[0], y = GetPosition()[1];
    ResetForPlay(0);
    SetVisible(0);
    PlaceTurned(x, y);
    // Written directly, because SetState would call EnterSelectDemo, which calls this method again
    // without end.
    m_status.state = PlayerStatus::kSelectDemo;
}

void PlayerBase::StartRequestedDemo() {
    // The requested pose is used here and copied to running before ResetSelectPose is called.
    EnterDemoMode(m_selectPose.pose);
    m_selectPose.running = m_selectPose.pose;
    ResetSelectPose();
}

void PlayerBase::EnterSelectDemo(int32_t) {
    EnterPreview();
    SetVisible(1);
}

void PlayerBase::EnterEntry(int32_t) {
    Game* game = Game::Instance();
    ResetForEntry(0);
    // Over 120 units of curve time y goes from 600 to 160, so the player rises into the field from
    // below.
    SetKeys(m_curves[0], {{0, 600, kCurveLinear}, {120, 160, kCurveEaseInOut}});
    RaiseBarrier(0, 240);
    m_motionPlayer.PlayWithIntro(kIntroThenLoop, 4, 9, 0, 0);
    SetCondition(0, -1);
    const bool demo = game->GetPlayState()->playMode == kPlayModeDemo;
    Seams<HudCalls>().setPanelState(m_status.side, demo ? kPanelNone : kPanelPlayer);
    PlayRecord& rec = RecordOf(*game, m_status);
    // Compared before the record is overwritten below. A record holding -1 counts no change;
    // otherwise a different factory index or character id adds one, even if only one of the two
    // differs.
    if (rec.factoryIndex != -1 &&
        (rec.factoryIndex != m_status.factoryIndex || rec.characterId != m_status.characterId))
        ++rec.characterChanges;
    rec.factoryIndex = m_status.factoryIndex;
    rec.characterId = m_status.characterId;
}

void PlayerBase::UpdateEntry(int32_t) {
    KeyCurve& curve = m_curves[0];
    float y = 0.0f;
    int32_t end = 0;
    curve.Evaluate(&y, &end);
    if (curve.GetSegment() == 0) {
        SetVisible(1);
        // The sides stand mirrored about x = 0, side 0 on the left and side 1 on the right.
        PlaceTurned(m_status.side ? 120.0f : -120.0f, y);
        if (end == 1) ReturnToPlay();
    }
    curve.Step();
}

// Goes through kInPlay even when the game is in its held phase, because Hold refuses a player in
// any other state.
void PlayerBase::ReturnToPlay() {
    SetState(PlayerStatus::kInPlay, 0);
    Game* game = Game::Instance();
    if (game->GetPhase() == Game::kPhaseHeld) Hold();
}

void PlayerBase::EnterHeld(int32_t) {
    RaiseBarrier(0xFFFF, -1);
    SetInvincible(1);
}

// A held player still moves and changes motion, but this step runs no attack control.
void PlayerBase::UpdateHeld(int32_t) {
    Move();
    SelectMotion();
}

void PlayerBase::Hold() {
    if (m_status.state != PlayerStatus::kInPlay) return;
    // Exactly one attack mode is closed, and that happens while the state is still kInPlay; the
    // loop sounds stop before the player becomes held.
    if (m_attackMode == kVelnoAttack)
        EndVelnoMode();
    else if (m_attackMode == kBombing)
        EndBombMode();
    else
        EndShotMode();
    StopLoopSounds();
    SetState(PlayerStatus::kHeld, 0);
}

void PlayerBase::Release() {
    // EnterHeld makes the player invincible, so both conditions hold after a normal hold; if
    // either fails, the call does nothing.
    if (m_status.state != PlayerStatus::kHeld || !m_invincible) return;
    // The shot and bomb inputs are reset so that a press made during the hold does not carry over
    // into play.
    m_input.shot = m_input.bomb = -1;
    m_input.shotHeld = m_input.bombHeld = 0;
    RefreshBarrier();
    SetState(PlayerStatus::kInPlay, 0);
}

void PlayerBase::Hit() {
    Game* game = Game::Instance();
    PlayState& ps = *game->GetPlayState();
    PlayerStatus& s = m_status;
    if (ps.finaleRunning || ps.stageCleared || s.state != PlayerStatus::kInPlay || m_invincible)
        return;
    // In easy mode a hit with stock left costs one stock and starts a bomb. It returns before the
    // items are dropped or the damage is counted, so no life is lost.
    if (ps.playMode == kPlayModeEasy && s.stock > 0) {
        s.DecStock();
        StartBomb();
        return;
    }
    // Called while itemsHeld still has its old count; the count is cleared only further down.
    Links<StageLinks>().dropPlayerItems(*this);
    PlayRecord& rec = RecordOf(*game, s);
    ++rec.damageTimes;
    ++rec.stageDamageTimes;
    s.itemsHeld = 0;
    s.itemValue = 10;
    // The last life leads to kGameOver and any other to kLosingLife: a hit at 3 lives leaves 2.
    // Lives are written before SetState, so the entry actions see the new number.
    if (s.lives == 1) {
        s.lives = 0;
        SetState(PlayerStatus::kGameOver, 0);
        rec.stockAtGameOver = s.stock;
        rec.frameAtGameOver = ps.stageFrame;
    } else {
        --s.lives;
        // Outside easy mode a lost life gives one stock back.
        if (ps.playMode != kPlayModeEasy) s.AddStock(1);
        SetState(PlayerStatus::kLosingLife, 0);
    }
}

// Reached with arg 0 from Hit and with arg 1 from SetCondition. The key at 10 ends the fall and
// the key at 60 ends the miss.
void PlayerBase::EnterMiss(int32_t arg) {
    Game* game = Game::Instance();
    SetKeys(m_curves[0], {{0, 0, kCurveLinear}, {10, 32, kCurveEaseInOut}, {60, 0, kCurveLinear}});
    SpawnHighLight(FirstModelNode(), LastModelNode(), 60, 1.0f, 1.0f, 1.0f, 1.0f);
    m_motionPlayer.PlayWithIntroBlend(kIntroThenLoop, 5, 14, MotionPlayer::kBlendFrames, 0, 0);
    if (m_velnoActive) {
        if (m_velno) m_velno->Command(4, 0);
        SetVelnoActive(0);
    }
    // A miss forced by a condition skips the hit sound, the voice and the end of hi-tension; the
    // rest is the same for both.
    if (arg == 0) {
        PlaySe(kSePlayerHit);
        PlayVoice(kVoiceMiss);
        EndHiTension();
    }
    StopLoopSounds();
    VibratePads(*game, m_status.side, 30);
    RaiseBarrier(0, 240);
    DebrisBurst();
    m_status.burstShots = m_status.shotInterval = 0;
    ++RecordOf(*game, m_status).deathsSinceLevelUp;
}

// Only the curve's segment, time and end flag are used; its value is not. Segment 0 is the fall,
// segment 1 the recovery that ends in ReturnToPlay.
void PlayerBase::UpdateMiss(int32_t) {
    KeyCurve& curve = m_curves[0];
    float value = 0.0f;
    int32_t end = 0;
    curve.Evaluate(&value, &end);
    if (curve.GetSegment() == 0) {
        Fall(GetPosition());
        if (end == 1) PlaySe(kSeBarrierHum);
    } else {
        // An exact comparison: the blend back to the loop motion starts only if the curve's time
        // lands on 25 itself, so its steps must keep to whole numbers.
        if (curve.GetTime() == 25.0f)
            m_motionPlayer.PlayBlend(kLoop, 0, MotionPlayer::kBlendFrames, 0, 0);
        if (end == 1) ReturnToPlay();
    }
    curve.Step();
}

void PlayerBase::EnterDeath(int32_t) {
    Game* game = Game::Instance();
    // Four keys make three phases: the fall and freeze up to 35, the squash and its wait up to 90,
    // and a last wait up to 120 before EndDeath.
    SetKeys(m_curves[0], {{0, 0, kCurveLinear},
                          {35, 32, kCurveLinear},
                          {90, 0, kCurveLinear},
                          {120, 0, kCurveLinear}});
    m_motionPlayer.PlayWithIntroBlend(kIntroThenLoop, 5, 14, MotionPlayer::kBlendFrames, 0, 0);
    SpawnHighLight(FirstModelNode(), LastModelNode(), 90, 1.0f, 1.0f, 1.0f, 1.0f);
    SetInvincible(1);
    if (m_velnoActive) {
        if (m_velno) m_velno->Command(4, 0);
        SetVelnoActive(0);
    }
    EndHiTension();
    ClearInput();
    Links<PlayerLinks>().killPlayerShots(m_status.side);
    StopLoopSounds();
    SetCondition(0, -1);
    PlaySe(kSePlayerHit);
    PlayVoice(kVoiceDeath);
    VibratePads(*game, m_status.side, 30);
    EndShotMode();
    PlayRecord& rec = RecordOf(*game, m_status);
    ++rec.deathsSinceLevelUp;
    rec.reachedProgress = game->GetPlayState()->progress;
}

void PlayerBase::UpdateDeath(int32_t) {
    KeyCurve& curve = m_curves[0];
    float value = 0.0f;
    int32_t end = 0;
    curve.Evaluate(&value, &end);
    switch (curve.GetSegment()) {
    case 0:
        // The fall is limited by time here, since this segment runs on to 35: times 0 to 9 drop
        // the player 32 units, and the motion freezes at 25.
        if (curve.GetTime() < 10.0f) Fall(GetPosition());
        if (curve.GetTime() == 25.0f) m_motionPlayer.Pause();
        if (end == 1) {
            // Values are in 4096ths. Width and depth shrink from 1 to almost nothing while height
            // grows from 1 to 15; halfway, at frame 7, they stand near 0.5 and 8.
            SetKeys(m_curves[1], {{0, 4096, kCurveLinear}, {kSquashFrames, 1, kCurveLinear}});
            SetKeys(m_curves[2], {{0, 4096, kCurveLinear}, {kSquashFrames, 61440, kCurveLinear}});
            DebrisBurst();
            ShardBurst();
            PlaySe(kSeDeathBurst);
        }
        break;
    case 1:
        // The squash runs until its curves stop; the rest of the segment only waits.
        if (m_curves[2].IsActive()) {
            // Read before the curves step, so the first squash frame is 0 and sets off the single
            // flash.
            const int32_t frame = static_cast<int32_t>(m_curves[1].GetTime());
            float thin = 0.0f, tall = 0.0f;
            int32_t thinEnd = 0, tallEnd = 0;
            m_curves[1].Evaluate(&thin, &thinEnd);
            m_curves[2].Evaluate(&tall, &tallEnd);
            NormaliseAxes(*m_frameNode.GetMatrix(), thin / 4096.0f, tall / 4096.0f, thin / 4096.0f);
            if (frame == 0) SquashFlash();
            // Frames 0, 3, 6, 9 and 12 each add another ten shards to the burst that opened the
            // squash.
            if (frame % 3 == 0) ShardBurst();
            SquashSparks(frame);
            SparkPixels();
            m_curves[1].Step();
            m_curves[2].Step();
            if (tallEnd == 1) {
                // Undoes the pause made at time 25, then hides the player and moves it off the
                // field. The return skips the main curve's step, so this frame does not count
                // towards the wait.
                m_motionPlayer.Resume();
                SetVisible(0);
                float* p = GetPosition();
                p[0] = kOutX;
                p[1] = kOutY;
                return;
            }
        }
        break;
    default:
        if (end == 1) {
            EndDeath();
            return;
        }
        break;
    }
    curve.Step();
}

void PlayerBase::EndDeath() {
    Game* game = Game::Instance();
    PlayState& ps = *game->GetPlayState();
    // Practice never reaches kOut here. The section ends when at most one player takes part or
    // nobody has a life left; with two players and one still alive, nothing is ended.
    if (game->IsPractice()) {
        bool livesLeft = false;
        for (int32_t side = 0; side < 2; ++side)
            if (const Player* p = game->GetPlayer(side)) livesLeft |= p->GetStatus()->lives > 0;
        if (ps.playersInPlay <= 1 || !livesLeft)
            Links<StageLinks>().endPracticeSection(ps.practice, PracticeSettings::kPlayerDown, 300,
                                                   60);
        return;
    }
    ClearInput();
    SetState(PlayerStatus::kOut, 0);
    StageLinks& stage = Links<StageLinks>();
    if (stage.oniState() == 1) stage.setOniState(2);
    Seams<HudCalls>().onGameOver(m_status.side);
    if (game->GetPhase() == Game::kPhaseHeld) Hold();
}

void PlayerBase::CountTogether() {
    Game* game = Game::Instance();
    // Side 0 counts the pair, so each frame is counted once.
    if (m_status.side != 0) return;
    Player* other = game->GetPlayer(1);
    if (!other || m_status.state != PlayerStatus::kInPlay ||
        other->GetStatus()->state != PlayerStatus::kInPlay)
        return;
    const float* a = GetPosition();
    const float* b = other->GetPosition();
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    // 900 is 30 squared, so the pair counts up to 30 units apart: dx = 18 and dy = 24 give 324 +
    // 576 = 900, which still counts.
    if (dx * dx <= 900.0f && dx * dx + dy * dy <= 900.0f) ++game->GetPlayState()->sideBySideFrames;
}

// The character's own loops stop regardless of the other side. The loops both sides share are
// checked against the other player first, so that one player's stop need not silence a sound the
// other still uses.
void PlayerBase::StopLoopSounds() {
    const SoundCalls& sound = Seams<SoundCalls>();
    for (int32_t voice : CharacterLoopSounds(CharacterOf(m_status.factoryIndex)))
        sound.stopSe(voice, 1);
    Game* game = Game::Instance();
    const int32_t otherSide = 1 - (m_status.side & 1);
    // An inactive other side is treated like a missing one, and all the shared loops stop.
    Player* other = game->IsPlayerActive(otherSide) ? game->GetPlayer(otherSide) : nullptr;
    if (!other) {
        sound.stopSe(kSeBarrierHum, 1);
        sound.stopSe(kSeMultiplierLoop, 1);
        game->GetPlayState()->loopSoundFlags &= 3;
        sound.stopSe(kSeHiTensionLoop, 1);
        return;
    }
    const PlayerStatus& o = *other->GetStatus();
    // The hi-tension loop goes on only while the other player has tension and is not bombing.
    if (!(o.tension && other->GetAttackMode() != kBombing)) sound.stopSe(kSeHiTensionLoop, 1);
    if (o.state != PlayerStatus::kLosingLife) sound.stopSe(kSeBarrierHum, 1);
    // The multiplier loop is the Game's, from its request mask; the level test stops the
    // barrier hum once more.
    if (o.multiplier != 8) sound.stopSe(kSeBarrierHum, 1);
}

// Kind 1 sets the condition without touching the icon. Kind 0 with negative frames clears it at
// once; with other values only the icon is told. Any other kind forces a miss unless the player is
// invincible, and takes no life, because lives are counted in Hit.
void PlayerBase::SetCondition(int32_t kind, int32_t frames) {
    if (kind == 1) {
        m_condition = 1;
    } else if (kind == 0) {
        if (frames < 0) m_condition = 0;
        if (m_conditionIcon) m_conditionIcon->Set(0, frames);
    } else if (!m_invincible) {
        SetState(PlayerStatus::kLosingLife, 1);
        m_condition = kind;
        if (m_conditionIcon) m_conditionIcon->Set(kind, frames);
    }
}
