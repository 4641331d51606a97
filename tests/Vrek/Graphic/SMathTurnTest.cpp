/*
 * Checks the angle helpers, which measure in turns, 1 being a full circle, and the plain root and
 * absolute value. Angles go in as float or 16.16 fixed-point turns and come back from the inverse
 * functions as float turns.
 */
#include "Vrek/Graphic/SMathTurn.h"

#include <gtest/gtest.h>

TEST(SMathTurn, TrigInTurns) {
    struct Row {
        float t, cos, sin;
    } rows[] = {{0, 1, 0},
                {0.25f, 0, 1},
                {0.5f, -1, 0},
                {-0.25f, 0, -1},
                {0.125f, 0.70710678f, 0.70710678f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        EXPECT_NEAR(CosTurn(row.t), row.cos, 1e-6f);
        EXPECT_NEAR(SinTurn(row.t), row.sin, 1e-6f);
    }
    // The quarter turn must give exactly 1, a tighter demand than the tolerance in the loop.
    EXPECT_EQ(SinTurn(0.25f), 1.0f);
    // 2 pi is the single-precision constant.
    EXPECT_EQ(kTurn, static_cast<float>(6.283185307179586));
}

TEST(SMathTurn, FixedPointTurnsMatchFloatTurns) {
    struct Row {
        int32_t fixed;
        float turns;
    } rows[] = {{0, 0},        {16384, 0.25f}, {-16384, -0.25f},
                {32768, 0.5f}, {65536, 1},     {1, 1 / 65536.0f}};
    // Each fixed value divided by 65536 is exactly representable as a float, 16384 giving 0.25, so
    // the results can be compared without a tolerance.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixed);
        EXPECT_EQ(CosFixedTurn(row.fixed), CosTurn(row.turns));
        EXPECT_EQ(SinFixedTurn(row.fixed), SinTurn(row.turns));
    }
    EXPECT_EQ(Fixed16ToDouble(98304), 1.5);
}

TEST(SMathTurn, DirectionsInTurns) {
    struct Row {
        float y, x, turns;
    } rows[] = {{1, 0, 0.25f},   {0, -1, 0.5f},  {0, 1, 0},
                {-1, 0, -0.25f}, {1, 1, 0.125f}, {-1, -1, -0.375f}};
    // The y argument comes first. Results are signed: (-1, -1) gives -0.375 rather than 0.625, and
    // the negative x axis gives +0.5.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.y << "," << row.x);
        EXPECT_FLOAT_EQ(AngleTurns(row.y, row.x), row.turns);
    }
    EXPECT_FLOAT_EQ(AcosTurns(-1), 0.5f);
    EXPECT_FLOAT_EQ(AcosTurns(0), 0.25f);
    EXPECT_EQ(AcosTurns(1), 0);
}

TEST(SMathTurn, RootAndAbsolute) {
    EXPECT_EQ(SqrtF(6.25f), 2.5f);
    EXPECT_EQ(SqrtF(0), 0);
    EXPECT_EQ(AbsF(-3.5f), 3.5f);
    EXPECT_EQ(AbsF(2), 2);
}
