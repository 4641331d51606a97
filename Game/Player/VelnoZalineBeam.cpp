// The attack of ZALINE's familiar: where the emitter is, how the owner steers, how the two
// beam halves charge, grow and lock, and how a half is laid out, hits and scatters.
#include "Game/Core/Game.h"
#include "Game/Core/LayerProjection.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/PlayFieldMove.h"
#include "Game/Player/PZaline.h"
#include "Game/Player/VelnoZaline.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGapAtEnds = 16.0f;
constexpr float kTilt = 0.24f;

// Shifts by one turn at most, so the input must lie between -1.5 and 1.5 to end up within -0.5 to
// 0.5; 0.7 becomes -0.3.
float Wrap(float a) {
    if (a < -0.5f) return a + 1.0f;
    if (a > 0.5f) return a - 1.0f;
    return a;
}

// The angle her model turns to: towards the familiar where it stood.
float FacingOf(Player* owner, const SVec4& stored) {
    const float a = Wrap(owner->GetAngleFrom(stored.x, stored.y) - 0.25f);
    const int32_t factory = owner->GetStatus()->factoryIndex;
    // An owner that is a PZaline under factory index 4 or 5 also receives the negated angle.
    // VelnoZaline1::UpdateAttack calls this function for that effect alone and drops the result.
    if (factory == 4 || factory == 5)
        if (auto* zaline = dynamic_cast<PZaline*>(owner)) zaline->SetVelnoFacing(-a);
    return a;
}

float OwnerSpeed(Player* owner) {
    if (auto* zaline = dynamic_cast<PZaline*>(owner)) return zaline->GetMoveSpeed();
    return owner->GetStatus()->velnoSpeed;
}
} // namespace

// Can run again on a half that is already set up, because FreeBeam deletes the old sprites before
// new ones are made. That needs the three pointers to be null or owned on entry.
void VelnoZaline::InitBeam(int32_t half) {
    Beam& b = m_beams[half & 1];
    const int32_t side = m_owner ? m_owner->GetStatus()->side : 0;
    ParseAnimation(b.bodyAnim, HgaZalineLaser);
    ParseAnimation(b.tipAnim, HgaZalineLaser2b);
    ParseAnimation(b.originAnim, HgaZalineLaser2a);
    SRsc* body = side ? ImgZalineLaser2p : ImgZalineLaser;
    SRsc* ends = side ? ImgZalineLaser22p : ImgZalineLaser2;
    FreeBeam(half);
    b.body = NewAnimSprite(b.batch, &b.bodyAnim, body, 256, 64);
    b.tip = NewAnimSprite(b.batch, &b.tipAnim, ends, 256, 256);
    b.origin = NewAnimSprite(b.batch, &b.originAnim, ends, 256, 256);
    for (int32_t j = 0; j < kPoints; ++j) {
        b.points[j] = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        b.local[j] = 0.0f;
    }
    // The hit gets the addresses of the points. UpdateBeam rewrites the points in place and passes
    // nothing on, so the array has to stay where it is. Point 0 carries the main circle and the
    // loop below adds one for each other point.
    b.hit.Setup(kBeamGroup, &b.points[0].x, kBeamRadius, this,
                static_cast<uint32_t>(Param(kVelno1Damage01)),
                static_cast<uint16_t>(Param(kVelno1Interval) + 1));
    b.hit.SetDisabled(1);
    for (int32_t j = 1; j < kPoints; ++j)
        b.hit.AddSubCircle(&b.points[j].x, kBeamRadius);
}

void VelnoZaline::FreeBeam(int32_t half) {
    Beam& b = m_beams[half & 1];
    for (HgaSprite** s : {&b.body, &b.tip, &b.origin}) {
        delete *s;
        *s = nullptr;
    }
}

// Lays out one half from its origin against the direction of angle: the offsets in local run from
// -l up towards 0, so the caller passes the angle that points away from the other half.
void VelnoZaline::UpdateBeam(int32_t half, const SVec4& origin, float length, float angle) {
    Beam& b = m_beams[half & 1];
    // Nearer than the gap at the ends the beam has no length; a negative one would walk
    // the hit points away from the drawn beam.
    const float l = std::max(length, 0.0f);
    const float s = SinTurn(angle), c = CosTurn(angle);
    // The points flow towards the origin half a spacing a frame and are laid afresh once
    // one has passed it.
    for (int32_t j = 0; j < kPoints; ++j) {
        // With l = 200 the points are laid 10 apart from -200 upwards and move 5 a frame. Offsets
        // that are all 0 get their first layout as soon as l is above 0.
        b.local[j] += l / 40.0f;
        if (b.local[j] <= 0.0f) continue;
        for (int32_t k = 0; k < kPoints; ++k)
            b.local[k] = -l + float(k) * l / 20.0f;
        // The new layout replaces all offsets, also those already moved this frame; going on with
        // the loop would move the later ones a second time.
        break;
    }
    for (int32_t j = 0; j < kPoints; ++j)
        b.points[j] = SVec4(origin.x + b.local[j] * s, origin.y + b.local[j] * c, 0.0f, 0.0f);
    if (HgaSprite* tip = b.tip) {
        // The tip's centre sits 16 short of the far end, turned half a turn against the body.
        tip->position =
            SVec4(origin.x - (l - 16.0f) * s, origin.y - (l - 16.0f) * c, origin.z, 0.0f);
        tip->rotation = 0.5f - angle;
        tip->cursor.Advance(1.0f);
    }
    if (HgaSprite* body = b.body) {
        // The body is centred halfway along the half and stretched to its length: l = 160 gives a
        // scale of 2.5.
        body->position = SVec4(origin.x - l * 0.5f * s, origin.y - l * 0.5f * c, origin.z, 0.0f);
        body->scale[0] = 3.0f;
        body->scale[1] = l / 64.0f;
        body->rotation = -angle;
        body->cursor.Advance(1.0f);
    }
    if (HgaSprite* o = b.origin) {
        o->position = origin;
        // Spins by itself, one turn in 100 frames, whatever the beam's angle.
        o->rotation += 0.01f;
        o->cursor.Advance(1.0f);
    }
}

void VelnoZaline::ScatterBeam(int32_t half) {
    Beam& b = m_beams[half & 1];
    b.hit.SetDisabled(1);
    const SVec4& q = b.points[kPoints - 1];
    // The last point has the largest offset and so lies nearest the origin. All sparks of the half
    // share the velocity from there to the meeting point; 200 units away gives 1 a frame.
    const float vx = (m_meeting.x - q.x) * 0.005f, vy = (m_meeting.y - q.y) * 0.005f;
    for (const SVec4& p : b.points) {
        // Two statements fix which random draw goes to x and which to y; the order of evaluation
        // within an argument list is not fixed.
        const float r1 = RandUnit() * 6.0f - 3.0f;
        const float r2 = RandUnit() * 6.0f - 3.0f;
        m_beamSparks.EmitSpark(p.x + r1, p.y + r2, vx, vy);
    }
}

SVec4 VelnoZaline::EmitterPoint() {
    const float* t = m_anchor.GetWorldMatrix()->GetTranslation();
    return SVec4(t[0], t[1], t[2], 0.0f);
}

SVec4 VelnoZaline1::EmitterPoint() {
    const SVec4 world = VelnoZaline::EmitterPoint();
    SVec4 flat(0.0f, 0.0f, 0.0f, 0.0f);
    ProjectPerspective(kPrioFieldSolid, &world, &flat);
    return flat;
}

// The midpoint between the familiar and p. At a distance of 216 the target is 200 and each half
// 100 long, so each ends 8 short of this point at 108.
void VelnoZaline::SetMeetingPoint(const SVec4& p) {
    const float* f = m_ownPosition;
    m_meeting = SVec4(f[0] + (p.x - f[0]) * 0.5f, f[1] + (p.y - f[1]) * 0.5f, 0.0f, 0.0f);
}

// The familiar grows out of a thin sliver within ten frames.
void VelnoZaline::ScaleStep() {
    m_bodyScale.x = std::min(m_bodyScale.x + 0.1f, 1.0f);
    m_bodyScale.z = std::max(m_bodyScale.z - 0.9f, 1.0f);
    m_bodyScale.y = 1.0f;
    // Multiplies into the body matrix, so the matrix must be rebuilt earlier in the same frame, as
    // both UpdateAttack methods do; otherwise the scale would pile up.
    m_body.GetMatrix()->PreScale(m_bodyScale.x, m_bodyScale.y, m_bodyScale.z);
}

// Runs charging, extending and locked in turn, with at most one state handled per call. The caller
// names its own locked state, and follows marks the familiar that moves along, whose body circle
// is off while the beam extends.
void VelnoZaline::StepBeam(const SVec4& p, float grow, int32_t locked, bool follows) {
    // Stays 0 while charging and in any state not handled here, so UpdateBeam then gets a beam
    // without length.
    m_half = 0.0f;
    if (m_subState == kCharging) {
        m_chargeSparks.EmitSpark(p.x + RandUnit() * 8.0f - 4.0f, p.y + RandUnit() * 8.0f - 4.0f);
        if (++m_charge < kChargeFrames) return;
        m_subState = kExtending;
        if (follows) m_bodyCircle.SetDisabled(1);
        m_burst.SetPosition(m_ownPosition);
        m_burst.Start();
        PlaySe(kSeZalineVelnoBeam);
        return;
    }
    if (m_subState == kExtending) {
        m_beamVisible = 1;
        SetHalves(0);
        // From 0 to a target of 200, steps of 12.5 take 16 frames and the 17th call locks. A
        // target of 0 or less locks at once, and UpdateBeam clamps the negative half.
        if (m_length < m_target) {
            m_length += grow;
        } else {
            SetMeetingPoint(p);
            m_bodyCircle.SetDisabled(0);
            m_length = m_target;
            m_subState = locked;
            m_impact.SetPosition(m_meeting);
            m_impact.Start();
        }
        m_half = m_length * 0.5f;
        if (follows) m_burst.SetPosition(m_ownPosition);
        ScaleStep();
        return;
    }
    if (m_subState == locked) {
        SetHalves(0);
        SetMeetingPoint(p);
        // Taken from the target of this frame, not from m_length, so a locked beam keeps spanning
        // the gap as the distance changes.
        m_half = m_target * 0.5f;
        if (follows) m_burst.SetPosition(m_ownPosition);
        m_impact.SetPosition(m_meeting);
        ScaleStep();
    }
}

void VelnoZaline::UpdateAttack() {
    if (!m_owner || !m_ownerPosition) return;
    // Read before MoveOwner, so angles, length and both halves of this frame use the emitter's
    // place from before her step.
    const SVec4 p = EmitterPoint();
    const float a = FacingOf(m_owner, m_stored);
    m_body.GetMatrix()->LoadPreset(1).PreRotateXYZ(kTilt, a, 0.0f);
    m_ownPosition[0] = m_stored.x;
    m_ownPosition[1] = m_stored.y;
    m_ownPosition[2] = m_stored.z;
    MoveOwner();
    const float fx = m_ownPosition[0], fy = m_ownPosition[1];
    // The two angles are opposite, each pointing away from the other half, as UpdateBeam expects.
    m_angle0 = AngleTurns(p.x - fx, p.y - fy);
    m_angle1 = AngleTurns(fx - p.x, fy - p.y);
    m_target = std::hypot(p.x - fx, p.y - fy) - kGapAtEnds;
    StepBeam(p, 12.5f, kLocked, false);
    UpdateBeam(0, SVec4(p.x, p.y, m_ownerPosition[2], 0.0f), m_half, m_angle0);
    UpdateBeam(1, SVec4(fx, fy, m_ownPosition[2], 0.0f), m_half, m_angle1);
    m_stored = SVec4(m_ownPosition[0], m_ownPosition[1], m_ownPosition[2], 0.0f);
}

// The familiar stays where it was placed while the pad flies her.
void VelnoZaline::MoveOwner() {
    // Moves her directly through m_ownerPosition and relies on the null checks at the top of
    // UpdateAttack.
    const PlayerInput& in = *m_owner->GetInput();
    MoveInPlayField(&m_ownerPosition[0], &m_ownerPosition[1], in.dx, in.dy, OwnerSpeed(m_owner));
}

void VelnoZaline1::UpdateAttack() {
    if (!m_owner || !m_ownerPosition) return;
    const SVec4 p = EmitterPoint();
    FacingOf(m_owner, m_stored);
    // Angles and target are measured from the familiar's place of the last frame, before MoveOwner
    // and the new placement below change it.
    const float fx = m_ownPosition[0], fy = m_ownPosition[1];
    m_angle0 = AngleTurns(p.x - fx, p.y - fy);
    m_angle1 = AngleTurns(fx - p.x, fy - p.y);
    m_target = std::hypot(p.x - fx, p.y - fy) - kGapAtEnds;
    MoveOwner();
    m_body.GetMatrix()->LoadPreset(1).RotateX(kTilt);
    // Sets the familiar's place for the rest of the frame from the emitter point read above:
    // StepBeam, the second half and m_stored all use it.
    m_ownPosition[0] = p.x + m_offset.x;
    m_ownPosition[1] = p.y + m_offset.y;
    m_ownPosition[2] = 0.0f;
    StepBeam(p, 25.0f, kLockedFollowing, true);
    UpdateBeam(0, SVec4(p.x, p.y, m_ownerPosition[2], 0.0f), m_half, m_angle0);
    UpdateBeam(1, SVec4(m_ownPosition[0], m_ownPosition[1], 0.0f, 0.0f), m_half, m_angle1);
    m_stored = SVec4(m_ownPosition[0], m_ownPosition[1], 0.0f, 0.0f);
}

// She steers with the pad and the familiar keeps its offset from her.
void VelnoZaline1::MoveOwner() {
    if (m_subState == kCharging || m_subState == kExtending || m_subState == kLockedFollowing) {
        // Her old place is kept to find the step she really made, which is then added to the
        // familiar instead of the raw pad input.
        const float x = m_ownerPosition[0], y = m_ownerPosition[1];
        VelnoZaline::MoveOwner();
        m_ownPosition[0] += m_ownerPosition[0] - x;
        m_ownPosition[1] += m_ownerPosition[1] - y;
    }
    m_stored = SVec4(m_ownPosition[0], m_ownPosition[1], m_ownPosition[2], 0.0f);
}
