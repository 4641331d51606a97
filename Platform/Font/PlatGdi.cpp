/*
 * Implements a small GDI-style font interface on FreeType. CreateFontA resolves a name to a face
 * file, opens and sizes it, and the resulting font is reached through a device context by
 * SelectObject. The glyph, width and text-metric queries take the context's font; the first two go
 * through Render, which keeps the latest glyph in the font itself. Lifetime rests on a selection
 * count shared by SelectObject, DeleteObject and ReleaseDC: a font deleted while selected is freed
 * when the last context lets go of it.
 */
#include "Platform/Font/PlatGdi.h"

#include "Platform/Font/PlatCodePage.h"
#include "Platform/Font/PlatFontMatch.h"
#include "Platform/Font/PlatFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace plat {

// One rendered glyph: grey levels 0 to 64, width bytes a row, no padding.
struct RenderedGlyph {
    // Meaningful only while valid is set.
    uint32_t code = 0;
    // Render sets this last, so a glyph that failed half way is not taken from the cache.
    bool valid = false;
    // Whole pixels: left runs from the pen to the bitmap, top from the base line up to its first
    // row.
    int32_t width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> levels;
};

// A font, and the only kind of object that can be selected. It owns its FreeType face, which
// FreeFont closes.
struct GdiObject {
    bool stock = false;
    FT_Face face = nullptr;
    std::string path, family;
    int32_t index = 0;
    uint32_t charset = ANSI_CHARSET;
    uint32_t codePage = CP_WESTERN;
    int32_t weight = FW_NORMAL;
    // The face has no bold style of its own but a weight of 600 or more was asked for, so Render
    // thickens each outline.
    bool embolden = false;
    // Set by SizeFace in pixels: the em size given to FreeType, and the extents above and below
    // the base line.
    int32_t ppem = 0, ascent = 0, descent = 0;
    // Selected into this many contexts; a deletion while selected waits for the last.
    int32_t selections = 0;
    // Set by DeleteObject; whichever of SelectObject or ReleaseDC brings selections to 0 then
    // frees the font.
    bool deletePending = false;
    // The two calls of an outline query (size, then data) render once.
    RenderedGlyph last;
};

// The context does not own its font; it holds one count in the font's selections.
struct DeviceContext {
    GdiObject* font;
};

namespace {

constexpr int32_t kDefaultCellHeight = 16;

// Faces are closed with their fonts.
FT_Library Library() {
    return FreeTypeLibrary();
}

// Rounds to the nearest integer by adding half the divisor before dividing: 7 / 2 becomes (14 + 2)
// / 4 = 4. The 64-bit operands keep height times font units from overflowing.
int32_t RoundDiv(int64_t num, int64_t den) {
    return static_cast<int32_t>((num * 2 + den) / (den * 2));
}

// Sizes the face as the system sizes a TrueType font: a positive height is the cell, the
// Windows ascent plus descent of the face; a negative one the em.
void SizeFace(GdiObject* font, int32_t height) {
    FT_Face face = font->face;
    int32_t upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    // FreeType gives the descender as negative below the base line; here both extents count as
    // positive.
    int32_t asc = face->ascender, desc = -face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Version 0xFFFF is FreeType's mark for a face without an OS/2 table; the face's own ascender
    // and descender then stand.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
    }
    // Keeps the divisor below positive for a face with no usable extents.
    if (asc + desc <= 0) {
        asc = upem;
        desc = 0;
    }
    // A cell of 0 selects the em branch, so only a negative height gets there.
    int32_t cell = height > 0 ? height : (height == 0 ? kDefaultCellHeight : 0);
    if (cell > 0) {
        // With an em of 2048 units, ascent 1900 and descent 500, a cell of 16 gives ppem 14,
        // ascent 13 and descent 3.
        font->ppem = std::max(1, RoundDiv(int64_t(cell) * upem, asc + desc));
        font->ascent = RoundDiv(int64_t(cell) * asc, asc + desc);
        // The descent takes the remainder, so the two always add up to the cell; rounding it
        // separately could miss by a pixel.
        font->descent = cell - font->ascent;
    } else {
        font->ppem = -height;
        font->ascent = RoundDiv(int64_t(font->ppem) * asc, upem);
        font->descent = RoundDiv(int64_t(font->ppem) * desc, upem);
    }
    // A width of 0 tells FreeType to use the height for both directions.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->ppem));
}

// Made on the first call and kept from then on. If no face can be opened, an object without a face
// stands in, so a context still has a font and the queries fail through FaceFont.
GdiObject* StockFont() {
    static GdiObject* stock = [] {
        GdiObject* font = CreateFontA(kDefaultCellHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH, "System");
        if (!font) font = new GdiObject();
        font->stock = true;
        return font;
    }();
    return stock;
}

void FreeFont(GdiObject* font) {
    if (font->face) FT_Done_Face(font->face);
    delete font;
}

// Renders a glyph of the font (the face's default glyph for a code it lacks).
const RenderedGlyph* Render(GdiObject* font, uint32_t code) {
    // The returned pointer leads into the font, so it holds only until another code is rendered or
    // the font is freed.
    if (font->last.valid && font->last.code == code) return &font->last;
    RenderedGlyph& g = font->last;
    g = RenderedGlyph();
    if (!font->face) return nullptr;
    uint32_t cp = CharCodeToUnicode(font->codePage, code);
    FT_UInt glyph = cp == kNoCodePoint ? 0 : FT_Get_Char_Index(font->face, cp);
    // Embedded bitmaps are skipped because only an outline can be emboldened below.
    if (FT_Load_Glyph(font->face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
        return nullptr;
    FT_GlyphSlot slot = font->face->glyph;
    // Must come between loading and rendering, while the slot still holds an outline. It can widen
    // the advance too, which is why that is read afterwards.
    if (font->embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bm = slot->bitmap;
    g.code = code;
    // The advance is in 1/64 pixel; adding 32 rounds it: 611 becomes 643 >> 6 = 10.
    g.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    // A glyph without pixels, such as a space, keeps width and rows 0 but is still valid and has
    // its advance.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0 && bm.buffer) {
        g.width = static_cast<int32_t>(bm.width);
        g.rows = static_cast<int32_t>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.levels.resize(size_t(g.width) * g.rows);
        // Maps the bitmap's grey range to 0 to 64 with rounding: of 255, the value 128 gives 32
        // and 255 gives 64.
        const int32_t grays = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
        for (int32_t y = 0; y < g.rows; ++y) {
            // Source rows are pitch bytes apart, while levels packs them without padding.
            const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
            for (int32_t x = 0; x < g.width; ++x)
                g.levels[size_t(y) * g.width + x] =
                    static_cast<uint8_t>((row[x] * 64 + grays / 2) / grays);
        }
    }
    g.valid = true;
    return &g;
}

// A null matrix counts as the identity.
bool IsIdentity(const MAT2* m) {
    auto is = [](const FIXED& f, int16_t v) { return f.fract == 0 && f.value == v; };
    return !m || (is(m->eM11, 1) && is(m->eM12, 0) && is(m->eM21, 0) && is(m->eM22, 1));
}

GdiObject* FaceFont(HDC dc) {
    return dc && dc->font && dc->font->face ? dc->font : nullptr;
}

} // namespace

HFONT CreateFontA(int32_t height, int32_t, int32_t, int32_t, int32_t weight, uint32_t, uint32_t,
                  uint32_t, uint32_t charset, uint32_t, uint32_t, uint32_t, uint32_t,
                  const char* faceName) {
    // Opens the face before building the font, so each early return has at most a face to close.
    // The unnamed parameters have no effect.
    FT_Library library = Library();
    if (!library) return nullptr;
    FontFaceRef ref;
    std::string family;
    if (!ResolveFontFace(faceName ? faceName : "", static_cast<uint8_t>(charset), weight, &ref,
                         &family))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, ref.path.c_str(), ref.index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto* font = new GdiObject();
    font->face = face;
    font->path = ref.path;
    font->index = ref.index;
    font->family = family;
    font->charset = charset;
    font->codePage = charset == SHIFTJIS_CHARSET ? CP_SHIFT_JIS : CP_WESTERN;
    // A weight of 0 or less means no preference and becomes normal.
    font->weight = weight > 0 ? weight : FW_NORMAL;
    font->embolden = font->weight >= FW_SEMIBOLD && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    SizeFace(font, height);
    return font;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc || !object) return nullptr;
    GdiObject* previous = dc->font;
    dc->font = object;
    // The new font is counted before the old one is released. Selecting the same font again goes
    // 1, 2, 1 and never touches 0, which would free a font pending deletion.
    ++object->selections;
    if (previous) {
        --previous->selections;
        if (previous->deletePending && previous->selections == 0) {
            FreeFont(previous);
            // The old font no longer exists, so its pointer must not reach the caller.
            return nullptr;
        }
    }
    return previous;
}

bool DeleteObject(HGDIOBJ object) {
    if (!object) return false;
    if (object->stock) return true;
    // Contexts still point to the font, so it is only marked; the caller gets true as for an
    // immediate deletion.
    if (object->selections > 0) {
        object->deletePending = true;
        return true;
    }
    FreeFont(object);
    return true;
}

HDC GetDC(Window*) {
    GdiObject* stock = StockFont();
    ++stock->selections;
    return new DeviceContext{stock};
}

// Gives back the context's count on its font, which may free a font already deleted by the caller.
int32_t ReleaseDC(Window*, HDC dc) {
    if (!dc) return 0;
    if (GdiObject* font = dc->font) {
        --font->selections;
        if (font->deletePending && font->selections == 0) FreeFont(font);
    }
    delete dc;
    return 1;
}

uint32_t GetGlyphOutlineA(HDC dc, uint32_t code, uint32_t format, GLYPHMETRICS* metrics,
                          uint32_t bufferSize, void* buffer, const MAT2* matrix) {
    GdiObject* font = FaceFont(dc);
    // The metrics record is required for both formats.
    if (!font || !metrics || !IsIdentity(matrix)) return GDI_ERROR;
    if (format != GGO_GRAY8_BITMAP && format != GGO_METRICS) return GDI_ERROR;
    const RenderedGlyph* g = Render(font, code);
    if (!g) return GDI_ERROR;
    const bool empty = g->width == 0 || g->rows == 0;
    // The metrics are filled before the buffer is looked at, so a size query or a too small buffer
    // leaves them set as well.
    metrics->gmBlackBoxX = empty ? 1u : static_cast<uint32_t>(g->width);
    metrics->gmBlackBoxY = empty ? 1u : static_cast<uint32_t>(g->rows);
    metrics->gmptGlyphOrigin = POINT{empty ? 0 : g->left, empty ? 0 : g->top};
    metrics->gmCellIncX = static_cast<int16_t>(g->advance);
    metrics->gmCellIncY = 0;
    if (format == GGO_METRICS) return 0;
    if (empty) return 0;
    // Rounds the row up to a multiple of 4: a width of 9 gives 12, and 10 such rows need 120
    // bytes.
    const uint32_t pitch = (static_cast<uint32_t>(g->width) + 3u) & ~3u;
    const uint32_t size = pitch * static_cast<uint32_t>(g->rows);
    if (!buffer || bufferSize == 0) return size;
    if (bufferSize < size) return GDI_ERROR;
    auto* out = static_cast<uint8_t*>(buffer);
    // Clears the padding bytes, which the row copies do not reach.
    std::memset(out, 0, size);
    for (int32_t y = 0; y < g->rows; ++y)
        std::memcpy(out + size_t(y) * pitch, g->levels.data() + size_t(y) * g->width,
                    size_t(g->width));
    return size;
}

bool GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
    GdiObject* font = FaceFont(dc);
    if (!font || !tm) return false;
    FT_Face face = font->face;
    const int32_t upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    // Font units to pixels: 1024 units at ppem 14 and an em of 2048 give 7.
    auto scale = [&](int64_t units) { return RoundDiv(units * font->ppem, upem); };
    *tm = TEXTMETRICA{};
    tm->tmAscent = font->ascent;
    tm->tmDescent = font->descent;
    tm->tmHeight = font->ascent + font->descent;
    // What the cell has beyond the em: 16 - 14 = 2, and not below 0.
    tm->tmInternalLeading = std::max(0, tm->tmHeight - font->ppem);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    tm->tmAveCharWidth = os2 && os2->version != 0xFFFF ? scale(os2->xAvgCharWidth)
                                                       : scale(face->max_advance_width / 2);
    tm->tmMaxCharWidth = scale(face->max_advance_width) + (font->embolden ? 1 : 0);
    // The requested weight is reported only when emboldening applies it; otherwise the face's own
    // style decides.
    tm->tmWeight = font->embolden
                       ? font->weight
                       : ((face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL);
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0;
    // Bit 0 set means variable pitch; 2 vector, 4 TrueType.
    tm->tmPitchAndFamily = static_cast<uint8_t>((FT_IS_FIXED_WIDTH(face) ? 0 : 1) | 2 | 4);
    tm->tmCharSet = static_cast<uint8_t>(font->charset);
    return true;
}

// The array needs last - first + 1 entries. If a glyph fails, the entries before it are already
// written.
bool GetCharABCWidthsA(HDC dc, uint32_t first, uint32_t last, ABC* widths) {
    GdiObject* font = FaceFont(dc);
    if (!font || !widths || last < first) return false;
    for (uint32_t code = first; code <= last; ++code) {
        const RenderedGlyph* g = Render(font, code);
        if (!g) return false;
        ABC& abc = widths[code - first];
        if (g->width == 0 || g->rows == 0) {
            // The whole advance goes into C, so the three still add up to it.
            abc = ABC{0, 0, g->advance};
        } else {
            abc.abcA = g->left;
            abc.abcB = static_cast<uint32_t>(g->width);
            // Negative when the glyph reaches past the next pen position: advance 10, left 1 and
            // width 11 give -2.
            abc.abcC = g->advance - g->left - g->width;
        }
        if (code == last) break; // last may be the largest code
    }
    return true;
}

// Any of the output pointers may be null; a font without a face gives false and leaves them
// untouched.
bool GetFontFaceInfo(HFONT font, std::string* path, int32_t* index, std::string* family) {
    if (!font || !font->face) return false;
    if (path) *path = font->path;
    if (index) *index = font->index;
    if (family) *family = font->family;
    return true;
}

} // namespace plat
