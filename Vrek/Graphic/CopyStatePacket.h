#pragma once
// Assignment between two render-state packets of one kind: the source's two state words
// go into the destination, which keeps its own identity (its place in the draw lists and
// its type). A screen copies a priority's blending this way to restore it after drawing.
#include "Vrek/Graphic/SGpObj_State.h"

SGpObj_Blend* CopyStatePacket(SGpObj_Blend* dst, const SGpObj_Blend* src);
SGpObj_AlphaTest* CopyStatePacket(SGpObj_AlphaTest* dst, const SGpObj_AlphaTest* src);
