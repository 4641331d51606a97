// How a small enemy puts itself on the screen: its own lights and ambient around its model,
// the hit flash, the walls' envelope blend, the light stone's ring and the water rings.
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoTypes.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kFlashLevel = 0.5f;
constexpr int32_t kRingSegments = 32;
constexpr int32_t kRingHitFrames = 60;

// local := local x rotation about the model's own axis (transformed by local) by turns.
void RotateAboutOwnAxis(SMatrix* local, float ax, float ay, float az, float turns) {
    // The axis is transformed as a point with w = 1, so local must not hold a translation yet or
    // the axis would be shifted by it. HandleDraw therefore calls this before it scales and places
    // the model.
    const SVec4 unit(ax, ay, az, 1.0f);
    SVec4 axis;
    TransformPointOut(&axis, &unit, local);
    SMatrix rotation;
    MatrixFromAxisAngle(&rotation, &axis, turns);
    MatrixMul(local, local, &rotation);
}

} // namespace

// Queues state changes and the model at one priority p, and their order matters: lights and
// ambient go in before the model, and the pop and the saved lights after it, so that what is drawn
// later at p does not inherit this enemy's lighting.
void Zako::HandleDraw(int32_t arg) {
    Game* game = Game::Instance();
    const bool wall = m_typeIndex == kZakoTypeWall || m_typeIndex == kZakoTypeWall3;
    int32_t p = kPrioModelClear;
    // m_level is a percentage of full size, so at level 50 the model is drawn at half its type's
    // modelScale.
    const float scale = static_cast<float>(m_level) / 100.0f * m_type->modelScale;
    if (m_typeIndex == kZakoTypeStone)
        DrawRing();
    else if (!wall && m_level < 100)
        p = kPrioModel;
    if (!wall) m_model.Pose(&m_clock, 0);

    // Brightness runs from 0 at level 50 to 1 at level 100, and the clamp below holds it there
    // outside that range. At level 75 t is 0.5, which gives a key light of 0.225 and fills of
    // 0.075.
    float t = m_level < 100 ? static_cast<float>(m_level - 50) / 50.0f
                            : static_cast<float>(m_level) / 100.0f;
    t = std::min(std::max(t, 0.0f), 1.0f);
    const float key = 0.9f * t * t, fill = 0.3f * t * t;
    m_light.SetColor(0, key, key, key);
    m_light.SetColor(1, fill, fill, fill);
    m_light.SetColor(2, fill, fill, fill);
    m_light.SetEnables(7);
    if (m_typeIndex == kZakoTypeFixed) {
        m_light.SetDirection(0, -1.0f, 1.0f, -1.0f);
        m_light.SetDirection(1, 1.0f, 0.5f, -1.0f);
        m_light.SetDirection(2, 0.0f, 1.0f, -0.2f);
    }
    m_light.EntryPrio(p);
    const float a = t * m_type->ambient;
    m_ambientPush.SetColor(a, a, a);
    m_ambientPush.EntryPrio(p);
    SGpObj_StateSet* state = game->GetDrawState(p);
    const auto* lights =
        state ? dynamic_cast<SGpObj_Light*>(state->GetPacket(kGpSlotLight)) : nullptr;
    // Copies the lights now set at this priority, so that they can be entered again once the model
    // is in. With no such packet there is nothing to restore.
    if (lights) m_restoreLight = *lights;

    SMatrix* local = m_root.GetMatrix();
    const SVec4& orientation = ZakoDrawParam[m_typeIndex];
    local->LoadPreset(1).PreRotateXYZ(orientation.x, orientation.y, orientation.z);
    // The quarter turn taken off means that an aim of 16384 adds no rotation to the type's base
    // orientation. kZakoTypeFixed ignores m_aim.
    if (m_typeIndex != kZakoTypeFixed)
        RotateAboutOwnAxis(local, 0, 0, 1, static_cast<float>(m_aim) / 65536.0f - 0.25f);
    // Rolls about the model's y axis as the aim has already turned it, so this has to follow the
    // aim rotation. m_flip adds up to half a turn, which UpdateSurface sets for swimmers.
    RotateAboutOwnAxis(local, 0, 1, 0, m_bank + m_flip);
    local->PreScale(scale, scale, scale);
    // The shift drops the fraction of the 24.8 position, so 384 (1.5 pixels) is drawn at 1.
    local->SetTranslation(static_cast<float>(m_pos.x >> 8), static_cast<float>(m_pos.y >> 8), 0);

    // Walls fade by the game's fade factor and get neither hit flash nor burn tint; the blend
    // found at this priority is entered again behind them.
    if (wall) {
        const auto* blend =
            state ? dynamic_cast<SGpObj_Blend*>(state->GetPacket(kGpSlotBlend)) : nullptr;
        if (blend) m_restoreBlend = *blend;
        m_wallBlend.SetMode(kGpBlendAlphaByFactor);
        m_wallBlend.SetFactor(game->GetFadeFactor());
        m_wallBlend.EntryPrio(p);
        m_root.EntryPrio(p);
        if (blend) m_restoreBlend.EntryPrio(p);
    } else {
        // A hit's flash shows over a burn's tint.
        SVec4 tint;
        // BurnTint is asked only when there is no hit flash, and tint holds a colour only if it
        // returned true.
        const bool tinted = !m_hitFlash && BurnTint(&tint);
        if (m_hitFlash) {
            m_flashPush.SetColor(kFlashLevel, kFlashLevel, kFlashLevel);
            m_flashPush.EntryPrio(p);
        } else if (tinted) {
            m_flashPush.SetColor(tint.x, tint.y, tint.z);
            m_flashPush.EntryPrio(p);
        }
        m_root.EntryPrio(p);
        // The pop must be entered under the same condition as the push, or the two would not
        // balance. Clearing m_hitFlash here limits a hit's flash to one draw.
        if (m_hitFlash || tinted) {
            m_flashPop.EntryPrio(p);
            m_hitFlash = 0;
        }
    }
    m_ambientPop.EntryPrio(p);
    if (lights) m_restoreLight.EntryPrio(p);
    SendToChildren(EVENT_DRAW, arg);
}

void Zako::BuildRing() {
    m_ringTable = std::make_unique<SVec2[]>(kRingPoints);
    for (int32_t i = 0; i < kRingSegments; ++i) {
        const float turn = static_cast<float>(i) / kRingSegments;
        m_ringTable[i] = SVec2(CosTurn(turn), SinTurn(turn));
    }
    // The 33rd point repeats the first, so that the last segment can read index i + 1 and close
    // the circle. kRingPoints must be at least 33 for this.
    m_ringTable[kRingSegments] = m_ringTable[0];
    m_ringPrim.Alloc(kRingSegments);
    m_countdown = -1;
    m_ringRadius = 48.0f;
    m_ringOpacity = 0.0f;
}

// A negative countdown gives the idle pulse, which repeats every 60 frames: at -60 the radius is
// 48 with opacity 0.0625, at -30 it is 40 with 0.125. From 0 up the hit ring runs.
void Zako::UpdateRing() {
    --m_countdown;
    if (m_countdown < 0) {
        const float u = std::fabs(static_cast<float>(m_countdown % 60) / 60.0f);
        const float v = std::fabs(Lerp(-0.5f, 0.5f, u));
        m_ringRadius = Lerp(40.0f, 48.0f, v + 0.5f);
        m_ringOpacity = Lerp(0.125f, 0.0625f, v + 0.5f);
    } else {
        // As w falls to 0 the radius grows from 48 to 96 and the opacity fades from 1 to 0.
        // Squaring w makes the radius leave 48 faster.
        const float w = static_cast<float>(m_countdown) / kRingHitFrames;
        m_ringRadius = EaseInSine(96.0f, 48.0f, w * w);
        m_ringOpacity = EaseInSine(0.0f, 1.0f, w);
    }
}

void Zako::DrawRing() {
    if (!m_ringTable) return;
    const float outerR = m_ringRadius, innerR = 0.75f * m_ringRadius;
    // The hit ring is bright at its outer edge and clear at the inner one; the idle ring is the
    // other way round. At a countdown of 0 the opacity is 0, so the change of sides does not show.
    const bool widening = m_countdown > 0;
    const float outerA = widening ? m_ringOpacity : 0.0f;
    const float innerA = widening ? 0.0f : m_ringOpacity;
    const float cx = static_cast<float>(m_pos.x >> 8), cy = static_cast<float>(m_pos.y >> 8);
    auto corner = [&](const SVec2& point, float r, float alpha) {
        m_ringPrim.SetPosition(cx + r * point.x, cy + r * point.y, 0.0f);
        m_ringPrim.SetColor(1.0f, 1.0f, 1.0f, alpha);
        m_ringPrim.NextVertex();
    };
    m_ringPrim.SetCursor(0, 0);
    // Four corners per segment, outer pair before inner pair. The draw count below is in segments,
    // not in vertices.
    for (int32_t i = 0; i < kRingSegments; ++i) {
        corner(m_ringTable[i], outerR, outerA);
        corner(m_ringTable[i + 1], outerR, outerA);
        corner(m_ringTable[i], innerR, innerA);
        corner(m_ringTable[i + 1], innerR, innerA);
    }
    m_ringPrim.SetDrawCount(kRingSegments);
    m_ringPrim.EntryPrio(kPrioFieldAdd);
}

void Zako::SpawnWaterRings() {
    EfxMan* efx = GetEfxMan();
    const SVec4 colour(1.0f, 1.0f, 1.0f, 0.125f);
    const SVec4 drift(0.0f, 1.0f, 0.0f, 1.0f);
    for (int32_t i = kZakoWaterFirst; i <= kZakoWaterLast; ++i) {
        SGpFrame* frame = m_model.GetFrame(i);
        if (!frame) continue;
        const float* at = frame->GetWorldMatrix()->GetTranslation();
        SMatrix place;
        // Takes over only the frame's x and y, so the ring does not inherit the model's rotation,
        // scale or depth.
        place.LoadPreset(1).SetTranslation(at[0], at[1], 0.0f);
        efx->SpawnRingFront({.cell = 0,
                             .easing = kRingEaseInOut,
                             .transform = &place,
                             .startRadius = 16.0f,
                             .endRadius = 64.0f,
                             .startWidth = 4.0f,
                             .endWidth = 4.0f,
                             .innerColour = &colour,
                             .outerColour = &colour,
                             .life = 120,
                             .drift = &drift});
    }
}
