#pragma once
// What tests read of an indexed primitive: its CPU copies of the vertices and indices, its
// two buffers and whether a setter has changed data not yet uploaded.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

template <class V> class SGpObj_PrimIndexedProbe {
public:
    explicit SGpObj_PrimIndexedProbe(const SGpObj_PrimIndexed<V>& prim) : m_prim(prim) {}
    const std::vector<V>& GetVertices() const { return m_prim.vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_prim.indices; }
    plat::VertexBuffer* GetVertexBuffer() const { return m_prim.vertexBuffer; }
    plat::IndexBuffer* GetIndexBuffer() const { return m_prim.indexBuffer; }
    bool IsDirty() const { return m_prim.dirty != 0; }

private:
    const SGpObj_PrimIndexed<V>& m_prim;
};
