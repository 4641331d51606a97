#pragma once
// What tests read of the confirmation highlight beyond what the game asks of it: its quad.
#include "Game/Screen/FlashQuad.h"

class FlashQuadProbe {
public:
    explicit FlashQuadProbe(const FlashQuad& c) : m_c(c) {}
    const SGpObj_PrimDTQuad& GetQuad() const { return m_c.m_quad; }

private:
    const FlashQuad& m_c;
};
