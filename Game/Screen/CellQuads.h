#pragma once
// A textured-quad primitive filled front to back with atlas cells each frame: the select
// screens' sprite layers. A cell's quad spans its size from the given top-left corner and
// takes its texture corners, with the two flips the screens ask for.
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

// The corner order a quad's texture coordinates take: as the cell has them, mirrored
// (left and right exchanged), turned by half a turn, and both flags at once, which leaves
// the corners as they are.
enum CellFlip : uint8_t { kFlipNone = 0, kFlipMirror = 1, kFlipHalfTurn = 2, kFlipBoth = 3 };

// Writes quad index of prim: top-left (x, y), the cell's size and corners, one colour.
void WriteCellQuad(SGpObj_PrimDTQuad& prim, int32_t index, const SGpCell& cell, float x, float y,
                   const SVec4& colour, uint8_t flip = kFlipNone);

class CellQuads {
public:
    void Reserve(int32_t quads);
    // No quad drawn until the next Add.
    void Clear();
    // Appends a quad whose pivot lands on (x, y); its index, or -1 when the layer is full.
    int32_t Add(const SGpCell& cell, float x, float y, const SVec4& colour,
                uint8_t flip = kFlipNone);
    void EntryPrio(int32_t priority) { m_prim.EntryPrio(priority); }

private:
    // Tests read the state below through it.
    friend class CellQuadsProbe;

    SGpObj_PrimDTQuad m_prim;
    int32_t m_capacity = 0;
    int32_t m_used = 0;
};
