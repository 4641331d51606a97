#pragma once
// The stand-in for the extension library's mesh: vertices of one format, 16-bit index
// triples and one attribute (subset number) per face, kept in CPU memory, drawn subset by
// subset. Locks hand out the arrays themselves; an unlock of the index or attribute array
// makes the next draw rebuild the subset table.
#include "Platform/Gfx/PlatDevice.h"

#include <cstdint>
#include <vector>

namespace plat {

constexpr uint32_t D3DXMESH_MANAGED = 0x220;

class Mesh : public Resource {
public:
    Mesh(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf);

    uint32_t GetNumFaces() const { return m_faces; }
    uint32_t GetNumVertices() const { return m_vertices; }
    uint32_t GetFVF() const { return m_fvf; }
    uint32_t GetNumBytesPerVertex() const { return FvfStride(m_fvf); }

    HRESULT LockVertexBuffer(uint32_t flags, uint8_t** data);
    HRESULT UnlockVertexBuffer();
    HRESULT LockIndexBuffer(uint32_t flags, uint16_t** data);
    HRESULT UnlockIndexBuffer();
    HRESULT LockAttributeBuffer(uint32_t flags, uint32_t** data);
    HRESULT UnlockAttributeBuffer();

    // Draws the faces whose attribute is subset, as one indexed triangle list, on the
    // device (format, stream and indices set first). A subset no face has draws nothing.
    HRESULT DrawSubset(Device* device, uint32_t subset);

private:
    ~Mesh() override;
    void BuildSubsets();

    struct Range {
        uint32_t attribute, start, count, minVertex, vertexSpan;
    };

    uint32_t m_faces, m_vertices, m_fvf;
    VertexBuffer* m_vb;
    IndexBuffer* m_sorted; // the index triples grouped by attribute, stable within a subset
    std::vector<uint16_t> m_indices;
    std::vector<uint32_t> m_attributes;
    std::vector<Range> m_ranges;
    bool m_dirty = true;
};

// A mesh of faces x 3 indices and vertices of format fvf, arrays zeroed: D3D_OK, or
// D3DERR_INVALIDCALL (no faces or vertices, more than 65536 vertices, a format without a
// vertex layout or without a position).
HRESULT CreateMeshFVF(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf,
                      Mesh** mesh);

// Fills the normals of a mesh whose format has positions and normals (position first,
// normal right after it). A vertex's normal is the normalised sum of the cross products
// (v1 - v0) x (v2 - v0) of the faces that use it, so larger faces weigh more; a vertex of
// no face, or whose sum is zero, gets (0, 0, 0). Faces naming a vertex outside the mesh
// are passed over. D3DERR_INVALIDCALL for a format without normals.
HRESULT ComputeNormals(Mesh* mesh);

} // namespace plat
