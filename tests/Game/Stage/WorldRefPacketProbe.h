#pragma once
// What tests read of a world-matrix reference packet: the matrix it points at.
#include "Game/Stage/WorldRefPacket.h"

class WorldRefPacketProbe {
public:
    explicit WorldRefPacketProbe(const WorldRefPacket& packet) : m_packet(packet) {}
    const SMatrix* GetMatrix() const { return m_packet.m_matrix; }

private:
    const WorldRefPacket& m_packet;
};
