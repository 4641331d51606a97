// The nearest-target search over the enemy body groups.
#include "Game/Stage/TargetSearch.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Vrek/Kernel/SProc.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

// Each test builds its own hit groups and fills them through Enemy, so list order within a group
// is the order of the Enemy calls.
class TargetSearchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Resident<HitGroups>().Build()); }
    void TearDown() override {
        // The circles are destroyed while the groups they were set up in still exist, so this has
        // to come before Drop.
        nodes.clear();
        Resident<HitGroups>().Drop();
    }
    HitCircle* Enemy(int32_t group, float x, float y, float r = 10.0f, SProc* owner = nullptr) {
        SVec4& p = positions.emplace_back(x, y, 0.0f, 1.0f);
        nodes.push_back(std::make_unique<HitCircleEx>());
        nodes.back()->Setup(group, &p.x, r, owner, 0, 1);
        return nodes.back().get();
    }
    // A null rect means the play field's bounds, not an unbounded search; a test that places
    // circles outside the field has to pass its own rectangle.
    HitCircle* Nearest(const SVec4& at, const float* rect = nullptr) {
        return FindNearestTarget(&at, nullptr, rect, 0);
    }

    // A deque keeps its elements in place as it grows, so the coordinate pointer given to Setup
    // stays valid when later enemies are added; a vector could move them.
    std::deque<SVec4> positions;
    std::vector<std::unique_ptr<HitCircle>> nodes;
    const SVec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
};

// Three circles tie at distance 50. The part is created first but loses to group 3, and of the two
// in group 3 the earlier one wins. The boss at 49 then beats them all, although it was added last.
TEST_F(TargetSearchTest, TiesKeepTheFirstMetInGroupThenListOrder) {
    HitCircle* part = Enemy(22, 0.0f, 50.0f);
    HitCircle* zako = Enemy(3, 50.0f, 0.0f);
    Enemy(3, -50.0f, 0.0f);
    EXPECT_EQ(Nearest(origin), zako);
    HitCircle* boss = Enemy(4, 0.0f, -49.0f);
    EXPECT_EQ(Nearest(origin), boss);
    float d = -1.0f;
    EXPECT_EQ(FindNearestTarget(&origin, &d, nullptr, 0), boss);
    EXPECT_FLOAT_EQ(d, 49.0f);
    EXPECT_EQ(FindNearestTargetPosition(&origin, nullptr), boss->GetPosition());
    EXPECT_EQ(FindNearestMidBossPart(&origin, nullptr), part);
    Enemy(5, 0.0f, 1.0f); // not an enemy body group
    EXPECT_EQ(Nearest(origin), boss);
    EXPECT_EQ(CountZakoCircles(), 2);
}

TEST_F(TargetSearchTest, OnlyNodesStrictlyWithin800AreFound) {
    // Bounds wide enough that the rectangle plays no part.
    const float wide[4] = {-5000.0f, -5000.0f, 5000.0f, 5000.0f};
    HitCircle* at800 = Enemy(3, 800.0f, 0.0f);
    float d = -1.0f;
    EXPECT_EQ(FindNearestTarget(&origin, &d, wide, 0), nullptr);
    EXPECT_FLOAT_EQ(d, -1.0f) << "no distance is written without a result";
    HitCircle* near = Enemy(4, 0.0f, -799.9f);
    EXPECT_EQ(Nearest(origin, wide), near);
    HitCircle* left = nullptr;
    // A non-null marker that is never dereferenced: the null check below passes only if the search
    // itself clears a side without a target.
    HitCircle* right = reinterpret_cast<HitCircle*>(1);
    FindNearestTargetEachSide(&origin, &left, &right, wide, 0);
    EXPECT_EQ(left, near);
    EXPECT_EQ(right, nullptr);
    // The one-group form has no limit.
    EXPECT_EQ(FindNearestInGroup(3, &origin, wide), at800);
}

TEST_F(TargetSearchTest, TheRectangleAcceptsACircleThatTouchesItsEdge) {
    struct Case {
        float x, r;
        bool found;
    };
    // The play field's left edge is -240.
    const Case cases[] = {
        {-250.0f, 10.0f, true},  // x + r on the edge
        {-250.5f, 10.0f, false}, // just outside
        {-240.5f, 0.9f, false},  // radius 0.9 counts as a point
        {-240.0f, 0.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " r " << c.r);
        HitCircle* n = Enemy(3, c.x, 0.0f, c.r);
        EXPECT_EQ(Nearest(origin) == n, c.found);
        EXPECT_EQ(IsTargetRejectedInRect(n, nullptr), !c.found);
        // Takes this case's circle away, so that the next search meets only its own.
        nodes.pop_back();
    }
    const float box[4] = {0.0f, 0.0f, 100.0f, 100.0f};
    HitCircle* inside = Enemy(3, 50.0f, 50.0f);
    // Its lower edge is at -20 + 10 = -10, still short of the box's top at 0, so the circle about
    // 71 away wins over this one about 22 away.
    Enemy(3, 10.0f, -20.0f); // nearer, but above the box
    EXPECT_EQ(Nearest(origin, box), inside);
}

TEST_F(TargetSearchTest, EachSideTakesItsNearestAndTheSameXCountsAsLeft) {
    HitCircle* above = Enemy(3, 0.0f, -100.0f);
    HitCircle* farLeft = Enemy(3, -30.0f, 0.0f);
    HitCircle* right = Enemy(15, 60.0f, 0.0f);
    Enemy(16, 200.0f, 0.0f);
    HitCircle *l = nullptr, *r = nullptr;
    FindNearestTargetEachSide(&origin, &l, &r, nullptr, 0);
    EXPECT_EQ(l, farLeft);
    EXPECT_EQ(r, right);
    EXPECT_EQ(TargetSide(above, &origin), 0);
    // Both results still hold the previous search's circles; group 15 has nothing on the left, so
    // l must be overwritten with null.
    FindNearestInGroupEachSide(15, &origin, &l, &r, nullptr);
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(r, right);
}

// The three unusable circles lie at distances 1 to 3, nearer than the valid one at 4, so failing
// to skip any of them would change the result.
TEST_F(TargetSearchTest, KilledDisabledAndMarkedNodesAreNeverReturned) {
    SProc killed; // never started: not running
    Enemy(3, 1.0f, 0.0f, 10.0f, &killed);
    Enemy(3, 2.0f, 0.0f)->SetDisabled(1);
    Enemy(4, 3.0f, 0.0f)->SetUserWord(0, HitCircle::kNotATarget);
    HitCircle* ok = Enemy(18, 4.0f, 0.0f);
    EXPECT_EQ(Nearest(origin), ok);
    HitCircle *l = nullptr, *r = nullptr;
    FindNearestTargetEachSide(&origin, &l, &r, nullptr, 0);
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(r, ok);
    SList* zako = HitMan::GroupList(3);
    EXPECT_EQ(FirstTarget(static_cast<HitCircle*>(zako->GetHead()), nullptr), nullptr);
    // The count still includes the killed and the disabled circle, unlike the searches, so a
    // non-zero count does not mean that a target can be found.
    EXPECT_EQ(CountZakoCircles(), 2);
}

} // namespace
