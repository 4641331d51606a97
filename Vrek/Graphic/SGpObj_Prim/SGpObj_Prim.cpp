/*
 * Keeps the cursor, counters and strip table for geometry written vertex by vertex, and leaves
 * storage to the virtual Reserve functions. An allocation sets the counters and rewinds the
 * cursor; cursor moves then tell the write pointer to follow. A GetVertsPerPrim of zero selects
 * loose mode, where ClosePrim records strip boundaries as they are reached. DrawablePrims finally
 * limits the draw count to what is stored.
 */
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>

namespace {
const char kSourceFile[] = "Vrek/Graphic/SGpObj_Prim";

// Adding 0.5 before truncation rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint32_t ColorByte(float c) {
    if (c >= 1.0f) return 255;
    // Written so a NaN fails it too: converting a NaN to an integer is undefined.
    if (!(c > 0.0f)) return 0;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}
} // namespace

uint32_t ColorToD3D(const SVec4* rgba) {
    return ColorByte(rgba->w) << 24 | ColorByte(rgba->x) << 16 | ColorByte(rgba->y) << 8 |
           ColorByte(rgba->z);
}

plat::HRESULT GpCreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t fvf, uint32_t pool,
                                   plat::VertexBuffer** out) {
    plat::Device* dev = GpGetDevice();
    if (!dev) return plat::D3DERR_DEVICELOST;
    return dev->CreateVertexBuffer(bytes, usage, fvf, pool, out);
}

plat::HRESULT GpCreateIndexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, uint32_t pool,
                                  plat::IndexBuffer** out) {
    plat::Device* dev = GpGetDevice();
    if (!dev) return plat::D3DERR_DEVICELOST;
    return dev->CreateIndexBuffer(bytes, usage, format, pool, out);
}

// The counters change only after the reservation succeeds, so a failure leaves the earlier ones
// standing. vertsPerPrim goes to 0 because a fixed-size class reports its size by overriding
// GetVertsPerPrim.
int32_t SGpObj_Prim::Alloc(int32_t n) {
    if (ReserveQuads(n) < 0) {
        DebugTrace("%s(%d) : %s\n", kSourceFile, __LINE__, "primitive allocation error\n");
        return -1;
    }
    primCount = n;
    vertexCount = GetVertsPerPrim() * n;
    drawCount = n;
    vertsPerPrim = 0;
    curPrim = 0;
    curVertex = 0;
    SyncVertexPtr();
    return 0;
}

int32_t SGpObj_Prim::AllocStrips(int32_t n, int32_t vertsEach) {
    if (n == 0) return AllocVertices(vertsEach);
    if (Reserve(n, vertsEach) < 0) {
        DebugTrace("%s(%d) : %s\n", kSourceFile, __LINE__, "primitive allocation error\n");
        return -1;
    }
    primCount = n;
    vertexCount = n * vertsEach;
    drawCount = n;
    vertsPerPrim = vertsEach;
    curPrim = 0;
    curVertex = 0;
    SyncVertexPtr();
    return 0;
}

int32_t SGpObj_Prim::AllocVertices(int32_t n) {
    if (ReserveVertices(n) < 0) {
        DebugTrace("%s(%d) : %s\n", kSourceFile, __LINE__, "vertex allocation error\n");
        return -1;
    }
    primCount = 0;
    vertexCount = n;
    drawCount = 0;
    vertsPerPrim = 0;
    curPrim = 0;
    curVertex = 0;
    SyncVertexPtr();
    // Strip i runs from stripStarts[i] to stripStarts[i + 1], so the first strip needs its start
    // in place before any ClosePrim.
    if (stripStarts.empty()) stripStarts.push_back(0);
    return 0;
}

int32_t SGpObj_Prim::GetCurPrim() const {
    if (IsLoose()) return curPrim;
    return curVertex / GetVertsPerPrim();
}

int32_t SGpObj_Prim::GetFirstVertex(int32_t prim) const {
    if (!IsLoose()) return GetVertsPerPrim() * prim;
    // Past the recorded starts (or before any allocation) the last start stands in, so
    // a stray number never reads outside the table.
    if (prim >= 0 && size_t(prim) < stripStarts.size()) return stripStarts[size_t(prim)];
    return stripStarts.empty() ? 0 : stripStarts.back();
}

// The vertex is relative to the primitive: with 4 vertices each, (2, 1) puts curVertex at 9.
void SGpObj_Prim::SetCursor(int32_t prim, int32_t vertex) {
    curPrim = prim;
    curVertex = GetFirstVertex(prim) + vertex;
    SyncVertexPtr();
}

// Here the vertex counts from the start of the object. With starts 0, 4, 9, vertex 5 stops the
// search at i = 2, which makes curPrim 1.
void SGpObj_Prim::SetVertex(int32_t vertex) {
    if (IsLoose()) {
        size_t i = 1;
        while (i < stripStarts.size() && vertex >= stripStarts[i])
            ++i;
        curPrim = int32_t(i) - 1;
    }
    curVertex = vertex;
    SyncVertexPtr();
}

void SGpObj_Prim::NextVertex() {
    ++curVertex;
    StepVertexPtr();
}

void SGpObj_Prim::PrevVertex() {
    --curVertex;
    BackVertexPtr();
}

// The cursor must stand one past the strip's last vertex: closing a first strip of 4 at curVertex
// = 4 stores stripStarts[1] = 4 and sets drawCount to 1.
void SGpObj_Prim::ClosePrim() {
    if (!IsLoose()) return;
    ++curPrim;
    if (stripStarts.size() <= size_t(curPrim)) {
        if (stripStarts.capacity() <= size_t(curPrim)) stripStarts.reserve(2 * size_t(curPrim));
        stripStarts.resize(size_t(curPrim) + 1);
    }
    stripStarts[size_t(curPrim)] = static_cast<uint16_t>(curVertex);
    drawCount = curPrim;
}

int32_t SGpObj_Prim::DrawablePrims(int32_t storedVertices) const {
    int32_t n = drawCount < 0 ? 0 : drawCount;
    if (IsLoose()) {
        int32_t closed = stripStarts.empty() ? 0 : int32_t(stripStarts.size()) - 1;
        if (n > closed) n = closed;
        // The start of strip n is the end of strip n - 1. With starts 0, 4, 9 and 8 stored
        // vertices, a count of 2 drops to 1.
        while (n > 0 && GetFirstVertex(n) > storedVertices)
            --n;
        return n;
    }
    int32_t per = GetVertsPerPrim();
    // Whole primitives only: 32 stored vertices at 6 each allow 5.
    if (per > 0 && n > storedVertices / per) n = storedVertices / per;
    return n;
}
