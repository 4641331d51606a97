/*
 * Draws a string character by character: WalkString turns bytes into codes, CharAdvance gives the
 * pen step, GetGlyphBitmap fetches the grey levels and one of the blends mixes them into the
 * target. The current glyph is shared state, set by GlyphRaster just before a blend and read back
 * through GlyphPixel. SetTarget and SelectFont come before drawing or measuring, and RestoreFont
 * takes the object SelectFont returned. MeasureString uses the same walk and advance as the
 * drawing, so the two agree on width.
 */
#include "Game/Toolkit/GlyphStyle.h"

#include "Vrek/Kernel/SMemory.h"

#include <algorithm>

namespace {

constexpr uint32_t kCodeSpace = 32;
constexpr uint32_t kCodeFullWidthSpace = 0x8140;

// Each entry is a fixed-point pair, fraction first and whole part second, so {0, 1} is 1.0.
const plat::MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

int32_t Channel(uint32_t argb, int32_t shift) {
    return static_cast<int32_t>((argb >> shift) & 0xFF);
}

// d moved towards c by f / 2^k on red, green and blue; the alpha byte kept.
uint32_t BlendRgb(uint32_t d, uint32_t c, int32_t f, int32_t k) {
    uint32_t out = d & 0xFF000000u;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        const int32_t dx = Channel(d, shift);
        // With k = 8, f = 256 lands exactly on c. The shift rounds negative steps down: 255
        // towards 0 at f = 128 moves by -128 and gives 127.
        const int32_t delta = ((Channel(c, shift) - dx) * f) >> k;
        out |= static_cast<uint32_t>((dx + delta) & 0xFF) << shift;
    }
    return out;
}

// Taking the larger alpha keeps a faint edge pixel from making an already drawn neighbour glyph
// more transparent.
uint32_t WithMaxAlpha(uint32_t pixel, uint32_t previous, int32_t a) {
    const int32_t alpha = std::max(Channel(previous, 24), a);
    return (pixel & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
}

} // namespace

GlyphStyle::GlyphStyle()
    : m_textColor(0xFFFFFFFFu), m_edgeColor(0xFF000080u), m_shadowColor(0xFF000000u) {}

void GlyphStyle::Clear(uint32_t argb) {
    if (!m_target || m_targetWidth <= 0 || m_targetHeight <= 0) return;
    std::fill(m_target, m_target + static_cast<size_t>(m_targetWidth) * m_targetHeight, argb);
}

plat::HGDIOBJ GlyphStyle::SelectFont(plat::HDC dc, int32_t height, const char* faceName,
                                     int32_t shiftJis, int32_t weight) {
    // Kept for CharAdvance, which derives the width of both spaces from it.
    m_fontHeight = height;
    plat::HFONT font = plat::CreateFontA(
        height, 0, 0, 0, weight, 0, 0, 0, shiftJis ? plat::SHIFTJIS_CHARSET : plat::ANSI_CHARSET,
        plat::OUT_TT_PRECIS, plat::CLIP_DEFAULT_PRECIS, plat::PROOF_QUALITY,
        plat::FIXED_PITCH | plat::FF_MODERN, faceName);
    return plat::SelectObject(dc, font);
}

void GlyphStyle::RestoreFont(plat::HDC dc, plat::HGDIOBJ previous) {
    // The inner call runs first and hands back the created font, so it is no longer selected when
    // it is deleted.
    plat::DeleteObject(plat::SelectObject(dc, previous));
}

uint32_t GlyphStyle::GetGlyphBitmap(uint32_t code, plat::GLYPHMETRICS* metrics, uint8_t** buffer,
                                    plat::HDC dc) {
    *metrics = plat::GLYPHMETRICS{};
    *buffer = nullptr;
    // With no buffer the call only reports the size needed; the second call fills the buffer and
    // must report the same size.
    const uint32_t size =
        plat::GetGlyphOutlineA(dc, code, plat::GGO_GRAY8_BITMAP, metrics, 0, nullptr, &kIdentity);
    // An error is no byte count: the glyph is blank.
    if (size == plat::GDI_ERROR || size == 0) return 0;
    auto* bytes = static_cast<uint8_t*>(MemAlloc(size));
    if (!bytes) return 0;
    if (plat::GetGlyphOutlineA(dc, code, plat::GGO_GRAY8_BITMAP, metrics, size, bytes,
                               &kIdentity) != size) {
        MemFree(bytes);
        return 0;
    }
    *buffer = bytes;
    return size;
}

template <class Visit> void GlyphStyle::WalkString(const char* text, Visit visit) {
    // Read as unsigned, since lead bytes start at 0x81 and would be negative in a signed char.
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    while (*s) {
        if (IsLeadByte(*s)) {
            // A lead byte just before the terminator takes it as its trail and ends the walk.
            const uint8_t trail = s[1];
            visit(DoubleByteCode(s[0], trail));
            if (!trail) return;
            s += 2;
        } else {
            visit(static_cast<uint32_t>(*s));
            ++s;
        }
    }
}

int32_t GlyphStyle::CharAdvance(plat::HDC dc, uint32_t code, plat::ABC* abc) const {
    *abc = plat::ABC{};
    if (code == kCodeSpace) return m_fontHeight / 2;
    if (code == kCodeFullWidthSpace) return m_fontHeight;
    // A code without widths advances by the fixed gap alone.
    if (!plat::GetCharABCWidthsA(dc, code, code, abc)) *abc = plat::ABC{};
    // The A width is left out of the pen step; GlyphRaster adds it to the glyph's own position
    // instead. B = 10 and C = 1 advance by 13.
    return static_cast<int32_t>(abc->abcB) + abc->abcC + 2;
}

void GlyphStyle::GlyphRaster(plat::HDC dc, const char* text, int32_t x, int32_t y, int32_t style) {
    if (!m_target || !text) return;
    // The shadow is drawn first so that the text covers it. It borrows m_textColor, the colour
    // BlendPlain reads, and passes kPlain, which has no shadow bit, so the recursion ends after
    // one level.
    if (style & kShadow) {
        const uint32_t saved = m_textColor;
        m_textColor = m_shadowColor;
        GlyphRaster(dc, text, x + m_shadowX, y + m_shadowY, kPlain);
        m_textColor = saved;
    }
    const int32_t look = style & 0xF;
    int32_t penX = x;
    WalkString(text, [&](uint32_t code) {
        plat::ABC abc;
        const int32_t advance = CharAdvance(dc, code, &abc);
        if (code != kCodeSpace && code != kCodeFullWidthSpace) {
            plat::GLYPHMETRICS gm;
            uint8_t* bits = nullptr;
            const uint32_t bytes = GetGlyphBitmap(code, &gm, &bits, dc);
            plat::TEXTMETRICA tm{};
            if (!plat::GetTextMetricsA(dc, &tm)) tm = plat::TEXTMETRICA{};
            const int32_t height = static_cast<int32_t>(gm.gmBlackBoxY);
            if (bits && height > 0) {
                // Rows are padded to 4 bytes: a box 10 wide and 12 high takes 144 bytes, so the
                // pitch is 12.
                const int32_t pitch = static_cast<int32_t>(bytes / gm.gmBlackBoxY) & ~3;
                // A row never reads past its pitch, so the box stays inside the buffer.
                const int32_t width = std::min(static_cast<int32_t>(gm.gmBlackBoxX), pitch);
                SetGlyph(width, height, pitch, bits);
                const int32_t ox = penX - 1 + abc.abcA;
                // y is the top of the text line: the ascent leads down to the baseline and the
                // glyph origin back up to the glyph's top row. With y = 10, ascent 20 and origin
                // 15 the result is 14.
                const int32_t oy = y - 1 + tm.tmAscent - gm.gmptGlyphOrigin.y;
                if (look == kEdged) {
                    BlendEdged(ox, oy);
                } else if (look == kThick) {
                    BlendThick(ox, oy);
                } else {
                    BlendPlain(ox, oy);
                }
                // Drops the pointer before the buffer is freed, so GlyphPixel cannot read released
                // memory.
                SetGlyph(0, 0, 0, nullptr);
            }
            MemFree(bits);
        }
        penX += advance;
    });
}

int32_t GlyphStyle::MeasureString(plat::HDC dc, const char* text) const {
    if (!m_target || !text) return 0;
    int32_t width = 0;
    WalkString(text, [&](uint32_t code) {
        plat::ABC abc;
        width += CharAdvance(dc, code, &abc);
    });
    return width;
}

int32_t GlyphStyle::GlyphPixel(int32_t gx, int32_t gy) const {
    // Zero outside the box lets the edged looks sample neighbours beyond the glyph's border
    // without checks of their own.
    if (!m_glyphBits || gx < 0 || gy < 0 || gx >= m_glyphWidth || gy >= m_glyphHeight) return 0;
    return m_glyphBits[static_cast<size_t>(gy) * m_glyphPitch + gx];
}

uint32_t* GlyphStyle::TargetPixel(int32_t x, int32_t y) const {
    if (!m_target || x < 0 || y < 0 || x >= m_targetWidth || y >= m_targetHeight) return nullptr;
    return m_target + static_cast<size_t>(y) * m_targetWidth + x;
}

void GlyphStyle::BlendPlain(int32_t ox, int32_t oy) {
    for (int32_t gy = 0; gy < m_glyphHeight; ++gy) {
        for (int32_t gx = 0; gx < m_glyphWidth; ++gx) {
            uint32_t* d = TargetPixel(ox + gx, oy + gy);
            if (!d) continue;
            // Full coverage 64 becomes 256, which replaces the colour entirely; alpha is capped at
            // 255 to fit its byte.
            const int32_t v = 4 * GlyphPixel(gx, gy);
            *d = WithMaxAlpha(BlendRgb(*d, m_textColor, v, 8), *d, std::min(v, 255));
        }
    }
}

// The lower half of the range goes from the target to the edge colour, the upper half from edge to
// text. s = 256 is half edge with alpha 128; s = 768 is halfway between edge and text and ignores
// the old colour. s = 0 changes nothing.
void GlyphStyle::BlendOutline(uint32_t* d, int32_t s) const {
    if (s < 512) {
        *d = WithMaxAlpha(BlendRgb(*d, m_edgeColor, s, 9), *d, s / 2);
    } else {
        *d = WithMaxAlpha(BlendRgb(m_edgeColor, m_textColor, s - 512, 9), *d, 255);
    }
}

void GlyphStyle::BlendEdged(int32_t ox, int32_t oy) {
    for (int32_t gy = -1; gy <= m_glyphHeight; ++gy) {
        for (int32_t gx = -1; gx <= m_glyphWidth; ++gx) {
            uint32_t* d = TargetPixel(ox + gx, oy + gy + 1);
            if (!d) continue;
            const int32_t c = GlyphPixel(gx, gy);
            if (c == kFullCoverage) {
                *d = (m_textColor & 0x00FFFFFFu) | 0xFF000000u;
                continue;
            }
            // The weights add up to 16, so a fully covered neighbourhood gives 16 * 64 = 1024.
            int32_t s = 4 * c +
                        2 * (GlyphPixel(gx - 1, gy) + GlyphPixel(gx + 1, gy) +
                             GlyphPixel(gx, gy - 1) + GlyphPixel(gx, gy + 1)) +
                        (GlyphPixel(gx - 1, gy - 1) + GlyphPixel(gx + 1, gy - 1) +
                         GlyphPixel(gx - 1, gy + 1) + GlyphPixel(gx + 1, gy + 1));
            // Strengthens the soft edge but leaves pixels out of the glyph's reach at 0. One fully
            // covered corner neighbour gives 64 + 128 = 192, an edge blend of 37.5 percent.
            if (s != 0) s += 128;
            BlendOutline(d, std::min(s, 1024));
        }
    }
}

void GlyphStyle::BlendThick(int32_t ox, int32_t oy) {
    for (int32_t gy = -2; gy <= m_glyphHeight + 1; ++gy) {
        for (int32_t gx = -2; gx <= m_glyphWidth + 1; ++gx) {
            uint32_t* d = TargetPixel(ox + gx, oy + gy + 2);
            if (!d) continue;
            // The weights add up to 32 and are halved, so the full sum is again 1024. A single
            // covered pixel two columns away gives 32, raised to 288 by the boost below.
            int32_t s = (8 * GlyphPixel(gx, gy) + GlyphPixel(gx - 2, gy) + GlyphPixel(gx + 2, gy) +
                         GlyphPixel(gx, gy - 2) + GlyphPixel(gx, gy + 2) +
                         2 * (GlyphPixel(gx - 1, gy - 1) + GlyphPixel(gx + 1, gy - 1) +
                              GlyphPixel(gx - 1, gy + 1) + GlyphPixel(gx + 1, gy + 1)) +
                         3 * (GlyphPixel(gx - 1, gy) + GlyphPixel(gx + 1, gy) +
                              GlyphPixel(gx, gy - 1) + GlyphPixel(gx, gy + 1))) /
                        2;
            if (s != 0) s += 256;
            BlendOutline(d, std::min(s, 1024));
        }
    }
}
