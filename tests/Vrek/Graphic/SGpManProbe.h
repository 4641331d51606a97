#pragma once
// What tests read of the graphic manager: its packet table.
#include "Vrek/Graphic/SGpMan.h"

class SGpManProbe {
public:
    explicit SGpManProbe(const SGpMan& gp) : m_gp(gp) {}
    int32_t GetPacketCount() const { return m_gp.m_packetCount; }
    SGpObj* GetPacket(int32_t i) const {
        return i >= 0 && i < m_gp.m_packetCount ? m_gp.m_packetTable[i] : nullptr;
    }

private:
    const SGpMan& m_gp;
};
