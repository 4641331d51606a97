// The stage boss's barrier on a test owner: the formation's 323 frames with the game held,
// its one disc flash and its white flash; an absorb's 121 shielded frames with their frame
// waits; the last break's 82 frames; the defeat's sub-steps, glow, ring fade and finish;
// the ray pool; the rising sparks' cadence; the random draws of each burst routine; the
// kit models' motion and scrolls.
#include "Game/Core/GamePhase.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Boss/BarrierFixture.h"
#include "tests/Game/Boss/BossBarrierProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Kernel/ObjPoolProbe.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using bosstest::BarrierFixture;
using bosstest::BarrierOwner;
using bosstest::Calls;
using bosstest::Count;
using Names = std::vector<std::string>;

// Counts the log entries made of "se" and the voice number. The log keeps growing until
// Calls().clear(), so a test that measures one stretch clears it first.
int32_t SeCount(int32_t voice) {
    return Count("se " + std::to_string(voice));
}

// Runs the same formation twice. The rows differ in the phase set just before test frame 152,
// which decides whether the white flash comes; the disc flash, the owner's calls and the final
// state must be the same in both.
TEST_F(BarrierFixture, TheFormationHoldsTheGameForItsFramesThenTheBossEntersAndTalks) {
    struct Row {
        int32_t endPhase; // the phase from formation frame 150 on
        bool flash;
    };
    for (const Row& r : {Row{Game::kPhaseHeld, true}, Row{Game::kPhasePlay, false}}) {
        SCOPED_TRACE(r.endPhase);
        SetPhase(*game, Game::kPhasePlay);
        EfxMan* efx = GetEfxMan();
        efx->KillAll();
        // The logged calls carry this frame number, so it restarts for each row; otherwise
        // "GoEntrance 202" would not match on the second pass.
        bosstest::BarrierFrame() = 0;
        Calls().clear();
        BarrierOwner* owner = MakeOwner();
        BossBarrier* b = owner->barrier;
        EXPECT_EQ(game->GetPhase(), Game::kPhaseHeld);
        EXPECT_EQ(BossBarrierProbe(*b).GetScale(), 1.0f);
        std::vector<int32_t> discFrames, flashFrames;
        bool heldThrough = true;
        for (int32_t f = 1; f <= 323; ++f) {
            // Formation frames run two behind f, so f 152 is formation frame 150. The phase is
            // changed before the step, so that step already sees it.
            if (f == 152) SetPhase(*game, r.endPhase);
            // The disc count and the fade target are sampled before the step, so that the checks
            // after it record the frame on which a flash starts and not the frames through which
            // it lasts.
            const int32_t discs = EfxManProbe(*efx).Discs().Count();
            const float target = GameProbe(*game).Fade().GetTarget();
            Step(owner);
            if (EfxManProbe(*efx).Discs().Count() > discs) discFrames.push_back(f);
            if (GameProbe(*game).Fade().GetTarget() == 2.0f && target != 2.0f)
                flashFrames.push_back(f);
            // The check stops at 151 because from 152 on the phase is the one the row has set, not
            // the one the barrier holds.
            if (f < 152 && game->GetPhase() != Game::kPhaseHeld) heldThrough = false;
            // This is formation frame 0: the impact shell stands at the far end of its motion,
            // time 100, and the rings are still dark.
            if (f == 2) {
                EXPECT_TRUE(BossBarrierProbe(*b).IsImpactDrawn());
                EXPECT_FLOAT_EQ(BossBarrierProbe(*b).GetImpactTime(), 100.0f);
                EXPECT_EQ(BossBarrierProbe(*b).GetRingLevel(), 0.0f);
            }
        }
        EXPECT_TRUE(heldThrough);
        // Frame 1 holds; formation frame 149 is test frame 151, its last (199) frame 201.
        EXPECT_EQ(discFrames, std::vector<int32_t>{151});
        EXPECT_EQ(flashFrames, r.flash ? std::vector<int32_t>{201} : std::vector<int32_t>{});
        // The entrance at 202 and the end at 323 lie 121 frames apart, the count of standing steps
        // that the ripple test starts from. The opening talk gives way to the fight within the
        // same frame.
        EXPECT_EQ(owner->calls, (Names{"GoEntrance 202", "GoOpeningTalk 323", "GoFight 323"}));
        EXPECT_EQ(SeCount(kSeBossBarrierFormStart), 1);
        EXPECT_EQ(SeCount(kSeBossBarrierFormFlash), 1);
        // The boss base released the hold when the fight began.
        EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
        EXPECT_EQ(BossBarrierProbe(*b).GetState(), BossBarrier::kStanding);
        EXPECT_TRUE(BossBarrierProbe(*b).IsShellDrawn());
        EXPECT_FLOAT_EQ(BossBarrierProbe(*b).GetRingLevel(), 1.0f);
        EXPECT_EQ(BossBarrierProbe(*b).GetLitPieces(), BossBarrier::kPieces);
        EXPECT_FALSE(BossBarrierProbe(*b).IsRippleRunning());
        // The old owner has to be gone before the next row makes its own, so it is killed and one
        // frame is run.
        owner->Kill(0);
        Frame();
    }
}

TEST_F(BarrierFixture, TheShellRipplesOnePieceEveryFourFramesRoundAnEightyFrameCycle) {
    BarrierOwner* owner = StandingOwner();
    // The formation took 121 standing steps; piece i is 4i behind piece 0.
    // Up to 0.8 over frames 0..4, held to 9, down to 0 over 10..29, then dark to 79.
    const auto cycle = [](int32_t t) {
        // A negative t would stay negative here and fall into the rising branch. The first call is
        // 121, so t = 121 - 4i stays at zero or above for pieces up to index 30.
        t %= 80;
        if (t < 5) return 0.8f * float(t) / 4.0f;
        if (t < 10) return 0.8f;
        // Dividing by 19 and not 20 makes both ends exact: t = 10 gives 0.8 and t = 29 gives 0.
        // The rise divides by 4 for the same reason.
        if (t < 30) return 0.8f - 0.8f * float(t - 10) / 19.0f;
        return 0.0f;
    };
    // Ninety steps are more than one cycle of 80, so every piece is checked through its rise,
    // hold, fall and dark stretch.
    for (int32_t n = 0; n < 90; ++n) {
        Step(owner);
        const int32_t call = 121 + n; // standing steps taken before this one
        for (int32_t i = 0; i < BossBarrier::kPieces; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << call << " piece " << i);
            // At call 165, for example, piece 0 is at 165 % 80 = 5 and holds 0.8, while piece 1 is
            // at 161 % 80 = 1 and has reached 0.2.
            EXPECT_NEAR(BossBarrierProbe(*owner->barrier).GetPieceOpacity(i), cycle(call - 4 * i),
                        1e-5f);
        }
    }
}

TEST_F(BarrierFixture, AnAbsorbShieldsTheBossFor121FramesInSlowMotionThenTheFightGoesOn) {
    BarrierOwner* owner = StandingOwner();
    BossBarrier* b = owner->barrier;
    EfxMan* efx = GetEfxMan();
    efx->KillAll();
    Calls().clear();
    b->SetState(BossBarrier::kAbsorbing);
    Step(owner);
    // The sparkles and the ring of 160 on the first frame, with the shock wave.
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 260);
    EXPECT_EQ(EfxManProbe(*efx).Models().Count(), 1);
    EXPECT_TRUE(BossBarrierProbe(*b).IsImpactDrawn());
    Step(owner, 120);
    // The shield goes up inside SetState, before any step, hence frame 0. On step 121 the fight
    // resumes first and the shield drops after it; the order of the names is checked too.
    EXPECT_EQ(owner->calls, (Names{"ShieldOn 0", "GoFight 121", "ShieldOff 121"}));
    // One wait is expected for each of the 121 frames. The first 29 ease down from 6 at ratios
    // 1/40 to 29/40, the thirtieth jumps back to ratio 0, the next nine go on from 31/40 to 39/40,
    // and the rest are zero.
    std::vector<float> expected;
    for (int32_t j = 0; j < 30; ++j)
        expected.push_back(EaseOutSine(6.0f, 0.0f, std::min(1.0f, float((j + 1) % 30) / 40.0f)));
    for (int32_t j = 0; j < 10; ++j)
        expected.push_back(j == 9 ? 0.0f : EaseOutSine(6.0f, 0.0f, float(j + 31) / 40.0f));
    expected.resize(121, 0.0f);
    // The sizes must match before the loop, which indexes waits by the length of expected.
    ASSERT_EQ(waits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(waits[i], expected[i]) << "frame " << i + 1;
    EXPECT_EQ(SeCount(kSeBossBarrierImpact), 1);
    EXPECT_EQ(SeCount(kSeBossBarrierSettle), 1);
    EXPECT_EQ(BossBarrierProbe(*b).GetState(), BossBarrier::kStanding);
    EXPECT_TRUE(BossBarrierProbe(*b).IsShellDrawn());
}

TEST_F(BarrierFixture, TheLastBreakRuns82FramesThenTheClosingTalkLeadsToTheDefeat) {
    BarrierOwner* owner = StandingOwner();
    BossBarrier* b = owner->barrier;
    // The phase is set to play first, so that the hold checked below can only come from SetState.
    SetPhase(*game, Game::kPhasePlay);
    b->SetState(BossBarrier::kBreaking);
    EXPECT_EQ(game->GetPhase(), Game::kPhaseHeld);
    Step(owner);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 2.0f);
    Step(owner, 81);
    // Talks are off: the base goes on to the destruction and starts the barrier's defeat.
    EXPECT_EQ(owner->calls, (Names{"GoClosingTalk 82", "GoDestruction 82"}));
    // The slow motion starts on the third frame: 2 zeros, 79 eased waits at ratios 1/80 to 79/80
    // and a closing zero make the 82 frames.
    std::vector<float> expected(2, 0.0f);
    for (int32_t j = 0; j < 79; ++j)
        expected.push_back(EaseOutSine(6.0f, 0.0f, float(j + 1) / 80.0f));
    expected.push_back(0.0f);
    ASSERT_EQ(waits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(waits[i], expected[i]) << "frame " << i + 1;
    // The change to the defeat falls within step 82. The shell is already hidden, but the rings
    // are still at full level because their fade belongs to the defeat's own steps.
    EXPECT_EQ(BossBarrierProbe(*b).GetState(), BossBarrier::kDefeat);
    EXPECT_FALSE(BossBarrierProbe(*b).IsFrameDrawn());
    EXPECT_FLOAT_EQ(BossBarrierProbe(*b).GetRingLevel(), 1.0f);
}

TEST_F(BarrierFixture, TheDefeatGlowsFadesTheRingsBurstsAndFinishesTheBoss) {
    BarrierOwner* owner = StandingOwner();
    BossBarrier* b = owner->barrier;
    EfxMan* efx = GetEfxMan();
    b->SetState(BossBarrier::kDefeat);
    // The sub-step is read before the step, so a frame counts towards the sub-step it begins in,
    // even when that step moves on to the next one.
    std::vector<std::pair<int32_t, int32_t>> runs; // sub-step, frames
    int32_t exitSprites = -1;
    // The bound of 1000 makes a defeat that doesn't finish fail the checks below instead of
    // looping forever.
    for (int32_t f = 1; owner->FrameOf("GoFinish") < 0 && f < 1000; ++f) {
        const int32_t sub = BossBarrierProbe(*b).GetSubStep();
        if (runs.empty() || runs.back().first != sub) runs.push_back({sub, 0});
        ++runs.back().second;
        // Effects left from earlier sub-steps are cleared just before the first step of sub-step
        // 3, so the sprite count after it holds that burst alone.
        if (sub == 3 && runs.back().second == 1) efx->KillAll();
        Step(owner);
        if (sub == 3 && runs.back().second == 1) exitSprites = EfxManProbe(*efx).Sprites().Count();
        // Frames 59 and 60 pin the end of the ring fade: still above zero on the one, exactly zero
        // and with no shell drawn on the other.
        if (f == 59) {
            EXPECT_GT(BossBarrierProbe(*b).GetRingLevel(), 0.0f);
        }
        if (f == 60) {
            EXPECT_EQ(BossBarrierProbe(*b).GetRingLevel(), 0.0f);
            EXPECT_FALSE(BossBarrierProbe(*b).IsFrameDrawn());
        }
        // The owner's red flash channel reaches 1 on frame 91 and must then stay there until the
        // finish, so it is checked again on each later frame.
        if (f == 90) {
            EXPECT_LT(owner->GetFlashColour().x, 1.0f);
        }
        if (f >= 91) {
            ASSERT_EQ(owner->GetFlashColour().x, 1.0f) << f;
        }
        if (f == 176) {
            // Frame 55 of the second sub-step: five calls give the pool's 15 rays.
            EXPECT_EQ(BossBarrierProbe(*b).GetRayList().Count(), 15);
            EXPECT_TRUE(BossBarrierProbe(*b).IsQuadShown());
        }
    }
    using Run = std::pair<int32_t, int32_t>;
    // The runs explain the call frames: 120 + 120 + 11 = 251, so sub-step 3 opens on frame 252
    // with GoExit, and adding 4 + 239 gives 494 for GoFinish.
    EXPECT_EQ(runs, (std::vector<Run>{{0, 120}, {1, 120}, {2, 11}, {3, 4}, {4, 239}}));
    EXPECT_EQ(owner->calls, (Names{"GoDestruction 0", "GoExit 252", "GoFinish 494"}));
    // The first burst frame: 528 particles, a ring of 80 and 30 streaks.
    EXPECT_EQ(exitSprites, 528 + 80 + 30);
    EXPECT_EQ(BossBarrierProbe(*b).GetRayList().Count(), 0);
    // Index 255 is frame 256, the first of sub-step 4, where a new slow motion starts at ratio
    // 1/60.
    EXPECT_EQ(waits[255], EaseOutSine(6.0f, 0.0f, 1.0f / 60.0f));
    EXPECT_EQ(waits.back(), 0.0f);
    EXPECT_EQ(SeCount(kSeBossBarrierBurst), 1);
    // The barrier's disposal stops its own long sounds (not the mid-boss finale's 99 and
    // 100) and ends any slow motion.
    bosstest::FrameWait() = 3.0f;
    Calls().clear();
    b->HandleDispose(0);
    EXPECT_EQ(bosstest::FrameWait(), 0.0f);
    EXPECT_EQ(Calls(), (Names{"stop 108", "stop 109"}));
    // The finish killed the boss and the barrier with it: both go within two frames.
    Calls().clear();
    Frame();
    Frame();
    EXPECT_EQ(Count("stop 108"), 1);
    EXPECT_EQ(holder->CountChildren(), 0);
}

TEST_F(BarrierFixture, FiveRayCallsGiveFifteenRaysAndThePoolSearchResumesAfterTheLastSlot) {
    BarrierOwner* owner = MakeOwner();
    BossBarrier* b = owner->barrier;
    RayPool& pool = BossBarrierProbe(*b).GetRayPool();
    for (int32_t k = 0; k < 5; ++k)
        b->AddLightRays();
    // Each call adds three rays. With 15 taken and one free the pool has 16 slots, and the search
    // cursor stands on the last.
    EXPECT_EQ(BossBarrierProbe(*b).GetRayList().Count(), 15);
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(ObjPoolProbe(pool).Cursor(), 15);
    // Slot 3 freed: the next record still comes from slot 15, then the search wraps.
    delete static_cast<RayRecord*>(reinterpret_cast<RayRecordBase*>(ObjPoolProbe(pool).SlotAt(3)));
    // Deleting the record is enough to take it off the ray list; nothing else here touches the
    // list.
    EXPECT_EQ(BossBarrierProbe(*b).GetRayList().Count(), 14);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(pool.Alloc()), ObjPoolProbe(pool).SlotAt(15));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(pool.Alloc()), ObjPoolProbe(pool).SlotAt(3));
    // With all 16 slots taken, Alloc returns null, so a caller has to check its result.
    EXPECT_EQ(pool.Alloc(), nullptr);
    b->ClearLightRays();
    EXPECT_EQ(BossBarrierProbe(*b).GetRayList().Count(), 0);
    // The two taken outside the list stay taken.
    EXPECT_EQ(pool.FreeCount(), BossBarrier::kRays - 2);
    pool.Resize(BossBarrier::kRays);

    // A ray at a length rate of 2 runs past its end length: 500 + 400 x 1.9 at age 19 of 20.
    b->AddLightRays();
    // Every value that the checked vertices depend on is set by hand, because AddLightRays draws
    // its rays at random.
    auto* ray = static_cast<RayRecordBase*>(BossBarrierProbe(*b).GetRayList().GetHead());
    ray->life = 20;
    ray->age = 19;
    ray->lengthRate = 2.0f;
    ray->widthRate = 0.0f;
    ray->length0 = 500.0f;
    ray->length1 = 900.0f;
    ray->width0 = 10.0f;
    ray->orientation.LoadPreset(1);
    b->UpdateLightRays();
    const auto& v = SGpObj_PrimIndexedProbe(BossBarrierProbe(*b).GetRayTriangles()).GetVertices();
    // One triangle per ray. The length ratio is 19/20 x 2 = 1.9, which gives x = 500 + 760 = 1260;
    // the width rate of 0 keeps the width at 10, so the far corners lie at y -5 and 5.
    EXPECT_EQ(BossBarrierProbe(*b).GetRayTriangles().GetDrawCount(), 3);
    EXPECT_FLOAT_EQ(v[1].x, 1260.0f);
    EXPECT_FLOAT_EQ(v[1].y, -5.0f);
    EXPECT_FLOAT_EQ(v[2].y, 5.0f);
    // The ray is opaque white at its origin and fades to nothing at its far corners.
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(v[1].colour, 0u);
    // Its next update finds it at the end of its life: it goes back to the pool.
    b->UpdateLightRays();
    EXPECT_EQ(BossBarrierProbe(*b).GetRayList().Count(), 2);
}

TEST_F(BarrierFixture, RisingSparksComeOnMultiplesOfEightAtPrioritySixOnSixteens) {
    BarrierOwner* owner = MakeOwner();
    EfxMan* efx = GetEfxMan();
    struct Row {
        int32_t frame;
        int32_t at6, at16;
    };
    // 32 is a multiple of sixteen and goes to priority 6; 40 is a multiple of eight alone and goes
    // to 16. 44 and 47 are multiples of neither and emit nothing.
    for (const Row& r : {Row{32, 4, 0}, Row{40, 0, 4}, Row{44, 0, 0}, Row{47, 0, 0}}) {
        SCOPED_TRACE(r.frame);
        efx->KillAll();
        ps->stageFrame = r.frame;
        owner->barrier->EmitRisingSparks();
        EXPECT_EQ(game->GetSpriteBatch(6)->GetRequests()->GetCount(), r.at6);
        EXPECT_EQ(game->GetSpriteBatch(16)->GetRequests()->GetCount(), r.at16);
        // A frame that emits leaves four requests in one batch and two sparks, hence the half.
        EXPECT_EQ(EfxManProbe(*efx).Sparks().Count(), (r.at6 + r.at16) / 2);
    }
}

// The bursts share one random generator, so a draw added or dropped in any of them shifts every
// number drawn afterwards. The counts here pin that down.
TEST_F(BarrierFixture, EachBurstRoutineDrawsItsNumbersAndAsksForItsSprites) {
    BarrierOwner* owner = MakeOwner();
    BossBarrier* b = owner->barrier;
    EfxMan* efx = GetEfxMan();
    struct Row {
        const char* name;
        std::function<void()> run;
        int32_t draws;
        int32_t sprites;
    };
    // Draws are written as shared plus per-sprite numbers: a ring of 160 takes 1 + 160 x 4 = 641.
    // The final burst mixes two kinds, 400 at 11 draws and 128 at 13, which makes 6064 draws for
    // 528 sprites.
    const Row rows[] = {
        {"sparkles", [&] { b->SpawnSparkleBurst(BossBarrier::kMildBurst); }, 100 * 9, 100},
        {"strong sparkles", [&] { b->SpawnSparkleBurst(BossBarrier::kStrongBurst); }, 100 * 9, 100},
        {"ring of 160", [&] { b->SpawnRingBurst(BossBarrier::kMildBurst, 160); }, 1 + 160 * 4, 160},
        {"strong ring", [&] { b->SpawnRingBurst(BossBarrier::kStrongBurst, 80); }, 1 + 80 * 4, 80},
        {"fading ring", [&] { b->SpawnFadingRingBurst(BossBarrier::kMildBurst, 80); }, 1 + 80 * 5,
         80},
        {"streaks", [&] { b->SpawnStreakBurst(); }, 30 * 6, 30},
        {"final burst", [&] { b->SpawnFinalBurst(); }, 400 * 11 + 128 * 13, 528},
        {"rays", [&] { b->AddLightRays(); }, 1 + 8 + 9 + 9, 0},
        {"rising spark", [&] { b->SpawnRisingSpark(6); }, 5, 0},
        {"rising mote", [&] { b->SpawnRisingMote(6); }, 7, 1},
        {"shock wave", [&] { b->SpawnShockwave(45); }, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        efx->KillAll();
        // The state is read right before the run, after KillAll, so that only the routine's own
        // draws are counted.
        const uint32_t before = RandState();
        r.run();
        EXPECT_EQ(efxtest::DrawsBetween(before, RandState()), r.draws);
        EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), r.sprites);
    }
}

TEST_F(BarrierFixture, TheScaleComesFromTheArgumentAndUnknownStatesOnlyStoreTheirNumber) {
    struct Row {
        int32_t arg;
        float scale;
    };
    // The argument is a fixed-point scale with 65536 as one: 131072 gives 2 and 32768 gives 0.5.
    // Zero stands for the plain scale of 1, not for a barrier of no size.
    for (const Row& r : {Row{0, 1.0f}, Row{65536, 1.0f}, Row{131072, 2.0f}, Row{32768, 0.5f}}) {
        BarrierOwner* owner = MakeOwner();
        // A second barrier is hung on the owner beside the one it already has, because the scale
        // is taken from the argument given when the child is created.
        auto* extra = new BossBarrier;
        ASSERT_EQ(owner->CreateChild(BossBarrier::kOwnerLayer, extra, r.arg), 0);
        EXPECT_EQ(BossBarrierProbe(*extra).GetScale(), r.scale);
        EXPECT_STREQ(extra->GetName(), "BossBarrier");
        EXPECT_EQ(BossBarrierProbe(*extra).GetOwner(), owner);
        // State 9 has no behaviour of its own: the number is kept, and three steps neither change
        // it nor fail.
        extra->SetState(9);
        owner->calls.clear();
        Step(owner, 3);
        EXPECT_EQ(BossBarrierProbe(*extra).GetState(), 9);
        owner->Kill(0);
        Frame();
    }
}

TEST_F(BarrierFixture, TheKitGivesTheImpactShellItsMotionAndTheContractingRingTwoScrolls) {
    auto* impact = dynamic_cast<SRsc_Model_Ex*>(MdlBarrierDamage);
    ASSERT_NE(impact, nullptr);
    // The formation poses it from time 100 down to 0.
    EXPECT_GE(impact->GetMotionLength(), 100.0f);
    auto* c3 = dynamic_cast<SRsc_Model_Ex*>(MdlShockwaveC3);
    ASSERT_NE(c3, nullptr);
    ASSERT_FALSE(SRsc_Model_ExProbe(*c3).Groups().empty());
    ASSERT_EQ(SRsc_Model_ExProbe(*c3).Groups()[0].count, 2);
    // Both materials must scroll, and with a step other than zero; a scroll switched on with a
    // zero step would stand still.
    for (const SGpMaterial& m : SRsc_Model_ExProbe(*c3).Groups()[0].materials) {
        EXPECT_EQ(m.scrollOn, 1);
        EXPECT_NE(m.uStep, 0.0f);
    }
    // Its shards sit on the shell at time 0 and have flown out by the motion's end.
    SGpObj_Model shell;
    ASSERT_EQ(shell.Bind(impact), 0);
    // Frame 1 is read below, so the model needs at least two frames.
    ASSERT_GT(shell.GetFrameCount(), 1);
    // Poses the shell at time t and returns how far frame 1 lies from the origin. Since the
    // formation runs the motion from 100 down to 0, the shards that fly out here are seen there
    // gathering into the shell.
    const auto out = [&](float t) {
        shell.PoseAt(impact, t, 0);
        const float* p = shell.GetFrame(1)->GetMatrix()->GetTranslation();
        return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    };
    EXPECT_LT(out(0.0f), 1.0f);
    EXPECT_GT(out(impact->GetMotionLength()), 60.0f);
}

} // namespace
