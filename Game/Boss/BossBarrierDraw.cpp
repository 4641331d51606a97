// The barrier's drawables, how they are entered at priority 19, and the particle bursts
// and shock waves of its absorbs and its break.
#include "Game/Boss/BossBarrier.h"
#include "Game/Boss/BossBase.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpShape.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

// Builds the barrier's drawables once in Assemble and enters the visible ones on each HandleDraw,
// from the levels, scales and shown flags that the state code keeps. Everything goes in at a
// single priority, so the order of entry is what puts a blend, depth mode or texture in force for
// the geometry after it, and each part that changes these has them put back. UpdateRings poses the
// rings inside frames to which HandleDraw then gives the owner's matrix. The bursts and the shock
// wave stand apart from this: they hand their particles and model to EfxMan at the owner's
// position.
const SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Null for a missing resource or one that is not an image, so callers test the result before
// attaching or entering it.
SGpObj* TextureOf(SRsc* image) {
    auto* img = dynamic_cast<SRsc_Image*>(image);
    return img ? img->GetTexture(0) : nullptr;
}

// Binds a model and hangs its root under parent with the texture and blend first.
void Hang(SGpObj_Model* model, SRsc* rsc, SGpFrame* parent, SRsc* image, SGpObj* blend) {
    auto* m = dynamic_cast<SRsc_Model*>(rsc);
    // Bind returns 0 on success. On failure the model gets no parent, texture or blend, and the
    // rest of the barrier is still assembled.
    if (!m || model->Bind(m) != 0) return;
    SGpFrame* root = model->GetRootFrame();
    if (!root) return;
    root->SetParent(parent);
    // Both go to the front, so the one attached last comes first: the texture, then the blend,
    // then what the root already held.
    if (blend) root->AttachFront(blend);
    if (SGpObj* texture = TextureOf(image)) root->AttachFront(texture);
}

void EnterTexture(SRsc* image, int32_t p) {
    if (SGpObj* texture = TextureOf(image)) texture->EntryPrio(p);
}

} // namespace

void BossBarrier::Assemble() {
    for (int32_t i = kPieces - 1; i >= 0; --i) {
        // Each piece has a blend of its own so that it can light up apart from the others; a
        // factor of 0 starts it dark.
        m_pieceBlends[i].SetMode(kGpBlendAdditiveByFactor);
        m_pieceBlends[i].SetFactor(0.0f);
        Hang(&m_pieces[i], BossBarrierModel[i], &m_shellRoot, ImgBx200, &m_pieceBlends[i]);
    }
    // The chain runs root, spin, tilt, shell. HandleDraw overwrites only the root's matrix, so
    // spin and tilt keep their own poses beneath it.
    m_impactSpin.SetParent(&m_impactRoot);
    m_impactTilt.SetParent(&m_impactSpin);
    Hang(&m_impactShell, MdlBarrierDamage, &m_impactTilt, ImgBarrierDamage, &m_impactBlend);
    m_impactClock.Init(dynamic_cast<SRsc_Model*>(MdlBarrierDamage), 0);
    m_impactBlend.SetMode(kGpBlendAdditiveByFactor);
    m_impactBlend.SetFactor(0.7f);
    SRsc* ringModels[kRings] = {MdlRingA, MdlRingA, MdlRingB};
    // The rings get no texture or blend here, because HandleDraw enters both ahead of them, one
    // texture serving the first two rings.
    for (int32_t i = 0; i < kRings; ++i)
        Hang(&m_rings[i], ringModels[i], &m_ringFrames[i], nullptr, nullptr);
    m_c3ModelHandle = MdlShockwaveC3;
    Hang(&m_c3Model, MdlShockwaveC3, &m_c3Frame, nullptr, nullptr);
    if (SGpObj* texture = TextureOf(ImgShockwaveC3)) m_c3Frame.Attach(texture);
    m_c3Blend.SetMode(kGpBlendAdditiveByFactor);
    // Alloc returns 0 on success; without its buffer the quad's corners are not written.
    if (m_flashQuad.Alloc(1) == 0) {
        // The quad is 128 by 32 around the origin, so scaling keeps it centred: at 15 by 10, the
        // end of the defeat's curves, it measures 1920 by 320. Corners go row by row, and uv must
        // keep the same order.
        const float corners[4][2] = {{-64, -16}, {64, -16}, {-64, 16}, {64, 16}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        m_flashQuad.SetCursor(0, 0);
        for (int32_t k = 0; k < 4; ++k) {
            m_flashQuad.SetPosition(corners[k][0], corners[k][1], 0.0f);
            m_flashQuad.SetTexCoord(uv[k][0], uv[k][1]);
            m_flashQuad.SetColorV(&kWhite);
            m_flashQuad.NextVertex();
        }
    }
    // The texture is attached ahead of the quad so that it is in force when the quad is drawn.
    if (SGpObj* texture = TextureOf(ImgEff02)) m_quadFrame.Attach(texture);
    m_quadFrame.Attach(&m_flashQuad);
}

// Works the poses out afresh from the stage frame, so no rounding error builds up and the rings
// hold still if the count does. At frame 100 and a rate of 0.005 for each ring, the angles are
// 0.5, 1.0 and -0.75 turns; the third ring turns the other way.
void BossBarrier::UpdateRings() {
    const Game* game = Game::Instance();
    const float c = static_cast<float>(game->GetPlayState()->stageFrame);
    const float l = m_ringLevel;
    const float angles[kRings] = {c * m_ringRates[0], c * m_ringRates[1] + 0.5f,
                                  -0.25f - c * m_ringRates[2]};
    const float z[kRings] = {60.0f, -60.0f, 0.0f};
    for (int32_t i = 0; i < kRings; ++i) {
        SGpFrame* root = m_rings[i].GetRootFrame();
        // A ring whose model did not bind has no root and is passed over.
        if (!root) continue;
        SMatrix* m = root->GetMatrix();
        m->LoadPreset(1).PreScale(l, l, l).RotateZ(angles[i]);
        // Set after the scale, so the outer rings stay 60 to either side of the middle one while
        // m_ringLevel shrinks them.
        if (z[i] != 0.0f) m->SetTranslation(0.0f, 0.0f, z[i]);
    }
}

// Puts the priority's own blend or depth state back after a part has entered a different one, so
// that later entries do not inherit it.
void BossBarrier::ReenterOwnState(bool blend, bool depth) {
    if (blend) EnterDrawStatePacket(kPrioModelClear, kGpSlotBlend);
    if (depth) EnterDrawStatePacket(kPrioModelClear, kGpSlotDepth);
}

void BossBarrier::HandleDraw(int32_t) {
    constexpr int32_t p = kPrioModelClear;
    // Read before any flag is tested, so OwnerTransform has to give a valid matrix whenever the
    // barrier is drawn.
    const SMatrix& owner = *OwnerTransform();
    if (m_ringLevel > 0.0f) {
        GetBlendPacket(kGpBlendAdditive)->EntryPrio(p);
        GetZModePacket(kGpDepthLessEqualNoWrite)->EntryPrio(p);
        EnterTexture(ImgRingA, p);
        for (int32_t i = 0; i < kRings; ++i) {
            // Rings 0 and 1 share the first texture; the switch comes just before ring 2, so the
            // loop order matters.
            if (i == 2) EnterTexture(ImgRingB, p);
            *m_ringFrames[i].GetMatrix() = owner;
            m_ringFrames[i].EntryPrio(p);
        }
        // Only the depth state is put back here. The additive blend stays until the next part sets
        // its own or the call near the end restores it.
        ReenterOwnState(false, true);
    }
    if (m_drawnFrame) {
        *m_drawnFrame->GetMatrix() = owner;
        // The owner's matrix is copied in afresh just before, so the scale does not multiply up
        // from frame to frame.
        m_drawnFrame->GetMatrix()->PreScale(m_scale, m_scale, m_scale);
        m_drawnFrame->EntryPrio(p);
    }
    if (m_c3Shown) {
        m_c3Blend.EntryPrio(p);
        GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(p);
        const float* t = owner.GetTranslation();
        // Takes the owner's translation alone, so this model does not turn or scale with the boss.
        m_c3Frame.GetMatrix()->LoadPreset(1).SetTranslation(t[0], t[1], t[2]);
        m_c3Frame.GetMatrix()->PreScale(m_c3Scale, m_c3Scale, m_c3Scale);
        m_c3Frame.EntryPrio(p);
        ReenterOwnState(true, true);
    }
    if (m_glowShown) {
        GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(p);
        GetBlendPacket(kGpBlendAdditive)->EntryPrio(p);
        *m_glowTransform.GetMatrix() = m_facing;
        m_glowTransform.EntryPrio(p);
        // Black adds nothing under additive blending, so the disc fades out towards its rim. The
        // radius is 50 times the glow factor, at most 150 as the factor stays within 3.
        const SVec4 inner(1.0f, 1.0f, 1.0f, 1.0f), outer(0.0f, 0.0f, 0.0f, 1.0f);
        SGpShape(&m_glowDisc.GetPrim())
            .BuildRing(0.0f, 50.0f * m_glowFactor, 0.0f, 0.0f, &inner, &outer, 64);
        m_glowDisc.EntryPrio(p);
        // Undoes the glow's transform, which would otherwise carry over to what is entered next.
        GetTransformPacket(1)->EntryPrio(p);
        ReenterOwnState(true, true);
    }
    if (m_quadShown) {
        GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(p);
        GetBlendPacket(kGpBlendAdditive)->EntryPrio(p);
        *m_quadFrame.GetMatrix() = m_facing;
        // The corners all have z = 0, so a z scale of 0 costs nothing.
        m_quadFrame.GetMatrix()->PreScale(m_quadScaleX, m_quadScaleY, 0.0f);
        m_quadFrame.EntryPrio(p);
        ReenterOwnState(true, true);
    }
    ReenterOwnState(true, false);
    // Called whatever the flags say; with no live rays the draw count is 0. It sets and restores
    // its own states, so it can come last.
    DrawLightRays();
}

// --- Bursts.

void BossBarrier::SpawnSparkleBurst(Burst strong) {
    EfxMan* efx = GetEfxMan();
    const float* at = OwnerPosition();
    for (int32_t i = 0; i < 100; ++i) {
        const float x = at[0] + RandSigned() * 150.0f;
        const float y = at[1] + RandSigned() * 150.0f;
        // The direction is drawn apart from the position, so sparkles fly every way instead of
        // outwards from the boss.
        const float a = RandUnit();
        // Both branches draw one random value, so mild and strong use up the sequence alike.
        // Strong gives speeds of 4.5 to 14.5, mild 2.5 to 7.5.
        const float speed = strong ? RandUnit() * 10.0f + 4.5f : RandUnit() * 5.0f + 2.5f;
        const float scale = strong ? RandUnit() + 1.0f : RandUnit() * 0.65f + 0.5f;
        const float vz = RandSigned() * 15.0f;
        const int32_t colourFrames = static_cast<int32_t>(RandUnit() * 30.0f) + 30;
        const float rotation = RandUnit();
        const float ca = CosTurn(a), sa = SinTurn(a);
        const SVec4 pos(x, y, 0.0f, 0.0f);
        const SVec4 velocity(ca * speed, sa * speed, vz, 0.0f);
        const SVec4 drift(ca * 0.1f, sa * 0.1f, 0.0f, 0.0f);
        efx->SpawnSpriteRandomPhase({.priority = kPrioFieldAdd,
                                     .position = &pos,
                                     .frames = Eff08Seq,
                                     .startColour = &kWhite,
                                     .endColour = &kWhite,
                                     .colourFrames = colourFrames,
                                     .fadeFrames = 25,
                                     .rotation = rotation,
                                     .scaleX = scale,
                                     .scaleY = scale,
                                     .drift = &drift,
                                     .velocity = &velocity,
                                     .damping = 0.98f});
    }
}

void BossBarrier::SpawnRingBurst(Burst strong, int32_t count) {
    EfxMan* efx = GetEfxMan();
    // Returns before the division below, and before any random draw.
    if (count <= 0) return;
    const float step = 360.0f / static_cast<float>(count);
    // Drawn once for the burst, so its particles share one colour time: 80 to 110 frames when
    // strong, 60 to 80 when mild.
    const int32_t colourFrames = strong ? static_cast<int32_t>(RandUnit() * 30.0f + 80.0f)
                                        : static_cast<int32_t>(RandUnit() * 20.0f + 60.0f);
    const int32_t fadeFrames = strong ? 40 : 30;
    const float* at = OwnerPosition();
    const SVec4 pos(at[0], at[1], at[2], 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        const float jitter = RandSigned();
        // The index multiplies the jitter as well as the step, so the spread widens around the
        // ring. With 80 particles the first sits exactly at 0, and the eleventh at 0.125 turns
        // give or take 0.111.
        const float a = (step / 360.0f + jitter * 4.0f / 360.0f) * static_cast<float>(i);
        const float speed = strong ? RandUnit() * 25.0f + 2.0f : RandUnit() * 25.0f + 10.0f;
        const float scale = strong ? RandUnit() * 0.8f + 0.2f : RandUnit() * 0.4f + 0.2f;
        const float rotation = RandUnit();
        const float ca = CosTurn(a), sa = SinTurn(a);
        const SVec4 drift(ca * 0.2f, sa * 0.2f, 0.0f, 0.0f);
        const SVec4 velocity(ca * speed, sa * speed, 0.0f, 0.0f);
        efx->SpawnSprite({.priority = kPrioFieldAdd,
                          .position = &pos,
                          .frames = BsParticleSeq,
                          .startColour = &kWhite,
                          .endColour = &kWhite,
                          .colourFrames = colourFrames,
                          .fadeFrames = fadeFrames,
                          .rotation = rotation,
                          .scaleX = scale,
                          .scaleY = scale,
                          .drift = &drift,
                          .velocity = &velocity,
                          .damping = 0.95f});
    }
}

void BossBarrier::SpawnFadingRingBurst(Burst strong, int32_t count) {
    EfxMan* efx = GetEfxMan();
    if (count <= 0) return;
    const float step = 360.0f / static_cast<float>(count);
    // The plain burst's colour frames are drawn all the same; these run 120 frames.
    (void)RandUnit();
    const float* at = OwnerPosition();
    const SVec4 pos(at[0], at[1], at[2], 0.0f);
    const SVec4 clear(0.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        const float jitter = RandSigned();
        const float a = (step / 360.0f + jitter * 4.0f / 360.0f) * static_cast<float>(i);
        // The only place where strong counts in this burst: speeds of 3 to 33 against 10 to 35.
        // Scale and spin are the same for both.
        const float speed = strong ? RandUnit() * 30.0f + 3.0f : RandUnit() * 25.0f + 10.0f;
        const float scale = RandUnit() * 0.4f + 0.3f;
        const float rotation = RandUnit();
        const float spin = RandSigned() / 36.0f;
        const float ca = CosTurn(a), sa = SinTurn(a);
        const SVec4 drift(ca * 0.2f, sa * 0.2f, 0.0f, 0.0f);
        const SVec4 velocity(ca * speed, sa * speed, 0.0f, 0.0f);
        efx->SpawnSprite({.priority = kPrioFieldAdd,
                          .position = &pos,
                          .frames = Eff03Seq,
                          .startColour = &kWhite,
                          .endColour = &clear,
                          .colourFrames = 120,
                          .fadeFrames = 1,
                          .rotation = rotation,
                          .scaleX = scale,
                          .scaleY = scale,
                          .drift = &drift,
                          .velocity = &velocity,
                          .damping = 0.95f,
                          .spin = spin});
    }
}

void BossBarrier::SpawnShockwave(int32_t life) {
    EfxMan* efx = GetEfxMan();
    // The zero vector serves twice, as the starting scale and as the clear end colour: the wave
    // grows from nothing to 20 times its size while it fades over life.
    const SVec4 zero(0.0f, 0.0f, 0.0f, 0.0f), end(20.0f, 20.0f, 20.0f, 0.0f);
    efx->SpawnModel({.priority = kPrioModelClear,
                     .easing = kEaseOut,
                     .model = MdlShockwaveA,
                     .image = ImgShockwaveA,
                     .startScale = &zero,
                     .endScale = &end,
                     .startColour = &kWhite,
                     .endColour = &zero,
                     .life = life,
                     .placement = OwnerTransform()});
}
