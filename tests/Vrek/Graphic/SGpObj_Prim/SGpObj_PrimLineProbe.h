#pragma once
// What tests read of a line primitive: its vertex buffer.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"

class SGpObj_PrimLineProbe {
public:
    explicit SGpObj_PrimLineProbe(const SGpObj_PrimLine& prim) : m_prim(prim) {}
    plat::VertexBuffer* GetVertexBuffer() const { return m_prim.vertexBuffer; }

private:
    const SGpObj_PrimLine& m_prim;
};
