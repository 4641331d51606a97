#pragma once
// Monospaced text from a bitmap font sheet: a texture holding the glyphs of consecutive
// character codes in a grid of equal cells. Printing turns every drawn character into one
// textured quad at a moving pen; drawing selects the font texture and draws all quads in
// one call. SGpTextProp adds proportional advance from a width table and measuring.
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

// A font: the cell covering the whole glyph grid, the glyph size in pixels and the code
// of the first cell. Static data of the game.
struct BitmapFontDesc {
    const SGpCell* sheet;
    SVec2 glyphSize;
    uint8_t firstCode;
    uint8_t charCount; // not consulted by the text

    constexpr BitmapFontDesc(const SGpCell* sheet_, const SVec2& glyphSize_, uint8_t firstCode_,
                             uint8_t charCount_)
        : sheet(sheet_), glyphSize(glyphSize_), firstCode(firstCode_), charCount(charCount_) {}

    // The corners (top-left, top-right, bottom-left, bottom-right) of one glyph, mapped
    // into the sheet cell's texture rectangle; codes below the first code wrap as bytes.
    void GlyphUV(SVec2* out4, uint8_t code) const;
};

class SGpText : public SGpObj {
public:
    // Each formatting buffer holds this many bytes with the terminator; longer text is cut.
    static constexpr int32_t kFormatBufferSize = 512;

    SGpText();
    SGpText(const SGpText&) = delete;
    SGpText& operator=(const SGpText&) = delete;
    virtual ~SGpText() = default;

    void Draw() override;
    // Stores the font and allocates maxChars quads, none drawn. Characters printed beyond
    // maxChars since the last Reset are dropped (the pen still advances).
    virtual void Init(const BitmapFontDesc* font, int32_t maxChars);
    // Recolours every quad built so far; the colour of later prints stays.
    virtual void SetColorAll(const SVec4* c);
    virtual void SetColorAll(float r, float g, float b, float a);
    // The origin (all four components), the pen to it.
    virtual void SetOriginV(const SVec4* origin);
    // x, y and z of the origin (w kept), the pen to it.
    virtual void SetOrigin(float x, float y, float z);
    virtual void MovePen(float dx, float dy, float dz);
    virtual void SetSpacing(float x, float y);
    virtual void SetScale(float sx, float sy);
    virtual void SetColorV(const SVec4* c);
    virtual void SetColor(float r, float g, float b, float a);
    // Reset, then Print of the formatted text.
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Print of the formatted text.
    virtual void PrintfAppend(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Pen to the origin, no quads.
    virtual void Reset();
    // Appends the quads of a NUL-terminated text.
    virtual void Print(const char* text);

protected:
    friend class SGpTextProbe;

    // One glyph quad at the pen in the current colour (dropped when the quads are full).
    void PutGlyph(uint8_t code, float w, float h);
    // Walks a text: newlines go to the origin's x on the next line; every other byte is
    // drawn when draw(c) says so and advances the pen by advance(c).
    template <class DrawFn, class AdvanceFn>
    void Walk(const char* text, DrawFn draw, AdvanceFn advance);

    const BitmapFontDesc* font = nullptr;
    SVec4 origin{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4 pen{0.0f, 0.0f, 0.0f, 0.0f};
    SVec2 spacing{0.0f, 0.0f};
    SVec2 scale{1.0f, 1.0f};
    SVec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    SGpObj_PrimDTQuad quads;
};

class SGpTextProp : public SGpText {
public:
    // Widest line: per byte t x sx from the table (proportional mode, byte at or above the
    // first code) or the cell width; the spacing is not included. 0 for an empty text.
    virtual float GetTextWidth(const char* text);
    // (newlines + 1) x glyph height x sy; the line gap is not included.
    virtual float GetTextHeight(const char* text);
    virtual float CenterX(float x, const char* text);
    virtual float CenterY(float y, const char* text);
    // As Print with bytes read unsigned (128 to 255 are drawn) and, in proportional mode,
    // each glyph centred on its own width and advanced by it.
    virtual void PrintProp(const char* text);
    // The formatted text goes to PrintProp in proportional mode, else to Print.
    void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void PrintfAppend(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void SetWidthTable(const uint8_t* table) { widths = table; }
    void SetProportional(uint8_t on) { proportional = on; }
    // Origin such that the text is centred on (x, y), z 0.
    void SetOriginCentered(float x, float y, const char* text);

protected:
    bool UseWidths() const { return proportional == 1 && widths != nullptr; }
    // The advance of code c in proportional mode: its table width x sx, or w.
    float TableWidth(uint8_t c, float w) const;

    const uint8_t* widths = nullptr; // advance in pixels per code from the first code
    uint8_t proportional = 0;
};
