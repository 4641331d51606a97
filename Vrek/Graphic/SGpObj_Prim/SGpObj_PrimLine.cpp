/*
 * Writes coloured line strips straight into device memory. Reserve creates and locks a buffer,
 * SyncVertexPtr maps the cursor to an address in it, and the setters and PaintVertices store there
 * without any dirty flag. Draw has to give up the lock for the draw calls, and the address may
 * differ afterwards, so lockedBase and writePtr are valid only until the next Draw or Reserve.
 */
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"

#include "Vrek/Graphic/SGpDevice.h"

#include <algorithm>
#include <cstring>

using namespace plat;

SGpObj_PrimLine::~SGpObj_PrimLine() {
    // Released while locked: the buffer's memory goes with it.
    if (vertexBuffer) vertexBuffer->Release();
}

int32_t SGpObj_PrimLine::Reserve(int32_t n, int32_t vertsEach) {
    const int64_t bytes = int64_t(n) * vertsEach * int64_t(sizeof(SGpVertexD));
    if (n < 0 || vertsEach < 0 || bytes > int64_t(65536) * int64_t(sizeof(SGpVertexD))) return -1;
    VertexBuffer* fresh = nullptr;
    // Created without D3DUSAGE_WRITEONLY, unlike the indexed buffers, because Reserve and
    // GetVertex read from the locked memory.
    if (Failed(GpCreateVertexBuffer(uint32_t(bytes), 0, SGpVertexD::kFvf, D3DPOOL_MANAGED, &fresh)))
        return -1;
    uint8_t* base = nullptr;
    // The new buffer is created and locked before the old one is touched, so either failure leaves
    // the object as it was.
    if (Failed(fresh->Lock(0, 0, &base, 0))) {
        fresh->Release();
        return -1;
    }
    if (vertexBuffer) {
        // Copies the smaller of the two sizes: growing from 4 to 6 vertices carries over 64 of 96
        // bytes, shrinking from 6 to 4 keeps the first 64.
        std::memcpy(base, lockedBase, std::min<size_t>(bufferBytes, size_t(bytes)));
        vertexBuffer->Release();
    }
    vertexBuffer = fresh;
    lockedBase = base;
    bufferBytes = uint32_t(bytes);
    // It pointed into the released buffer. Until SyncVertexPtr runs again, the setters write
    // nothing.
    writePtr = nullptr;
    return 0;
}

void SGpObj_PrimLine::SyncVertexPtr() {
    // The whole vertex has to fit: in 64 bytes, vertex 3 ends exactly at 64 and is inside, while
    // vertex 4 would end at 80 and gives null.
    const bool inside = lockedBase && curVertex >= 0 &&
                        (uint64_t(curVertex) + 1) * sizeof(SGpVertexD) <= bufferBytes;
    writePtr = inside ? reinterpret_cast<SGpVertexD*>(lockedBase) + curVertex : nullptr;
}

const SGpVertexD* SGpObj_PrimLine::GetVertex(int32_t i) const {
    if (!lockedBase || i < 0 || (uint64_t(i) + 1) * sizeof(SGpVertexD) > bufferBytes)
        return nullptr;
    return reinterpret_cast<const SGpVertexD*>(lockedBase) + i;
}

void SGpObj_PrimLine::SetPositionV(const SVec3* p) {
    SetPosition(p->x, p->y, p->z);
}

void SGpObj_PrimLine::SetPosition(float x, float y, float z) {
    if (!writePtr) return;
    writePtr->x = x;
    writePtr->y = y;
    writePtr->z = z;
}

void SGpObj_PrimLine::SetColorV(const SVec4* c) {
    if (writePtr) writePtr->colour = ColorToD3D(c);
}

void SGpObj_PrimLine::SetColor(float r, float g, float b, float a) {
    const SVec4 c(r, g, b, a);
    SetColorV(&c);
}

// Clips the range to the buffer, since a flat-coloured subclass passes whole primitives that may
// reach past its end.
void SGpObj_PrimLine::PaintVertices(int32_t first, int32_t end, uint32_t colour) {
    if (!lockedBase) return;
    end = std::min<int32_t>(end, int32_t(bufferBytes / sizeof(SGpVertexD)));
    SGpVertexD* v = reinterpret_cast<SGpVertexD*>(lockedBase);
    for (int32_t i = std::max(first, 0); i < end; ++i)
        v[i].colour = colour;
}

void SGpObj_PrimLine::Draw() {
    Device* dev = GpGetDevice();
    if (!dev || !vertexBuffer) return;
    const int32_t stored = int32_t(bufferBytes / sizeof(SGpVertexD));
    const int32_t prims = DrawablePrims(stored);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP,
                              GpGetBlendMode() != kGpBlendOff ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE);
    dev->SetRenderState(D3DRS_LIGHTING, 0);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetStreamSource(0, vertexBuffer, sizeof(SGpVertexD));
    dev->SetVertexShader(SGpVertexD::kFvf);
    // Direct3D must not draw from a locked vertex buffer, so the lock is dropped just for the loop
    // below.
    vertexBuffer->Unlock();
    for (int32_t i = 0; i < prims; ++i) {
        const int32_t start = GetFirstVertex(i);
        // A strip of 5 vertices has 4 lines; one with fewer than 2 vertices has none and is
        // skipped.
        const int32_t lines = GetFirstVertex(i + 1) - start - 1;
        if (lines > 0) dev->DrawPrimitive(D3DPT_LINESTRIP, uint32_t(start), uint32_t(lines));
    }
    uint8_t* base = nullptr;
    if (Succeeded(vertexBuffer->Lock(0, 0, &base, 0))) {
        lockedBase = base;
    } else {
        // With no base, SyncVertexPtr and GetVertex give null and PaintVertices returns, so
        // nothing writes through the old address.
        lockedBase = nullptr;
    }
    SyncVertexPtr();
}
