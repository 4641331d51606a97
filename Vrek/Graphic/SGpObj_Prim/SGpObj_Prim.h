#pragma once
// The base of the engine's drawable geometry: a run of vertices grouped into primitives,
// written vertex by vertex through a cursor. The vertex-format classes supply the storage,
// the device buffers and the drawing; this class keeps the counters, the three ways of
// allocating and, in loose mode, where each closed strip starts.
//
// Modes: fixed-size (the class states its vertices per primitive, Alloc), strip
// (AllocStrips: n primitives of equal length) and loose (AllocVertices: strips of any
// length closed one by one with ClosePrim). Vertex numbers are 16-bit: at most 65536
// vertices an object.
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>
#include <vector>

// A colour of floats packed as A<<24 | R<<16 | G<<8 | B: each channel 255 at 1.0 and
// above, 0 at 0.0 and below, else the nearest integer to c x 255.
uint32_t ColorToD3D(const SVec4* rgba);

// Buffers on the engine's device; D3DERR_DEVICELOST, creating nothing, while there is none.
plat::HRESULT GpCreateVertexBuffer(uint32_t bytes, uint32_t usage, uint32_t fvf, uint32_t pool,
                                   plat::VertexBuffer** out);
plat::HRESULT GpCreateIndexBuffer(uint32_t bytes, uint32_t usage, uint32_t format, uint32_t pool,
                                  plat::IndexBuffer** out);

class SGpObj_Prim : public SGpObj {
public:
    SGpObj_Prim() = default;
    SGpObj_Prim(const SGpObj_Prim&) = delete;
    SGpObj_Prim& operator=(const SGpObj_Prim&) = delete;
    virtual ~SGpObj_Prim() = default;

    void Draw() override {}
    // n primitives of vertsEach vertices; n = 0 is AllocVertices (vertsEach). 0 or -1.
    virtual int32_t AllocStrips(int32_t n, int32_t vertsEach);
    // n primitives of the class's fixed size; -1 for classes without one.
    virtual int32_t Alloc(int32_t n);
    // n loose vertices, no primitives yet.
    virtual int32_t AllocVertices(int32_t n);
    virtual int32_t GetPrimCount() const { return primCount; }
    // The same counter; the sprite batch reads it as the capacity.
    virtual int32_t GetPrimCapacity() const { return primCount; }
    virtual int32_t GetVertexCount() const { return vertexCount; }
    virtual void SetDrawCount(int32_t n) { drawCount = n; }
    virtual int32_t GetDrawCount() const { return drawCount; }
    virtual int32_t GetVertsPerPrim() const { return vertsPerPrim; }
    virtual int32_t GetCurPrim() const;
    virtual int32_t GetCurVertex() const { return curVertex; }
    virtual int32_t GetFirstVertex(int32_t prim) const;
    virtual void SetCursor(int32_t prim, int32_t vertex);
    virtual void SetVertex(int32_t vertex);
    virtual void NextVertex();
    virtual void PrevVertex();
    // Loose mode: the strip at the cursor ends here and the next one starts.
    virtual void ClosePrim();
    virtual void SetPositionV(const SVec3* p) { (void)p; }
    virtual void SetPosition(float x, float y, float z) { (void)x, (void)y, (void)z; }
    // The three-component attribute after the position: the normal of the formats that
    // have one.
    virtual void SetNormalV(const float (*n)[3]) { (void)n; }
    virtual void SetNormal(float x, float y, float z) { (void)x, (void)y, (void)z; }
    virtual void SetTexCoordV(const SVec2* uv) { (void)uv; }
    virtual void SetTexCoord(float u, float v) { (void)u, (void)v; }
    virtual void SetColorV(const SVec4* c) { (void)c; }
    virtual void SetColor(float r, float g, float b, float a) {
        (void)r, (void)g, (void)b, (void)a;
    }
    // SetColorV (c) for a caller that has packed c already (packed is ColorToD3D (c)), so
    // a colour repeated over many vertices is packed once.
    virtual void SetColorPacked(uint32_t packed, const SVec4* c) {
        (void)packed;
        SetColorV(c);
    }
    virtual int32_t Reserve(int32_t n, int32_t vertsEach) { return (void)n, (void)vertsEach, -1; }
    virtual int32_t ReserveQuads(int32_t n) { return (void)n, -1; }
    virtual int32_t ReserveVertices(int32_t n) { return (void)n, -1; }
    // The write pointer follows the cursor: at vertex curVertex, one on, one back.
    virtual void SyncVertexPtr() {}
    virtual void StepVertexPtr() {}
    virtual void BackVertexPtr() {}

protected:
    friend class SGpObj_PrimProbe;

    bool IsLoose() const { return GetVertsPerPrim() == 0; }
    // Primitives Draw may draw: drawCount limited to what the storage holds, so a draw
    // count set beyond the allocation never reads past it.
    int32_t DrawablePrims(int32_t storedVertices) const;

    // Zero before the first allocation, so an object whose allocation failed counts as
    // empty.
    int32_t primCount = 0;
    int32_t vertexCount = 0;
    int32_t drawCount = 0;
    int32_t vertsPerPrim = 0;
    int32_t curPrim = 0;
    int32_t curVertex = 0;
    std::vector<uint16_t> stripStarts;
};
