#pragma once
// What tests read of an enemy data file beyond what the game asks of it: its load step.
#include "Game/Stage/ZakoRsc.h"

class ZakoRscProbe {
public:
    explicit ZakoRscProbe(const ZakoRsc& rsc) : m_rsc(rsc) {}
    // 0 until the file has been handled, then 1.
    int32_t GetLoadStep() const { return m_rsc.m_loadStep; }

private:
    const ZakoRsc& m_rsc;
};
