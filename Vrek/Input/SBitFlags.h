#pragma once
// A 32-bit flag word; bit numbers are taken modulo 32.
#include <cstdint>

class SBitFlags {
public:
    bool Test(int32_t bit) const { return (m_word >> (bit & 31)) & 1u; }
    void Set(int32_t bit) { m_word |= 1u << (bit & 31); }
    void Clear(int32_t bit) { m_word &= ~(1u << (bit & 31)); }
    uint32_t Word() const { return m_word; }
    void Reset() { m_word = 0; }

private:
    uint32_t m_word = 0;
};
