/*
 * Follows a list of resource slots through its life: the list is requested, the loads are polled
 * until the slots can be used, and the drop functions delete what never started.
 */
#include "Game/Screen/ScreenImage.h"

#include "Vrek/Resource/SRsc_Image.h"

void LoadScreenList(uint32_t group, const SRscEntry* list) {
    SRscMan* rsc = GetRscMan();
    if (!rsc) return;
    rsc->SetupGroup(group, nullptr, 0);
    rsc->CreateFromTable(group, list, -1);
}

void DropUnstarted(SRsc** slot) {
    // A parent marks a resource that has been started; only one without a parent is deleted here.
    if (*slot && !(*slot)->GetParent()) delete *slot;
}

void DropUnstartedRows(const SRscEntry* list) {
    // The list has no count; a row with a null slot ends it.
    for (const SRscEntry* row = list; row->slot; ++row)
        DropUnstarted(row->slot);
}

bool ScreenLoadsDone() {
    SRscMan* rsc = GetRscMan();
    return !rsc || rsc->WaitAll(false);
}

SGpObj_Texture* ScreenTexture(SRsc* image) {
    if (!image || image->GetType() != kRscTagImage) return nullptr;
    return static_cast<SRsc_Image*>(image)->GetTexture(0);
}

void PlaceScreenQuad(SGpObj_PrimDTQuad& quad, const ScreenQuad& q, int32_t prim) {
    const float xs[4] = {q.x0, q.x1, q.x0, q.x1};
    const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
    const float us[4] = {q.u0, q.u1, q.u0, q.u1};
    const float vs[4] = {q.v0, q.v0, q.v1, q.v1};
    quad.SetCursor(prim, 0);
    quad.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Index 2, for example, pairs x0 with y1, the bottom-left corner.
    for (int32_t i = 0; i < 4; ++i) {
        quad.SetPosition(xs[i], ys[i], 0.0f);
        quad.SetTexCoord(us[i], vs[i]);
        quad.NextVertex();
    }
}
