#pragma once
// What tests read of a position list beyond what the game asks of it: its records.
#include "Game/Stage/ObjRsc.h"

class PosRscProbe {
public:
    explicit PosRscProbe(const PosRsc& rsc) : m_rsc(rsc) {}
    const std::vector<PosRecord>& GetRecords() const { return m_rsc.m_records; }

private:
    const PosRsc& m_rsc;
};
