#pragma once
// Coloured vertices (format D: position and colour), drawn with the vertex colour.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

// A colour per vertex; strips of any length.
class SGpObj_PrimD : public SGpObj_PrimIndexed<SGpVertexD> {};
// One colour per primitive.
class SGpObj_PrimDFlat : public SGpObj_PrimFlat<SGpObj_PrimD> {};
// Flat-coloured quads: Alloc (n) gives n strips of 4.
class SGpObj_PrimDQuad : public SGpObj_PrimFixed<SGpObj_PrimDFlat, 4> {};
// Quads with a colour per vertex.
class SGpObj_PrimDQuadV : public SGpObj_PrimFixed<SGpObj_PrimD, 4> {};
// Triangles with a colour per vertex: Alloc (n) gives n of them.
class SGpObj_PrimDTri : public SGpObj_PrimFixed<SGpObj_PrimD, 3> {};
