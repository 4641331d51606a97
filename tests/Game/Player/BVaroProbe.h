/*
 * Gives tests the inner state of one bomb through a thin wrapper that copies nothing on
 * construction, so a probe made at any moment reads the current values.
 */
#pragma once
// What tests read of the VARO bomb: its script frame, nodes, circles, primitives and
// shockwave.
#include "Game/Player/BVaro.h"

class BVaroProbe {
public:
    explicit BVaroProbe(BVaro& c) : m_c(c) {}
    int32_t GetFrame() const { return m_c.m_frame; }
    LivePool<BVaroNode>& Nodes() { return m_c.m_nodes; }
    HitCircle& Circle(int32_t i) { return m_c.m_circles[i]; }
    SGpObj_PrimD& RingPrim() { return m_c.m_ring; }
    SGpObj_PrimDT& RibbonPrim() { return m_c.m_ribbon; }
    SGpObj_PrimDTQuad& FlashPrim() { return m_c.m_flash; }
    const SVec4& GetBlastCentre() const { return m_c.m_blastCentre; }
    bool IsShockwaveVisible() const { return m_c.m_shockVisible != 0; }
    float GetShockwaveScale() const { return m_c.m_shockScale; }
    float GetShockwaveOpacity() const { return m_c.m_shockOpacity; }

private:
    // Not owned: the bomb must outlive its probe.
    BVaro& m_c;
};
