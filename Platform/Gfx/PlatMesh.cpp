#include "Platform/Gfx/PlatMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

Mesh::Mesh(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf)
    : faces_(faces), vertices_(vertices), options_(options), fvf_(fvf),
      vb_(new VertexBuffer(vertices * FvfStride(fvf), D3DUSAGE_WRITEONLY, fvf, D3DPOOL_MANAGED)),
      sorted_(new IndexBuffer(faces * 6, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED)),
      indices_(size_t(faces) * 3, 0), attributes_(faces, 0) {}

Mesh::~Mesh() {
    vb_->Release();
    sorted_->Release();
}

HRESULT Mesh::LockVertexBuffer(uint32_t flags, uint8_t** data) {
    return vb_->Lock(0, 0, data, flags);
}

HRESULT Mesh::UnlockVertexBuffer() {
    return vb_->Unlock();
}

HRESULT Mesh::LockIndexBuffer(uint32_t /*flags*/, uint16_t** data) {
    *data = indices_.data();
    return D3D_OK;
}

HRESULT Mesh::UnlockIndexBuffer() {
    dirty_ = true;
    return D3D_OK;
}

HRESULT Mesh::LockAttributeBuffer(uint32_t /*flags*/, uint32_t** data) {
    *data = attributes_.data();
    return D3D_OK;
}

HRESULT Mesh::UnlockAttributeBuffer() {
    dirty_ = true;
    return D3D_OK;
}

void Mesh::BuildSubsets() {
    dirty_ = false;
    ranges_.clear();
    std::vector<uint32_t> order(faces_);
    for (uint32_t i = 0; i < faces_; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return attributes_[a] < attributes_[b]; });
    uint8_t* bytes = nullptr;
    if (Failed(sorted_->Lock(0, 0, &bytes, 0))) return;
    uint16_t* out = reinterpret_cast<uint16_t*>(bytes);
    for (uint32_t k = 0; k < faces_; ++k) {
        const uint32_t f = order[k];
        const uint16_t* tri = &indices_[size_t(f) * 3];
        std::memcpy(out + size_t(k) * 3, tri, 3 * sizeof(uint16_t));
        const uint32_t lo = std::min({tri[0], tri[1], tri[2]});
        const uint32_t hi = std::max({tri[0], tri[1], tri[2]});
        if (ranges_.empty() || ranges_.back().attribute != attributes_[f]) {
            ranges_.push_back({attributes_[f], k, 0, lo, hi - lo + 1});
        } else {
            Range& r = ranges_.back();
            const uint32_t end = std::max(r.minVertex + r.vertexSpan - 1, hi);
            r.minVertex = std::min(r.minVertex, lo);
            r.vertexSpan = end - r.minVertex + 1;
        }
        ++ranges_.back().count;
    }
    sorted_->Unlock();
}

void Mesh::GetSubsetRange(uint32_t subset, uint32_t* start, uint32_t* count) {
    if (dirty_) BuildSubsets();
    *start = *count = 0;
    for (const Range& r : ranges_)
        if (r.attribute == subset) {
            *start = r.start;
            *count = r.count;
        }
}

HRESULT Mesh::DrawSubset(Device* device, uint32_t subset) {
    if (!device) return D3DERR_INVALIDCALL;
    if (dirty_) BuildSubsets();
    for (const Range& r : ranges_) {
        if (r.attribute != subset) continue;
        device->SetVertexShader(fvf_);
        device->SetStreamSource(0, vb_, FvfStride(fvf_));
        device->SetIndices(sorted_, 0);
        return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, r.minVertex, r.vertexSpan,
                                            r.start * 3, r.count);
    }
    return D3D_OK;
}

HRESULT CreateMeshFVF(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf,
                      Mesh** mesh) {
    *mesh = nullptr;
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
