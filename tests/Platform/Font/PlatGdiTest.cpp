// Fonts, contexts, metrics and grey glyph bitmaps of the font interface: the numbers the
// glyph rasteriser places glyphs by must agree with each other.
#include "Platform/Font/PlatGdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace plat;

namespace {

const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

HFONT MakeFont(int32_t height, const char* face, uint32_t charset, int32_t weight = FW_NORMAL) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, charset, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, face);
}

// A context with a font selected, undone at the end of the scope.
class FontScope {
public:
    FontScope(int32_t height, const char* face, uint32_t charset, int32_t weight = FW_NORMAL)
        : dc(GetDC(nullptr)), font(MakeFont(height, face, charset, weight)) {
        previous = SelectObject(dc, font);
    }
    ~FontScope() {
        DeleteObject(SelectObject(dc, previous));
        ReleaseDC(nullptr, dc);
    }
    HDC dc;
    HFONT font;
    HGDIOBJ previous;
};

struct Glyph {
    GLYPHMETRICS gm{};
    uint32_t size = 0;
    std::vector<uint8_t> bytes;
};

Glyph GetGlyph(HDC dc, uint32_t code) {
    Glyph g;
    g.size = GetGlyphOutlineA(dc, code, GGO_GRAY8_BITMAP, &g.gm, 0, nullptr, &kIdentity);
    if (g.size != GDI_ERROR && g.size > 0) {
        g.bytes.assign(g.size, 0xEE);
        EXPECT_EQ(
            GetGlyphOutlineA(dc, code, GGO_GRAY8_BITMAP, &g.gm, g.size, g.bytes.data(), &kIdentity),
            g.size);
    }
    return g;
}

} // namespace

TEST(PlatGdi, CellAndEmHeights) {
    {
        FontScope f(48, "ＭＳ Ｐ明朝", SHIFTJIS_CHARSET, FW_BOLD);
        ASSERT_NE(f.font, nullptr);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(f.dc, &tm));
        EXPECT_EQ(tm.tmHeight, 48); // a positive height is the cell
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, 48);
        EXPECT_GT(tm.tmAscent, tm.tmDescent);
        EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
    }
    {
        FontScope f(-32, "DejaVu Sans", ANSI_CHARSET);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(f.dc, &tm));
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 32); // a negative height is the em
    }
    TEXTMETRICA tm;
    EXPECT_FALSE(GetTextMetricsA(nullptr, &tm));
}

TEST(PlatGdi, GreyBitmapsAgreeWithTheirMetricsAndWidths) {
    FontScope f(40, "ＭＳ Ｐ明朝", SHIFTJIS_CHARSET);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(f.dc, &tm));
    for (uint32_t code : {0x41u, 0x67u, 0x82A0u, 0x93FAu, 0x8260u}) {
        SCOPED_TRACE(code);
        Glyph g = GetGlyph(f.dc, code);
        ASSERT_NE(g.size, GDI_ERROR);
        ASSERT_GT(g.size, 0u);
        const uint32_t pitch = g.size / g.gm.gmBlackBoxY;
        EXPECT_EQ(pitch % 4, 0u);
        EXPECT_GE(pitch, g.gm.gmBlackBoxX);
        EXPECT_LT(pitch, g.gm.gmBlackBoxX + 4);
        EXPECT_EQ(pitch * g.gm.gmBlackBoxY, g.size);
        // 65 grey levels, the darkest reached at this size; row padding stays empty.
        uint8_t top = 0;
        for (uint32_t y = 0; y < g.gm.gmBlackBoxY; ++y) {
            for (uint32_t x = 0; x < pitch; ++x) {
                const uint8_t v = g.bytes[y * pitch + x];
                if (x >= g.gm.gmBlackBoxX) {
                    EXPECT_EQ(v, 0);
                }
                top = std::max(top, v);
            }
        }
        EXPECT_EQ(top, 64);
        // Every row and column of the black box has ink at its edges.
        bool firstRow = false, lastRow = false;
        for (uint32_t x = 0; x < g.gm.gmBlackBoxX; ++x) {
            firstRow |= g.bytes[x] != 0;
            lastRow |= g.bytes[(g.gm.gmBlackBoxY - 1) * pitch + x] != 0;
        }
        EXPECT_TRUE(firstRow && lastRow);
        // The box lies within the cell, and A + B + C is the advance.
        EXPECT_LE(g.gm.gmptGlyphOrigin.y, tm.tmAscent);
        EXPECT_GE(g.gm.gmptGlyphOrigin.y - int32_t(g.gm.gmBlackBoxY), -tm.tmDescent);
        ABC abc;
        ASSERT_TRUE(GetCharABCWidthsA(f.dc, code, code, &abc));
        EXPECT_EQ(abc.abcA, g.gm.gmptGlyphOrigin.x);
        EXPECT_EQ(abc.abcB, g.gm.gmBlackBoxX);
        EXPECT_EQ(abc.abcA + int32_t(abc.abcB) + abc.abcC, g.gm.gmCellIncX);
    }
    // 'A' stands on the base line; 'g' reaches below it.
    EXPECT_NEAR(GetGlyph(f.dc, 'A').gm.gmptGlyphOrigin.y, GetGlyph(f.dc, 'A').gm.gmBlackBoxY, 1);
    const Glyph g = GetGlyph(f.dc, 'g');
    EXPECT_LT(g.gm.gmptGlyphOrigin.y - int32_t(g.gm.gmBlackBoxY), -1);
    // A full-width letter is wider than its ASCII twin.
    EXPECT_GT(GetGlyph(f.dc, 0x8260).gm.gmCellIncX, GetGlyph(f.dc, 'A').gm.gmCellIncX);
}

TEST(PlatGdi, BlankGlyphsAndRefusedQueries) {
    FontScope f(24, "DejaVu Sans", ANSI_CHARSET);
    GLYPHMETRICS gm;
    // A space has nothing to draw: no bytes, a 1 x 1 box, and its advance in C.
    EXPECT_EQ(GetGlyphOutlineA(f.dc, ' ', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &kIdentity), 0u);
    EXPECT_EQ(gm.gmBlackBoxX, 1u);
    EXPECT_EQ(gm.gmBlackBoxY, 1u);
    ABC abc[3];
    ASSERT_TRUE(GetCharABCWidthsA(f.dc, 0x20, 0x22, abc));
    EXPECT_EQ(abc[0].abcA, 0);
    EXPECT_EQ(abc[0].abcB, 0u);
    EXPECT_EQ(abc[0].abcC, gm.gmCellIncX);
    EXPECT_GT(abc[1].abcB, 0u); // '!'
    EXPECT_FALSE(GetCharABCWidthsA(f.dc, 0x22, 0x20, abc));

    const Glyph a = GetGlyph(f.dc, 'A');
    ASSERT_GT(a.size, 4u);
    std::vector<uint8_t> small(a.size - 1);
    EXPECT_EQ(
        GetGlyphOutlineA(f.dc, 'A', GGO_GRAY8_BITMAP, &gm, a.size - 1, small.data(), &kIdentity),
        GDI_ERROR);
    const MAT2 doubled = {{0, 2}, {0, 0}, {0, 0}, {0, 2}};
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'A', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &doubled), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'A', 1, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineA(nullptr, 'A', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &kIdentity),
              GDI_ERROR);
    // Metrics alone match the bitmap query's.
    GLYPHMETRICS only;
    EXPECT_EQ(GetGlyphOutlineA(f.dc, 'A', GGO_METRICS, &only, 0, nullptr, &kIdentity), 0u);
    EXPECT_EQ(only.gmBlackBoxX, a.gm.gmBlackBoxX);
    EXPECT_EQ(only.gmptGlyphOrigin.y, a.gm.gmptGlyphOrigin.y);
}

TEST(PlatGdi, HeavyWeightsEmboldenFacesWithoutBold) {
    FontScope normal(40, "ＭＳ Ｐ明朝", SHIFTJIS_CHARSET, FW_NORMAL);
    FontScope bold(40, "ＭＳ Ｐ明朝", SHIFTJIS_CHARSET, FW_BOLD);
    const Glyph n = GetGlyph(normal.dc, 0x93FA);
    const Glyph b = GetGlyph(bold.dc, 0x93FA);
    EXPECT_GT(b.gm.gmBlackBoxX, n.gm.gmBlackBoxX);
    EXPECT_GT(b.gm.gmCellIncX, n.gm.gmCellIncX);
    auto ink = [](const Glyph& g) {
        uint32_t sum = 0;
        for (uint8_t v : g.bytes)
            sum += v;
        return sum;
    };
    EXPECT_GT(ink(b), ink(n));
}

TEST(PlatGdi, ContextsHoldFontsUntilTheyAreSelectedOut) {
    HDC dc = GetDC(nullptr);
    HFONT a = MakeFont(20, "DejaVu Sans", ANSI_CHARSET);
    HFONT b = MakeFont(30, "DejaVu Sans", ANSI_CHARSET);
    HGDIOBJ stock = SelectObject(dc, a);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(SelectObject(dc, b), a);
    // b is deleted while selected: it keeps serving until it is selected out.
    EXPECT_TRUE(DeleteObject(b));
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 30);
    EXPECT_EQ(SelectObject(dc, a), nullptr); // b went with its last selection
    EXPECT_EQ(SelectObject(dc, stock), a);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(stock)); // the stock font stays
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    EXPECT_EQ(SelectObject(nullptr, a), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));

    std::string path, family;
    int32_t index = -1;
    HFONT c = MakeFont(20, "ＭＳ ゴシック", SHIFTJIS_CHARSET);
    ASSERT_TRUE(GetFontFaceInfo(c, &path, &index, &family));
    EXPECT_EQ(family, "IPAGothic");
    EXPECT_EQ(index, 0);
    DeleteObject(c);
}
