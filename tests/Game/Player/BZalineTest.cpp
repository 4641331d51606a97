/*
 * Runs the bomb inside a stepped game and checks its timeline by exact frame counts. Every test
 * begins with Start, advances with Step, then reads private state through the probes. Counts add
 * up across Step calls within a test: Step(20), Step() and Step(181) leave the bomb after its
 * 202nd update. Changing the length of a phase therefore shifts the expected values in several
 * tests at once.
 */
#include "tests/Game/Player/BZalineProbe.h"
#include "tests/Game/Player/ParticleListProbe.h"
#include "tests/Game/Player/ZalineFixture.h"
#include "tests/Game/Toolkit/ModelMotionProbe.h"

#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cmath>
#include <set>
#include <vector>

using namespace playertest;

namespace {

using Seq = BZaline::Sequence;

// The bomb of a ZALINE standing at (0, y), started from the test between frames: its
// first update runs in the next frame.
struct BZalineTest : ZalineFixture {
    // Returns null when no player could be made, so callers assert on the result before using it.
    // Mode 1 is the start request; once started, the bomb reports mode 2.
    BZaline* Start(float y = 0.0f) {
        PZaline* p = Zaline(0, 0.0f, y);
        if (!p) return nullptr;
        player = p;
        BZaline* b = Bomb(p);
        b->SetMode(1, 0);
        return b;
    }
    // The bomb's timeline and feathers as the tests read them.
    static BZalineSequenceProbe SequenceOf(BZaline* b) {
        // The outer probe is a temporary, but the returned one refers to the sequence inside the
        // bomb and stays valid as long as the bomb does.
        return BZalineSequenceProbe(BZalineProbe(*b).GetSequence());
    }
    static BZalineFeathersProbe FeathersOf(BZaline* b) {
        return BZalineFeathersProbe(BZalineProbe(*b).GetFeathers());
    }
    // Passing false asks that every circle be disabled, which is not the opposite of passing true:
    // a mix of enabled and disabled circles fails both.
    bool AllCircles(BZaline* b, bool enabled) {
        for (int32_t i = 0; i < BZaline::kCircles; ++i)
            if ((SequenceOf(b).GetCircle(i).IsDisabled() == 0) != enabled) return false;
        return true;
    }
    PZaline* player = nullptr;
};

TEST_F(BZalineTest, RunsTwoHundredThirtyFourUpdatesThenStops) {
    BZaline* b = Start();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetMode(), 2);
    EXPECT_TRUE(BZalineProbe(*b).IsActive());
    Step(233);
    EXPECT_TRUE(BZalineProbe(*b).GetSequence().IsRunning());
    // The 234th update ends the sequence, yet the bomb still reports mode 2. It takes one more
    // frame to notice the end and fall back to mode 0.
    Step();
    EXPECT_FALSE(BZalineProbe(*b).GetSequence().IsRunning());
    EXPECT_EQ(b->GetMode(), 2);
    Step();
    EXPECT_EQ(b->GetMode(), 0);
    EXPECT_FALSE(BZalineProbe(*b).IsActive());
    // A later start runs from the charge again.
    b->SetMode(1, 0);
    Step();
    EXPECT_EQ(SequenceOf(b).GetPhase(), Seq::kCharge);
}

TEST_F(BZalineTest, CirclesLieAlongTheBeamWhileItIsOpen) {
    BZaline* b = Start();
    ASSERT_NE(b, nullptr);
    Step(20);
    EXPECT_TRUE(AllCircles(b, false));
    for (int32_t i = 0; i < BZaline::kCircles; ++i) {
        const HitCircle& c = SequenceOf(b).GetCircle(i);
        EXPECT_EQ(c.GetGroup(), 2);
        EXPECT_EQ(c.GetRadius(), 55.0f);
        EXPECT_EQ(c.GetTag(), 5u);
        EXPECT_EQ(c.GetPosition()[0], 0.0f);
        // Centres are 100 apart with radius 55, so neighbours overlap by 10 units and leave no gap
        // along the beam: circle 0 sits at -50, circle 1 at -150.
        EXPECT_EQ(c.GetPosition()[1], -50.0f - 100.0f * float(i)) << i;
    }
    // Live from the end of the charge, while the beam is still narrow ...
    Step();
    EXPECT_EQ(SequenceOf(b).GetPhase(), Seq::kOpening);
    EXPECT_TRUE(AllCircles(b, true));
    // ... until the 31st closing frame, one after the beam was last drawn.
    Step(181);
    ASSERT_EQ(SequenceOf(b).GetPhase(), Seq::kClosing);
    EXPECT_EQ(SequenceOf(b).GetCounter(), 30);
    EXPECT_TRUE(AllCircles(b, true));
    EXPECT_LE(SequenceOf(b).GetBeamWidth(), 0.0f);
    Step();
    EXPECT_TRUE(AllCircles(b, false));
}

TEST_F(BZalineTest, TheClosingColumnAndFeathers) {
    BZaline* b = Start(200.0f);
    ASSERT_NE(b, nullptr);
    Step(21);
    // The opening burst: 40 feathers, the ring and the sparks.
    EXPECT_EQ(FeathersOf(b).GetLive(), 40);
    EXPECT_EQ(ParticleListProbe(SequenceOf(b).GetRing()).GetCount(), 32);
    EXPECT_EQ(ParticleListProbe(SequenceOf(b).GetBurst()).GetCount(), 16);
    // Update 187 is the last one before the column appears, and by then the 40 opening feathers
    // have died out. The feathers counted at the end are therefore new ones.
    Step(166);
    EXPECT_EQ(ParticleListProbe(SequenceOf(b).GetColumn()).GetCount(), 0);
    EXPECT_EQ(FeathersOf(b).GetLive(), 0);
    Step();
    // One particle every 10 units from y = 190 up to the field's top edge.
    BZaline::ColumnList& column = SequenceOf(b).GetColumn();
    ASSERT_EQ(ParticleListProbe(column).GetCount(), 52);
    std::set<int32_t> heights;
    for (int32_t i = 0; i < ParticleListProbe(column).GetCount(); ++i) {
        // Where it was emitted, one step back.
        const Particle& q = ParticleListProbe(column).At(i);
        // A particle moves by its velocity first and gains its acceleration afterwards. Taking the
        // acceleration off again gives the velocity that move used, and subtracting that from the
        // position gives the emission height.
        heights.insert(int32_t(std::lround(q.position.y - (q.velocity.y - q.acceleration.y))));
        EXPECT_NEAR(q.position.x, 0.0f, 16.0f);
    }
    // From 190 to -320 is 510 units, so 51 gaps of 10 and 52 distinct heights. The set sorts
    // upwards and y grows downwards, so its first entry is the topmost particle.
    ASSERT_EQ(heights.size(), 52u);
    EXPECT_EQ(*heights.begin(), -320);
    EXPECT_EQ(*heights.rbegin(), 190);
    Step(30);
    // Fifteen feathers walking up the beam, every other frame.
    EXPECT_EQ(FeathersOf(b).GetLive(), 15);
}

TEST_F(BZalineTest, NoFeatherIsAddedWithAllSeventyInFlight) {
    BZaline* b = Start();
    ASSERT_NE(b, nullptr);
    BZaline::Feathers& f = BZalineProbe(*b).GetFeathers();
    for (int32_t i = 0; i < BZaline::kFeathers; ++i)
        f.Spawn(0, 0, 0, 0);
    ASSERT_EQ(BZalineFeathersProbe(f).GetLive(), 70);
    // No frame is stepped in this test, so the life cannot change by ageing. A different value
    // afterwards would mean a refused feather had overwritten entry 0.
    const int32_t life = BZalineFeathersProbe(f).At(0).life;
    f.Burst(0, 0);
    // The velocity of 1 differs from the zeros used to fill the pool, so reusing entry 0 would
    // show up in velocity.x.
    f.Spawn(0, 0, 1, 1);
    EXPECT_EQ(BZalineFeathersProbe(f).GetLive(), 70);
    EXPECT_EQ(BZalineFeathersProbe(f).At(0).life, life);
    EXPECT_EQ(BZalineFeathersProbe(f).At(0).velocity.x, 0.0f);
}

TEST_F(BZalineTest, WingSpeedsAndTheBeamScroll) {
    BZaline* b = Start();
    ASSERT_NE(b, nullptr);
    Step(21);
    BZaline::Wings& wings = SequenceOf(b).GetWings();
    // Wings share a speed in pairs, each pair 0.14 faster than the one before: wings 0 and 1 run
    // at 0.3, wings 2 and 3 at 0.44. The index i / 2 needs one entry here per pair.
    const float speeds[5] = {0.3f, 0.44f, 0.58f, 0.72f, 0.86f};
    for (int32_t i = 0; i < BZaline::kWings; ++i)
        EXPECT_NEAR(ModelMotionProbe(BZalineWingsProbe(wings).At(i).motion).GetSpeed(),
                    speeds[i / 2], 1e-6f)
            << i;
    Step(40);
    ASSERT_EQ(SequenceOf(b).GetPhase(), Seq::kBurning);
    std::vector<float> scroll;
    // Takes 21 samples, so that samples 0 to 10 each have a partner ten frames later. The ten
    // distinct values checked afterwards rule out a shorter repeat.
    for (int32_t i = 0; i <= 20; ++i) {
        scroll.push_back(SequenceOf(b).GetBeamScroll());
        Step();
    }
    for (int32_t i = 0; i + 10 < int32_t(scroll.size()); ++i)
        EXPECT_FLOAT_EQ(scroll[size_t(i)], scroll[size_t(i) + 10]) << i;
    EXPECT_EQ(std::set<float>(scroll.begin(), scroll.begin() + 10).size(), 10u);
    // The strip carries the scroll in its v coordinates.
    const auto& v = SGpObj_PrimIndexedProbe(SequenceOf(b).GetStrip()).GetVertices();
    ASSERT_EQ(v.size(), 22u);
    EXPECT_EQ(v[0].v, v[1].v);
    // Vertices come in pairs across the beam, so v[2] starts the next row. The scroll shifts both
    // rows alike and drops out of the difference.
    EXPECT_FLOAT_EQ(v[2].v - v[0].v, 0.25f);
    EXPECT_EQ(v[0].y, -612.0f);
    EXPECT_NEAR(v[21].y, 0.0f, 1e-4f);
}

TEST_F(BZalineTest, CancelRemovesTheFeathersAndStopDoesNot) {
    BZaline* b = Start();
    ASSERT_NE(b, nullptr);
    Step(25);
    ASSERT_EQ(FeathersOf(b).GetLive(), 40);
    // Mode 0 ends the sequence and disables the circles but leaves the feathers in flight; mode 4
    // is what clears them.
    b->SetMode(0, 0);
    EXPECT_FALSE(BZalineProbe(*b).GetSequence().IsRunning());
    EXPECT_TRUE(AllCircles(b, false));
    EXPECT_EQ(FeathersOf(b).GetLive(), 40);
    b->SetMode(4, 0);
    EXPECT_EQ(FeathersOf(b).GetLive(), 0);
    EXPECT_EQ(b->GetMode(), 0);
}

TEST_F(BZalineTest, ModeFiveIsOnlyStored) {
    BZaline* b = Start();
    ASSERT_NE(b, nullptr);
    Step(25);
    b->SetMode(5, 0);
    EXPECT_EQ(b->GetMode(), 5);
    // Mode 5 halts the sequence without ending it: the counter holds its value over three frames
    // while IsRunning stays true.
    const int32_t counter = SequenceOf(b).GetCounter();
    const float y = FeathersOf(b).At(0).position.y;
    Step(3);
    EXPECT_EQ(SequenceOf(b).GetCounter(), counter);
    EXPECT_TRUE(BZalineProbe(*b).GetSequence().IsRunning());
    // The feathers keep falling.
    EXPECT_NE(FeathersOf(b).At(0).position.y, y);
}

} // namespace
