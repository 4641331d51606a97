// VARO's bomb on his own class: the spark rate, the blast rows, the flash bursts, the
// ring, the barrier and the hand-back at frame 111, the cancel, a restart, and the blast
// circles striking an enemy body through the collision pass.
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Effect/S2PManProbe.h"
#include "tests/Game/Player/BVaroProbe.h"
#include "tests/Game/Player/VaroFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace playertest;
using namespace varotest;

namespace {

class BVaroTest : public VaroFixture {
protected:
    // VARO at (0, 100) with his bomb started this frame: script frame 0 has run.
    BVaro* Bomb() {
        p = Varo();
        Pos(p)[0] = 0.0f;
        Pos(p)[1] = 100.0f;
        Srand(7);
        PressBomb();
        BVaro* b = BombOf(p);
        EXPECT_EQ(BVaroProbe(*b).GetFrame(), 1);
        return b;
    }
    // On until the script has run frame f.
    void RunTo(BVaro* b, int32_t f) {
        while (BVaroProbe(*b).GetFrame() <= f)
            Step();
    }
    int32_t EffectsInto(const SGpObj_Prim* prim) {
        int32_t n = 0;
        S2PManProbe(*s2p).Effects().ForEach(
            [&](S2PEffect* e) { n += e->target == prim && e->owner == p; });
        return n;
    }
    int32_t BlastNodes(BVaro* b) {
        int32_t n = 0;
        BVaroProbe(*b).Nodes().ForEach(
            [&](BVaroNode* node) { n += node->phase == BVaroNode::kBlast; });
        return n;
    }
    int32_t EnabledCircles(BVaro* b) {
        int32_t n = 0;
        for (int32_t i = 0; i < BVaro::kBlastCount; ++i)
            n += !BVaroProbe(*b).Circle(i).IsDisabled();
        return n;
    }

    PVaro* p = nullptr;
};

TEST_F(BVaroTest, TheFirstTwentyFramesGiveFiftyFourSparks) {
    BVaro* b = Bomb();
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).RibbonPrim()), 0); // 85 of 256 on frame 0
    RunTo(b, 19);
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).RibbonPrim()), 54);
    RunTo(b, 30);
    EXPECT_LE(EffectsInto(&BVaroProbe(*b).RibbonPrim()), 54);
    // What the sparks drew last frame is in the ribbon.
    EXPECT_GT(BVaroProbe(*b).RibbonPrim().GetDrawCount(), 0);
}

TEST_F(BVaroTest, BlastRowsComeByStepAtTheTablesPlacesAndRadii) {
    BVaro* b = Bomb();
    RunTo(b, 52);
    EXPECT_EQ(BlastNodes(b), 0);
    EXPECT_EQ(EnabledCircles(b), 0);
    EXPECT_EQ(int32_t(BVaroProbe(*b).Nodes().Count()), 50); // the debris
    const struct {
        int32_t frame, total;
    } steps[] = {{53, 9}, {56, 9}, {57, 17}, {59, 21}, {61, 25}, {63, 29}, {70, 29}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        RunTo(b, s.frame);
        EXPECT_EQ(BlastNodes(b), s.total);
        EXPECT_EQ(EnabledCircles(b), s.total);
    }
    // Each circle left (0, 100) + its offset and moved once a frame since its spawn.
    const int32_t spawnFrame[11] = {53, 0, 0, 0, 57, 0, 59, 0, 61, 0, 63};
    const BVaroBlastRow* rows = BVaro::BlastTable();
    for (int32_t i = 0; i < BVaro::kBlastCount; ++i) {
        SCOPED_TRACE(i);
        const BVaroBlastRow& r = rows[i];
        const float moves = float(70 - spawnFrame[r.step] + 1);
        const float a = float(r.angle) / 512.0f, v = float(r.speed) / 256.0f;
        const float* at = BVaroProbe(*b).Circle(i).GetPosition();
        EXPECT_NEAR(at[0], float(r.dx) + CosTurn(a) * v * moves, 1e-3f);
        EXPECT_NEAR(at[1], 100.0f + float(r.dy) + SinTurn(a) * v * moves, 1e-3f);
        EXPECT_FLOAT_EQ(BVaroProbe(*b).Circle(i).GetRadius(), BVaro::BlastRadius(r.sizeClass));
        EXPECT_EQ(BVaroProbe(*b).Circle(i).GetGroup(), 2);
        EXPECT_EQ(BVaroProbe(*b).Circle(i).GetTag(), 4u);
    }
    EXPECT_EQ(rows[BVaro::kBlastCount].sizeClass, 3);
    // Row 0 of the first step, row 9 of the second, the last ring row.
    EXPECT_FLOAT_EQ(BVaro::BlastRadius(rows[0].sizeClass), 64.0f);
    EXPECT_FLOAT_EQ(BVaro::BlastRadius(rows[9].sizeClass), 40.0f);
    EXPECT_FLOAT_EQ(BVaro::BlastRadius(rows[28].sizeClass), 24.0f);
    // Past their 64 frames the nodes go and their circles with them.
    RunTo(b, 53 + 65);
    EXPECT_EQ(EnabledCircles(b), 20);
    RunTo(b, 63 + 65);
    EXPECT_EQ(EnabledCircles(b), 0);
    EXPECT_EQ(BlastNodes(b), 0);
}

TEST_F(BVaroTest, AFullSpritePoolEndsABlastStepEarly) {
    BVaro* b = Bomb();
    RunTo(b, 52);
    // Every sprite request but three taken.
    std::vector<PrimEntryA*> held;
    while (PrimEntryA* r = game->GetSpriteBatch(5)->AddRequest())
        held.push_back(r);
    for (int32_t i = 0; i < 3; ++i) {
        delete held.back();
        held.pop_back();
    }
    RunTo(b, 53);
    EXPECT_EQ(BlastNodes(b), 3);
    for (int32_t i = 0; i < BVaro::kBlastCount; ++i)
        EXPECT_EQ(BVaroProbe(*b).Circle(i).IsDisabled(), i >= 3) << i;
    RunTo(b, 57);
    EXPECT_EQ(BlastNodes(b), 3);
    for (PrimEntryA* r : held)
        delete r;
    RunTo(b, 59);
    EXPECT_EQ(BlastNodes(b), 7);
}

TEST_F(BVaroTest, FlashBurstsGiveFortyTwentyAndTenQuads) {
    BVaro* b = Bomb();
    RunTo(b, 52);
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).FlashPrim()), 0);
    RunTo(b, 53);
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).FlashPrim()), 40);
    EXPECT_FLOAT_EQ(BVaroProbe(*b).GetBlastCentre().y, 100.0f);
    RunTo(b, 57);
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).FlashPrim()), 60);
    RunTo(b, 59);
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).FlashPrim()), 70);
    EXPECT_GT(BVaroProbe(*b).FlashPrim().GetDrawCount(), 0);
    // Ten shards a frame from 53 to 59 join the sparks in the ribbon.
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).RibbonPrim()), 70);
}

TEST_F(BVaroTest, TheRingGrowsToTwoHundredThenFastAndIsGoneAtFiftyTwo) {
    EXPECT_FLOAT_EQ(BVaro::RingRadius(0), 0.0f);
    EXPECT_FLOAT_EQ(BVaro::RingRadius(21), 100.0f);
    EXPECT_FLOAT_EQ(BVaro::RingRadius(42), 200.0f);
    EXPECT_FLOAT_EQ(BVaro::RingRadius(43), 328.0f);
    EXPECT_FLOAT_EQ(BVaro::RingRadius(48), 960.0f);
    EXPECT_FLOAT_EQ(BVaro::RingRadius(51), 960.0f);
    BVaro* b = Bomb();
    // A frame's DRAW, ahead of its MAIN, builds the ring at the counter's value.
    for (int32_t f : {42, 43}) {
        SCOPED_TRACE(f);
        RunTo(b, f - 1);
        Step();
        const auto& v = SGpObj_PrimIndexedProbe(BVaroProbe(*b).RingPrim()).GetVertices();
        ASSERT_GE(v.size(), 130u);
        EXPECT_NEAR(v[1].x, BVaro::RingRadius(f), 1e-3f);
        EXPECT_NEAR(v[1].y, 100.0f, 1e-3f);
        EXPECT_NEAR(v[0].x, 0.0f, 1e-3f);
    }
    RunTo(b, 50);
    const float last = SGpObj_PrimIndexedProbe(BVaroProbe(*b).RingPrim()).GetVertices()[1].x;
    RunTo(b, 55);
    EXPECT_FLOAT_EQ(SGpObj_PrimIndexedProbe(BVaroProbe(*b).RingPrim()).GetVertices()[1].x,
                    last); // no longer built
}

TEST_F(BVaroTest, TheBarrierAndTheHandBackFollowTheBombsFrames) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        BVaro* b = Bomb();
        const int32_t afterStart = BarrierTimer(p);
        EXPECT_GE(afterStart, 65534);
        Step();
        EXPECT_LE(BarrierTimer(p), 180);
        EXPECT_GE(BarrierTimer(p), 179);
        // The player's count lags the script's by one frame.
        RunTo(b, 20);
        EXPECT_EQ(b->GetMode(), 1);
        RunTo(b, 21);
        EXPECT_EQ(b->GetMode(), 2);
        if (held) {
            RunTo(b, 80);
            Set(0, Player::kShot, true);
        }
        RunTo(b, 110);
        EXPECT_EQ(p->GetAttackMode(), Player::kBombing);
        Log().clear();
        RunTo(b, 111);
        EXPECT_EQ(p->GetAttackMode(), held ? Player::kVelnoAttack : Player::kShooting);
        EXPECT_EQ(Count("velno 1"), held ? 1 : 0);
        EXPECT_GE(BarrierTimer(p), 59);
        EXPECT_LE(BarrierTimer(p), 60);
        Set(0, Player::kShot, false);
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(BVaroTest, ACancelClearsEverythingAndARestartKeepsTheOldNodesFlying) {
    BVaro* b = Bomb();
    RunTo(b, 63);
    ASSERT_EQ(EnabledCircles(b), 29);
    ASSERT_GT(EffectsInto(&BVaroProbe(*b).RibbonPrim()), 0);
    p->EndBombMode();
    EXPECT_EQ(EnabledCircles(b), 0);
    EXPECT_EQ(BVaroProbe(*b).Nodes().Count(), 0);
    EXPECT_EQ(EffectsInto(&BVaroProbe(*b).RibbonPrim()) + EffectsInto(&BVaroProbe(*b).FlashPrim()),
              0);
    EXPECT_EQ(b->GetMode(), 0);
    EXPECT_FALSE(BVaroProbe(*b).IsShockwaveVisible());

    // A second bomb: its nodes still fly when a third starts over them.
    PressBomb();
    RunTo(b, 60);
    const int32_t nodes = BVaroProbe(*b).Nodes().Count();
    ASSERT_GT(nodes, 50);
    const float y = BVaroProbe(*b).Nodes().Head()->Position()[1];
    b->SetMode(1, 0);
    EXPECT_EQ(BVaroProbe(*b).GetFrame(), 0);
    EXPECT_EQ(BVaroProbe(*b).Nodes().Count(), nodes);
    Step();
    EXPECT_EQ(BVaroProbe(*b).Nodes().Count(), nodes);
    EXPECT_NE(BVaroProbe(*b).Nodes().Head()->Position()[1], y);
}

TEST_F(BVaroTest, TheShockwaveShrinksAndFadesInAndOutUntilFortyTwo) {
    BVaro* b = Bomb();
    EXPECT_TRUE(BVaroProbe(*b).IsShockwaveVisible());
    EXPECT_FLOAT_EQ(BVaroProbe(*b).GetShockwaveScale(), 22.0f);
    RunTo(b, 20);
    EXPECT_NEAR(BVaroProbe(*b).GetShockwaveOpacity(), 1.0f, 1e-5f);
    EXPECT_LT(BVaroProbe(*b).GetShockwaveScale(), 22.0f);
    RunTo(b, 41);
    EXPECT_TRUE(BVaroProbe(*b).IsShockwaveVisible());
    RunTo(b, 42);
    EXPECT_FALSE(BVaroProbe(*b).IsShockwaveVisible());
    EXPECT_FLOAT_EQ(BVaroProbe(*b).GetShockwaveScale(), 0.0f);
}

TEST_F(BVaroTest, WithoutAParentTheBombDoesNothing) {
    BVaro bomb;
    bomb.DispatchEvent(SProc::EVENT_INIT, 0);
    bomb.SetMode(1, 0); // no owner: no voice, no sound
    Log().clear();
    for (int32_t i = 0; i < 60; ++i) {
        bomb.DispatchEvent(SProc::EVENT_MAIN, 0);
        bomb.DispatchEvent(SProc::EVENT_DRAW, 0);
    }
    EXPECT_EQ(BVaroProbe(bomb).GetFrame(), 0);
    EXPECT_EQ(BVaroProbe(bomb).Nodes().Count(), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(BVaroTest, AnEnemyBodyInGroupThreeTakesTheBlastsHits) {
    BVaro* b = Bomb();
    auto* enemy = new shottest::Target;
    shots.Enemy(64.0f, 100.0f, 4.0f, enemy, 3);
    RunTo(b, 52);
    hit.HandleBegin(0);
    EXPECT_EQ(enemy->hits, 0);
    RunTo(b, 53);
    hit.HandleBegin(0);
    EXPECT_GT(enemy->hits, 0);
    // The enemy's death credit finds VARO through the bomb.
    EXPECT_EQ(AttackingPlayer(b), p);
}

} // namespace
