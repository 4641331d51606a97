#pragma once
// What tests read of a glyph style: the three colours it draws in.
#include "Game/Toolkit/GlyphStyle.h"

class GlyphStyleProbe {
public:
    explicit GlyphStyleProbe(const GlyphStyle& s) : m_s(s) {}
    uint32_t GetTextColor() const { return m_s.m_textColor; }
    uint32_t GetEdgeColor() const { return m_s.m_edgeColor; }
    uint32_t GetShadowColor() const { return m_s.m_shadowColor; }

private:
    const GlyphStyle& m_s;
};
