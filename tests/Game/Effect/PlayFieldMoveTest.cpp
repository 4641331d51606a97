/*
 * Checks the eight-way step on its own and then the move that adds such a step to a position and
 * clamps it to the play field. The clamp reads the margin from the play state, so each expected
 * border depends on the margin set before the call.
 */
#include "Game/Effect/PlayFieldMove.h"
#include "tests/Game/Core/DrawFixture.h"

namespace {

class PlayFieldMoveTest : public gametest::DrawFixture {};

TEST(MoveEightWay, DiagonalsKeepTheSpeed) {
    struct Case {
        int32_t dx, dy;
        float x, y;
    };
    // A diagonal splits the speed evenly: 2 / sqrt(2) = 1.414 on each axis.
    const Case cases[] = {{1, 1, 1.41421354f, 1.41421354f},
                          {0, 0, 0, 0},
                          {-1, 0, -2, 0},
                          {0, -1, 0, -2},
                          {1, -1, 1.41421354f, -1.41421354f},
                          {5, -9, 1.41421354f, -1.41421354f}}; // out of range counts as the sign
    for (const Case& c : cases) {
        float x = 0, y = 0;
        MoveEightWay(&x, &y, c.dx, c.dy, 2.0f);
        EXPECT_FLOAT_EQ(x, c.x) << c.dx << ", " << c.dy;
        EXPECT_FLOAT_EQ(y, c.y) << c.dx << ", " << c.dy;
    }
}

TEST_F(PlayFieldMoveTest, TheClampKeepsToTheViewMargin) {
    game->GetPlayState()->playerMargin = 8.0f;
    struct Case {
        float x, y;
        int32_t dx, dy;
        float wantX, wantY;
    };
    // From x = 230 a step of 10 would reach 240 but stops at 232; (300, 400) is pulled in even
    // without a direction.
    const Case cases[] = {{230, 0, 1, 0, 232, 0},     {-230, 0, -1, 0, -232, 0},
                          {0, -250, 0, -1, 0, -256},  {0, 280, 0, 1, 0, 288},
                          {300, 400, 0, 0, 232, 288}, {0, 0, 1, 1, 7.07106781f, 7.07106781f}};
    for (const Case& c : cases) {
        float x = c.x, y = c.y;
        MoveInPlayField(&x, &y, c.dx, c.dy, 10.0f);
        EXPECT_FLOAT_EQ(x, c.wantX) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(y, c.wantY) << c.x << ", " << c.y;
    }
    EXPECT_FALSE(IsOutsidePlayField(232, 288, 0)); // the border is inside
    EXPECT_TRUE(IsOutsidePlayField(232.5f, 0, 0));
    // The last argument widens the point: 225 + 8 = 233, past the border at 232.
    EXPECT_TRUE(IsOutsidePlayField(225, 0, 8));
    game->GetPlayState()->playerMargin = 32.0f;
    float x = 240, y = 0;
    MoveInPlayField(&x, &y, 0, 0, 0);
    EXPECT_EQ(x, 208.0f);
}

} // namespace
