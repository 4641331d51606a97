// The condition icon, driven through the player's condition: its place, its time, the
// blink and fade of its last 120 frames, the end that clears the condition, and the
// shortened time.
#include "Game/Core/DrawPriority.h"
#include "tests/Game/Player/ConditionIconProbe.h"
#include "tests/Game/Player/SubProcFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <string>

using namespace playertest;

namespace {

// The icon under test is the player's own, so stepping the game advances it and its end can reach
// the player's condition.
class ConditionIconTest : public SubProcFixture {
protected:
    ConditionIcon* IconOf(Player* p) { return Sub<ConditionIcon>(p, "ConditionIcon"); }
};

TEST_F(ConditionIconTest, ItShowsItsTimeBlinksAtTheEndAndClearsTheCondition) {
    TestCharacter* p = InPlay(0);
    ConditionIcon* icon = IconOf(p);
    ASSERT_NE(icon, nullptr);
    Pos(p)[0] = 100.0f;
    Pos(p)[1] = 50.0f;
    p->SetCondition(2, 300);
    ASSERT_EQ(p->GetCondition(), 2);
    EXPECT_EQ(ConditionIconProbe(*icon).GetCell(), &IrohaCell1);
    // 32 x 32 about (player x + 25, player y - 35), in the cell's corners.
    const std::vector<SGpVertexDT>& v =
        SGpObj_PrimIndexedProbe(*ConditionIconProbe(*icon).GetQuad()).GetVertices();
    // The centre is (100 + 25, 50 - 35) = (125, 15), and half of 32 on either side gives 109 to
    // 141 across and -1 to 31 down. The corners are already in place before any frame is stepped.
    EXPECT_EQ(v[0].x, 109.0f);
    EXPECT_EQ(v[0].y, -1.0f);
    EXPECT_EQ(v[3].x, 141.0f);
    EXPECT_EQ(v[3].y, 31.0f);
    EXPECT_EQ(v[3].u, IrohaCell1.uv[3].x);
    std::string shown;
    for (int32_t frame = 1; frame <= 300; ++frame) {
        DrawStep();
        const int32_t left = 300 - frame;
        EXPECT_EQ(ConditionIconProbe(*icon).GetTimer(), left);
        // Sixteen frames are recorded around the start of the blink: 123 to 116 left are shown,
        // 115 to 112 are hidden, and 111 to 108 are shown again.
        if (left <= 123 && left >= 108)
            shown += ConditionIconProbe(*icon).GetQuad()->GetDrawCount() ? '#' : '.';
        if (left == 150) {
            EXPECT_FLOAT_EQ(ConditionIconProbe(*icon).GetOpacity(), 1.0f);
        }
        if (left == 60) {
            // The fade is linear over the last 120 frames, so 60 left gives 60 / 120 = 0.5, while
            // 150 left is still fully opaque.
            EXPECT_FLOAT_EQ(ConditionIconProbe(*icon).GetOpacity(), 0.5f);
        }
        if (frame == 2) {
            EXPECT_TRUE(Entered(kPrioField, ConditionIconProbe(*icon).GetQuad()));
        }
        // The condition has to hold until the timer reaches zero, and is checked as cleared only
        // after the 300th frame.
        if (left > 0) {
            ASSERT_EQ(p->GetCondition(), 2) << frame;
        }
    }
    // Full up to 120 left, then 4 frames on and 4 off.
    EXPECT_EQ(shown, "########....####");
    EXPECT_EQ(ConditionIconProbe(*icon).GetKind(), 0);
    EXPECT_EQ(ConditionIconProbe(*icon).GetCell(), nullptr);
    EXPECT_EQ(p->GetCondition(), 0);
    // One further frame is drawn after the end, so the check looks at a frame that began with no
    // icon.
    DrawStep();
    EXPECT_FALSE(Entered(kPrioField, ConditionIconProbe(*icon).GetQuad()));
}

TEST_F(ConditionIconTest, KindZeroShortensTheTimeAndKindThreeShowsItsOwnCell) {
    TestCharacter* p = Make(0);
    ConditionIcon* icon = IconOf(p);
    icon->Set(3, 300);
    EXPECT_EQ(ConditionIconProbe(*icon).GetCell(), &IrohaCell2);
    DrawStep(10);
    // Kind 0 replaces only the remaining time: of 300 frames 290 are left, and these become 50.
    // The icon keeps kind 3 through 49 more frames and ends on the 50th.
    icon->Set(0, 50);
    EXPECT_EQ(ConditionIconProbe(*icon).GetKind(), 3);
    DrawStep(49);
    EXPECT_EQ(ConditionIconProbe(*icon).GetKind(), 3);
    DrawStep();
    EXPECT_EQ(ConditionIconProbe(*icon).GetKind(), 0);
    icon->Set(1, 100); // nothing
    EXPECT_EQ(ConditionIconProbe(*icon).GetKind(), 0);
    // A fresh icon is needed here, because the earlier one has already run out and the removal
    // would have nothing to act on.
    icon->Set(3, 100);
    icon->Set(0, -1); // removed at once
    EXPECT_EQ(ConditionIconProbe(*icon).GetCell(), nullptr);
}

} // namespace
