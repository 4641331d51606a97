#pragma once
// A quad over the play field with a colour per corner, blended translucently (mode 1) or
// additively (mode 2) in front of the field; mode 0 draws nothing.
#include "Game/Core/DrawPriority.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

class GradientOverlay {
public:
    // Mode 2 with red, green, blue and black half-transparent corners.
    void Init();
    // Makes kPrioFarFront the default priority, then enters the blend, the identity world
    // transform and the quad there unless the mode is 0.
    void Draw();
    // Corners 0..3: top-left, top-right, bottom-left, bottom-right.
    const SVec4* ColorAt(int32_t corner) const { return &corners[corner & 3]; }
    void SetColor(int32_t corner, const SVec4& c) { corners[corner & 3] = c; }
    void SetMode(int32_t m) { mode = m; }

private:
    friend class GradientOverlayProbe;

    int32_t mode = 0;
    SVec4 corners[4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    SGpObj_PrimDQuadV quad;
};

// The play field's four corners in quad vertex order, and the quads the Game draws over
// rectangles of it.
struct FieldRect {
    float left, top, right, bottom;
};
inline constexpr FieldRect kFieldRect = {-240.0f, -320.0f, 240.0f, 320.0f};
// Writes rectangle r as quad number prim of q (vertices top-left, top-right, bottom-left,
// bottom-right, z 0).
void PlaceQuad(SGpObj_Prim& q, int32_t prim, const FieldRect& r);
