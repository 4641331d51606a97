#pragma once
// What tests read of the symbol encoder beyond what the game asks of it: the level, version and
// mask chosen, the modules, the bit stream and codewords, and the mask scores.
#include "Game/Screen/QRDraw.h"

class QrEncoderProbe {
public:
    explicit QrEncoderProbe(const QrEncoder& c) : m_c(c) {}
    int32_t GetLevel() const { return m_c.m_level; }
    int32_t GetVersion() const { return m_c.m_version; }
    int32_t GetMask() const { return m_c.m_mask; }
    const uint8_t (*GetModules() const)[QrEncoder::kMaxSize] { return m_c.m_modules; }
    int32_t GetBitCount() const { return m_c.m_bitCount; }
    const uint8_t* GetDataCodewords() const { return m_c.m_data; }
    int32_t GetCodewordCount() const { return m_c.m_codewordCount; }
    const uint8_t* GetCodewords() const { return m_c.m_codewords; }
    // The penalty of each mask in the last automatic choice.
    const int32_t* GetMaskScores() const { return m_c.m_maskScores; }

private:
    const QrEncoder& m_c;
};
