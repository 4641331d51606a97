/*
 * Hands a pointed-to matrix to the device on drawing, or nothing while none is set, from packets
 * constructed in the frame's buffer.
 */
#include "Game/Stage/WorldRefPacket.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Headers/SGpPacket.h"

#include <new>

void WorldRefPacket::Draw() {
    if (m_matrix) GpSetWorld(m_matrix);
}

WorldRefPacket* MakeWorldRefPacket() {
    SGpPacketBuffer* buffer = GetPacketBuffer();
    void* memory = buffer ? buffer->Alloc(sizeof(WorldRefPacket)) : nullptr;
    return memory ? new (memory) WorldRefPacket : nullptr;
}
