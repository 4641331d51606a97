#pragma once
// What tests read of the selection cursor: its pulse counter and its seven outlines.
#include "Game/Toolkit/CursorFrame.h"

class CursorFrameProbe {
public:
    explicit CursorFrameProbe(const CursorFrame& c) : m_c(c) {}
    int32_t GetCounter() const { return m_c.m_counter; }
    const WindowBorder& GetBorder(int32_t i) const { return m_c.m_borders[i]; }

private:
    const CursorFrame& m_c;
};
