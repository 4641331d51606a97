/*
 * Cuts glyph cells out of the font images and stores them in global tables. The constant rows feed
 * more than one table: a small glyph goes boxed into one, tight into another and re-anchored into
 * a third. Compile-time checks come first, so a row that leaves its image or a fallback index that
 * no longer matches its row stops the build. Each cell is given the address of its image's handle
 * slot, not the handle itself.
 */
#include "Game/Effect/SpriteFonts.h"

#include "Game/Core/PlayScreenRsc.h"

// One shorter than the other two small tables because it has no space slot: 'A' is row 21 of
// kSmallGlyphs but cell 20 here. Use it only with CharMapSmall, which counts from the same shifted
// start.
SGpCell FontSmall[46];
SGpCell FontSmallTight[47];
SGpCell FontSmallSp[47];
SGpCell FontLarge[48];
SGpCell FontLargeTight[48];
SGpCell FontLargeWhite[48];
SGpCell FontDigits[11];

namespace {

// One font image: its handle slot and its size.
struct FontImage {
    SRsc** slot;
    float w, h;
};

// Right and bottom edges are exclusive: small 'T' at x 114 with width 12 ends at 126, within 128.
constexpr bool Inside(const GlyphBox& r, int32_t w, int32_t h) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h;
}
constexpr bool Within(const GlyphBox& in, const GlyphBox& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
}
// Every rectangle lies on its image and every ink box inside its glyph's box (the space
// slot's two rectangles belong to different tables and lie apart).
constexpr bool RowsFit(const GlyphSpec* rows, int32_t count, int32_t first, int32_t w, int32_t h) {
    for (int32_t i = 0; i < count; ++i) {
        if (!Inside(rows[i].boxed, w, h) || !Inside(rows[i].tight, w, h)) return false;
        if (i >= first && !Within(rows[i].tight, rows[i].boxed)) return false;
    }
    return true;
}
static_assert(RowsFit(kSmallGlyphs, kSmallGlyphCount, 1, kSmallFontImageW, kSmallFontImageH));
static_assert(RowsFit(kLargeGlyphs, kLargeGlyphCount, 0, kLargeFontImageW, kLargeFontImageH));
static_assert(RowsFit(kDigitGlyphs, kDigitGlyphCount, 0, kDigitFontImageW, kDigitFontImageH));
// The search starts one row later than the next one, so the same fallback glyph is 17 here and 18
// there.
static_assert(FindGlyph(kSmallGlyphs + 1, kSmallGlyphCount - 1, kGlyphFallback) == kFallbackSmall);
static_assert(FindGlyph(kSmallGlyphs, kSmallGlyphCount, kGlyphFallback) == kFallbackSmallSp);
static_assert(FindGlyph(kLargeGlyphs, kLargeGlyphCount, kGlyphFallback) == kFallbackLarge);
// The digit rows hold no kGlyphFallback entry, so the dot is looked up directly.
static_assert(FindGlyph(kDigitGlyphs, kDigitGlyphCount, '.') == kFallbackDigits);

// A glyph cut with an explicit offset from texture 0, not flipped.
SGpCell Cut(const FontImage& image, const GlyphBox& r, int32_t ox, int32_t oy) {
    const SVec2 size(image.w, image.h), pos(r.x, r.y), extent(r.w, r.h), offset(ox, oy);
    return SGpCell(image.slot, 0, &size, &pos, &extent, &offset, 0, 0);
}
SGpCell Boxed(const FontImage& image, const GlyphSpec& g) {
    return Cut(image, g.boxed, g.boxed.ox, g.boxed.oy);
}
SGpCell Tight(const FontImage& image, const GlyphSpec& g) {
    return Cut(image, g.tight, g.tight.ox, g.tight.oy);
}

} // namespace

void BuildSpriteFonts() {
    const FontImage small{&ImgFont16, float(kSmallFontImageW), float(kSmallFontImageH)};
    const FontImage large{&ImgName30, float(kLargeFontImageW), float(kLargeFontImageH)};
    // Uses the large rows with another picture, so both images must keep the same layout.
    const FontImage white{&ImgFont30W, float(kLargeFontImageW), float(kLargeFontImageH)};
    const FontImage digits{&ImgNum30b, float(kDigitFontImageW), float(kDigitFontImageH)};

    for (int32_t i = 0; i < 46; ++i)
        FontSmall[i] = Boxed(small, kSmallGlyphs[i + 1]);
    for (int32_t i = 0; i < kSmallGlyphCount; ++i)
        FontSmallTight[i] = Tight(small, kSmallGlyphs[i]);
    // The space keeps its row's offset (4, 7); the formula below would give (3, 6).
    FontSmallSp[0] = Boxed(small, kSmallGlyphs[0]);
    for (int32_t i = 1; i < kSmallGlyphCount; ++i) {
        const GlyphBox& r = kSmallGlyphs[i].boxed;
        // Integer halves: '(' is 9 x 16 and gets (4, 7), while its row says (4, 8).
        FontSmallSp[i] = Cut(small, r, (r.w - 1) / 2, (r.h - 1) / 2);
    }
    for (int32_t i = 0; i < kLargeGlyphCount; ++i)
        FontLarge[i] = Boxed(large, kLargeGlyphs[i]);
    for (int32_t i = 0; i < kLargeGlyphCount; ++i)
        FontLargeTight[i] = Tight(large, kLargeGlyphs[i]);
    for (int32_t i = 0; i < kLargeGlyphCount; ++i)
        FontLargeWhite[i] = Tight(white, kLargeGlyphs[i]);
    for (int32_t i = 0; i < kDigitGlyphCount; ++i)
        FontDigits[i] = Boxed(digits, kDigitGlyphs[i]);
}
