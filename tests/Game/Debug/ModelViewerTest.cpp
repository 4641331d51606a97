// The model viewers on the kit's data: the barrier test's reveal, pulses, pause and the
// turning copies of mode 4, the flash mode's sprite and rays and their release, and the
// enemy viewer's menus, waves, guides, scales and size box.
#include "Game/Debug/BossEffTest.h"
#include "Game/Debug/ModelTest.h"
#include "Game/Debug/RingFlashEffect.h"
#include "Game/Debug/StageBare.h"
#include "Game/Debug/StageHZako.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "tests/Game/Debug/BossEffTestProbe.h"
#include "tests/Game/Debug/ModelTestProbe.h"
#include "tests/Game/Debug/StageBareProbe.h"
#include "tests/Game/Debug/StageHZakoProbe.h"
#include "tests/Game/Debug/ViewerFixture.h"
#include "tests/Game/Stage/EnemyGenProbe.h"
#include "tests/Vrek/Graphic/SGpMotionTimeProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace viewertest;

// Drives the debug viewers frame by frame with pad input and checks what they did through probes
// on their private state and through the entries of the draw list. The helpers open a viewer and
// run frames until its running step is reached, so the frame counts in the tests start from a
// built viewer. A helper can return null after a failed expectation, which is why its callers
// assert the pointer before they make a probe. Objects that a test creates by hand are killed at
// its end, with one more frame to take them away.
class Viewers : public ViewerFixture {
protected:
    // Both the object and the priority must match: an object entered at another priority counts as
    // not entered.
    bool EnteredAt(const SGpObj* obj, int32_t prio) const {
        for (const auto& [p, o] : list.entries)
            if (o == obj && p == prio) return true;
        return false;
    }
    BossEffTest* Barrier(int32_t mode) {
        BossEffTest* t = nullptr;
        // These modes have a stage code variant and open the way a player would reach them. The
        // stage code starts nothing for 2 and 4, so the copies mode goes through the other branch.
        if (mode == 0 || mode == 1 || mode == 3) {
            t = Open<BossEffTest>(kTestBossEffect, mode, "BossEffTest");
        } else {
            // Created straight on the screen layer, with the mode as its argument, then looked up
            // by name because the creation result is not used here.
            CreateProcOf(*game, GAME_LAYER_SCREEN, &CreateSceneOf<BossEffTest>, "BossEffTest",
                         mode);
            t = Find<BossEffTest>("BossEffTest");
        }
        EXPECT_NE(t, nullptr);
        // The checks in this helper are EXPECT ones because gtest's ASSERT macros need a function
        // that returns void. The null test keeps the probe from binding to nothing.
        if (t) {
            EXPECT_TRUE(
                RunUntil([&] { return BossEffTestProbe(*t).GetStep() == BossEffTest::kRunning; }));
        }
        return t;
    }
    StageHZako* Zako() {
        StageHZako* z = Open<StageHZako>(kTestZako, 0, "StageHZako");
        EXPECT_NE(z, nullptr);
        if (z) {
            // Pad input is sent after step 1 is reached, so no press is spent on a viewer that is
            // still loading.
            EXPECT_TRUE(RunUntil([&] { return StageHZakoProbe(*z).GetStep() == 1; }));
        }
        return z;
    }
};

TEST_F(Viewers, BarrierPiecesComeEveryFourFramesAndPulseOnAnEightyFrameCycle) {
    BossEffTest* t = Barrier(BossEffTest::kBarrier);
    ASSERT_NE(t, nullptr);
    BossEffTestProbe probe(*t);
    EXPECT_EQ(probe.GetCounter(), 0); // built; the reveal starts on the next frame
    std::vector<int32_t> counts;
    std::vector<float> pulse;
    // 200 frames hold two whole pulse cycles of 80 and let the reveal, which ends at frame 81,
    // settle.
    for (int32_t i = 0; i < 200; ++i) {
        Frame();
        counts.push_back(probe.GetCounter());
        pulse.push_back(probe.BarrierBlend(0).GetFactor());
    }
    // Index i is frame i + 1, and the count there is 1 + i / 4 up to 21. So index 3 still gives 1,
    // index 4 gives 2, index 79 gives 1 + 19 = 20 and index 80 gives 21, where it stays.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[3], 1);
    EXPECT_EQ(counts[4], 2);
    EXPECT_EQ(counts[8], 3);
    EXPECT_EQ(counts[79], 20);
    EXPECT_EQ(counts[80], 21);
    EXPECT_EQ(counts.back(), 21);
    EXPECT_EQ(probe.IsGrowing(), 0);
    // Compares indices 0 to 79 with 80 to 159, so the cycle has to repeat from the very first
    // frame, while the reveal is still going on.
    for (size_t i = 0; i < 80; ++i)
        EXPECT_FLOAT_EQ(pulse[i], pulse[i + 80]) << i;
    EXPECT_FLOAT_EQ(*std::max_element(pulse.begin(), pulse.end()), 0.8f);
    EXPECT_FLOAT_EQ(*std::min_element(pulse.begin(), pulse.end()), 0.0f);
    // Index 20 is the last of the 21 pieces.
    EXPECT_EQ(probe.BarrierBlend(20).GetMode(), kGpBlendAdditiveByFactor);
    EXPECT_TRUE(EnteredAt(&probe.FrameC(), 19));
    EXPECT_TRUE(EnteredAt(&probe.FrameA(), 19));
    // 200 frames into a loop of 32 leave 200 - 6 * 32 = 8.
    EXPECT_FLOAT_EQ(probe.GetBossTime(), float(200 % 32)); // a 32-frame loop
}

TEST_F(Viewers, StartPausesTheBarrierTestsMainButNotItsControlsOrDrawing) {
    BossEffTest* t = Barrier(BossEffTest::kBarrier);
    ASSERT_NE(t, nullptr);
    BossEffTestProbe probe(*t);
    Frame();
    Press(kStart);
    ASSERT_EQ(probe.IsPaused(), 1);
    // Read after the pause has taken hold, since the frames before it may still move both values.
    const int32_t counter = probe.GetCounter();
    const float blend = probe.BarrierBlend(0).GetFactor();
    Hold({{0, kRight}}, 10);
    EXPECT_EQ(probe.GetCounter(), counter);
    EXPECT_EQ(probe.BarrierBlend(0).GetFactor(), blend);
    // Ten frames at 0.02 each. The turn lands on z because Z is the axis chosen at the start.
    EXPECT_NEAR(probe.Controls().angles.z, 0.2f, 1e-4f); // the controls still work
    EXPECT_TRUE(EnteredAt(&probe.FrameA(), 19));
    Press(kShot);
    EXPECT_EQ(probe.Controls().axis, 0); // Z -> X
    Press(kBomb);
    // Bomb clears the angles but leaves the chosen axis at X.
    EXPECT_EQ(probe.Controls().angles.z, 0.0f);
    EXPECT_EQ(probe.Controls().axis, 0);
    Press(kStart);
    // A piece comes every four frames, so five frames without input must bring at least one more.
    Hold({}, 5);
    EXPECT_GT(probe.GetCounter(), counter);
    Press(kC);
    Frame();
    EXPECT_EQ(Find<BossEffTest>("BossEffTest"), nullptr);
}

TEST_F(Viewers, DamageModePulsesItsAdditiveBlendAndPlaysTheMotionBackwards) {
    BossEffTest* t = Barrier(BossEffTest::kDamage);
    ASSERT_NE(t, nullptr);
    BossEffTestProbe probe(*t);
    EXPECT_EQ(probe.BlendA().GetMode(), kGpBlendAdditiveByFactor);
    // Each starts at the far end of the range, so the first frame replaces both.
    float lowest = 1.0f, highest = 0.0f;
    for (int32_t i = 0; i < 120; ++i) {
        Frame();
        lowest = std::min(lowest, probe.BlendA().GetFactor());
        highest = std::max(highest, probe.BlendA().GetFactor());
    }
    // The tolerance is wide because whole frames may step past the exact peak of the pulse.
    EXPECT_NEAR(highest, 0.8f, 0.01f);
    EXPECT_NEAR(lowest, 0.2f, 0.01f);
    EXPECT_GT(SGpMotionTimeProbe(probe.ClockA()).GetLength(), 0.0f);
    EXPECT_TRUE(EnteredAt(&probe.FrameA(), 19));
}

TEST_F(Viewers, CopiesModeTurnsInDrawWhilePausedAtAForcedZoomOfTwo) {
    BossEffTest* t = Barrier(BossEffTest::kCopies);
    ASSERT_NE(t, nullptr);
    BossEffTestProbe probe(*t);
    Press(kStart);
    ASSERT_EQ(probe.IsPaused(), 1);
    // Taken after the pause, so that the differences below hold just the ten frames of kUp.
    const float x = probe.Controls().angles.x, bx = probe.SecondAngles().x;
    Hold({{0, kUp}}, 10);
    // The two sets of angles turn at different speeds: 0.04 and 0.09 after ten frames.
    EXPECT_NEAR(probe.Controls().angles.x - x, 10 * 0.004f, 1e-4f);
    EXPECT_NEAR(probe.SecondAngles().x - bx, 10 * 0.009f, 1e-4f);
    const float* row0 = probe.FrameA().GetMatrix()->At(0, 0);
    // Turning keeps the length of a matrix row, so the length of row 0 is the zoom alone, whatever
    // the angles are by now.
    EXPECT_NEAR(std::sqrt(row0[0] * row0[0] + row0[1] * row0[1] + row0[2] * row0[2]), 2.0f, 1e-4f);
    EXPECT_TRUE(EnteredAt(&probe.FrameA(), 15));
    EXPECT_TRUE(EnteredAt(&probe.FrameB(), 15));
}

TEST_F(Viewers, FlashModeReleasesItsSpriteAndRaysWhenItGoes) {
    SGpSpriteBatch* batch = game->GetSpriteBatch(16);
    // Counted before the viewer opens, so requests that others hold in this batch do not disturb
    // the check for a leak at the end.
    const int32_t before = batch->GetRequests()->GetCount();
    BossEffTest* t = Barrier(BossEffTest::kFlash);
    ASSERT_NE(t, nullptr);
    BossEffTestProbe probe(*t);
    ASSERT_NE(probe.FlashSprite(), nullptr);
    ASSERT_NE(probe.Rays(), nullptr);
    EXPECT_EQ(batch->GetRequests()->GetCount(), before + 1);
    Frame();
    EXPECT_NE(probe.FlashSprite()->cell, nullptr);
    Press(kC);
    Frame(), Frame();
    EXPECT_EQ(Find<BossEffTest>("BossEffTest"), nullptr);
    EXPECT_EQ(batch->GetRequests()->GetCount(), before);
}

TEST_F(Viewers, EnemyViewerKeepsTheCursorShowsGuidesAndScalesOnTheRepeat) {
    StageHZako* z = Zako();
    ASSERT_NE(z, nullptr);
    StageHZakoProbe probe(*z);
    Press(kDown);
    Press(kShot);
    // The second row of the main menu opens the view, and the cursor is carried over instead of
    // going back to 0. That is why type 1 is the one shown.
    ASSERT_EQ(probe.GetMode(), StageHZako::kView);
    EXPECT_EQ(probe.GetCursor(), 1); // "ZAKO 02" first
    Frame();
    EXPECT_TRUE(EnteredAt(&probe.TypeFrame(1), 19));
    const SGpObj_PrimLineFlat& g = probe.Guides();
    EXPECT_TRUE(EnteredAt(&g, 1));
    // The start points of the four lines, held in vertices 0, 2, 4 and 6. The line at index 2
    // starts at vertex 4, at (-240, -32).
    const float guides[4][2] = {{-32, -320}, {32, -320}, {-240, -32}, {-240, 32}};
    for (int32_t l = 0; l < 4; ++l) {
        ASSERT_NE(g.GetVertex(2 * l), nullptr);
        EXPECT_EQ(g.GetVertex(2 * l)->x, guides[l][0]) << l;
        EXPECT_EQ(g.GetVertex(2 * l)->y, guides[l][1]) << l;
    }
    Press(kRight);
    EXPECT_NEAR(probe.GetScale(1), 1.01f, 1e-5f); // a tap: once
    // Holding does not step on each frame: 13 steps come out of it, so the scale ends at 1.14 and
    // not at the 1.31 that 30 steps would give.
    Hold({{0, kRight}}, 30);
    Frame();
    // Again after the repeat delay.
    EXPECT_NEAR(probe.GetScale(1), 1.01f + 13 * 0.01f, 1e-4f);

    // The size box on the pad of slot 4 while its C is held.
    Frame({{4, kC}, {4, kRight}, {4, kUp}});
    EXPECT_EQ(probe.IsSizing(), 1);
    EXPECT_EQ(probe.GetBoxHalfWidth(), 1.0f);
    EXPECT_EQ(probe.GetBoxHalfHeight(), 1.0f);
    Frame(); // drawn on the next frame, which lets go of C
    EXPECT_TRUE(EnteredAt(&probe.SizeBox(), 2));
    EXPECT_EQ(probe.IsSizing(), 0);

    // ZAKO LOCAL turns the same type by 10 degrees and returns to it.
    Press(kShot);
    ASSERT_EQ(probe.IsLocal(), 1);
    Press(kRight);
    // Angles are in whole turns: 10 / 360 = 0.0277778.
    EXPECT_NEAR(probe.GetAngles(1).x, 0.027777778f, 1e-6f);
    for (int32_t i = 0; i < 3; ++i)
        Press(kDown);
    Press(kShot);
    EXPECT_EQ(probe.IsLocal(), 0);
    EXPECT_EQ(probe.GetCursor(), 1);

    // EXIT of ZAKO VIEW: nothing of a type drawn, back to the main menu.
    Press(kUp);
    Press(kUp);
    // Up from row 1 goes to 0 and then wraps to the last row, 15.
    EXPECT_EQ(probe.GetCursor(), 15);
    EXPECT_FALSE(EnteredAt(&probe.Guides(), 1));
    Press(kShot);
    EXPECT_EQ(probe.GetMode(), StageHZako::kMainMenu);
}

TEST_F(Viewers, EnemyViewerPlaysAListOfAFileAndLeavesAfterSixtyFramesOfBomb) {
    StageHZako* z = Zako();
    ASSERT_NE(z, nullptr);
    StageHZakoProbe probe(*z);
    Press(kShot); // ZAKO LOAD
    ASSERT_EQ(probe.GetMode(), StageHZako::kLoad);
    Press(kUp);
    Press(kUp); // "STAGE51 EASY", row 19
    // The cursor came in at 0, so the first press wraps to row 20, the EXIT row, and the second
    // goes to 19.
    EXPECT_EQ(probe.GetCursor(), 19);
    // A single frame, so that the wave cursor can be read below while it still stands on the first
    // entry.
    Frame({{0, kShot}});
    ASSERT_EQ(probe.IsPlaying(), 1);
    // Row 19 = 2 * 9 + 1 stands for list 1 of file 9.
    const auto* file = static_cast<const ZakoRsc*>(StageHZako::s_files[9]);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetName(), std::string("\\ZR\\stage5e"));
    // Without this, the next check would also pass for a file that has no such list.
    EXPECT_NE(file->GetEntryList(1), ZakoRsc::EmptyEntryList());
    EXPECT_EQ(EnemyGenProbe(probe.Waves()).Cursor(), file->GetEntryList(1));
    Hold({{0, kBomb}}, 61); // counts 0..60: not over 60 yet
    EXPECT_EQ(probe.IsPlaying(), 1);
    // The 62nd frame of bomb brings the count to 61, the first value over 60.
    Frame({{0, kBomb}});
    EXPECT_EQ(probe.IsPlaying(), 0);
    EXPECT_EQ(probe.GetMode(), StageHZako::kLoad);
    EXPECT_EQ(probe.GetCursor(), 0);
    // EXIT leaves for the debug menu.
    Press(kUp);
    Press(kShot);
    // EXIT of the load list goes back to the main menu, whose own exit is two rows down.
    Press(kDown);
    Press(kDown);
    Press(kShot);
    Hold({}, 3);
    EXPECT_EQ(Find<StageHZako>("StageHZako"), nullptr);
}

TEST_F(Viewers, TheUnstartedModelViewerLoadsWhatIsMissingSpinsAndMovesOnPad1) {
    // A model the play-screen lists loaded already, and the stage object they do not.
    auto* known = new ModelTest("\\Enemy\\mini_1\\k3_z00", 19, {0, 0, 0}, 1, 0);
    ModelTestProbe knownProbe(*known);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_SCREEN, known, 0), 0);
    // Null here means that the viewer found its resources already loaded and created none of its
    // own.
    EXPECT_EQ(knownProbe.CreatedImage(), nullptr);
    EXPECT_EQ(knownProbe.CreatedModel(), nullptr);
    auto* fresh = new ModelTest("\\Stage\\1\\Obj\\st1_wac_b", 18, {0, 655, 0}, 4, 65536);
    ModelTestProbe freshProbe(*fresh);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_SCREEN, fresh, 0), 0);
    // Asserted first, because two null pointers would pass the comparison that follows.
    ASSERT_NE(freshProbe.CreatedModel(), nullptr);
    EXPECT_EQ(freshProbe.CreatedModel(), freshProbe.Model());
    ASSERT_TRUE(RunUntil([&] { return freshProbe.GetState() == 1 && knownProbe.GetState() == 1; }));
    // Pad index 1 moves both viewers. Five frames at 2 units each give 10 on each axis, with up
    // counting as negative y.
    Hold({{1, kRight}, {1, kUp}, {1, kShot}}, 5);
    EXPECT_FLOAT_EQ(freshProbe.Position()[0], 10.0f);
    EXPECT_FLOAT_EQ(freshProbe.Position()[1], -10.0f);
    EXPECT_FLOAT_EQ(freshProbe.Position()[2], 10.0f);
    EXPECT_GT(freshProbe.SpinAngles()[1], 0);
    // 18 and 19 are the priorities given to the two constructors.
    EXPECT_TRUE(EnteredAt(&freshProbe.Instance(), 18));
    EXPECT_TRUE(EnteredAt(&knownProbe.Instance(), 19));
    known->Kill(0);
    fresh->Kill(0);
    Frame();
}

TEST_F(Viewers, TheBareStageStartsPlayOnceNothingIsPending) {
    auto* bare = new StageBare;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, bare, 0), 0);
    EXPECT_EQ(StageBareProbe(*bare).GetLoadCounter(), 0);
    EXPECT_TRUE(RunUntil([&] { return StageBareProbe(*bare).GetLoadCounter() == 1; }, 3));
    // Further frames must leave the counter at 1: play starts once, not again on each frame with
    // nothing pending.
    Hold({}, 3);
    EXPECT_EQ(StageBareProbe(*bare).GetLoadCounter(), 1);
    bare->Kill(0);
    Frame();
}

} // namespace
