#pragma once
// What tests read of the aura viewer beyond what the game asks of it: its phase, mesh and
// frame.
#include "Game/Debug/AuraTest.h"

class AuraTestProbe {
public:
    explicit AuraTestProbe(AuraTest& t) : m_t(t) {}
    int32_t GetPhase() const { return m_t.m_phase; }
    const SGpObj_PrimDT& Mesh() const { return m_t.m_mesh; }
    SGpFrame& Frame() { return m_t.m_frame; }

private:
    AuraTest& m_t;
};
