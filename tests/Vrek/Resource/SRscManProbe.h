#pragma once
// What tests read of the resource manager: the types it knows, in registration order.
#include "Vrek/Resource/SRscMan.h"

class SRscManProbe {
public:
    explicit SRscManProbe(const SRscMan& man) : m_man(man) {}
    const std::vector<SRscType>& Types() const { return m_man.m_types; }

private:
    const SRscMan& m_man;
};
