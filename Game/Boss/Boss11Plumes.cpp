// The mid-boss's two jet plumes, rebuilt from the nozzles' recent positions while the
// draw list runs, and the exhaust puffs it throws off late in its entrance.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss11Part.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"

#include <algorithm>

namespace {

// The puffs' cells: the smoke sequence.
const SGpFrameEntry* PuffFrames() {
    return PieceSeq;
}

// The colour of each quad's outer edge. With every channel at zero, a quad fades sideways from its
// coloured line to nothing.
const SVec4 kClear(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

// Starts the plumes in steady burning: a timer of -1 means no shrink is under way, and 80 is the
// full size that DrawPlumes later shrinks from.
void Boss11::ResetPlumes() {
    m_plumePool.Resize(kPlumePoints);
    m_plumePrim.AllocVertices(kPlumeVertices);
    m_plumePrim.SetDrawCount(0);
    m_plumeTimer = -1;
    m_plumeWidth = 80.0f;
}

void Boss11::EmptyPlume(int32_t w) {
    // The loop ends only because deleting a point also takes it off its list, so the head is read
    // afresh each time.
    while (SNode* n = m_plumeLists[w].GetHead())
        delete static_cast<PlumePoint*>(n);
}

bool Boss11::PlumeTiedPartBroken(int32_t w) const {
    const Boss11Part* part = m_parts[w == 1 ? 4 : 5];
    return part && part->GetState() >= Boss11Part::kBreaking;
}

void Boss11::DrawPlumes() {
    const Game* game = Game::Instance();
    // Leaving before the draw count is cleared keeps the last geometry during a pause, and no
    // point is added or aged.
    if (game->IsPaused()) return;
    m_plumePrim.SetDrawCount(0);
    m_plumePrim.SetCursor(0, 0);
    // The timer selects the stage: negative burns steadily, 0 to kPlumeShrinkFrames shrinks the
    // width from 80 to 0, and beyond that nothing is built, so the cleared primitive stays empty.
    // The cores go first because they add and age the points the ribbons read.
    if (m_plumeTimer < 0) {
        BuildPlumeCores();
        BuildPlumeRibbons();
    } else if (m_plumeTimer <= kPlumeShrinkFrames) {
        m_plumeWidth = Lerp(
            80.0f, 0.0f, static_cast<float>(m_plumeTimer) / static_cast<float>(kPlumeShrinkFrames));
        BuildPlumeCores();
        BuildPlumeRibbons();
        ++m_plumeTimer;
    }
}

// One quad as a strip of four: a, its side copy dx across, b, its side copy.
void Boss11::PlumeQuad(const SVec4& a, const SVec4& ca, const SVec4& b, const SVec4& cb, float dx) {
    SGpObj_PrimD& prim = m_plumePrim;
    if (prim.GetCurVertex() + 4 > prim.GetVertexCount()) return;
    prim.SetPosition(a.x, a.y, a.z);
    prim.SetColorV(&ca);
    prim.NextVertex();
    prim.SetPosition(a.x + dx, a.y, a.z);
    prim.SetColorV(&kClear);
    prim.NextVertex();
    prim.SetPosition(b.x, b.y, b.z);
    prim.SetColorV(&cb);
    prim.NextVertex();
    prim.SetPosition(b.x + dx, b.y, b.z);
    prim.SetColorV(&kClear);
    prim.NextVertex();
    prim.ClosePrim();
}

void Boss11::BuildPlumeCores() {
    const SVec4 hot(1.0f, 1.0f, 1.0f, 0.5f), blue(0.0f, 0.0f, 1.0f, 0.0f);
    for (int32_t w = 0; w < 2; ++w) {
        SList& list = m_plumeLists[w];
        // A broken part puts out its plume at once, without the shrink. The emptied list then
        // leaves the ribbons nothing to draw either.
        if (m_plumeWidth <= 0.0f || PlumeTiedPartBroken(w)) {
            EmptyPlume(w);
            continue;
        }
        // The newest point goes to the head, so the list runs from new to old. When the pool has
        // none left, the plume gets no new point this frame.
        if (PlumePoint* point = m_plumePool.Alloc()) {
            point->age = 0;
            point->pos = NodePosition(kNodePlume + w);
            list.PushFront(point);
        }
        for (SNode* n = list.GetHead(); n;) {
            // Read before the point can be deleted. A new point leaves this pass with age 1, which
            // is why the ribbons subtract 1 from the age.
            SNode* next = n->GetNext();
            auto* p = static_cast<PlumePoint*>(n);
            if (p->age > kPlumeLife)
                delete p;
            else
                ++p->age;
            n = next;
        }
        if (list.GetCount() < 2) continue;
        const SVec4 h = static_cast<PlumePoint*>(list.GetHead())->pos;
        const SVec4 t = static_cast<PlumePoint*>(list.GetTail())->pos;
        const float n = static_cast<float>(list.GetCount());
        // Drawn and not used: the draw keeps the shared sequence in step.
        (void)RandSigned();
        // The sideways spread depends on the boss's scale alone; m_plumeWidth sets the length down
        // the screen.
        const float d = 6.0f * m_scale;
        for (int32_t k = 0; k < 2; ++k) {
            const float s = k == 0 ? 1.0f : -1.0f;
            // The core grows with the number of points: 10 points at width 80 reach 800 below the
            // nozzle, and the second quad three quarters of that, 600. The far end takes the
            // oldest point's x, so the core trails a boss that moves sideways.
            const SVec4 far(t.x, h.y + n * m_plumeWidth, h.z, 1.0f);
            PlumeQuad(h, hot, far, blue, s * d);
            const SVec4 near(t.x, h.y + n * (m_plumeWidth - m_plumeWidth / 4.0f), h.z, 1.0f);
            PlumeQuad(h, hot, near, blue, s * d);
        }
    }
}

void Boss11::BuildPlumeRibbons() {
    const float a = 15.0f * m_plumeWidth / 80.0f, b = 20.0f * m_plumeWidth / 80.0f;
    const float d = 6.0f * m_scale;
    for (int32_t w = 0; w < 2; ++w) {
        SList& list = m_plumeLists[w];
        if (m_plumeWidth <= 0.0f) {
            EmptyPlume(w);
            continue;
        }
        if (list.GetCount() < 2) continue;
        for (SNode* n = list.GetHead(); n && n->GetNext(); n = n->GetNext()) {
            const auto* P = static_cast<PlumePoint*>(n);
            const auto* Q = static_cast<PlumePoint*>(n->GetNext());
            const float f = static_cast<float>(kPlumeLife - P->age) / 19.0f;
            const float g = static_cast<float>(kPlumeLife - Q->age) / 19.0f;
            const SVec4 cp(f, f, 1.0f, 0.5f * f), cq(g, g, 1.0f, 0.5f * g);
            for (int32_t k = 0; k < 2; ++k) {
                const float s = k == 0 ? 1.0f : -1.0f;
                for (float drop : {a, b}) {
                    // A point is drawn below where the nozzle was: at age 11 it has fallen 10
                    // times the drop, 150 or 200 at full width. At age 1 it sits on the nozzle.
                    const SVec4 p(P->pos.x, P->pos.y + static_cast<float>(P->age - 1) * drop,
                                  P->pos.z, 1.0f);
                    const SVec4 q(Q->pos.x, Q->pos.y + static_cast<float>(Q->age - 1) * drop,
                                  Q->pos.z, 1.0f);
                    PlumeQuad(p, cp, q, cq, s * d);
                }
            }
        }
    }
}

ExhaustPuff* Boss11::SpawnPuff(const SVec4* position, const SVec4* velocity, const SVec4* drift,
                               float scale0, float scale1, float damping) {
    ExhaustPuff* puff = m_puffPool.Alloc();
    if (!puff) return nullptr;
    Game* game = Game::Instance();
    SGpSpriteBatch* batch = game->GetSpriteBatch(kPrioFieldBlend);
    puff->sprite = batch ? batch->AddRequest() : nullptr;
    puff->frameSeq.Init(PuffFrames());
    puff->velocity = *velocity;
    puff->drift = *drift;
    puff->scale0 = scale0;
    puff->scale1 = scale1;
    puff->damping = damping;
    puff->frames = 0;
    puff->phase = 0;
    // A puff without a sprite is given up before it joins m_puffList, so UpdatePuffs can use the
    // sprite without a test.
    if (!puff->sprite) {
        delete puff;
        return nullptr;
    }
    PrimEntryA& s = *puff->sprite;
    s.cell = reinterpret_cast<const SGpCell*>(puff->frameSeq.GetFrame());
    s.position = *position;
    s.scale = SVec2(scale0, scale0);
    s.colour = SVec4(0.72f, 0.75f, 0.9f, 0.0f);
    s.rotation = RandUnit();
    m_puffList.PushBack(puff);
    return puff;
}

void Boss11::UpdatePuffs() {
    for (SNode* n = m_puffList.GetHead(); n;) {
        SNode* next = n->GetNext();
        auto* puff = static_cast<ExhaustPuff*>(n);
        PrimEntryA& s = *puff->sprite;
        puff->frameSeq.Advance(1.0f);
        s.cell = reinterpret_cast<const SGpCell*>(puff->frameSeq.GetFrame());
        SVec4& v = puff->velocity;
        v.x *= puff->damping;
        v.y *= puff->damping;
        v.z *= puff->damping;
        s.position.x += v.x;
        s.position.y += v.y;
        s.position.z += v.z;
        s.position.x += puff->drift.x;
        s.position.y += puff->drift.y;
        s.position.z += puff->drift.z;
        if (puff->phase == 0) {
            const float k = Lerp(puff->scale0, puff->scale1,
                                 std::min(static_cast<float>(puff->frames) / 20.0f, 1.0f));
            s.scale = SVec2(k, k);
            // Phase 0 ends once the damped velocity is no faster than the constant drift: from 10
            // at damping 0.9 against a drift of 1, that is the 22nd update, at about 0.985. A puff
            // that slows within its 20 frames of growth keeps the scale it has reached.
            if (VecDot3(v, v) - VecDot3(puff->drift, puff->drift) <= 0.0f) {
                puff->phase = 1;
                puff->frames = 0;
            }
        }
        // Not an else: the frame that ends phase 0 already sets 0.4, and 50 frames later the value
        // is 0 and the puff is deleted.
        if (puff->phase == 1) {
            const float o = Lerp(0.4f, 0.0f, static_cast<float>(puff->frames) / 50.0f);
            if (o <= 0.0f) {
                delete puff;
                n = next;
                continue;
            }
            s.colour.w = o;
        }
        ++puff->frames;
        n = next;
    }
}
