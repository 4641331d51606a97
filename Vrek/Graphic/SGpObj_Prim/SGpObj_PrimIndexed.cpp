/*
 * Keeps strips of vertices in CPU vectors and draws them as one indexed triangle list. Reserve
 * sizes the vectors and the device buffers and, for strips of equal length, writes all indices at
 * once; in loose mode ClosePrim writes them strip by strip. SyncVertexPtr turns the cursor into
 * writePtr, through which the setters write and mark the data dirty. Draw sets the device state,
 * has Upload copy dirty data and issues a single call. WeldVertices works on the finished indices,
 * so it belongs after the last strip is closed.
 */
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace plat;

template <class V> SGpObj_PrimIndexed<V>::~SGpObj_PrimIndexed() {
    if (vertexBuffer) vertexBuffer->Release();
    if (indexBuffer) indexBuffer->Release();
}

// For n strips of v vertices this needs n * v vertices and n * (v - 2) * 3 indices: Reserve(3, 4)
// makes room for 12 vertices and 18 indices. A loose run counts as one strip here, which is enough
// for any split of it, since each further strip costs two triangles.
template <class V> int32_t SGpObj_PrimIndexed<V>::Reserve(int32_t n, int32_t vertsEach) {
    const bool loose = n == 0;
    if (loose) n = 1;
    // Strips shorter than 2 would need a negative number of indices; 16-bit indices
    // address at most 65536 vertices.
    if (n < 0 || vertsEach < 2) return -1;
    // Widened to 64 bits before multiplying, so a large request is refused by the limit instead of
    // wrapping past it.
    const int64_t total = int64_t(n) * vertsEach;
    if (total > 65536) return -1;
    const size_t indexCount = size_t(vertsEach - 2) * size_t(n) * 3;
    try {
        // Capacity is secured before the device buffer is released: if this allocation fails, the
        // vertices and their buffer are still as they were, and the resize below no longer has to
        // allocate.
        if (vertices.capacity() < size_t(total)) vertices.reserve(size_t(total));
        if (vertexBuffer && vertices.size() < size_t(total)) {
            vertexBuffer->Release();
            vertexBuffer = nullptr;
        }
        vertices.resize(size_t(total));
        if (indices.capacity() < indexCount) indices.reserve(indexCount);
        if (indexBuffer && indices.size() < indexCount) {
            indexBuffer->Release();
            indexBuffer = nullptr;
        }
        indices.resize(indexCount);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (!vertexBuffer &&
        Failed(GpCreateVertexBuffer(uint32_t(vertices.size() * sizeof(V)), D3DUSAGE_WRITEONLY,
                                    V::kFvf, D3DPOOL_MANAGED, &vertexBuffer))) {
        // Left null on failure, so Draw returns early and the destructor has nothing to release.
        vertexBuffer = nullptr;
        return -1;
    }
    // A device buffer cannot be empty: strips of 2 vertices still get one of one index.
    if (!indexBuffer && Failed(GpCreateIndexBuffer(
                            uint32_t(std::max<size_t>(indices.size(), 1) * 2), D3DUSAGE_WRITEONLY,
                            D3DFMT_INDEX16, D3DPOOL_MANAGED, &indexBuffer))) {
        indexBuffer = nullptr;
        return -1;
    }
    if (loose) {
        // The pattern of a loose run is unknown until its strips are closed, so ClosePrim writes
        // the indices; 0 makes a later fixed reservation write its own again.
        indexedStrips = 0;
    } else if (indexedStrips != n || indexedVerts != vertsEach) {
        indexedStrips = n;
        indexedVerts = vertsEach;
        size_t at = 0;
        // Each strip becomes overlapping triples that never cross into the next strip. With
        // vertsEach 4, strip 0 gives 0,1,2 1,2,3 and strip 1, starting at b = 4, gives 4,5,6
        // 5,6,7.
        for (int32_t s = 0, b = 0; s < n; ++s, b += vertsEach)
            for (int32_t k = 0; k + 2 < vertsEach; ++k) {
                indices[at++] = uint16_t(b + k);
                indices[at++] = uint16_t(b + k + 1);
                indices[at++] = uint16_t(b + k + 2);
            }
    }
    dirty = 0;
    return 0;
}

// Fixed strips already have their indices from Reserve; only loose ones are indexed here, once
// their length is known.
template <class V> void SGpObj_PrimIndexed<V>::ClosePrim() {
    SGpObj_Prim::ClosePrim();
    if (IsLoose()) {
        indexedStrips = 0;
        const int32_t p = GetCurPrim();
        // The base call has moved on to the next primitive, so the strip just closed is p - 1 and
        // spans vertices s up to, not including, e.
        const int32_t s = GetFirstVertex(p - 1), e = GetFirstVertex(p);
        // Earlier strips hold s vertices and gave two triangles fewer than vertices each, which
        // fixes where this one starts. After a strip of 4, a strip of 5 has p = 2, s = 4, e = 9:
        // it starts at index (4 - 2) * 3 = 6 and adds three triangles, filling 6 to 14.
        size_t at = size_t(std::max(0, (s - 2 * (p - 1)) * 3));
        for (int32_t k = 0; k + 3 <= e - s && at + 3 <= indices.size(); ++k) {
            indices[at++] = uint16_t(s + k);
            indices[at++] = uint16_t(s + k + 1);
            indices[at++] = uint16_t(s + k + 2);
        }
    }
    // Needed in fixed mode too: Upload copies only the vertices of the primitives being drawn and
    // then clears the flag, so a newly closed one has to set it again.
    dirty = 1;
}

// The cursor may stand one past the last vertex after the final step; that gives null rather than
// a pointer beyond the vector.
template <class V> void SGpObj_PrimIndexed<V>::SyncVertexPtr() {
    writePtr = curVertex >= 0 && size_t(curVertex) < vertices.size() ? &vertices[size_t(curVertex)]
                                                                     : nullptr;
}

template <class V> void SGpObj_PrimIndexed<V>::SetPositionV(const SVec3* p) {
    SetPosition(p->x, p->y, p->z);
}

template <class V> void SGpObj_PrimIndexed<V>::SetPosition(float x, float y, float z) {
    if (!writePtr) return;
    writePtr->x = x;
    writePtr->y = y;
    writePtr->z = z;
    dirty = 1;
}

template <class V> void SGpObj_PrimIndexed<V>::SetNormalV(const float (*n)[3]) {
    SetNormal((*n)[0], (*n)[1], (*n)[2]);
}

template <class V> void SGpObj_PrimIndexed<V>::SetNormal(float x, float y, float z) {
    // Decided at compile time because formats without a normal have no nx, ny, nz to name; for
    // them the call does nothing. SetTexCoord does the same for u and v.
    if constexpr (V::kNormal) {
        if (!writePtr) return;
        writePtr->nx = x;
        writePtr->ny = y;
        writePtr->nz = z;
        dirty = 1;
    } else {
        (void)x, (void)y, (void)z;
    }
}

template <class V> void SGpObj_PrimIndexed<V>::SetTexCoordV(const SVec2* uv) {
    SetTexCoord(uv->x, uv->y);
}

template <class V> void SGpObj_PrimIndexed<V>::SetTexCoord(float u, float v) {
    if constexpr (V::kTexture) {
        if (!writePtr) return;
        writePtr->u = u;
        writePtr->v = v;
        dirty = 1;
    } else {
        (void)u, (void)v;
    }
}

template <class V> void SGpObj_PrimIndexed<V>::SetColorV(const SVec4* c) {
    if (!writePtr) return;
    writePtr->colour = ColorToD3D(c);
    dirty = 1;
}

// Stores the packed value as it is. The vector form is there for the flat-coloured override, which
// goes through SetColorV instead.
template <class V> void SGpObj_PrimIndexed<V>::SetColorPacked(uint32_t packed, const SVec4* c) {
    (void)c;
    if (!writePtr) return;
    writePtr->colour = packed;
    dirty = 1;
}

template <class V> void SGpObj_PrimIndexed<V>::SetColor(float r, float g, float b, float a) {
    const SVec4 c(r, g, b, a);
    SetColorV(&c);
}

template <class V>
void SGpObj_PrimIndexed<V>::PaintVertices(int32_t first, int32_t end, uint32_t colour) {
    // Callers pass whole primitives, which may reach past the storage, so the range is clipped; an
    // empty range paints nothing.
    first = std::max(first, 0);
    end = std::min(end, int32_t(vertices.size()));
    for (int32_t i = first; i < end; ++i)
        vertices[size_t(i)].colour = colour;
    dirty = 1;
}

// A strip of v vertices holds v - 2 triangles. Loose strips of 4 and 5 give 9 - 2 * 2 = 5; three
// fixed quads give 3 * 2 = 6. The clamp keeps Upload and Draw within the stored indices.
template <class V> int32_t SGpObj_PrimIndexed<V>::Triangles(int32_t prims) const {
    int32_t t = IsLoose() ? GetFirstVertex(prims) - 2 * prims : prims * (GetVertsPerPrim() - 2);
    return std::clamp(t, 0, int32_t(indices.size() / 3));
}

template <class V> void SGpObj_PrimIndexed<V>::Upload(int32_t prims) {
    uint8_t* p = nullptr;
    const size_t count = std::min<size_t>(size_t(GetFirstVertex(prims)), vertices.size());
    if (Succeeded(vertexBuffer->Lock(0, 0, &p, 0))) {
        std::memcpy(p, vertices.data(), count * sizeof(V));
        vertexBuffer->Unlock();
    }
    if (Succeeded(indexBuffer->Lock(0, 0, &p, 0))) {
        std::memcpy(p, indices.data(), size_t(Triangles(prims)) * 3 * sizeof(uint16_t));
        indexBuffer->Unlock();
    }
    dirty = 0;
}

template <class V> void SGpObj_PrimIndexed<V>::Draw() {
    Device* dev = GpGetDevice();
    // A skipped frame returns before the upload and leaves dirty set, so the changes reach the
    // device with the next frame drawn.
    if (!dev || GpIsFrameSkipped() || !vertexBuffer || !indexBuffer) return;
    const int32_t prims = DrawablePrims(int32_t(vertices.size()));
    if (prims <= 0) return;
    const bool blend = GpGetBlendMode() != kGpBlendOff;
    const uint32_t op = V::kTexture ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
    dev->SetTextureStageState(0, D3DTSS_COLOROP, op);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, blend ? op : D3DTOP_DISABLE);
    dev->SetRenderState(D3DRS_LIGHTING, V::kLit ? 1 : 0);
    // The index pattern k, k + 1, k + 2 reverses the winding of every second triangle, so culling
    // either side would drop half of a strip.
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetStreamSource(0, vertexBuffer, sizeof(V));
    dev->SetIndices(indexBuffer, 0);
    dev->SetVertexShader(V::kFvf);
    const int32_t triangles = Triangles(prims);
    if (dirty) Upload(prims);
    dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, uint32_t(GetFirstVertex(prims)), 0,
                              uint32_t(triangles));
}

// Compares every pair of vertices and scans the indices for each match, so the cost grows at least
// with the square of the vertex count. The vertices stay in storage; only indices move. A later
// write to a replaced copy therefore no longer shows.
template <class V> int32_t SGpObj_PrimIndexed<V>::WeldVertices() {
    const int32_t prims = DrawablePrims(int32_t(vertices.size()));
    const int32_t n = GetFirstVertex(prims);
    const size_t count = size_t(Triangles(prims)) * 3;
    int32_t replaced = 0;
    // The indices stop being the plain pattern, so reserving the same strips again must rebuild
    // them.
    indexedStrips = 0;
    for (int32_t i = 0; i + 1 < n; ++i)
        for (int32_t j = i + 1; j < n; ++j) {
            if (std::memcmp(&vertices[size_t(i)], &vertices[size_t(j)], sizeof(V)) != 0) continue;
            // Counts indices, not vertices. With two quads where vertex 4 equals 2 and 5 equals 3,
            // index 4 occurs once and 5 twice in 4,5,6 5,6,7, so the answer is 3. Of three equal
            // vertices, both later ones go to the first, and the pair of later ones then finds
            // nothing left to change.
            for (size_t k = 0; k < count; ++k)
                if (indices[k] == j) {
                    indices[k] = uint16_t(i);
                    ++replaced;
                }
        }
    if (vertexBuffer && indexBuffer) Upload(prims);
    dirty = 0;
    return replaced;
}

// The member definitions are visible only here and the header declares these instances extern, so
// a new vertex format needs a line in both places.
template class SGpObj_PrimIndexed<SGpVertexD>;
template class SGpObj_PrimIndexed<SGpVertexDT>;
template class SGpObj_PrimIndexed<SGpVertexND>;
template class SGpObj_PrimIndexed<SGpVertexNDT>;
