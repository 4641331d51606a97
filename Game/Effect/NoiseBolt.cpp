/*
 * Turns bolt parameters into a chain of displaced points and writes the chain as one strip. Build
 * caps a copy of the parameters, has BuildChain fill the whole chain, cuts it at the visible
 * fraction and passes it to WriteStrip. That walks from point 0 to an end and back again, each
 * walk covering the side on its left. The cap, middle and turn writers take their texture
 * coordinates from m_uv and their brightness from m_brightness, so both are set before they are
 * called.
 */
#include "Game/Effect/NoiseBolt.h"

#include "Game/Effect/GradientNoise.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {

// A chain without branches takes two passes, out and back; the limit stops a walk that does not
// return to point 0.
constexpr int32_t kMaxPasses = 33;

struct Offset {
    float x, y;
};

// (b - a) scaled to length w.
Offset Along(const BoltPoint* a, const BoltPoint* b, float w) {
    // The points must differ in x or y, since their distance is the divisor.
    const float dx = b->x - a->x, dy = b->y - a->y;
    const float k = w / SqrtF(dx * dx + dy * dy);
    return {dx * k, dy * k};
}

} // namespace

NoiseBolt::NoiseBolt() {
    m_prim.AllocVertices(kVertexCount);
}

void NoiseBolt::Build(const NoiseBoltParams* params, float fraction, float brightness) {
    NoiseBoltParams p = *params;
    if (p.segments > kMaxSegments) p.segments = kMaxSegments;
    if (p.segments < 0) p.segments = 0;
    if (p.octaves > float(kNoiseMaxOctaves)) p.octaves = float(kNoiseMaxOctaves);
    // Truncated: 10 segments at a fraction of 0.25 show 2, that is points 0 to 2.
    const int32_t m = int32_t(float(p.segments) * fraction);
    if (m <= 1) return;
    // The chain is built at full length whatever the fraction, so a growing bolt uncovers more
    // points while those already shown stay in place.
    BuildChain(&p, 0, p.segments);
    if (m < p.segments) m_chain[m].next = -1;
    WriteStrip(m_chain, brightness);
}

void NoiseBolt::BuildChain(const NoiseBoltParams* params, int32_t first, int32_t n) {
    const float dx = params->end.x - params->start.x;
    const float dy = params->end.y - params->start.y;
    const float dz = params->end.z - params->start.z;
    const float l2 = dx * dx + dy * dy;
    // Too short to divide by. Both links at -1 make WriteStrip draw a single square instead of a
    // band.
    if (l2 <= 0.01f) {
        m_chain[0].previous = -1;
        m_chain[0].next = -1;
        return;
    }
    const float len = SqrtF(l2);
    const float nx = dx / len, ny = dy / len;
    for (int32_t k = 0; k <= n; ++k) {
        const int32_t i = first + k;
        // The noise is 0 where both coordinates are whole; the 0.05 keeps point 0 off such a spot.
        const SVec2 at(float(i) * params->step + 0.05f, params->noiseRow);
        float off = FractalNoise2(&at, params->h, 2.0f, params->octaves) * params->amplitude;
        // Points 0 to 3 get 0, 1/4, 2/4 and 3/4 of their offset, so the bolt starts exactly at
        // start; the other flag mirrors this at the end. Where both ranges meet on a short bolt,
        // the start taper wins.
        if (i < 4 && (params->flags & 1u))
            off = off * float(k) / 4.0f;
        else if (k > n - 4 && (params->flags & 2u))
            off = off * float(n - k) / 4.0f;
        BoltPoint& b = m_chain[i];
        // (-ny, nx) is the line's direction turned a quarter turn, so the noise pushes the point
        // square to the line.
        b.x = params->start.x + float(k) * dx / float(n) - ny * off;
        b.y = params->start.y + float(k) * dy / float(n) + nx * off;
        b.z = params->start.z + float(k) * dz / float(n);
        b.previous = int16_t(i - 1);
        b.next = 0;
        b.width = int16_t(params->width);
    }
    m_chain[first + n].next = -1;
}

void NoiseBolt::Vertex(float x, float y, float z, const SVec2& uv) {
    m_prim.SetPosition(x, y, z);
    m_prim.SetTexCoordV(&uv);
    m_prim.SetColor(m_brightness, m_brightness, m_brightness, m_brightness);
    m_prim.NextVertex();
}

void NoiseBolt::WriteStrip(const BoltPoint* chain, float brightness) {
    m_brightness = brightness;
    m_prim.SetCursor(0, 0);
    const BoltPoint* c0 = &chain[0];
    if (c0->next < 0 && c0->previous < 0) {
        const float w = float(c0->width);
        Vertex(c0->x - w, c0->y + w, c0->z, SVec2(0.0f, 0.0f));
        Vertex(c0->x + w, c0->y + w, c0->z, SVec2(1.0f, 0.0f));
        Vertex(c0->x - w, c0->y - w, c0->z, SVec2(0.0f, 1.0f));
        Vertex(c0->x + w, c0->y - w, c0->z, SVec2(1.0f, 1.0f));
        m_prim.ClosePrim();
        return;
    }
    int32_t start = 0;
    for (int32_t pass = 1;; ++pass) {
        // The start cap: backwards from an end, forwards otherwise.
        int32_t cur = start;
        bool forwards = chain[cur].next >= 0;
        int32_t following = forwards ? cur + 1 : chain[cur].previous;
        // u runs from 0 to 0.5 over the start cap, stays at 0.5 along the middle and reaches 1 at
        // the end cap. v is 0.5 on the line and 0 at the outer edge on both walks, so the two
        // sides mirror each other.
        m_uv[0] = SVec2(0.0f, 0.5f), m_uv[1] = SVec2(0.0f, 0.0f);
        m_uv[2] = SVec2(0.5f, 0.5f), m_uv[3] = SVec2(0.5f, 0.0f);
        WriteStartCap(&chain[cur], &chain[following]);
        // Every step writes vertices, so a walk longer than the chain cannot fit anyway.
        for (int32_t steps = 0; steps < kChainLength; ++steps) {
            const int32_t prev = cur;
            cur = following;
            const BoltPoint* c = &chain[cur];
            m_uv[0] = SVec2(0.5f, 0.5f), m_uv[1] = SVec2(0.5f, 0.0f);
            if (forwards ? c->next < 0 : c->previous < 0) {
                m_uv[2] = SVec2(1.0f, 0.5f), m_uv[3] = SVec2(1.0f, 0.0f);
                WriteEndCap(&chain[prev], c);
                break;
            }
            if (forwards) {
                following = cur + 1;
                // Going out, the walk keeps to the leftmost path, because the band is written on
                // its left; the other path is left for a later pass.
                if (c->next > 0 && IsLeft(c, &chain[cur + 1], &chain[c->next])) following = c->next;
            } else if (c->next == 0) {
                following = c->previous;
            } else {
                // Coming back to a fork, the other arm is the one the walk did not arrive by. If
                // the arm just walked lies left of it, the walk turns into the other arm and goes
                // outwards again; otherwise it carries on towards the start.
                const int32_t other = prev == cur + 1 ? c->next : cur + 1;
                if (IsLeft(c, &chain[other], &chain[prev])) {
                    WriteTurn(&chain[prev], c, &chain[other]);
                    following = other;
                    forwards = true;
                    continue;
                }
                following = c->previous;
            }
            WriteMid(&chain[prev], c, &chain[following]);
        }
        // Being back at point 0 means both sides are covered; any other end is where the next walk
        // starts.
        if (pass == kMaxPasses || cur == 0) break;
        start = cur;
    }
    m_prim.ClosePrim();
}

// The cap reaches one width behind a. For a = (0, 0), b = (10, 0) and width 5 the vertices are
// (-5, 0), (-5, 5), (0, 0) and (0, 5).
void NoiseBolt::WriteStartCap(const BoltPoint* a, const BoltPoint* b) {
    const Offset d = Along(a, b, float(a->width));
    Vertex(a->x - d.x, a->y - d.y, a->z, m_uv[0]);
    Vertex(a->x - d.x - d.y, a->y - d.y + d.x, a->z, m_uv[1]);
    Vertex(a->x, a->y, a->z, m_uv[2]);
    Vertex(a->x - d.y, a->y + d.x, a->z, m_uv[3]);
}

void NoiseBolt::WriteMid(const BoltPoint* p, const BoltPoint* c, const BoltPoint* n) {
    // The direction from the previous to the next point is used, so the edge takes the bend at c
    // without a gap.
    const Offset d = Along(p, n, float(c->width));
    Vertex(c->x, c->y, c->z, m_uv[0]);
    Vertex(c->x - d.y, c->y + d.x, c->z, m_uv[1]);
}

void NoiseBolt::WriteEndCap(const BoltPoint* p, const BoltPoint* c) {
    const Offset d = Along(p, c, float(c->width));
    Vertex(c->x, c->y, c->z, m_uv[0]);
    Vertex(c->x - d.y, c->y + d.x, c->z, m_uv[1]);
    Vertex(c->x + d.x, c->y + d.y, c->z, m_uv[2]);
    Vertex(c->x + d.x - d.y, c->y + d.y + d.x, c->z, m_uv[3]);
}

void NoiseBolt::WriteTurn(const BoltPoint* p, const BoltPoint* c, const BoltPoint* n) {
    // The mitre point, at the width from both edges.
    const Offset u1 = Along(c, p, 1.0f), u2 = Along(c, n, 1.0f);
    // h is the squared sine of half the angle between the edges. For edges along (1, 0) and (0, 1)
    // with width 5, h is 0.5, s is 1.414 and f is 5, which puts the vertex at c + (5, 5), 5 away
    // from both. h is 0 when the edges coincide, hence the case without it below.
    const float h = (1.0f - (u1.x * u2.x + u1.y * u2.y)) / 2.0f;
    const float sx = u1.x + u2.x, sy = u1.y + u2.y;
    const float s = SqrtF(sx * sx + sy * sy);
    const float w = float(c->width);
    const float f = h > 0.0f ? w / (s * SqrtF(h)) : w / s;
    Vertex(c->x, c->y, c->z, m_uv[0]);
    Vertex(c->x + sx * f, c->y + sy * f, c->z, m_uv[1]);
}

// The sign of a cross product, with y pointing up: for a = (0, 0) and b = (1, 0), c = (0, 1) is
// left. A point on the line is not.
bool NoiseBolt::IsLeft(const BoltPoint* a, const BoltPoint* b, const BoltPoint* c) {
    return (c->x - a->x) * (b->y - a->y) < (b->x - a->x) * (c->y - a->y);
}
