#pragma once
// What tests read of the parameter resource: its step (0 waiting for the file, 1 parsed,
// 2 done, -1 failed).
#include "Game/Core/GparamRsc.h"

class GparamRscProbe {
public:
    explicit GparamRscProbe(const GparamRsc& rsc) : m_rsc(rsc) {}
    int32_t GetStep() const { return m_rsc.m_step; }

private:
    const GparamRsc& m_rsc;
};
