/*
 * Runs a boss's barrier as a state machine. Each frame HandleMain updates the facing, then the
 * current state, then the rings; SetState first runs the new state's enter routine, which fills
 * the key curves its update reads. The states share these curves, so a sub-step must refill a
 * curve before using it for something new. Mostly a curve's end moves the sub-steps on, and at set
 * points they tell the owner to enter, talk or fight. m_drawnFrame selects the impact shell, the
 * rippling shell or neither; forming and absorbing both end with the rippling one standing.
 */
#include "Game/Boss/BossBarrier.h"

#include "Game/Boss/BossBase.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Resource/SRsc_Model.h"

#include <algorithm>
#include <new>

namespace {

// The longest slow motion: each frame held for seven periods.
constexpr float kSlowest = 6.0f;

void SetFrameWait(float wait) {
    Links<ShellLinks>().setFrameWait(wait);
}

int32_t GamePhase() {
    const Game* game = Game::Instance();
    return game->GetPhase();
}

void FlashWhite() {
    Game::Instance()->Fade(0, 2.0f, 0);
}

// The counterpart of FlashWhite: the states call it in a later frame to bring the level back from
// 2.0 to 1.0.
void FadeBack(int32_t frames) {
    Game::Instance()->Fade(0, 1.0f, frames);
}

} // namespace

// One piece's pulse: up to 0.8 by time 5, held until 10, gone by 30, then dark until 80. At time
// 20 the value is 0.4.
void StartBarrierPulse(KeyCurve& curve) {
    curve.Create(5, 1);
    const float keys[5][2] = {{0, 0}, {5, 0.8f}, {10, 0.8f}, {30, 0}, {80, 0}};
    for (int32_t k = 0; k < 5; ++k)
        curve.SetKey(k, keys[k][0], keys[k][1], kCurveLinear);
}

void BossBarrier::PlaySe(int32_t voice) {
    Game* game = Game::Instance();
    const GameSettings& s = *game->GetSettings();
    Seams<SoundCalls>().playSe(voice, SeVolume16(s), SePan16(s));
}

BossBarrier::BossBarrier() = default;
BossBarrier::~BossBarrier() = default;

BossBarrier* BossBarrier::AttachTo(BossBase* owner, uint32_t layer, int32_t scale) {
    if (!owner) return nullptr;
    auto* barrier = new (std::nothrow) BossBarrier;
    if (!barrier) return nullptr;
    // The owner learns of the barrier before CreateChild and is made to forget it on failure, so
    // it is not left pointing at a deleted object.
    owner->SetBarrierCompanion(barrier);
    if (owner->CreateChild(layer, barrier, scale) != 0) {
        owner->SetBarrierCompanion(nullptr);
        delete barrier;
        return nullptr;
    }
    return barrier;
}

void BossBarrier::HandleInit(int32_t arg) {
    SetName("BossBarrier");
    // The scale arrives in 65536ths: 98304 gives 1.5. Zero means full size, not a barrier shrunk
    // to nothing.
    m_scale = arg != 0 ? static_cast<float>(arg) / 65536.0f : 1.0f;
    m_litPieces = 0;
    m_state = kHold;
    // Null if the parent is not a BossBase, which is why the owner is tested before it is used.
    m_owner = dynamic_cast<BossBase*>(GetParent());
    m_rippleRunning = 0;
    m_ringLevel = 0.0f;
    m_drawnFrame = nullptr;
    m_quadShown = m_glowShown = m_c3Shown = 0;
    m_defeatCounter = 0;
    Assemble();
    for (float& rate : m_ringRates) {
        const float r = RandUnit();
        // The fixed 1/360 keeps a ring turning even when the draw is zero.
        rate = r / 360.0f + 1.0f / 360.0f;
    }
    SetState(kHold);
    m_rayPool.Resize(kRays);
    m_rayTris.Alloc(kRays);
    m_rayTris.SetDrawCount(0);
    m_rayTransform.GetMatrix()->LoadPreset(1);
    m_facing.LoadPreset(1);
    SetResult(0);
}

void BossBarrier::HandleDispose(int32_t) {
    // The barrier's own long sounds; no slow motion outlives it.
    Seams<SoundCalls>().stopSe(kSeBossBarrierDefeatCharge, 1);
    Seams<SoundCalls>().stopSe(kSeBossBarrierDefeatRays, 1);
    SetFrameWait(0.0f);
}

// Without an owner this yields the identity, so callers need no null test and the barrier sits at
// the origin.
const SMatrix* BossBarrier::OwnerTransform() const {
    static const SMatrix identity = SMatrix::FromPreset(1);
    return m_owner ? m_owner->GetTransform() : &identity;
}

const float* BossBarrier::OwnerPosition() const {
    return OwnerTransform()->GetTranslation();
}

void BossBarrier::UpdateFacing() {
    const float* t = OwnerPosition();
    const SVec3 p(t[0], t[1], t[2]);
    SVec2 angles(0.0f, 0.0f);
    Game::Instance()->ProjectVec3(&angles, kPrioModelClear, &p);
    // Rebuilt from the identity every frame, or the rotations would add up. The translation is set
    // last so that the rotations do not move it.
    m_facing.LoadPreset(1).RotateX(angles.x).RotateY(angles.y).SetTranslation(p.x, p.y, p.z);
}

void BossBarrier::HandleMain(int32_t) {
    UpdateFacing();
    switch (m_state) {
    case kHold:
        SetState(kForming);
        break;
    case kForming:
        UpdateForming();
        break;
    case kStanding:
        UpdateStanding();
        break;
    case kAbsorbing:
        UpdateAbsorbing();
        break;
    case kBreaking:
        UpdateBreaking();
        break;
    case kDefeat:
        UpdateDefeat();
        break;
    default:
        break;
    }
    UpdateRings();
}

// m_state changes only after the enter routine has run. kGone has no case here or in HandleMain,
// so from then on just the facing and the rings are updated.
void BossBarrier::SetState(int32_t state) {
    switch (state) {
    case kHold:
        if (GamePhase() == 0) ::SetPhase(*Game::Instance(), 1);
        break;
    case kForming:
        EnterForming();
        break;
    case kStanding:
        m_subStep = 0;
        // Forming and absorbing arrive with the shell already drawn and its ripple under way;
        // restarting would cut it short.
        if (m_drawnFrame != &m_shellRoot) RestartRipple();
        break;
    case kAbsorbing:
        EnterAbsorbing();
        break;
    case kBreaking:
        EnterBreaking();
        break;
    case kDefeat:
        EnterDefeat();
        break;
    default:
        break;
    }
    m_state = state;
}

// --- The shell's ripple.

void BossBarrier::RestartRipple() {
    m_rippleRunning = 1;
    m_litPieces = 0;
    m_drawnFrame = &m_shellRoot;
    m_pacingCurve.CreateSpan(0.0f, 10.0f, 4.0f, kCurveLinear, 1);
    // UpdateStanding writes no factor for pieces not yet lit, so without this those of an earlier
    // ripple would keep their last brightness.
    for (SGpObj_Blend& blend : m_pieceBlends)
        blend.SetFactor(0.0f);
}

void BossBarrier::UpdateStanding() {
    float pace = 0.0f;
    int32_t paceState = 2;
    m_pacingCurve.Evaluate(&pace, &paceState);
    if (m_rippleRunning) {
        // A curve reports 0 at its start and 1 at its end. Each start seen here lights one more
        // piece; m_litPieces is both the count lit and the next index, and clearing
        // m_rippleRunning at kPieces keeps that index inside the array.
        if (paceState == 0) {
            StartBarrierPulse(m_pieceCurves[m_litPieces]);
            if (++m_litPieces >= kPieces) {
                m_litPieces = kPieces;
                m_rippleRunning = 0;
            }
        }
        m_pacingCurve.Step();
    }
    for (int32_t i = 0; i < m_litPieces; ++i) {
        float v = 0.0f;
        int32_t s = 0;
        m_pieceCurves[i].Evaluate(&v, &s);
        m_pieceCurves[i].Step();
        m_pieceBlends[i].SetFactor(v);
    }
}

// --- The impact shell.

void BossBarrier::PoseImpact(float t) {
    m_impactClock.SetTime(t);
    m_impactShell.Pose(&m_impactClock, 0);
}

// Returns the motion curve's state from before the step; the opacity curve's state is overwritten
// on the way.
int32_t BossBarrier::StepImpact() {
    float v = 0.0f;
    int32_t s = 0;
    m_opacityCurve.Evaluate(&v, &s);
    m_impactBlend.SetFactor(v);
    m_opacityCurve.Step();
    m_motionCurve.Evaluate(&v, &s);
    PoseImpact(v);
    m_motionCurve.Step();
    return s;
}

void BossBarrier::TiltImpact() {
    const float x = RandSigned();
    const float y = RandSigned();
    m_impactTilt.GetMatrix()->LoadPreset(1).RotateX(x).RotateY(y);
}

void BossBarrier::SpawnFlashDisc(int32_t life) {
    EfxMan* efx = GetEfxMan();
    // With no shell drawn there is nothing to flash round.
    if (!m_drawnFrame) return;
    const float* t = OwnerPosition();
    SMatrix at = SMatrix::FromPreset(1);
    at.SetTranslation(t[0], t[1], t[2]);
    const SVec4 centre(1.0f, 1.0f, 1.0f, 1.0f), edge(0.0f, 0.0f, 0.0f, 0.0f);
    efx->SpawnDisc({.cell = 0,
                    .easing = kRingEaseInOut,
                    .transform = &at,
                    .startRadius = 800.0f,
                    .endRadius = 400.0f,
                    .centreColour = &centre,
                    .edgeColour = &edge,
                    .life = life});
}

// --- State 1: forming.

void BossBarrier::EnterForming() {
    m_subStep = 0;
    m_drawnFrame = &m_impactRoot;
    // Forming runs the impact model backwards, from 100 to 0; breaking runs it forwards.
    m_motionCurve.CreateSpan(100.0f, 0.0f, 200.0f, kCurveEaseOut, 1);
    m_opacityCurve.CreateSpan(0.0f, 0.8f, 200.0f, kCurveLinear, 1);
    m_impactBlend.SetFactor(0.0f);
    const float r = RandUnit();
    // The spin slows almost to rest: a draw of 0.5 starts it at 10.5/360 a frame, and after 200
    // frames 1/36000 is left.
    m_spinCurve.CreateSpan(r / 360.0f + 1.0f / 36.0f, 1.0f / 36000.0f, 200.0f, kCurveLinear, 1);
    TiltImpact();
    // The clock needs its model before PoseImpact sets a time on it.
    m_impactClock.Init(dynamic_cast<SRsc_Model*>(MdlBarrierDamage), 0);
    PoseImpact(100.0f);
}

void BossBarrier::UpdateForming() {
    float v = 0.0f;
    int32_t s = 0;
    switch (m_subStep) {
    case 0: {
        StepImpact();
        // An exact comparison: the curve's time has to land on 150, so a fractional step could
        // miss the disc.
        if (m_motionCurve.GetTime() == 150.0f) SpawnFlashDisc(80);
        m_spinCurve.Evaluate(&v, &s);
        // The matrix is not reset, so v is the turn added in this frame, not the angle.
        m_impactSpin.GetMatrix()->RotateZ(v);
        if (s == 0) PlaySe(kSeBossBarrierFormStart);
        if (s == 1) {
            if (GamePhase() == 1) FlashWhite();
            for (SGpObj_Blend& blend : m_pieceBlends)
                blend.SetFactor(0.0f);
            PlaySe(kSeBossBarrierFormFlash);
            // Nothing is drawn for the rest of this frame; the next sub-step brings in the other
            // shell behind the flash.
            m_drawnFrame = nullptr;
            m_subStep = 1;
        }
        m_spinCurve.Step();
        break;
    }
    case 1:
        if (GamePhase() == 1) FadeBack(15);
        if (m_owner) m_owner->GoEntrance();
        m_drawnFrame = &m_shellRoot;
        // As in RestartRipple, except that the pieces were already darkened in the frame before.
        m_rippleRunning = 1;
        m_litPieces = 0;
        m_pacingCurve.CreateSpan(0.0f, 10.0f, 4.0f, kCurveLinear, 1);
        m_ringFadeCurve.CreateSpan(0.0f, 1.0f, 120.0f, kCurveLinear, 1);
        UpdateStanding();
        m_subStep = 2;
        break;
    case 2:
        m_ringFadeCurve.Evaluate(&m_ringLevel, &s);
        if (s == 1)
            m_subStep = 3;
        else
            m_ringFadeCurve.Step();
        UpdateStanding();
        break;
    case 3:
        if (m_owner) m_owner->GoOpeningTalk();
        SetState(kStanding);
        break;
    default:
        break;
    }
}

// --- State 3: absorbing a phase break.

void BossBarrier::EnterAbsorbing() {
    m_subStep = 0;
    m_motionCurve.CreateSpan(0.0f, 40.0f, 30.0f, kCurveEaseOut, 1);
    m_opacityCurve.CreateSpan(0.8f, 0.8f, 30.0f, kCurveLinear, 1);
    TiltImpact();
    // Held through all the sub-steps; the last one lifts it after the fight has resumed.
    if (m_owner) m_owner->ShieldOn();
}

void BossBarrier::UpdateAbsorbing() {
    float v = 0.0f;
    int32_t s = 0;
    switch (m_subStep) {
    case 0: {
        s = StepImpact();
        const float t = m_motionCurve.GetTime();
        SetFrameWait(EaseOutSine(kSlowest, 0.0f, std::min(1.0f, t / 40.0f)));
        if (s == 0) {
            m_drawnFrame = &m_impactRoot;
            SpawnSparkleBurst(kMildBurst);
            SpawnRingBurst(kMildBurst, 160);
            SpawnShockwave(45);
            PlaySe(kSeBossBarrierImpact);
        } else if (s == 1) {
            // From here the curve is just a ten-frame timer: sub-step 1 does not pose the model
            // with its value.
            m_motionCurve.CreateSpan(100.0f, 0.0f, 10.0f, kCurveLinear, 1);
            m_subStep = 1;
        }
        break;
    }
    case 1: {
        m_motionCurve.Evaluate(&v, &s);
        const float t = m_motionCurve.GetTime();
        // The 31 stands for the frames spent in sub-step 0, so the slow motion carries on where it
        // was. At t = 0 it is 31/40 through; from t = 9 the ratio is held at 1 and the wait is
        // zero.
        SetFrameWait(EaseOutSine(kSlowest, 0.0f, std::min(1.0f, (t + 31.0f) / 40.0f)));
        if (s == 1) {
            m_motionCurve.CreateSpan(40.0f, 0.0f, 80.0f, kCurveEaseOut, 1);
            const float r = RandUnit();
            m_spinCurve.CreateSpan(r / 360.0f + 1.0f / 120.0f, 0.0f, 80.0f, kCurveLinear, 1);
            SetFrameWait(0.0f);
            m_subStep = 2;
        }
        // The new curve too: it runs one frame ahead of the spin.
        m_motionCurve.Step();
        break;
    }
    case 2:
        m_motionCurve.Evaluate(&v, &s);
        PoseImpact(v);
        m_motionCurve.Step();
        if (m_motionCurve.GetTime() == 40.0f) SpawnFlashDisc(40);
        m_spinCurve.Evaluate(&v, &s);
        m_impactSpin.GetMatrix()->RotateZ(v);
        if (s == 0) PlaySe(kSeBossBarrierSettle);
        if (s == 1) {
            RestartRipple();
            m_subStep = 3;
            UpdateStanding();
        }
        m_spinCurve.Step();
        break;
    case 3:
        if (m_owner) m_owner->GoFight();
        SetState(kStanding);
        // HandleMain has already chosen the absorbing case for this frame, so without this call
        // the ripple would miss a step.
        UpdateStanding();
        if (m_owner) m_owner->ShieldOff();
        break;
    default:
        break;
    }
}

// --- State 4: the last break.

void BossBarrier::EnterBreaking() {
    m_subStep = 0;
    // A curve from 0 to 0 is a short delay: its start triggers the flash, its end the burst.
    m_motionCurve.CreateSpan(0.0f, 0.0f, 2.0f, kCurveLinear, 1);
    PoseImpact(0.0f);
    ::SetPhase(*Game::Instance(), 1);
}

void BossBarrier::UpdateBreaking() {
    float v = 0.0f;
    int32_t s = 0;
    if (m_subStep == 0) {
        m_motionCurve.Evaluate(&v, &s);
        if (s == 0) {
            m_drawnFrame = &m_impactRoot;
            FlashWhite();
            SpawnShockwave(45);
        }
        if (s == 1) {
            FadeBack(1);
            m_motionCurve.CreateSpan(0.0f, 100.0f, 80.0f, kCurveLinear, 1);
            m_opacityCurve.CreateSpan(0.8f, 0.0f, 80.0f, kCurveLinear, 1);
            SpawnSparkleBurst(kStrongBurst);
            SpawnRingBurst(kMildBurst, 80);
            SpawnFadingRingBurst(kMildBurst, 80);
            m_subStep = 1;
        } else {
            // Not stepped in the frame that refills the curve, so sub-step 1 still sees its start
            // and plays the impact sound.
            m_motionCurve.Step();
        }
        return;
    }
    if (m_subStep != 1) return;
    m_opacityCurve.Evaluate(&v, &s);
    m_impactBlend.SetFactor(v);
    m_motionCurve.Evaluate(&v, &s);
    PoseImpact(v);
    if (s == 0) PlaySe(kSeBossBarrierImpact);
    if (s == 1) {
        m_drawnFrame = nullptr;
        SetState(kGone);
        if (m_owner) m_owner->GoClosingTalk();
        // Returning here skips the wait set below, so the slow motion ends with the barrier.
        SetFrameWait(0.0f);
        return;
    }
    m_opacityCurve.Step();
    m_motionCurve.Step();
    // Time speeds up again as the shell bursts: the wait is about 1.8 at time 40 and 0 at 80. No
    // clamp is needed, as the curve's end returns above.
    SetFrameWait(EaseOutSine(kSlowest, 0.0f, m_motionCurve.GetTime() / 80.0f));
}
