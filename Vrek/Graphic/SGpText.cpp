/*
 * Builds text as textured quads and measures it. Printing formats into a fixed buffer, then Walk
 * runs over the bytes, letting one callback choose which to draw and another add the quad and move
 * the pen. Pen, scale, spacing and colour are shared state, so changing them affects later prints,
 * and the quads' draw count doubles as the append position. Init has to come first, since it
 * supplies the font and the room for quads. Draw can then repeat the stored quads without
 * rebuilding them.
 */
#include "Vrek/Graphic/SGpText.h"

#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Formatting buffers, one per operation and shared by all instances (main thread only).
char g_printfBuffer[SGpText::kFormatBufferSize];
char g_printfAppendBuffer[SGpText::kFormatBufferSize];
char g_propPrintfBuffer[SGpText::kFormatBufferSize];
char g_propPrintfAppendBuffer[SGpText::kFormatBufferSize];

// vsnprintf cuts the text to the buffer, terminator included.
const char* Format(char* buffer, const char* format, va_list args) {
    // A negative result is a formatting error, which becomes an empty text.
    if (std::vsnprintf(buffer, SGpText::kFormatBufferSize, format, args) < 0) buffer[0] = '\0';
    return buffer;
}

} // namespace

// The glyph's index is split into a grid column and row. With a 128 pixel wide sheet, 8 x 16
// glyphs and first code 32, code 65 has index 33 in a grid of 16 columns, so it sits in column 1,
// row 2, at pixel (8, 32).
void BitmapFontDesc::GlyphUV(SVec2* out4, uint8_t code) const {
    const SGpCell& s = *sheet;
    const uint8_t k = uint8_t(code - firstCode);
    int32_t columns = int32_t(s.size.x / glyphSize.x);
    if (columns < 1) columns = 1; // a sheet narrower than a glyph holds one column
    const float px = float(k % columns) * glyphSize.x;
    const float py = float(k / columns) * glyphSize.y;
    const float uA = s.uv[0].x, vA = s.uv[0].y;
    const float du = s.uv[1].x - uA, dv = s.uv[2].y - vA;
    const float uL = du * px / s.size.x + uA;
    // Stops one pixel short of the next cell to keep the neighbouring glyph out of the quad's
    // edge: in the example u runs from 8 / 128 to 15 / 128 of the sheet's width.
    const float uR = (px + glyphSize.x - 1.0f) * du / s.size.x + uA;
    const float vT = dv * py / s.size.y + vA;
    const float vB = (py + glyphSize.y - 1.0f) * dv / s.size.y + vA;
    out4[0] = SVec2(uL, vT);
    out4[1] = SVec2(uR, vT);
    out4[2] = SVec2(uL, vB);
    out4[3] = SVec2(uR, vB);
}

SGpText::SGpText() = default;

void SGpText::Draw() {
    if (!font || !font->sheet) return;
    SGpObj_Texture* texture = font->sheet->texture.GetTexture();
    // Without its font texture the quads would show whatever texture is current.
    if (!texture) return;
    texture->Draw();
    quads.Draw();
}

void SGpText::Init(const BitmapFontDesc* f, int32_t maxChars) {
    font = f;
    quads.Alloc(maxChars);
    quads.SetDrawCount(0);
}

void SGpText::SetColorAll(const SVec4* c) {
    for (int32_t i = 0; i < quads.GetDrawCount(); ++i) {
        quads.SetCursor(i, 0);
        quads.SetColorV(c);
    }
}

void SGpText::SetColorAll(float r, float g, float b, float a) {
    const SVec4 c(r, g, b, a);
    SetColorAll(&c);
}

void SGpText::SetOriginV(const SVec4* o) {
    origin = *o;
    pen = origin;
}

void SGpText::SetOrigin(float x, float y, float z) {
    origin.x = x;
    origin.y = y;
    origin.z = z;
    pen = origin;
}

void SGpText::MovePen(float dx, float dy, float dz) {
    pen.x += dx;
    pen.y += dy;
    pen.z += dz;
}

void SGpText::SetSpacing(float x, float y) {
    spacing = SVec2(x, y);
}

void SGpText::SetScale(float sx, float sy) {
    scale = SVec2(sx, sy);
}

void SGpText::SetColorV(const SVec4* c) {
    colour = *c;
}

void SGpText::SetColor(float r, float g, float b, float a) {
    colour = SVec4(r, g, b, a);
}

void SGpText::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const char* text = Format(g_printfBuffer, format, args);
    va_end(args);
    Reset();
    Print(text);
}

void SGpText::PrintfAppend(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const char* text = Format(g_printfAppendBuffer, format, args);
    va_end(args);
    Print(text);
}

void SGpText::Reset() {
    pen = origin;
    quads.SetDrawCount(0);
    quads.SetCursor(0, 0);
}

void SGpText::PutGlyph(uint8_t code, float w, float h) {
    const int32_t n = quads.GetDrawCount();
    if (n >= quads.GetPrimCount()) return; // no room: the glyph is dropped
    SVec2 uv[4];
    font->GlyphUV(uv, code);
    quads.SetCursor(n, 0);
    quads.SetColorV(&colour);
    // Corners in the order GlyphUV fills: pen (10, 20) with w 8 and h 16 gives (10, 20), (18, 20),
    // (10, 36), (18, 36).
    const float xs[4] = {pen.x, pen.x + w, pen.x, pen.x + w};
    const float ys[4] = {pen.y, pen.y, pen.y + h, pen.y + h};
    for (int32_t i = 0; i < 4; ++i) {
        quads.SetPosition(xs[i], ys[i], pen.z);
        quads.SetTexCoordV(&uv[i]);
        quads.NextVertex();
    }
    quads.SetDrawCount(n + 1);
}

template <class DrawFn, class AdvanceFn>
void SGpText::Walk(const char* text, DrawFn draw, AdvanceFn advance) {
    if (!font || !text) return;
    const float w = font->glyphSize.x * scale.x;
    const float h = font->glyphSize.y * scale.y;
    for (const char* p = text; *p; ++p) {
        const uint8_t c = uint8_t(*p);
        if (c == '\n') {
            pen.x = origin.x;
            // The spacing is not scaled: a 16 pixel glyph at scale 2 with spacing 4 moves the pen
            // by 36.
            pen.y = pen.y + h + spacing.y;
            continue;
        }
        // draw(c) is evaluated first and its answer passed on, so advance sees undrawn bytes too
        // and can still move the pen.
        advance(c, w, h, draw(c));
    }
}

// Bytes are compared as signed, so 128 to 255 are negative, fall below any first code and only
// advance the pen.
void SGpText::Print(const char* text) {
    Walk(
        text,
        [this](uint8_t c) { return int32_t(int8_t(c)) >= int32_t(font->firstCode) && c != ' '; },
        [this](uint8_t c, float w, float h, bool drawn) {
            if (drawn) PutGlyph(c, w, h);
            pen.x = pen.x + w + spacing.x;
        });
}

float SGpTextProp::GetTextWidth(const char* text) {
    if (!font || !text) return 0.0f;
    const float w = font->glyphSize.x * scale.x;
    float widest = 0.0f, line = 0.0f;
    for (const char* p = text; *p; ++p) {
        const uint8_t c = uint8_t(*p);
        if (c == '\n') {
            line = 0.0f;
            continue;
        }
        line += TableWidth(c, w);
        if (line > widest) widest = line;
    }
    return widest;
}

// A null text counts as one line, as an empty one does.
float SGpTextProp::GetTextHeight(const char* text) {
    if (!font) return 0.0f;
    int32_t lines = 1;
    for (const char* p = text; p && *p; ++p)
        if (*p == '\n') ++lines;
    return float(lines) * font->glyphSize.y * scale.y;
}

float SGpTextProp::CenterX(float x, const char* text) {
    return x - GetTextWidth(text) / 2.0f;
}

float SGpTextProp::CenterY(float y, const char* text) {
    return y - GetTextHeight(text) / 2.0f;
}

// Measures with the current scale, width table and mode, so those have to be set beforehand.
void SGpTextProp::SetOriginCentered(float x, float y, const char* text) {
    SetOrigin(CenterX(x, text), CenterY(y, text), 0.0f);
}

float SGpTextProp::TableWidth(uint8_t c, float w) const {
    // Codes past the font's characters have no table entry and keep the cell width.
    if (!UseWidths() || c < font->firstCode) return w;
    const int32_t i = c - font->firstCode;
    // A charCount of 0 means no upper limit. With first code 32 and 96 characters, code 127 reads
    // entry 95 and code 128 gets the cell width.
    if (font->charCount != 0 && i >= font->charCount) return w;
    return float(widths[i]) * scale.x;
}

void SGpTextProp::PrintProp(const char* text) {
    Walk(
        text, [this](uint8_t c) { return c >= font->firstCode && c != ' '; },
        [this](uint8_t c, float w, float h, bool drawn) {
            if (!drawn || !UseWidths()) {
                if (drawn) PutGlyph(c, w, h);
                pen.x = pen.x + w + spacing.x;
                return;
            }
            // Centred on its own width: the cell is drawn whole, the pen moves by t x sx.
            const float shift = (w - TableWidth(c, w)) / 2.0f;
            // With w 16 and a table advance of 10 the shift is 3: a pen at 100 draws from 97 and
            // ends at 97 + 13 = 110, plus spacing.
            pen.x = pen.x - shift;
            PutGlyph(c, w, h);
            pen.x = pen.x + (w - shift) + spacing.x;
        });
}

void SGpTextProp::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const char* text = Format(g_propPrintfBuffer, format, args);
    va_end(args);
    Reset();
    // Only the value 1 selects proportional text. The qualified call goes straight to the base
    // Print, past any override.
    if (proportional == 1)
        PrintProp(text);
    else
        SGpText::Print(text);
}

void SGpTextProp::PrintfAppend(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const char* text = Format(g_propPrintfAppendBuffer, format, args);
    va_end(args);
    if (proportional == 1)
        PrintProp(text);
    else
        SGpText::Print(text);
}
