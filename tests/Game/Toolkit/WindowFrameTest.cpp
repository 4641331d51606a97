// Window geometry: line profile, corner radius, animation and the rounded outline.
#include "Game/Toolkit/WindowFrame.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"

#include <gtest/gtest.h>

TEST(WindowFrame, LineProfileOffsets) {
    WindowFrame f;
    const float expected[8] = {2.8f, 2.0f, 1.4f, 0.6f, -0.6f, -1.4f, -2.0f, -2.8f};
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetBand(k), expected[k]) << k;
    f.SetLineWidth(4, 3);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetBand(0), 5.8f);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetBand(3), 1.6f);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetBand(4), -1.6f);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetBand(7), -5.8f);
}

TEST(WindowFrame, EffectiveRadiusFollowsTheSize) {
    WindowFrame f;
    EXPECT_EQ(WindowFrameProbe(f).GetCornerRadius(), 10.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetEffectiveRadius(), 10.0f);
    f.SetSize(20, 100);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetEffectiveRadius(), 8.0f); // 0.4 x 20
    // A new radius waits for the next size change or animation.
    f.SetCornerRadius(4);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetEffectiveRadius(), 8.0f);
    f.Animate(); // nothing pending: not even the radius
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetEffectiveRadius(), 8.0f);
    f.SetSize(20, 100);
    EXPECT_EQ(WindowFrameProbe(f).GetEffectiveRadius(), 4.0f);
    f.SetSize(100, 5);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetEffectiveRadius(), 2.0f);
}

TEST(WindowFrame, AnimationEndsExactlyOnTheTarget) {
    WindowFrame f;
    f.SetPosition(-30, 40);
    f.ResizeFrom(10, 10, 110, 210, 0.15f);
    EXPECT_EQ(f.GetProgress(), 0.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetW(), 10.0f);
    for (int i = 1; i <= 6; ++i) {
        f.Animate();
        EXPECT_LT(f.GetProgress(), 1.0f) << i;
        EXPECT_NEAR(WindowFrameProbe(f).GetW(), 10 + 100 * 0.15f * i, 1e-3) << i;
        EXPECT_EQ(f.GetX(), -30.0f); // a resize leaves the position
    }
    f.Animate(); // 1.05 clamps to 1
    EXPECT_EQ(f.GetProgress(), 1.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetW(), 110.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetH(), 210.0f);

    // From the current state to a new one, and from a given start.
    f.AnimateTo(0, 0, 50, 60, 0.5f);
    EXPECT_EQ(f.GetStartW(), 110.0f);
    f.Animate();
    EXPECT_FLOAT_EQ(f.GetX(), -15.0f);
    EXPECT_FLOAT_EQ(WindowFrameProbe(f).GetW(), 80.0f);
    f.Animate();
    EXPECT_EQ(f.GetX(), 0.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetH(), 60.0f);
    f.AnimateFromTo(1, 2, 3, 4, 5, 6, 7, 8, 0.25f);
    EXPECT_EQ(f.GetX(), 1.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetH(), 4.0f);
    EXPECT_EQ(WindowFrameProbe(f).GetTargetY(), 6.0f);
    EXPECT_EQ(f.GetSpeed(), 0.25f);
}

TEST(WindowFrame, OutlineWalksTheFourCornersAndCloses) {
    WindowFrame f;
    f.SetPosition(0, 0);
    f.SetSize(100, 50); // radius 10
    const float d = 2;
    struct Case {
        int i;
        float x, y;
    };
    const Case cases[] = {
        {0, 102, 40},  // right side, bottom-right corner starts
        {8, 90, 52},   // bottom side
        {9, 10, 52},   // bottom-left corner starts on the bottom side
        {17, -2, 40},  // left side
        {18, -2, 10},  // top-left corner
        {26, 10, -2},  // top side
        {27, 90, -2},  // top-right corner
        {35, 102, 10}, // right side
        {36, 102, 40}, // the first point again
    };
    for (const Case& c : cases) {
        const SVec2 p = f.OutlinePoint(c.i, d);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.i;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.i;
    }
    // Half way round a corner: 45 degrees.
    const SVec2 mid = f.OutlinePoint(4, 0);
    EXPECT_NEAR(mid.x, 90 + 10 * 0.70710678f, 1e-4);
    EXPECT_NEAR(mid.y, 40 + 10 * 0.70710678f, 1e-4);
}

TEST(WindowFrame, ProfileColoursAndPackedColours) {
    const SVec4 core(1, 0.5f, 0.25f, 0.8f), glow(0, 0.2f, 1, 0.6f);
    for (int k = 0; k < 8; ++k) {
        const SVec4 c = WindowFrame::BandColor(k, core, glow);
        if (k == 0 || k == 7) {
            EXPECT_EQ(c, SVec4(0, 0.2f, 1, 0)) << k;
        } else if (k == 3 || k == 4) {
            EXPECT_EQ(c, core) << k;
        } else {
            EXPECT_EQ(c, glow) << k;
        }
    }
    const SVec4 c = WindowColorFromRGBA(0x80FF4000u);
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_FLOAT_EQ(c.y, 64 / 255.0f);
    EXPECT_EQ(c.z, 1.0f);
    EXPECT_FLOAT_EQ(c.w, 128 / 255.0f);
    EXPECT_NEAR(WindowFrame::CornerCos()[8], 0.0f, 1e-6);
    EXPECT_EQ(WindowFrame::CornerSin()[0], 0.0f);
    EXPECT_NEAR(WindowFrame::CornerSin()[4], 0.70710678f, 1e-6);
}
