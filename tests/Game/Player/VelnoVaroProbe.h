/*
 * Wraps a VelnoVaro by reference and hands out its internals, so a test can compare them after
 * each step. State comes back as copies or const references, while the hit circle, motion,
 * primitives and model come back mutable, which lets a test feed contacts or place model nodes
 * itself. The familiar must outlive the probe.
 */
#pragma once
// What tests read of the VARO familiar: its motion state, placement, hit circle and the
// primitives it draws.
#include "Game/Player/VelnoVaro.h"

class VelnoVaroProbe {
public:
    explicit VelnoVaroProbe(VelnoVaro& c) : m_c(c) {}
    uint8_t IsVisible() const { return m_c.m_visible; }
    int32_t GetFrameCounter() const { return m_c.m_t; }
    int32_t GetPhase() const { return m_c.m_phase; }
    float GetScaleX() const { return m_c.m_scaleX; }
    float GetScaleY() const { return m_c.m_scaleY; }
    float GetFacing() const { return m_c.m_facing; }
    const SVec4& GetPosition() const { return m_c.m_position; }
    const SVec4& GetHitPoint() const { return m_c.m_hitPoint; }
    HitCircle* GetTarget() const { return m_c.m_target; }
    HitCircle* GetHitCircle() { return &m_c.m_circle; }
    uint8_t IsAttackMotionOn() const { return m_c.m_attackMotion; }
    ModelMotion* GetMotion() { return &m_c.m_motion; }
    float GetRingSpin() const { return m_c.m_ringSpin; }
    const VelnoSummonRing& GetSummonRing() const { return m_c.m_summonRing; }
    int32_t BladeSampleCount() const { return m_c.m_blades.Count(); }
    int32_t TrailSampleCount() const { return m_c.m_trail.Count(); }
    SGpObj_PrimDT& TrailPrim() { return m_c.m_trailPrim; }
    // Masking keeps the index to 0 or 1, so 2 gives the first blade again.
    SGpObj_PrimD& BladePrim(int32_t i) { return m_c.m_bladePrim[i & 1]; }
    SGpObj_Model& Model() { return m_c.m_model; }

private:
    VelnoVaro& m_c;
};
