// The enemy code's axis rotations and its 24.8 to pixels conversion, by known answers.
#include "Game/Stage/Zako.h"

#include <gtest/gtest.h>

namespace {

// The 3x3 part gets a tolerance because sines and cosines of floating-point angles need not come
// out as exact zeros. The last corner must be exactly 1.
void ExpectRows(const SMatrix& m, const float (&rows)[3][3], const char* what) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], rows[r][c], 1e-6f) << what << " row " << r << " col " << c;
    EXPECT_EQ(m.m[3][3], 1.0f) << what;
}

TEST(ZakoMath, AxisRotationsInTurnsAndInSixteenSixteenTurns) {
    struct Case {
        SVec4 axis;
        float turns;
        int32_t fixed;
        float rows[3][3];
    };
    // The fixed amount is the turns times 65536, so 0.25 pairs with 16384 and one set of rows
    // serves both functions.
    const Case cases[] = {
        {SVec4(0, 0, 1, 0), 0.25f, 16384, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {SVec4(1, 0, 0, 0), 0.5f, 32768, {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
        {SVec4(0, 1, 0, 0), -0.25f, -16384, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {SVec4(0, 0, 1, 0), 1.0f, 65536, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        SMatrix a, b;
        EXPECT_EQ(Zako::AxisRotation(&a, &c.axis, c.turns), &a);
        EXPECT_EQ(Zako::AxisRotationFixed(&b, &c.axis, c.fixed), &b);
        ExpectRows(a, c.rows, "turns");
        ExpectRows(b, c.rows, "16.16 turns");
    }
}

TEST(ZakoMath, TwentyFourEightToWholePixelsRoundsDown) {
    struct Case {
        int32_t v;
        float pixels;
    };
    // Negative values tell rounding down from truncation: -1 must give -1, not 0, and -257 gives
    // -2. INT32_MAX / 256 is just under 8388608 and must not round up to it.
    for (const Case& c :
         {Case{0, 0}, Case{255, 0}, Case{256, 1}, Case{383, 1}, Case{-1, -1}, Case{-256, -1},
          Case{-257, -2}, Case{240 * 256, 240}, Case{INT32_MAX, 8388607}})
        EXPECT_EQ(Zako::ToPixels(c.v), c.pixels) << c.v;
}

} // namespace
