#include "Vrek/Graphic/SGpShape.h"

#include "Vrek/Graphic/SMathTurn.h"

#include <memory>
#include <vector>

namespace {

// Segment counts up to this one keep their circle once computed; rings rebuilt every
// frame would otherwise pay a sine and a cosine per segment each time.
constexpr int32_t kCachedSegments = 1024;

// cos and sin at the start of each of segs segments, clockwise from angle 0, the angle
// summed step by step so every value is the one the loop of the builder computes.
void UnitCircle(int32_t segs, std::vector<SVec2>* out) {
    out->resize(size_t(segs));
    const float step = -1.0f / static_cast<float>(segs);
    float angle = 0.0f;
    for (int32_t k = 0; k < segs; ++k) {
        (*out)[size_t(k)].Set(CosTurn(angle), SinTurn(angle));
        angle = angle + step;
    }
}

const SVec2* CachedUnitCircle(int32_t segs, std::vector<SVec2>* scratch) {
    if (segs > kCachedSegments) {
        UnitCircle(segs, scratch);
        return scratch->data();
    }
    static std::vector<std::unique_ptr<std::vector<SVec2>>> tables(kCachedSegments + 1);
    std::unique_ptr<std::vector<SVec2>>& table = tables[size_t(segs)];
    if (!table) {
        table = std::make_unique<std::vector<SVec2>>();
        UnitCircle(segs, table.get());
    }
    return table->data();
}

} // namespace

void SGpShape::BuildRingFlat(float r0, float r1, float z0, float z1, const SVec4* colour,
                             int32_t n) {
    Build(r0, r1, z0, z1, colour, nullptr, nullptr, nullptr, n);
}

void SGpShape::BuildRingFlatTex(float r0, float r1, float z0, float z1, const SVec4* colour,
                                const SVec2* uv4, int32_t n) {
    Build(r0, r1, z0, z1, colour, nullptr, nullptr, uv4, n);
}

void SGpShape::BuildRing(float r0, float r1, float z0, float z1, const SVec4* colour0,
                         const SVec4* colour1, int32_t n) {
    Build(r0, r1, z0, z1, nullptr, colour0, colour1, nullptr, n);
}

void SGpShape::BuildRingTex(float r0, float r1, float z0, float z1, const SVec4* colour0,
                            const SVec4* colour1, const SVec2* uv4, int32_t n) {
    Build(r0, r1, z0, z1, nullptr, colour0, colour1, uv4, n);
}

void SGpShape::Build(float r0, float r1, float z0, float z1, const SVec4* flat,
                     const SVec4* colour0, const SVec4* colour1, const SVec2* uv4, int32_t n) {
    // A negative count would need a negative vertex count; it builds the smallest ring.
    const int32_t segs = RingSegments(n < 0 ? 0 : n);
    SGpObj_Prim* p = m_prim;
    if (!p || p->AllocStrips(1, 2 * segs + 2) < 0) return;
    const float fsegs = static_cast<float>(segs);
    SVec2 a(0.0f, 0.0f), b(0.0f, 0.0f), da(0.0f, 0.0f), db(0.0f, 0.0f);
    if (uv4) {
        const SVec2 &tl = uv4[0], &tr = uv4[1], &bl = uv4[2], &br = uv4[3];
        // Widening rings read the cell left to right, narrowing ones right to left.
        if (r1 < r0) {
            a = tr;
            da.Set((tl.x - tr.x) / fsegs, (tl.y - tr.y) / fsegs);
            b = br;
            db.Set((bl.x - br.x) / fsegs, (bl.y - br.y) / fsegs);
        } else {
            a = tl;
            da.Set((tr.x - tl.x) / fsegs, (tr.y - tl.y) / fsegs);
            b = bl;
            db.Set((br.x - bl.x) / fsegs, (br.y - bl.y) / fsegs);
        }
    }
    if (flat) p->SetColorV(flat);
    // Each circle's colour is packed once for all its vertices.
    const uint32_t packed0 = colour0 ? ColorToD3D(colour0) : 0;
    const uint32_t packed1 = colour1 ? ColorToD3D(colour1) : 0;
    auto pair = [&](float c, float s) {
        if (colour0) p->SetColorPacked(packed0, colour0);
        p->SetPosition(c * r0, s * r0, z0);
        if (uv4) p->SetTexCoordV(&a);
        p->NextVertex();
        if (colour1) p->SetColorPacked(packed1, colour1);
        p->SetPosition(c * r1, s * r1, z1);
        if (uv4) p->SetTexCoordV(&b);
        p->NextVertex();
    };
    std::vector<SVec2> scratch;
    const SVec2* circle = CachedUnitCircle(segs, &scratch);
    for (int32_t k = 0; k < segs; ++k) {
        pair(circle[k].x, circle[k].y);
        if (uv4) {
            a.Set(a.x + da.x, a.y + da.y);
            b.Set(b.x + db.x, b.y + db.y);
        }
    }
    // The closing pair at angle 0 exactly.
    pair(1.0f, 0.0f);
}
