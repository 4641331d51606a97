#pragma once
// What tests read of ZALINE: her facing.
#include "Game/Player/PZaline.h"

class PZalineProbe {
public:
    explicit PZalineProbe(const PZaline& c) : m_c(c) {}
    float GetFacing() const { return m_c.m_facing; }

private:
    const PZaline& m_c;
};
