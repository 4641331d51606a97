// The timeline of ZALINE's bomb: charge, opening, burning and closing of the beam, with its
// flash, glow, halos, circles, particles, ring and feathers.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/BZaline.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
// Charge, Open and Close each run one frame more than their constant, because the frame on which
// the counter equals it still counts. The whole attack takes 21 + 31 + 120 + 61 Updates and one
// more for kEnd, 234 in all.
constexpr int32_t kChargeFrames = 20, kOpenFrames = 30, kBurnFrames = 120, kCloseFrames = 60;
constexpr float kFlashStart = 640.0f, kGlowFull = 200.0f, kGlowOpen = 64.0f;
constexpr float kBeamHalfWidth = 70.0f;
constexpr float kFieldTop = -320.0f;
constexpr int32_t kBodyRows = 3, kCapRows = 8;

// Row r of the beam strip: its height and half-width.
void StripRow(int32_t r, float* y, float* half) {
    if (r < kBodyRows) {
        constexpr float kBody[kBodyRows] = {-612.0f, -356.0f, -100.0f};
        *y = kBody[r];
        *half = kBeamHalfWidth;
        return;
    }
    // The eight cap rows follow a quarter circle from 1/32 to 8/32 of a turn. Starting at 1/32
    // avoids repeating the last body row: row 3 lies at about -80.5 with half-width 68.7, and row
    // 10 closes to a point at 0.
    const float a = float(r - kBodyRows + 1) / 32.0f;
    *y = 100.0f * (SinTurn(a) - 1.0f);
    *half = kBeamHalfWidth * CosTurn(a);
}

// The body rows repeat the texture every four rows, the cap rows squeeze into the rest.
float StripV(int32_t r, float scroll) {
    return r < kBodyRows ? scroll + 0.25f * float(r)
                         : scroll + 0.55f + 0.05f * float(r - kBodyRows);
}

void WorldAt(SGpObj_World& w, float sx, float sy, float x, float y, float z) {
    w.GetMatrix()->LoadPreset(1).PreScale(sx, sy, 1.0f).SetTranslation(x, y, z);
}

void EnterTexture(SRsc** slot) {
    if (SGpObj_Texture* t = SGpTexRef{slot, 0}.GetTexture()) t->EntryPrio(kPrioFieldGlow);
}
} // namespace

BZaline::Sequence::Sequence() {
    for (SVec4& p : m_hitPoints)
        p = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
}

void BZaline::Sequence::Init(BZaline* bomb, Feathers* feathers) {
    m_phase = kIdle;
    m_bomb = bomb;
    m_feathers = feathers;
    for (int32_t i = 0; i < kCircles; ++i) {
        m_hitPoints[i] = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        // Each circle is given the address of its own hit point, and SetPosition later writes only
        // those points. Hits stay off until Charge ends.
        m_circles[i].Setup(2, &m_hitPoints[i].x, kCircleRadius, bomb, kCircleDamage, 1);
        m_circles[i].SetDisabled(1);
    }
    m_burst.Setup(HgaParticle2, ImgParticle3, 16, 16, kPrioFieldGlow);
    m_ring.Setup(HgaParticle, ImgParticle, 32, 32, kPrioField);
    m_column.Setup(HgaParticle2, ImgParticle3, 16, 16, kPrioFieldGlow);
    m_beamWidth = 1.0f;
    m_beamScroll = 0.0f;
    ParseAnimation(m_beamAnim, HgaBomLaserA);
    // A repeated Init frees the earlier sprite before making a new one; on the first run the
    // pointer is null and nothing happens.
    delete m_beamSprite;
    m_beamSprite = NewAnimSprite(m_beamBatch, &m_beamAnim, ImgBomLaserA, 256, 256);
    // BuildPrims fills the strip through Scroll, which reads m_beamScroll, so the scroll must be
    // set before this.
    BuildPrims();
    for (Halo& h : m_halo)
        h.body.Init(1.0f);
    BindModels();
    m_wings.Init();
}

void BZaline::Sequence::BindModels() {
    for (Halo& h : m_halo)
        h.body.Bind(MdlGorsenT08, &ImgGorsenT08);
}

void BZaline::Sequence::BuildPrims() {
    m_strip.AllocStrips(1, kStripVertices);
    Scroll();
    m_flash.AllocStrips(1, 4);
    m_flash.SetCursor(0, 0);
    // Flash and glow are built with a reach of one unit and Draw scales them, so a flash size of
    // 640 makes a quad 1280 wide.
    constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& c : kCorners) {
        m_flash.SetPosition(c[0], c[1], 0.0f);
        m_flash.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_flash.SetTexCoord(c[0] < 0 ? 0.0f : 1.0f, c[1] < 0 ? 0.0f : 1.0f);
        m_flash.NextVertex();
    }
    m_flash.ClosePrim();
    m_glow.AllocStrips(1, 66);
    m_glow.SetCursor(0, 0);
    // Each step adds a rim vertex and a centre vertex, so the strip works as a fan. Step 32
    // repeats step 0 to close the circle, which gives 33 * 2 = 66 vertices.
    for (int32_t k = 0; k <= 32; ++k) {
        const float a = float(k) / 32.0f;
        m_glow.SetPosition(CosTurn(a), SinTurn(a), 0.0f);
        m_glow.SetColor(0.0f, 0.0f, 0.0f, 0.0f);
        m_glow.NextVertex();
        m_glow.SetPosition(0.0f, 0.0f, 0.0f);
        m_glow.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_glow.NextVertex();
    }
    m_glow.ClosePrim();
}

// Writes the strip with the current scroll in its v coordinates.
void BZaline::Sequence::Scroll() {
    m_strip.SetCursor(0, 0);
    for (int32_t r = 0; r < kBodyRows + kCapRows; ++r) {
        float y = 0.0f, half = 0.0f;
        StripRow(r, &y, &half);
        const float v = StripV(r, m_beamScroll);
        for (int32_t side = 0; side < 2; ++side) {
            m_strip.SetPosition(side ? half : -half, y, 0.0f);
            m_strip.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            m_strip.SetTexCoord(float(side), v);
            m_strip.NextVertex();
        }
    }
    m_strip.ClosePrim();
}

// Init must have run, because m_bomb here and m_feathers in Charge are used unchecked. Circles,
// wings and feathers wait for the last frame of Charge.
void BZaline::Sequence::Start() {
    m_phase = kCharge;
    m_counter = 0;
    m_beamScroll = 0.0f;
    m_beamWidth = 0.0f;
    m_flashOpacity = 0.0f;
    m_flashSize = kFlashStart;
    m_glowRadius = 0.0f;
    m_haloStage = m_haloCounter = 0;
    m_halo[0].rotation = 0.0f;
    m_halo[1].rotation = 0.5f;
    m_halo[0].spin = 0.05f;
    m_halo[1].spin = -0.05f;
    for (Halo& h : m_halo)
        h.opacity = h.scale = 0.0f;
    BindModels();
    m_bomb->PlaySe(kSeBombStart);
    m_bomb->PlaySe(kSeZalineBombChime);
}

// Particles and feathers already out are left alone: Draw still enters the particle lists when the
// phase is kIdle.
void BZaline::Sequence::Stop() {
    m_phase = kIdle;
    DisableHits();
    m_wings.Stop();
}

void BZaline::Sequence::SetPosition(const float* p) {
    m_position = SVec4(p[0], p[1], p[2], 0.0f);
    m_wings.SetPosition(m_position);
    for (int32_t i = 0; i < kCircles; ++i) {
        m_hitPoints[i].x = p[0];
        // Centres lie 100 apart with a radius of 55, so neighbours overlap by 10 and leave no gap
        // on the centre line. With the player at y 300 they run from 250 up to -350.
        m_hitPoints[i].y = p[1] - 50.0f - 100.0f * float(i);
    }
}

void BZaline::Sequence::SetHits(uint8_t disabled) {
    for (HitCircle& c : m_circles)
        c.SetDisabled(disabled);
}

void BZaline::Sequence::Leave(int32_t next) {
    m_counter = 0;
    m_phase = next;
}

void BZaline::Sequence::Charge() {
    const float x = m_position.x, y = m_position.y;
    const float t = float(m_counter) / float(kChargeFrames);
    m_flashSize = Lerp(kFlashStart, 0.0f, t);
    m_flashOpacity = EaseInOutSine(1.0f, 1.0f, t);
    m_glowRadius = Lerp(0.0f, kGlowFull, t);
    // The frame with m_counter at 20 still sets its values with t = 1, then passes this test and
    // fires everything below once.
    if (++m_counter <= kChargeFrames) return;
    Leave(kOpening);
    m_flashSize = 0.0f;
    EnableHits();
    m_bomb->PlaySe(kSeZalineBombOpen);
    m_wings.Start();
    m_feathers->Burst(x, y);
    m_ring.EmitRing(x, y);
    m_burst.EmitBurst(x, y);
    if (EfxMan* efx = EfxMan::Instance()) {
        const SVec4 inner(0.0f, 0.0f, 0.0f, 0.0f), outer(1.0f, 1.0f, 1.0f, 1.0f);
        // The ring is given the address of m_ringMatrix, which Update sets from m_position later
        // in this same call and again on each later one.
        efx->SpawnRingOnFrame({.cell = 0,
                               .easing = kRingEaseOut,
                               .transform = &m_ringMatrix,
                               .endRadius = 300.0f,
                               .endWidth = 40.0f,
                               .innerColour = &inner,
                               .outerColour = &outer,
                               .life = 40,
                               .ownerId = kRingOwner});
    }
}

void BZaline::Sequence::Open() {
    const float t = float(m_counter) / float(kOpenFrames);
    m_beamWidth = Lerp(0.0f, 1.0f, t);
    m_glowRadius = Lerp(kGlowFull, kGlowOpen, t);
    if (++m_counter <= kOpenFrames) return;
    m_beamWidth = 1.0f;
    Leave(kBurning);
}

void BZaline::Sequence::Close() {
    const float x = m_position.x, y = m_position.y;
    // From 64, thirteen steps of 5 end at -1; Draw enters the glow only above 0, so the overshoot
    // does not show.
    if (m_glowRadius > 0.0f) m_glowRadius -= 5.0f;
    // The circles stay on while the beam narrows, for about 30 frames, and go off on the first
    // frame that finds no width left.
    if (m_beamWidth <= 0.0f) {
        m_beamWidth = 0.0f;
        DisableHits();
    } else {
        m_beamWidth -= 1.0f / 30.0f;
    }
    if (m_counter == kCloseFrames) {
        Leave(kEnd);
        return;
    }
    // One particle is emitted every 10 units up to the field top: from y 100 that makes 42, at 90,
    // 80 and so on to -320.
    if (m_counter == 15)
        for (float v = y; v > kFieldTop;) {
            v -= 10.0f;
            m_column.EmitRising(x - 16.0f + RandUnit() * 32.0f, v);
        }
    // Odd counts from 15 to 43 shed 15 feathers, 40 units apart along the beam: y - 20 at count
    // 15, y - 60 at 17 and y - 580 at 43.
    if (m_counter >= 15 && m_counter <= 43 && (m_counter & 1)) {
        const float vx = RandUnit() * 4.0f - 2.0f;
        m_feathers->Spawn(x, y - 20.0f - 20.0f * float(m_counter - 15), vx, -1.5f);
    }
    ++m_counter;
}

// The halos keep their own stage and counter and ignore the phase: 61 frames of growth, then 31 of
// fading. Those 92 frames end 40 frames into the burning.
void BZaline::Sequence::StepHalos() {
    if (m_haloStage >= 2) return;
    const float c = float(m_haloCounter);
    if (m_haloStage == 0) {
        for (Halo& h : m_halo)
            h.opacity = 1.0f;
        m_halo[0].scale = EaseInOutSine(0.0f, 3.0f, c / 60.0f);
        m_halo[1].scale = EaseInOutSine(0.0f, 4.0f, c / 60.0f);
    } else {
        for (Halo& h : m_halo)
            h.opacity = Lerp(1.0f, 0.0f, c / 30.0f);
    }
    for (Halo& h : m_halo) {
        h.rotation += h.spin;
        h.spin *= 0.97f;
    }
    if (++m_haloCounter > (m_haloStage == 0 ? 60 : 30)) {
        ++m_haloStage;
        m_haloCounter = 0;
    }
}

void BZaline::Sequence::Update() {
    switch (m_phase) {
    case kCharge:
        Charge();
        break;
    case kOpening:
        Open();
        break;
    case kBurning:
        if (++m_counter == kBurnFrames) Leave(kClosing);
        break;
    case kClosing:
        Close();
        break;
    case kEnd:
        m_phase = kIdle;
        break;
    default:
        break;
    }
    if (m_beamWidth > 0.0f) {
        // The strip is rewritten only while the beam has width. The scroll restarts after about
        // ten steps of 0.1, so the v coordinates do not keep growing.
        Scroll();
        m_beamScroll += 0.1f;
        if (m_beamScroll >= 1.0f) m_beamScroll = 0.0f;
    }
    StepHalos();
    if (m_flashOpacity > 0.0f && m_flashSize > 0.0f) {
        m_flash.SetCursor(0, 0);
        for (int32_t i = 0; i < 4; ++i) {
            m_flash.SetVertex(i);
            m_flash.SetColor(1.0f, 1.0f, 1.0f, m_flashOpacity);
        }
    }
    m_ringMatrix.LoadPreset(1).SetTranslation(m_position.x, m_position.y, m_position.z);
    m_burst.Update();
    m_ring.Update();
    m_column.Update();
    if (m_beamSprite) m_beamSprite->cursor.Advance(1.0f);
    m_wings.Update();
}

void BZaline::Sequence::Draw() {
    const float x = m_position.x, y = m_position.y, z = m_position.z;
    if (m_phase != kIdle) {
        if (m_glowRadius > 0.0f) {
            // Within one priority the transform and any texture are queued ahead of the primitive
            // that uses them; entered after it, they would come too late.
            WorldAt(m_glowTransform, m_glowRadius, m_glowRadius, x, y, z);
            m_glowTransform.EntryPrio(kPrioFieldGlow);
            m_glow.EntryPrio(kPrioFieldGlow);
        }
        if (m_flashOpacity > 0.0f && m_flashSize > 0.0f) {
            EnterTexture(&ImgTemoT07);
            WorldAt(m_flashTransform, m_flashSize, m_flashSize, x, y, z);
            m_flashTransform.EntryPrio(kPrioFieldGlow);
            m_flash.EntryPrio(kPrioFieldGlow);
        }
        if (m_beamWidth > 0.0f) {
            // Only the x scale follows the width, so the beam opens and closes sideways at full
            // length. Its pointed end sits 50 above the player.
            WorldAt(m_beamTransform, m_beamWidth, 1.0f, x, y - 50.0f, z);
            m_beamTransform.EntryPrio(kPrioFieldGlow);
            EnterTexture(&ImgBomLaserB);
            m_strip.EntryPrio(kPrioFieldGlow);
            m_beamBatch.EntryPrio(kPrioFieldGlow);
        }
        for (int32_t i = 0; i < 2; ++i) {
            Halo& h = m_halo[i];
            if (h.opacity <= 0.0f) continue;
            h.body.blend.SetFactor(h.opacity);
            h.body.node.GetMatrix()
                ->LoadPreset(1)
                .PreScale(h.scale, h.scale, h.scale)
                .PreRotateZXY(-0.2f, 0.0f, h.rotation)
                .SetTranslation(x, y - 100.0f - 25.0f * float(i), z);
            h.body.node.EntryPrio(kPrioFieldGlow);
            EnterDrawStatePacket(kPrioFieldGlow, kGpSlotBlend);
        }
    }
    m_burst.Draw();
    m_ring.Draw();
    m_column.Draw();
    m_wings.Draw();
}

void BZaline::Sequence::Dispose() {
    m_burst.Clear();
    m_ring.Clear();
    m_column.Clear();
    // The pointer is cleared after the delete so that a later Init does not free the same sprite
    // twice.
    delete m_beamSprite;
    m_beamSprite = nullptr;
}
