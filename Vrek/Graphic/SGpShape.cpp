#include "Vrek/Graphic/SGpShape.h"

#include "Vrek/Graphic/SMathTurn.h"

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
    auto pair = [&](float c, float s) {
        if (colour0) p->SetColorV(colour0);
        p->SetPosition(c * r0, s * r0, z0);
        if (uv4) p->SetTexCoordV(&a);
        p->NextVertex();
        if (colour1) p->SetColorV(colour1);
        p->SetPosition(c * r1, s * r1, z1);
        if (uv4) p->SetTexCoordV(&b);
        p->NextVertex();
    };
    const float step = -1.0f / fsegs;
    float angle = 0.0f;
    for (int32_t k = 0; k < segs; ++k) {
        pair(CosTurn(angle), SinTurn(angle));
        if (uv4) {
            a.Set(a.x + da.x, a.y + da.y);
            b.Set(b.x + db.x, b.y + db.y);
        }
        angle = angle + step;
    }
    // The closing pair at angle 0 exactly.
    pair(1.0f, 0.0f);
}
