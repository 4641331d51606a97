/*
 * Runs VARO as a player character: a mode step reads the pad counters and fires, hands over to the
 * familiar or runs the bomb. SetAttackMode is the hub of the three modes: it switches the two
 * child objects on or off and restarts what the new mode tracks. Shots go out through the shot
 * manager, while the familiar and the bomb are driven by commands and modes sent to the children.
 * A player's bomb costs one stock, taken by the mode step before StartBomb, which itself only
 * counts and launches it.
 */
#include "Game/Player/PVaro.h"

#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/BombBase.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Player/SelectDemo.h"
#include "Game/Player/VelnoBase.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

constexpr int32_t kShotType = 6;
constexpr int32_t kShotTypeX8 = 7;
constexpr int32_t kBarrierBomb = 0xFFFF;
constexpr int32_t kBarrierBombRunning = 180;
constexpr int32_t kBombSecondStage = 20;
constexpr int32_t kBombLimit = 140;
// Past this bomb frame the body turns with the pad again.
constexpr int32_t kBombPoseFrames = 25;
// Motion 16's frames 306 to 310 play out before the pad turns the body.
constexpr float kVelnoPoseEnd = 311.0f;

void ClearShots() {
    ClearEnemyShots(*Game::Instance());
}

} // namespace

Player* MakePVaro() {
    return new PVaro;
}

void PVaro::HandleInit(int32_t) {
    SetName("Player: VARO");
    // Two child layers; the character's shared INIT reserves the first.
    ReserveLayers(1);
    // The low bit of the side picks the texture, so sides 0 and 2 get ImgVaro and sides 1 and 3
    // get ImgVaroB.
    SRsc** skin = (m_status.side & 1) ? &ImgVaroB : &ImgVaro;
    InitCharacter(MdlVaro, SGpTexRef{skin, 0}.GetTexture(), kVaroMotions, true);
    m_motionPlayer.Update();
    m_velnoIntro = 0;
}

void PVaro::HandleDraw(int32_t arg) {
    if (IsVisible()) DrawModel(kPrioFieldSolid);
    SendToChildren(EVENT_DRAW, arg);
}

void PVaro::HandleKill(int32_t arg) {
    RemoveDemoTarget();
    KillEffects();
    SProc::HandleKill(arg);
    DebugPrintf("PVaro::HandleKill()\n");
}

void PVaro::HandleUser(int32_t event, SEventArg) {
    if (event == HitCircle::kEventContact) Hit();
}

void PVaro::FireShot(int32_t) {
    GetPShotMan()->Fire(this, kShotType, 0, 0);
    PlaySe(kSeVaroShot);
}

void PVaro::FireShotX8(int32_t) {
    GetPShotMan()->Fire(this, kShotTypeX8, 0, 0);
    PlaySe(kSeVaroShotX8);
}

void PVaro::SetAttackMode(int32_t mode) {
    PlayerBase::SetAttackMode(mode);
    switch (mode) {
    case kShooting:
        SetVelnoActive(0);
        SetBombActive(0);
        break;
    case kVelnoAttack:
        SetVelnoActive(1);
        SetBombActive(0);
        // Motion 15 leads into motion 16. The flag set below keeps UpdateVelnoMode from calling
        // SelectMotion until it sees another motion playing.
        m_motionPlayer.PlayWithIntroBlend(2, kVelnoPoseMotion, kVelnoIntroMotion,
                                          MotionPlayer::kBlendFrames, 0, 0);
        CommandVelno(kVelnoStart);
        m_velnoIntro = 1;
        break;
    case kBombing:
        // The counter restarts here, so each launch begins the schedule in UpdateBombMode from
        // frame 0.
        m_bombFrame = 0;
        SetVelnoActive(0);
        SetBombActive(1);
        RaiseBarrier(0, kBarrierBomb);
        break;
    default:
        break;
    }
}

void PVaro::EnterPlay(int32_t) {
    SetAttackMode(kShooting);
}

void PVaro::UpdatePlay(int32_t) {
    UpdateAttackMode();
}

void PVaro::UpdateShotMode() {
    if (m_input.bomb == 0 && m_status.stock > 0) {
        // The stock is spent either way: on hi-tension when shot was pressed just before.
        UseStock(1);
        if (!StartHiTension()) {
            StartBomb();
            Move();
            return;
        }
    }
    // A press that started hi-tension also falls through to here, so he goes on shooting and
    // moving in the same step.
    HiTensionButton();
    // A counter of 18 or more with the button still down calls the familiar. The return skips
    // ShotControl, so this step starts no shot.
    if (m_input.shot >= kVelnoHoldFrames && m_input.shotHeld) {
        SetAttackMode(kVelnoAttack);
        return;
    }
    ShotControl();
    Move();
    SelectMotion();
}

void PVaro::UpdateVelnoMode() {
    if (m_input.bomb == 0 && m_status.stock > 0) {
        UseStock(1);
        StartBomb();
        Move();
        return;
    }
    HiTensionButton();
    // A negative counter is taken as the button being let go. The release command goes out before
    // SetAttackMode makes the familiar inactive.
    if (m_input.shot < 0) {
        CommandVelno(kVelnoRelease);
        SetAttackMode(kShooting);
    }
    if (m_velnoIntro == 0)
        SelectMotion();
    else if (m_motionPlayer.GetMotion() != kVelnoIntroMotion)
        m_velnoIntro = 0;
    Move();
    Game::Instance()->GetPlayRecord(m_status.side & 1)->familiarFlag = 1;
}

void PVaro::UpdateBombMode() {
    // Tested before the increment below, so motion choice resumes on the step that finds the
    // counter at 26.
    if (m_bombFrame > kBombPoseFrames) SelectMotion();
    ClearShots();
    if (BombState() != kBombIdle) {
        // n is the frame before the increment: 0 raises the barrier with 180, 20 starts the second
        // stage and 140 ends the bomb, so a full run takes 141 steps.
        const int32_t n = m_bombFrame++;
        if (n == 0) RaiseBarrier(0, kBarrierBombRunning);
        if (n == kBombSecondStage) SetBombMode(kBombSecond);
        if (n == kBombLimit) {
            SetBombMode(kBombIdle);
            SetAttackMode(kShooting);
        }
    }
    Move();
}

void PVaro::StartBomb() {
    ++Game::Instance()->GetPlayRecord(m_status.side & 1)->bombsUsed;
    LaunchBomb();
}

void PVaro::LaunchBomb() {
    // This needs the mode he was in, so it has to come before SetAttackMode(kBombing). Only a
    // familiar in state 1 or 2 is told to release, but it is made inactive in any state.
    if (m_attackMode == kVelnoAttack) {
        const int32_t command = VelnoState();
        if (command == 1 || command == 2) CommandVelno(kVelnoRelease);
        SetVelnoActive(0);
    }
    EndShotMode();
    ClearShots();
    SetAttackMode(kBombing);
    SetBombMode(kBombStart);
}

void PVaro::Hold() {
    if (m_status.state != PlayerStatus::kInPlay) return;
    // Plain shooting takes the else branch too, so the familiar is sent a cancel even when it was
    // not called.
    if (m_attackMode == kBombing)
        EndBombMode();
    else
        EndVelnoMode();
    EndShotMode();
    StopLoopSounds();
    SetState(PlayerStatus::kHeld, 0);
}

void PVaro::EndVelnoMode() {
    CommandVelno(kVelnoCancel);
    KillEffects();
    SetVelnoActive(0);
    SetAttackMode(kShooting);
}

void PVaro::EndBombMode() {
    SetBombMode(kBombCancel);
    SetBombMode(kBombIdle);
    KillEffects();
    m_motionPlayer.PlayBlend(1, 0, MotionPlayer::kBlendFrames, 0, 0);
    SetAttackMode(kShooting);
}

void PVaro::SelectMotion() {
    // Motion 16 starts at frame 306: at frame 308 this returns and the pose stays, and from 311
    // the base chooses the motion again.
    if (m_attackMode == kVelnoAttack && m_motionPlayer.GetMotion() == kVelnoPoseMotion &&
        m_motionPlayer.GetFrame() < kVelnoPoseEnd)
        return;
    PlayerBase::SelectMotion();
}

void PVaro::KillEffects() {
    // Either manager may be absent; its effects are then skipped.
    if (S2PMan* s2p = S2PMan::Instance()) s2p->KillByOwner(this);
    if (EfxMan* efx = EfxMan::Instance()) {
        efx->CancelSprites(0);
        efx->CancelStreaks(0);
        efx->CancelRings(0);
    }
}

void PVaro::RemoveDemoTarget() {
    m_demoTarget = EndDemoTarget("VaroEnemy");
}

void PVaro::CommandVelno(int32_t command) {
    if (m_velno) m_velno->Command(command, 0);
}

void PVaro::SetBombMode(int32_t mode) {
    if (m_bomb) m_bomb->SetMode(mode, 0);
}

int32_t PVaro::VelnoState() {
    // Without a familiar this gives 0, the same value as kVelnoRest, so callers need no null check
    // of their own.
    return m_velno ? *m_velno->GetStateBlock() : 0;
}

int32_t PVaro::BombState() {
    return m_bomb ? m_bomb->GetMode() : kBombIdle;
}
