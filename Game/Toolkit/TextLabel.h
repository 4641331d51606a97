#pragma once
// Short texts (scores, counters, names, captions) from a sprite font: glyph cells of any
// size cut from one texture, reached through a character map. The label keeps its text,
// lays it out on Build as one textured quad per glyph in one of four alignments, and is
// drawn as one primitive after the font texture's packet.
#include "Game/Toolkit/SpriteFont.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdarg>
#include <cstdint>
#include <vector>

class TextLabel : public SGpObj_PrimDTQuad {
public:
    // Alignments.
    enum Align : int32_t {
        kAlignLeft = 0,
        kAlignRight = 1,
        kAlignCenter = 2,    // centred per line
        kAlignCenterGap = 3, // centred per line, letters kept apart by the advance
    };
    static constexpr int32_t kFormatBufferSize = 512;

    TextLabel() = default;

    // Called once: the font (glyph cells, character map from firstCode), the most glyphs
    // a text may draw, the space width or fixed pitch or letter gap (by mode), the line
    // height before scaling, the alignment and whether every character advances alike.
    // mapEntries bounds the character map (0: it covers every code from firstCode to 255);
    // characters outside it show glyph `fallback`, or are skipped when it is negative.
    void Setup(const SGpCell* glyphs, const uint8_t* charMap, uint8_t firstCode, int32_t capacity,
               float advance, float lineHeight, int32_t align, uint8_t fixedPitch,
               int32_t mapEntries = 0, int32_t fallback = -1);
    // The same with a font's cells, map, map size and fallback glyph.
    void Setup(const SpriteFont& font, int32_t capacity, float advance, float lineHeight,
               int32_t align, uint8_t fixedPitch);
    // Empties the text and the quads.
    void Clear();
    void SetScale(float sx, float sy) { scale = SVec2(sx, sy); }
    void SetColor(float r, float g, float b, float a) override { colour = SVec4(r, g, b, a); }
    void SetColorV(const SVec4* c) override { colour = *c; }
    void SetPos(float x, float y) { anchor = SVec2(x, y); }
    void Move(float dx, float dy) {
        anchor.x += dx;
        anchor.y += dy;
    }
    // Added to the advance of every glyph and space of the left and right alignments;
    // Setup sets it back to 0.
    void SetSpacing(float s) { extraSpacing = s; }
    // The text := the formatted string (cut to 511 bytes); the quads stay until Build.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The formatted string appended to the text.
    void AppendPrintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Lays the whole text out anew. Glyphs beyond the capacity, and codes the character
    // map does not cover when the font has no fallback glyph, make no quad.
    void Build();
    // Enters the font texture's packet, then the label, at the priority.
    void Entry(int32_t priority);
    using SGpObj_PrimDTQuad::Entry; // the label alone, at the default priority

    // The width of the line starting at text byte `from` (up to the next newline or the
    // end) as the centred modes measure it, and the bytes before its newline.
    float MeasureLine(size_t from, size_t* bytes) const;

private:
    friend class TextLabelProbe;

    // The glyph cell of a character: its map entry's, the fallback beyond the map, null
    // beyond the map of a font without one.
    const SGpCell* Glyph(uint8_t c) const;
    // One quad over x0..x1, y0..y1 with the cell's corners; dropped when full.
    void PutQuad(const SGpCell& g, float x0, float y0, float x1, float y1);
    // One character of the left or right alignment at the pen: a space, or a glyph's quad
    // right of the pen (left of it in the right alignment, laid out from the end). False
    // for a character without a glyph, which moves nothing; else the distance the pen moves.
    bool PutGlyph(uint8_t c, SVec2 pen, float* distance);
    void BuildLeft();
    void BuildRight();
    void BuildCentered();
    void AppendFormatted(char* buffer, const char* format, va_list args);

    const SGpCell* glyphs = nullptr;
    SVec2 scale{1.0f, 1.0f};
    SVec2 anchor{0.0f, 0.0f};
    SVec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<uint8_t> text;
    int32_t capacity = 0;
    float advance = 0.0f;
    float lineHeight = 0.0f;
    float extraSpacing = 0.0f;
    int32_t align = kAlignLeft;
    uint8_t fixedPitch = 0;
    const uint8_t* charMap = nullptr;
    uint8_t firstCode = 0;
    int32_t mapEntries = 0; // entries of the character map from firstCode
    int32_t fallback = -1;
};
