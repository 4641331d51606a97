#pragma once
// What tests read of a resource: the bytes its memory holds.
#include "Vrek/Resource/SRsc.h"

class SRscProbe {
public:
    explicit SRscProbe(const SRsc& rsc) : m_rsc(rsc) {}
    uint32_t GetAllocated() const { return m_rsc.m_allocated; }

private:
    const SRsc& m_rsc;
};
