#pragma once
// Text rasterised from outline fonts into a 32-bit ARGB pixel target: grey glyph bitmaps
// of the font engine placed by the font's metrics and blended plain, with a soft one-pixel
// edge or a soft two-pixel edge, optionally over a drop shadow. A text window makes one
// for each rendering pass; it holds no font between passes.
#include "Platform/Font/PlatGdi.h"

#include <cstdint>

class GlyphStyle {
public:
    // Style bits of GlyphRaster: the low four pick the look, 0x10 adds the shadow.
    enum : int32_t { kPlain = 0, kEdged = 1, kThick = 2, kShadow = 0x10 };
    // Grey level of a fully covered glyph pixel.
    static constexpr int32_t kFullCoverage = 64;

    GlyphStyle();

    void SetTextColor(uint32_t argb) { m_textColor = argb; }
    void SetEdgeColor(uint32_t argb) { m_edgeColor = argb; }
    void SetShadowColor(uint32_t argb) { m_shadowColor = argb; }
    void SetShadowOffset(int32_t x, int32_t y) {
        m_shadowX = x;
        m_shadowY = y;
    }
    // width x height pixels, rows directly after each other; null: nothing is drawn.
    void SetTarget(int32_t width, int32_t height, uint32_t* pixels) {
        m_targetWidth = width;
        m_targetHeight = height;
        m_target = pixels;
    }

    // Every target pixel := colour.
    void Clear(uint32_t argb);

    // Creates the font (height as the font engine takes it, character set Shift-JIS when
    // shiftJis is nonzero) and selects it; returns what the context held before.
    plat::HGDIOBJ SelectFont(plat::HDC dc, int32_t height, const char* faceName, int32_t shiftJis,
                             int32_t weight);
    // Selects previous back and deletes the font that it replaces.
    void RestoreFont(plat::HDC dc, plat::HGDIOBJ previous);

    // The grey bitmap of a code with its metrics; returns the byte count and a buffer
    // (MemAlloc) the caller frees with MemFree. 0 and null when there is nothing to draw:
    // a glyph without pixels, one the font engine refuses, or a failed allocation.
    static uint32_t GetGlyphBitmap(uint32_t code, plat::GLYPHMETRICS* metrics, uint8_t** buffer,
                                   plat::HDC dc);

    // Draws a Shift-JIS string with its pen starting at pixel (x, y) (see kPlain...).
    // Every pixel is clipped to the target.
    void GlyphRaster(plat::HDC dc, const char* text, int32_t x, int32_t y, int32_t style);
    // The pen advance GlyphRaster makes over the string; 0 while there is no target.
    int32_t MeasureString(plat::HDC dc, const char* text) const;

    // Character codes of the byte strings.
    static bool IsLeadByte(uint8_t b) {
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE);
    }
    static uint32_t DoubleByteCode(uint8_t lead, uint8_t trail) {
        return static_cast<uint32_t>(lead) << 8 | trail;
    }

    // The current glyph: width x height grey levels (0 to 64), rows pitch bytes apart.
    void SetGlyph(int32_t width, int32_t height, int32_t pitch, const uint8_t* bits) {
        m_glyphWidth = width;
        m_glyphHeight = height;
        m_glyphPitch = pitch;
        m_glyphBits = bits;
    }
    // The current glyph's level at (gx, gy); 0 outside it.
    int32_t GlyphPixel(int32_t gx, int32_t gy) const;
    // Blends the current glyph with its anchor at target pixel (ox, oy). The edged looks
    // put glyph row gy on target row oy + gy + 1 (edged) or + 2 (thick) and cover the box
    // grown by their margin.
    void BlendPlain(int32_t ox, int32_t oy);
    void BlendEdged(int32_t ox, int32_t oy);
    void BlendThick(int32_t ox, int32_t oy);

private:
    friend class GlyphStyleProbe;

    uint32_t* TargetPixel(int32_t x, int32_t y) const;
    // The pen advance over one character, with its A, B and C widths (zero for spaces).
    int32_t CharAdvance(plat::HDC dc, uint32_t code, plat::ABC* abc) const;
    // Edge-then-text colour of an outline sum s (0 to 1024) into one pixel.
    void BlendOutline(uint32_t* d, int32_t s) const;
    // Calls visit (code) for each character of the string.
    template <class Visit> static void WalkString(const char* text, Visit visit);

    uint32_t m_textColor;
    uint32_t m_edgeColor;
    uint32_t m_shadowColor;
    int32_t m_glyphWidth = 0;
    int32_t m_glyphHeight = 0;
    int32_t m_glyphPitch = 0;
    const uint8_t* m_glyphBits = nullptr;
    int32_t m_targetWidth = 0;
    int32_t m_targetHeight = 0;
    uint32_t* m_target = nullptr;
    int32_t m_shadowX = 3;
    int32_t m_shadowY = 3;
    int32_t m_fontHeight = 0;
};
