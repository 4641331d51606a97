// The glowing outline: its seven ring strips, the bar of a flat border and the colours.
#include "Game/Toolkit/WindowBorder.h"
#include "tests/Game/Toolkit/WindowBorderProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include "Vrek/Graphic/SGpObj_Prim/SGpObj_Prim.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimProbe.h"

using WindowBorderTest = GpRecording;

namespace {
// Expected colours become packed integers, the form in which vertices store them, so the
// comparisons are exact after rounding.
uint32_t Packed(const SVec4& c) {
    return ColorToD3D(&c);
}
} // namespace

TEST_F(WindowBorderTest, SevenRingStripsAcrossTheProfile) {
    WindowBorder b;
    EXPECT_EQ(WindowBorderProbe(b).GetInnerColor(), SVec4(1, 1, 1, 1));
    EXPECT_EQ(WindowBorderProbe(b).GetOuterColor(), SVec4(0, 0, 1, 1));
    b.SetPosition(10, 20);
    b.SetSize(200, 100);
    b.Build();
    const auto& prim = WindowBorderProbe(b).GetPrim();
    EXPECT_EQ(prim.GetDrawCount(), 7);
    const auto& starts = SGpObj_PrimProbe(prim).GetStripStarts();
    // Seven strips have eight starts, as the last entry marks the end of the vertices. A strip
    // holds 74 vertices: 37 outline points, the closing one included, with two vertices each.
    ASSERT_EQ(starts.size(), 8u);
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(starts[k], 74 * k);
    const auto& v = SGpObj_PrimIndexedProbe(prim).GetVertices();
    for (int k = 0; k < 7; ++k) {
        // Each strip pairs the outline at band k with the one at band k + 1.
        const SVec2 p = b.OutlinePoint(5, WindowFrameProbe(b).GetBand(k)),
                    q = b.OutlinePoint(5, WindowFrameProbe(b).GetBand(k + 1));
        // Outline point 5 sits at vertices 10 and 11 of its strip: the even one lies on band k,
        // the odd one on band k + 1.
        EXPECT_EQ(v[74 * k + 10].x, p.x);
        EXPECT_EQ(v[74 * k + 10].y, p.y);
        EXPECT_EQ(v[74 * k + 11].x, q.x);
        EXPECT_EQ(v[74 * k + 11].y, q.y);
        EXPECT_EQ(v[74 * k + 11].z, 0.0f);
    }
    // Transparent glow, glow, glow, core, core, glow, glow, transparent glow.
    const uint32_t clear = Packed(SVec4(0, 0, 1, 0)), glow = Packed(SVec4(0, 0, 1, 1)),
                   core = Packed(SVec4(1, 1, 1, 1));
    // Neighbouring strips share a band, so the colour at the end of one strip is the colour at the
    // start of the next and the glow has no seam.
    const uint32_t bands[8] = {clear, glow, glow, core, core, glow, glow, clear};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(v[74 * k].colour, bands[k]) << k;
        EXPECT_EQ(v[74 * k + 1].colour, bands[k + 1]) << k;
        // Vertex 73 is the last of the strip and odd, so it carries the colour of band k + 1.
        EXPECT_EQ(v[74 * k + 73].colour, bands[k + 1]) << k;
    }
    // The ring closes on its first point.
    EXPECT_EQ(v[72].x, v[0].x);
    EXPECT_EQ(v[72].y, v[0].y);
}

TEST_F(WindowBorderTest, FlatBorderIsOneBarAndAlphaZeroDrawsNothing) {
    WindowBorder b;
    b.SetPosition(0, 50);
    b.SetSize(100, 0); // radius 0 at height 0
    b.Build();
    EXPECT_EQ(WindowBorderProbe(b).GetPrim().GetDrawCount(), 1);
    const auto& v = SGpObj_PrimIndexedProbe(WindowBorderProbe(b).GetPrim()).GetVertices();
    for (int k = 0; k < 8; ++k) {
        // With no height there is no ring to walk, so the bands are stacked as horizontal lines.
        // Band k takes vertices 2k at the left end and 2k + 1 at the right end, both in one
        // colour.
        EXPECT_FLOAT_EQ(v[2 * k].y, 50 - WindowFrameProbe(b).GetBand(k)) << k;
        EXPECT_EQ(v[2 * k].x, 0.0f);
        EXPECT_EQ(v[2 * k + 1].x, 100.0f);
        EXPECT_EQ(v[2 * k].colour, v[2 * k + 1].colour);
    }
    // Eight bands of two vertices each end the single strip at 16.
    EXPECT_EQ(SGpObj_PrimProbe(WindowBorderProbe(b).GetPrim()).GetStripStarts()[1], 16);
    // The top byte of a packed colour is its alpha, which is zero on the outermost band.
    EXPECT_EQ((v[0].colour >> 24), 0u);
    // Vertex 6 is the left end of band 3, the first of the two core bands.
    EXPECT_EQ(v[6].colour, Packed(SVec4(1, 1, 1, 1)));
    b.SetAlpha(0);
    // The new alpha reaches the strips only through another build, which here leaves none to draw.
    b.Build();
    EXPECT_EQ(WindowBorderProbe(b).GetPrim().GetDrawCount(), 0);
    b.SetAlpha(3);
    // Alpha above 1 is clamped.
    EXPECT_EQ(WindowBorderProbe(b).GetAlpha(), 1.0f);
}

TEST_F(WindowBorderTest, ScaleBrightensOrDarkensButLeavesAlpha) {
    const SVec4 inner(0.2f, 0.4f, 0.6f, 0.8f), outer(0.1f, 0.2f, 0.3f, 1);
    struct Case {
        float scale, alpha;
        SVec4 core, glow;
    };
    // A scale above 1 adds the excess to red, green and blue: 0.2 at 1.5 becomes 0.2 + 0.5 = 0.7.
    // A scale below 1 multiplies them: 0.2 at 0.5 becomes 0.1. The border's alpha multiplies only
    // the fourth component, so 0.8 at 0.5 becomes 0.4.
    const Case cases[] = {
        {1.5f, 1, SVec4(0.7f, 0.9f, 1.1f, 0.8f), SVec4(0.6f, 0.7f, 0.8f, 1)},
        {0.5f, 1, SVec4(0.1f, 0.2f, 0.3f, 0.8f), SVec4(0.05f, 0.1f, 0.15f, 1)},
        {1, 0.5f, SVec4(0.2f, 0.4f, 0.6f, 0.4f), SVec4(0.1f, 0.2f, 0.3f, 0.5f)},
    };
    for (const Case& c : cases) {
        WindowBorder b;
        b.SetColors(&inner, &outer);
        b.SetScale(c.scale);
        b.SetAlpha(c.alpha);
        b.SetSize(100, 100);
        b.Build();
        const auto& v = SGpObj_PrimIndexedProbe(WindowBorderProbe(b).GetPrim()).GetVertices();
        // The first vertex of strip k lies on band k, so strip 3 shows the core colour and strip 1
        // the glow.
        EXPECT_EQ(v[74 * 3].colour, Packed(c.core)) << c.scale; // band 3
        EXPECT_EQ(v[74 * 1].colour, Packed(c.glow)) << c.scale; // band 1
    }
    WindowBorder rgba;
    // Red is in the lowest byte and alpha in the highest, so 0x80FF0000 is full blue with an alpha
    // of 128 / 255.
    rgba.SetColorsRGBA(0xFF0000FFu, 0x80FF0000u);
    EXPECT_EQ(WindowBorderProbe(rgba).GetInnerColor(), SVec4(1, 0, 0, 1));
    EXPECT_EQ(WindowBorderProbe(rgba).GetOuterColor(), SVec4(0, 0, 1, 128 / 255.0f));
}
