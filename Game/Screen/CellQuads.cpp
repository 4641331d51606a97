#include "Game/Screen/CellQuads.h"

void WriteCellQuad(SGpObj_PrimDTQuad& prim, int32_t index, const SGpCell& cell, float x, float y,
                   const SVec4& colour, uint8_t flip) {
    // The corner each vertex takes its texture coordinate from (top-left, top-right,
    // bottom-left, bottom-right): a mirror exchanges left and right, a half turn the
    // diagonal corners; both flags together keep the cell's own order.
    static constexpr int32_t kCornerOf[4][4] = {
        {0, 1, 2, 3}, {1, 0, 3, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}};
    const int32_t* corner = kCornerOf[flip & 3];
    const float xs[4] = {x, x + cell.size.x, x, x + cell.size.x};
    const float ys[4] = {y, y, y + cell.size.y, y + cell.size.y};
    prim.SetCursor(index, 0);
    prim.SetColorV(&colour); // paints the whole quad
    for (int32_t i = 0; i < 4; ++i) {
        prim.SetPosition(xs[i], ys[i], 0.0f);
        prim.SetTexCoordV(&cell.uv[corner[i]]);
        prim.NextVertex();
    }
}

void CellQuads::Reserve(int32_t quads) {
    m_prim.Alloc(quads);
    m_capacity = quads;
    Clear();
}

void CellQuads::Clear() {
    m_used = 0;
    m_prim.SetDrawCount(0);
}

int32_t CellQuads::Add(const SGpCell& cell, float x, float y, const SVec4& colour, uint8_t flip) {
    if (m_used >= m_capacity) return -1;
    WriteCellQuad(m_prim, m_used, cell, x - cell.offset.x, y - cell.offset.y, colour, flip);
    m_prim.SetDrawCount(++m_used);
    return m_used - 1;
}
