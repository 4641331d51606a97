/*
 * Holds a bold font selected in a screen device context for as long as the object lives, and reads
 * glyph bitmaps through such a context.
 */
#include "tools/datakit/lib/KitFont.h"

KitFont::KitFont(int32_t height, const char* face, bool fixedPitch) {
    const uint32_t pitch = fixedPitch ? plat::FIXED_PITCH | plat::FF_MODERN : plat::VARIABLE_PITCH;
    m_font = plat::CreateFontA(height, 0, 0, 0, plat::FW_BOLD, 0, 0, 0, plat::ANSI_CHARSET,
                               plat::OUT_TT_PRECIS, plat::CLIP_DEFAULT_PRECIS, plat::PROOF_QUALITY,
                               pitch, face);
    m_dc = plat::GetDC(nullptr);
    if (m_font && m_dc) m_previous = plat::SelectObject(m_dc, m_font);
}

KitFont::~KitFont() {
    if (m_dc) {
        // The old font goes back first, because GDI does not delete an object that is still
        // selected.
        if (m_previous) plat::SelectObject(m_dc, m_previous);
        plat::ReleaseDC(nullptr, m_dc);
    }
    if (m_font) plat::DeleteObject(m_font);
}

bool KitGlyphLevels(plat::HDC dc, uint32_t code, plat::GLYPHMETRICS* gm,
                    std::vector<uint8_t>* out) {
    // Each pair is fraction then whole part, so this is 1, 0, 0, 1.
    const plat::MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    // With no buffer the call only returns the bytes needed; the second call fills them.
    const uint32_t size =
        plat::GetGlyphOutlineA(dc, code, plat::GGO_GRAY8_BITMAP, gm, 0, nullptr, &identity);
    if (size == plat::GDI_ERROR) return false;
    out->assign(size, 0);
    if (size == 0) return true; // nothing to draw (a space)
    return plat::GetGlyphOutlineA(dc, code, plat::GGO_GRAY8_BITMAP, gm, size, out->data(),
                                  &identity) == size;
}
