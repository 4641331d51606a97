#pragma once
// The collision manager, a persistent process on the Game's layer 0. What it holds from
// program start is the means of its hit-circle display.
#include "Game/Effect/PrimDrawable.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class HitMan : public SProc {
public:
    static constexpr int32_t kCirclePackets = 1024;
    static constexpr int32_t kLinePackets = 8;

    void HandleInit(int32_t arg) override;

    int32_t GetDebugCount(int32_t i) const { return m_debugCounts[i & 1]; }
    SGpObj_World* CirclePacket(int32_t i) { return &m_circlePackets[i]; }
    PrimDrawable& Disc() { return m_disc; }
    SGpObj_World* LinePacket(int32_t i) { return &m_linePackets[i]; }
    SGpObj_PrimLineFlat& Lines() { return m_lines; }

private:
    // Left for INIT; the second counts the hit circles the display draws.
    int32_t m_debugCounts[2];
    SGpObj_World m_circlePackets[kCirclePackets];
    PrimDrawable m_disc;
    SGpObj_World m_linePackets[kLinePackets];
    SGpObj_PrimLineFlat m_lines;
};
