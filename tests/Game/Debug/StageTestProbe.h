#pragma once
// What tests read of the effect burst stage beyond what the game asks of it: its pools, band
// and spare routines.
#include "Game/Debug/StageTest.h"

class StageTestProbe {
public:
    explicit StageTestProbe(StageTest& t) : m_t(t) {}
    int32_t BurstCount() const { return m_t.m_bursts.Count(); }
    const LivePool<StageTestBurst>& GetBursts() const { return m_t.m_bursts; }
    int32_t DriftCount() const { return m_t.m_drifts.Count(); }
    const SGpObj_PrimDQuadV& GetBand() const { return m_t.m_band; }
    StageTestSpare& GetSpare() { return m_t.m_spare; }

private:
    StageTest& m_t;
};
