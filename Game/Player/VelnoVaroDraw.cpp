// How VARO's familiar looks: the model placed, turned and tinted each frame, the blades
// and the body trail built from the nodes the model has just recorded, the summoning rings
// of variant 1 and the summon ring model.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/QuatMatrix.h"
#include "Game/Effect/RibbonStrip.h"
#include "Game/Player/ChildSet64.h"
#include "Game/Player/OspelModel.h"
#include "Game/Player/VelnoVaro.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <cmath>

namespace {

// One sample comes in and at most one goes out per build, so a strip is built from eight samples
// at most, which take 16 of the 50 vertices.
constexpr int32_t kMaxBladeSamples = 7;
constexpr int32_t kMaxTrailSamples = 30;
constexpr float kTrailStep = 2.0f;
constexpr float kTrailWidth = 1.4f;
// The model's fixed lean: half a turn about an axis tipped back from y.
const SVec4 kModelLean(0.0f, 0.9659f, -0.25881901f, 0.0f);
const SVec3 kAxisZ(0.0f, 0.0f, 1.0f);

// Rewinds the strip so that a rebuild starts at the first vertex.
void Empty(SGpObj_Prim& prim) {
    prim.SetDrawCount(0);
    prim.SetCursor(0, 0);
}

bool IsPaused() {
    Game* game = Game::Instance();
    return game->IsPaused();
}

// Rows 0-2 of m times s.
void ScaleRows(SMatrix& m, float s) {
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            m.m[r][c] *= s;
}

// Newest to oldest, in place: each sample with both neighbours takes a quarter of each and
// half of itself on x and y of its first n points, the newer one already smoothed.
template <class T, class Points> void Smooth(LiveList<T>& list, int32_t n, Points points) {
    SNode* node = list.Live().GetHead();
    if (!node) return;
    // The two end samples stay as they are, and fewer than three samples change nothing. With x at
    // 0, 8 and 8 from newer to older the middle becomes 0 + 4 + 2 = 6. As this runs on each build,
    // a sample is smoothed again and again while it ages.
    for (SNode* self = node->GetNext(); self && self->GetNext(); self = self->GetNext()) {
        SVec4* newer = points(static_cast<T*>(self->GetPrev()));
        SVec4* mid = points(static_cast<T*>(self));
        const SVec4* older = points(static_cast<T*>(self->GetNext()));
        for (int32_t i = 0; i < n; ++i) {
            mid[i].x = 0.25f * older[i].x + 0.5f * mid[i].x + 0.25f * newer[i].x;
            mid[i].y = 0.25f * older[i].y + 0.5f * mid[i].y + 0.25f * newer[i].y;
        }
    }
}

template <class T> void DropOldest(LiveList<T>& list, int32_t keep) {
    // Takes out one sample per call, which is enough because each build adds just one at the
    // front.
    if (list.Count() > keep) delete static_cast<T*>(list.Live().GetTail());
}

} // namespace

void VelnoVaro::InitDrawing() {
    for (int32_t k = 0; k < kRingLayers; ++k) {
        m_ringWorld[k].GetMatrix()->LoadPreset(1);
        m_ringQuad[k].Alloc(1);
        m_ringQuad[k].SetDrawCount(1);
        DrawCellQuad(&m_ringQuad[k], &VelnoVaroCells[2 * m_side + (k ? 1 : 0)], 1.0f, 1.0f, 1.0f,
                     1.0f);
    }
    const VelnoVaroVariant& v = Variant();
    // Recorded reads these nodes' world matrices after the model is drawn, so they are told to
    // keep them. The model must already be bound by HandleInit.
    for (int32_t i = 0; m_modelBound && i < v.recordedCount; ++i)
        if (SGpFrame* node = m_model.GetFrame(v.recorded[i])) node->SetKeepWorld(1);
    m_blades.Pool().Resize(kBladeSamples);
    for (SGpObj_PrimD& blade : m_bladePrim) {
        blade.AllocVertices(kBladeVertices);
        Empty(blade);
    }
    m_colourPacket.SetColor(0.0f, 0.0f, 0.0f);
    m_blackPacket.SetColor(0.0f, 0.0f, 0.0f);
    m_trail.Pool().Resize(kTrailSamples);
    m_trailPrim.AllocVertices(kTrailVertices);
    Empty(m_trailPrim);

    VelnoSummonRing& ring = m_summonRing;
    if (auto* model = dynamic_cast<SRsc_Model*>(MdlEff06);
        model && ring.model.Bind(model) >= 0 && ring.model.GetRootFrame())
        ring.model.GetRootFrame()->SetParent(&ring.node);
    ring.blend.SetMode(kGpBlendAdditiveByFactor);
    ring.active = 0;

    m_sparkQuads.Alloc(kSparkQuads);
    m_sparkQuads.SetDrawCount(0);
    m_hitQuads.Alloc(kHitQuads);
    m_hitQuads.SetDrawCount(0);
    m_sparkHook.Add(&m_sparkQuads, {&ImgEff00, kPrioFieldGlow, false, true});
    m_hitHook.Add(&m_hitQuads, {&ImgEff03, kPrioFieldGlow, true, true});
}

int32_t VelnoVaro::RingLayerCount(int32_t t) {
    if (t <= 10) return 5;
    if (t == 11) return 4;
    if (t == 12) return 3;
    return 2;
}

// The outer layers close in from outside, each one frame behind the one before: at frame 5 layer 1
// has 1 + 0.2 * 6 = 2.2 and layer 2 has 2.4.
float VelnoVaro::RingLayerScale(int32_t t, int32_t k) {
    if (k == 0) return t < 10 ? float(10 - t) / 10.0f : 1.0f;
    const int32_t d = t - k;
    return d < 10 ? 1.0f + 0.2f * float(10 - d) : 1.0f;
}

void VelnoVaro::HandleDraw(int32_t arg) {
    if (m_visible) {
        DrawModel();
        if (Variant().summoningRings) DrawRings();
    }
    // Tested apart from the familiar, since after an early release the ring outlasts the model.
    if (m_summonRing.active) DrawSummonRing();
    SendToChildren(EVENT_DRAW, arg);
}

void VelnoVaro::DrawModel() {
    if (m_modelBound)
        OspelModel::Texture(m_model.GetRootFrame(), SGpTexRef{Variant().texture[m_side], 0},
                            &m_modelTextured);
    SMatrix& m = *m_modelNode.GetMatrix();
    QuatRotateToMatrix(&m, &kModelLean, &kAxisZ, m_facing, 1);
    // Scaling the columns stretches the model along the world's axes, not its own, so a release
    // pulls it along the field's height whichever way it is turned. The translation is set
    // afterwards and stays unscaled.
    for (int32_t r = 0; r < 3; ++r) {
        m.m[r][0] *= m_scaleX;
        m.m[r][1] *= m_scaleY;
        m.m[r][2] *= m_scaleX;
    }
    m.SetTranslation(m_position.x, m_position.y, m_position.z);
    m_colourPacket.SetColorV(&m_modelColour);
    // Entry order is draw order within the bucket: tint, model, black tint, additive blending,
    // then this object. Draw thus finds the node matrices of this frame and its blades are blended
    // additively; blending is switched off last for what follows.
    m_colourPacket.EntryPrio(kPrioFieldSolid);
    m_facingNode.Draw(kPrioFieldSolid, &m_modelNode);
    m_blackPacket.EntryPrio(kPrioFieldSolid);
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldSolid);
    static_cast<SGpObj*>(this)->EntryPrio(kPrioFieldSolid);
    GetBlendPacket(kGpBlendOff)->EntryPrio(kPrioFieldSolid);
}

void VelnoVaro::DrawRings() {
    const int32_t c = m_attackCycle;
    // Rises from 75 at count 0 to 255 at 60 and falls back to 75 at 120, so the cycle closes
    // without a jump.
    float a = c < 60 ? float(75 + 3 * c) : float(75 + 3 * (120 - c));
    GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioFieldBlend);
    if (m_t <= 10 && !IsPaused()) m_ringSpin += 0.02f;
    // The summoning place, not m_position: the rings stay while the familiar hunts.
    const SVec4 at(m_anchor.x, m_anchor.y, 0.0f, 0.0f);
    for (int32_t k = 0; k < RingLayerCount(m_t); ++k) {
        // Applied inside the loop, so it compounds from layer to layer: at frame 5 a starting 75
        // becomes 37.5 for layer 0 and 18.75 for layer 1.
        if (m_t < 10) a = a * float(m_t) / 10.0f;
        const SGpCell* cell = &VelnoVaroCells[2 * m_side + (k ? 1 : 0)];
        DrawCellQuad(&m_ringQuad[k], cell, 1.0f, 1.0f, 1.0f, a / 255.0f);
        SMatrix& m = *m_ringWorld[k].GetMatrix();
        const float s = RingLayerScale(m_t, k);
        if (k == 0) {
            m.SetRotationPreset(1);
            ScaleRows(m, s);
            m.SetTranslation(at.x, at.y, at.z);
        } else {
            const float angle = float(m_t) / 360.0f + m_ringSpin - float(k - 1) * 0.02f;
            SVec4 q;
            QuatFromAxisAngle(&q, 0.0f, 0.0f, 1.0f, angle - std::trunc(angle));
            const SVec4 scale(s, s, s, 1.0f);
            QuatScaleToMatrix(&m, &scale, &q, &at);
        }
        m_ringWorld[k].EntryPrio(kPrioFieldBlend);
        EntryCellPrim(&m_ringQuad[k], cell, kPrioFieldBlend);
    }
    GetTransformPacket(1)->EntryPrio(kPrioFieldBlend);
    Game::Instance()->GetDrawState(kPrioFieldBlend)->EntryPrio(kPrioFieldBlend);
}

void VelnoVaro::AnimateSummonRing() {
    VelnoSummonRing& ring = m_summonRing;
    const int32_t u = m_t - 10;
    // The step loses a tenth each frame, so the growth levels off towards 0.4 / (1 - 0.9) = 4 and
    // s towards about 1.72. The turn is taken from s and slows down with it.
    m_ringGrowth += m_ringStep;
    m_ringStep *= 0.9f;
    const float s = m_ringGrowth * 0.4296875f;
    SVec4 tilt;
    QuatFromAxisAngle(&tilt, 1.0f, 0.0f, 0.0f, 0.3203125f);
    SMatrix& m = *ring.node.GetMatrix();
    QuatRotateToMatrix(&m, &tilt, &kAxisZ, s * -80.0f * 200.0f / 65536.0f, 1);
    ScaleRows(m, s);
    m.SetTranslation(ring.position.x, ring.position.y, ring.position.z);
    ring.blend.SetFactor(u < 22 ? 1.0f : float(38 - u) / 16.0f);
}

void VelnoVaro::DrawSummonRing() {
    VelnoSummonRing& ring = m_summonRing;
    OspelModel::Texture(&ring.node, SGpTexRef{&ImgEff06, 0}, &ring.textured);
    GetBlendPacket(kGpBlendAlpha)->EntryPrio(kPrioFieldBlend);
    GetZModePacket(kGpDepthAlwaysNoWrite)->EntryPrio(kPrioFieldBlend);
    ring.blend.EntryPrio(kPrioFieldBlend);
    ring.node.EntryPrio(kPrioFieldBlend);
    EnterPriorityState(kPrioFieldBlend);
}

void VelnoVaro::Draw() {
    if (m_attackMotion && m_phase != kReleasing) {
        BuildBlades();
        // The blade points are world coordinates.
        GetTransformPacket(1)->Draw();
        m_bladePrim[0].Draw();
        if (Variant().bladeCount > 1) m_bladePrim[1].Draw();
    }
    if (m_phase == kSeek || m_phase == kStrike || m_phase == kHover) {
        // The trail goes into another bucket, which must still be ahead in the frame's drawing to
        // show the strip just built.
        BuildTrail();
        const SGpCell& cell = VelnoVaroMarkCells[m_side];
        if (SGpObj_Texture* texture = cell.texture.GetTexture()) texture->EntryPrio(kPrioFieldGlow);
        GetTransformPacket(1)->EntryPrio(kPrioFieldGlow);
        m_trailPrim.EntryPrio(kPrioFieldGlow);
    }
}

const SMatrix* VelnoVaro::Recorded(int32_t node) {
    SGpFrame* frame = m_modelBound ? m_model.GetFrame(node) : nullptr;
    return frame ? frame->GetWorldMatrix() : nullptr;
}

void VelnoVaro::BuildBlades() {
    // While paused the strips keep their last vertices and are drawn again unchanged.
    if (IsPaused()) return;
    const VelnoVaroVariant& v = Variant();
    const SMatrix* first = Recorded(v.recorded[0]);
    const SMatrix* second = v.bladeCount > 1 ? Recorded(v.recorded[1]) : first;
    if (!first || !second) return;
    VelnoBladeSample* sample = m_blades.TakeFront();
    if (!sample) return;
    // Variant 1's blade runs along its node's z axis, variant 0's two back along their y.
    const int32_t row = v.bladeCount > 1 ? 1 : 2;
    const float length = v.bladeCount > 1 ? -20.0f : 25.0f;
    const SMatrix* nodes[2] = {first, second};
    for (int32_t b = 0; b < 2; ++b) {
        const float(*m)[4] = nodes[b]->m;
        SVec4& root = sample->p[2 * b];
        SVec4& tip = sample->p[2 * b + 1];
        // Kept relative to the familiar, and m_position is added back when the strip is built, so
        // older samples travel with it and the strip shows the swing rather than the flight.
        root = SVec4(m[3][0] - m_position.x, m[3][1] - m_position.y, m[3][2] - m_position.z, 0.0f);
        tip = SVec4(root.x + length * m[row][0], root.y + length * m[row][1],
                    root.z + length * m[row][2], 0.0f);
    }
    const int32_t points = 2 * v.bladeCount;
    Smooth(m_blades, points, [](VelnoBladeSample* s) { return s->p; });
    for (int32_t b = 0; b < v.bladeCount; ++b) {
        SGpObj_Prim& prim = m_bladePrim[b];
        Empty(prim);
        m_blades.ForEach([&](VelnoBladeSample* s) {
            const SVec4& root = s->p[2 * b];
            const SVec4& tip = s->p[2 * b + 1];
            prim.SetPosition(root.x + m_position.x, root.y + m_position.y, root.z + m_position.z);
            prim.SetColorV(&v.bladeRoot[m_side]);
            prim.NextVertex();
            prim.SetPosition(tip.x + m_position.x, tip.y + m_position.y, tip.z + m_position.z);
            prim.SetColorV(&v.bladeTip[m_side]);
            prim.NextVertex();
        });
        prim.ClosePrim();
    }
    DropOldest(m_blades, kMaxBladeSamples);
}

void VelnoVaro::BuildTrail() {
    if (IsPaused()) return;
    const VelnoVaroVariant& v = Variant();
    const SMatrix* a = Recorded(v.recorded[v.recordedCount - 2]);
    const SMatrix* b = Recorded(v.recorded[v.recordedCount - 1]);
    if (!a || !b) return;
    VelnoTrailSample* sample = m_trail.TakeFront();
    if (!sample) return;
    // The midpoint between the two nodes. Unlike a blade point it is not moved along with the
    // familiar, so the trail marks its path.
    sample->point = SVec4(0.5f * (a->m[3][0] + b->m[3][0]), 0.5f * (a->m[3][1] + b->m[3][1]),
                          0.5f * (a->m[3][2] + b->m[3][2]), 0.0f);
    if (m_trail.Count() > 1) Smooth(m_trail, 1, [](VelnoTrailSample* s) { return &s->point; });
    RibbonPoint points[kTrailSamples];
    const int32_t count = TrailRibbon(m_trail, points);
    Empty(m_trailPrim);
    BuildRibbonStrip(points, count, &m_trailPrim, 0);
    DropOldest(m_trail, kMaxTrailSamples);
}

// Width and alpha follow the sample's age i, which also counts samples passed over, so leaving
// some out does not change the taper. With 10 samples the newest gets width 14 and alpha 10 * 255
// / 32 = 79, the oldest 1.4 and 7. BuildTrail holds 31 samples at most, which keeps the alpha at
// 247 or less.
int32_t VelnoVaro::TrailRibbon(LiveList<VelnoTrailSample>& trail, RibbonPoint* points) {
    const int32_t n = trail.Count();
    if (n == 0) return 0;
    int32_t count = 0, i = 0;
    const float z = trail.Head()->point.z;
    trail.ForEach([&](VelnoTrailSample* s) {
        const SVec4& p = s->point;
        // Compared with the last point taken, not with the last sample, so slow movement adds up
        // until it passes 2 units on one axis.
        const bool near = count > 0 && std::fabs(p.x - points[count - 1].x) <= kTrailStep &&
                          std::fabs(p.y - points[count - 1].y) <= kTrailStep;
        if (!near && count < kTrailSamples)
            points[count++] = {p.x, p.y, z, float(n - i) * kTrailWidth,
                               static_cast<uint32_t>(float(n - i) * 255.0f / 32.0f)};
        ++i;
    });
    return count;
}

void VelnoVaro::ClearBlades() {
    // Draw sends the strips even when BuildBlades returns early, so the old vertices must be taken
    // out of the draw as well as the samples freed.
    for (SGpObj_PrimD& blade : m_bladePrim)
        blade.SetDrawCount(0);
    m_blades.FreeAll();
}

void VelnoVaro::ClearTrail() {
    // Called on each update of settled hovering, so no trail builds up while the familiar only
    // bobs in place.
    m_trailPrim.SetDrawCount(0);
    m_trail.FreeAll();
}
