#pragma once
// Coloured line strips, one DrawPrimitive per strip. No CPU copy: the vertex buffer stays
// locked between frames and the setters write into it; Draw unlocks, draws and locks again,
// so after a Draw the writer places the cursor again before it writes.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

class SGpObj_PrimLine : public SGpObj_Prim {
public:
    ~SGpObj_PrimLine() override;

    void Draw() override;
    void SetPositionV(const SVec3* p) override;
    void SetPosition(float x, float y, float z) override;
    void SetColorV(const SVec4* c) override;
    void SetColor(float r, float g, float b, float a) override;
    // A new buffer for n x vertsEach vertices (larger or smaller) that keeps the leading
    // vertices; 0 or -1 (the old buffer stays, locked).
    int32_t Reserve(int32_t n, int32_t vertsEach) override;
    int32_t ReserveVertices(int32_t n) override { return Reserve(1, n); }
    void SyncVertexPtr() override;
    void StepVertexPtr() override { SyncVertexPtr(); }
    void BackVertexPtr() override { SyncVertexPtr(); }

    // Vertex i of the locked buffer; null outside it.
    const SGpVertexD* GetVertex(int32_t i) const;

protected:
    friend class SGpObj_PrimLineProbe;

    void PaintVertices(int32_t first, int32_t end, uint32_t colour);

    plat::VertexBuffer* vertexBuffer = nullptr;
    SGpVertexD* writePtr = nullptr;
    uint8_t* lockedBase = nullptr;
    uint32_t bufferBytes = 0;
};

// One colour per strip; colouring a closed strip repaints it and leaves the colour of the
// next one as it was.
class SGpObj_PrimLineFlat : public SGpObj_PrimFlat<SGpObj_PrimLine, true> {};
