#pragma once
// What the four indexed vertex formats share: a CPU copy of the vertices and of the 16-bit
// triangle indices, mirrored into one vertex and one index buffer of the managed pool and
// drawn as one indexed triangle list in which every primitive is a strip of three or more
// vertices. Buffers only grow; data is uploaded when a setter has changed it.
#include "Platform/Gfx/PlatD3D.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"

#include <cstdint>
#include <vector>

// The vertex records, byte for byte as the device reads them.
struct SGpVertexD {
    static constexpr uint32_t kFvf = plat::D3DFVF_XYZ | plat::D3DFVF_DIFFUSE; // 0x42
    static constexpr bool kNormal = false, kTexture = false, kLit = false;
    float x, y, z;
    uint32_t colour;
};
struct SGpVertexDT {
    static constexpr uint32_t kFvf = 0x142;
    static constexpr bool kNormal = false, kTexture = true, kLit = false;
    float x, y, z;
    uint32_t colour;
    float u, v;
};
struct SGpVertexND {
    static constexpr uint32_t kFvf = 0x52;
    static constexpr bool kNormal = true, kTexture = false, kLit = true;
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
};
// Drawn unlit, as the textured format is.
struct SGpVertexNDT {
    static constexpr uint32_t kFvf = 0x152;
    static constexpr bool kNormal = true, kTexture = true, kLit = false;
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SGpVertexD) == 16 && sizeof(SGpVertexDT) == 24 && sizeof(SGpVertexND) == 28 &&
              sizeof(SGpVertexNDT) == 36);

template <class V> class SGpObj_PrimIndexed : public SGpObj_Prim {
public:
    using Vertex = V;
    ~SGpObj_PrimIndexed() override;

    void Draw() override;
    void ClosePrim() override;
    void SetPositionV(const SVec3* p) override;
    void SetPosition(float x, float y, float z) override;
    void SetNormalV(const float (*n)[3]) override;
    void SetNormal(float x, float y, float z) override;
    void SetTexCoordV(const SVec2* uv) override;
    void SetTexCoord(float u, float v) override;
    void SetColorV(const SVec4* c) override;
    void SetColor(float r, float g, float b, float a) override;
    void SetColorPacked(uint32_t packed, const SVec4* c) override;
    // Room for n strips of vertsEach vertices, or (n = 0) one run of vertsEach loose
    // vertices; 0 or -1.
    int32_t Reserve(int32_t n, int32_t vertsEach) override;
    int32_t ReserveVertices(int32_t n) override { return Reserve(0, n); }
    void SyncVertexPtr() override;
    void StepVertexPtr() override { SyncVertexPtr(); }
    void BackVertexPtr() override { SyncVertexPtr(); }
    // Points every index of a vertex that repeats an earlier one byte for byte at the
    // earlier one, uploads both buffers and answers how many indices changed.
    virtual int32_t WeldVertices();

protected:
    template <class> friend class SGpObj_PrimIndexedProbe;

    // Vertices first up to (not including) end take the packed colour.
    void PaintVertices(int32_t first, int32_t end, uint32_t colour);
    int32_t Triangles(int32_t prims) const;
    void Upload(int32_t prims);

    plat::VertexBuffer* vertexBuffer = nullptr;
    plat::IndexBuffer* indexBuffer = nullptr;
    // Storage of the current vertex; null while the cursor is outside the storage, and
    // the setters then write nothing.
    V* writePtr = nullptr;
    std::vector<V> vertices;
    std::vector<uint16_t> indices;
    // The strips (count, vertices each) the indices hold the plain pattern of; 0 when
    // loose strips or welding wrote them. Reserving the same strips again keeps them.
    int32_t indexedStrips = 0;
    int32_t indexedVerts = 0;
    uint8_t dirty = 0;
};

// One colour per primitive over a per-vertex base: the colour setters paint a whole
// primitive, and in loose mode a strip still open takes the colour when it is closed.
// keepWhenClosed: colouring a closed strip leaves the colour for the next one as it was
// (the line strips' rule); otherwise it becomes the next one's colour too.
template <class Base, bool keepWhenClosed = false> class SGpObj_PrimFlat : public Base {
public:
    void SetColorV(const SVec4* c) override {
        const uint32_t packed = ColorToD3D(c);
        if (this->IsLoose()) {
            const int32_t p = this->GetCurPrim();
            const bool closed = p < this->drawCount;
            if (!closed || !keepWhenClosed) flatColour = packed;
            if (closed)
                this->PaintVertices(this->GetFirstVertex(p), this->GetFirstVertex(p + 1), packed);
        } else {
            const int32_t per = this->GetVertsPerPrim();
            const int32_t first = this->GetCurPrim() * per;
            this->PaintVertices(first, first + per, packed);
        }
    }
    void SetColor(float r, float g, float b, float a) override {
        const SVec4 c(r, g, b, a);
        SetColorV(&c);
    }
    // Through SetColorV, which paints the whole primitive and which a subclass may
    // replace.
    void SetColorPacked(uint32_t packed, const SVec4* c) override {
        (void)packed;
        this->SetColorV(c);
    }
    void ClosePrim() override {
        this->PaintVertices(this->GetFirstVertex(this->GetCurPrim()), this->curVertex, flatColour);
        Base::ClosePrim();
    }

protected:
    template <class, bool> friend class SGpObj_PrimFlatProbe;

    uint32_t flatColour = 0xFFFFFFFFu;
};

// A fixed number of vertices a primitive over a base: Alloc (n) reserves n strips of
// that many.
template <class Base, int32_t kSize> class SGpObj_PrimFixed : public Base {
public:
    int32_t GetVertsPerPrim() const override { return kSize; }
    int32_t ReserveQuads(int32_t n) override { return this->Reserve(n, kSize); }
};

extern template class SGpObj_PrimIndexed<SGpVertexD>;
extern template class SGpObj_PrimIndexed<SGpVertexDT>;
extern template class SGpObj_PrimIndexed<SGpVertexND>;
extern template class SGpObj_PrimIndexed<SGpVertexNDT>;
