#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

using gametest::Created;
using gametest::GameFixture;
using gametest::StandIns;

namespace {

class NeverLoads : public SRsc {
public:
    static constexpr uint32_t kTag = RscTag("NEV");
    void HandleInit(int32_t) override { SetResult(0); }
};
SRsc* MakeNeverLoads() {
    return new NeverLoads;
}

class SceneRequestTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseStandIns();
        StartGame();
        Drain(); // the first request (3, 3) creates the loading screen
        Made().clear();
    }
    // The dispatcher's work for one request: what it created and the scene id after it.
    std::vector<Created> Take(SceneRequest r) {
        Made().clear();
        game->PostRequest(r.id, r.p1, r.p2, r.p3, r.p4);
        Frame();
        return Made();
    }
};

using RoadTest = GameFixture;

TEST_F(RoadTest, GameStartPostsTheLoadingScreenAndTheBootChainReachesCharacterSelect) {
    // Each stand-in ends itself and posts what its screen posts.
    UseStandIns();
    auto& scripts = StandIns().scripts;
    scripts[SceneClass::NowLoading] = {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}};
    scripts[SceneClass::Notice] = {{3, 4, 0, 0, 0}};
    scripts[SceneClass::Zirel] = {{3, 1, 0, 0, 0}};
    scripts[SceneClass::Signature] = {{4, 0, 0, 0, 0}};
    scripts[SceneClass::Title] = {{5, 0, 0, 0, 0}};
    StartGame();
    ASSERT_EQ(game->GetRequests().size(), 1u);
    EXPECT_EQ(game->GetRequests()[0].id, 3);
    EXPECT_EQ(game->GetRequests()[0].p1, 3);
    Frame(12);
    ASSERT_EQ(Made().size(), 6u);
    const int32_t f = Made()[0].frame;
    const std::vector<Created> want = {
        {"NowLoading", 5, 0, f},    {"Notice", 5, 0, f + 3}, {"Zirel", 5, 0, f + 4},
        {"Signature", 5, 0, f + 5}, {"Title", 5, 0, f + 6},  {"CharSel", 5, 0, f + 7},
    };
    EXPECT_EQ(Made(), want);
    EXPECT_EQ(game->GetSceneId(), 5);
    // Only the current screen and the debug text are left on the screens layer.
    EXPECT_EQ(game->LayerChildCount(GAME_LAYER_SCREEN), 2);
    EXPECT_NE(game->FindFirstInLayer("CharSel", GAME_LAYER_SCREEN), nullptr);
    EXPECT_TRUE(Traced("common resource list: not part of this build"));
}

TEST_F(SceneRequestTest, RequestsAreTakenOnePerFrameOldestFirst) {
    game->PostRequest(7, 0, 0, 0, 0);
    game->PostRequest(13, 0, 0, 0, 0);
    game->PostRequest(11, 0, 0, 0, 0);
    Frame(3);
    const int32_t f = StandIns().frame;
    const std::vector<Created> want = {
        {"Tutorial", 5, 0, f - 2}, {"HighScore", 5, 0, f - 1}, {"StageResult", 5, 0, f}};
    EXPECT_EQ(Made(), want);
    EXPECT_EQ(game->GetSceneId(), 11);
    EXPECT_TRUE(game->GetRequests().empty());
}

TEST_F(SceneRequestTest, NothingIsTakenWhileALoadIsPending) {
    rsc.RegisterType(NeverLoads::kTag, &MakeNeverLoads);
    SRsc* pending = rsc.Create(0, NeverLoads::kTag, "\\pending", 0, 0, 0, 0);
    ASSERT_NE(pending, nullptr);
    game->PostRequest(7, 0, 0, 0, 0);
    game->PostRequest(16, 0, 0, 0, 0);
    Frame(5);
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(game->GetRequests().size(), 2u);
    pending->SetState(RSC_LOADED); // the queue lets it go at its next step
    Frame(3);
    ASSERT_EQ(Made().size(), 2u);
    EXPECT_EQ(Made()[0].name, "Tutorial");
    EXPECT_EQ(Made()[1].name, "StaffRoll");
    EXPECT_EQ(Made()[1].frame, Made()[0].frame + 1);
}

TEST_F(SceneRequestTest, RequestsThatCreateNothingStillSetTheSceneIdAndCostAFrame) {
    const SceneRequest cases[] = {
        {0, 0, 0, 0, 0},  {6, 0, 0, 0, 0},  {14, 0, 0, 0, 0},  {-1, 0, 0, 0, 0},
        {17, 0, 0, 0, 0}, {3, 2, 0, 0, 0},  {4, 2, 0, 0, 0},   {5, -1, 0, 0, 0},
        {9, 57, 0, 0, 0}, {12, 3, 0, 0, 0}, {113, 0, 0, 0, 0},
    };
    for (const SceneRequest& r : cases) {
        SCOPED_TRACE(r.id * 1000 + r.p1);
        Drain();
        game->SetSceneId(9);
        EXPECT_TRUE(Take(r).empty());
        EXPECT_EQ(game->GetSceneId(), r.id);
    }
    game->SetSceneId(9);
    EXPECT_TRUE(game->IsStageScene());
    Take({0, 0, 0, 0, 0});
    EXPECT_FALSE(game->IsStageScene());
}

TEST_F(SceneRequestTest, ScreenRequestsCreateTheirClassOnTheScreensLayer) {
    struct Case {
        SceneRequest r;
        Created want;
    };
    const Case cases[] = {
        {{3, 0, 0, 0, 0}, {"Notice", 5, 0, 0}},       {{3, 1, 0, 0, 0}, {"Signature", 5, 0, 0}},
        {{3, 3, 0, 0, 0}, {"NowLoading", 5, 0, 0}},   {{3, 4, 0, 0, 0}, {"Zirel", 5, 0, 0}},
        {{4, 0, 2, 0, 0}, {"Title", 5, 2, 0}},        {{4, 1, 7, 0, 0}, {"DebugMenu", 5, 0, 0}},
        {{5, 1, 0, 0, 0}, {"CharSel", 5, 1, 0}},      {{7, 0, 0, 0, 0}, {"Tutorial", 5, 0, 0}},
        {{8, 99, 0, 0, 0}, {"StageProlog", 5, 0, 0}}, {{11, 0, 0, 0, 0}, {"StageResult", 5, 0, 0}},
        {{13, 0, 0, 0, 0}, {"HighScore", 5, 0, 0}},   {{15, 0, 0, 0, 0}, {"StageEpilog", 5, 0, 0}},
        {{16, 0, 0, 0, 0}, {"StaffRoll", 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want.name);
        const std::vector<Created> made = Take(c.r);
        ASSERT_EQ(made.size(), 1u);
        Created want = c.want;
        want.frame = StandIns().frame;
        EXPECT_EQ(made[0], want);
    }
}

TEST_F(SceneRequestTest, StageCodesStartTheStageOrTheirTestModule) {
    UseTestPlayers();
    struct Case {
        int32_t p1, p2;
        const char* name;
        uint32_t layer;
        int32_t arg;
        int32_t factory1P; // the test player's factory index, -1 none
        int32_t characterId;
    };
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
        game->KillPlayer(0);
        Frame(2);
        PlayState* ps = game->GetPlayState();
        ps->finaleRunning = ps->stageCleared = 1;
        ps->stageFrame = 500;
        const std::vector<Created> made = Take({9, c.p1, c.p2, 0, 0});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].name, c.name);
        EXPECT_EQ(made[0].layer, c.layer);
        EXPECT_EQ(made[0].arg, c.arg);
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

TEST_F(SceneRequestTest, CodesWithAChoiceOfVariantStartNothingForAnotherOne) {
    UseTestPlayers();
    const SceneRequest cases[] = {
        {9, 113, 2, 0, 0}, {9, 113, 4, 0, 0},  {9, 113, -1, 0, 0}, {9, 113, 99, 0, 0},
        {9, 304, 2, 0, 0}, {9, 304, -1, 0, 0}, {9, 57, 0, 0, 0},   {10, 41, 0, 0, 0},
    };
    for (const SceneRequest& r : cases) {
        SCOPED_TRACE(r.p1 * 1000 + r.p2);
        EXPECT_TRUE(Take(r).empty());
        EXPECT_EQ(game->GetPlayState()->factoryIndex[0], -1);
        EXPECT_EQ(game->GetPlayer1(), nullptr);
    }
}

TEST_F(SceneRequestTest, CodeOneHundredTwelveQueuesTheNoticeBehindItself) {
    EXPECT_TRUE(Take({9, 112, 0, 0, 0}).empty());
    ASSERT_EQ(game->GetRequests().size(), 1u);
    Frame();
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0].name, "Notice");
}

TEST_F(SceneRequestTest, AttractDemoSetsDemoModeAndStartsWithItsArgument) {
    UseTestPlayers();
    struct Case {
        int32_t p1;
        int32_t arg; // -1 nothing created
    };
    for (const Case c : {Case{21, 0}, Case{131, 1}, Case{41, -1}}) {
        SCOPED_TRACE(c.p1);
        game->GetPlayState()->playMode = kPlayModeNormal;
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

TEST_F(SceneRequestTest, GameResultRequestQueuesTwoEmptyRequestsBehindTheQueue) {
    int32_t clears = 0, continuesKilled = 0;
    static int32_t* s_clears;
    static int32_t* s_kills;
    s_clears = &clears;
    s_kills = &continuesKilled;
    Links<CoreLinks>().clearStage = [](Game&) { ++*s_clears; };
    Links<HudLinks>().killContinue = [] { ++*s_kills; };
    game->PostRequest(12, 2, 0, 0, 0);
    game->PostRequest(13, 0, 0, 0, 0);
    Frame();
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0].name, "Taiken");
    EXPECT_EQ(game->GetPlayState()->stageCleared, 1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(continuesKilled, 1);
    ASSERT_EQ(game->GetRequests().size(), 3u);
    EXPECT_EQ(game->GetRequests()[0].id, 13);
    EXPECT_EQ(game->GetRequests()[1].id, 0);
    EXPECT_EQ(game->GetRequests()[2].id, 0);

    game->PostRequest(12, 0, 0, 0, 0);
    Drain();
    EXPECT_EQ(Made().back(), (Created{"GameResult", 5, 0, StandIns().frame - 2}));
    EXPECT_EQ(game->GetPlayState()->stageCleared, 0);
}

TEST_F(SceneRequestTest, ResidentsRequestClearsTheScreensLayerAndAddsTheDebugText) {
    static int32_t s_residents;
    s_residents = 0;
    Links<RootLinks>().addResidents = [](Game&) { ++s_residents; };
    Take({7, 0, 0, 0, 0});                                  // a screen without a script stays
    ASSERT_EQ(game->LayerChildCount(GAME_LAYER_SCREEN), 2); // loading screen and tutorial
    game->GetPlayRecord(0)->score = 5;
    Take({2, 0, 0, 0, 0});
    EXPECT_EQ(s_residents, 1);
    EXPECT_EQ(game->GetPlayRecord(0)->score, 0u);
    Frame(2); // the killed screens are disposed on the second pass
    EXPECT_EQ(game->LayerChildCount(GAME_LAYER_SCREEN), 1);
    EXPECT_EQ(game->FindFirstInLayer("DebugString", GAME_LAYER_SCREEN), GetDebugString());
    EXPECT_EQ(GetDebugString()->GetLineCount(), 0);
}

TEST_F(SceneRequestTest, ClassesNotInTheBuildCreateNothingAndSaySo) {
    SetSceneFactory(SceneClass::Title, nullptr);
    EXPECT_TRUE(Take({4, 0, 0, 0, 0}).empty());
    EXPECT_TRUE(Traced("Title is not part of this build"));
    EXPECT_EQ(game->GetSceneId(), 4);
}

TEST_F(SceneRequestTest, CommonLoadHandsBothListsToTheResourceManager) {
    static SRsc* s_slots[3];
    static const SRscEntry kCommon[] = {{&s_slots[0], RscTag("ZAK"), "\\Enemy\\zako01"},
                                        {&s_slots[1], RscTag("HGA"), "\\common\\k3_eventdemo"},
                                        {}};
    static const SRscEntry kParams[] = {{&s_slots[2], RscTag("MES"), "\\mes\\none"}, {}};
    static int32_t s_mode;
    s_mode = -1;
    Links<PlayerLinks>().commonResources = kCommon;
    Links<PlayerLinks>().commonParamsAndSounds = kParams;
    Links<CoreLinks>().applyGameMode = [](Game&, int32_t mode) { s_mode = mode; };
    game->GetSettings()->gameMode = 1;
    game->PostRequest(1, 0, 0, 0, 0);
    game->PostRequest(7, 0, 0, 0, 0);
    Frame();
    EXPECT_EQ(s_mode, 1);
    for (SRsc* slot : s_slots)
        ASSERT_NE(slot, nullptr);
    EXPECT_EQ(s_slots[0]->GetType(), RscTag("ZAK"));
    EXPECT_EQ(rsc.PendingCount(), 3);
    // Without their readers the resources fail and leave the queue, so the next request
    // is taken once the queue is empty.
    for (int32_t i = 0; i < 10 && Made().empty(); ++i)
        Frame();
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0].name, "Tutorial");
    EXPECT_EQ(rsc.PendingCount(), 0);
}

} // namespace
