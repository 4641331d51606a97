/*
 * Draws the glows queued since the last draw. Append takes a kind and a matrix; Draw sets texture
 * and blending once, draws the entries in order, adds the trail sprites and empties the queue.
 * Build has to run first, as it makes the shapes, rays and sparkles that DrawEntry uses. Two sets
 * of sprites outlive a frame: trails are added by DropTrails, then faded and deleted by
 * DrawTrailSprites, while the fixed set of sparkles is moved and restarted by StepSparkleSprites.
 */
#include "Game/Effect/EffectMeshList.h"

#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpShape.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

namespace {

// Shape n of the table is row n - 1: ring strips from colour c0 at radius r0, depth z0 to
// c1 at r1, z1 (the camera looks along +z); three families of a flat disc, a cone one unit
// deep and a funnel of two bands.
struct ShapeRow {
    float r0, r1, z0, z1;
    SVec4 c0, c1;
    int32_t n;
};
constexpr SVec4 kWhite{1.0f, 1.0f, 1.0f, 0.85f}, kYellow{1.0f, 1.0f, 0.5f, 0.85f};
constexpr SVec4 kBlueRim{0.0f, 0.25f, 1.0f, 0.15f}, kBlueClear{0.0f, 0.25f, 1.0f, 0.0f};
constexpr SVec4 kBlueBand{0.0f, 0.25f, 1.0f, 0.85f};
constexpr SVec4 kOrangeRim{1.0f, 0.25f, 0.0f, 0.15f}, kOrangeBand{1.0f, 0.25f, 0.0f, 0.85f};
constexpr ShapeRow kShapes[EffectMeshList::kShapeCount] = {
    {0.0f, 1.0f, 0.0f, 0.0f, kWhite, kBlueRim, 8},
    {0.0f, 1.0f, 1.0f, 0.0f, kWhite, kBlueRim, 8},
    {0.0f, 1.0f, 0.0f, 0.0f, kWhite, kBlueClear, 8},
    {0.0f, 1.0f, 1.0f, 0.0f, kWhite, kBlueClear, 8},
    {0.5f, 0.75f, 1.0f, 0.0f, kBlueRim, kWhite, 8},
    {0.75f, 1.0f, 0.75f, 0.0f, kBlueRim, kBlueBand, 8},
    {0.0f, 1.0f, 0.0f, 0.0f, kWhite, kOrangeRim, 8},
    {0.0f, 1.0f, 1.0f, 0.0f, kWhite, kOrangeRim, 8},
    {0.1f, 0.75f, 1.0f, 0.0f, kOrangeRim, kWhite, 6},
    {0.25f, 1.0f, 0.75f, 0.0f, kOrangeRim, kOrangeBand, 6},
    {0.0f, 1.0f, 0.0f, 0.0f, kYellow, kOrangeRim, 6},
    {0.0f, 1.0f, 1.0f, 0.0f, kYellow, kOrangeRim, 6},
    {0.1f, 0.75f, 1.0f, 0.0f, kOrangeRim, kYellow, 6},
    {0.25f, 1.0f, 0.75f, 0.0f, kOrangeRim, kOrangeBand, 6},
};

// The flat disc and the cone of the billboard kinds 0..5, by kind / 2.
constexpr int32_t kFamilyDisc[3] = {1, 7, 11};
constexpr int32_t kFamilyCone[3] = {2, 8, 12};

// 1 - (f mod 3) x step: the glows flicker between three sizes.
float Pulse(int32_t f, float step) {
    // A step of 0.075 gives the sizes 1, 0.925 and 0.85 in turn.
    return 1.0f - float(f % 3) * step;
}

const SMatrix kIdentity = SMatrix::FromPreset(1);

} // namespace

EffectMeshList::~EffectMeshList() {
    ReleaseSprites();
}

void EffectMeshList::ReleaseSprites() {
    for (PrimEntryA*& r : m_sparkles) {
        delete r;
        r = nullptr;
    }
    // The loop ends only because a deleted request leaves the batch's list, which brings the next
    // one to the head.
    while (SNode* r = m_trailBatch.GetRequests()->GetHead())
        delete r;
}

void EffectMeshList::Build() {
    for (int32_t i = 0; i < kShapeCount; ++i) {
        const ShapeRow& r = kShapes[i];
        SGpShape(&m_shapes[i].GetPrim()).BuildRing(r.r0, r.r1, r.z0, r.z1, &r.c0, &r.c1, r.n);
    }

    // Eight thin kites from the centre: four wide faint rays reaching 1.15 every way, four
    // thin bright ones reaching 1.15 up and down but 1.0 across.
    if (m_starRays.Alloc(8) == 0) {
        m_starRays.SetCursor(0, 0);
        auto vertex = [&](float x, float y, float z, float a) {
            m_starRays.SetColor(1.0f, 1.0f, 1.0f, a);
            m_starRays.SetPosition(x, y, z);
            m_starRays.NextVertex();
        };
        for (int32_t set = 0; set < 2; ++set) {
            const bool wide = set == 0;
            const float w = wide ? 0.04f : 0.005f;
            const float edge = wide ? 0.0f : 0.25f;
            for (int32_t k = 0; k < 4; ++k) {
                // Angles are in turns, so the rays are a quarter turn apart. For k = 1 the sine is
                // 1 and the cosine 0: a wide ray has its tip at (0, 1.15) and its side corners at
                // (0.04, 0) and (-0.04, 0).
                const float a = 0.25f * float(k);
                const float s = SinTurn(a), c = CosTurn(a);
                vertex(w * s, -w * c, 0.0f, edge);
                vertex(0.0f, 0.0f, wide ? 0.025f : 0.05f, wide ? 0.0f : 0.75f);
                vertex(wide ? 1.15f * c : c, 1.15f * s, 0.0f, wide ? 0.15f : 0.25f);
                vertex(-w * s, w * c, 0.0f, edge);
            }
        }
    }

    // Lets Build run again: the sprites of an earlier call are deleted before their pointers are
    // overwritten.
    ReleaseSprites();
    const SGpCell* cell = &EfxMeshCells[0];
    for (int32_t i = 0; i < kSparkleCount; ++i) {
        PrimEntryA* r = m_sparkleBatch.AddRequest();
        // The four numbers are drawn before the request is checked, so each sparkle uses up the
        // same count of draws even if it gets no sprite.
        const float a = RandUnit();
        const float d = RandUnit();
        const float life = RandUnit();
        const float depth = RandUnit();
        // x, y and z are the offset at full life and w is the life left, from 1 down to 0. Random
        // first lives keep the sparkles from restarting all at once.
        m_sparkleState[i] = SVec4(d * CosTurn(a), d * SinTurn(a), depth, life);
        m_sparkles[i] = r;
        if (!r) continue;
        r->rotation = 0.0f;
        r->scale = SVec2(2.0f, 2.0f);
        r->colour = SVec4(0.5f, 0.75f, 1.0f, 1.0f);
        r->cell = cell;
        r->billboard = 1;
    }
}

void EffectMeshList::Append(uint32_t kind, SMatrix* matrix) {
    // Only the pointer is kept, so the matrix must stay in place and unchanged until Draw has used
    // it.
    m_entries.push_back({kind, matrix});
}

void EffectMeshList::Draw() {
    // The glows stand in their frame-0 state while the game stands still.
    int32_t f = 0;
    Game* game = Game::Instance();
    // The mask clears the top bit and so keeps f from being negative, which the remainders taken
    // from it rely on.
    if (!game->IsContinuePhase() && !game->IsTimeStopped() && !game->IsPaused())
        f = int32_t(game->GetFrameCount() & 0x7FFFFFFFu);
    if (SRsc_Image_Ex* efx = SGpTexRef{&ImgEfx, 0}.GetImage()) GpSetTexture(efx, 0);
    GpSetBlendMode(kGpBlendAdditive, 0.5f);
    for (const EffectMeshEntry& e : m_entries)
        DrawEntry(e, f);
    // Runs even when nothing was queued, so that trails dropped earlier go on fading.
    DrawTrailSprites();
    m_entries.clear();
}

void EffectMeshList::DrawEntry(const EffectMeshEntry& e, int32_t f) {
    // Works on a copy, so that the scaling does not reach the matrix of the caller.
    SMatrix m = *e.matrix;
    // The scale is applied to m itself, so successive calls multiply.
    auto place = [&](float s) {
        m.PreScale(s, s, s);
        GpSetWorldView(&m);
    };
    auto shapes = [&](int32_t a, int32_t b) {
        Shape(a).Draw();
        Shape(b).Draw();
    };
    switch (e.kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        place(Pulse(f, 0.075f));
        // The odd kind of each pair gets the disc as well: kind 3 draws shapes 7 and 8, kind 2
        // only shape 8.
        if (e.kind & 1) Shape(kFamilyDisc[e.kind / 2]).Draw();
        Shape(kFamilyCone[e.kind / 2]).Draw();
        break;
    case 6: {
        const float s = Pulse(f, 0.15f);
        m.PreScale(s, s, s);
        // A turn is 65536 units, so 128 a frame closes the circle after 512 frames. The product is
        // unsigned because a large f would overflow a signed one; wrapping at 32 bits leaves the
        // angle right.
        m.RotateZFixed(int32_t(uint32_t(f) * 128u)); // f / 512 turn
        // Brings the star one unit nearer to the camera.
        m.m[3][2] -= 1.0f;
        GpSetWorldView(&m);
        m_starRays.Draw();
        break;
    }
    case 7:
        place(Pulse(f, 0.04f));
        Shape(5).Draw();
        // A factor of 1 keeps the pulse already in m, so shape 6 has the same size as shape 5.
        place(1.0f);
        Shape(6).Draw();
        break;
    case 8:
        place(Pulse(f, 0.15f));
        shapes(9, 10);
        break;
    case 9:
        place(Pulse(f, 0.15f));
        shapes(13, 14);
        break;
    case 10: {
        // Saved and put back after the draw, so that the entries behind this one keep their depth
        // mode.
        const uint32_t depth = GpGetDepthMode();
        GpSetDepthMode(kGpDepthAlways);
        GpSetWorldView(&m);
        m_sparkleBatch.Draw();
        GpSetDepthMode(depth);
        break;
    }
    case 11:
    case 12:
        DropTrails(e.matrix->Data(), e.kind == 11 ? 0 : 3);
        break;
    case 13: {
        // A 181-frame breath between 95 % and 100 %.
        const int32_t i = f % 181;
        // i = 0 to 90 grows and 91 to 180 shrinks. The peak is at 90, and 180 ends on the 0.95
        // that 0 starts with, so the wrap makes no jump.
        const float s = i < 91 ? EaseInOutSine(0.95f, 1.0f, float(i) / 90.0f)
                               : EaseInOutSine(1.0f, 0.95f, float(i - 90) / 90.0f);
        place(s);
        shapes(3, 4);
        break;
    }
    default:
        break;
    }
}

void EffectMeshList::DropTrails(const float* points, uint32_t cell) {
    // Two sprites along the path the node moved since its last draw.
    SVec4 q(points[4], points[5], points[6], points[7]);
    // The layout is the one EffectMarker writes: the newest position at 0, the one before it at 4
    // and the size at 8.
    const float size = points[8];
    const float sx = (points[0] - points[4]) / 2.0f, sy = (points[1] - points[5]) / 2.0f,
                sz = (points[2] - points[6]) / 2.0f;
    // The sprites stand at the old position and halfway: a move from x = 0 to 4 puts them at 0 and
    // 2. The new position is left to the next draw, which begins there.
    for (int32_t k = 0; k < 2; ++k) {
        PrimEntryA* r = m_trailBatch.AddRequest();
        if (!r) break;
        r->position = q;
        r->rotation = 0.0f;
        r->scale = SVec2(size, size);
        r->colour = SVec4(0.25f, 0.25f, 0.25f, 1.0f);
        r->cell = &EfxMeshListCells[cell];
        r->billboard = 1;
        q.x += sx, q.y += sy, q.z += sz;
    }
}

void EffectMeshList::DrawTrailSprites() {
    SNode* node = m_trailBatch.GetRequests()->GetHead();
    while (node) {
        // Read before the request may be deleted, as its link is gone afterwards.
        SNode* next = node->GetNext();
        PrimEntryA* r = static_cast<PrimEntryA*>(node);
        // Falls from 1 by 0.05 a draw, so a sprite lasts about 20 draws.
        r->colour.w -= 0.05f;
        if (!(r->colour.w > 0.0f)) delete r;
        node = next;
    }
    // The positions were taken from world-view matrices and are already relative to the camera, so
    // no further transform may be applied.
    GpSetWorldView(&kIdentity);
    GpSetDepthMode(kGpDepthAlways);
    m_trailBatch.Draw();
}

void EffectMeshList::StepSparkleSprites() {
    for (int32_t i = 0; i < kSparkleCount; ++i) {
        SVec4& st = m_sparkleState[i];
        PrimEntryA* r = m_sparkles[i];
        // A full life takes about 100 steps. Meanwhile the sparkle is drawn in to the centre,
        // grows from 2 to 6 and becomes opaque: at 0.5 it is at half its offset, with size 4 and
        // alpha 0.5.
        st.w -= 0.01f;
        if (st.w >= 0.0f) {
            if (!r) continue;
            r->position.x = st.x * st.w;
            r->position.y = st.y * st.w;
            r->position.z = st.z * st.w;
            const float s = Lerp(6.0f, 2.0f, st.w);
            r->scale = SVec2(s, s);
            r->colour.w = 1.0f - st.w;
        } else {
            const float a = RandUnit();
            const float d = RandUnit();
            st.x = d * CosTurn(a);
            st.y = d * SinTurn(a);
            st.z = RandUnit();
            // Adding 1 instead of setting it keeps the remainder, so -0.004 becomes 0.996.
            // Position and alpha follow from the new state at the next step.
            st.w += 1.0f;
            if (r) r->scale = SVec2(2.0f, 2.0f);
        }
    }
}

EffectMeshList* GetEffectMeshList() {
    EfxMan* efx = EfxMan::Instance();
    // Null while there is no EfxMan, which is why the callers test the result.
    return efx ? &efx->MeshList() : nullptr;
}

void BuildEffectMeshes() {
    if (EffectMeshList* list = GetEffectMeshList()) list->Build();
}
