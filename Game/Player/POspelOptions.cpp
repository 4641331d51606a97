// OSPEL's options: the direction they turn to, their easing, radius and placement, and the
// familiar's attack order every third frame.
#include "Game/Core/SoundEffects.h"
#include "Game/Player/OspelOption.h"
#include "Game/Player/POspel.h"
#include "Game/Player/VelnoBase.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

namespace {
// A step is an eighth of the remaining angle, so easing alone would only creep nearer. Below this
// step, with less than 1/150 turn left, EaseAngle returns the target itself, which the exact
// comparisons with m_targetAngle rely on.
constexpr float kMinStep = 0.00083333335f;
constexpr float kNearRadius = 25.0f, kFarRadius = 75.0f;
// The familiar's command to throw its darts.
constexpr int32_t kVelnoCommandAttack = 1;

// Target angles (turns) by (dx + 1, dy + 1); the still entry is not read.
constexpr float kDirectionAngles[3][3] = {
    {0.625f, 0.5f, 0.375f}, {0.75f, 0.0f, 0.25f}, {0.875f, 0.0f, 0.125f}};
// Laid out like a numeric keypad, with negative dy as up: 7, 8, 9 are the upward directions and 1,
// 2, 3 the downward ones. MovingUp and MovingDown depend on this.
constexpr int32_t kDirectionCodes[3][3] = {{7, 4, 1}, {8, 0, 2}, {9, 6, 3}};

// Keeps the sign: 1.25 gives 0.25 and -0.3 stays -0.3. Callers fold negative results themselves.
float Fraction(float a) {
    return a - std::trunc(a);
}

bool MovingUp(int32_t code) {
    return code == 7 || code == 8 || code == 9;
}
bool MovingDown(int32_t code) {
    return code == 1 || code == 2 || code == 3;
}
} // namespace

// From 0.875 to 0 the difference -0.875 folds to 0.125, so the step is 0.015625 and the result
// 0.890625: the angle climbs through the full turn instead of running back.
float POspel::EaseAngle(float current, float target) {
    current = Fraction(current);
    float d = Fraction(target - current);
    if (d > 0.5f)
        d -= 1.0f;
    else if (d < -0.5f)
        d += 1.0f;
    else if (d == 0.5f)
        d = -0.5f;
    const float step = d / 8.0f;
    return std::fabs(step) < kMinStep ? target : current + step;
}

// Picks the nearer of the two angles that put the options level with her. A negative angle is
// folded first, so -0.4 becomes 0.6 and gives 0.5.
float POspel::SnapAngle(float angle) {
    float f = Fraction(angle);
    if (f < 0.0f) f += 1.0f;
    return f > 0.25f && f < 0.75f ? 0.5f : 0.0f;
}

float POspel::RelaxRadius(float radius) {
    if (radius < kRestRadius) return radius + 1.0f;
    if (radius > kRestRadius) return radius - 1.0f;
    return radius;
}

// With no direction held, the last code and target angle stay, so a turn already begun still runs
// to its end.
void POspel::ReadDirection() {
    const int32_t dx = m_input.dx, dy = m_input.dy;
    if (dx == 0 && dy == 0) {
        m_moving = false;
        return;
    }
    const int32_t ix = dx < 0 ? 0 : dx > 0 ? 2 : 1;
    const int32_t iy = dy < 0 ? 0 : dy > 0 ? 2 : 1;
    m_directionCode = kDirectionCodes[ix][iy];
    m_targetAngle = kDirectionAngles[ix][iy];
    m_moving = true;
    // Her second variant lines the options up along her flight while the familiar is out.
    if (m_velnoActive && m_variant == 1) m_targetAngle -= 0.25f;
}

// At 0 and at 0.5 the pair covers the same two points, so resetting a finished turn to 0 only
// swaps which option stands on which side.
void POspel::EaseSettling() {
    m_currentAngle = EaseAngle(m_currentAngle, m_targetAngle);
    if (m_currentAngle != m_targetAngle) return;
    m_targetAngle = m_currentAngle = m_optionFacing = 0.0f;
    m_settled = true;
}

void POspel::UpdateOptions() {
    // m_settled is false while the options return to level. It becomes true on arrival or, except
    // for variant 0 during the attack, as soon as she moves. While the familiar is out but not
    // attacking, neither angle nor radius changes and the options just follow her position.
    if (!m_velnoActive) {
        if (m_moving) m_settled = true;
        if (!m_settled) {
            m_targetAngle = m_optionFacing = 0.0f;
            EaseSettling();
        } else {
            if (m_currentAngle != m_targetAngle)
                m_currentAngle = EaseAngle(m_currentAngle, m_targetAngle);
            m_optionRadius = RelaxRadius(m_optionRadius);
        }
    } else if (m_velnoAttackOn) {
        // Variant 0 keeps the options level during the attack. Flying up draws them in to 25,
        // flying down spreads them to 75, and any other input brings them back towards 50 by 1 a
        // frame.
        if (m_variant == 0) {
            if (!m_settled) {
                m_targetAngle = SnapAngle(m_currentAngle);
                m_optionFacing = 0.0f;
                EaseSettling();
            } else if (!m_moving) {
                m_optionRadius = RelaxRadius(m_optionRadius);
            } else if (MovingUp(m_directionCode)) {
                if (m_optionRadius > kNearRadius) m_optionRadius -= 1.0f;
            } else if (MovingDown(m_directionCode)) {
                if (m_optionRadius < kFarRadius) m_optionRadius += 1.0f;
            } else {
                m_optionRadius = RelaxRadius(m_optionRadius);
            }
        } else {
            // Variant 1 leaves the radius alone; the options turn with her movement and their
            // facing turns with them.
            if (m_moving) m_settled = true;
            if (!m_settled) {
                m_targetAngle = SnapAngle(m_currentAngle);
                m_optionFacing = 0.0f;
                EaseSettling();
            } else if (m_currentAngle != m_targetAngle) {
                m_currentAngle = EaseAngle(m_currentAngle, m_targetAngle);
                m_optionFacing = m_currentAngle;
            }
        }
    }
    PlaceOptions(m_optionFacing);
    if (!m_velnoAttackOn) return;
    // The count goes 0, 2, 1, 0, so an order given at 0 is followed by two frames without one. The
    // sound plays even when m_velno is null.
    if (m_velnoCadence == 0) {
        if (m_velno) m_velno->Command(kVelnoCommandAttack, 0);
        PlaySe(kSeOspelVelnoAttack);
    }
    if (--m_velnoCadence < 0) m_velnoCadence = 2;
}

// The options stand on opposite sides of her: at angle 0.75 the first is a radius above her and
// the second a radius below. Runs after the angle and radius have been updated, so the positions
// match this frame.
void POspel::PlaceOptions(float facing) {
    const float* p = GetPosition();
    const float c = CosTurn(m_currentAngle), s = SinTurn(m_currentAngle);
    const float r = m_optionRadius;
    m_optionPos[0] = SVec4(p[0] + c * r, p[1] + s * r, 0.0f, 0.0f);
    m_optionPos[1] = SVec4(p[0] - c * r, p[1] - s * r, 0.0f, 0.0f);
    if (m_optionA) m_optionA->SetPlacement(&m_optionPos[0], facing);
    if (m_optionB) m_optionB->SetPlacement(&m_optionPos[1], facing);
}

void POspel::PrepareOptions() {
    m_resetPending = true;
    m_targetAngle = m_currentAngle = m_optionFacing = 0.0f;
    m_velnoAttackOn = false;
    SetOptionModes(0);
}

// Visibility, radius and angle are restored only after PrepareOptions has asked for it; otherwise
// the options keep their present angle. Either way m_settled is cleared, so the next UpdateOptions
// without movement eases them back to level.
void POspel::ResetOptions() {
    if (m_resetPending) {
        if (m_optionA) m_optionA->SetVisible(1);
        if (m_optionB) m_optionB->SetVisible(1);
        m_optionRadius = kRestRadius;
        m_currentAngle = m_optionFacing = 0.0f;
        m_resetPending = false;
    }
    PlaceOptions(m_currentAngle);
    m_settled = false;
}

void POspel::SetOptionModes(int32_t mode) {
    if (m_optionA) m_optionA->SetMode(mode);
    if (m_optionB) m_optionB->SetMode(mode);
}

void POspel::HideOptions() {
    if (m_optionA) m_optionA->SetVisible(0);
    if (m_optionB) m_optionB->SetVisible(0);
}
