#pragma once
// A face of the project's free fonts selected into a device context through the platform's
// font layer, and the grey levels of its glyphs: what the kit's font sheets and the text
// of its pictures are drawn from.
#include "Platform/Font/PlatGdi.h"

#include <cstdint>
#include <vector>

// A selected font of a cell height; released with the object.
class KitFont {
public:
    KitFont(int32_t height, const char* face, bool fixedPitch);
    ~KitFont();
    KitFont(const KitFont&) = delete;
    KitFont& operator=(const KitFont&) = delete;
    bool Ok() const { return m_font && m_dc && m_previous; }
    plat::HDC Dc() const { return m_dc; }

private:
    plat::HFONT m_font = nullptr;
    plat::HDC m_dc = nullptr;
    plat::HGDIOBJ m_previous = nullptr;
};

// Grey levels 0 to 64 of one glyph (rows of (black-box width + 3) & ~3 bytes) with its
// metrics; false when the face has no bitmap for it. A space gives no levels and true.
bool KitGlyphLevels(plat::HDC dc, uint32_t code, plat::GLYPHMETRICS* gm, std::vector<uint8_t>* out);
