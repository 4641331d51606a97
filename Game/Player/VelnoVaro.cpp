/*
 * Runs a summoned familiar as a small state machine: Command performs an entry action and stores
 * the state, and HandleMain advances that state once a frame before it eases the facing, the glow
 * and the motion. Summoning ends by commanding the attack itself. The attack then cycles between
 * hovering, seeking and striking, and AcquireTarget is the way back whenever a target is lost.
 * m_circle is switched on only for striking, and its contacts come back through HandleUser. The
 * position, scales and grey worked out here are what the drawing half reads.
 */
#include "Game/Player/VelnoVaro.h"

#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameParamBlock.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/S2PMan.h"
#include "Game/Player/FamiliarHits.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Stage/TargetSearch.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kVaro = 0;
constexpr float kHoverHeight = 20.0f;
constexpr float kFlightSpeed = 14.4f;
constexpr float kLatchRange = 8.0f;
constexpr float kWindUpRangeSq = 4096.0f;
constexpr float kAimBelow = 20.0f;
constexpr float kHitAbove = 30.0f;
constexpr float kOffScreenMargin = 20.0f;
constexpr float kLiftPerScale = 64.0f;
constexpr int32_t kBobPeriod = 64;
constexpr float kBobHeight = 3.0f;
constexpr int32_t kAttackCycle = 120;
constexpr int32_t kGlowStart = 90;
// The motions: idle loop, wind-up, attack loop.
constexpr int32_t kIdle = 0, kWindUp = 1, kStrikeLoop = 2;
// Both variants go on to the attack loop once the wind-up has run this long (the
// wind-up's length in variant 0's table).
constexpr int32_t kWindUpFrames = 1;
constexpr float kBlendFrames = 15.0f;

constexpr MotionTableRow kMotions0[3] = {{0, 2, 16}, {1, 17, 1}, {2, 18, 108}};
constexpr MotionTableRow kMotions1[3] = {{0, 2, 16}, {1, 18, 10}, {2, 28, 103}};

// In recorded the blade nodes come first and the trail's two nodes last, because BuildTrail counts
// back from recordedCount: variant 0 has blades 33 and 56 and trail 82 and 86. The zero after a
// shorter list is padding that its count leaves out.
const VelnoVaroVariant kVariants[2] = {
    {&MdlNefa2,
     {&ImgNefa2B, &ImgNefa2},
     kMotions0,
     {33, 56, 82, 86},
     4,
     2,
     true,
     false,
     kSeVaroVelnoAttack0,
     {40, 110, 0},
     2,
     kVelno1Damage01,
     kVelno1Interval,
     {{0.0f, 0.0f, 0.8f, 0.1f}, {0.8f, 0.0f, 0.0f, 0.1f}},
     {{0.4f, 0.4f, 0.8f, 0.9f}, {0.8f, 0.4f, 0.4f, 0.9f}}},
    {&MdlNefa1,
     {&ImgNefa1, &ImgNefa1B},
     kMotions1,
     {31, 82, 86, 0},
     3,
     1,
     false,
     true,
     kSeVaroVelnoAttack1,
     {40, 70, 110},
     3,
     kVelno2Damage01,
     kVelno2Interval,
     {{0.65f, 0.65f, 0.65f, 0.1f}, {0.65f, 0.65f, 0.65f, 0.1f}},
     {{0.65f, 0.65f, 0.65f, 0.9f}, {0.65f, 0.65f, 0.65f, 0.9f}}},
};

} // namespace

const VelnoVaroVariant& VelnoVaroVariantOf(int32_t characterId) {
    return kVariants[characterId == CharacterIdOf(kCharacterVaro, 1) ? 1 : 0];
}

VelnoBase* CreateVelnoVaro0() {
    return new VelnoVaro0;
}
VelnoBase* CreateVelnoVaro1() {
    return new VelnoVaro1;
}

VelnoVaro::~VelnoVaro() {
    // Samples first: their lists' pools go with the members.
    m_blades.FreeAll();
    m_trail.FreeAll();
}

void VelnoVaro::HandleInit(int32_t) {
    SetName("Velno: VARO");
    auto* owner = dynamic_cast<PlayerBase*>(GetParent());
    if (owner) m_side = owner->GetStatus()->side & 1;
    m_visible = 0;
    SetOwner(owner);
    m_playerNode = owner ? owner->GetFrame() : nullptr;

    const VelnoVaroVariant& v = Variant();
    auto* model = dynamic_cast<SRsc_Model*>(*v.model);
    m_modelBound = model && m_model.Bind(model) >= 0 && m_model.GetRootFrame();
    if (m_modelBound) {
        m_model.GetRootFrame()->SetParent(&m_modelNode);
        m_motion.Init(model, &m_model, v.motions);
        m_motion.SetParams(0, 1.0f, 0, kCurveLinear, kBlendFrames);
    }
    m_facingNode.Attach(&m_modelNode);
    m_playerPosition = owner ? owner->GetPosition() : nullptr;

    m_position = SVec4(0.0f, 0.0f, 100.0f, 0.0f);
    m_phase = kNoPhase;
    m_target = nullptr;
    m_targetProc = nullptr;

    Game* game = Game::Instance();
    const int32_t* words = game->GetParamBlock()->player[kVaro].words;
    const auto value = static_cast<uint32_t>(words ? words[v.damageWord] : 0);
    const auto kind = static_cast<uint16_t>((words ? words[v.intervalWord] : 0) + 1);
    m_circle.Setup(kGroup, &m_hitPoint.x, kRadius, this, value, kind);
    m_circle.SetDisabled(1);

    // Needs m_side and the bound model, since it picks cells by side and marks the nodes to be
    // recorded.
    InitDrawing();
    Command(kRest, 0);
    SetResult(0);
}

void VelnoVaro::HandleKill(int32_t arg) {
    if (S2PMan* man = S2PMan::Instance()) man->KillByOwner(EffectOwner());
    m_sparkHook.Remove();
    m_hitHook.Remove();
    SProc::HandleKill(arg);
}

void* VelnoVaro::EffectOwner() const {
    return GetOwner();
}

void VelnoVaro::PlaySe(int32_t se) {
    PlayGameSe(*Game::Instance(), se);
}

void VelnoVaro::Command(int32_t command, int32_t) {
    switch (command) {
    case kRest:
    case kCancel:
        m_circle.SetDisabled(1);
        m_target = nullptr;
        m_targetProc = nullptr;
        m_visible = 0;
        m_summonRing.active = 0;
        break;
    case kSummon:
        EnterSummon();
        break;
    case kAttack:
        EnterAttack();
        break;
    case kRelease:
        EnterRelease();
        break;
    default:
        break;
    }
    // Stored after the entry action, so UpdateSummon's own Command(kAttack) reaches HandleMain's
    // switch on the next frame. A command without a case still changes the state and so stops the
    // per-state update.
    m_state = command;
}

void VelnoVaro::EnterSummon() {
    m_phase = kSummoning;
    if (m_playerPosition) m_anchor = SVec4(m_playerPosition[0], m_playerPosition[1], 0.0f, 0.0f);
    m_position = SVec4(m_anchor.x, m_anchor.y, 100.0f, 0.0f);
    m_lastHitFrame = -1;
    m_visible = 1;
    m_t = 0;
    m_ringSpin = 0.0f;
    m_bob = 0;
    m_attackCycle = 0;
    m_facing = m_facingTarget = 0.0f;
    m_attackMotion = 0;
    if (m_modelBound) m_motion.Start(kIdle, 0);
    SetGrey(1.0f);
    m_baseScale = kBaseScale;
    m_scaleX = m_scaleY = m_baseScale / 10.0f;
    m_summonRing.position = SVec4(m_anchor.x, m_anchor.y + 40.0f, 0.0f, 0.0f);
    m_summonRing.active = 0;
    m_ringGrowth = 0.0f;
    m_ringStep = 0.4f;
    m_glowOn = 0;
    // Samples left from an earlier summoning would otherwise be joined to the new ones in one
    // strip.
    ClearBlades();
    ClearTrail();
    PlaySe(kSeVaroVelnoSummon);
}

void VelnoVaro::EnterAttack() {
    m_phase = kHover;
    m_target = nullptr;
    m_targetProc = nullptr;
    m_facing = m_facingTarget = 0.0f;
    m_circle.SetDisabled(1);
    m_glowCounter = 0;
}

void VelnoVaro::EnterRelease() {
    m_circle.SetDisabled(1);
    m_phase = kReleasing;
    m_scaleX = m_scaleY = m_baseScale;
    m_releaseCounter = 0;
    m_target = nullptr;
    m_targetProc = nullptr;
    // With the glow left on, HandleMain would overwrite the grey that UpdateRelease sets.
    m_glowOn = 0;
}

void VelnoVaro::HandleMain(int32_t) {
    switch (m_state) {
    case kSummon:
        UpdateSummon();
        break;
    case kAttack:
        UpdateAttack();
        break;
    case kRelease:
        UpdateSummon();
        UpdateRelease();
        break;
    default:
        break;
    }
    EaseFacing();
    if (m_glowOn) {
        // One swing takes 120 frames and runs between 0 and 0.2. A summoned familiar starts at
        // count 90, three quarters of a turn, where the sine is -1 and the grey 0.
        SetGrey(0.1f + 0.1f * SinTurn(float(m_glowCounter) / 120.0f));
        ++m_glowCounter;
    }
    ++m_t;
    if (m_modelBound) m_motion.Update();
}

// Moves a tenth of the way to the target each frame, taking the shorter way round when the two lie
// more than half a turn apart. From 0.9 to 0.1 it first steps back a whole turn to -0.1 and gets
// 0.9 * -0.1 + 0.1 * 0.1 = -0.08, which then climbs to 0.1.
void VelnoVaro::EaseFacing() {
    const float d = std::fabs(m_facing - m_facingTarget);
    if (d < 0.5f)
        m_facing = 0.9f * m_facing + 0.1f * m_facingTarget;
    else if (m_facingTarget >= m_facing)
        m_facing = 0.9f * (m_facing + 1.0f) + 0.1f * m_facingTarget;
    else
        m_facing = 0.9f * (m_facing - 1.0f) + 0.1f * m_facingTarget;
}

// Also runs during a release, but then only finishes the ring and its sparks: EnterRelease does
// not reset m_t, so a familiar let go early still gets its ring until frame 38.
void VelnoVaro::UpdateSummon() {
    const float s = m_baseScale;
    if (m_t == 10) m_summonRing.active = 1;
    if (m_t >= 10 && m_t < kSummonFrames) AnimateSummonRing();
    if (m_t >= 10 && m_t < 22) SpawnSummonSparks(4);
    if (m_state == kRelease) {
        if (m_t >= 38) m_summonRing.active = 0;
        return;
    }
    if (m_t <= 38) {
        SetGrey(float(m_t) / 38.0f);
        SpawnSummonBeam();
    }
    if (m_t < 19) {
        m_scaleY = std::min(m_scaleY + s * 0.039473683f, s);
    } else if (m_t <= 38) {
        m_scaleX = std::min(m_scaleX + s / 19.0f, s);
        m_scaleY = std::min(m_scaleY + s * 0.01754386f, s);
        SetGrey(float(38 - m_t) * 0.5f / 19.0f + 0.1f);
    } else if (m_t < kSummonFrames) {
        m_scaleX = m_scaleY = s;
    } else {
        m_summonRing.active = 0;
        Command(kAttack, 0);
        m_glowOn = 1;
        // Set after Command, because EnterAttack puts the counter back to 0.
        m_glowCounter = kGlowStart;
        AcquireTarget(nullptr);
    }
    // Up is negative y. A model not yet at full height has a negative lift, which lowers it: with
    // scale 0.8 and a height of 0.4 the lift is 25.6 - 51.2 = -25.6, so it sits 5.6 below the
    // anchor. At full height it ends 20 above.
    m_lift = kLiftPerScale * m_scaleY - kLiftPerScale * s;
    m_position.y = m_anchor.y - kHoverHeight - m_lift;
}

SVec4 VelnoVaro::HoverPoint() const {
    if (Variant().hoversOverPlayer && m_playerPosition)
        return SVec4(m_playerPosition[0], m_playerPosition[1] - kHoverHeight, 0.0f, 0.0f);
    return SVec4(m_anchor.x, m_anchor.y - kHoverHeight, 0.0f, 0.0f);
}

// The point lies under the enemy's lower edge. For an enemy at y -100 with radius 30 it is -50,
// and the hit point 30 higher, at -80, falls 10 units inside that edge at -70.
SVec4 VelnoVaro::AimPoint() const {
    if (!m_target) return m_position;
    const float* p = m_target->GetPosition();
    return SVec4(p[0], p[1] + float(m_target->GetRadiusInt()) + kAimBelow, 0.0f, 0.0f);
}

// Changes motion only on crossing the 64-unit border, with m_attackMotion remembering the side, so
// calling it each frame does not request the same motion again.
void VelnoVaro::ChooseMotion(float dx, float dy, float farFacing, bool nearFacesUp) {
    const float d2 = dx * dx + dy * dy;
    if (d2 >= kWindUpRangeSq) {
        if (!m_attackMotion) return;
        m_facingTarget = farFacing;
        m_attackMotion = 0;
        if (m_modelBound) m_motion.Request(kIdle, 0);
        return;
    }
    if (nearFacesUp || !m_attackMotion) m_facingTarget = 0.0f;
    if (m_attackMotion) return;
    m_attackMotionCounter = 0;
    m_attackMotion = 1;
    if (m_modelBound) m_motion.Request(kWindUp, 0);
    ClearBlades();
}

void VelnoVaro::AcquireTarget(const SVec4* point) {
    const SVec4 search = point ? *point : HoverPoint();
    m_target = FindNearestTarget(&search, nullptr, m_rect, kTargetWhollyInside);
    if (m_target) {
        m_phase = kSeek;
        m_circle.SetDisabled(1);
        m_targetProc = m_target->GetOwner();
        const SVec4 aim = AimPoint();
        const float dx = aim.x - m_position.x, dy = aim.y - m_position.y;
        ChooseMotion(dx, dy, -AngleTurns(dy, dx) - 0.25f, true);
        return;
    }
    // Read before the phase is overwritten: the bob restarts only when hovering begins anew.
    const bool wasHovering = m_phase == kHover;
    m_phase = kHover;
    m_circle.SetDisabled(1);
    m_targetProc = nullptr;
    m_facingTarget = 0.0f;
    m_attackMotion = 0;
    if (m_modelBound) m_motion.Request(kIdle, 0);
    if (!wasHovering) m_bob = 0;
    const float dx = search.x - m_position.x, dy = search.y - m_position.y;
    if (std::fabs(dx) > kLatchRange || std::fabs(dy) > kLatchRange) {
        const float a = AngleTurns(dy, dx);
        m_position.x += CosTurn(a) * kFlightSpeed;
        m_position.y += SinTurn(a) * kFlightSpeed;
        return;
    }
    m_position.x = search.x;
    m_position.y = search.y;
    // The bob is laid over the exact hover point each frame, so it does not add up. Its 3 units
    // must stay below kLatchRange, or the next frame would take the familiar for out of place and
    // fly it back.
    ++m_bob;
    m_position.y += kBobHeight * SinTurn(float(m_bob % kBobPeriod) / float(kBobPeriod));
    ClearTrail();
}

// True when the point is out. The margin tightens only the height: with 20, y must lie strictly
// between -300 and 300, while x has the full width up to 240.
bool VelnoVaro::IsOffScreen(float x, float y, float margin) {
    return !(x > -240.0f && x < 240.0f && y + margin < 320.0f && y - margin > -320.0f);
}

bool VelnoVaro::TargetLost() const {
    return !m_targetProc || m_targetProc->GetState() != SProc::STATE_RUNNING ||
           (m_target->GetUserWord(0) & HitCircle::kNotATarget) != 0;
}

void VelnoVaro::UpdateAttack() {
    switch (m_phase) {
    case kHover:
        AcquireTarget(nullptr);
        m_scaleX = m_scaleY = m_baseScale;
        break;
    case kSeek:
        UpdateSeek();
        break;
    case kStrike:
        UpdateStrike();
        break;
    default:
        break;
    }
    StepAttackMotion();
}

void VelnoVaro::UpdateSeek() {
    if (TargetLost()) {
        AcquireTarget(nullptr);
        return;
    }
    const float* tp = m_target->GetPosition();
    if (IsOffScreen(tp[0], tp[1], kOffScreenMargin)) {
        AcquireTarget(nullptr);
        if (!m_target) return;
    }
    const SVec4 aim = AimPoint();
    const float dx = aim.x - m_position.x, dy = aim.y - m_position.y;
    ChooseMotion(dx, dy, 0.0f, false);
    if (std::fabs(dx) > kLatchRange || std::fabs(dy) > kLatchRange) {
        const float a = AngleTurns(dy, dx);
        m_position.x += CosTurn(a) * kFlightSpeed;
        m_position.y += SinTurn(a) * kFlightSpeed;
        if (!m_attackMotion) m_facingTarget = -a - 0.25f;
        return;
    }
    m_position.x = aim.x;
    m_position.y = aim.y;
    // The circle was set up on this point's address, so the point is placed before the circle is
    // switched on.
    m_hitPoint = SVec4(m_position.x, m_position.y - kHitAbove, 0.0f, 0.0f);
    m_phase = kStrike;
    m_targetProc = m_target->GetOwner();
    m_circle.SetDisabled(0);
}

void VelnoVaro::UpdateStrike() {
    const float* tp = m_target ? m_target->GetPosition() : nullptr;
    if (!m_target || TargetLost() || m_target->IsDisabled() ||
        IsOffScreen(tp[0], tp[1], kOffScreenMargin)) {
        AcquireTarget(nullptr);
        return;
    }
    const SVec4 aim = AimPoint();
    m_position = SVec4(aim.x, aim.y, 100.0f, 0.0f);
    m_hitPoint = SVec4(m_position.x, m_position.y - kHitAbove, 0.0f, 0.0f);
}

void VelnoVaro::StepAttackMotion() {
    if (m_attackMotion) {
        if (m_modelBound && m_motion.GetMotion() == kWindUp &&
            m_attackMotionCounter == kWindUpFrames)
            m_motion.Request(kStrikeLoop, 0);
        else
            ++m_attackMotionCounter;
        const VelnoVaroVariant& v = Variant();
        const auto frame = static_cast<int32_t>(m_motion.GetFrame());
        for (int32_t i = 0; i < v.soundFrameCount; ++i)
            if (m_modelBound && frame == v.soundFrames[i]) PlaySe(v.attackSe);
    }
    if (++m_attackCycle > kAttackCycle) m_attackCycle = 0;
}

void VelnoVaro::UpdateRelease() {
    const float s = m_baseScale;
    const int32_t k = ++m_releaseCounter;
    if (k < 10) SpawnReleaseSparkles();
    if (k < kReleaseFrames) {
        // At k = 7 the width is 0.4 and the height 0.8 + 6.4 * 0.5 = 4.0. The floor keeps the
        // width above zero; the cap of eight times full size takes hold only at k = 13.
        m_scaleX = std::max(float(kReleaseFrames - k) * s / float(kReleaseFrames), 0.00390625f);
        m_scaleY = std::min(s + 8.0f * s * float(k) / float(kReleaseFrames), 8.0f * s);
        SetGrey(float(k) / float(kReleaseFrames));
    } else {
        m_visible = 0;
    }
}

void VelnoVaro::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    auto* own = EventObject<HitCircle>(arg);
    if (own != &m_circle) return;
    HitCircle* partner = m_circle.GetPartner();
    if (!FamiliarMayHit(partner)) return;
    // Each accepted contact is relayed, but the burst appears at most once per stage frame,
    // however many enemies touch the circle in it.
    RelayFamiliarHit(*partner);
    Game* game = Game::Instance();
    const int32_t frame = game->GetPlayState()->stageFrame;
    if (!m_circle.IsDisabled() && m_lastHitFrame != frame) {
        m_lastHitFrame = frame;
        SpawnHitEffect(m_hitPoint);
    }
}
