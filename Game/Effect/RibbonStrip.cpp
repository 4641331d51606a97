/*
 * Turns a list of points into six-vertex strips, one per segment, with round fans at the ends and
 * on the outside of bends. BuildRibbonStrip drives it: each Run caps its start point, walks
 * forward over the distinct points and returns the point where it had to cut, which is where the
 * next Run starts. Within a Run the moved inner corner, the kind of join and the bisector pass
 * from one segment to the next, so segments must be taken in order. All fans share one scratch
 * array of ten vertices.
 */
#include "Game/Effect/RibbonStrip.h"

#include "Vrek/Graphic/SMathTurn.h"

#include <cmath>

namespace {

constexpr float kDiagonal = 0.70710677f;
// The unit rim direction at (k + 1) x 45 degrees, for k = 0..7.
constexpr SVec2 kRimSteps[8] = {
    {kDiagonal, kDiagonal},   {0.0f, 1.0f},  {-kDiagonal, kDiagonal}, {-1.0f, 0.0f},
    {-kDiagonal, -kDiagonal}, {0.0f, -1.0f}, {kDiagonal, -kDiagonal}, {1.0f, 0.0f}};
// Where the ribbon turns further than this (the dot product of the two segment vectors,
// not normalised) it is cut; below this cross value it runs straight on.
constexpr float kSharpTurnDot = 0.7f;
// Both limits compare products of the segment lengths: for two 10-pixel segments 0.7 is a cosine
// of 0.007, a turn of about 89.6 degrees, and 0.01 is a sine of 0.0001.
constexpr float kStraightCross = 0.01f;
constexpr float kCutLift = 0.0005f;

void SetColour(StripVertex* v, const SVec4& c) {
    v->r = c.x, v->g = c.y, v->b = c.z, v->a = c.w;
}

// The point's colour; halved takes half the opacity value before it is scaled.
SVec4 PointColour(const RibbonPoint& p, uint8_t colourFlag, bool halved) {
    if (colourFlag) {
        const uint32_t a = (p.colour >> 24) >> (halved ? 1 : 0);
        return SVec4(float(p.colour & 0xFFu) / 255.0f, float((p.colour >> 8) & 0xFFu) / 255.0f,
                     float((p.colour >> 16) & 0xFFu) / 255.0f, float(a) / 255.0f);
    }
    return SVec4(1.0f, 1.0f, 1.0f, float(p.colour >> (halved ? 1 : 0)) / 255.0f);
}

float Length(float x, float y) {
    return SqrtF(x * x + y * y);
}

// The next point after i that does not lie on it (count when there is none): a segment
// of no length has no direction to build edges from.
int32_t NextDistinct(const RibbonPoint* p, int32_t count, int32_t i) {
    int32_t j = i + 1;
    // The test is negated so that a NaN length also counts as no distance and the point is
    // skipped.
    while (j < count && !(Length(p[j].x - p[i].x, p[j].y - p[i].y) > 0.0f))
        ++j;
    return j;
}

StripVertex Placed(const RibbonPoint& p, float nx, float ny, float u, float v) {
    StripVertex s{};
    s.x = p.x + nx * p.halfWidth;
    s.y = p.y + ny * p.halfWidth;
    s.z = p.z;
    s.u = u;
    s.v = v;
    return s;
}

void OnePoint(const RibbonPoint& p, SGpObj_Prim* prim) {
    const float w = p.halfWidth;
    // The whole word is the opacity here, whatever the flag says.
    const float a = float(int32_t(p.colour)) / 255.0f;
    const float corners[4][4] = {
        {-w, -w, 0.0f, 0.0f}, {w, -w, 0.0f, 1.0f}, {-w, w, 1.0f, 0.0f}, {w, w, 1.0f, 1.0f}};
    StripVertex v[4];
    for (int32_t i = 0; i < 4; ++i)
        v[i] = {p.x + corners[i][0],
                p.y + corners[i][1],
                p.z,
                corners[i][2],
                corners[i][3],
                1.0f,
                1.0f,
                1.0f,
                a};
    WriteStripVertices(v, 4, kStripInOrder, prim);
}

// One run from point start to the end of the array, or to the point where it is cut;
// returns that point, or -1 when the run reached the end.
int32_t Run(RibbonPoint* pts, int32_t count, int32_t start, SGpObj_Prim* prim, uint8_t colourFlag,
            StripVertex* scratch) {
    const RibbonPoint& first = pts[start];
    // A distinct point must follow start, or this reads past the array. BuildRibbonStrip checks
    // that for point 0, and a cut is made only where a further distinct point exists.
    const RibbonPoint& second = pts[NextDistinct(pts, count, start)];
    SVec4 colour = PointColour(first, colourFlag, start != 0);
    {
        const SVec3 centre(first.x, first.y, first.z);
        // Going from n to its opposite with rising angle passes behind the ribbon: for travel
        // along +x, from (0, 1) through (-1, 0) to (0, -1).
        const SVec2 n(first.y - second.y, second.x - first.x), back(-n.x, -n.y);
        BuildCapFan(scratch, &centre, &n, &back, first.halfWidth, &colour, prim);
    }
    int32_t join = 0, previousJoin = 0;
    SVec2 mitre(0.0f, 0.0f);
    StripVertex lastE1{}, lastF1{};
    for (int32_t p = start, q = NextDistinct(pts, count, start); q < count;
         p = q, q = NextDistinct(pts, count, q)) {
        const RibbonPoint& P = pts[p];
        const RibbonPoint& Q = pts[q];
        const int32_t r = NextDistinct(pts, count, q);
        const bool more = r < count;
        const float a = Q.x - P.x, b = Q.y - P.y;
        const float c = more ? pts[r].x - Q.x : 0.0f, d = more ? pts[r].y - Q.y : 0.0f;
        const float len = Length(-b, a);
        const float nx = -b / len, ny = a / len;
        // The same mapping as CapRimVertex for n and -n, so the brush's rim runs on from strip to
        // fan. Travel along +x gives e (0, 0.5) and f (1, 0.5).
        const float eu = 0.5f - 0.5f * ny, ev = 0.5f + 0.5f * nx;
        const float fu = 0.5f + 0.5f * ny, fv = 0.5f - 0.5f * nx;
        // After a mitre the inner edge starts at the corner already moved, so neighbouring strips
        // meet. That vertex still has the last segment's texture coordinates, hence the rewrite
        // below.
        StripVertex e0 = join == 1 ? lastE1 : Placed(P, nx, ny, eu, ev);
        StripVertex f0 = join == 2 ? lastF1 : Placed(P, -nx, -ny, fu, fv);
        e0.u = eu, e0.v = ev, f0.u = fu, f0.v = fv;
        StripVertex e1 = Placed(Q, nx, ny, eu, ev);
        StripVertex f1 = Placed(Q, -nx, -ny, fu, fv);
        StripVertex s0 = Placed(P, 0.0f, 0.0f, 0.5f, 0.5f);
        StripVertex s1 = Placed(Q, 0.0f, 0.0f, 0.5f, 0.5f);
        previousJoin = join;
        // 3 is a full end cap, kept for the last segment and for a cut; 0 is no fan; 1 and 2 are
        // bends with e or f on the inner side.
        join = 3;
        bool cut = more && a * c + b * d < kSharpTurnDot;
        SVec2 m(0.0f, 0.0f);
        if (more && !cut) {
            if (AbsF(a * d - c * b) < kStraightCross) {
                join = 0;
            } else {
                const float mlen = Length(-d, c);
                m = SVec2(-d / mlen, c / mlen);
                const SVec2 pv(P.x, P.y), qv(Q.x, Q.y);
                // The inner side's edge point moves to where the two inner edges meet,
                // found on the bisector through Q.
                const float side = a * d > c * b ? 1.0f : -1.0f;
                join = side > 0.0f ? 1 : 2;
                StripVertex& inner = join == 1 ? e1 : f1;
                const SVec2 from(P.x + side * nx * P.halfWidth, P.y + side * ny * P.halfWidth);
                const SVec2 to(inner.x, inner.y);
                SVec2 x, unused;
                // Must run before mitre is overwritten, while it still holds the bisector at P. If
                // the last bend was to the same side, t0 is where this inner edge now begins, and
                // a corner before it would fold the strip back.
                const float t0 =
                    previousJoin == join ? IntersectLines(&from, &to, &pv, &mitre, &unused) : 0.0f;
                // With P (0, 0), Q (10, 0), the next point (16, 8) and half width 2, mitre is
                // (9.2, 1.6), t is 0.9 and the inner corner moves from (10, 2) to (9, 2).
                mitre = SVec2(Q.x + side * (nx + m.x), Q.y + side * (ny + m.y));
                const float t = IntersectLines(&from, &to, &qv, &mitre, &x);
                if (t < t0 || t > 1.01f || std::isnan(t)) {
                    cut = true;
                } else {
                    inner.x = x.x;
                    inner.y = x.y;
                }
            }
        }
        if (cut) join = 3;
        const SVec4 next = PointColour(Q, colourFlag, cut);
        SetColour(&e0, colour), SetColour(&s0, colour), SetColour(&f0, colour);
        SetColour(&e1, next), SetColour(&s1, next), SetColour(&f1, next);
        const StripVertex strip[6] = {e0, e1, s0, s1, f0, f1};
        WriteStripVertices(strip, 6, kStripInOrder | kStripOwnColours, prim);
        if (join != 0) {
            const SVec3 centre(Q.x, Q.y, Q.z);
            const SVec2 n(nx, ny), minusN(-nx, -ny), minusM(-m.x, -m.y);
            // A bend is filled on its outer side only: from m to n when f is inner, from -n to -m
            // when e is. An end cap takes the half circle ahead, from -n to n.
            const SVec2* from = join == 2 ? &m : &minusN;
            const SVec2* to = join == 1 ? &minusM : &n;
            BuildCapFan(scratch, &centre, from, to, Q.halfWidth, &next, prim);
        }
        colour = next;
        lastE1 = e1;
        lastF1 = f1;
        if (cut) return q;
    }
    return -1;
}

} // namespace

int32_t DirectionOctant(float x, float y) {
    if (y >= 0.0f) {
        if (x >= 0.0f) return y <= x ? 0 : 1;
        return y <= -x ? 3 : 2;
    }
    if (x < 0.0f) return -y <= -x ? 4 : 5;
    return -y <= x ? 7 : 6;
}

void CapRimVertex(StripVertex* out, const SVec3* centre, const SVec2* dir, float radius) {
    const float len = Length(dir->x, dir->y);
    const float ux = len > 0.0f ? dir->x / len : 0.0f, uy = len > 0.0f ? dir->y / len : 0.0f;
    out->x = centre->x + radius * ux;
    out->y = centre->y + radius * uy;
    out->z = centre->z;
    out->u = 0.5f - 0.5f * uy;
    out->v = 0.5f + 0.5f * ux;
}

int32_t BuildCapFan(StripVertex* scratch, const SVec3* centre, const SVec2* dir1, const SVec2* dir2,
                    float radius, const SVec4* colour, SGpObj_Prim* prim) {
    if (!(Length(dir1->x, dir1->y) > 0.0f) || !(Length(dir2->x, dir2->y) > 0.0f)) return 0;
    scratch[0] = {centre->x, centre->y, centre->z, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
    SetColour(&scratch[0], *colour);
    const int32_t o1 = DirectionOctant(dir1->x, dir1->y);
    int32_t o2 = DirectionOctant(dir2->x, dir2->y);
    // Keeps the walk rising past +x: from (0, -1) to (0, 1) the octants 6 and 1 become 6 and 9,
    // giving steps 6, 7 and 0. They differ by at most 7, so centre, two ends and seven steps make
    // the limit of 10.
    if (o2 < o1) o2 += 8;
    int32_t n = 1;
    CapRimVertex(&scratch[n++], centre, dir1, radius);
    for (int32_t k = o1; k < o2; ++k)
        CapRimVertex(&scratch[n++], centre, &kRimSteps[k % 8], radius);
    CapRimVertex(&scratch[n++], centre, dir2, radius);
    WriteStripVertices(scratch, n, kStripFan, prim);
    return n;
}

float IntersectLines(const SVec2* a, const SVec2* b, const SVec2* c, const SVec2* d, SVec2* out) {
    const float t = ((c->x - a->x) * (c->y - d->y) - (c->x - d->x) * (c->y - a->y)) /
                    ((b->x - a->x) * (c->y - d->y) - (c->x - d->x) * (b->y - a->y));
    out->x = a->x + t * (b->x - a->x);
    out->y = a->y + t * (b->y - a->y);
    return t;
}

void BuildRibbonStrip(RibbonPoint* points, int32_t count, SGpObj_Prim* prim, uint8_t colourFlag) {
    if (count <= 0) return;
    if (count == 1) {
        OnePoint(points[0], prim);
        return;
    }
    if (NextDistinct(points, count, 0) >= count) return;
    StripVertex scratch[10];
    for (int32_t start = 0;;) {
        const int32_t cut = Run(points, count, start, prim, colourFlag, scratch);
        if (cut < 0) return;
        // The cap that ended the last run is already written at the old z; the next run reads the
        // raised one.
        points[cut].z += kCutLift;
        start = cut;
    }
}
