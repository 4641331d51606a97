/*
 * Draws one quad over the field rectangle with a colour for each corner, blended by mode.
 */
#include "Game/Core/GradientOverlay.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"

// The corners go top-left, top-right, bottom-left, bottom-right, and Draw hands out the colours in
// the same order.
void PlaceQuad(SGpObj_Prim& q, int32_t prim, const FieldRect& r) {
    q.SetCursor(prim, 0);
    q.SetPosition(r.left, r.top, 0.0f);
    q.NextVertex();
    q.SetPosition(r.right, r.top, 0.0f);
    q.NextVertex();
    q.SetPosition(r.left, r.bottom, 0.0f);
    q.NextVertex();
    q.SetPosition(r.right, r.bottom, 0.0f);
}

void GradientOverlay::Init() {
    mode = 2;
    corners[0] = SVec4(1.0f, 0.0f, 0.0f, 0.5f);
    corners[1] = SVec4(0.0f, 1.0f, 0.0f, 0.5f);
    corners[2] = SVec4(0.0f, 0.0f, 1.0f, 0.5f);
    corners[3] = SVec4(0.0f, 0.0f, 0.0f, 0.5f);
    if (quad.GetPrimCount() < 1 && quad.Alloc(1) < 0) return;
    PlaceQuad(quad, 0, kFieldRect);
}

void GradientOverlay::Draw() {
    // Set before the mode test, so the priority changes even when the overlay is off.
    if (SGpDrawTarget* target = GpGetDrawTarget()) target->defaultPriority = kPrioFarFront;
    if (mode == 0) return;
    quad.SetCursor(0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        quad.SetColorV(&corners[i]);
        quad.NextVertex();
    }
    // Mode 1 blends by alpha, any other nonzero mode adds.
    GetBlendPacket(mode == 1 ? kGpBlendAlpha : kGpBlendAdditive)->Entry();
    GetTransformPacket(1)->Entry();
    quad.Entry();
}
