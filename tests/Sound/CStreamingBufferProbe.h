#pragma once
// What tests read of a streaming buffer: its end, its length and its block bookkeeping.
#include "Sound/dsutil.h"

class CStreamingBufferProbe {
public:
    explicit CStreamingBufferProbe(const CStreamingBuffer& stream) : m_stream(stream) {}
    bool AtEnd() const { return m_stream.m_atEnd; }
    uint32_t GetStreamSamples() const { return m_stream.m_streamSamples; }
    uint32_t GetBlockPosition(uint32_t i) const {
        return m_stream.m_blockPosition[i % kStreamBlocks];
    }
    uint32_t GetBlockPlayed(uint32_t i) const { return m_stream.m_blockPlayed[i % kStreamBlocks]; }

private:
    const CStreamingBuffer& m_stream;
};
