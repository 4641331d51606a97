// The collision node: set-up, group membership, sub-circles and the partner's copies.
#include "Game/Stage/HitCircle.h"
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/HitGroups.h"
#include "Game/Stage/HitMan.h"
#include "Vrek/Kernel/SProc.h"
#include "tests/Game/Stage/HitCircleProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Works single nodes by hand, without a collision pass, and reads back what Setup and the setters
// left in them and in the group lists. SetUp builds the groups before a test body runs and
// TearDown drops them after it, so nodes made inside a body are gone before their lists are. A
// node keeps the address of pos rather than a copy, and the fixture outlives the nodes.
class HitCircleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Resident<HitGroups>().Build()); }
    void TearDown() override { Resident<HitGroups>().Drop(); }
    float pos[3] = {1.0f, 2.0f, 3.0f};
};

TEST_F(HitCircleTest, SetupStoresItsValuesAndAppendsInSetUpOrder) {
    SProc owner;
    HitCircle a, b;
    // Stale values go in first, so the checks below show that Setup clears the disabled flag, the
    // hit frame and the contact count, yet leaves user word 0 at 3.
    a.SetUserWord(0, 3);
    a.SetDisabled(1);
    a.SetHitFrame(9);
    a.SetContactCount(4);
    a.Setup(6, pos, 2.5f, &owner, 77, 3);
    b.Setup(6, pos, 1.0f, nullptr, 0, 1);
    EXPECT_EQ(a.GetGroup(), 6);
    EXPECT_EQ(a.GetPosition(), pos);
    EXPECT_FLOAT_EQ(HitCircleProbe(a).GetRadiusSquared(), 6.25f);
    EXPECT_EQ(a.GetRadiusInt(), 2);
    EXPECT_EQ(a.GetOwner(), &owner);
    EXPECT_EQ(a.GetTag(), 77u);
    EXPECT_EQ(a.GetHitInterval(), 3);
    EXPECT_EQ(a.IsDisabled(), 0);
    EXPECT_EQ(a.GetContactCount(), 0);
    EXPECT_EQ(a.GetHitFrame(), -1);
    EXPECT_EQ(a.GetPartner(), nullptr);
    EXPECT_EQ(a.GetUserWord(0), 3u) << "Setup keeps the user words";
    SList* list = HitMan::GroupList(6);
    EXPECT_EQ(list->GetHead(), &a);
    EXPECT_EQ(list->GetTail(), &b);
    // The conversion to int cuts towards zero: -0.9 gives 0, where rounding down would give -1.
    // The square loses the sign, 0.81.
    a.SetRadius(-0.9f);
    EXPECT_EQ(a.GetRadiusInt(), 0);
    EXPECT_FLOAT_EQ(HitCircleProbe(a).GetRadiusSquared(), 0.81f);
}

TEST_F(HitCircleTest, ANodeIsInOneListAtMostAndLeavesItWhenDestroyed) {
    auto a = std::make_unique<HitCircle>();
    a->Setup(3, pos, 1.0f, nullptr, 0, 1);
    a->Setup(4, pos, 1.0f, nullptr, 0, 1); // set up again: it moves
    EXPECT_EQ(HitMan::GroupList(3)->GetCount(), 0);
    EXPECT_EQ(HitMan::GroupList(4)->GetCount(), 1);
    // None of these numbers has a list, so Setup takes the node out of group 4 and leaves it in
    // none.
    for (int32_t group : {-1, 23, 1000}) {
        a->Setup(group, pos, 1.0f, nullptr, 0, 1);
        EXPECT_EQ(a->GetList(), nullptr) << group;
        EXPECT_EQ(HitMan::GroupList(group), nullptr);
    }
    a->Setup(5, pos, 1.0f, nullptr, 0, 1);
    a.reset();
    EXPECT_EQ(HitMan::GroupList(5)->GetCount(), 0);
}

TEST_F(HitCircleTest, UserWordsOutsideTheFourAreIgnored) {
    HitCircle n;
    for (int32_t i : {-1, 4, 99})
        n.SetUserWord(i, 5);
    for (int32_t i = -1; i <= 4; ++i)
        EXPECT_EQ(n.GetUserWord(i), 0u) << i;
    n.SetUserWord(3, 8);
    EXPECT_EQ(n.GetUserWord(3), 8u);
}

TEST_F(HitCircleTest, APartnersGroupAndOwnerOutliveIt) {
    SProc owner;
    HitCircle shot;
    shot.Setup(1, pos, 1.0f, nullptr, 0, 1);
    auto cancelled = std::make_unique<HitCircle>();
    cancelled->Setup(7, pos, 1.0f, &owner, 0, 1);
    shot.SetPartner(cancelled.get());
    // From here the partner itself must not be followed; its group and owner are read from copies
    // held in shot.
    cancelled.reset();
    EXPECT_EQ(shot.GetPartnerGroup(), 7);
    EXPECT_EQ(shot.GetPartnerOwner(), &owner);
    shot.SetPartner(nullptr);
    EXPECT_EQ(shot.GetPartnerGroup(), -1);
    EXPECT_EQ(shot.GetPartnerOwner(), nullptr);
}

TEST_F(HitCircleTest, SubCirclesStopAt32AndSetupEmptiesThem) {
    HitCircleEx body;
    body.Setup(3, pos, 10.0f, nullptr, 0, 1);
    EXPECT_TRUE(body.HasSubCircles());
    // A sub-circle keeps the address of its point, hence one array each. Indices 0 to 31 are
    // stored; the 33rd call, with radius 32, is dropped.
    float points[33][3] = {};
    for (int32_t i = 0; i < 33; ++i)
        body.AddSubCircle(points[i], static_cast<float>(i));
    ASSERT_EQ(body.SubCircleCount(), 32);
    EXPECT_EQ(body.GetSubCircle(31)->position, points[31]);
    EXPECT_FLOAT_EQ(body.GetSubCircle(31)->radius, 31.0f);
    EXPECT_EQ(body.GetSubCircle(32), nullptr);
    EXPECT_EQ(body.GetSubCircle(-1), nullptr);
    body.ClearSubCircles();
    EXPECT_EQ(body.SubCircleCount(), 0);
    body.AddSubCircle(points[5], 1.0f);
    body.Setup(3, pos, 10.0f, nullptr, 0, 1);
    EXPECT_EQ(body.SubCircleCount(), 0);
    EXPECT_FALSE(HitCircle().HasSubCircles());
}

} // namespace
