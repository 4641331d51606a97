// The shade plate: grown to the glow, shifted by its offset, with a soft edge.
#include "Game/Toolkit/WindowShade.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"
#include "tests/Game/Toolkit/WindowShadeProbe.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimProbe.h"

using WindowShadeTest = GpRecording;

TEST_F(WindowShadeTest, PlateAndSoftEdgeAtTheOffset) {
    WindowShade s;
    EXPECT_EQ(WindowShadeProbe(s).GetColor(), SVec4(0.1f, 0.1f, 0.1f, 1));
    const SVec4 c(0.2f, 0.1f, 0.3f, 0.9f);
    s.SetColor(&c);
    s.SetPosition(0, 0);
    s.SetSize(100, 60);
    s.SetOffset(5, 7);
    s.Update();
    EXPECT_EQ(s.GetX(), 0.0f); // the offset only applies while building
    EXPECT_EQ(s.GetY(), 0.0f);
    const auto& prim = WindowShadeProbe(s).GetPrim();
    EXPECT_EQ(prim.GetDrawCount(), 2);
    EXPECT_EQ(SGpObj_PrimProbe(prim).GetStripStarts()[1], 36);
    EXPECT_EQ(SGpObj_PrimProbe(prim).GetStripStarts()[2], 110);
    const auto& v = SGpObj_PrimIndexedProbe(prim).GetVertices();
    const float b1 = WindowFrameProbe(s).GetBand(1); // 2: the glow's outer edge
    // Top row of the plate at the top of the grown outline, shifted; bottom row likewise.
    EXPECT_NEAR(v[0].y, 7 - b1, 1e-4);
    EXPECT_NEAR(v[0].x, 5 + 10, 1e-4);
    EXPECT_NEAR(v[1].x, 5 + 90, 1e-4);
    EXPECT_NEAR(v[35].y, 7 + 60 + b1, 1e-4);
    // The widest rows reach the sides of the grown outline.
    EXPECT_NEAR(v[16].x, 5 - b1, 1e-4);
    EXPECT_NEAR(v[17].x, 5 + 100 + b1, 1e-4);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(v[i].colour, ColorToD3D(&c));
    // The soft edge fades from band 0 (clear) to band 1 (the colour).
    const SVec4 clear(0.2f, 0.1f, 0.3f, 0);
    EXPECT_EQ(v[36].colour, ColorToD3D(&clear));
    EXPECT_EQ(v[37].colour, ColorToD3D(&c));
    EXPECT_NEAR(v[36].x, 5 + 100 + WindowFrameProbe(s).GetBand(0), 1e-4);
    EXPECT_NEAR(v[37].x, 5 + 100 + b1, 1e-4);
}
