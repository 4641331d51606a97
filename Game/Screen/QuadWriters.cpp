/*
 * Fills the four vertices of a quad through one shared loop, WriteCorners, which the public
 * writers call with null for the parts they leave alone. A pass moves the cursor on by four
 * vertices, so a caller that writes position and colour in separate passes has to set it back to
 * the quad's first vertex in between. Writing them together, as WriteQuadRect does, needs one
 * pass.
 */
#include "Game/Screen/QuadWriters.h"

#include <cstdint>

namespace {

constexpr SVec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr QuadUv kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

// Each part is written when given; the vertex is always advanced.
void WriteCorners(SGpObj_Prim& prim, const QuadRect* rect, const SVec4* colour, const QuadUv* uv) {
    for (int32_t corner = 0; corner < 4; ++corner) {
        // Bit 0 picks the right edge and bit 1 the bottom, so corner 2 is x, y + h with u0, v1.
        const bool right = (corner & 1) != 0, bottom = (corner & 2) != 0;
        if (colour) prim.SetColor(colour->x, colour->y, colour->z, colour->w);
        if (rect)
            prim.SetPosition(right ? rect->x + rect->w : rect->x,
                             bottom ? rect->y + rect->h : rect->y, 0.0f);
        if (uv) prim.SetTexCoord(right ? uv->u1 : uv->u0, bottom ? uv->v1 : uv->v0);
        prim.NextVertex();
    }
}

} // namespace

void WriteQuadPosition(SGpObj_Prim& prim, float x, float y, float w, float h) {
    const QuadRect rect = {x, y, w, h};
    WriteCorners(prim, &rect, nullptr, nullptr);
}

void WriteQuadColor(SGpObj_Prim& prim, const SVec4& colour) {
    WriteCorners(prim, nullptr, &colour, nullptr);
}

void WriteQuadUv(SGpObj_Prim& prim, const QuadUv& uv) {
    WriteCorners(prim, nullptr, nullptr, &uv);
}

void WriteQuadWhite(SGpObj_Prim& prim, float x, float y, float w, float h) {
    WriteQuadRect(prim, {x, y, w, h}, kWhite);
}

void WriteQuadWhiteTextured(SGpObj_Prim& prim, float x, float y, float w, float h) {
    WriteQuadRect(prim, {x, y, w, h}, kWhite, &kWholeTexture);
}

void WriteQuadRect(SGpObj_Prim& prim, const QuadRect& rect, const SVec4& colour, const QuadUv* uv) {
    WriteCorners(prim, &rect, &colour, uv);
}
