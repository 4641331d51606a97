#pragma once
// What tests read of a flat-coloured primitive: the colour the next primitive takes.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexed.h"

template <class Base, bool keepWhenClosed> class SGpObj_PrimFlatProbe {
public:
    explicit SGpObj_PrimFlatProbe(const SGpObj_PrimFlat<Base, keepWhenClosed>& prim)
        : m_prim(prim) {}
    uint32_t GetFlatColour() const { return m_prim.flatColour; }

private:
    const SGpObj_PrimFlat<Base, keepWhenClosed>& m_prim;
};
