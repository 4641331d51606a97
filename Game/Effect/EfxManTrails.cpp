// Ribbon trails: a band of textured quads through the points their owner feeds, newest
// first, narrowed at every rebuild so that the older part tapers off; transparent at its
// newest and oldest edges.
#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

// Keeps the points of each trail and turns them into a strip of quads. The owner feeds points to
// the front of the list, the update rebuilds the strip with a pair of edge vertices per point, and
// the draw enters it. A trail with fewer than two points is neither rebuilt nor drawn.
void EfxTrail::AddPoint(const SVec4* position, float halfWidth, const SGpCell* cell) {
    const EfxTrailPoint point{*position, halfWidth, cell};
    if (points.empty()) {
        points.push_back(point);
        return;
    }
    if (int32_t(points.size()) > maxPoints) points.erase(points.begin() + maxPoints);
    points.insert(points.begin(), point);
}

void EfxTrail::ComputeEdge(int32_t i, SVec4 out[2]) const {
    const int32_t n = int32_t(points.size());
    auto dir = [this](int32_t from, int32_t to) {
        const SVec4& a = points[size_t(from)].position;
        const SVec4& b = points[size_t(to)].position;
        return AngleTurns(b.y - a.y, b.x - a.x);
    };
    float theta;
    // The end points look from older to newer and add a quarter turn, while inner points look from
    // newer to older and subtract one. Both give the same side, so the band does not twist.
    if (i <= 0) {
        i = 0;
        theta = dir(1, 0) + 0.25f;
    } else if (i >= n - 1) {
        i = n - 1;
        theta = dir(n - 1, n - 2) + 0.25f;
    } else {
        // The bisector of the two segment directions.
        const float alpha = dir(i - 1, i);
        float delta = dir(i, i + 1) - alpha;
        // Wraps the bend to the short way round: directions 0.45 and -0.45 differ by -0.9, which
        // becomes 0.1.
        if (delta >= 0.5f)
            delta -= 1.0f;
        else if (delta < -0.5f)
            delta += 1.0f;
        theta = alpha - 0.25f + delta / 2.0f;
    }
    const float w = points[size_t(i)].halfWidth;
    const float cx = CosTurn(theta) * w, sy = SinTurn(theta) * w;
    out[0] = out[1] = points[size_t(i)].position;
    out[0].x += cx, out[0].y += sy;
    out[1].x -= cx, out[1].y -= sy;
}

EfxTrail* EfxMan::SpawnTrail(const EfxTrailSpawn& a) {
    EfxTrail* t = TakeRecord(m_trails);
    if (!t) return nullptr;
    t->maxPoints = a.maxPoints;
    t->widthDecay = a.widthDecay;
    t->edgeOpacity = 1.0f;
    t->points.clear();
    t->points.reserve(size_t(a.maxPoints > 0 ? a.maxPoints + 1 : 1));
    // The list holds at most maxPoints + 1 points, which need maxPoints quads.
    t->strip.Alloc(a.maxPoints);
    t->strip.SetDrawCount(0);
    return t;
}

void EfxMan::UpdateTrails() {
    m_trails.ForEach([](EfxTrail* t) {
        const int32_t n = int32_t(t->points.size());
        if (n < 2) return;
        SGpObj_PrimDTQuadV& strip = t->strip;
        strip.SetDrawCount(n - 1);
        strip.SetCursor(0, 0);
        SVec4 e[2];
        t->ComputeEdge(0, e);
        // Narrowed only after its edge is computed, so a new point is first drawn at full width:
        // 10 with decay 0.9 gives 10, 9, then 8.1.
        t->points[0].halfWidth *= t->widthDecay;
        float c = 0.0f;
        auto vertex = [&](const SVec4& at, const SVec2& uv) {
            strip.SetColor(1.0f, 1.0f, 1.0f, c);
            strip.SetPosition(at.x, at.y, at.z);
            strip.SetTexCoordV(&uv);
            strip.NextVertex();
        };
        for (int32_t k = 0; k <= n - 2; ++k) {
            const SVec2* uv = t->points[size_t(k)].cell->uv;
            // This pair is the previous quad's far edge with the same opacity, so neighbouring
            // quads join without a gap.
            vertex(e[0], uv[0]);
            vertex(e[1], uv[1]);
            t->ComputeEdge(k + 1, e);
            t->points[size_t(k + 1)].halfWidth *= t->widthDecay;
            // With two points both edges are transparent; with three only the middle one shows.
            c = k == n - 2 ? 0.0f : t->edgeOpacity;
            vertex(e[0], uv[2]);
            vertex(e[1], uv[3]);
        }
    });
}

void EfxMan::DrawTrails() {
    // The default priority stays at 3 afterwards.
    if (SGpMan* gp = GetGpMan()) gp->SetDefaultPriority(kPrioNearAdd);
    GetTransformPacket(1)->Entry();
    m_trails.ForEach([](EfxTrail* t) {
        if (t->points.size() < 2) return;
        // The newest point's texture serves the whole strip, so all cells of a trail should share
        // one texture.
        if (SGpObj* texture = t->points[0].cell->texture.GetTexture()) texture->Entry();
        t->strip.Entry();
    });
}
