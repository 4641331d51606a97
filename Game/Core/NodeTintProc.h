#pragma once
// A process that holds a NodeTint on two frames from its INIT to its KILL: what a hit flash
// and a player's highlight share. The kind of process decides when it ends.
#include "Game/Core/NodeTint.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class SGpFrame;

class NodeTintProc : public SProc {
public:
    // Takes the pair off the frames.
    void HandleKill(int32_t arg) override;

protected:
    NodeTintProc(SGpFrame* first, SGpFrame* last, const SVec4& colour)
        : m_first(first), m_last(last), m_colour(colour) {}
    // The INIT both share: the process name, the pair on the frames, result 0.
    void StartTint(const char* name);

private:
    friend class NodeTintProcProbe;
    SGpFrame* m_first;
    SGpFrame* m_last;
    NodeTint m_tint;
    SVec4 m_colour;
};
