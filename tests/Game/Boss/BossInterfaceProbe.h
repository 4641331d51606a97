#pragma once
// What tests read of the boss life gauge: its fragments and their pool, state and fill,
// segments and marks, and the primitives it builds.
#include "Game/Core/BossInterface.h"

class BossInterfaceProbe {
public:
    explicit BossInterfaceProbe(BossInterface& gauge) : m_gauge(gauge) {}
    LivePool<BossGaugeSprite>& Fragments() { return m_gauge.m_fragments; }
    ObjPool<BossGaugeSprite>& FragmentPool() { return m_gauge.m_fragments.Pool(); }
    int32_t GetState() const { return m_gauge.m_state; }
    int32_t GetFill() const { return m_gauge.m_fill; }
    const std::vector<GaugeSegment>& Segments() const { return m_gauge.m_segments; }
    const std::vector<int32_t>& Marks() const { return m_gauge.m_marks; }
    SGpObj_PrimDTQuad& FrameQuads() { return m_gauge.m_frameQuads; }
    SGpObj_PrimD& BarStrips() { return m_gauge.m_barStrips; }
    SGpObj_PrimDTQuad& FragmentQuads() { return m_gauge.m_fragmentQuads; }

private:
    BossInterface& m_gauge;
};
