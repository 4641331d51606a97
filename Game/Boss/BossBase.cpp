/*
 * Runs a boss's life as a set of frame handlers around one state variable. Each handler calls a
 * hook for the derived class, does the shared work, calls a second hook and then passes the event
 * to the child processes. SetState is where a state's entry work happens, while HandleMain drives
 * the timers, the damage over time, the current state's update and the hit flash in that order.
 * The time limit hands over to the escape timer when it runs out, and the escape pushes the state
 * machine out of the fight. Several hooks, GoFight among them, are empty here, so a derived class
 * has to supply the step that leaves a state.
 */
#include "Game/Boss/BossBase.h"

#include "Game/Boss/BBarrier.h"
#include "Game/Boss/BossTables.h"
#include "Game/Core/BossLinks.h"
#include "Game/Core/Characters.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Core/StageRecord.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/OniMan.h"
#include "Game/Stage/StageResidents.h"
#include "Sound/BgmMan.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

namespace {

// Both vectors are handed out as non-const pointers shared by all bosses, so a caller must not
// write through them.
SVec4 g_zero{0.0f, 0.0f, 0.0f, 0.0f};
SVec4 g_noPlayer{0.0f, 0.0f, 0.0f, 0.0f};

// The hit flash: the grey of a frame that cost hit points, the green of a damage tick.
constexpr float kHitGrey = 0.5f;
constexpr float kTickGreen[3] = {0.125f, 0.75f, 0.125f};
constexpr int32_t kTickFlashFrames = 30;
// The last 20 seconds tick once a second.
constexpr int32_t kTickFrom = 1200;
constexpr int32_t kTickEvery = 60;
// Damage over time runs only beside these factory indexes (no character has them).
constexpr int32_t kDotFactory[2] = {FactoryIndexOf(kCharacterDov, 0),
                                    FactoryIndexOf(kCharacterDov, 1)};

} // namespace

BossBase::BossBase() = default;
BossBase::~BossBase() = default;

SVec4* BossBase::GetPosition() {
    return &g_zero;
}

void BossBase::PlaySe(int32_t id) {
    PlayGameSe(*Game::Instance(), id);
}

void BossBase::HandleInit(int32_t id) {
    SetName("Boss");
    m_barrierCompanion = nullptr;
    m_shield = nullptr;
    // This hook runs before the resets below, so anything it puts in those fields is lost. Values
    // that must survive belong in OnInitEnd.
    OnInitBegin(id);
    // Set directly rather than through SetState, so no entry hook runs and the play state's
    // bossState is not updated here.
    m_state = kCreated;
    DisableHit();
    StopTimers();
    CloseFightRecord();
    m_escapeArmed = 0;
    m_escapePaused = 1;
    m_phaseCount = 0;
    m_dropIndex = -1;
    m_dropList = nullptr;
    m_hasTarget = 0;
    m_target = -1;
    m_flashColour = SVec4(0.0f, 0.0f, 0.0f, 1.0f);
    m_resetPacket.SetColor(0.0f, 0.0f, 0.0f);
    Game::Instance()->GetPlayState()->bossId = id;
    SetHpList(BossPhaseHpList(id));
    SetDropList(BossDropList(id));
    m_dotActive = 0;
    m_dotFramesLeft = -1;
    m_dotFlash = -1;
    m_dotInterval = 0;
    m_dotDamage = 10;
    m_releaseHoldOnFight = 1;
    m_killedAtMaxMultiplier = 0;
    m_defeated = 0;
    m_lastHitStamp = 0;
    m_lastHitNode = nullptr;
    m_talkMusicLowered = 0;
    ResetCounterFire();
    OnInitEnd(id);
    SetResult(0);
}

void BossBase::HandleDraw(int32_t arg) {
    OnDrawPre(arg);
    OnDrawPost(arg);
    if (ShotsClearedThisFrame(*Game::Instance())) OnShotsCleared();
    SendToChildren(EVENT_DRAW, 0);
}

void BossBase::HandleBegin(int32_t arg) {
    OnBeginPre(arg);
    // Sits between the two hooks so that OnBeginPost already sees the new target.
    TrackTarget();
    OnBeginPost(arg);
    SendToChildren(EVENT_BEGIN, 0);
}

// Moves the target to the other player once the tracked one stops being targetable, or drops it
// when neither is. After a drop the first test returns until SetTarget names a player again.
// OnTargetChanged runs only on such a change and receives -1 for a drop.
void BossBase::TrackTarget() {
    Game* game = Game::Instance();
    if (!m_hasTarget || m_target == -1) return;
    const int32_t other = m_target ^ 1;
    const bool trackedOk = IsPlayerObjTargetable(game->GetPlayer(m_target & 1));
    const bool otherOk = IsPlayerObjTargetable(game->GetPlayer(other & 1));
    if (trackedOk) return;
    if (otherOk) {
        m_target = other;
    } else {
        m_hasTarget = 0;
        m_target = -1;
    }
    OnTargetChanged(m_target);
}

// The order matters. With nobody targetable the escape timer waits, but the time limit still
// counts. The break test follows UpdateEscape because an escape may have entered kBreak in this
// very frame. The flash comes after the hooks and updates so that it sees all hit points they
// took.
void BossBase::HandleMain(int32_t arg) {
    const bool anyTargetable = IsPlayerTargetable(0) || IsPlayerTargetable(1);
    if (!anyTargetable) StopDamageOverTime();
    UpdateTimeLimit();
    if (anyTargetable) UpdateEscape();
    if (m_state == kBreak) StopDamageOverTime();
    UpdateDamageOverTime();
    OnMainPre(arg);
    RunStateUpdate(arg);
    OnMainPost(arg);
    UpdateFlash();
    SendToChildren(EVENT_MAIN, 0);
}

void BossBase::RunStateUpdate(int32_t arg) {
    switch (m_state) {
    case kCreated:
        UpdateCreated(arg);
        break;
    case kEntrance:
        UpdateEntrance(arg);
        break;
    case kOpeningTalk:
        UpdateOpeningTalk(arg);
        break;
    case kFight:
        UpdateFight(arg);
        break;
    case kBreak:
        UpdateBreak(arg);
        break;
    case kClosingTalk:
        UpdateClosingTalk(arg);
        break;
    case kDestruction:
        UpdateDestruction(arg);
        break;
    default:
        break;
    }
}

void BossBase::HandleEnd(int32_t arg) {
    OnEndPre(arg);
    Game* game = Game::Instance();
    if (ShotsClearedThisFrame(*game)) OnShotsCleared();
    OnEndPost(arg);
    // NoteHit must be given frames from this same count, since the streak is measured by
    // subtracting one from the other.
    UpdateCounterFire(static_cast<int32_t>(game->GetFrameCount()));
    SendToChildren(EVENT_END, 0);
}

void BossBase::HandleKill(int32_t arg) {
    OnKillPre(arg);
    Seams<HudCalls>().clearBossDisplay();
    OnKillPost(arg);
    Game* game = Game::Instance();
    const int32_t code = game->GetPlayState()->stageCode;
    const bool directorsLate = game->GetSettings()->gameMode == kGameModeDirector && code >= 50;
    // Normally an odd stage code earns the bonus: 41 does, 40 does not. In director mode from code
    // 50 on the kind decides instead, so a mid-boss at 51 earns nothing and a stage boss at 50
    // does.
    if (directorsLate ? m_kind == kStageBoss : (code & 1) != 0) AwardBossBonus(*game);
    KillChildren(0);
}

void BossBase::HandleDispose(int32_t arg) {
    OnDisposePre(arg);
    OnDisposePost(arg);
    SendToChildren(EVENT_DISPOSE, 0);
}

void BossBase::HandleUser(int32_t event, SEventArg arg) {
    OnUserPre(event, arg);
    if (event == kEventDamageOverTime) StartDefaultDamageOverTime();
    OnUserPost(event, arg);
    // The event goes on as it came: a child that takes hits must not read another event's
    // argument as the node it was hit through.
    SendToChildren(event, arg);
}

// --- State machine.

void BossBase::SetState(int32_t state, int32_t arg) {
    m_state = state;
    Game* game = Game::Instance();
    PlayState* ps = game->GetPlayState();
    const bool talks = ps && ps->talkScriptsOn;
    switch (state) {
    case kEntrance:
        OnEnterEntrance(arg);
        break;
    case kOpeningTalk:
        // A stage boss without talk scripts leaves through its own GoFight, which may do more than
        // change the state. Any other kind goes straight to kFight.
        if (talks && m_kind == kStageBoss)
            OnEnterOpeningTalk(arg);
        else if (m_kind == kStageBoss)
            GoFight();
        else
            SetState(kFight, 0);
        break;
    case kFight:
        // The hold is released once per init, so entering kFight again later leaves the game's
        // phase alone.
        if (m_kind == kStageBoss && m_releaseHoldOnFight) {
            if (game->GetPhase() == Game::kPhaseHeld) ::SetPhase(*game, Game::kPhasePlay);
            m_releaseHoldOnFight = 0;
        }
        PauseTimers(0);
        OnEnterFight(arg);
        break;
    case kBreak:
        OnEnterBreak(arg);
        // The time stop is lifted only after OnEnterBreak and the loop over both players, so the
        // hook still sees it running.
        if (game->IsTimeStopped()) {
            for (int32_t side = 0; side < 2; ++side) {
                Player* p = game->GetPlayer(side);
                // The time stop is the eighth character's special.
                if (p && game->IsPlayerPresent(side) &&
                    CharacterOf(p->GetStatus()->factoryIndex) == kCharacterOspel) {
                    p->CancelSpecial();
                    p->SetBarrier(120);
                }
            }
            game->SetTimeStop(false);
        }
        break;
    case kClosingTalk:
        if (talks && m_kind == kStageBoss) {
            OnEnterClosingTalk(arg);
        } else {
            // Writing m_state directly skips the kDestruction case below. The mid-boss branch
            // therefore makes that case's calls itself, while a stage boss sets its barrier
            // companion to state 6, as UpdateClosingTalk does after a talk.
            m_state = kDestruction;
            if (m_kind == kStageBoss) {
                Links<BossLinks>().setBarrierState(m_barrierCompanion, 6);
            } else {
                // The mid-boss holds the game through its destruction however it got there.
                OnEnterDestruction(arg);
                ::SetPhase(*game, Game::kPhaseHeld);
                Seams<HudCalls>().setBossTimerMode(1);
            }
        }
        break;
    case kDestruction:
        OnEnterDestruction(arg);
        if (m_kind == kMidBoss) ::SetPhase(*game, Game::kPhaseHeld);
        Seams<HudCalls>().setBossTimerMode(1);
        break;
    case kExit:
        OnEnterExit(0);
        break;
    case kFinished:
        // A non-zero arg finishes the boss but leaves its id in the play state.
        if (arg == 0 && ps) ps->bossId = -1;
        if (m_kind == kMidBoss) ::SetPhase(*game, Game::kPhasePlay);
        break;
    default:
        break;
    }
    // Uses m_state, not the state argument, because a case may have moved on through a nested
    // call. A mid-boss sent to kOpeningTalk ends up mirrored as kFight.
    if (ps) ps->bossState = m_state;
}

// --- Talks.

bool BossBase::TalkMayStart() const {
    Game* game = Game::Instance();
    // A talk needs the held phase and at least one active player who is neither out nor at game
    // over.
    if (game->GetPhase() != Game::kPhaseHeld) return false;
    for (int32_t side = 0; side < 2; ++side) {
        const Player* p = game->GetPlayer(side);
        if (!p || !game->IsPlayerActive(side)) continue;
        const int32_t s = p->GetStatus()->state;
        if (s != PlayerStatus::kGameOver && s != PlayerStatus::kOut) return true;
    }
    return false;
}

void BossBase::LowerTalkMusic(bool closing) {
    Game* game = Game::Instance();
    BgmMan* bgm = GetBgmMan();
    if (!game->GetPlayState()->narrationVoiceOn) return;
    // The stage-boss tracks of stages 1 to 5 and of the second stage-5 boss.
    static constexpr int32_t kTracks[6] = {4, 7, 10, 13, 15, 16};
    const PlayState& ps = *game->GetPlayState();
    m_talkChannel = ps.bossId == 8 ? 3 : 4;
    // The tens digit picks the track: code 31 gives 31 / 10 - 1 = 2, track 10. The clamp keeps
    // codes below 10 on the first entry and codes of 70 and up on the last.
    m_talkTrack = kTracks[std::clamp(ps.stageCode / 10 - 1, 0, 5)];
    if (closing && ps.bossId == 8) m_talkTrack = 15;
    const int32_t volume = bgm->GetTrackVolume(m_talkTrack);
    // Channel and track are kept in members so that RaiseTalkMusic restores the same ones even if
    // the boss id or stage code has changed by then.
    bgm->FadeOut(m_talkChannel, 60, volume - 2000);
    m_talkMusicLowered = 1;
}

void BossBase::RaiseTalkMusic() {
    // Only music that a talk lowered comes back up; raising it otherwise would drop it by
    // 20 dB at once.
    BgmMan* bgm = GetBgmMan();
    if (!m_talkMusicLowered) return;
    m_talkMusicLowered = 0;
    const int32_t volume = bgm->GetTrackVolume(m_talkTrack);
    bgm->FadeIn(m_talkChannel, 60, volume - 2000, volume);
}

void BossBase::OnEnterOpeningTalk(int32_t) {
    // If no talk may start the state stays kOpeningTalk, and UpdateOpeningTalk goes on to the
    // fight once it finds the event manager at state 0.
    if (!TalkMayStart()) return;
    LowerTalkMusic(false);
    GetEventMan()->StartScript(kTalkBossOpening);
}

void BossBase::UpdateOpeningTalk(int32_t) {
    EventMan* events = GetEventMan();
    if (events->GetState() != 0) return;
    // Must leave kOpeningTalk, or it is called again on the next frame.
    GoFight();
    RaiseTalkMusic();
}

void BossBase::OnEnterClosingTalk(int32_t) {
    // Tested before the phase is frozen below, since TalkMayStart accepts only the held phase.
    if (!TalkMayStart()) return;
    GetEventMan()->StartScript(kTalkBossClosing);
    LowerTalkMusic(true);
    ::SetPhase(*Game::Instance(), Game::kPhaseFrozen);
}

void BossBase::UpdateClosingTalk(int32_t) {
    EventMan* events = GetEventMan();
    // This method does not change m_state. The steps below repeat each frame until something else
    // does, but the music rises only once because RaiseTalkMusic clears its flag.
    if (events->GetState() != 0) return;
    Links<BossLinks>().setBarrierState(m_barrierCompanion, 6);
    ::SetPhase(*Game::Instance(), Game::kPhaseHeld);
    RaiseTalkMusic();
}

// --- Time limit and escape.

void BossBase::SetTimeLimit(int32_t frames) {
    // Disarms the escape timer, so StartEscapeTimer has to be called after this, not before.
    m_timeLimitOn = 1;
    m_timeLimit = m_timeLimitStart = frames;
    m_timeLimitPaused = 0;
    m_escapeArmed = 0;
}

void BossBase::StartEscapeTimer(int32_t frames) {
    m_escapeArmed = 1;
    m_escapePaused = 0;
    m_escapeFrames = frames;
}

void BossBase::PauseTimers(uint8_t paused) {
    // Only one timer may run at a time. While limit frames remain the escape timer is held
    // whatever the argument says. At 0 the limit stays paused and the argument applies to the
    // escape timer.
    if (m_timeLimit > 0) {
        m_timeLimitPaused = paused;
        m_escapePaused = 1;
    } else {
        m_timeLimitPaused = 1;
        m_escapePaused = paused;
    }
}

// Leaves the frame counts alone, so CloseFightRecord can still work out the time used afterwards.
void BossBase::StopTimers() {
    m_timeLimitOn = 0;
    m_escapeArmed = 0;
}

void BossBase::UpdateTimeLimit() {
    if (m_timeLimit <= 0 || !m_timeLimitOn || m_timeLimitPaused) return;
    --m_timeLimit;
    HudCalls& hud = Seams<HudCalls>();
    const bool panelShown = hud.slotState(0) != kPanelNone || hud.slotState(1) != kPanelNone;
    // Sounds at 1200, 1140 and so on down to 0, which makes 21 ticks, and only while at least one
    // side shows a panel.
    if (panelShown && m_timeLimit < kTickFrom + 1 && m_timeLimit % kTickEvery == 0)
        PlaySe(kSeTimeLimitTick);
    // The spent limit pauses itself and releases the escape timer, which then counts if it was
    // armed.
    if (m_timeLimit == 0) {
        OnTimeUp(0);
        m_timeLimitPaused = 1;
        m_escapePaused = 0;
        StartOni();
    }
    hud.setBossTimer(m_timeLimit);
}

void BossBase::UpdateEscape() {
    if (!m_escapeArmed || m_escapePaused) return;
    // Tests the value before the decrement: a timer of 2 passes 2, 1 and 0 and escapes on the
    // fourth unpaused call, when it reads -1.
    const int32_t before = m_escapeFrames--;
    if (before >= 0) return;
    OnEscape(0);
    ::SetPhase(*Game::Instance(), Game::kPhaseHeld);
    StopOni();
    // A mid-boss has no closing talk, so SetState takes it from kClosingTalk straight to
    // destruction. Other kinds go through the break.
    SetState(m_kind == kMidBoss ? kClosingTalk : kBreak, 0);
    // The clean-up follows SetState, so a timer started by an entry hook is stopped again here.
    m_escapeArmed = 0;
    DisableHit();
    StopTimers();
    CloseFightRecord();
    Seams<HudCalls>().endBossDisplay();
}

void BossBase::CloseFightRecord() {
    Game* game = Game::Instance();
    const bool onlyP2 = IsOnlyPlayer2(game->GetPlayState()->playersInPlay == 2,
                                      game->IsPlayer1Active(), game->IsPlayer2Active());
    PlayRecord* rec = game->GetPlayRecord(onlyP2 ? 1 : 0);
    // The flag is only ever cleared here. With a limit of 3600, 1800 frames left keeps it and 1799
    // left clears it.
    if (rec->quickBossFlag && m_timeLimitStart - m_timeLimit > kQuickBossFrames)
        rec->quickBossFlag = 0;
}

// --- Damage over time and the hit flash.

void BossBase::StartDamageOverTime(int32_t frames, int32_t interval, int32_t damage) {
    m_dotActive = 1;
    m_dotFramesLeft = frames;
    m_dotInterval = interval;
    m_dotDamage = damage;
    m_dotFlash = 0;
}

void BossBase::StartDefaultDamageOverTime() {
    // A run in progress is not restarted. The count is lowered before the test, so ticks fall at
    // 1740, 1680 and so on to 0: 30 ticks of 75, or 2250 damage asked for in all.
    if (!m_dotActive) StartDamageOverTime(1800, 60, 75);
}

void BossBase::UpdateDamageOverTime() {
    // Lowered before a tick can set it, so UpdateFlash sees the full 30 in the tick's own frame.
    // It keeps falling below zero, which UpdateFlash reads as no flash.
    --m_dotFlash;
    Game* game = Game::Instance();
    bool carrier = false;
    for (int32_t side = 0; side < 2; ++side) {
        const Player* p = game->GetPlayer(side);
        if (p && game->IsPlayerPresent(side) && p->GetStatus()->factoryIndex == kDotFactory[side])
            carrier = true;
    }
    // Checked before the tick, so no damage falls in a frame without a matching player. Each side
    // is compared with its own index only.
    if (!carrier) StopDamageOverTime();
    if (m_dotActive && m_dotFramesLeft >= 0) {
        --m_dotFramesLeft;
        // An interval of 0 or less ticks every frame rather than dividing by it.
        const int32_t every = m_dotInterval > 0 ? m_dotInterval : 1;
        if (m_dotFramesLeft % every == 0) {
            Damage(m_dotDamage, nullptr, nullptr);
            m_dotFlash = kTickFlashFrames;
        }
    }
    if (m_dotFramesLeft < 0) m_dotActive = 0;
}

void BossBase::UpdateFlash() {
    bool lit = false;
    if (m_dotFlash >= 0) {
        const float k = static_cast<float>(m_dotFlash) / static_cast<float>(kTickFlashFrames);
        SetFlashColour(kTickGreen[0] * k, kTickGreen[1] * k, kTickGreen[2] * k);
        lit = true;
    }
    // Any change of hit points counts, a rise included, and grey overrides the green set above. A
    // tick that costs hit points thus shows grey first and green at 29/30 strength on the next
    // frame.
    if (m_hp != m_hpSeen) {
        m_hpSeen = m_hp;
        SetFlashColour(kHitGrey, kHitGrey, kHitGrey);
        lit = true;
    }
    if (!lit) SetFlashColour(0.0f, 0.0f, 0.0f);
}

void BossBase::SetFlashColour(float r, float g, float b) {
    m_flashColour.x = r;
    m_flashColour.y = g;
    m_flashColour.z = b;
    m_flashPacket.SetColorV(&m_flashColour);
}

// --- Targets and aiming.

void BossBase::SetTarget(int32_t index) {
    // An index of -1 clears the target. OnTargetChanged is not called from here.
    m_target = index;
    m_hasTarget = index != -1 ? 1 : 0;
}

bool BossBase::IsPlayerObjAlive(const Player* player) {
    if (!player) return false;
    const int32_t s = player->GetStatus()->state;
    return s == PlayerStatus::kInPlay || s == PlayerStatus::kHeld || s == PlayerStatus::kLosingLife;
}

bool BossBase::IsPlayerAlive(int32_t index) {
    Game* game = Game::Instance();
    if (index != 0 && index != 1) return false;
    return IsPlayerObjAlive(game->GetPlayer(index));
}

int32_t BossBase::PickTargetPlayer() {
    // The random sign only decides who is tried first: with two living players either may be
    // picked, with one it is that one, with none the result is -1.
    const bool secondFirst = RandSigned() >= 0.0f;
    const int32_t order[2] = {secondFirst ? 1 : 0, secondFirst ? 0 : 1};
    for (int32_t side : order)
        if (IsPlayerAlive(side)) return side;
    return -1;
}

SVec4* BossBase::GetPlayerPosition(int32_t index) {
    Game* game = Game::Instance();
    Player* p = (index == 0 || index == 1) ? game->GetPlayer(index) : nullptr;
    if (!p) {
        // Zeroed again on each call, so a value written through an earlier pointer does not carry
        // over.
        g_noPlayer = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        return &g_noPlayer;
    }
    return reinterpret_cast<SVec4*>(p->GetPosition());
}

float BossBase::AimAtPlayer(int32_t index) {
    return AimAtPlayerFrom(GetPosition(), index);
}

float BossBase::AimAtPlayerFrom(const SVec4* pos, int32_t index) {
    // A dead player or a bad index gives a random angle, so the code below only ever works with a
    // living player's position.
    if (!IsPlayerAlive(index)) return RandUnit();
    const SVec4* p = GetPlayerPosition(index);
    return AngleTurns(p->y - pos->y, p->x - pos->x);
}

// --- Shared services.

void BossBase::StartOni() {
    GetOniMan()->SetState(1);
}

void BossBase::StopOni() {
    GetOniMan()->SetState(0);
}

void BossBase::ClearShotsToEffects() {
    GetEShotMan()->ClearAll(true);
}

void BossBase::SetNodeShield(HitCircle* node, bool on) {
    if (!node) return;
    // The shield is bit 0 of user word 0 and the other bits are kept: a word of 6 becomes 7 when
    // on and 6 again when off.
    const uint32_t w = node->GetUserWord(0);
    node->SetUserWord(0, on ? (w | 1u) : (w & ~1u));
}

bool BossBase::IsNodeShielded(const HitCircle* node) {
    return node && (node->GetUserWord(0) & 1u) != 0;
}
