/*
 * Wraps the familiar, its second variant and two of its effects in small objects that reach into
 * private members, so tests can check inner state without widening those classes. Each probe keeps
 * a plain reference and owns nothing, so the wrapped object must outlive it. Scalars come back as
 * copies, while beams, circles and particle lists come back as live references, which change as
 * the familiar updates. Tests also use these references to drive it, moving the anchor or setting
 * a circle's partner.
 */
#pragma once
// What tests read of the ZALINE familiar and its effects: the beam, the body circle, the
// sparks, the burst and the impact.
#include "Game/Player/VelnoZaline.h"

class VelnoZalineProbe {
public:
    explicit VelnoZalineProbe(VelnoZaline& c) : m_c(c) {}
    int32_t GetSubState() const { return m_c.m_subState; }
    float GetBeamLength() const { return m_c.m_length; }
    float GetBeamTarget() const { return m_c.m_target; }
    bool IsBeamVisible() const { return m_c.m_beamVisible != 0; }
    // The familiar's place: the translation of its body node.
    float* GetOwnPosition() { return m_c.m_ownPosition; }
    SGpFrame* GetAnchor() { return &m_c.m_anchor; }
    // The mask folds an index to one of the two halves: 2 gives half 0.
    VelnoZaline::Beam& GetBeam(int32_t half) { return m_c.m_beams[half & 1]; }
    HitCircle& GetBodyCircle() { return m_c.m_bodyCircle; }
    const SVec4& GetMeetingPoint() const { return m_c.m_meeting; }
    velnozaline::ChargeSparkList& GetChargeSparks() { return m_c.m_chargeSparks; }
    velnozaline::BeamSparkList& GetBeamSparks() { return m_c.m_beamSparks; }
    velnozaline::Burst& GetBurst() { return m_c.m_burst; }
    velnozaline::Impact& GetImpact() { return m_c.m_impact; }

private:
    VelnoZaline& m_c;
};

class VelnoZaline1Probe {
public:
    explicit VelnoZaline1Probe(const VelnoZaline1& c) : m_c(c) {}
    const SVec2& GetOffset() const { return m_c.m_offset; }

private:
    const VelnoZaline1& m_c;
};

namespace velnozaline {

class BurstProbe {
public:
    explicit BurstProbe(velnozaline::Burst& c) : m_c(c) {}
    int32_t GetTimer() const { return m_c.m_timer; }
    float GetScale() const { return m_c.m_scale; }
    float GetOpacity() const { return m_c.m_opacity; }
    SmokeList& GetSmoke() { return m_c.m_smoke; }

private:
    velnozaline::Burst& m_c;
};

class ImpactProbe {
public:
    explicit ImpactProbe(velnozaline::Impact& c) : m_c(c) {}
    // A timer of -1 marks idle; 0 already counts as active.
    bool IsActive() const { return m_c.m_timer != -1; }
    HgaSprite* GetSprite() const { return m_c.m_sprite; }
    float GetGlowScale() const { return m_c.m_glowScale; }
    StreakList& GetStreaks() { return m_c.m_streaks; }
    GlowList& GetGlow() { return m_c.m_glow; }

private:
    velnozaline::Impact& m_c;
};

} // namespace velnozaline
