#pragma once
// What tests read of a noise bolt: its chain of points and the strip it writes.
#include "Game/Effect/NoiseBolt.h"

class NoiseBoltProbe {
public:
    explicit NoiseBoltProbe(const NoiseBolt& bolt) : m_bolt(bolt) {}
    const BoltPoint* Chain() const { return m_bolt.m_chain; }
    const SGpObj_PrimDT& Prim() const { return m_bolt.m_prim; }

private:
    const NoiseBolt& m_bolt;
};
