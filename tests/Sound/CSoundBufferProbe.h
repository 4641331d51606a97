#pragma once
// What tests read of a sound buffer: its loop flag and its reader.
#include "Sound/dsutil.h"

class CSoundBufferProbe {
public:
    explicit CSoundBufferProbe(const CSoundBuffer& buffer) : m_buffer(buffer) {}
    int32_t GetLoop() const { return m_buffer.m_loop; }
    CWaveReader* GetReader() const { return m_buffer.m_reader; }

private:
    const CSoundBuffer& m_buffer;
};
