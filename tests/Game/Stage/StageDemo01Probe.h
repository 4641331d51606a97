#pragma once
// What tests read of the attract demo beyond what the game asks of it: its phase, playback frame
// and banner.
#include "Game/Stage/StageDemo01.h"

class StageDemo01Probe {
public:
    explicit StageDemo01Probe(const StageDemo01& demo) : m_demo(demo) {}
    int32_t GetDemoPhase() const { return m_demo.m_demoPhase; }
    int32_t GetPlaybackFrame() const { return m_demo.m_playbackFrame; }
    const PrimEntryA* GetBanner() const { return m_demo.m_banner; }

private:
    const StageDemo01& m_demo;
};
