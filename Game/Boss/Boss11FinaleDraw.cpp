// The finale's bolts and what it enters in the draw list each frame.
#include "Game/Boss/Boss11Finale.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// UpdateBolts turns the eight bolts about m_pos and rebuilds their geometry and sparks, while Draw
// enters the bolts, flare, flash, glow and ring in the draw list by priority. Draw moves nothing
// forward: it rebuilds its matrices from the current position and scales on each call, and a flag
// or a zero scale leaves an element out. The bolts are the exception, as Draw enters them just as
// UpdateBolts last built them, so UpdateBolts has to run first for them to follow the flare.
int32_t StageFrame() {
    Game* game = Game::Instance();
    return game->GetPlayState()->stageFrame;
}

// A node's matrix: scaled flat by (x, y), at (x, y, 0) of the finale.
void PlaceNode(SGpFrame& node, const SVec4& scale, const SVec4& at) {
    SMatrix* m = node.GetMatrix();
    m->LoadPreset(1);
    m->PreScale(scale.x, scale.y, 0.0f);
    m->SetTranslation(at.x, at.y, 0.0f);
}

} // namespace

void Boss11Finale::UpdateBolts(float o) {
    if (!m_bolts) return;
    EfxMan* efx = GetEfxMan();
    for (int32_t i = 0; i < kBolts; ++i) {
        // Compared for equality with the step, so the stored value is a step number and not a
        // countdown.
        if (m_boltChange[i] == m_step) {
            m_boltChange[i] = static_cast<int32_t>(RandUnit() * 60.0f);
            // Angles are in turns, hence the division by 360. A RandSigned() of 0.5 gives 4
            // degrees, which the next statement widens to 5.
            const float v = RandSigned() * 8.0f / 360.0f;
            // At least a degree a frame either way.
            m_boltSpeed[i] = v <= 0.0f ? v - 1.0f / 360.0f : v + 1.0f / 360.0f;
        }
        m_boltAngle[i] += m_boltSpeed[i];
        const float c = CosTurn(m_boltAngle[i]), s = SinTurn(m_boltAngle[i]);
        // The inner end rides on the flare's edge: at a flare scale of 2 the bolt starts 28 units
        // from the centre, while its outer end stays at 600.
        const float inner = 14.0f * m_flareScale.x;
        NoiseBoltParams& p = m_boltParams[i];
        p.start.Set(m_pos.x + c * inner, m_pos.y + s * inner, 0.0f, p.start.w);
        p.end.Set(m_pos.x + c * 600.0f, m_pos.y + s * 600.0f, 0.0f, p.end.w);
        p.amplitude = 40.0f;
        p.h = 0.9f;
        p.octaves = 9.0f;
        p.width = 8.0f;
        p.noiseRow = RandUnit() * 255.0f;
        p.segments = 30;
        m_bolts[i].Build(&p, 1.0f, o);
        // This skips the spark alone, so it has to stay below Build. Sparks are tried on every
        // fourth frame count, by a separate draw for each bolt.
        if (m_frameCount % 4 != 0 || !(RandSigned() > 0.0f)) continue;
        const float scale = 1.0f + 3.0f * RandUnit();
        const int32_t life = static_cast<int32_t>(10.0f + 10.0f * RandUnit());
        const float speed = 1.5f + 3.0f * RandUnit();
        // Up to a quarter turn to either side of the bolt, so a spark's angle never points back
        // into the core.
        const float angle = m_boltAngle[i] + RandSigned() * 90.0f / 360.0f;
        const SVec4 from(1, 1, 1, RandUnit() * 0.8f * o), to(1, 1, 1, 0);
        const SVec2 size(5.0f, 5.0f);
        efx->SpawnSpark({.priority = kPrioNearAdd,
                         .kind = 1,
                         .position = &p.start,
                         .frames = EngraSeq,
                         .size = &size,
                         .startColour = &from,
                         .endColour = &to,
                         .angle = angle,
                         .speed = speed,
                         .life = life,
                         .scale = scale});
    }
}

void Boss11Finale::Draw() {
    if (m_flareShown) {
        PlaceNode(m_flareNode, m_flareScale, m_pos);
        GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
        m_flareNode.EntryPrio(kPrioFieldGlow);
        EnterDrawStatePacket(kPrioFieldGlow, kGpSlotDepth);
    }
    if (m_flashShown) {
        // Translucent and additive frames in turn make the band shimmer.
        GetBlendPacket(StageFrame() % 2 == 0 ? kGpBlendAlpha : kGpBlendAdditive)
            ->EntryPrio(kPrioNearGlow2);
        PlaceNode(m_flashNode, m_flashScale, m_pos);
        GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldGlow);
        m_flashNode.EntryPrio(kPrioFieldGlow);
        EnterDrawStatePacket(kPrioFieldGlow, kGpSlotDepth);
        EnterDrawStatePacket(kPrioFieldGlow, kGpSlotBlend);
    }
    if (m_boltsShown && m_bolts) {
        auto* image = dynamic_cast<SRsc_Image*>(ImgWessaT03);
        // Entered ahead of the bolts at their own priority. Without an image or texture the bolts
        // are still entered.
        if (SGpObj* texture = image ? image->GetTexture(0) : nullptr)
            texture->EntryPrio(kPrioNearGlow2);
        for (int32_t i = 0; i < kBolts; ++i)
            m_bolts[i].EntryPrio(kPrioNearGlow2);
    }
    if (m_glowShown) {
        SMatrix* m = m_glowWorld.GetMatrix();
        m->LoadPreset(1);
        m->PreScale(m_glowScale, m_glowScale, 1.0f);
        // Set after the scale so that the position itself is not scaled. The glow keeps the
        // finale's z, where the nodes and the ring are put at z 0.
        m->SetTranslation(m_pos.x, m_pos.y, m_pos.z);
        m_glowWorld.EntryPrio(kPrioFieldAdd);
        m_glowDisc.EntryPrio(kPrioFieldAdd);
    }
    // The ring has no shown flag; a scale of 0 is what switches it off.
    if (m_shockScale > 0.0f) {
        SVec2 ab(0.0f, 0.0f);
        const SVec3 at(m_pos.x, m_pos.y, m_pos.z);
        // ab receives the two angles that turn the ring to the camera. Rotations do not commute,
        // so the tilt has to stay after both.
        Game::Instance()->ProjectVec3(&ab, kPrioFieldAdd, &at);
        SMatrix* m = m_shockWorld.GetMatrix();
        m->LoadPreset(1);
        m->PreScale(m_shockScale, m_shockScale, m_shockScale);
        // Faced to the camera, then tipped back so the ring lies in the field's plane.
        m->RotateX(ab.x);
        m->RotateY(ab.y);
        m->RotateX(-70.0f / 360.0f);
        m->SetTranslation(m_pos.x, m_pos.y, 0.0f);
        m_shockWorld.EntryPrio(kPrioFieldAdd);
        m_shockRing.EntryPrio(kPrioFieldAdd);
    }
}
