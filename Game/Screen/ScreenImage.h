#pragma once
// What the boot screens share: loading their one image list, the texture they draw, and
// placing a full textured quad.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class SGpObj_Texture;

// Drops the group's resources and queued loads, then asks for the list into the group.
void LoadScreenList(uint32_t group, const SRscEntry* list);
// What is still waiting in the load queue, or was cancelled there by another screen's
// set-up, has no owner but the screen that asked for it; a started resource is the
// resource manager's and goes with its group. A deleted resource empties its slot.
void DropUnstarted(SRsc** slot);
// The same for every row of a list.
void DropUnstartedRows(const SRscEntry* list);
// True once no load is pending (and always without a resource manager).
bool ScreenLoadsDone();
// Texture 0 of an image resource; null when there is none (not an image, not loaded,
// the file missing or unreadable).
SGpObj_Texture* ScreenTexture(SRsc* image);

struct ScreenQuad {
    float x0, y0, x1, y1; // top-left and bottom-right corners
    float u0, v0, u1, v1; // their texture coordinates
};
// Writes primitive prim of the quad: white, corners in the order top-left, top-right,
// bottom-left, bottom-right.
void PlaceScreenQuad(SGpObj_PrimDTQuad& quad, const ScreenQuad& q, int32_t prim = 0);
