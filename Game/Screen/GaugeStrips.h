#pragma once
// The green gauge bar and its textured frame of "\common\s_result", shared by the stage
// result's bonus gauge and the option menu's volume slider.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"

// A bar of four vertex rows (the outer two transparent), dark green on its left vertices
// and bright green on its right ones; built zero-length at x and hidden.
void BuildGaugeBar(SGpObj_PrimD& bar, float x, const float (&rows)[4]);
// The bar's right vertices at x.
void SetGaugeBarEnd(SGpObj_PrimD& bar, float x, const float (&rows)[4]);
// The frame: four vertical texel columns 205, 212, 221, 228 of rows 1 to 13, at xs from
// top to bottom, so that the caps keep their width and the middle stretches; hidden.
void BuildGaugeFrame(SGpObj_PrimDT& frame, const float (&xs)[4], float top, float bottom);
// Moves a built frame's columns and rows.
void PlaceGaugeFrame(SGpObj_PrimDT& frame, const float (&xs)[4], float top, float bottom);
