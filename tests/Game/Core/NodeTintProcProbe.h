#pragma once
// What tests read of a tint process: its colour and the pair it put on the frames.
#include "Game/Core/NodeTintProc.h"

class NodeTintProcProbe {
public:
    explicit NodeTintProcProbe(NodeTintProc& proc) : m_proc(proc) {}
    const SVec4& GetColour() const { return m_proc.m_colour; }
    SGpTexFactorPush* GetPush() { return m_proc.m_tint.GetPush(); }
    SGpTexFactorPop* GetPop() { return m_proc.m_tint.GetPop(); }

private:
    NodeTintProc& m_proc;
};
