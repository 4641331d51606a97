/*
 * Lays out short texts with a two-glyph font and checks where each quad lands. Setup fixes font,
 * alignment, advance and capacity, Printf and AppendPrintf store the bytes, and Build turns them
 * into quads, so a change to position, colour or text shows only after the next Build. The
 * expected positions are worked out from the glyph widths 8 and 10 and B's pivot (2, 4). Positions
 * are read back from the vertices, four to a quad.
 */
#include "Game/Toolkit/TextLabel.h"
#include "tests/Game/Toolkit/TextLabelProbe.h"

#include "tests/Game/Toolkit/ToolkitFixture.h"

#include <string>

namespace {

// Glyph 0 'A': 8 x 16, pivot (0, 0); glyph 1 'B': 10 x 16, pivot (2, 4); map from 'A'.
struct Label : ToolkitFixture {
    // B starts at texel 8 and A at 0, so their left u values differ and tell the glyphs apart.
    void SetUp() override {
        ToolkitFixture::SetUp();
        const SVec2 tex(64, 64), posA(0, 0), posB(8, 0), sizeA(8, 16), sizeB(10, 16);
        const SVec2 pivotA(0, 0), pivotB(2, 4);
        m_glyphs[0] = SGpCell(&m_image, 0, &tex, &posA, &sizeA, &pivotA, 0, 0);
        m_glyphs[1] = SGpCell(&m_image, 0, &tex, &posB, &sizeB, &pivotB, 0, 0);
    }
    // The line height is 20 and the map has 2 entries. Calling it again on a used label also
    // resets the spacing.
    void Setup(TextLabel& l, int32_t align, float advance = 4, uint8_t fixed = 0,
               int32_t capacity = 16) {
        l.Setup(m_glyphs, kMap, 'A', capacity, advance, 20, align, fixed, 2);
    }
    // Left x and top y of quad i.
    static float X(const TextLabel& l, int i) { return Vert(l, 4 * i).x; }
    static float Y(const TextLabel& l, int i) { return Vert(l, 4 * i).y; }
    // Vertex 3 of a quad is its bottom right corner.
    static float Right(const TextLabel& l, int i) { return Vert(l, 4 * i + 3).x; }

    static constexpr uint8_t kMap[2] = {0, 1};
    SRsc* m_image = nullptr;
    SGpCell m_glyphs[2];
};

} // namespace

TEST_F(Label, EmptyTextBuildsNothingInAnyMode) {
    for (int32_t mode = 0; mode < 4; ++mode) {
        TextLabel l;
        Setup(l, mode);
        l.Build();
        EXPECT_EQ(l.GetDrawCount(), 0) << mode;
    }
}

TEST_F(Label, LeftStepsByWidthLessPivotAndRestartsLines) {
    TextLabel l;
    Setup(l, TextLabel::kAlignLeft);
    l.SetPos(100, 50);
    l.SetSpacing(1);
    l.Printf("AB A\nB");
    l.Build();
    // Six characters give four quads: the space and the newline only move the position.
    ASSERT_EQ(l.GetDrawCount(), 4);
    EXPECT_EQ(X(l, 0), 100);
    EXPECT_EQ(Y(l, 0), 50);
    EXPECT_EQ(X(l, 1), 107) << "after A: 8 + 1; B's pivot 2 to the left";
    EXPECT_EQ(Y(l, 1), 46);
    // The pen stands at 109 after A, at 118 after B and at 123 after the space.
    EXPECT_EQ(X(l, 2), 109 + 8 + 1 + 4 + 1) << "B advances 10 - 2, the space 4, +1 each";
    EXPECT_EQ(X(l, 3), 98) << "the next line starts at the anchor";
    // One line height down, less B's pivot: 50 + 20 - 4 = 66.
    EXPECT_EQ(Y(l, 3), 66);
    EXPECT_EQ(Vert(l, 0).u, m_glyphs[0].uv[0].x);
    EXPECT_EQ(Vert(l, 7).v, m_glyphs[1].uv[3].y);
}

TEST_F(Label, SpacingChangesTheStepUntilTheNextSetup) {
    TextLabel l;
    Setup(l, TextLabel::kAlignLeft);
    l.SetSpacing(-2);
    l.Printf("AA");
    l.Build();
    ASSERT_EQ(l.GetDrawCount(), 2);
    EXPECT_EQ(X(l, 1) - X(l, 0), 8 - 2) << "A advances 8, less 2";
    Setup(l, TextLabel::kAlignLeft);
    l.Printf("AA");
    l.Build();
    EXPECT_EQ(X(l, 1) - X(l, 0), 8) << "Setup takes the spacing back to 0";
}

TEST_F(Label, RightEndsEveryLineAtTheAnchor) {
    TextLabel l;
    Setup(l, TextLabel::kAlignRight);
    l.SetPos(200, 10);
    l.Printf("AB\nA");
    l.Build();
    ASSERT_EQ(l.GetDrawCount(), 3);
    // Built from the end: the second line's A, then B, then A.
    EXPECT_EQ(Right(l, 0), 200);
    EXPECT_EQ(Y(l, 0), 30) << "one line height below";
    // B is 10 wide but advances 8, so it spans 192 to 202.
    EXPECT_EQ(Right(l, 1), 202) << "anchor + the pivot of the last glyph";
    EXPECT_EQ(Y(l, 1), 6);
    // The A before it ends at 192, exactly where B begins.
    EXPECT_EQ(Right(l, 2), 200 - 8);
}

TEST_F(Label, CentredLinesStartHalfTheirWidthLeft) {
    // Line widths: mode 2 "A" = 8, "AB" = 18; mode 3 adds the gap 3 per glyph.
    struct Case {
        int32_t mode;
        const char* text;
        float advance;
        // Left x of the first glyph on each line; the second entry counts only for the three-quad
        // case. A line starts at the anchor less trunc(width / 2 + 0.5): 100 - 4 = 96 for width 8,
        // and 100 - 9 = 91 for width 18.
        float firstX[2];
        int quads;
    } cases[] = {
        {2, "A", 4, {96, 0}, 1},
        {2, "AB\nA", 4, {91, 96}, 3},
        {3, "A", 3, {94, 0}, 1},   // width 11: trunc(5.5 + 0.5) = 6
        {2, "A\n", 4, {96, 0}, 1}, // a final newline opens an empty line
    };
    for (const Case& c : cases) {
        TextLabel l;
        Setup(l, c.mode, c.advance);
        l.SetPos(100, 0);
        l.Printf("%s", c.text);
        l.Build();
        ASSERT_EQ(l.GetDrawCount(), c.quads) << c.text;
        EXPECT_EQ(X(l, 0), c.firstX[0]) << c.text;
        EXPECT_EQ(Y(l, 0), 0) << "glyph pivots are ignored";
        if (c.quads == 3) {
            // B follows at A's full width, with no shift for its pivot.
            EXPECT_EQ(X(l, 1), c.firstX[0] + 8);
            EXPECT_EQ(X(l, 2), c.firstX[1]);
            EXPECT_EQ(Y(l, 2), 20);
        }
    }
    // A line of measured width 7 starts at anchor - trunc(3.5 + 0.5) = anchor - 4.
    for (int32_t mode : {2, 3}) {
        TextLabel l;
        Setup(l, mode, 0);
        // Scales A from 8 to 7 wide, an odd width that makes the rounding of the half visible.
        l.SetScale(0.875f, 1);
        l.SetPos(10, 0);
        l.Printf("A\nAA");
        l.Build();
        size_t bytes = 0;
        EXPECT_EQ(l.MeasureLine(0, &bytes), 7.0f) << mode;
        EXPECT_EQ(bytes, 1u);
        // The argument is a byte offset into the text: 2 is the first byte after "A" and the
        // newline. The byte count returned leaves the newline out.
        EXPECT_EQ(l.MeasureLine(2, &bytes), 14.0f) << mode;
        EXPECT_EQ(bytes, 2u);
        EXPECT_EQ(X(l, 0), 6) << mode;
        // Width 14 gives trunc(7 + 0.5) = 7, so the line starts at 10 - 7 = 3.
        EXPECT_EQ(X(l, 1), 3) << mode;
    }
    // Spaces: the advance scaled in mode 2; a glyph-0 width plus the advance, truncated,
    // in mode 3, whose layout steps one advance further than it measures.
    TextLabel l;
    Setup(l, TextLabel::kAlignCenter, 2.5f);
    l.SetScale(2, 1);
    l.Printf("  ");
    // Each space is 2.5 x 2 = 5 wide.
    EXPECT_EQ(l.MeasureLine(0, nullptr), 10.0f);
    Setup(l, TextLabel::kAlignCenterGap, 2.5f);
    l.SetScale(1, 1);
    l.Printf(" A");
    EXPECT_EQ(l.MeasureLine(0, nullptr), 10.0f + 8.0f + 2.0f);
    l.Build();
    // The measured width 20 puts the line start at -10. The space then steps 8 + 2.5 + 2.5 = 13
    // without truncation, so A lands at 3.
    EXPECT_EQ(X(l, 0), -10.0f + 8.0f + 2.5f + 2.5f);
}

TEST_F(Label, FixedPitchAdvancesAlikeAtAnyScale) {
    for (int32_t mode : {0, 2, 3}) {
        TextLabel l;
        Setup(l, mode, 12, 1);
        l.SetScale(2, 2);
        l.Printf("A A");
        l.Build();
        ASSERT_EQ(l.GetDrawCount(), 2) << mode;
        // Two steps of 12, for the A and the space. The scale of 2 does not widen them, or the
        // distance would be 48.
        EXPECT_EQ(X(l, 1) - X(l, 0), 24) << mode;
    }
}

TEST_F(Label, SettersWaitForTheNextBuild) {
    TextLabel l;
    Setup(l, TextLabel::kAlignLeft);
    l.Printf("A");
    l.Build();
    l.SetColor(1, 0, 0, 1);
    l.SetPos(50, 50);
    EXPECT_EQ(Vert(l, 0).colour, 0xFFFFFFFFu);
    EXPECT_EQ(X(l, 0), 0);
    l.Build();
    EXPECT_EQ(Vert(l, 0).colour, 0xFFFF0000u);
    EXPECT_EQ(X(l, 0), 50);
    // Clear takes effect at once, unlike the setters: text and quads are gone without another
    // Build.
    l.Clear();
    EXPECT_TRUE(TextLabelProbe(l).GetText().empty());
    EXPECT_EQ(l.GetDrawCount(), 0);
}

TEST_F(Label, OverflowAndUnmappedCodesAreDropped) {
    TextLabel l;
    Setup(l, TextLabel::kAlignLeft, 4, 0, 3);
    l.Printf("AAAAA");
    l.AppendPrintf("%s", "CZ!B");
    // The text keeps all nine bytes, unmapped ones included; only Build drops what it cannot show.
    EXPECT_EQ(std::string(TextLabelProbe(l).GetText().begin(), TextLabelProbe(l).GetText().end()),
              "AAAAACZ!B");
    l.Build();
    EXPECT_EQ(l.GetDrawCount(), 3) << "capacity 3";
    Setup(l, TextLabel::kAlignLeft, 4, 0, 16);
    l.Printf("C!B");
    l.Build();
    ASSERT_EQ(l.GetDrawCount(), 1) << "only B is in the map";
    // Unmapped codes take no width either, so B sits at the origin less its pivot, 0 - 2.
    EXPECT_EQ(X(l, 0), -2);

    const std::string longText(600, 'A');
    l.Printf("%s", longText.c_str());
    // A single Printf keeps at most 511 bytes and cuts off the rest.
    EXPECT_EQ(TextLabelProbe(l).GetText().size(), 511u);
}

TEST_F(Label, CodesBeyondTheMapShowTheFontsFallbackGlyph) {
    // Glyph 1 stands for every code outside the two-entry map, below 'A' as well as past it,
    // in every alignment.
    const SpriteFont font{m_glyphs, kMap, 'A', 2, 1};
    for (int32_t mode = 0; mode < 4; ++mode) {
        TextLabel l;
        l.Setup(font, 8, 4, 20, mode, 0);
        // The escape \x01 ends at Z because Z is no hex digit; a letter from A to F there would
        // become part of the escape. One code lies below 'A' and two lie past the map, so three of
        // the four quads are fallbacks.
        l.Printf("A\x01Z\xff");
        l.Build();
        ASSERT_EQ(l.GetDrawCount(), 4) << mode;
        int fallbacks = 0;
        for (int q = 0; q < 4; ++q)
            fallbacks += Vert(l, 4 * q).u == m_glyphs[1].uv[0].x ? 1 : 0;
        EXPECT_EQ(fallbacks, 3) << mode;
    }
}
