#pragma once
// What tests read of the bare stage beyond what the game asks of it: its load counter.
#include "Game/Debug/StageBare.h"

class StageBareProbe {
public:
    explicit StageBareProbe(const StageBare& t) : m_t(t) {}
    int32_t GetLoadCounter() const { return m_t.m_loaded; }

private:
    const StageBare& m_t;
};
