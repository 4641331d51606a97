#pragma once
// What tests read of a wave reader: whether it reads an Ogg file, and the bytes after the
// 18-byte form of a format other than PCM.
#include "Sound/CWaveReader.h"

class CWaveReaderProbe {
public:
    explicit CWaveReaderProbe(const CWaveReader& reader) : m_reader(reader) {}
    const std::vector<uint8_t>& GetFormatExtra() const { return m_reader.m_formatExtra; }
    bool IsOgg() const { return m_reader.m_isOgg; }

private:
    const CWaveReader& m_reader;
};
