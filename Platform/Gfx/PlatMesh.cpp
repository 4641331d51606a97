/*
 * Keeps a triangle mesh in CPU memory, draws it by subset and computes its vertex normals. Callers
 * edit indices and attributes through locks; unlocking either marks the mesh dirty, and the next
 * draw regroups the triangles by attribute into the sorted index buffer, with one range per
 * attribute. The draw then sets the mesh's format and buffers on the device and issues the
 * matching range. Vertices need no regrouping, so their lock goes straight to the vertex buffer.
 */
#include "Platform/Gfx/PlatMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

// The options choose Direct3D's memory pools; here the mesh's buffers are plain bytes.
Mesh::Mesh(uint32_t faces, uint32_t vertices, uint32_t /*options*/, uint32_t fvf)
    : m_faces(faces), m_vertices(vertices), m_fvf(fvf),
      m_vb(new VertexBuffer(vertices * FvfStride(fvf), D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED)),
      m_sorted(new IndexBuffer(faces * 6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED)),
      m_indices(size_t(faces) * 3, 0), m_attributes(faces, 0) {}

Mesh::~Mesh() {
    m_vb->Release();
    m_sorted->Release();
}

// The buffer must be unlocked again before a draw: StateDevice refuses to draw from a locked
// stream.
HRESULT Mesh::LockVertexBuffer(uint32_t flags, uint8_t** data) {
    return m_vb->Lock(0, 0, data, flags);
}

HRESULT Mesh::UnlockVertexBuffer() {
    return m_vb->Unlock();
}

HRESULT Mesh::LockIndexBuffer(uint32_t /*flags*/, uint16_t** data) {
    *data = m_indices.data();
    return D3D_OK;
}

// The lock's flags are not kept, so even a read-only lock causes a rebuild at the next draw.
HRESULT Mesh::UnlockIndexBuffer() {
    m_dirty = true;
    return D3D_OK;
}

HRESULT Mesh::LockAttributeBuffer(uint32_t /*flags*/, uint32_t** data) {
    *data = m_attributes.data();
    return D3D_OK;
}

HRESULT Mesh::UnlockAttributeBuffer() {
    m_dirty = true;
    return D3D_OK;
}

void Mesh::BuildSubsets() {
    m_dirty = false;
    m_ranges.clear();
    std::vector<uint32_t> order(m_faces);
    for (uint32_t i = 0; i < m_faces; ++i)
        order[i] = i;
    // For attributes {1, 0, 1} the order becomes {1, 0, 2}: attribute 0 then gets start 0 and
    // count 1, attribute 1 gets start 1 and count 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return m_attributes[a] < m_attributes[b]; });
    uint8_t* bytes = nullptr;
    if (Failed(m_sorted->Lock(0, 0, &bytes, 0))) return;
    uint16_t* out = reinterpret_cast<uint16_t*>(bytes);
    for (uint32_t k = 0; k < m_faces; ++k) {
        const uint32_t f = order[k];
        const uint16_t* tri = &m_indices[size_t(f) * 3];
        std::memcpy(out + size_t(k) * 3, tri, 3 * sizeof(uint16_t));
        const uint32_t lo = std::min({tri[0], tri[1], tri[2]});
        const uint32_t hi = std::max({tri[0], tri[1], tri[2]});
        if (m_ranges.empty() || m_ranges.back().attribute != m_attributes[f]) {
            m_ranges.push_back({m_attributes[f], k, 0, lo, hi - lo + 1});
        } else {
            Range& r = m_ranges.back();
            // The old end is worked out before minVertex moves. A range of vertices 4 to 6 that
            // meets a face using 2 to 9 gets end 9, minVertex 2 and span 8.
            const uint32_t end = std::max(r.minVertex + r.vertexSpan - 1, hi);
            r.minVertex = std::min(r.minVertex, lo);
            r.vertexSpan = end - r.minVertex + 1;
        }
        ++m_ranges.back().count;
    }
    m_sorted->Unlock();
}

HRESULT Mesh::DrawSubset(Device* device, uint32_t subset) {
    if (!device) return D3DERR_INVALIDCALL;
    if (m_dirty) BuildSubsets();
    for (const Range& r : m_ranges) {
        if (r.attribute != subset) continue;
        device->SetVertexShader(m_fvf);
        device->SetStreamSource(0, m_vb, FvfStride(m_fvf));
        device->SetIndices(m_sorted, 0);
        // Sorting leaves at most one range per attribute, so the first match is the whole subset.
        // The start counts faces, hence the factor 3.
        return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, r.minVertex, r.vertexSpan,
                                            r.start * 3, r.count);
    }
    return D3D_OK;
}

HRESULT CreateMeshFVF(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf,
                      Mesh** mesh) {
    *mesh = nullptr;
    // 16-bit indices reach vertices 0 to 65535, which caps the count at 65536.
    if (faces == 0 || vertices == 0 || vertices > 65536 || FvfStride(fvf) == 0 ||
        !(fvf & D3DFVF_XYZ))
        return D3DERR_INVALIDCALL;
    *mesh = new Mesh(faces, vertices, options, fvf);
    return D3D_OK;
}

HRESULT ComputeNormals(Mesh* mesh) {
    if (!mesh || !(mesh->GetFVF() & D3DFVF_NORMAL)) return D3DERR_INVALIDCALL;
    const uint32_t stride = mesh->GetNumBytesPerVertex();
    const uint32_t nv = mesh->GetNumVertices();
    uint8_t* vb = nullptr;
    uint16_t* ib = nullptr;
    if (Failed(mesh->LockVertexBuffer(0, &vb))) return E_FAIL;
    mesh->LockIndexBuffer(D3DLOCK_READONLY, &ib);
    auto pos = [&](uint32_t v) { return reinterpret_cast<float*>(vb + size_t(v) * stride); };
    std::vector<float> sum(size_t(nv) * 3, 0.0f);
    for (uint32_t f = 0; f < mesh->GetNumFaces(); ++f) {
        const uint16_t* tri = ib + size_t(f) * 3;
        if (tri[0] >= nv || tri[1] >= nv || tri[2] >= nv) continue;
        const float *a = pos(tri[0]), *b = pos(tri[1]), *c = pos(tri[2]);
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The product keeps its length, which is the area weight: edges (1, 0, 0) and (0, 1, 0)
        // give (0, 0, 1), and doubling both edges gives (0, 0, 4).
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                sum[size_t(tri[k]) * 3 + j] += n[j];
    }
    for (uint32_t v = 0; v < nv; ++v) {
        float* n = pos(v) + 3;
        const float* s = &sum[size_t(v) * 3];
        const float len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        for (int j = 0; j < 3; ++j)
            n[j] = len > 0.0f ? s[j] / len : 0.0f;
    }
    mesh->UnlockIndexBuffer();
    return mesh->UnlockVertexBuffer();
}

} // namespace plat
