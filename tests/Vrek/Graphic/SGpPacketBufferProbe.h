#pragma once
// What tests read of a packet buffer: the start addresses of this frame's allocations
// (oldest first), the cursor and the aligned base.
#include "Vrek/Headers/SGpPacket.h"

class SGpPacketBufferProbe {
public:
    explicit SGpPacketBufferProbe(const SGpPacketBuffer& buffer) : m_buffer(buffer) {}
    const std::vector<void*>& Record() const { return m_buffer.m_record; }
    uint8_t* Cursor() const { return m_buffer.m_cursor; }
    uint8_t* Base() const { return m_buffer.m_base; }

private:
    const SGpPacketBuffer& m_buffer;
};
