// Counter-fire on scripted hit streams: the volley levels and their timing, the gap that
// ends a streak, the play modes that never fire, a phase break ending running volleys,
// the part's burst; and the shield sprite's fade, refresh and removal.
#include "Game/Boss/BBarrier.h"
#include "Game/Boss/BossReverse.h"
#include "Game/Core/GameMode.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Boss/BBarrierProbe.h"
#include "tests/Game/Boss/BossBaseProbe.h"
#include "tests/Game/Boss/BossFixture.h"
#include "tests/Game/Stage/EShotFixture.h"
#include "tests/Game/Stage/EShotGenProbe.h"

#include <gtest/gtest.h>

namespace {

using bosstest::BossFixture;
using bosstest::Count;
using bosstest::TestBoss;

// The running counter-fire processes under a process, in child order.
std::vector<EShotGen*> Volleys(SProc* parent) {
    std::vector<EShotGen*> out;
    for (SNode* n = parent->GetLayerList(0) ? parent->GetLayerList(0)->GetHead() : nullptr; n;
         n = n->GetNext()) {
        auto* g = dynamic_cast<EShotGen*>(static_cast<SProc*>(n));
        if (g && g->GetState() < 3 && std::string(g->GetName()) == BossBase::kCounterFireName)
            out.push_back(g);
    }
    return out;
}

TEST_F(BossFixture, AStreakOfHitsFiresVolleysOfRisingLevelsFromItsSixtiethFrame) {
    ZakoRsc* data = CounterData();
    ps->playMode = kPlayModeExtra2;
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    std::vector<int32_t> levels, frames;
    for (int32_t f = 1000; f < 1000 + 800 && levels.size() < 20; ++f) {
        if (f % 5 == 0) boss->NoteHit(f);
        const size_t before = Volleys(boss).size();
        boss->UpdateCounterFire(f);
        const std::vector<EShotGen*> now = Volleys(boss);
        if (now.size() == before) continue;
        ASSERT_EQ(now.size(), before + 1);
        frames.push_back(f);
        for (int32_t l = 0; l < 5; ++l)
            if (EShotGenProbe(*now.back()).GetPattern() == data->Tama(l)) levels.push_back(l);
        EXPECT_EQ(EShotGenProbe(*now.back()).GetSource(), &boss->position.x);
    }
    std::vector<int32_t> expected = {0, 0, 1, 1, 1, 2, 2, 2, 2};
    expected.insert(expected.end(), 8, 3);
    expected.insert(expected.end(), 3, 4);
    EXPECT_EQ(levels, expected);
    // The first 60 frames after the streak's first hit, then countdown + 1 frames apart.
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], 1060);
    EXPECT_EQ(frames[1] - frames[0], 61);
    EXPECT_EQ(frames[3] - frames[2], 51);
    EXPECT_FLOAT_EQ(BossBase::CounterFireSpeed(), 2.0f);

    // A phase break ends every running volley and the streak with it.
    boss->Damage(10000, nullptr, nullptr);
    EXPECT_TRUE(Volleys(boss).empty());
    EXPECT_FALSE(BossBaseProbe(*boss).IsStreakActive());
}

TEST_F(BossFixture, AGapOfSixtyOneFramesEndsAStreak) {
    ps->playMode = kPlayModeExtra1;
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    for (int32_t f : {0, 60, 120, 180})
        boss->NoteHit(f);
    EXPECT_TRUE(BossBaseProbe(*boss).IsStreakActive());
    boss->NoteHit(241);
    EXPECT_FALSE(BossBaseProbe(*boss).IsStreakActive());
    // A hit through the damage starts a streak on the Game's own frame count.
    boss->Damage(1, nullptr, nullptr);
    EXPECT_TRUE(BossBaseProbe(*boss).IsStreakActive());
    boss->UpdateCounterFire(static_cast<int32_t>(game->GetFrameCount()) + 60);
    EXPECT_EQ(BossBaseProbe(*boss).GetVolleyCount(), 1);
}

TEST_F(BossFixture, OnlyTheThreeExtraModesCounterFire) {
    CounterData();
    for (int32_t mode : {1, 2, 3, 4, 5, 6}) {
        ps->playMode = mode;
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        for (int32_t f = 0; f < 400; ++f) {
            boss->NoteHit(f);
            boss->UpdateCounterFire(f);
        }
        EXPECT_EQ(BossBaseProbe(*boss).GetVolleyCount() > 0, mode >= 3 && mode <= 5) << mode;
        boss->Kill(0);
    }
}

TEST_F(BossFixture, ABurstFiresItsRingsAndSprayAndEnds) {
    ZakoRsc* data = CounterData();
    ModeResourceSlot(kModePartsReverse, 0) = data;
    ApplyGameMode(*game, 0);
    ps->playMode = kPlayModeExtra3;
    auto* owner = new SProc;
    ASSERT_EQ(holder->AddChildLayer0(owner, 0), 0);
    auto* burst = new BossReverse;
    SVec4 at{0.0f, -50.0f, 0.0f, 1.0f};
    burst->SetOriginCopy(&at);
    burst->SetOwner(owner);
    ASSERT_EQ(holder->AddChildLayer0(burst, 0), 0);
    Frame();
    const uint32_t start = RandState();
    burst->DispatchEvent(SProc::EVENT_MAIN, 0);
    EXPECT_EQ(Volleys(owner).size(), 8u + 32u + 2u);
    for (int32_t f = 1; f < BossReverse::kFrames; ++f)
        burst->DispatchEvent(SProc::EVENT_MAIN, 0);
    const std::vector<EShotGen*> all = Volleys(owner);
    EXPECT_EQ(all.size(), 8u + 32u + 2u * 20u);
    // One draw for each sprayed emitter and none else.
    EXPECT_EQ(eshottest::DrawsBetween(start, RandState()), 40);
    EXPECT_GE(burst->GetState(), 3);
    // Each emitter keeps its own copy of the origin: the burst is gone before them.
    EXPECT_NE(EShotGenProbe(*all[0]).GetSource(), &at.x);
    EXPECT_EQ(EShotGenProbe(*all[0]).GetSource()[1], -50.0f);
    ModeResourceSlot(kModePartsReverse, 0) = nullptr;
    ApplyGameMode(*game, 0);
}

TEST_F(BossFixture, TheShieldFadesOverItsLastFramesAndLeavesItsBoss) {
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    boss->CreateBarrier(3, &boss->position.x, 20);
    BBarrier* shield = BossBaseProbe(*boss).GetShield();
    ASSERT_NE(shield, nullptr);
    Frame(); // running from here on
    EXPECT_FLOAT_EQ(BBarrierProbe(*shield).GetColour().w, 0.5f);
    EXPECT_FLOAT_EQ(BBarrierProbe(*shield).GetColour().x, 1.0f);
    shield->DispatchEvent(SProc::EVENT_MAIN, 0);
    EXPECT_EQ(BBarrierProbe(*shield).GetTimer(), 19);
    EXPECT_FLOAT_EQ(BBarrierProbe(*shield).GetColour().w, EaseOutSine(0.5f, 0.0f, 11.0f / 30.0f));
    ASSERT_NE(shield->Sprite(), nullptr);
    EXPECT_FLOAT_EQ(shield->Sprite()->colour.w, BBarrierProbe(*shield).GetColour().w);
    boss->CreateBarrier(4, &boss->position.x, 120);
    EXPECT_EQ(BossBaseProbe(*boss).GetShield(), shield);
    EXPECT_EQ(BBarrierProbe(*shield).GetTag(), 4);
    EXPECT_FLOAT_EQ(BBarrierProbe(*shield).GetColour().w, 0.5f);
    EXPECT_EQ(boss->CountChildren(), 1);
    for (int32_t f = 0; f < 120; ++f)
        shield->DispatchEvent(SProc::EVENT_MAIN, 0);
    EXPECT_EQ(BossBaseProbe(*boss).GetShield(), nullptr);
    EXPECT_GE(shield->GetState(), 3);
    EXPECT_EQ(Count("stop 83"), 1);
}

} // namespace
