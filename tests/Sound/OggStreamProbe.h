#pragma once
// What tests read of an Ogg stream: whether it only counts (see CountWithoutDecoding).
#include "Sound/OggVorbis.h"

class OggStreamProbe {
public:
    explicit OggStreamProbe(const OggStream& stream) : m_stream(stream) {}
    bool IsCounting() const { return m_stream.m_counting; }

private:
    const OggStream& m_stream;
};
