/*
 * Checks the sprite font tables both as data and through labels. The fixture builds the tables
 * before each test. The label tests then print text, build the label and trace its quads back to
 * glyph numbers by their UVs, while the table tests read character maps, cells and image slots
 * directly. Nothing here looks at pixels: an image is identified by the address of its handle.
 */
#include "Game/Effect/SpriteFonts.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Game/Toolkit/TextLabel.h"
#include "tests/Game/Toolkit/ToolkitFixture.h"

#include <string>

namespace {

struct SpriteFonts : ToolkitFixture {
    void SetUp() override {
        ToolkitFixture::SetUp();
        BuildSpriteFonts();
    }
    // The glyph a label shows for each byte of the text, by its cell's corner UVs.
    static std::vector<int32_t> Shown(const SpriteFont& font, int32_t count,
                                      const std::string& text) {
        // Gives glyph numbers in drawing order. A character without a quad, such as a space,
        // leaves no entry, and a quad that matches none of the first `count` cells gives -1, so a
        // bad UV shows up as a wrong number in the list.
        TextLabel l;
        l.Setup(font, 64, 4, 16, TextLabel::kAlignLeft, 0);
        // The text is passed as an argument because one case holds a percent sign, which would
        // start a conversion if the text were the format.
        l.Printf("%s", text.c_str());
        l.Build();
        std::vector<int32_t> out;
        for (int32_t q = 0; q < l.GetDrawCount(); ++q) {
            // A quad takes four vertices, so quad 2 starts at vertex 8. Its first and last
            // vertices are opposite corners, which is enough to fix the rectangle.
            const SGpVertexDT &a = Vert(l, 4 * q), &b = Vert(l, 4 * q + 3);
            int32_t found = -1;
            for (int32_t i = 0; i < count && found < 0; ++i) {
                // The exact comparison relies on the label copying the cell's UVs unchanged. The
                // first match wins, so two cells with the same rectangle would both report the
                // lower number.
                const SVec2* uv = font.glyphs[i].uv;
                if (uv[0].x == a.u && uv[0].y == a.v && uv[3].x == b.u && uv[3].y == b.v) found = i;
            }
            out.push_back(found);
        }
        return out;
    }
};

TEST_F(SpriteFonts, EveryCharacterShowsItsGlyphAndAnyOtherTheFallback) {
    struct Case {
        const SpriteFont* font;
        int32_t count;
        std::string text;
        std::vector<int32_t> glyphs;
    };
    // The fallback's number depends on the font: 17 in SpriteFontSmall, 18 in the two fonts with a
    // space slot, 47 in the large ones and 10 in SpriteFontDigits, where the full stop shows that
    // same glyph. The large fonts also have a cell for the lower-case x, 46, so x does not fall
    // back there.
    const Case cases[] = {
        // Digits, punctuation and capitals in glyph order; lower case and DEL fall back.
        {&SpriteFontSmall, 46, "09():.,-&/!AZ", {0, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 45}},
        {&SpriteFontSmall, 46, "az?\x7f", {17, 17, 17, 17}},
        {&SpriteFontSmallSp, 47, "09&/!AZa\x7f", {1, 10, 17, 19, 20, 21, 46, 18, 18}},
        {&SpriteFontSmallTight, 47, "0Z?", {1, 46, 18}},
        {&SpriteFontLarge,
         48,
         "09?@!#$&,./-AZ",
         {0, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 45}},
        {&SpriteFontLarge, 48, "xaw%", {46, 47, 47, 47}},
        {&SpriteFontLargeWhite, 48, "0x", {0, 46}},
        {&SpriteFontDigits, 11, "0159./", {0, 1, 5, 9, 10, 10}},
        // Bytes below the first character or past the map's end: the fallback, never a
        // read beyond the map.
        {&SpriteFontSmall, 46, "\x01\x1f\x80\xff", {17, 17, 17, 17}},
        {&SpriteFontSmallSp, 47, "\x01\x80\xff", {18, 18, 18}},
        {&SpriteFontLarge, 48, "\x01yz\x7f\xff", {47, 47, 47, 47, 47}},
        {&SpriteFontDigits, 11, "\x01-:A\xff", {10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(*c.font, c.count, c.text), c.glyphs) << c.text;
}

TEST_F(SpriteFonts, TheSpaceSlotIsNeverDrawn) {
    for (const SpriteFont* font : {&SpriteFontSmallSp, &SpriteFontSmallTight}) {
        // Only the space maps to glyph 0, and the label advances over spaces itself.
        for (int32_t k = 1; k < font->mapEntries; ++k)
            EXPECT_NE(font->charMap[k], 0) << k;
        EXPECT_EQ(font->charMap[0], 0);
        // A is glyph 21 here but 20 in SpriteFontSmall, because the space slot moves the capitals
        // up by one. Three spaces and two letters give just two quads.
        EXPECT_EQ(Shown(*font, 47, " A B "), (std::vector<int32_t>{21, 22}));
    }
    // Every entry of every map is a glyph of its table.
    const std::pair<const SpriteFont*, int32_t> all[] = {{&SpriteFontSmall, 46},
                                                         {&SpriteFontSmallSp, 47},
                                                         {&SpriteFontLarge, 48},
                                                         {&SpriteFontDigits, 11}};
    // An entry equal to the count would already be one cell past the table, so 46 is the highest
    // that passes for the 47 glyphs of SpriteFontSmallSp.
    for (const auto& [font, count] : all)
        for (int32_t k = 0; k < font->mapEntries; ++k)
            EXPECT_LT(font->charMap[k], count);
}

TEST_F(SpriteFonts, TheGivenGlyphsHaveTheirRectanglesAndOffsets) {
    // Position and size are in texels of the image, and imageW and imageH turn them into UVs.
    struct Row {
        const SGpCell* table;
        int32_t index;
        float x, y, w, h, ox, oy;
        float imageW, imageH;
    };
    const Row rows[] = {
        {FontSmall, 0, 0, 0, 13, 15, 6, 7, 128, 128},
        {FontSmall, 13, 39, 32, 7, 7, 3, 3, 128, 128},
        {FontSmall, 16, 72, 24, 15, 15, 7, 7, 128, 128},
        {FontSmall, 17, 85, 24, 12, 15, 6, 7, 128, 128},
        {FontSmallTight, 1, 1, 1, 11, 13, 0, -3, 128, 128},
        {FontSmallTight, 14, 40, 33, 5, 5, 0, -12, 128, 128},
        {FontSmallTight, 0, 73, 97, 6, 14, 0, -2, 128, 128},
        {FontSmallSp, 0, 0, 0, 8, 13, 4, 7, 128, 128},
        {FontLarge, 0, 0, 0, 20, 22, 10, 11, 256, 256},
        {FontLarge, 46, 116, 118, 17, 16, 8, 8, 256, 256},
        {FontLargeTight, 0, 1, 1, 18, 20, 0, -4, 256, 256},
        {FontLargeTight, 17, 140, 44, 6, 5, 0, -12, 256, 256},
        {FontDigits, 0, 0, 0, 20, 22, 10, 11, 256, 32},
        {FontDigits, 10, 196, 14, 8, 8, 4, 4, 256, 32},
    };
    for (const Row& r : rows) {
        const SGpCell& c = r.table[r.index];
        SCOPED_TRACE(testing::Message() << "glyph " << r.index << " at " << r.x << "," << r.y);
        EXPECT_EQ(c.size.x, r.w);
        EXPECT_EQ(c.size.y, r.h);
        EXPECT_EQ(c.offset.x, r.ox);
        EXPECT_EQ(c.offset.y, r.oy);
        // From the first texel to the start of the last, not flipped.
        EXPECT_FLOAT_EQ(c.uv[0].x, r.x / r.imageW);
        EXPECT_FLOAT_EQ(c.uv[0].y, r.y / r.imageH);
        // The last texel is x + w - 1, so glyph 13 of FontSmall, 7 wide at 39, runs from 39/128 to
        // 45/128. Glyph 10 of FontDigits, 8 high at 14, ends at 21/32 because that image is only
        // 32 high.
        EXPECT_FLOAT_EQ(c.uv[3].x, (r.x + r.w - 1) / r.imageW);
        EXPECT_FLOAT_EQ(c.uv[3].y, (r.y + r.h - 1) / r.imageH);
        // Corner 1 shares its u with corner 3, and corner 2 shares its v with corner 3, as in the
        // order top left, top right, bottom left, bottom right.
        EXPECT_EQ(c.uv[1].x, c.uv[3].x);
        EXPECT_EQ(c.uv[2].y, c.uv[3].y);
        EXPECT_EQ(c.texture.index, 0u);
    }
}

TEST_F(SpriteFonts, TablesCutTheirOwnImagesAndTheWhiteFontSharesTheTightRectangles) {
    const std::pair<const SGpCell*, int32_t> small[] = {
        {FontSmall, 46}, {FontSmallTight, 47}, {FontSmallSp, 47}};
    for (const auto& [table, count] : small)
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(table[i].texture.slot, &ImgFont16);
    for (int32_t i = 0; i < 48; ++i) {
        EXPECT_EQ(FontLarge[i].texture.slot, &ImgName30);
        EXPECT_EQ(FontLargeTight[i].texture.slot, &ImgName30);
        EXPECT_EQ(FontLargeWhite[i].texture.slot, &ImgFont30W);
        // UVs are fractions of the image, so equal values cut equal rectangles only while both
        // images have the same size.
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(FontLargeWhite[i].uv[k].x, FontLargeTight[i].uv[k].x);
            EXPECT_EQ(FontLargeWhite[i].uv[k].y, FontLargeTight[i].uv[k].y);
        }
        EXPECT_EQ(FontLargeWhite[i].offset.x, FontLargeTight[i].offset.x);
        EXPECT_EQ(FontLargeWhite[i].offset.y, FontLargeTight[i].offset.y);
    }
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(FontDigits[i].texture.slot, &ImgNum30b);
    // The same glyph boxed and spaced: FontSmallSp anchors "0" at ((w - 1) / 2, (h - 1) / 2)
    // and the fallback one pixel left of FontSmall's.
    EXPECT_EQ(FontSmallSp[1].uv[0].x, FontSmall[0].uv[0].x);
    // For a glyph 12 texels wide, (12 - 1) / 2 is 5 in whole numbers, while 12 / 2 is 6.
    EXPECT_EQ(FontSmallSp[18].offset.x, 5);
    EXPECT_EQ(FontSmall[17].offset.x, 6);
    // The tight glyphs with a pixel more on their left.
    for (char c : std::string("5679!")) {
        // The map starts at the space, so '5' is entry 53 - 32 = 21. The white font has its glyphs
        // in the same order and can be looked up through the same map.
        EXPECT_EQ(FontLargeTight[CharMapLarge[size_t(c - ' ')]].offset.x, -1) << c;
        EXPECT_EQ(FontLargeWhite[CharMapLarge[size_t(c - ' ')]].offset.x, -1) << c;
    }
}

} // namespace
