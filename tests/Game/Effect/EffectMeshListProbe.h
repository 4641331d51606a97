#pragma once
// What tests read of the glow list: the entries appended this frame, the star rays and the
// sparkle and trail batches with the sparkles' state.
#include "Game/Effect/EffectMeshList.h"

class EffectMeshListProbe {
public:
    explicit EffectMeshListProbe(EffectMeshList& l) : m_l(l) {}
    const std::vector<EffectMeshEntry>& Entries() const { return m_l.m_entries; }
    SGpObj_PrimDQuadV& StarRays() { return m_l.m_starRays; }
    SGpSpriteBatch& SparkleBatch() { return m_l.m_sparkleBatch; }
    SGpSpriteBatch& TrailSpriteBatch() { return m_l.m_trailBatch; }
    // {direction x, direction y, depth, life} of sparkle i.
    const SVec4& SparkleState(int32_t i) const { return m_l.m_sparkleState[i]; }
    PrimEntryA* Sparkle(int32_t i) const { return m_l.m_sparkles[i]; }

private:
    EffectMeshList& m_l;
};
