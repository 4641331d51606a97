/*
 * Runs the moving pictures of the time stop as small state machines that Update steps and Draw
 * enters at a draw priority. A streak waits, spirals in around the player while feeding its trail,
 * lets the trail run out, then leaves a spark at its last position. The spark hangs there until
 * the shared gather flag is non-zero, then drifts toward the player and fades. Flash and wave
 * simply grow along an easing curve. All four end with "delete this" inside Update, so no member
 * may be touched after that.
 */
#include "Game/Player/OspelStopParts.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandUnit.h"
#include "Game/Player/OspelMotions.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
constexpr float kStreakTilt = -0.05f;
constexpr float kTrailTilt = -0.075f;
constexpr float kTrailHalfWidth = 12.0f;

// How near the camera a depth is: 1 at the field's plane, less behind it.
float DepthWeight(float z) {
    // Linear in z: 0 gives 1, 100 gives 0.5 and -75 gives 1.375, so nearer things come out larger.
    return (z - 200.0f) / -200.0f;
}

void AllocQuad(SGpObj_PrimDTQuad& quad) {
    if (quad.Alloc(1) == 0) quad.SetDrawCount(1);
}
} // namespace

// --- Streak.

OspelStopStreak::OspelStopStreak(Player* player, const int32_t* gather)
    : m_player(player), m_gather(gather) {
    // With all draws at 0.5 the streak starts at radius 400, closes in by 15 a step and stops
    // below 32. That takes 25 steps (400 - 375 = 25) and turns it by 25 * 0.0175, a little under
    // half a turn.
    m_inwardSpeed = 10.0f + 10.0f * RandUnit();
    m_radius = 300.0f + 200.0f * RandUnit();
    m_angularSpeed = 0.01f + 0.015f * RandUnit();
    m_angle = RandUnit();
    m_heading = m_angle;
    m_delay = static_cast<int32_t>(10.0f * RandUnit());
    m_depth = 150.0f * RandUnit() - 75.0f;
    m_minRadius = 64.0f * RandUnit();
    m_trail.Init(&OspelOrbCell, kTrailPairs);
    PlaceHead();
    m_previous = m_position;
}

OspelStopStreak* OspelStopStreak::Create(ChildSet64* set, Player* player, const int32_t* gather) {
    return AdoptChild(set, new OspelStopStreak(player, gather));
}

void OspelStopStreak::PlaceHead() {
    // The old head is saved before it is overwritten, because the heading is the direction from
    // the old point to the new one.
    m_previous = m_position;
    const float* p = m_player ? m_player->GetPosition() : nullptr;
    const float x = m_radius * CosTurn(m_angle), y = m_radius * SinTurn(m_angle);
    // The circle leans a little back about x.
    const float c = CosTurn(kStreakTilt), s = SinTurn(kStreakTilt);
    m_position = SVec4(x + (p ? p[0] : 0.0f), y * c + (p ? p[1] : 0.0f),
                       y * s + (p ? p[2] : 0.0f) + m_depth, 1.0f);
    m_heading = AngleTurns(m_position.y - m_previous.y, m_position.x - m_previous.x);
}

void OspelStopStreak::TrailStep() {
    // Update copies radius and angle before moving them, so exact equality means the streak stood
    // still. It then loses its oldest pair instead of gaining one, and the tail catches up with
    // the head.
    if (m_radius == m_previousRadius && m_angle == m_previousAngle) {
        m_trail.Shrink();
    } else {
        const float w = DepthWeight(m_position.z);
        // A quarter turn added to the heading points across the path. The two edges lie 12 units
        // to either side at z = 0 and 6 at z = 100.
        const float ox = CosTurn(m_heading + 0.25f) * kTrailHalfWidth * w;
        const float oy = SinTurn(m_heading + 0.25f) * kTrailHalfWidth * w;
        const SVec4& h = m_position;
        m_trail.Push(SVec3(h.x + ox, h.y + oy, h.z), SVec3(h.x - ox, h.y - oy, h.z));
    }
    m_trail.Build();
}

void OspelStopStreak::Update() {
    m_previousRadius = m_radius;
    m_previousAngle = m_angle;
    switch (m_state) {
    case 0:
        if (--m_delay < 0) {
            m_delay = 0;
            m_state = 1;
        }
        break;
    case 1:
        m_radius -= m_inwardSpeed;
        m_angle += m_angularSpeed;
        if (m_radius < m_minRadius) m_state = 2;
        break;
    case 2:
        // Nothing moves in this state, so TrailStep removes a pair per Update. The opacity follows
        // the count: 16 pairs give 14 * 0.0625 = 0.875, 2 pairs give 0.
        m_trail.SetOpacity(static_cast<float>(m_trail.Count() - 2) * 0.0625f);
        if (m_trail.Count() < 2) m_state = 3;
        break;
    default:
        OspelStopSpark::Create(GetOwnerSet(), m_player, m_position, m_gather);
        delete this;
        return;
    }
    // A streak at rest is not placed again, so it does not follow the player while it waits or
    // runs out.
    if (m_radius != m_previousRadius || m_angle != m_previousAngle) PlaceHead();
    TrailStep();
}

void OspelStopStreak::Draw() {
    if (m_trail.Count() < 2) return;
    m_world.GetMatrix()->LoadPreset(1).PreRotateXYZ(kTrailTilt, 0.0f, 0.0f);
    if (SGpObj_Texture* texture = OspelOrbCell.texture.GetTexture())
        texture->EntryPrio(kPrioFieldGlow);
    m_world.EntryPrio(kPrioFieldGlow);
    m_trail.GetStrip().EntryPrio(kPrioFieldGlow);
    GetTransformPacket(1)->EntryPrio(kPrioFieldGlow);
}

// --- Spark.

OspelStopSpark* OspelStopSpark::Create(ChildSet64* set, Player* player, const SVec4& position,
                                       const int32_t* gather) {
    auto* spark = new OspelStopSpark;
    spark->m_player = player;
    spark->m_position = SVec3(position.x, position.y, position.z);
    spark->m_gather = gather;
    AllocQuad(spark->m_quad);
    return AdoptChild(set, spark);
}

void OspelStopSpark::Update() {
    ++m_age;
    if (m_phase == 0) {
        // Full opacity takes eight steps. A spark made when the flag is already up gets a single
        // step of 0.125, which phase 1 uses up in about five.
        if (m_opacity < 1.0f) m_opacity += 0.125f;
        if (m_gather && *m_gather) m_phase = 1;
    } else if (m_phase == 1) {
        if (m_opacity > 0.0f) m_opacity -= 0.025f;
        if (m_player) {
            const float* p = m_player->GetPosition();
            // Closes 2% of the remaining distance per step, so it never quite arrives: after the
            // 40 steps that use up a full opacity, about 45% is left.
            m_position.x += (p[0] - m_position.x) * 0.02f;
            m_position.y += (p[1] - m_position.y) * 0.02f;
            m_position.z += (p[2] - m_position.z) * 0.02f;
        }
        // Age runs from creation, not from the gather call, so a long wait shortens the drift.
        if (m_age > 90) m_phase = 2;
    } else {
        delete this;
        return;
    }
    DrawCellQuad(&m_quad, &OspelOrbCell, 1.0f, 1.0f, 1.0f, m_opacity);
}

void OspelStopSpark::Draw() {
    const float s = (m_position.z - 200.0f) * 0.25f / -200.0f;
    m_world.GetMatrix()
        ->LoadPreset(1)
        .PreScale(s, s, 1.0f)
        .SetTranslation(m_position.x, m_position.y, m_position.z);
    m_world.EntryPrio(kPrioFieldGlow);
    EntryCellPrim(&m_quad, &OspelOrbCell, kPrioFieldGlow);
    GetTransformPacket(1)->EntryPrio(kPrioFieldGlow);
}

// --- Flash.

OspelStopFlash* OspelStopFlash::Create(ChildSet64* set, Player* player) {
    auto* flash = new OspelStopFlash;
    flash->m_player = player;
    AllocQuad(flash->m_quad);
    return AdoptChild(set, flash);
}

void OspelStopFlash::Update() {
    if (m_phase == 0) {
        m_t += 0.05f;
        if (m_t >= 1.0f) {
            m_t = 1.0f;
            m_phase = 1;
        }
    } else {
        delete this;
        return;
    }
    ++m_age;
    m_scaleX = m_scaleY = EaseInSine(1.0f, 15.0f, m_t);
    DrawCellQuad(&m_quad, &OspelFlashCell, 1.0f, 1.0f, 1.0f, 1.0f);
}

void OspelStopFlash::Draw() {
    const float* p = m_player ? m_player->GetPosition() : nullptr;
    // Alternate frames add, so the flash flickers.
    GetBlendPacket(m_age % 2 == 0 ? kGpBlendAlpha : kGpBlendAdditive)->EntryPrio(kPrioFieldGlow);
    m_world.GetMatrix()
        ->LoadPreset(1)
        .PreScale(m_scaleX, m_scaleY, 1.0f)
        .SetTranslation(p ? p[0] : 0.0f, p ? p[1] : 0.0f, p ? p[2] : 0.0f);
    m_world.EntryPrio(kPrioFieldGlow);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
    EntryCellPrim(&m_quad, &OspelFlashCell, kPrioFieldGlow);
    EnterPriorityState(kPrioFieldGlow);
    GetTransformPacket(1)->EntryPrio(kPrioFieldGlow);
}

// --- Shock wave.

OspelStopWave* OspelStopWave::Create(ChildSet64* set, const SVec4& position) {
    auto* wave = new OspelStopWave;
    // Copied once: the wave stays where it began, while the flash looks up the player's position
    // on each draw.
    wave->m_position = position;
    wave->m_model.Init(MdlShockwaveE, &wave->m_node, kOspelWaveMotions, 1, 1.0f);
    return AdoptChild(set, wave);
}

void OspelStopWave::Update() {
    m_model.Step(true);
    if (m_phase == 0) {
        // 1 / 0.015 is about 66.7, so the wave grows for 67 steps and is deleted on the one after.
        m_t += 0.015f;
        if (m_t >= 1.0f) m_phase = 1;
        m_scale = EaseInSine(1.0f, 80.0f, m_t);
    } else {
        delete this;
    }
}

void OspelStopWave::Draw() {
    OspelModel::Texture(&m_node, SGpTexRef{&ImgShockwaveE, 0}, &m_textured);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioModelClear);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioModelClear);
    m_node.GetMatrix()
        ->LoadPreset(1)
        .PreScale(m_scale, m_scale, m_scale)
        .SetTranslation(m_position.x, m_position.y, m_position.z);
    m_node.EntryPrio(kPrioModelClear);
    EnterPriorityState(kPrioModelClear);
}
