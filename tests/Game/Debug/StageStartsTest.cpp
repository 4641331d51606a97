// What each play, test and demo code starts, with the rows the debug install adds beside
// the core's own, on stand-ins for every scene class.
#include "Game/Core/StageCode.h"
#include "Game/Debug/DebugInstall.h"
#include "Game/Debug/TestStageCodes.h"
#include "tests/Game/Core/DispatchFixture.h"

#include <gtest/gtest.h>

using gametest::Created;
using gametest::StandIns;

namespace {

class StageStartsTest : public gametest::DispatchFixture {
protected:
    void Install() override { InstallDebug(); }
};

TEST_F(StageStartsTest, StageCodesStartTheStageOrTheirTestModule) {
    UseTestPlayers();
    struct Case {
        int32_t p1, p2;
        const char* name;
        uint32_t layer;
        int32_t arg;
        int32_t factory1P; // the test player's factory index, -1 none
        int32_t characterId;
    };
    // With the loader codes p2 picks the character of a pair while the factory index stays the
    // same: {302, 1} gives factory 16 and character 16 + 1 = 17.
    const Case cases[] = {
        {11, 0, "Stage01", 6, 0, -1, 0},           {51, 0, "Stage01", 6, 0, -1, 0},
        {100, 0, "StageTestHost", 6, 0, 12, 12},   {101, 0, "Stage01", 6, 0, -1, 0},
        {103, 0, "SoundTest", 5, 0, -1, 0},        {104, 0, "SoundTest", 5, 1, -1, 0},
        {118, 0, "SoundTest", 5, 2, -1, 0},        {106, 0, "ScriptTest", 5, 0, -1, 0},
        {107, 0, "PlayTest", 5, 0, -1, 0},         {113, 3, "BossEffTest", 5, 3, -1, 0},
        {115, 0, "OniTest", 6, 0, 12, 12},         {117, 0, "BossTest", 6, 0, -1, 0},
        {120, 0, "Stage01", 6, 0, 12, 12},         {125, 0, "CharSel", 6, 0, -1, 0},
        {201, 0, "StageHZako", 6, 0, -1, 0},       {206, 0, "StageHBoss", 6, 2, 0, 0},
        {300, 0, "StageTestLoader", 6, 0, 10, 10}, {300, 1, "StageTestLoader", 6, 0, 10, 11},
        {302, 1, "StageTestLoader", 6, 0, 16, 17}, {401, 0, "StageTestLoader", 6, 0, 6, 6},
        {304, 1, "StageTestLoader", 6, 0, 12, 13}, {305, 0, "StageHBoss", 6, 3, -1, 0},
        {350, 0, "StageTest", 6, 0, -1, 0},        {405, 0, "StageHBoss", 6, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1 * 10 + c.p2);
        // Removes the test player of the row before, so that a player found below comes from this
        // row's request.
        game->KillPlayer(0);
        Frame(2);
        PlayState* ps = game->GetPlayState();
        // Set to 1 beforehand, so that the zeros checked below prove that the start has cleared
        // them.
        ps->finaleRunning = ps->stageCleared = 1;
        ps->stageFrame = 500;
        const std::vector<Created> made = Take({9, c.p1, c.p2, 0, 0});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].name, c.name);
        EXPECT_EQ(made[0].layer, c.layer);
        EXPECT_EQ(made[0].arg, c.arg);
        // 101 starts the same scene as 11 and is also recorded as 11; the other codes are kept as
        // they are.
        EXPECT_EQ(ps->stageCode, c.p1 == 101 ? 11 : c.p1);
        EXPECT_EQ(ps->finaleRunning, 0);
        EXPECT_EQ(ps->stageCleared, 0);
        EXPECT_EQ(ps->factoryIndex[0], c.factory1P);
        if (c.factory1P >= 0) {
            ASSERT_NE(game->GetPlayer1(), nullptr);
            EXPECT_EQ(game->GetPlayer1()->GetStatus()->characterId, c.characterId);
        }
        EXPECT_EQ(game->GetSceneId(), 9);
    }
    game->KillPlayer(0);
}

TEST_F(StageStartsTest, CodesWithAChoiceOfVariantStartNothingForAnotherOne) {
    UseTestPlayers();
    // Variants between and outside those that exist, then a stage code and a demo code that have
    // nothing to start.
    const SceneRequest cases[] = {
        {kRequestStage, kTestBossEffect, 2, 0, 0},
        {kRequestStage, kTestBossEffect, 4, 0, 0},
        {kRequestStage, kTestBossEffect, -1, 0, 0},
        {kRequestStage, kTestBossEffect, 99, 0, 0},
        {kRequestStage, kTestLoaderVariant, 2, 0, 0},
        {kRequestStage, kTestLoaderVariant, -1, 0, 0},
        {kRequestStage, 57, 0, 0, 0},
        {kRequestDemo, kStage4, 0, 0, 0},
    };
    for (const SceneRequest& r : cases) {
        SCOPED_TRACE(r.p1 * 1000 + r.p2);
        EXPECT_TRUE(Take(r).empty());
        // A refused request must not leave a test player behind either, although test players are
        // switched on.
        EXPECT_EQ(game->GetPlayState()->factoryIndex[0], -1);
        EXPECT_EQ(game->GetPlayer1(), nullptr);
    }
}

TEST_F(StageStartsTest, CodeOneHundredTwelveQueuesTheNoticeBehindItself) {
    EXPECT_TRUE(Take({kRequestStage, kTestRestartBoot, 0, 0, 0}).empty());
    // Checked before the next frame, which takes the queued request and creates the notice.
    ASSERT_EQ(game->GetRequests().size(), 1u);
    Frame();
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0].name, "Notice");
}

TEST_F(StageStartsTest, AttractDemoSetsDemoModeAndStartsWithItsArgument) {
    UseTestPlayers();
    struct Case {
        int32_t p1;
        int32_t arg; // -1 nothing created
    };
    // The hundreds pick the argument and the rest is the stage: 131 records stage 31 and passes 1,
    // while 21 passes 0.
    for (const Case c : {Case{21, 0}, Case{131, 1}, Case{41, -1}}) {
        SCOPED_TRACE(c.p1);
        game->GetPlayState()->playMode = kPlayModeNormal;
        // A marker score: a demo that starts clears it, one that finds no scene leaves it at 77.
        // Play mode and stage code change in both cases.
        game->GetPlayRecord(1)->score = 77;
        const std::vector<Created> made = Take({10, c.p1, 0, 0, 0});
        EXPECT_EQ(game->GetPlayState()->playMode, kPlayModeDemo);
        EXPECT_EQ(game->GetPlayState()->stageCode, c.p1 % 100);
        if (c.arg < 0) {
            EXPECT_TRUE(made.empty());
            EXPECT_EQ(game->GetPlayRecord(1)->score, 77u);
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0], (Created{"StageDemo01", 6, c.arg, StandIns().frame}));
        EXPECT_EQ(game->GetPlayRecord(1)->score, 0u);
        EXPECT_EQ(game->GetPlayState()->factoryIndex[0], 0);
        game->KillPlayer(0);
    }
}

} // namespace
