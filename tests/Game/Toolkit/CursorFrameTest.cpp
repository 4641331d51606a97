// The menu cursor: trail alphas, the chase of 30 percent a link, snapping and the pulse.
#include "Game/Toolkit/CursorFrame.h"
#include "tests/Game/Toolkit/CursorFrameProbe.h"
#include "tests/Game/Toolkit/WindowBorderProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"

using CursorFrameTest = GpRecording;

TEST_F(CursorFrameTest, TrailFadesAndChasesTheHead) {
    CursorFrame c;
    EXPECT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(0)).GetAlpha(), 1.0f);
    for (int i = 1; i < 7; ++i)
        EXPECT_FLOAT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(i)).GetAlpha(),
                        (7 - i) / 12.0f)
            << i;
    c.SetSize(100, 20);
    c.SetPos(0, 0, 1);
    c.SetPos(100, 50, 0); // the head alone
    EXPECT_EQ(CursorFrameProbe(c).GetBorder(1).GetX(), 0.0f);
    c.Update();
    // Copy 1 covers 30 percent of the way to the head, copy 2 30 percent of the way to
    // copy 1's new place, and so on.
    float expectX = 100, expectY = 50;
    for (int i = 1; i < 7; ++i) {
        expectX = 0.3f * expectX;
        expectY = 0.3f * expectY;
        EXPECT_FLOAT_EQ(CursorFrameProbe(c).GetBorder(i).GetX(), expectX) << i;
        EXPECT_FLOAT_EQ(CursorFrameProbe(c).GetBorder(i).GetY(), expectY) << i;
    }
    c.Update();
    EXPECT_FLOAT_EQ(CursorFrameProbe(c).GetBorder(1).GetX(), 30 + 0.3f * 70);
    c.SnapTrail();
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(CursorFrameProbe(c).GetBorder(i).GetX(), 100.0f) << i;
        EXPECT_EQ(CursorFrameProbe(c).GetBorder(i).GetY(), 50.0f) << i;
    }
    // Only the trail is built; the head draws nothing.
    EXPECT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(0)).GetPrim().GetDrawCount(), 0);
    EXPECT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(3)).GetPrim().GetDrawCount(), 7);
}

TEST_F(CursorFrameTest, PulseCycle) {
    CursorFrame c;
    EXPECT_FLOAT_EQ(c.Pulse(), 1.25f);
    for (int i = 0; i < 60; ++i)
        c.Update();
    EXPECT_FLOAT_EQ(c.Pulse(), 0.75f);
    for (int i = 0; i < 60; ++i)
        c.Update();
    EXPECT_EQ(CursorFrameProbe(c).GetCounter(), 120);
    EXPECT_FLOAT_EQ(c.Pulse(), 1.25f);
    // Each update gives the trail the pulse of that frame as its brightness.
    c.Update();
    EXPECT_FLOAT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(2)).GetScale(), 1.25f);
    EXPECT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(0)).GetScale(), 1.0f);
}

TEST_F(CursorFrameTest, SetUpReachesEveryCopy) {
    CursorFrame c;
    c.SetColorsRGBA(0xFF00FF00u, 0x800000FFu);
    c.SetRadius(3);
    c.SetSize(50, 40);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(i)).GetInnerColor(),
                  SVec4(0, 1, 0, 1))
            << i;
        EXPECT_EQ(WindowBorderProbe(CursorFrameProbe(c).GetBorder(i)).GetOuterColor(),
                  SVec4(1, 0, 0, 128 / 255.0f))
            << i;
        EXPECT_EQ(WindowFrameProbe(CursorFrameProbe(c).GetBorder(i)).GetEffectiveRadius(), 3.0f)
            << i;
        EXPECT_EQ(WindowFrameProbe(CursorFrameProbe(c).GetBorder(i)).GetH(), 40.0f) << i;
    }
}
