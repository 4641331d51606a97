// How the mid-boss comes down and hovers, its four attack patterns, the order in which
// it wakes its weapon parts, and the one shot operation it and its parts fire through.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss11Part.h"
#include "Game/Core/Game.h"
#include "Game/Core/LayerProjection.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/RandUnit.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/StageBossRsc.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>
#include <cmath>

namespace {

// UpdateFight moves the body, runs one step of the current pattern and, from pattern 1 on, wakes
// the weapon parts. Pattern 0 belongs to the descent, and Move itself switches to pattern 1 when
// that ends. The patterns share m_step and m_stepFrames, which SetPattern clears, so a change of
// pattern has to go through it. Shots pass through FireTama, which drops them outside the fight.
// Angles are in turns, where 1 is a full circle.
constexpr float kSweepPast = 0.2f;
// 3.6 degrees an update, so the 72 degrees of kSweepPast take about 20 updates.
constexpr float kSweepStep = 0.01f;
constexpr float kBankStep = 1.0f / 1800.0f;

} // namespace

float Boss11::AimAngle(const SVec4* from, const SVec4* to) {
    SVec4 a = *from, b = *to;
    // A z of 0 marks a point already in field coordinates; any other depth is projected first, so
    // both ends are compared in the same plane.
    if (a.z != 0.0f) ProjectPerspective(kPrioModelClear, from, &a);
    if (b.z != 0.0f) ProjectPerspective(kPrioModelClear, to, &b);
    return AngleTurns(b.x - a.x, b.y - a.y);
}

// Goes through vectors so that the result is the short way round, at most half a turn: from 0.9 to
// 0.1 is 0.2 and not -0.8.
float Boss11::TurnDelta(float from, float to) {
    SMatrix mu = SMatrix::FromPreset(1), mv = SMatrix::FromPreset(1);
    mu.RotateZ(from);
    mv.RotateZ(to);
    // (1, 0, 0, 1) times a rotation is its first row.
    const SVec4 u(*mu.At(0, 0), *mu.At(0, 1), *mu.At(0, 2), 1.0f);
    const SVec4 v(*mv.At(0, 0), *mv.At(0, 1), *mv.At(0, 2), 1.0f);
    // Rounding can push the dot of two unit vectors past 1, which acos turns into NaN.
    const float dot = std::clamp(VecDot3(u, v), -1.0f, 1.0f);
    // The arc cosine gives only the size, 0 to 0.5. The sign comes from the z of the cross product
    // below.
    const float a = AcosTurns(dot);
    SVec4 c(0.0f, 0.0f, 0.0f, 0.0f);
    VecCross3(&c, &u, &v);
    return c.z < 0.0f ? -a : a;
}

void Boss11::FireTama(const float* position, int32_t tama, float angle) {
    // A shot that cannot be made is dropped silently: outside the fight, without a position or
    // pattern record, or with no emitter to be had from the pool.
    if (GetState() != kFight || !position) return;
    const auto* file = dynamic_cast<const ZakoRsc*>(ZakBoss11);
    const TamaRecord* pattern = file ? file->Tama(tama) : nullptr;
    if (!pattern) return;
    ObjPool<EShotGen>* pool = EShotGenPool();
    EShotGen* emitter = pool ? pool->Alloc() : nullptr;
    if (!emitter) return;
    emitter->Setup(position, pattern, TurnsToFixed16(angle), 0);
    if (CreateChild(1, emitter, 0) != 0 || !emitter->GetParent()) delete emitter;
}

void Boss11::SetPattern(int32_t p) {
    if (p == 0) {
        m_pos = SVec4(0.0f, ScreenTop() - 100.0f, 0.0f, m_pos.w);
        m_moveFrames = 0;
        m_patternActive = 1;
        m_barrelAngle = 0.0f;
        m_fireFrames = 0;
    } else if (p == 1) {
        m_patternActive = 0;
    }
    m_pattern = p;
    m_stateFrames = 0;
    m_step = 0;
    // Starting at 0 means different things to the patterns: PatternCross fires on its first
    // update, while PatternQuad and PatternSpin wait out a full period.
    m_stepFrames = 0;
}

void Boss11::Move() {
    if (m_movePhase == 0) {
        const float t = static_cast<float>(m_moveFrames) / static_cast<float>(kDescentFrames);
        if (t >= 1.0f) {
            m_posRef->y = -100.0f;
            m_movePhase = 1;
            m_moveFrames = 0;
            // Checked so that a pattern already changed, or a phase already broken, during the
            // descent is not overwritten.
            if (m_pattern == 0 && m_breakCount == 0) SetPattern(1);
            return;
        }
        // From here PatternSweep returns at once, so the barrel falls silent while the descent
        // goes on.
        if (m_moveFrames == 400) m_patternActive = 0;
        m_posRef->x = 0.0f;
        m_posRef->y = EaseInOutSine(ScreenTop() - 100.0f, -100.0f, t);
        ++m_moveFrames;
        return;
    }
    // One turn in 400 updates for y and one in 800 for x, which draws a figure of eight. Update 0
    // is (0, -100), where the descent ended; update 100 is about (-32, -75) and update 200 is
    // (-45, -100).
    const float u = static_cast<float>(m_moveFrames) / 400.0f;
    const float h = u / 2.0f;
    m_posRef->x = -45.0f * SinTurn(h);
    m_posRef->y = -100.0f + 25.0f * SinTurn(u);
    // A quarter turn ahead of x, so the bank is greatest, 20 degrees, as the body crosses the
    // middle and zero at the far sides.
    const float target = (1.0f / 18.0f) * SinTurn(h + 0.25f);
    const float d = target - m_yaw;
    // The bank changes by at most 0.2 degrees an update, which spreads out the jump to 20 degrees
    // when hovering starts. Taking the target itself when it is near prevents overshoot.
    if (std::fabs(d) <= kBankStep)
        m_yaw = target;
    else
        m_yaw += d > 0.0f ? kBankStep : -kBankStep;
    ++m_moveFrames;
}

void Boss11::UpdateFight(int32_t) {
    // Comes first because it may change the pattern; the switch below then runs the new one in the
    // same update.
    Move();
    switch (m_pattern) {
    case 0:
        PatternSweep();
        break;
    case 1:
        PatternQuad();
        break;
    case 2:
        PatternCross();
        break;
    case 3:
        PatternSpin();
        break;
    default:
        break;
    }
    if (m_pattern > 0) ActivateParts();
}

// Aims at the target and sets the sweep past it: the first sweep goes the target's way,
// the way back the other.
void Boss11::AimBarrel(bool back) {
    const SVec4 g = NodePosition(kNodeBarrel);
    m_targetAngle = AimAngle(&g, &m_targetPos);
    const float d = TurnDelta(m_barrelAngle, m_targetAngle);
    // With the barrel at 0 and the target at 0.1, the first sweep is 0.3 long and ends near 0.3.
    // The way back then measures -0.2, adds -0.2 and ends near -0.1, as far past the target on the
    // other side.
    if (!back) {
        if (d < 0.0f) {
            m_sweepLeft = d - kSweepPast;
            m_sweepDir = -1.0f;
        } else {
            m_sweepLeft = d + kSweepPast;
            m_sweepDir = 1.0f;
        }
    } else {
        m_sweepLeft = m_sweepDir < 0.0f ? d + kSweepPast : d - kSweepPast;
    }
}

// One step of the barrel; true when the sweep is used up.
bool Boss11::SweepStep() {
    const float s = m_sweepLeft;
    if (s >= 0.0f) {
        m_barrelAngle += kSweepStep;
        m_sweepLeft -= kSweepStep;
    } else {
        m_barrelAngle -= kSweepStep;
        m_sweepLeft += kSweepStep;
    }
    // True once the remainder reaches zero or changes sign, so a sweep overshoots by less than one
    // step: 0.005 left becomes -0.005 and ends it. A remainder of exactly 0 still takes one step.
    return s * m_sweepLeft <= 0.0f;
}

void Boss11::PatternSweep() {
    if (!m_patternActive) return;
    // Steps 0 and 2 aim, steps 1 and 3 sweep, and the aim runs straight into its first sweep step
    // in the same update.
    if (m_step == 0) {
        m_sweepDir = 1.0f;
        m_targetPlayer = PickTargetPlayer();
        // With no player to pick, the last target position stays in use.
        if (m_targetPlayer != -1) m_targetPos = *GetPlayerPosition(m_targetPlayer);
        AimBarrel(false);
        m_step = 1;
        m_stepFrames = 0;
    } else if (m_step == 2) {
        // The way back keeps the same player. If that player has died, it sweeps about the last
        // place seen.
        if (m_targetPlayer != -1 && IsPlayerAlive(m_targetPlayer))
            m_targetPos = *GetPlayerPosition(m_targetPlayer);
        AimBarrel(true);
        m_step = 3;
        m_stepFrames = 0;
    }
    if (m_step == 1) {
        if (SweepStep()) m_step = 2;
    } else if (m_step == 3) {
        if (SweepStep()) m_step = 0;
    }
    // Counts 0 to 7, so a shot leaves on every eighth update, after the barrel has moved.
    if (m_fireFrames == 7) {
        FireTama(NodeMatrixTranslation(kNodeMuzzle), PlayMode() == kPlayModeEasy ? 18 : 0,
                 m_barrelAngle);
        m_fireFrames = 0;
    } else {
        ++m_fireFrames;
    }
    m_rotorAngle += 7.0f / 90.0f;
    ++m_stateFrames;
}

void Boss11::PatternQuad() {
    if (m_stepFrames < 60) {
        ++m_stepFrames;
    } else {
        for (int32_t i = 0; i < 4; ++i)
            FireTama(NodeMatrixTranslation(kNodePort + i), 6 + i, 0.0f);
        // The firing update does not count itself, so volleys come 61 updates apart.
        m_stepFrames = 0;
    }
    ++m_stateFrames;
}

void Boss11::PatternCross() {
    const int32_t c = m_stepFrames;
    const bool mode2 = PlayMode() == kPlayModeEasy;
    if (c % 170 == 0 && !mode2) {
        FireTama(NodeMatrixTranslation(kNodePort), 10, 0.0f);
        FireTama(NodeMatrixTranslation(kNodePort + 2), 11, 0.0f);
    }
    if (c % (mode2 ? 120 : 90) == 0) {
        // One draw serves both ports, and its negative mirrors each pair, up to 14.4 degrees
        // either way.
        const float r = -0.04f * RandUnit();
        FireTama(NodeMatrixTranslation(kNodePort + 1), 12, r);
        FireTama(NodeMatrixTranslation(kNodePort + 1), 13, -r);
        FireTama(NodeMatrixTranslation(kNodePort + 3), 15, r);
        FireTama(NodeMatrixTranslation(kNodePort + 3), 14, -r);
    }
    m_stepFrames = c + 1;
    ++m_stateFrames;
}

void Boss11::PatternSpin() {
    const int32_t period = PlayMode() == kPlayModeEasy ? 60 : 30;
    if (m_stepFrames < period) {
        ++m_stepFrames;
    } else {
        // One random start for all four keeps them a quarter turn apart: 0.1 gives 0.1, 0.35, 0.6
        // and 0.85.
        const float r = RandUnit();
        for (int32_t i = 0; i < 4; ++i)
            FireTama(NodeMatrixTranslation(kNodeCentreMuzzle), 17,
                     r + static_cast<float>(i) * 0.25f);
        m_stepFrames = 0;
    }
    ++m_stateFrames;
}

void Boss11::ActivateParts() {
    bool gone = true;
    for (int32_t w = 0; w < 2; ++w) {
        // The first side goes through slots 3, 5, 1 and the second through 4, 6, 2. The break
        // below holds back the later slots until the earlier part is breaking, broken or absent.
        const int32_t order[3] = {3 + w, 5 + w, 1 + w};
        for (int32_t slot : order) {
            Boss11Part* part = m_parts[slot];
            if (!part) continue;
            // Read before the wake-up, so a part woken in this update still counts as present.
            const int32_t s = part->GetState();
            if (s == Boss11Part::kDormant) part->SetState(Boss11Part::kActive);
            if (s == Boss11Part::kDormant || s == Boss11Part::kActive) {
                gone = false;
                break;
            }
        }
    }
    if (!m_partsGone && gone && m_pattern == 3) {
        m_partsGone = 1;
        // The counter also runs while parts remain, so without this reset the first volley could
        // go off at once.
        m_volleyFrames = 0;
    }
    if (m_partsGone && m_volleyFrames >= 60) {
        for (int32_t i = 0; i < 4; ++i)
            FireTama(NodeMatrixTranslation(kNodePort + i), 16, 0.0f);
        m_volleyFrames = 0;
    } else {
        ++m_volleyFrames;
    }
}
