#pragma once
// Coloured, textured vertices (format DT), drawn as the stage-0 texture times the vertex
// colour. SGpObj_PrimDTQuad is the quad most drawing objects own.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

class SGpObj_PrimDT : public SGpObj_PrimIndexed<SGpVertexDT> {};
class SGpObj_PrimDTFlat : public SGpObj_PrimFlat<SGpObj_PrimDT> {};
class SGpObj_PrimDTQuad : public SGpObj_PrimFixed<SGpObj_PrimDTFlat, 4> {};
class SGpObj_PrimDTQuadV : public SGpObj_PrimFixed<SGpObj_PrimDT, 4> {};
