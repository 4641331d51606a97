// OSPEL's body: INIT, the per-frame dispatch, her states and attack modes and her shots.
#include "Game/Player/POspel.h"

#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/OspelMotions.h"
#include "Game/Player/OspelOption.h"
#include "Game/Player/OspelTimeStop.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Player/VelnoBase.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
constexpr int32_t kFamiliarStartFrames = 20;
constexpr int32_t kVelnoReturn = 3;
// Far longer than the 114 frames of the time stop, so the countdown cannot run out during its
// pictures.
constexpr int32_t kBombBarrierFrames = 10000;
} // namespace

POspel::~POspel() {
    // The time stop and its pictures live in set B and the options in set A. Both are emptied in
    // the destructor's body, while the members that the children point into still exist.
    m_setB.DeleteAll();
    m_setA.DeleteAll();
}

void POspel::HandleInit(int32_t) {
    SetName("Player: Ospel");
    ReserveLayers(2);
    const int32_t side = m_status.side;
    SGpObj_Texture* texture = SGpTexRef{side ? &ImgOspelB : &ImgOspel, 0}.GetTexture();
    SetModel(MdlOspel, texture);
    m_motionPlayer.Init(dynamic_cast<SRsc_Model*>(MdlOspel), &m_modelNode, kOspelMotions);
    m_motionPlayer.Play(1, 0, 0, 0);
    m_motionPlayer.Update();
    m_frameNode.GetMatrix()->LoadPreset(1).RotateX(-0.25f);
    SetUpHitCircle();
    ResetForPlay(0);
    SetState(PlayerStatus::kOff, 0);
    // Her offset from the first Ospel id. It has to be known before the options below are created,
    // since they take it.
    m_variant = m_status.characterId - CharacterIdOf(kCharacterOspel, 0);
    // Her familiar is optional to her: the sub-processes are made either way and every
    // call on the familiar is guarded.
    CreateVelno(this, m_status.characterId);
    CreateSubProcs();
    m_directionCode = 0;
    m_moving = false;
    m_optionA = OspelOption::Create(&m_setA, side, m_variant);
    m_optionB = OspelOption::Create(&m_setA, side, m_variant);
    SetResult(0);
}

void POspel::HandleDraw(int32_t arg) {
    if (m_visible) {
        DrawModel(kPrioFieldSolid);
        m_setA.DrawAll();
        m_setB.DrawAll();
    }
    SendToChildren(EVENT_DRAW, arg);
}

void POspel::HandleMain(int32_t arg) {
    // Her direction and options step around the shared update, by the state the frame
    // starts in (an update may change it).
    const int32_t state = m_status.state;
    // A frame that starts in play reads the direction twice, here and again after StepState; one
    // that starts held reads it only afterwards.
    if (state == PlayerStatus::kInPlay) ReadDirection();
    // Her tutorial step is the base's empty one: VARO alone has a tutorial.
    StepState(arg);
    switch (state) {
    case PlayerStatus::kInPlay:
    case PlayerStatus::kHeld:
        ReadDirection();
        UpdateOptions();
        break;
    case PlayerStatus::kEntry:
    case PlayerStatus::kLosingLife:
        UpdateOptions();
        break;
    default:
        break;
    }
    SendToChildren(EVENT_MAIN, arg);
    // While she is hidden both sets stand still, so a running time stop pauses its frame count and
    // resumes where it left off.
    if (m_visible) {
        m_setA.UpdateAll();
        m_setB.UpdateAll();
    }
    m_motionPlayer.Update();
}

void POspel::HandleEnd(int32_t arg) {
    SendToChildren(EVENT_END, arg);
}

void POspel::HandleKill(int32_t arg) {
    // The effects belong to EfxMan and not to her children, so ending the children alone would
    // leave them on screen.
    CancelEffects();
    KillChildren(arg);
}

void POspel::HandleDispose(int32_t) {
    // Neither the time stop nor the silenced music outlives her.
    UndoBomb();
}

void POspel::HandleUser(int32_t event, SEventArg) {
    if (event == 7) Hit();
}

void POspel::SetState(int32_t state, int32_t arg) {
    // Taken before the switch, so that the test below still knows where she came from whatever the
    // entry methods do.
    const bool fromOff = m_status.state == PlayerStatus::kOff;
    switch (state) {
    // Her miss and death give her familiar no stop order, unlike the shared entry's.
    case PlayerStatus::kLosingLife:
        EnterMiss(arg);
        // Puts shooting mode back, which also clears the familiar's flags and any remaining stop
        // shots.
        SetAttackMode(kShooting);
        break;
    case PlayerStatus::kGameOver:
        EnterDeath(arg);
        HideOptions();
        break;
    default:
        EnterState(state, arg);
        break;
    }
    // Her options: hidden as she gets ready, made ready on entry, put beside her for play.
    if (state == PlayerStatus::kReady && fromOff) HideOptions();
    if (state == PlayerStatus::kEntry) PrepareOptions();
    if (state == PlayerStatus::kEntry || state == PlayerStatus::kInPlay) ResetOptions();
    m_status.state = state;
}

void POspel::FireShot(int32_t) {
    PShotMan* shots = GetPShotMan();
    // The cast drops the fraction, so an option radius of 12.9 is passed as 12.
    shots->Fire(this, kShotNormal, static_cast<int32_t>(m_optionRadius), 0);
    PlaySe(kSeOspelShot);
}

void POspel::FireShotX8(int32_t) {
    PShotMan* shots = GetPShotMan();
    shots->Fire(this, kShotX8, static_cast<int32_t>(m_optionRadius), 0);
    PlaySe(kSeOspelShotX8);
}

void POspel::FireTimeStopShot() {
    PShotMan* shots = GetPShotMan();
    shots->Fire(this, kShotTimeStop, static_cast<int32_t>(m_optionRadius), 0);
    PlaySe(kSeOspelShot);
}

void POspel::SetVelnoActive(uint8_t on) {
    m_velnoActive = on;
    m_velnoAttackOn = on != 0;
}

// The single way into an attack mode: it resets what the new mode counts with, so a mode entered
// again starts from the beginning.
void POspel::SetAttackMode(int32_t mode) {
    PlayerBase::SetAttackMode(mode);
    m_settled = false;
    m_moving = false;
    switch (mode) {
    case kShooting:
        m_stopShotsLeft = 0;
        SetVelnoActive(0);
        SetOptionModes(0);
        break;
    case kVelnoAttack:
        m_velnoAttackOn = true;
        m_velnoCadence = 0;
        SetVelnoActive(1);
        SetOptionModes(1);
        break;
    case kBombing:
        m_bombCounter = 0;
        m_bombPhase = kCharge;
        SetVelnoActive(0);
        SetOptionModes(0);
        // Create also clears the gather flag kept in her, so sparks of an earlier bomb that still
        // wait for the call go on waiting.
        OspelTimeStop::Create(&m_setB, this);
        m_motionPlayer.Play(0, 15, 0, 0);
        RaiseBarrier(0, kBombBarrierFrames);
        break;
    default:
        break;
    }
}

void POspel::UpdateShotMode() {
    // One stock is spent either way. If StartHiTension accepts, the frame goes on as normal
    // shooting; otherwise the bomb starts and the frame ends here, because the mode has already
    // changed.
    if (m_input.bomb == 0 && m_status.stock > 0) {
        UseStock(1);
        if (!StartHiTension()) {
            StartBomb();
            return;
        }
    }
    HiTensionButton();
    // A shot count of 20 with the button still held hands over to the familiar. This frame then
    // neither shoots nor moves her, as UpdateVelnoMode takes over from the next one.
    if (m_input.shot >= kFamiliarStartFrames && m_input.shotHeld) {
        SetVelnoActive(1);
        SetAttackMode(kVelnoAttack);
        return;
    }
    ShotControl();
    Move();
    SelectMotion();
}

void POspel::UpdateVelnoMode() {
    // Here the stock goes straight to a bomb; StartHiTension is not tried first as it is in
    // shooting mode.
    if (m_input.bomb == 0 && m_status.stock > 0) {
        UseStock(1);
        StartBomb();
        return;
    }
    HiTensionButton();
    // A negative shot count ends the mode. The familiar is ordered back before the switch to
    // shooting, and its absence changes nothing else.
    if (m_input.shot < 0) {
        if (m_velno) m_velno->Command(kVelnoReturn, 0);
        SetVelnoActive(0);
        SetAttackMode(kShooting);
        return;
    }
    Move();
    SelectMotion();
    Game::Instance()->GetPlayRecord(m_status.side & 1)->familiarFlag = 1;
}

void POspel::StartBomb() {
    // Tested before SetAttackMode below replaces the mode. A familiar in state 1 or 2 is ordered
    // back; in any other state it gets no order.
    if (m_attackMode == kVelnoAttack) {
        const int32_t state = m_velno ? *m_velno->GetStateBlock() : 0;
        if (m_velno && (state == 1 || state == 2)) m_velno->Command(kVelnoReturn, 0);
        SetVelnoActive(0);
    }
    ++Game::Instance()->GetPlayRecord(m_status.side & 1)->bombsUsed;
    EndShotMode();
    SetAttackMode(kBombing);
}

void POspel::EndVelnoMode() {
    if (m_velno) m_velno->Command(kVelnoReturn, 0);
    SetAttackMode(kShooting);
    CancelEffects();
}

void POspel::EnterPlay(int32_t) {
    SetAttackMode(kShooting);
}

void POspel::UpdatePlay(int32_t) {
    UpdateAttackMode();
}

void POspel::CancelEffects() {
    EfxMan* efx = EfxMan::Instance();
    if (!efx) return;
    // Works by owner id, the one the time stop gives its disc, burst and closing model. The
    // streaks, sparks, flash and wave are children of set B and are not reached from here.
    efx->CancelSprites(kEffectOwner);
    efx->CancelDiscs(kEffectOwner);
    efx->CancelModels(kEffectOwner);
}

Player* CreatePOspel() {
    return new POspel;
}
