#pragma once
// Vertices with normals and one colour per primitive: ND is drawn lit by the device's
// current lights and material, NDT (textured) unlit, as the textured format is.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

class SGpObj_PrimND : public SGpObj_PrimFlat<SGpObj_PrimIndexed<SGpVertexND>> {};
class SGpObj_PrimNDT : public SGpObj_PrimFlat<SGpObj_PrimIndexed<SGpVertexNDT>> {};
