/*
 * Checks text layout by printing into quad lists and reading the vertices, pen and origin back
 * through probes. The fixture builds one sheet and fixed-cell font; the tests then follow a text
 * from glyph lookup through printing, colouring and formatting to proportional measuring. State
 * carries over between calls within a test: origin, spacing, scale and colour survive a reset,
 * while the pen and the quads start over, so the order of the calls decides the expected numbers.
 */
#include "Vrek/Graphic/SGpText.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpTextProbe.h"

#include <string>

namespace {

// A 128 x 128 sheet of 16 x 16 glyphs from code 32 (8 columns), on a 256 x 256 texture.
struct Text : GpRecording {
    // This override replaces the base set-up, so it must call it explicitly. The font already
    // holds the address of m_sheet, so the sheet is assigned in place.
    void SetUp() override {
        GpRecording::SetUp();
        const SVec2 tex(256, 256), pos(0, 0), size(128, 128), pivot(0, 0);
        m_sheet = SGpCell(&m_image, 0, &tex, &pos, &size, &pivot, 0, 0);
    }
    static const SGpVertexDT& V(const SGpText& t, int quad, int corner) {
        return SGpObj_PrimIndexedProbe(SGpTextProbe(t).GetQuads())
            .GetVertices()[size_t(4 * quad + corner)];
    }
    SRsc* m_image = nullptr;
    SGpCell m_sheet;
    BitmapFontDesc m_font{&m_sheet, SVec2(16, 16), 32, 95};
};

} // namespace

TEST_F(Text, GlyphCornersInTheSheet) {
    // Pixels map linearly onto the sheet's corner range, which ends at its last texel:
    // d = 127 / 256 per 128 pixels.
    const float d = 127.0f / 256;
    SVec2 uv[4];
    m_font.GlyphUV(uv, 'A'); // index 33: column 1, row 4
    EXPECT_FLOAT_EQ(uv[0].x, d * 16 / 128);
    EXPECT_FLOAT_EQ(uv[0].y, d * 64 / 128);
    // Corner 3 stops on the glyph's last texel, not on the next glyph's first: 16 + 15 = 31 across
    // and 64 + 15 = 79 down.
    EXPECT_FLOAT_EQ(uv[3].x, d * 31 / 128);
    EXPECT_FLOAT_EQ(uv[3].y, d * 79 / 128);
    EXPECT_EQ(uv[1].y, uv[0].y);
    EXPECT_EQ(uv[2].x, uv[0].x);
    EXPECT_EQ(uv[1].x, uv[3].x);
    m_font.GlyphUV(uv, 31); // one below the first code wraps to index 255: row 31
    EXPECT_FLOAT_EQ(uv[0].x, d * 112 / 128);
    EXPECT_FLOAT_EQ(uv[0].y, d * 496 / 128);
}

TEST_F(Text, PrintLaysQuadsAtThePenAndWrapsToTheOriginX) {
    SGpText t;
    t.Init(&m_font, 16);
    t.SetOrigin(10, 20, 0.5f);
    t.SetSpacing(2, 3);
    t.SetColor(1, 0, 0, 1);
    t.Print("A B\nC");
    ASSERT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 3);
    // One cell plus spacing is 16 + 2 = 18, so B sits two advances on at 10 + 36, the space having
    // used one. The newline moves down 16 + 3 = 19.
    const float expect[3][2] = {{10, 20}, {10 + 36, 20}, {10, 20 + 19}};
    for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(V(t, q, 0).x, expect[q][0]) << q;
        EXPECT_EQ(V(t, q, 0).y, expect[q][1]) << q;
        EXPECT_EQ(V(t, q, 3).x, expect[q][0] + 16) << q;
        EXPECT_EQ(V(t, q, 3).y, expect[q][1] + 16) << q;
        EXPECT_EQ(V(t, q, 0).z, 0.5f);
        EXPECT_EQ(V(t, q, 2).colour, 0xFFFF0000u);
    }
    SVec2 uv[4];
    m_font.GlyphUV(uv, 'C');
    EXPECT_EQ(V(t, 2, 3).u, uv[3].x);
    EXPECT_EQ(V(t, 2, 3).v, uv[3].y);
    EXPECT_EQ(SGpTextProbe(t).GetPen().x, 10 + 18);

    // Spaces, codes below the first and bytes from 128 advance without a quad; a second
    // print goes on from the pen.
    t.Reset();
    // The scale halves the 16-pixel cell but not the spacing, so a character advances 8 + 2 = 10
    // and three of them take the pen from 10 to 40.
    t.SetScale(0.5f, 1);
    t.Print("\x1f\xe9 ");
    EXPECT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 0);
    EXPECT_EQ(SGpTextProbe(t).GetPen().x, 10 + 3 * 10);
    t.Print("A");
    EXPECT_EQ(V(t, 0, 0).x, 40);
    EXPECT_EQ(V(t, 0, 1).x, 48);
    t.Print("");
    EXPECT_EQ(SGpTextProbe(t).GetPen().x, 50) << "an empty text leaves the pen";
}

TEST_F(Text, ColoursOriginsAndCapacity) {
    SGpText t;
    t.Init(&m_font, 2);
    const SVec4 origin(1, 2, 3, 4);
    t.SetOriginV(&origin);
    EXPECT_EQ(SGpTextProbe(t).GetPen(), SVec4(1, 2, 3, 4));
    t.SetOrigin(5, 6, 7);
    EXPECT_EQ(SGpTextProbe(t).GetPen(), SVec4(5, 6, 7, 4)) << "w kept";
    t.Print("ABC");
    EXPECT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 2) << "the third glyph is dropped";
    // Three advances of 16 are counted although only two quads fit.
    EXPECT_EQ(SGpTextProbe(t).GetPen().x, 5 + 48) << "but the pen moves on";
    t.SetColor(0, 0, 1, 1);
    EXPECT_EQ(V(t, 0, 0).colour, 0xFFFFFFFFu) << "built quads keep their colour";
    t.SetColorAll(0, 1, 0, 1);
    EXPECT_EQ(V(t, 1, 3).colour, 0xFF00FF00u);
    t.Reset();
    t.Print("A");
    EXPECT_EQ(V(t, 0, 0).colour, 0xFF0000FFu) << "the stored colour, not SetColorAll's";

    t.Printf("%d", 42);
    EXPECT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 2);
    t.PrintfAppend("%s", "x");
    EXPECT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 2);
    // The pen shows that Printf starts over and PrintfAppend goes on: "42" and "x" make three
    // advances from 5. Had the earlier A been kept, there would be four. The quad count cannot
    // tell, as it is capped at 2.
    EXPECT_EQ(SGpTextProbe(t).GetPen().x, 5 + 48);
}

TEST_F(Text, FormattingIsCutAtTheBuffer) {
    SGpText t;
    t.Init(&m_font, 4);
    const std::string wide(700, ' ');
    t.Printf("%sA", wide.c_str());
    EXPECT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 0) << "the A lies past byte 511";
    // A 512-byte buffer leaves 511 characters before the terminator, and each space advances a
    // full cell.
    EXPECT_EQ(SGpTextProbe(t).GetPen().x, 511 * 16);
}

TEST_F(Text, ProportionalMeasureAndPrint) {
    uint8_t widths[95] = {};
    for (uint8_t& w : widths)
        w = 16;
    // The table is indexed from the font's first code, 32, and only 'i' is made narrower than the
    // cell.
    widths['i' - 32] = 4;
    SGpTextProp t;
    t.Init(&m_font, 8);
    t.SetWidthTable(widths);
    EXPECT_EQ(t.GetTextWidth("ii"), 32) << "table not used without the flag";
    t.SetProportional(1);
    EXPECT_EQ(t.GetTextWidth(""), 0);
    // The first line measures 4 + 4 = 8; the second line's 4 is not added to it.
    EXPECT_EQ(t.GetTextWidth("ii\ni"), 8);
    EXPECT_EQ(t.GetTextWidth("i i"), 24) << "spaces count a cell";
    EXPECT_EQ(t.GetTextHeight(""), 16);
    // A trailing newline opens another line, so this counts three lines of 16.
    EXPECT_EQ(t.GetTextHeight("a\nb\n"), 48);
    EXPECT_EQ(t.CenterX(100, "ii"), 96);
    t.SetOriginCentered(100, 100, "ii");
    // The origin is the centre less half the text size: 100 - 8 / 2 = 96 and 100 - 16 / 2 = 92.
    EXPECT_EQ(SGpTextProbe(t).GetOrigin(), SVec4(96, 92, 0, 0));

    t.Reset();
    t.PrintProp("ii\xe9");
    ASSERT_EQ(SGpTextProbe(t).GetQuads().GetDrawCount(), 3) << "byte 233 is drawn by PrintProp";
    // A narrow glyph is shifted left by half its unused cell, (16 - 4) / 2 = 6, while the pen
    // advances by its width of 4. The third quad has no shift and starts at the pen, 96 + 4 + 4.
    EXPECT_EQ(V(t, 0, 0).x, 96 - 6) << "centred on its own width";
    EXPECT_EQ(V(t, 1, 0).x, 96 - 6 + 4);
    EXPECT_EQ(V(t, 2, 0).x, 96 + 8) << "a code past the table keeps the cell";
    t.Printf("i");
    EXPECT_EQ(V(t, 0, 0).x, 90) << "Printf routes to PrintProp";
}
