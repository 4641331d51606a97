#pragma once
// What tests read of VARO: the tutorial's state, the familiar intro and the demo target.
#include "Game/Player/PVaro.h"

class PVaroProbe {
public:
    explicit PVaroProbe(const PVaro& c) : m_c(c) {}
    int32_t GetTutorialState() const { return m_c.m_tutorialState; }
    int32_t GetTutorialStep() const { return m_c.m_tutorialStep; }
    int32_t GetTutorialFrame() const { return m_c.m_tutorialFrame; }
    int32_t GetTutorialRepeats() const { return m_c.m_tutorialRepeats; }
    uint8_t GetVelnoIntro() const { return m_c.m_velnoIntro != 0; }
    SProc* GetDemoTarget() const { return m_c.m_demoTarget; }

private:
    const PVaro& m_c;
};
