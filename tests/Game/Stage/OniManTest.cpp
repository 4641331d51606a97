// The oni spawner: its state table and looping sound, the wave schedule, the chase and
// its steering, and contacts, which stop it only after the collision pass.
#include "Game/Core/PlayScreenSprites.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Stage/OniManProbe.h"
#include "tests/Game/Stage/StageObjectsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stagetest::FieldPlayer;
using stagetest::SoundLog;

class OniManTest : public stagetest::StageObjects {
protected:
    void SetUp() override {
        StageObjects::SetUp();
        game->GetSettings()->seVolume = 100;
        game->GetSettings()->soundBalance = -50;
        BuildPlayScreenSprites();
    }
    // A player in view of the spawner, or out of it (no waves find him).
    FieldPlayer* Chased(int32_t side, bool inView = true) {
        FieldPlayer* p = Join(side, 0, 200);
        GameProbe(*game).GetSidePoint(side)->Set(0.0f, inView ? 200.0f : 1000.0f, 0.0f, 1.0f);
        return p;
    }
    // MAIN without the rest of the frame.
    void Main(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i)
            oni->HandleMain(0);
    }
};

TEST_F(OniManTest, StateChangesFollowTheTable) {
    struct Case {
        int32_t from, to, state;
        bool ends; // the oni are deleted and the sound stops
    };
    const Case cases[] = {
        {0, 1, 1, false}, {0, 2, 2, false}, {0, 0, 0, false}, {1, 2, 2, true},  {1, 0, 0, true},
        {1, 1, 1, false}, {2, 0, 0, false}, {2, 1, 2, false}, {2, 2, 2, false},
    };
    Chased(0, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        oni->SetState(OniMan::kOff);
        if (c.from != 0) oni->SetState(c.from);
        ASSERT_EQ(oni->GetState(), c.from);
        ASSERT_NE(oni->SpawnOni(0, 2.0f), nullptr);
        SoundLog().clear();
        oni->SetState(c.to);
        EXPECT_EQ(oni->GetState(), c.state);
        EXPECT_EQ(Onis().empty(), c.ends);
        if (c.ends) {
            EXPECT_EQ(oni->GetSpawnedCount(), 0);
        }
        std::vector<std::string> sound;
        // Full volume, half the balance to the left: 1.0 and -0.15 as 16.16.
        if (c.from == 0 && c.to == 1) sound = {"play 117 65536 -9830"};
        if (c.ends) sound = {"stop 117 1"};
        EXPECT_EQ(SoundLog(), sound);
        oni->KillAll();
    }
    // Started while the Game's time stands still, the loop is silent.
    oni->SetState(OniMan::kOff);
    game->SetTimeStop(true);
    SoundLog().clear();
    oni->SetState(OniMan::kRunning);
    EXPECT_EQ(SoundLog(), std::vector<std::string>{"play 117 0 -9830"});
}

TEST_F(OniManTest, WavesComeEvery257FramesLargerAndFaster) {
    Chased(0);
    oni->SetState(OniMan::kRunning);
    Frame();
    ASSERT_EQ(OniManProbe(*oni).GetFrameCounter(), 1);
    std::vector<Oni*> first = Onis();
    ASSERT_EQ(first.size(), 4u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->speed, 2.0f + 0.125f * float(i));
        EXPECT_EQ(first[i]->targetSlot, 0);
        EXPECT_EQ(first[i]->GetGroup(), OniMan::kGroup);
    }
    EXPECT_EQ(OniManProbe(*oni).GetLevel(), 2);
    Frame(256);
    EXPECT_EQ(Onis().size(), 4u);
    Frame();
    ASSERT_EQ(OniManProbe(*oni).GetFrameCounter(), 258);
    const std::vector<Oni*> all = Onis();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.back()->speed, 2.0f + 0.125f * 5.0f);
    EXPECT_EQ(oni->GetSpawnedCount(), 10);
    EXPECT_EQ(OniManProbe(*oni).GetLevel(), 3);
    // Paused frames and a stopped time hold the spawner.
    game->SetTimeStop(true);
    Frame(300);
    EXPECT_EQ(OniManProbe(*oni).GetFrameCounter(), 258);
}

TEST_F(OniManTest, TenWavesSpawn130AndNoMoreFollow) {
    FieldPlayer* p = Chased(0);
    oni->SetState(OniMan::kRunning);
    for (int32_t f = 1; f <= 257 * 11; ++f) {
        // Between waves the chased player leaves the chase for one frame: his oni go,
        // so every spawn of the next wave finds room.
        const bool clear = f % 257 == 100;
        p->GetStatus()->state = clear ? PlayerStatus::kOut : PlayerStatus::kInPlay;
        Main();
        if (f % 257 == 1 && f <= 257 * 9 + 1) {
            EXPECT_EQ(int32_t(Onis().size()), 2 * (f / 257 + 1) + 2) << f;
        }
    }
    EXPECT_EQ(oni->GetSpawnedCount(), 130);
    EXPECT_EQ(OniManProbe(*oni).GetLevel(), 12);
    EXPECT_TRUE(Onis().empty());
}

TEST_F(OniManTest, AFullPoolEndsAWaveAndLeavesTheRestForLater) {
    Chased(0);
    oni->SetState(OniMan::kRunning);
    for (int32_t i = 0; i < 126; ++i)
        ASSERT_NE(oni->SpawnOni(0, 1.0f), nullptr);
    oni->SpawnWave(); // 4 wanted, 2 places
    EXPECT_EQ(Onis().size(), 128u);
    EXPECT_EQ(oni->GetSpawnedCount(), 2);
    EXPECT_EQ(oni->SpawnOni(0, 1.0f), nullptr);
}

TEST_F(OniManTest, AnOniGoesWhenItsPlayerIsNoLongerChased) {
    struct Case {
        int32_t state;
        bool stays;
    };
    const Case cases[] = {{0, false}, {3, true},  {4, true},  {5, false},
                          {6, true},  {7, false}, {8, false}, {10, false}};
    FieldPlayer* p = Chased(0, false);
    oni->SetState(OniMan::kRunning);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        p->GetStatus()->state = c.state;
        Oni* o = oni->SpawnOni(0, 2.0f);
        ASSERT_NE(o, nullptr);
        Main();
        EXPECT_EQ(Onis().size(), c.stays ? 1u : 0u);
        oni->KillAll();
    }
    // No player in the slot at all.
    ASSERT_NE(oni->SpawnOni(1, 2.0f), nullptr);
    Main();
    EXPECT_TRUE(Onis().empty());
    EXPECT_EQ(oni->GetState(), OniMan::kRunning) << "the spawner itself runs on";
}

TEST_F(OniManTest, OniEnterBelowOrBesideTheFieldHeadedAtTheirPlayer) {
    Chased(0, false);
    oni->SetState(OniMan::kRunning);
    int32_t below = 0, left = 0, right = 0;
    for (int32_t i = 0; i < 60; ++i) {
        Oni* o = oni->SpawnOni(0, 2.0f);
        ASSERT_NE(o, nullptr);
        const SVec4& q = o->position;
        if (q.y >= 384.0f && q.y <= 448.0f && q.x >= -240.0f && q.x <= 240.0f)
            ++below;
        else if (q.x >= -368.0f && q.x <= -304.0f && q.y >= -320.0f && q.y <= 320.0f)
            ++left;
        else if (q.x >= 304.0f && q.x <= 368.0f && q.y >= -320.0f && q.y <= 320.0f)
            ++right;
        else
            ADD_FAILURE() << "entered at " << q.x << "," << q.y;
        // Flying along heading - 0.5, towards the player at (0, 200).
        EXPECT_NEAR(o->heading - 0.5f, AngleTurns(200.0f - q.y, -q.x), 1e-5f);
        EXPECT_TRUE(o->sprite->cell >= &OniCells[0] && o->sprite->cell < &OniCells[16]);
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

// A first draw of exactly 1.0 names no edge: the oni enters from the right. A last draw
// of 1.0 starts its animation at its full length, which wraps to a real cell.
TEST_F(OniManTest, DrawsOfOneEnterFromTheRightOnARealCell) {
    Chased(0, false);
    for (int32_t draw : {0, 3}) {
        SCOPED_TRACE(draw);
        for (uint32_t seed = 0;; ++seed) {
            Srand(seed);
            for (int32_t i = 0; i < draw; ++i)
                Rand();
            if (Rand() == VREK_RAND_MAX) {
                Srand(seed);
                break;
            }
        }
        Oni* o = oni->SpawnOni(0, 2.0f);
        ASSERT_NE(o, nullptr);
        if (draw == 0) {
            EXPECT_GE(o->position.x, 304.0f);
            EXPECT_LE(o->position.x, 368.0f);
        }
        EXPECT_TRUE(o->sprite->cell >= &OniCells[0] && o->sprite->cell < &OniCells[16]);
        Main();
        EXPECT_TRUE(o->sprite->cell >= &OniCells[0] && o->sprite->cell < &OniCells[16]);
    }
}

TEST_F(OniManTest, OniSteerOnEverySecondFrameOnlyInTheOuterBand) {
    struct Case {
        float x, y, heading; // heading - 0.5 is the flight direction
        int32_t frames;      // MAINs run from the start
        float turned;
    };
    // The player is at (0, 200); from (200, 200) he lies at 0.5 turn, from (0, 0) at 0.25.
    const Case cases[] = {
        {200, 200, 0.5f + 0.0f, 1, 0.0f},    // odd frame: no steering
        {200, 200, 0.5f + 0.0f, 2, 0.02f},   // half a turn off: the most it turns at once
        {200, 200, 0.5f + 0.49f, 2, 0.01f},  // within reach: straight at the player
        {200, 200, 0.5f - 0.45f, 2, -0.02f}, // the short way, across the wrap
        {0, 0, 0.5f + 0.0f, 2, 0.0f},        // the centre: straight on
        {119, 159, 0.5f + 0.0f, 2, 0.0f},    // still inside
        {0, -161, 0.5f + 0.0f, 2, 0.02f},    // above the rectangle
    };
    FieldPlayer* p = Chased(0, false);
    p->MoveTo(0, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " heading " << c.heading);
        oni->SetState(OniMan::kOff);
        oni->SetState(OniMan::kRunning);
        Oni* o = oni->SpawnOni(0, 0.0f);
        ASSERT_NE(o, nullptr);
        o->position.x = c.x;
        o->position.y = c.y;
        o->heading = c.heading;
        for (int32_t i = 1; i < c.frames; ++i) {
            o->heading = c.heading;
            Main();
        }
        o->heading = c.heading;
        Main();
        EXPECT_NEAR(o->heading - c.heading, c.turned, 1e-5f);
    }
}

TEST_F(OniManTest, AnOniFliesAtItsSpeedAlongItsHeading) {
    Chased(0, false);
    oni->SetState(OniMan::kRunning);
    Oni* o = oni->SpawnOni(0, 3.0f);
    ASSERT_NE(o, nullptr);
    o->position.x = 0;
    o->position.y = 0;
    o->heading = 0.5f + 0.125f; // down and right
    Main();
    EXPECT_NEAR(o->position.x, 3.0f * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(o->position.y, 3.0f * std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(o->sprite->position.x, o->position.x);
    EXPECT_EQ(o->sprite->position.y, o->position.y);
}

// The pass tells only the player of an oni's contact; a contact sent to the spawner stops
// it at its next MAIN, never while the pass may be walking the oni.
TEST_F(OniManTest, ContactsStopTheSpawnerOnlyAfterThePass) {
    FieldPlayer* p = Chased(0, false);
    oni->SetState(OniMan::kRunning);
    Oni* o = oni->SpawnOni(0, 2.0f);
    ASSERT_NE(o, nullptr);
    p->MoveTo(o->position.x, o->position.y);
    Pass();
    EXPECT_EQ(p->GetHitCircle()->GetPartner(), o);
    EXPECT_EQ(oni->GetState(), OniMan::kRunning);

    oni->DispatchEvent(HitCircle::kEventContact, EventArg<HitCircle>(o));
    EXPECT_EQ(oni->GetState(), OniMan::kRunning);
    EXPECT_EQ(Onis().size(), 1u);
    Main();
    EXPECT_EQ(oni->GetState(), OniMan::kStopped);
    EXPECT_TRUE(Onis().empty());
}

} // namespace
