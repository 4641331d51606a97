#pragma once
// What tests read of the window test beyond what the game asks of it: its step, pick, cells and
// quads.
#include "Game/Debug/WindowTest.h"

class WindowTestProbe {
public:
    explicit WindowTestProbe(WindowTest& t) : m_t(t) {}
    int32_t GetStep() const { return m_t.m_step; }
    int32_t GetPick() const { return m_t.m_pick; }
    int32_t GetFrameBase() const { return m_t.m_frameBase; }
    int32_t GetPlateCell() const { return m_t.m_plateCell; }
    SGpObj_PrimDTQuad& FrameQuads() { return m_t.m_frame; }
    SGpObj_PrimDTQuad& PlateQuads() { return m_t.m_plate; }

private:
    WindowTest& m_t;
};
