#pragma once
// What tests read and build of a model resource: its motion tracks, node frames and
// material groups, and its loader's phase.
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"

class SRsc_Model_ExProbe {
public:
    explicit SRsc_Model_ExProbe(SRsc_Model_Ex& model) : m_model(model) {}
    std::vector<SGpMotionTrack>& Tracks() { return m_model.motionTracks; }
    std::vector<SGpFrame>& Frames() { return m_model.m_frames; }
    std::vector<SGpMaterialGroup>& Groups() { return m_model.groups; }
    int32_t GetPhase() const { return m_model.phase; }

private:
    SRsc_Model_Ex& m_model;
};
