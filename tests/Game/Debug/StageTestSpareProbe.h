#pragma once
// What tests read of the effect burst stage's spare routines beyond what they do: their pools.
#include "Game/Debug/StageTestSpare.h"

class StageTestSpareProbe {
public:
    explicit StageTestSpareProbe(StageTestSpare& t) : m_t(t) {}
    int32_t SwayCount() const { return m_t.m_sways.Count(); }
    int32_t CurveCount() const { return m_t.m_curves.Count(); }
    LivePool<StageTestParticle>& Particles() { return m_t.m_particles; }

private:
    StageTestSpare& m_t;
};
