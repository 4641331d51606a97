#pragma once
// What tests read of a text: its font, origin and pen, and the quads it wrote.
#include "Vrek/Graphic/SGpText.h"

class SGpTextProbe {
public:
    explicit SGpTextProbe(const SGpText& text) : m_text(text) {}
    const BitmapFontDesc* GetFont() const { return m_text.font; }
    const SVec4& GetOrigin() const { return m_text.origin; }
    const SVec4& GetPen() const { return m_text.pen; }
    const SGpObj_PrimDTQuad& GetQuads() const { return m_text.quads; }

private:
    const SGpText& m_text;
};
