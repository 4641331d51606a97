/*
 * Draws a facing frame for a node and compares the frame's matrix, element by element, with one
 * built from the angles the game projects for that node's position. The expected matrix takes only
 * these angles, not the node's translation.
 */
#include "Game/Effect/FacingFrame.h"
#include "tests/Game/Core/DrawFixture.h"

namespace {

class FacingFrameTest : public gametest::DrawFixture {};

TEST_F(FacingFrameTest, TurnsTowardsTheViewerAndIsEntered) {
    StartGame();
    SGpFrame node;
    node.GetMatrix()->LoadPreset(1);
    node.GetMatrix()->SetTranslation(120, -200, 0);
    FacingFrame facing;
    SGpFrame child;
    facing.Attach(&child);
    EXPECT_EQ(child.GetParent(), facing.GetFrame());
    list.Clear();
    facing.Draw(10, &node);
    SVec2 angles;
    const SVec3 at(120, -200, 0);
    game->ProjectVec3(&angles, 10, &at);
    // With either angle at zero, its rotation would change nothing and the comparison below could
    // not show that it was applied.
    ASSERT_NE(angles.x, 0.0f);
    ASSERT_NE(angles.y, 0.0f);
    SMatrix want = SMatrix::FromPreset(1);
    want.RotateX(angles.x);
    want.RotateY(angles.y);
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(facing.GetFrame()->GetMatrix()->m[r][c], want.m[r][c]) << r << c;
    // Ry x Rx: the local z axis (row 2) leans both ways.
    EXPECT_NE(want.m[2][0], 0.0f);
    EXPECT_NE(want.m[2][1], 0.0f);
    EXPECT_EQ(list.Bucket(10), (std::vector<SGpObj*>{facing.GetFrame()}));
    child.SetParent(nullptr);
}

} // namespace
