// The test stages: the built-in test wave list, the loader and host starting play once and
// the host's game-over sequence back to the debug menu, the boss viewer's bosses and
// stage codes, and the effect bursts.
#include "Game/Debug/DebugScenes.h"
#include "Game/Debug/StageHBoss.h"
#include "Game/Debug/StageTest.h"
#include "Game/Debug/StageTestHost.h"
#include "Game/Debug/StageTestLoader.h"
#include "Game/Debug/StageTestWaves.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "tests/Game/Core/DebugStringProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Debug/LaunchFixture.h"
#include "tests/Game/Debug/StageHBossProbe.h"
#include "tests/Game/Debug/StageTestHostProbe.h"
#include "tests/Game/Debug/StageTestProbe.h"
#include "tests/Game/Debug/StageTestSpareProbe.h"
#include "tests/Game/Debug/TestWaveStageProbe.h"
#include "tests/Game/Stage/EnemyGenProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace debugtest;
using Strings = std::vector<std::string>;

TEST(StageTestWaves, TwentySevenWavesOfTheGivenCountsAndCodesNameTheFortyNineRecords) {
    constexpr int32_t W = EntryRecord::kWaitClear;
    // The counts add up to 308, which the total at the end compares with kStageTestSpawns; a
    // changed wave needs both edited. The codes below run in step with them, one for each wave.
    const int32_t counts[kStageTestWaves] = {7, 7, 11, 10, 11, 19, 11, 16, 4,  15, 16, 3,  4, 3,
                                             7, 4, 9,  9,  4,  3,  8,  8,  34, 6,  20, 20, 39};
    const int32_t codes[kStageTestWaves] = {W, W,  100, W, 100, 90, W,  0,   150, 250, W, 50, W, 41,
                                            W, 40, 10,  0, W,   15, 10, 180, W,   10,  W, W,  W};
    const ZakoRsc& file = StageTestWaveFile();
    ASSERT_NE(file.Def(kStageTestDefs - 1), nullptr);
    EXPECT_EQ(file.Def(kStageTestDefs), nullptr) << "exactly 49 records";
    std::set<const ZakoDef*> defs;
    // The set holds the addresses of the file's own records, so the lookup in the wave loop proves
    // that an entry points at one of these and not at an equal copy elsewhere.
    for (int32_t i = 0; i < kStageTestDefs; ++i)
        defs.insert(file.Def(i));

    const EntryRecord* list = StageTestWaveList();
    ASSERT_NE(list, ZakoRsc::EmptyEntryList());
    int32_t total = 0;
    for (int32_t w = 0; w < kStageTestWaves; ++w) {
        const EntryRecord& wave = list[w];
        EXPECT_EQ(wave.Code(), codes[w]) << w;
        ASSERT_NE(wave.Group(), nullptr) << w;
        int32_t n = 0;
        int32_t last = -1;
        // A group has no stored length and ends at the entry whose frame is kEnd. Starting last at
        // -1 lets the first entry sit on frame 0, while the strict comparison forbids two entries
        // of a wave on one frame.
        for (const GroupEntry* e = wave.Group(); e->Frame() != GroupEntry::kEnd; ++e, ++n) {
            EXPECT_GT(e->Frame(), last) << w << "/" << n;
            last = e->Frame();
            EXPECT_EQ(defs.count(e->Def()), 1u) << w << "/" << n;
        }
        EXPECT_EQ(n, counts[w]) << w;
        total += n;
    }
    EXPECT_EQ(total, kStageTestSpawns);
    // The list ends the same way, with one more record after the last wave: its code is kEnd and
    // its group is null, so a reader must check the code before it follows the group.
    EXPECT_EQ(list[kStageTestWaves].Code(), EntryRecord::kEnd);
    EXPECT_EQ(list[kStageTestWaves].Group(), nullptr);

    // Wave 0 as given: 15 frames apart, its x values, the top-edge y word, four records.
    const int32_t xs[7] = {-171, -132, -151, -142, -167, -176, -153};
    std::set<const ZakoDef*> wave0;
    for (int32_t i = 0; i < 7; ++i) {
        const GroupEntry& e = list[0].Group()[i];
        EXPECT_EQ(e.Frame(), 15 * i);
        EXPECT_EQ(e.X(), xs[i]);
        EXPECT_EQ(e.Y(), 0x30000);
        wave0.insert(e.Def());
    }
    // Seven entries share four records; the set drops the repeats.
    EXPECT_EQ(wave0.size(), 4u);
    // Wave 26: 25 frames apart from 0 to 975, 50 between 600 and 650.
    const GroupEntry* finale = list[26].Group();
    // Entries 0 to 24 give 24 * 25 = 600, the single wider gap puts entry 25 at 650, and the 13
    // entries after it reach 650 + 13 * 25 = 975.
    EXPECT_EQ(finale[0].Frame(), 0);
    EXPECT_EQ(finale[24].Frame(), 600);
    EXPECT_EQ(finale[25].Frame(), 650);
    EXPECT_EQ(finale[38].Frame(), 975);
}

class TestStage : public LaunchFixture {};

TEST_F(TestStage, TheLoaderStartsPlayOnceAndDrivesTheWavesFromItsFirstMain) {
    game->PostRequest(kRequestStage, kTestLoader + 1, 0, 0, 0); // VARO TEST
    StageTestLoader* loader = nullptr;
    // The request is not served at once, so the loader is looked for over up to four frames. It is
    // found as "StageTest", a name the host and the burst stage also go by, hence one stage at a
    // time in these tests.
    for (int32_t i = 0; i < 4 && !loader; ++i) {
        PadFrame();
        loader = Find<StageTestLoader>("StageTest");
    }
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetLayer(), uint32_t(GAME_LAYER_STAGE));
    Idle(30);
    EXPECT_EQ(TestWaveStageProbe(*loader).IsStarted(), 1u);
    EXPECT_EQ(PlayerLog(), (Strings{"CreatePlayer(0, 0, 0, 0)", "state 1", "state 2"}));
    EXPECT_GE(EnemyGenProbe(TestWaveStageProbe(*loader).GetWaves()).Steps(), 1) << "wave 0 started";
    EXPECT_EQ(game->GetPlayState()->stageRunning, 1);

    // TYPE 2 of the same row, and a character without a class: play starts without one.
    game->KillLayer(GAME_LAYER_STAGE, 0);
    // Stage and player both have to go before the second start: the old loader would answer to the
    // same name, and a player left over would hide that play can start with none.
    game->KillPlayer(0);
    Idle(2);
    PlayerLog().clear();
    game->PostRequest(kRequestStage, kTestLoader + 3, 0, 0, 0); // PLINT
    Idle(4);
    loader = Find<StageTestLoader>("StageTest");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(TestWaveStageProbe(*loader).IsStarted(), 1u);
    EXPECT_TRUE(PlayerLog().empty());
}

TEST_F(TestStage, TheHostStartsOnceKeepsItsWavesStillAndRunsItsGameOverBackToTheMenu) {
    // The select test's way in: a player first, then the host.
    game->CreatePlayer(0, 16, 17, 8);
    // The name given here differs from the one the running host is found by below, "StageTest".
    CreateProcOf(*game, GAME_LAYER_STAGE, GetSceneFactory(DebugScene::StageTestHost),
                 "StageTestHost", 0);
    Idle(20);
    auto* host = Find<StageTestHost>("StageTest");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TestWaveStageProbe(*host).IsStarted(), 1u);
    EXPECT_EQ(PlayerLog(), (Strings{"CreatePlayer(0, 16, 17, 8)", "state 1", "state 2"}));
    EXPECT_EQ(EnemyGenProbe(TestWaveStageProbe(*host).GetWaves()).Steps(), 0)
        << "the generator is never driven";

    // Setting the phase by hand replaces a real defeat. The next frame is the one that notices it
    // and leaves the counter at 0, so the idle frames after it match the counter one to one.
    game->PhaseWord() = Game::kPhaseGameOver;
    PadFrame();
    EXPECT_EQ(game->GetPhase(), 4);
    EXPECT_EQ(StageTestHostProbe(*host).GetGameOverFrame(), 0u);
    Idle(120); // the 120th END after the frame that saw the game over
    EXPECT_EQ(StageTestHostProbe(*host).GetGameOverFrame(), StageTestHost::kFadeFrame);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 120);
    Taken().clear();
    // 120 + 178 = 298, still short of the end: no request yet. The four frames after that are
    // enough for the host to leave, remove the player and ask for the menu.
    Idle(178);
    EXPECT_EQ(StageTestHostProbe(*host).GetGameOverFrame(), 298u);
    EXPECT_TRUE(Taken().empty());
    Idle(4);
    EXPECT_EQ(Find<StageTestHost>("StageTest"), nullptr);
    EXPECT_EQ(game->GetPlayer1(), nullptr);
    EXPECT_EQ(Taken(), Strings{"4/1"});
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f) << "the menu is seen";
}

TEST_F(TestStage, TheBossViewerMakesTheBossOfBitZeroAfterItsLoadsWithItsStageCode) {
    game->CreatePlayer(0, 0, 0, 0);
    // The arguments 0 to 3 cover both values of bit 1 as well, to show that it has no say in the
    // boss: 0 and 2 make Boss11 with code 11, 1 and 3 make Boss12 with code 12.
    for (int32_t arg = 0; arg < 4; ++arg) {
        Actors().clear();
        PlayerLog().clear();
        CreateProcOf(*game, GAME_LAYER_STAGE, GetSceneFactory(DebugScene::StageHBoss), "StageHBoss",
                     arg);
        // No frame has run since the viewer was created, so the boss must already exist by the end
        // of its creation.
        ASSERT_EQ(Actors().size(), 1u) << arg;
        const bool boss = arg & 1;
        EXPECT_EQ(Actors()[0].name, boss ? "Boss12" : "Boss11") << arg;
        EXPECT_EQ(Actors()[0].arg, boss ? 1 : 0) << arg;
        EXPECT_EQ(Actors()[0].stageCode, boss ? 12 : 11) << arg;
        EXPECT_FALSE(Actors()[0].loadsPending) << arg;
        Idle(3);
        auto* viewer = Find<StageHBoss>("StageHBoss");
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(StageHBossProbe(*viewer).GetStarted(), 1);
        EXPECT_EQ(PlayerLog(), (Strings{"state 1", "state 2"})) << "once: " << arg;
        // One player serves the four passes. Its state goes back to 0 so that the next viewer
        // finds it as the first one did.
        game->GetPlayer1()->GetStatus()->state = 0;
        // The text is hidden first so that the 1 read after the kill can only come from the
        // viewer's ending.
        GetDebugString()->SetShow(0);
        viewer->Kill(0);
        EXPECT_EQ(DebugStringProbe(*GetDebugString()).GetShow(), 1);
        Idle(2);
    }
    // Without a boss class the viewer goes on alone.
    ResetStageActorFactories();
    // With the factories reset, no boss can be made. The viewer must survive that and leave a
    // trace line naming the boss it wanted.
    CreateProcOf(*game, GAME_LAYER_STAGE, GetSceneFactory(DebugScene::StageHBoss), "StageHBoss", 0);
    Idle(2);
    ASSERT_NE(Find<StageHBoss>("StageHBoss"), nullptr);
    EXPECT_TRUE(Traced("Boss11 is not part of this build"));
}

TEST_F(TestStage, EachShotFiresABurstOfTwentyEightAndThePoolHoldsAHundred) {
    game->PostRequest(kRequestStage, kTestStageObjects, 0, 0, 0);
    Idle(3);
    auto* stage = Find<StageTest>("StageTest");
    ASSERT_NE(stage, nullptr);
    StageTestProbe probe(*stage);
    EXPECT_TRUE(Entered(&probe.GetBand()));
    // This frame and the 15 held ones after it give the first burst its 16 updates, the exponent
    // used for the slowing below: 10 * 0.955^16 is about 4.79.
    PadFrame({{0, kShot}});
    EXPECT_EQ(probe.BurstCount(), 28);
    for (int32_t i = 0; i < 15; ++i)
        PadFrame({{0, kShot}});
    EXPECT_EQ(probe.BurstCount(), 28) << "holding fires once";
    // After 16 updates: the centre sprite has not moved, the others slow down, all opaque.
    const auto* first = probe.GetBursts().Head();
    EXPECT_FLOAT_EQ(first->sprite->position.x, -200.0f);
    EXPECT_FLOAT_EQ(first->sprite->position.y, -200.0f);
    const auto* second = static_cast<const StageTestBurst*>(first->GetNext());
    EXPECT_NEAR(second->velocity.x, 10.0f * std::pow(0.955f, 16.0f), 1e-3);
    EXPECT_FLOAT_EQ(second->sprite->colour.w, 1.0f);
    // The 17th update is the first to lower the opacity, so this frame pins where the fade begins.
    PadFrame();
    EXPECT_LT(second->sprite->colour.w, 1.0f);
    // Three more bursts would need 4 * 28 = 112 places; 84 are taken after the third, which leaves
    // 16. A press lasts two frames, so the first burst goes from 17 updates to 23.
    Presses({kShot, kShot, kShot});
    EXPECT_EQ(probe.BurstCount(), 100) << "the fourth gets 16";
    // The first burst has had 23 updates; it ends after 316.
    Idle(316 - 23);
    EXPECT_EQ(probe.BurstCount(), 100);
    // The 317th update removes the whole first burst, 100 - 28 = 72, and leaves the later ones of
    // 28, 28 and 16.
    PadFrame();
    EXPECT_EQ(probe.BurstCount(), 72);
}

TEST_F(TestStage, TheSpareElementsFindNoSlotAndACurveFollowsItsPointsAsItFades) {
    game->PostRequest(kRequestStage, kTestStageObjects, 0, 0, 0);
    Idle(3);
    auto* stage = Find<StageTest>("StageTest");
    ASSERT_NE(stage, nullptr);
    StageTestProbe probe(*stage);
    StageTestSpareProbe spareProbe(probe.GetSpare());
    const SVec4 at(0.0f, 0.0f, 0.0f);
    // Both calls must return null and leave the pools empty, so a caller has to check the result
    // before using it.
    EXPECT_EQ(probe.GetSpare().SpawnSway(at, ExplosionSeqE01, 60.0f, -1.0f, 100), nullptr);
    EXPECT_EQ(probe.GetSpare().SpawnCurve(at, 1), nullptr);
    EXPECT_EQ(spareProbe.SwayCount() + spareProbe.CurveCount(), 0);
    // The walk and the three stubs change nothing.
    probe.GetSpare().WalkSways();
    stage->ReservedHookA();
    stage->ReservedHookB();
    EXPECT_EQ(stage->ReservedQuery(), 0);
    EXPECT_EQ(spareProbe.SwayCount() + probe.BurstCount() + probe.DriftCount(), 0);

    // Since the pool hands out no curve, one is built by hand with a sprite from the shared pool,
    // which Update needs for writing position and colour.
    StageTestCurve curve;
    curve.sprite = PrimPoolA().Alloc();
    ASSERT_NE(curve.sprite, nullptr);
    curve.points[0] = SVec4(0.0f, 0.0f, 0.0f);
    curve.points[1] = SVec4(30.0f, 0.0f, 0.0f);
    curve.points[2] = SVec4(60.0f, 0.0f, 0.0f);
    curve.points[3] = SVec4(90.0f, -90.0f, 0.0f);
    // With a life of 2 the updates run at t = 0 and t = 0.5 and the third returns false, so the
    // sprite never stands on the last point.
    curve.life = 2;
    ASSERT_TRUE(curve.Update());
    EXPECT_FLOAT_EQ(curve.sprite->position.x, 0.0f);
    EXPECT_FLOAT_EQ(curve.sprite->colour.w, 0.8f);
    // The values are those of a cubic Bezier curve, with weights 1/8, 3/8, 3/8 and 1/8 at the
    // middle: x = 11.25 + 22.5 + 11.25 = 45 and y = -90 / 8 = -11.25. The path does not pass
    // through the two inner points in general.
    ASSERT_TRUE(curve.Update()); // t = 0.5: x 45, y -11.25
    EXPECT_FLOAT_EQ(curve.sprite->position.x, 45.0f);
    EXPECT_FLOAT_EQ(curve.sprite->position.y, -11.25f);
    EXPECT_LT(curve.sprite->colour.x, 0.8f);
    EXPECT_FALSE(curve.Update()) << "ended after its life";
}

} // namespace
