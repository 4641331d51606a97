// The collision pass on small scenes whose owners record every contact in order.
#include "Game/Stage/HitMan.h"
#include "tests/Game/Stage/CollisionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using collisiontest::Attacker;
using collisiontest::Owner;
using collisiontest::StandInPlayer;
using Log = std::vector<std::string>;

namespace {

// Runs the collision pass over hand-placed nodes and compares what the owners were told, in order,
// with an expected log. An entry "P:p<z" means that owner P was told through its node p while p's
// partner was z. A scene makes its owners, calls Run, places its nodes and then calls Pass; hooks
// on the owners let a test destroy, disable or stamp nodes while the pass is still walking. Table
// tests reuse one scene for all their rows, so a row clears the log and destroys its own nodes. A
// few tests call HitMan's static helpers directly, with no scene.
class HitManTest : public collisiontest::Scene {};

TEST_F(HitManTest, APlayerIsAPointAgainstMainCirclesAndAddsItsRadiusAgainstSubCircles) {
    struct Case {
        float x, y; // the player, against a circle of radius 10 at the origin
        bool onSub; // the circle is a sub-circle of a body far away
        bool touched;
    };
    const Case cases[] = {
        {6.0f, 8.0f, false, true},  // exactly r from the centre
        {6.3f, 8.4f, false, false}, // 0.5 outside: the player's radius 5 is not added
        {9.0f, 12.0f, true, true},  // 15 = 10 + 5 from a sub-circle
        {9.3f, 12.4f, true, false}, // 15.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.onSub ? " sub" : " main"));
        StandInPlayer* player = MakePlayer("P", 0);
        Owner* zako = MakeOwner("Z");
        Run();
        HitCircle* p = Node("p", 0, c.x, c.y, 5.0f, player);
        HitCircle* z = Node("z", 3, c.onSub ? 300.0f : 0.0f, 0.0f, 10.0f, zako);
        if (c.onSub) AddSub(z, 0.0f, 0.0f, 10.0f);
        log.clear();
        Pass();
        EXPECT_EQ(log, c.touched ? Log{"P:p<z"} : Log{});
        // Without this the circles of one row would still be in their groups for the next row's
        // pass and could add contacts to its log.
        Destroy(p);
        Destroy(z);
    }
}

TEST_F(HitManTest, EverySubCircleAPlayerTouchesSendsItsOwnEventAndShotsDoNotMoveTheDistance) {
    StandInPlayer* player = MakePlayer("P", 1);
    Owner* enemy = MakeOwner("Z");
    Owner* shots = MakeOwner("S");
    Run();
    Node("p", 0, 0.0f, 0.0f, 1.0f, player);
    HitCircle* z = Node("z", 3, 100.0f, 0.0f, 20.0f, enemy);
    // Sub-circles are placed in stage coordinates, not as offsets from the body: the body is at x
    // = 100, and an offset of 0 or 2 would leave them out of the player's reach.
    AddSub(z, 0.0f, 0.0f, 4.0f);
    AddSub(z, 2.0f, 0.0f, 4.0f);
    Node("s", 6, 0.0f, 0.5f, 3.0f, shots);
    Pass();
    EXPECT_EQ(log, (Log{"P:p<z", "P:p<z", "P:p<s"}));
    // max(80, 0) + 0 / 2 from the body's edge; the shot at 0.5 does not count.
    EXPECT_FLOAT_EQ(man.GetNearestDistance(1), 80.0f);
    EXPECT_FLOAT_EQ(man.GetNearestDistance(0), HitMan::kFarDistance);
}

TEST_F(HitManTest, ADisabledOrInvinciblePlayerIsNotToldAndLosesTheDistanceOfThatList) {
    struct Case {
        bool disabled, invincible, touching;
        float nearest;
    };
    const Case cases[] = {
        {false, false, true, 0.0f},
        {true, false, true, HitMan::kFarDistance},
        {false, true, true, HitMan::kFarDistance},
        {true, false, false, 50.0f}, // disabled, but no contact: it still measures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disabled << c.invincible << c.touching);
        StandInPlayer* player = MakePlayer("P", 0);
        player->invincible = c.invincible;
        Owner* enemy = MakeOwner("Z");
        Run();
        HitCircle* p = Node("p", 0, 0.0f, 0.0f, 1.0f, player);
        p->SetDisabled(c.disabled);
        // Set up before the near circle, so it is walked first and measures 60 - 10 = 50. When the
        // near circle then touches a disabled or invincible player, that 50 is lost as well and
        // the far value is expected, not 50.
        HitCircle* far = Node("far", 3, 0.0f, -60.0f, 10.0f, enemy);
        // At x = 5 the player stands inside the circle, and the distance is 0 rather than 5 - 10 =
        // -5. At x = 500 it is 490 from the edge, so the far circle's 50 stays the nearest.
        HitCircle* near = Node("near", 3, c.touching ? 5.0f : 500.0f, 0.0f, 10.0f, enemy);
        log.clear();
        Pass();
        EXPECT_EQ(log, c.disabled || c.invincible ? Log{} : Log{"P:p<near"});
        EXPECT_FLOAT_EQ(man.GetNearestDistance(0), c.nearest);
        for (HitCircle* n : {p, far, near})
            Destroy(n);
    }
}

TEST_F(HitManTest, BodiesAndShotsTellTheirOwnersByThePairsRules) {
    struct Case {
        int32_t groupA;
        int32_t groupB;
        int32_t shotType;
        Log told;
    };
    const Case cases[] = {
        {3, 1, 0, {"A:a<b", "B:b<a"}}, // small enemy and shot: both
        {3, 1, 114, {"A:a<b", "B:b<a"}}, {4, 1, 0, {"A:a<b", "B:b<a"}}, // boss body: both
        {4, 1, 114, {"B:b<a"}},         // ... but a type-114 shot only tells itself
        {8, 1, 114, {"B:b<a"}},         // so does a shootable shot
        {8, 2, 0, {"A:a<b", "B:b<a"}},  // special attack: both
        {18, 2, 0, {"A:a<b", "B:b<a"}}, // mid-boss part
        {10, 0, 0, {"A:a<b"}},          // an item tells the item
        {11, 0, 0, {"B:b<a"}},          // an oni tells the player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.groupA << " vs " << c.groupB << " type " << c.shotType);
        Owner* ownerA = MakeOwner("A");
        SProc* ownerB = c.groupB == 0 ? static_cast<SProc*>(MakePlayer("B", 0)) : MakeOwner("B");
        Run();
        HitCircle* a = Node("a", c.groupA, 0.0f, 0.0f, 10.0f, ownerA);
        // The centres are 12 apart and the radii add up to 13, so the circles overlap by 1. For
        // the item and oni rows this also shows that the player's radius counts there: as a bare
        // point at 12 he would miss a circle of radius 10.
        HitCircle* b = Node("b", c.groupB, 12.0f, 0.0f, 3.0f, ownerB, c.shotType);
        log.clear();
        Pass();
        EXPECT_EQ(log, c.told);
        Destroy(a);
        Destroy(b);
    }
}

TEST_F(HitManTest, FamiliarsMeetEnemyShotsOnlyForCharacterIds14And15) {
    struct Case {
        int32_t characterId;
        int32_t attackerGroup;
        int32_t shotGroup;
        bool told;
    };
    // Groups 6 and 7 need character id 14 or 15, whichever attacker group meets them; the
    // neighbours 4 and 16 are refused. Group 8 is met with any id in the table. The id is set on
    // the player and the node belongs to the familiar, so the rule has to reach the player through
    // the familiar.
    const Case cases[] = {
        {0, 9, 6, false}, {4, 9, 7, false},  {16, 9, 6, false}, {14, 9, 6, true},  {15, 9, 7, true},
        {0, 9, 8, true},  {5, 12, 6, false}, {14, 13, 7, true}, {17, 14, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.characterId << " " << c.attackerGroup << " vs " << c.shotGroup);
        StandInPlayer* player = MakePlayer("P", 0);
        player->SetCharacterId(c.characterId);
        auto* familiar = Make<Attacker>(this, "F", player);
        Owner* shots = MakeOwner("S");
        Run();
        HitCircle* f = Node("f", c.attackerGroup, 0.0f, 0.0f, 30.0f, familiar);
        // 20 apart with radii 30 and 4, so the circles overlap in each row and an empty log can
        // only come from the rule on groups and ids.
        HitCircle* s = Node("s", c.shotGroup, 20.0f, 0.0f, 4.0f, shots);
        log.clear();
        Pass();
        EXPECT_EQ(log, c.told ? Log{"F:f<s"} : Log{});
        Destroy(f);
        Destroy(s);
    }
}

TEST_F(HitManTest, TimeStopShotsCancelMarkedEnemyShotsWhichMayDieInTheirEvent) {
    Owner* shotMan = MakeOwner("PS");
    Owner* enemyShots = MakeOwner("ES");
    Run();
    HitCircle* stopper = Node("t", 1, 0.0f, 0.0f, 20.0f, shotMan, PlayerShotNode::kTypeTimeStop);
    // Same place and size as the stopper but type 0. It must stay out of the log, which shows that
    // the type decides and not the position.
    Node("plain", 1, 0.0f, 0.0f, 20.0f, shotMan, 0);
    const char* names[] = {"e1", "e2", "e3"};
    for (int32_t i = 0; i < 3; ++i) {
        HitCircle* e = Node(names[i], 6, 5.0f * i, 0.0f, 4.0f, enemyShots);
        e->SetUserWord(0, i == 1 ? HitCircle::kNotATarget : 3u); // e2 cannot be cancelled
    }
    HitCircle* hazard = Node("h", 7, 0.0f, 5.0f, 4.0f, enemyShots);
    hazard->SetUserWord(0, 3);

    Pass();
    EXPECT_EQ(log, Log{}) << "no time stop";

    // The enemy-shot manager destroys every cancelled shot at once; the time-stop shot
    // is told once a list, after the walk, and reads its dead partner's copies.
    int32_t groupSeen = -1;
    SProc* ownerSeen = nullptr;
    // Destroys the node that the pass is standing on, so the walk of the list may not use an enemy
    // shot after telling its owner.
    enemyShots->hook = [&](HitCircle* node) { Destroy(node); };
    shotMan->hook = [&](HitCircle* node) {
        groupSeen = node->GetPartnerGroup();
        ownerSeen = node->GetPartnerOwner();
    };
    game->SetTimeStop(true);
    Pass();
    EXPECT_EQ(log, (Log{"ES:e1<t", "ES:e3<t", "PS:t<e3", "ES:h<t", "PS:t<h"}));
    // The hook runs once for each list and overwrites these: 6 after e3, then 7 after the hazard.
    // Only the second value is left to check.
    EXPECT_EQ(groupSeen, 7);
    EXPECT_EQ(ownerSeen, enemyShots);
    // The node left is e2, whose user word kept it from being cancelled.
    EXPECT_EQ(HitMan::GroupList(6)->GetCount(), 1);
    EXPECT_EQ(stopper->GetPartnerGroup(), 7);
    game->SetTimeStop(false);
}

TEST_F(HitManTest, AShotDestroyedByItsOwnerMidWalkLeavesTheWalkIntact) {
    Owner* zako = MakeOwner("Z");
    Owner* shotMan = MakeOwner("PS");
    Run();
    Node("z1", 3, 0.0f, 0.0f, 10.0f, zako);
    Node("z2", 3, 0.0f, 100.0f, 10.0f, zako);
    Node("s1", 1, 0.0f, 5.0f, 4.0f, shotMan);
    Node("s2", 1, 0.0f, 95.0f, 4.0f, shotMan);
    Node("s3", 1, 0.0f, 105.0f, 4.0f, shotMan);
    // Each contact tells the body first and the shot second, and the shot dies in that second
    // call. In z2's walk s2 is destroyed while s3 is still to come, so the step to the next shot
    // must not depend on the node just told.
    shotMan->hook = [&](HitCircle* node) { Destroy(node); };
    Pass();
    EXPECT_EQ(log, (Log{"Z:z1<s1", "PS:s1<z1", "Z:z2<s2", "PS:s2<z2", "Z:z2<s3", "PS:s3<z2"}));
    EXPECT_EQ(HitMan::GroupList(1)->GetCount(), 0);
}

TEST_F(HitManTest, AnAttackerThatDisablesItselfStopsItsWalk) {
    Owner* zako = MakeOwner("Z");
    Owner* shootable = MakeOwner("K");
    Owner* shotMan = MakeOwner("PS");
    Run();
    Node("z", 3, 0.0f, 0.0f, 10.0f, zako);
    HitCircle* k = Node("k", 8, 0.0f, 50.0f, 10.0f, shootable);
    for (const char* name : {"s1", "s2"})
        Node(name, 1, 0.0f, 50.0f, 4.0f, shotMan);
    // The shootable shot dies at its first hit: the second shot never meets it.
    shootable->hook = [](HitCircle* node) { node->SetDisabled(1); };
    Pass();
    // The flag set in K's event ends the walk but not the pair in hand: s1's owner is still told
    // after k is disabled. Only s2, at the same place, goes unmet.
    EXPECT_EQ(log, (Log{"K:k<s1", "PS:s1<k"}));
    EXPECT_TRUE(k->IsDisabled());
}

TEST_F(HitManTest, ANodeAtTheLayerDepthIsTestedAtHalfItsSizeAndDistance) {
    // Priority 19 (the bodies) has depth 2760; priority 17 (the players) 2560.
    for (const auto& [playerX, touched] : {std::pair{110.0f, true}, std::pair{110.5f, false}}) {
        SCOPED_TRACE(playerX);
        StandInPlayer* player = MakePlayer("P", 0);
        Owner* zako = MakeOwner("Z");
        Run();
        HitCircle* p = Node("p", 0, playerX, 0.0f, 1.0f, player);
        // At this depth x = 200 and radius 20 count as 100 and 10, so the body's edge is at 110.
        // The player is tested as a point, his radius 1 is not added, and 110.5 misses.
        HitCircle* z = Node("z", 3, 200.0f, 0.0f, 20.0f, zako, 0, 1, 2760.0f);
        log.clear();
        Pass();
        EXPECT_EQ(log, touched ? Log{"P:p<z"} : Log{});
        // A player at z = 2560 (priority 17's depth) meets a flat body the same way.
        Position(p)[0] = playerX * 2.0f;
        Position(p)[2] = 2560.0f;
        Position(z)[0] = 100.0f;
        Position(z)[2] = 0.0f;
        // Now the player is the one halved, from 220 to 110 or from 221 to 110.5, and the body at
        // z = 0 counts at full size. It needs radius 10 to keep its edge at 110.
        z->SetRadius(10.0f);
        log.clear();
        Pass();
        EXPECT_EQ(log, touched ? Log{"P:p<z"} : Log{});
        Destroy(p);
        Destroy(z);
    }
}

TEST_F(HitManTest, ThePassTellsThePairsInTheirFixedOrder) {
    StandInPlayer* player = MakePlayer("P", 0);
    auto* familiar = Make<Attacker>(this, "F", player);
    Owner* zako = MakeOwner("Z");
    Owner* shotMan = MakeOwner("PS");
    Owner* items = MakeOwner("I");
    Owner* oni = MakeOwner("O");
    Owner* boss = MakeOwner("B");
    Run();
    // Everything overlaps everything around the origin.
    Node("i", 10, 0.0f, 0.0f, 5.0f, items);
    Node("o", 11, 0.0f, 0.0f, 5.0f, oni);
    Node("s", 1, 0.0f, 0.0f, 5.0f, shotMan);
    Node("m", 15, 0.0f, 0.0f, 5.0f, boss);
    Node("b", 4, 0.0f, 0.0f, 5.0f, boss);
    Node("z", 3, 0.0f, 0.0f, 5.0f, zako);
    Node("f", 9, 0.0f, 0.0f, 5.0f, familiar);
    Node("p", 0, 0.0f, 0.0f, 1.0f, player);
    Pass();
    EXPECT_EQ(log, (Log{"P:p<z", "P:p<b", "P:p<m", "F:f<z", "F:f<b", "F:f<m", "Z:z<s", "PS:s<z",
                        "B:b<s", "PS:s<b", "B:m<s", "PS:s<m", "I:i<p", "P:p<o"}));
    // This counts the owners told, not the pairs that met: the eleven pairs here give fourteen,
    // because the three between a body and the player's shot tell both sides.
    EXPECT_EQ(man.GetPassContacts(), 14);
}

TEST_F(HitManTest, MultiplierTargetsFollowTheDistanceBands) {
    struct Case {
        float d;
        int32_t target;
    };
    const Case cases[] = {
        {HitMan::kFarDistance, 256},
        {20000.0f, 256},
        {215.01f, 511},
        {215.0f, 512},
        {195.0f, 640},
        {175.0f, 768},
        {35.01f, 2047},
        {35.0f, 0x800},
        {0.0f, 0x800},
        {-3.0f, 0x800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitMan::MultiplierTarget(1.0f, c.d), c.target) << c.d;
    // The first argument stretches the bands: 430 at 2.0 gives the same 512 as 215 at 1.0.
    EXPECT_EQ(HitMan::MultiplierTarget(2.0f, 430.0f), 512);
}

TEST_F(HitManTest, ApproxDistanceAddsHalfTheShorterSide) {
    // 8 + 6 / 2 = 11, where the true distance is 10. The result doesn't depend on which side is
    // the longer.
    EXPECT_FLOAT_EQ(HitMan::ApproxDistance(8.0f, 6.0f), 11.0f);
    EXPECT_FLOAT_EQ(HitMan::ApproxDistance(6.0f, 8.0f), 11.0f);
    EXPECT_FLOAT_EQ(HitMan::ApproxDistance(5.0f, 5.0f), 7.5f);
    EXPECT_FLOAT_EQ(HitMan::ApproxDistance(0.0f, 0.0f), 0.0f);
}

TEST_F(HitManTest, TheMultiplierDriveSetsGaugesLevelsAndTheLevel8Bits) {
    StandInPlayer* one = MakePlayer("P1", 0);
    StandInPlayer* two = MakePlayer("P2", 1);
    Owner* zako = MakeOwner("Z");
    Run();
    Node("p1", 0, 0.0f, 0.0f, 1.0f, one);
    Node("p2", 0, 0.0f, 400.0f, 1.0f, two);
    Node("z", 3, 0.0f, 20.0f, 5.0f, zako); // 15 from player 1's point, 375 from player 2's
    // Bit 2 starts set although player 2 is far away, and bit 4 belongs to neither player. The
    // pass must set bit 1 for player 1, clear the stale bit 2 and leave 4 alone.
    game->GetPlayState()->loopSoundFlags = 4 | 2;
    Pass();
    EXPECT_EQ(one->GetStatus()->multiplierGauge, 0x800);
    EXPECT_EQ(one->GetStatus()->multiplier, 8);
    EXPECT_EQ(two->GetStatus()->multiplierGauge, HitMan::MultiplierTarget(1.0f, 375.0f));
    EXPECT_EQ(two->GetStatus()->multiplier, 1);
    EXPECT_EQ(game->GetPlayState()->loopSoundFlags, 4 | 1);

    // Tension forces level 8 unless the player bombs (attack mode 2).
    two->GetStatus()->tension = 1;
    Pass();
    EXPECT_EQ(two->GetStatus()->multiplierGauge, 0x800);
    EXPECT_EQ(game->GetPlayState()->loopSoundFlags, 4 | 2 | 1);
    two->attackMode = 2;
    Pass();
    // A falling gauge eases down instead of jumping to its target: one pass takes 6.4 from 2048,
    // and 2041.6 is cut to 2041. That is already below level 8, so player 2's bit goes out at
    // once.
    EXPECT_EQ(two->GetStatus()->multiplierGauge, static_cast<int32_t>(0x800 - 6.4f));
    EXPECT_EQ(game->GetPlayState()->loopSoundFlags, 4 | 1);
}

TEST_F(HitManTest, ALastingFamiliarContactHitsEverySecondFrameWhateverItsInterval) {
    for (uint16_t interval : {2, 3, 7}) {
        SCOPED_TRACE(interval);
        StandInPlayer* player = MakePlayer("P", 0);
        auto* familiar = Make<Attacker>(this, "F", player);
        Owner* zako = MakeOwner("Z");
        Owner* other = MakeOwner("O");
        Run();
        HitCircle* f = Node("f", 9, 0.0f, 0.0f, 30.0f, familiar, 0, interval);
        HitCircle* z = Node("z", 3, 10.0f, 0.0f, 10.0f, zako);
        // The familiar's handler stamps the body and passes the contact on.
        int32_t frame = 0;
        // Captures frame by reference, so the stamp is the number of the pass that is running.
        familiar->hook = [&](HitCircle* node) {
            HitCircle* body = node->GetPartner();
            body->SetHitFrame(frame);
            body->NotifyOwner();
        };
        std::vector<bool> hits;
        // Frame 1 is let in and stamps 1. Frame 2 finds a stamp of the frame before and is
        // refused, which leaves the stamp as it was. Frame 3 finds it two frames old and is let in
        // again, so the interval never gets to matter.
        for (frame = 1; frame <= 6; ++frame) {
            log.clear();
            Pass(frame);
            hits.push_back(!log.empty());
        }
        EXPECT_EQ(hits, (std::vector<bool>{true, false, true, false, true, false}));

        // Another attacker's contact in between lets the familiar's next contact in at once.
        HitCircle* o = Node("o", 9, 10.0f, 0.0f, 5.0f, other, 0, 1);
        log.clear();
        Pass(frame++); // frame 7: the familiar hits, then the other one
        EXPECT_EQ(log, (Log{"F:f<z", "Z:z<f", "O:o<z"}));
        log.clear();
        Pass(frame++); // frame 8: z's partner is o, so f is let in
        EXPECT_EQ(log.front(), "F:f<z");
        for (HitCircle* n : {f, z, o})
            Destroy(n);
    }
}

TEST_F(HitManTest, AllowRepeatHitFollowsTheContactCounter) {
    HitCircle a, b;
    // Group -1 has no list and the position is null: the check needs just the two nodes' own
    // counters, interval, stamp and partner.
    a.Setup(-1, nullptr, 1.0f, nullptr, 0, 4);
    b.Setup(-1, nullptr, 1.0f, nullptr, 0, 1);
    EXPECT_TRUE(HitMan::AllowRepeatHit(a, b, 10)); // no partner
    EXPECT_EQ(b.GetContactCount(), 1);
    b.SetPartner(&a);
    b.SetHitFrame(10);
    EXPECT_FALSE(HitMan::AllowRepeatHit(a, b, 10)); // already hit this frame
    // Hit last frame: the counter runs up to the interval and wraps to 0, which lets in
    // the next contact of a following frame.
    const int32_t counts[] = {2, 3, 0};
    // A refused contact still moves the counter. With interval 4 one contact counts as 1, the next
    // three are refused at 2, 3 and 0, and the one after is let in as 1 again.
    for (int32_t want : counts) {
        EXPECT_FALSE(HitMan::AllowRepeatHit(a, b, 11));
        EXPECT_EQ(b.GetContactCount(), want);
    }
    EXPECT_TRUE(HitMan::AllowRepeatHit(a, b, 11));
    EXPECT_EQ(b.GetContactCount(), 1);
    EXPECT_TRUE(HitMan::AllowRepeatHit(a, b, 30)); // an old stamp restarts the count
    a.SetHitInterval(1);
    b.SetHitFrame(30);
    // With interval 1 even a second contact in the stamped frame is let in, unlike the call at
    // frame 10 above.
    EXPECT_TRUE(HitMan::AllowRepeatHit(a, b, 30));
}

} // namespace
