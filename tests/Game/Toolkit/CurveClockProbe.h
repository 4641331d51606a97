#pragma once
// What tests read of a curve's clock: its key count and whether it loops.
#include "Game/Toolkit/CurveClock.h"

class CurveClockProbe {
public:
    explicit CurveClockProbe(const CurveClock& c) : m_c(c) {}
    int32_t GetKeyCount() const { return m_c.keyCount; }
    bool IsLooping() const { return m_c.loop != 0; }

private:
    const CurveClock& m_c;
};
