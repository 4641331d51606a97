#pragma once
// What tests read of a primitive: the first vertex of each strip.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"

class SGpObj_PrimProbe {
public:
    explicit SGpObj_PrimProbe(const SGpObj_Prim& prim) : m_prim(prim) {}
    const std::vector<uint16_t>& GetStripStarts() const { return m_prim.stripStarts; }

private:
    const SGpObj_Prim& m_prim;
};
