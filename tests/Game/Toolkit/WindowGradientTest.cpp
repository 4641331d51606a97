// The window body: diagonal gradient weights and the 25-row strip.
#include "Game/Toolkit/WindowGradient.h"
#include "tests/Game/Toolkit/WindowGradientProbe.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimProbe.h"

using WindowGradientTest = GpRecording;

TEST_F(WindowGradientTest, SquareCornersWeighTheDiagonal) {
    WindowGradient g;
    g.SetCornerRadius(0);
    g.SetSize(100, 100);
    g.BuildWeights();
    EXPECT_FLOAT_EQ(WindowGradientProbe(g).GetWeight(0), 0.5f);  // top-left
    EXPECT_FLOAT_EQ(WindowGradientProbe(g).GetWeight(1), 1.0f);  // top-right
    EXPECT_FLOAT_EQ(WindowGradientProbe(g).GetWeight(48), 0.0f); // bottom-left
    EXPECT_FLOAT_EQ(WindowGradientProbe(g).GetWeight(49), 0.5f); // bottom-right
    // The side rows step down in eighths of the height.
    EXPECT_FLOAT_EQ(WindowGradientProbe(g).GetWeight(16), 0.5f);
    EXPECT_FLOAT_EQ(WindowGradientProbe(g).GetWeight(18), 0.5f * 7 / 8);
    const SVec4 top(1, 0.5f, 0, 0.3f), bottom(0, 0.5f, 1, 0.3f);
    g.SetColors(&top, &bottom);
    g.ApplyColors();
    EXPECT_EQ(WindowGradientProbe(g).GetVertexColor(1),
              SVec4(1, 0.5f, 0, 1)); // the top colour, opaque
    EXPECT_EQ(WindowGradientProbe(g).GetVertexColor(48), SVec4(0, 0.5f, 1, 1)); // the bottom colour
    EXPECT_EQ(WindowGradientProbe(g).GetVertexColor(0), SVec4(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(WindowGradientTest, WeightsFollowTheTargetNotTheAnimatedSize) {
    WindowGradient moving, still;
    moving.ResizeFrom(10, 10, 200, 80, 0.1f);
    moving.Animate();
    moving.BuildWeights();
    still.SetSize(200, 80);
    still.BuildWeights();
    for (int i = 0; i < WindowGradient::kVertices; ++i)
        EXPECT_EQ(WindowGradientProbe(moving).GetWeight(i), WindowGradientProbe(still).GetWeight(i))
            << i;
    // No size: no diagonal, the bottom colour everywhere.
    WindowGradient none;
    none.BuildWeights();
    for (int i = 0; i < WindowGradient::kVertices; ++i)
        EXPECT_EQ(WindowGradientProbe(none).GetWeight(i), 0.0f);
}

TEST_F(WindowGradientTest, BodyStripRows) {
    WindowGradient g;
    EXPECT_EQ(g.GetTopColor(), SVec4(90 / 255.0f, 122 / 255.0f, 169 / 255.0f, 1));
    EXPECT_EQ(g.GetBottomColor(), SVec4(32 / 255.0f, 52 / 255.0f, 102 / 255.0f, 1));
    g.SetPosition(-50, -20);
    g.SetSize(100, 60); // radius 10
    g.BuildWeights();
    g.ApplyColors();
    g.Build();
    const auto& prim = WindowGradientProbe(g).GetPrim();
    EXPECT_EQ(prim.GetDrawCount(), 1);
    EXPECT_EQ(SGpObj_PrimProbe(prim).GetStripStarts()[1], 50);
    const auto& v = SGpObj_PrimIndexedProbe(prim).GetVertices();
    // First row: the top edge between the corners; last row: the bottom edge.
    EXPECT_NEAR(v[0].y, -20, 1e-4);
    EXPECT_NEAR(v[0].x, -40, 1e-4);
    EXPECT_NEAR(v[1].x, 40, 1e-4);
    EXPECT_NEAR(v[49].y, 40, 1e-4);
    // Side rows span the full width from y + r in eighths of h - 2r.
    EXPECT_EQ(v[16].x, -50.0f);
    EXPECT_EQ(v[17].x, 50.0f);
    EXPECT_FLOAT_EQ(v[16].y, -10.0f);
    EXPECT_FLOAT_EQ(v[18].y, -10.0f + 5.0f);
    // Each vertex carries its gradient colour.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(v[i].colour, ColorToD3D(&WindowGradientProbe(g).GetVertexColor(i))) << i;
}
