#pragma once
// What tests read of a cell-quad layer beyond what the game asks of it: its primitive.
#include "Game/Screen/CellQuads.h"

class CellQuadsProbe {
public:
    explicit CellQuadsProbe(CellQuads& c) : m_c(c) {}
    SGpObj_PrimDTQuad& Prim() { return m_c.m_prim; }

private:
    CellQuads& m_c;
};
