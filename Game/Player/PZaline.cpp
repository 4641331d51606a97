/*
 * Turns the pad counters into ZALINE's shots, familiar attack and bomb, one mode step at a time.
 * Each mode step goes through MoveAndFace, which moves her by the pad or, while the familiar
 * attacks, leaves her position alone and takes over the angle given to SetVelnoFacing.
 * SetAttackMode does not switch the familiar on or off, so the code around it calls SetVelnoActive
 * and sends the command itself. m_facing holds the turn being shown and is eased back to 0 once
 * the attack is over.
 */
#include "Game/Player/PZaline.h"

#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/LinkSlot.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/PlayFieldMove.h"
#include "Game/Player/BombBase.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Player/SelectDemo.h"
#include "Game/Player/VelnoBase.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
constexpr int32_t kOnce = 0, kLoop = 1;
constexpr float kFacingStep = 0.1f;
} // namespace

// Rows 15 to 18 are the attack motions, and each start motion runs straight into its loop: 289
// plus 40 frames reaches 329, where row 16 begins, and 361 plus 36 reaches 397, where row 18
// begins.
const MotionTableRow PZaline::kMotions[19] = {
    {0, 0, 48},   {0, 64, 16},  {0, 112, 16}, {0, 208, 16}, {0, 160, 16},
    {0, 256, 18}, {0, 48, 16},  {0, 96, 16},  {0, 192, 16}, {0, 144, 16},
    {0, 80, 16},  {0, 128, 16}, {0, 224, 16}, {0, 176, 16}, {0, 240, 16},
    {0, 289, 40}, {0, 329, 16}, {0, 361, 36}, {0, 397, 16},
};

Player* MakePZaline() {
    return new PZaline;
}

void PZaline::HandleInit(int32_t) {
    SetName("Player: ZALINE");
    // The base reserves the first layer.
    ReserveLayers(1);
    const int32_t side = m_status.factoryIndex & 1;
    SGpObj_Texture* texture = SGpTexRef{side ? &ImgZalineB : &ImgZaline, 0}.GetTexture();
    InitCharacter(MdlZaline, texture, kMotions, true);
    m_motionPlayer.Update();
    // The familiar reads her nodes' world matrices.
    m_frameNode.SetKeepWorld(1);
    m_facing = m_velnoFacing = 0.0f;
}

// The qualified base call goes past her own SetState, so repeating the entry does not reset
// m_moveSpeed or the facing each time.
void PZaline::HandleMain(int32_t arg) {
    // State 0 repeats its entry every frame, keeping her hidden out of the field.
    if (m_status.state == PlayerStatus::kOff) PlayerBase::SetState(PlayerStatus::kOff, 0);
    RunMain(arg);
}

void PZaline::HandleDraw(int32_t arg) {
    if (IsVisible()) DrawModel(kPrioFieldSolid);
    SendToChildren(EVENT_DRAW, arg);
}

void PZaline::HandleKill(int32_t arg) {
    // The selection screen's demonstration target goes with her.
    RemoveDemoTarget();
    CancelRingEffects();
    PlayerBase::HandleKill(arg);
}

void PZaline::RemoveDemoTarget() {
    m_demoTarget = EndDemoTarget("ZalineEnemy");
}

void PZaline::CancelRingEffects() {
    if (EfxMan* efx = EfxMan::Instance()) efx->CancelRings(kRingOwner);
}

void PZaline::HandleDispose(int32_t) {
    // The familiar's beam sound is stopped here so that it does not outlast her.
    Seams<SoundCalls>().stopSe(kSeZalineVelnoBeam, 1);
}

void PZaline::HandleUser(int32_t event, SEventArg) {
    if (event == HitCircle::kEventContact) Hit();
}

// A miss and a death do not go through the base SetState: she runs the entry herself and writes
// the state number afterwards, so EnterMiss and EnterDeath begin with the old state still in
// place.
void PZaline::SetState(int32_t state, int32_t arg) {
    if (state == PlayerStatus::kOff) m_moveSpeed = 0.0f;
    if (state == PlayerStatus::kLosingLife || state == PlayerStatus::kGameOver) {
        // The familiar is stopped before the bomb, then the miss or the death begins.
        if (m_velno) m_velno->Command(0, 0);
        if (m_bomb) m_bomb->SetMode(0, 0);
        if (state == PlayerStatus::kLosingLife)
            EnterMiss(arg);
        else
            EnterDeath(arg);
        m_status.state = state;
    } else {
        PlayerBase::SetState(state, arg);
    }
    SetFacing(0.0f);
}

void PZaline::EnterPlay(int32_t) {
    SetAttackMode(kShooting);
}

void PZaline::UpdatePlay(int32_t) {
    UpdateAttackMode();
}

void PZaline::UpdateShotMode() {
    PlayerStatus& s = m_status;
    if (m_input.bomb == 0 && s.stock > 0) {
        UseStock(1);
        // A bomb pressed with the shot is the hi-tension chord.
        if (!StartHiTension()) {
            StartBomb();
            MoveAndFace();
            return;
        }
    }
    HiTensionButton();
    if (m_input.shot >= kVelnoHoldFrames && m_input.shotHeld) {
        // Both shot counters are cleared so that no part of a burst is left over when she returns
        // to shooting.
        s.burstShots = s.shotInterval = 0;
        SetVelnoActive(1);
        SetAttackMode(kVelnoAttack);
        m_motionPlayer.PlayBlend(kOnce, kMotionVelnoStart, MotionPlayer::kBlendFrames, 0, 0);
        // SetAttackMode has already zeroed both angles, so the familiar's attack begins with her
        // facing straight ahead.
        if (m_velno) m_velno->Command(1, 0);
        MoveAndFace();
        return;
    }
    ShotControl();
    MoveAndFace();
    SelectMotion();
}

void PZaline::UpdateVelnoMode() {
    if (m_input.bomb == 0 && m_status.stock > 0) {
        UseStock(1);
        StartBomb();
        MoveAndFace();
        return;
    }
    HiTensionButton();
    // Letting go ends the attack. The early return means that familiarFlag is written only on
    // steps where the attack goes on.
    if (m_input.shot < 0) {
        SetVelnoActive(0);
        if (m_velno) m_velno->Command(4, 0);
        m_motionPlayer.PlayBlend(kLoop, 0, MotionPlayer::kBlendFrames, 0, 0);
        SetAttackMode(kShooting);
        MoveAndFace();
        return;
    }
    MoveAndFace();
    Game::Instance()->GetPlayRecord(m_status.side & 1)->familiarFlag = 1;
    // The start motion was played once; when it has run out GetMotion gives -1 and the loop takes
    // over.
    if (m_motionPlayer.GetMotion() == -1) m_motionPlayer.Play(kLoop, kMotionVelnoLoop, 0, 0);
}

void PZaline::UpdateBombMode() {
    MoveAndFace();
    ClearEnemyShots(*Game::Instance());
    // The bomb object decides when the attack is over: its mode 0 brings back shooting, and so
    // does having no bomb at all.
    if (!m_bomb || m_bomb->GetMode() == 0)
        SetAttackMode(kShooting);
    else if (m_motionPlayer.GetMotion() == -1)
        m_motionPlayer.Play(kLoop, kMotionBombLoop, 0, 0);
}

int32_t PZaline::VelnoState() const {
    return m_velno ? *m_velno->GetStateBlock() : 0;
}

bool PZaline::VelnoAttacks() const {
    const int32_t state = VelnoState();
    // States 1 to 3 count as attacking. State 0, which also stands for no familiar, and states
    // from 4 up leave the steering to the pad.
    return state >= 1 && state <= 3;
}

void PZaline::MoveAndFace(int32_t) {
    const bool attacks = VelnoAttacks();
    // Recorded on both paths, although only the pad's move uses it here, because GetMoveSpeed
    // hands it out.
    m_moveSpeed = attacks ? m_status.velnoSpeed : m_status.normalSpeed;
    if (!attacks) {
        float* p = GetPosition();
        MoveInPlayField(&p[0], &p[1], m_input.dx, m_input.dy, m_moveSpeed);
    }
    if (attacks) {
        m_facing = m_velnoFacing;
        SetFacing(m_facing);
        return;
    }
    // The exact comparison works because the steps below clamp to 0: a turn of 0.25 goes to 0.15,
    // 0.05, then would pass to -0.05 and becomes 0. Without the clamp it would swing around 0.
    if (m_facing == 0.0f) return;
    // Back to straight ahead at a tenth of a turn a frame.
    if (m_facing < 0.0f) {
        m_facing += kFacingStep;
        if (m_facing > 0.0f) m_facing = 0.0f;
    } else {
        m_facing -= kFacingStep;
        if (m_facing < 0.0f) m_facing = 0.0f;
    }
    SetFacing(m_facing);
}

void PZaline::SetFacing(float angle) {
    SMatrix* m = m_frameNode.GetMatrix();
    const float* t = m->GetTranslation();
    // t points into the matrix that LoadPreset overwrites, so the position is copied out first and
    // put back after the rotations.
    const float x = t[0], y = t[1], z = t[2];
    m->LoadPreset(1).RotateX(m_rotation[0]).RotateY(m_rotation[1]).RotateZ(angle);
    m->SetTranslation(x, y, z);
}

void PZaline::SetAttackMode(int32_t mode) {
    PlayerBase::SetAttackMode(mode);
    // Only the familiar attack zeroes m_facing. On a change to another mode it keeps its value,
    // and MoveAndFace can ease it out from there.
    if (mode == kVelnoAttack) m_facing = m_velnoFacing = 0.0f;
    SetFacing(0.0f);
}

void PZaline::StartBomb() {
    if (m_attackMode == kVelnoAttack) {
        const int32_t state = VelnoState();
        // Command 4 goes only to a familiar in state 1 or 2; it is made inactive whatever its
        // state.
        if (m_velno && (state == 1 || state == 2)) m_velno->Command(4, 0);
        SetVelnoActive(0);
    }
    Game* game = Game::Instance();
    // Only the count is kept here; the mode step that calls this has already spent the stock.
    ++game->GetPlayRecord(m_status.side & 1)->bombsUsed;
    EndShotMode();
    ClearEnemyShots(*game);
    SetAttackMode(kBombing);
    if (m_bomb) m_bomb->SetMode(1, 0);
    RaiseBarrier(0, kBombBarrierFrames);
    m_motionPlayer.PlayBlend(kOnce, kMotionBombStart, MotionPlayer::kBlendFrames, 0, 0);
}

// The pose every attack ends in, then shooting.
void PZaline::Restore(int32_t motionMode) {
    m_motionPlayer.PlayBlend(motionMode, 0, MotionPlayer::kBlendFrames, 0, 0);
    SetAttackMode(kShooting);
    // Drops the last angle the familiar asked for. m_facing still holds the turn that was shown,
    // so MoveAndFace has a value to ease from.
    m_velnoFacing = 0.0f;
}

void PZaline::EndVelnoMode() {
    SetVelnoActive(0);
    if (m_velno) m_velno->Command(4, 0);
    Restore(kLoop);
}

void PZaline::EndBombMode() {
    if (m_bomb) m_bomb->SetMode(4, 0);
    Restore(kLoop);
}

void PZaline::FireShot(int32_t) {
    if (PShotMan* shots = GetPShotMan()) shots->Fire(this, kShotType, 0, 0);
    PlaySe(kSeZalineShot);
}

void PZaline::FireShotX8(int32_t) {
    if (PShotMan* shots = GetPShotMan()) shots->Fire(this, kShotTypeX8, 0, 0);
    PlaySe(kSeZalineShotX8);
}
