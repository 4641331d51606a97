/*
 * Turns a byte string into quads of the inherited primitive. Setup comes first, because it sizes
 * that primitive; Printf and AppendPrintf then change just the text, and Build replaces the quads
 * using the text, anchor, scale, colour and spacing of that moment. A later change to any of these
 * therefore shows after another Build. The layouts share Glyph for lookup and PutQuad for output,
 * with the draw count as the index of the next free quad.
 */
#include "Game/Toolkit/TextLabel.h"

#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <cstdio>
#include <cstring>

namespace {

// Formatting buffers shared by all labels (main thread only).
char g_printfBuffer[TextLabel::kFormatBufferSize];
char g_appendBuffer[TextLabel::kFormatBufferSize];

} // namespace

void TextLabel::Setup(const SGpCell* glyphs_, const uint8_t* charMap_, uint8_t firstCode_,
                      int32_t capacity_, float advance_, float lineHeight_, int32_t align_,
                      uint8_t fixedPitch_, int32_t mapEntries_, int32_t fallback_) {
    glyphs = glyphs_;
    charMap = charMap_;
    firstCode = firstCode_;
    capacity = capacity_;
    advance = advance_;
    lineHeight = lineHeight_;
    align = align_;
    fixedPitch = fixedPitch_;
    // With firstCode 32 and no map size given, the map is taken to hold 256 - 32 = 224 entries.
    mapEntries = mapEntries_ > 0 ? mapEntries_ : 256 - firstCode_;
    fallback = fallback_;
    text.reserve(capacity_ > 0 ? size_t(capacity_) : 0);
    Alloc(capacity_);
    SetDrawCount(0);
    extraSpacing = 0.0f;
}

void TextLabel::Setup(const SpriteFont& font, int32_t capacity_, float advance_, float lineHeight_,
                      int32_t align_, uint8_t fixedPitch_) {
    Setup(font.glyphs, font.charMap, font.firstCode, capacity_, advance_, lineHeight_, align_,
          fixedPitch_, font.mapEntries, font.fallback);
}

void TextLabel::Clear() {
    text.clear();
    text.shrink_to_fit();
    SetDrawCount(0);
    SetCursor(0, 0);
}

void TextLabel::AppendFormatted(char* buffer, const char* format, va_list args) {
    // A text that is too long returns its uncut length, not an error, so the cut text is kept. A
    // negative result is a failure, and the emptied buffer then appends nothing.
    if (std::vsnprintf(buffer, kFormatBufferSize, format, args) < 0) buffer[0] = '\0';
    text.insert(text.end(), buffer, buffer + std::strlen(buffer));
}

void TextLabel::Printf(const char* format, ...) {
    text.clear();
    text.shrink_to_fit();
    va_list args;
    va_start(args, format);
    AppendFormatted(g_printfBuffer, format, args);
    va_end(args);
}

void TextLabel::AppendPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatted(g_appendBuffer, format, args);
    va_end(args);
}

const SGpCell* TextLabel::Glyph(uint8_t c) const {
    if (!glyphs || !charMap) return nullptr;
    // With firstCode 32 and 224 entries, code 65 gives index 33, while code 10 wraps to 234 and
    // takes the fallback path.
    const uint8_t i = uint8_t(c - firstCode);
    // A byte below the first code wraps to a large index: beyond the map as well.
    if (int32_t(i) >= mapEntries) return fallback >= 0 ? &glyphs[fallback] : nullptr;
    return &glyphs[charMap[i]];
}

void TextLabel::PutQuad(const SGpCell& g, float x0, float y0, float x1, float y1) {
    const int32_t n = GetDrawCount();
    if (n >= GetPrimCount()) return; // beyond the capacity: dropped
    SetCursor(n, 0);
    // The base setter must be named: this class overrides SetColorV to store into colour, so an
    // unqualified call would leave the vertices uncoloured.
    SGpObj_PrimDTQuad::SetColorV(&colour); // the quad's colour, not the label's
    // Corners run top-left, top-right, bottom-left, bottom-right, and the cell's uv array is read
    // in the same order.
    const float xs[4] = {x0, x1, x0, x1};
    const float ys[4] = {y0, y0, y1, y1};
    for (int32_t i = 0; i < 4; ++i) {
        SetPosition(xs[i], ys[i], 0.0f);
        SetTexCoordV(&g.uv[i]);
        NextVertex();
    }
    SetDrawCount(n + 1);
}

void TextLabel::Build() {
    // PutQuad appends at the draw count, so without this reset a rebuild would add to the old
    // quads. An unknown alignment leaves the label with none.
    SetDrawCount(0);
    switch (align) {
    case kAlignLeft:
        BuildLeft();
        break;
    case kAlignRight:
        BuildRight();
        break;
    case kAlignCenter:
    case kAlignCenterGap:
        BuildCentered();
        break;
    default:
        break;
    }
}

// With fixed pitch the pen moves by the unscaled advance, whatever the glyph's width, the scale or
// the extra spacing.
bool TextLabel::PutGlyph(uint8_t c, SVec2 pen, float* distance) {
    float step;
    if (c == ' ') {
        step = advance * scale.x;
    } else {
        const SGpCell* g = Glyph(c);
        if (!g) return false;
        const float w = g->size.x * scale.x, h = g->size.y * scale.y;
        const float ox = g->offset.x * scale.x, oy = g->offset.y * scale.y;
        if (align == kAlignRight)
            PutQuad(*g, pen.x - w + ox, pen.y - oy, pen.x + ox, pen.y - oy + h);
        else
            PutQuad(*g, pen.x - ox, pen.y - oy, pen.x - ox + w, pen.y - oy + h);
        // Takes the pen to the far edge of the quad. With width 10, offset 2 and pen 100, the left
        // layout covers 98 to 108 and moves to 108; the right layout covers 92 to 102 and moves
        // back to 92.
        step = w - ox;
    }
    *distance = fixedPitch ? advance : step + extraSpacing;
    return true;
}

void TextLabel::BuildLeft() {
    SVec2 pen = anchor;
    for (uint8_t c : text) {
        if (c == '\n') {
            pen.x = anchor.x;
            pen.y = pen.y + lineHeight * scale.y;
            continue;
        }
        float distance;
        // A character without a glyph leaves distance unset, so the pen may move on true alone.
        if (PutGlyph(c, pen, &distance)) pen.x = pen.x + distance;
    }
}

// Lays the text out from its last byte backwards, since each line's right end is the known point.
// Quads are therefore made last character first, and a text over the capacity loses its beginning:
// five letters with room for three keep the last three.
void TextLabel::BuildRight() {
    int32_t newlines = 0;
    for (uint8_t c : text)
        if (c == '\n') ++newlines;
    // Starts on the last line: with anchor y 50, two newlines and a scaled line height of 20 the
    // pen begins at 90, and each newline takes it up 20 until the first line sits at 50.
    SVec2 pen(anchor.x, anchor.y + float(newlines) * lineHeight * scale.y);
    for (size_t k = text.size(); k-- > 0;) {
        const uint8_t c = text[k];
        if (c == '\n') {
            pen.x = anchor.x;
            pen.y = pen.y - lineHeight * scale.y;
            continue;
        }
        float distance;
        if (PutGlyph(c, pen, &distance)) pen.x = pen.x - distance;
    }
}

float TextLabel::MeasureLine(size_t from, size_t* bytes) const {
    const bool gapMode = align == kAlignCenterGap;
    const float gap = gapMode ? float(int32_t(advance)) : 0.0f;
    float spaceWidth;
    if (gapMode)
        spaceWidth =
            fixedPitch ? advance * scale.x : (glyphs ? glyphs[0].size.x * scale.x : 0.0f) + advance;
    else
        spaceWidth = fixedPitch ? advance : advance * scale.x;
    // Space width and letter gap are cut to whole pixels for measuring, so an advance of 2.7
    // counts as a gap of 2; glyph widths keep their fractions.
    spaceWidth = float(int32_t(spaceWidth));
    float width = 0.0f;
    size_t k = from;
    for (; k < text.size() && text[k] != '\n'; ++k) {
        if (text[k] == ' ') {
            width += spaceWidth;
        } else if (const SGpCell* g = Glyph(text[k])) {
            width += g->size.x * scale.x + gap;
        }
    }
    if (bytes) *bytes = k - from;
    return width;
}

void TextLabel::BuildCentered() {
    if (text.empty()) return;
    const bool gapMode = align == kAlignCenterGap;
    size_t from = 0;
    for (int32_t line = 0;; ++line) {
        size_t bytes = 0;
        const float width = MeasureLine(from, &bytes);
        SVec2 pen(anchor.x - float(int32_t(width / 2.0f + 0.5f)),
                  anchor.y + float(line) * lineHeight * scale.y);
        for (size_t k = from; k < from + bytes; ++k) {
            const uint8_t c = text[k];
            if (c == ' ') {
                if (fixedPitch)
                    pen.x += advance;
                else if (gapMode)
                    pen.x += (glyphs ? glyphs[0].size.x * scale.x : 0.0f) + advance + advance;
                else
                    pen.x += advance * scale.x;
                continue;
            }
            const SGpCell* g = Glyph(c);
            // MeasureLine leaves such characters out too, so they do not shift the centring.
            if (!g) continue;
            const float w = g->size.x * scale.x, h = g->size.y * scale.y;
            // The cell's offset plays no part here, unlike in PutGlyph: the quad's top-left corner
            // is the pen itself.
            PutQuad(*g, pen.x, pen.y, pen.x + w, pen.y + h);
            pen.x += fixedPitch ? advance : gapMode ? w + advance : w;
        }
        from += bytes;
        if (from >= text.size()) break;
        ++from;                         // the newline
        if (from == text.size()) break; // a final newline opens an empty last line
    }
}

void TextLabel::Entry(int32_t priority) {
    // Cell 0 is read next, and its texture stands for the whole font, so every glyph must come
    // from that one texture.
    if (!glyphs) return;
    SGpObj_Texture* texture = glyphs[0].texture.GetTextureAt(0);
    // Without the font texture the quads would show whatever texture is current.
    if (!texture) return;
    texture->EntryPrio(priority);
    EntryPrio(priority);
}
