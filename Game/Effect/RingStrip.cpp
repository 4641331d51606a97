/*
 * Walks once round the circle in equal steps, writing an inner and an outer vertex at each, then
 * closes the primitive.
 */
#include "Game/Effect/RingStrip.h"

#include "Vrek/Graphic/SMathTurn.h"

void BuildRingStrip(SGpObj_Prim* prim, const SVec3* centre, const SVec4* innerColour,
                    const SVec4* outerColour, float innerRadius, float outerRadius,
                    int32_t segments, float yScale) {
    if (segments < 1) return;
    // Counted in 64 bits so that doubling a huge segment count cannot overflow; a ring that does
    // not fit whole is not begun.
    const int64_t n = 2 * (int64_t(segments) + 1);
    if (prim->GetCurVertex() + n > prim->GetVertexCount()) return;
    for (int32_t i = 0; i <= segments; ++i) {
        const float t = float(i) / float(segments);
        const float c = CosTurn(t), s = SinTurn(t) * yScale;
        prim->SetPosition(centre->x + innerRadius * c, centre->y + innerRadius * s, centre->z);
        prim->SetColorV(innerColour);
        prim->NextVertex();
        prim->SetPosition(centre->x + outerRadius * c, centre->y + outerRadius * s, centre->z);
        prim->SetColorV(outerColour);
        prim->NextVertex();
    }
    prim->ClosePrim();
}
