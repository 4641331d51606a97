/*
 * Appends words and strings to one buffer and returns the writer, so calls chain; a string's
 * length word counts the bytes kept after the cut.
 */
#include "tools/datakit/lib/MesWriter.h"

MesWriter& MesWriter::Word(uint16_t w) {
    m_bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    m_bytes.push_back(static_cast<uint8_t>(w >> 8));
    return *this;
}

MesWriter& MesWriter::String(const std::string& s) {
    const size_t n = s.size() < 255 ? s.size() : 255;
    Word(static_cast<uint16_t>(n));
    m_bytes.insert(m_bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    return *this;
}
