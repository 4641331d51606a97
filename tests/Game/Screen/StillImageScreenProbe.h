#pragma once
// What tests read of a still-image screen beyond what the game asks of it: its state and its
// picture quad.
#include "Game/Screen/StillImageScreen.h"

class StillImageScreenProbe {
public:
    explicit StillImageScreenProbe(const StillImageScreen& c) : m_c(c) {}
    int32_t GetScreenState() const { return m_c.m_state; }
    const SGpObj_PrimDTQuad& GetImageQuad() const { return m_c.m_image; }

private:
    const StillImageScreen& m_c;
};
