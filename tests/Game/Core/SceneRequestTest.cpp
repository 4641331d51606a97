#include "Game/Core/CommonLoadCalls.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/StageStart.h"
#include "tests/Game/Core/DebugStringProbe.h"
#include "tests/Game/Core/DispatchFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <gtest/gtest.h>

#include <array>

using gametest::Created;
using gametest::GameFixture;
using gametest::StandIns;
using gametest::TraceLog;

namespace {

// A resource that stays pending: its init step reports 0 each time, so it holds the load queue
// until a test sets its state by hand.
class NeverLoads : public SRsc {
public:
    static constexpr uint32_t kTag = RscTag("NEV");
    void HandleInit(int32_t) override { SetResult(0); }
};
SRsc* MakeNeverLoads() {
    return new NeverLoads;
}

using SceneRequestTest = gametest::DispatchFixture;
using RoadTest = GameFixture;

TEST_F(RoadTest, GameStartPostsTheLoadingScreenAndTheBootChainReachesCharacterSelect) {
    // Each stand-in ends itself and posts what its screen posts.
    UseStandIns();
    auto& scripts = StandIns().scripts;
    scripts[SceneClass::NowLoading] = {{kRequestCommonLoad, 0, 0, 0, 0},
                                       {kRequestResidents, 0, 0, 0, 0},
                                       {kRequestBoot, kBootNotice, 0, 0, 0}};
    scripts[SceneClass::Notice] = {{kRequestBoot, kBootZirel, 0, 0, 0}};
    scripts[SceneClass::Zirel] = {{kRequestBoot, kBootSignature, 0, 0, 0}};
    scripts[SceneClass::Signature] = {{kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0}};
    scripts[SceneClass::Title] = {{kRequestCharSel, kCharSelModeSelect, 0, 0, 0}};
    StartGame();
    // Starting the game only queues the request for the loading screen. Nothing is created until a
    // frame runs.
    ASSERT_EQ(game->GetRequests().size(), 1u);
    EXPECT_EQ(game->GetRequests()[0].id, 3);
    EXPECT_EQ(game->GetRequests()[0].p1, 3);
    // Eight frames are enough for the chain, from f to f + 7. The rest show that nothing further
    // is created.
    Frame(12);
    ASSERT_EQ(Made().size(), 6u);
    const int32_t f = Made()[0].frame;
    // The loading screen posts three requests. Common load and residents use up f + 1 and f + 2
    // without creating a screen, so Notice comes at f + 3. From there each screen posts one
    // request, which is taken in the next frame.
    const std::vector<Created> want = {
        {"NowLoading", 5, 0, f},    {"Notice", 5, 0, f + 3}, {"Zirel", 5, 0, f + 4},
        {"Signature", 5, 0, f + 5}, {"Title", 5, 0, f + 6},  {"CharSel", 5, 0, f + 7},
    };
    EXPECT_EQ(Made(), want);
    EXPECT_EQ(game->GetSceneId(), 5);
    // Only the current screen and the debug text are left on the screens layer.
    EXPECT_EQ(game->LayerChildCount(GAME_LAYER_SCREEN), 2);
    EXPECT_NE(game->FindFirstInLayer("CharSel", GAME_LAYER_SCREEN), nullptr);
}

TEST_F(SceneRequestTest, RequestsAreTakenOnePerFrameOldestFirst) {
    game->PostRequest(kRequestTutorial, 0, 0, 0, 0);
    game->PostRequest(kRequestHighScore, 0, 0, 0, 0);
    game->PostRequest(kRequestStageResult, 0, 0, 0, 0);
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
    game->PostRequest(kRequestTutorial, 0, 0, 0, 0);
    game->PostRequest(kRequestStaffRoll, 0, 0, 0, 0);
    // Five frames would be plenty for two requests, so both still being queued shows that the
    // pending load alone holds them back.
    Frame(5);
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(game->GetRequests().size(), 2u);
    pending->SetState(RSC_LOADED); // the queue lets it go at its next step
    Frame(3);
    ASSERT_EQ(Made().size(), 2u);
    EXPECT_EQ(Made()[0].name, "Tutorial");
    EXPECT_EQ(Made()[1].name, "StaffRoll");
    // The held requests are not taken together once the load is gone: they still go one per frame.
    EXPECT_EQ(Made()[1].frame, Made()[0].frame + 1);
}

TEST_F(SceneRequestTest, RequestsThatCreateNothingStillSetTheSceneIdAndCostAFrame) {
    // The list mixes ids that create nothing, ids outside the known range such as -1 and 113, and
    // known ids whose p1 selects nothing.
    const SceneRequest cases[] = {
        {kRequestEmpty, 0, 0, 0, 0},
        {6, 0, 0, 0, 0},
        {14, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
        {17, 0, 0, 0, 0},
        {kRequestBoot, 2, 0, 0, 0},
        {kRequestTitle, 2, 0, 0, 0},
        {kRequestCharSel, -1, 0, 0, 0},
        {kRequestStage, 57, 0, 0, 0},
        {kRequestGameEnd, 3, 0, 0, 0},
        {113, 0, 0, 0, 0},
    };
    for (const SceneRequest& r : cases) {
        // Puts id and p1 into one number for the failure message: id 4 with p1 2 prints as 4002.
        SCOPED_TRACE(r.id * 1000 + r.p1);
        // The queue is emptied first, so that the request of this case is the next one taken. The
        // scene id is then set to 9, which none of the earlier steps may leave in place unnoticed.
        Drain();
        game->SetSceneId(9);
        EXPECT_TRUE(Take(r).empty());
        EXPECT_EQ(game->GetSceneId(), r.id);
    }
    // Scene id 9 counts as a stage, and an empty request is enough to end that state because it
    // sets the id to 0.
    game->SetSceneId(9);
    EXPECT_TRUE(game->IsStageScene());
    Take({kRequestEmpty, 0, 0, 0, 0});
    EXPECT_FALSE(game->IsStageScene());
}

TEST_F(SceneRequestTest, ScreenRequestsCreateTheirClassOnTheScreensLayer) {
    struct Case {
        SceneRequest r;
        Created want;
    };
    // The expected values are name, layer, argument and frame. Title gets its entry as the
    // argument, but the 7 sent to the debug menu and the 99 sent to the prolog do not arrive. The
    // frame is left at 0 here and filled in after the request is taken.
    const Case cases[] = {
        {{kRequestBoot, kBootNotice, 0, 0, 0}, {"Notice", 5, 0, 0}},
        {{kRequestBoot, kBootSignature, 0, 0, 0}, {"Signature", 5, 0, 0}},
        {{kRequestBoot, kBootNowLoading, 0, 0, 0}, {"NowLoading", 5, 0, 0}},
        {{kRequestBoot, kBootZirel, 0, 0, 0}, {"Zirel", 5, 0, 0}},
        {{kRequestTitle, kTitleScreen, kTitleEntryPracticeRetry, 0, 0}, {"Title", 5, 2, 0}},
        {{kRequestTitle, kTitleDebugMenu, 7, 0, 0}, {"DebugMenu", 5, 0, 0}},
        {{kRequestCharSel, kCharSelCharacters, 0, 0, 0}, {"CharSel", 5, 1, 0}},
        {{kRequestTutorial, 0, 0, 0, 0}, {"Tutorial", 5, 0, 0}},
        {{kRequestProlog, 99, 0, 0, 0}, {"StageProlog", 5, 0, 0}},
        {{kRequestStageResult, 0, 0, 0, 0}, {"StageResult", 5, 0, 0}},
        {{kRequestHighScore, 0, 0, 0, 0}, {"HighScore", 5, 0, 0}},
        {{kRequestEpilog, 0, 0, 0, 0}, {"StageEpilog", 5, 0, 0}},
        {{kRequestStaffRoll, 0, 0, 0, 0}, {"StaffRoll", 5, 0, 0}},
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

TEST_F(SceneRequestTest, GameResultRequestQueuesTwoEmptyRequestsBehindTheQueue) {
    int32_t clears = 0, continuesKilled = 0;
    // The lambdas below capture nothing, so they reach the locals through static pointers. These
    // are set again on each run because the locals may then have other addresses.
    static int32_t* s_clears;
    static int32_t* s_kills;
    s_clears = &clears;
    s_kills = &continuesKilled;
    // The stage clear kills both sides' shots (side 2).
    Links<PlayerLinks>().killPlayerShots = [](int32_t side) { *s_clears += side == 2; };
    Seams<HudCalls>().killContinue = [] { ++*s_kills; };
    // The high score request is posted before the first one is taken, to show that the two empty
    // requests go to the back of the queue and not in front of it.
    game->PostRequest(kRequestGameEnd, kGameEndTaiken, 0, 0, 0);
    game->PostRequest(kRequestHighScore, 0, 0, 0, 0);
    Frame();
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0].name, "Taiken");
    EXPECT_EQ(game->GetPlayState()->stageCleared, 1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(continuesKilled, 1);
    // What is left is the high score request with id 13, then the two empty ones.
    ASSERT_EQ(game->GetRequests().size(), 3u);
    EXPECT_EQ(game->GetRequests()[0].id, 13);
    EXPECT_EQ(game->GetRequests()[1].id, 0);
    EXPECT_EQ(game->GetRequests()[2].id, 0);

    game->PostRequest(kRequestGameEnd, kGameEndResult, 0, 0, 0);
    Drain();
    // Two empty requests follow the result as well, and each costs a frame before the queue is
    // empty. The result screen was therefore made two frames before the current one.
    EXPECT_EQ(Made().back(), (Created{"GameResult", 5, 0, StandIns().frame - 2}));
    EXPECT_EQ(game->GetPlayState()->stageCleared, 0);
}

TEST_F(SceneRequestTest, ResidentsRequestClearsTheScreensLayerAndAddsTheDebugText) {
    static int32_t s_residents;
    // A static keeps its value between runs in one process, so it is cleared here and not only
    // where it is declared.
    s_residents = 0;
    Links<RootLinks>().addResidents = [](Game&) { ++s_residents; };
    Take({kRequestTutorial, 0, 0, 0, 0});                   // a screen without a script stays
    ASSERT_EQ(game->LayerChildCount(GAME_LAYER_SCREEN), 2); // loading screen and tutorial
    // A score other than 0 makes the reset of the play record visible.
    game->GetPlayRecord(0)->score = 5;
    Take({kRequestResidents, 0, 0, 0, 0});
    EXPECT_EQ(s_residents, 1);
    EXPECT_EQ(game->GetPlayRecord(0)->score, 0u);
    Frame(2); // the killed screens are disposed on the second pass
    EXPECT_EQ(game->LayerChildCount(GAME_LAYER_SCREEN), 1);
    EXPECT_EQ(game->FindFirstInLayer("DebugString", GAME_LAYER_SCREEN), GetDebugString());
    // The debug text on the layer is the shared one, and it starts without lines.
    EXPECT_EQ(DebugStringProbe(*GetDebugString()).GetLineCount(), 0);
}

TEST_F(SceneRequestTest, ClassesNotInTheBuildCreateNothingAndSaySo) {
    // With no factory the class cannot be created. The request is still used up and sets the scene
    // id to 4, and a trace line names the class.
    SetSceneFactory(SceneClass::Title, nullptr);
    EXPECT_TRUE(Take({kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0}).empty());
    EXPECT_TRUE(Traced("Title is not part of this build"));
    EXPECT_EQ(game->GetSceneId(), 4);
}

// A module the core does not know joins with its install alone: a class of its own number,
// name and factory, and the rows of its codes.
constexpr SceneClass kProbeScene = AddedSceneClass(5);
// Request 9 looks up 777 and 778 among the stage rows, while request 10 looks up 790 among the
// demo rows.
constexpr int32_t kProbeCode = 777, kProbeDemoCode = 790;

// Registers the class before the rows that refer to it. ASSERT_TRUE in a helper leaves only this
// function, so the calling test would go on after a failure.
void InstallProbe() {
    static constexpr SceneClassRow kClasses[] = {
        {kProbeScene, "ProbeScene", &gametest::MakeStandIn<int32_t(kProbeScene)>}};
    // The first row passes its fixed argument 4. The second carries kStartArgIsP2, so the argument
    // comes from the request's p2 and not from the row's 0.
    static constexpr StageStartRow kRows[] = {{.code = kProbeCode,
                                               .flags = 0,
                                               .player = kNoStartPlayer,
                                               .scene = kProbeScene,
                                               .layer = GAME_LAYER_SCREEN,
                                               .arg = 4},
                                              {.code = kProbeCode + 1,
                                               .flags = kStartArgIsP2,
                                               .player = kNoStartPlayer,
                                               .scene = kProbeScene,
                                               .layer = GAME_LAYER_STAGE,
                                               .arg = 0}};
    // A later table's row for a code an earlier one has is not taken.
    static constexpr StageStartRow kLater[] = {{.code = kProbeCode,
                                                .flags = 0,
                                                .player = kNoStartPlayer,
                                                .scene = kProbeScene,
                                                .layer = GAME_LAYER_STAGE,
                                                .arg = 9}};
    static constexpr StageStartRow kDemoRows[] = {{.code = kProbeDemoCode,
                                                   .flags = 0,
                                                   .player = kNoStartPlayer,
                                                   .scene = kProbeScene,
                                                   .layer = GAME_LAYER_STAGE,
                                                   .arg = 2}};
    ASSERT_TRUE(AddSceneClasses(kClasses));
    ASSERT_TRUE(AddStageStarts(kRows));
    // Adding a table returns true even if one of its rows is dropped. The drop shows only in the
    // trace.
    ASSERT_TRUE(AddStageStarts(kLater));
    ASSERT_TRUE(AddDemoStarts(kDemoRows));
}

TEST_F(SceneRequestTest, AClassAndTheRowsATestInstallAddsAreStartedByTheirCodes) {
    EXPECT_TRUE(Take({9, kProbeCode, 0, 0, 0}).empty()) << "no row before the install";
    InstallProbe();
    EXPECT_STREQ(SceneClassName(kProbeScene), "ProbeScene");
    EXPECT_TRUE(Traced("stage code 777 has a row already: the new one is not taken"));
    struct Case {
        SceneRequest ask;
        Created want; // frame 0: the frame of the request
    };
    // The first case tells the two rows for 777 apart: the earlier one gives the screens layer and
    // argument 4, the later one would give the stage layer and 9. In the second case the request's
    // p2 of 3 becomes the argument.
    const Case cases[] = {
        {{9, kProbeCode, 0, 0, 0}, {"ProbeScene", GAME_LAYER_SCREEN, 4, 0}},
        {{9, kProbeCode + 1, 3, 0, 0}, {"ProbeScene", GAME_LAYER_STAGE, 3, 0}},
        {{10, kProbeDemoCode, 0, 0, 0}, {"ProbeScene", GAME_LAYER_STAGE, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ask.p1);
        const std::vector<Created> made = Take(c.ask);
        ASSERT_EQ(made.size(), 1u);
        Created want = c.want;
        want.frame = StandIns().frame;
        EXPECT_EQ(made[0], want);
    }
    // The reset between runs takes the class and its rows away again.
    ResetSceneClasses();
    ResetStageStarts();
    EXPECT_EQ(SceneClassName(kProbeScene), nullptr);
    EXPECT_EQ(FindStageStart(kProbeCode), nullptr);
    EXPECT_EQ(FindDemoStart(kProbeDemoCode), nullptr);
    // The reset removes added classes only: the built-in ones keep their names.
    EXPECT_STREQ(SceneClassName(SceneClass::Title), "Title");
}

TEST_F(SceneRequestTest, AnInstallCannotTakeANumberThatIsNotFree) {
    SProc* (*const make)() = &gametest::MakeStandIn<int32_t(kProbeScene)>;
    // The cases below depend on this entry, as the first two ask for a number that is already in
    // use.
    ASSERT_TRUE(AddSceneClasses(std::array{SceneClassRow{kProbeScene, "ProbeScene", make}}));
    struct Case {
        SceneClassRow row;
        bool taken;
    };
    // A number in use is accepted again only for an added class under its own name; Title is
    // refused even as "Title". The capacity itself is one past the last valid number, -1 is below
    // the first, and a free number without a name is refused too.
    const Case cases[] = {
        {{kProbeScene, "ProbeScene", make}, true}, // its own again: the factory is renewed
        {{kProbeScene, "Other", make}, false},
        {{SceneClass::Title, "Title", make}, false},
        {{SceneClass::Notice, "Mine", make}, false},
        {{static_cast<SceneClass>(kSceneClassCapacity), "Past", make}, false},
        {{static_cast<SceneClass>(-1), "Below", make}, false},
        {{AddedSceneClass(6), nullptr, make}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.name ? c.row.name : "null");
        // Cleared for each case, so that a message left by an earlier refusal cannot count for
        // this one.
        TraceLog().clear();
        EXPECT_EQ(AddSceneClasses(std::array{c.row}), c.taken);
        EXPECT_EQ(Traced("is not free: left out"), !c.taken);
    }
    EXPECT_STREQ(SceneClassName(kProbeScene), "ProbeScene");
    EXPECT_STREQ(SceneClassName(SceneClass::Notice), "Notice");
    EXPECT_EQ(SceneClassName(AddedSceneClass(6)), nullptr);
    // Setting a factory needs a class: a free number stays free.
    SetSceneFactory(AddedSceneClass(6), make);
    EXPECT_EQ(GetSceneFactory(AddedSceneClass(6)), nullptr);
}

TEST_F(SceneRequestTest, CommonLoadHandsBothListsToTheResourceManager) {
    // The tables hold the addresses of these slots and the lambdas capture nothing, so all of them
    // are static. Each table ends with an empty entry.
    static SRsc* s_slots[3];
    static const SRscEntry kCommon[] = {{&s_slots[0], RscTag("ZAK"), "\\Enemy\\zako01"},
                                        {&s_slots[1], RscTag("HGA"), "\\common\\k3_eventdemo"},
                                        {}};
    static const SRscEntry kParams[] = {{&s_slots[2], RscTag("MES"), "\\mes\\none"}, {}};
    Seams<CommonLoadCalls>().commonResources = [] { GetRscMan()->CreateFromTable(0, kCommon, -1); };
    Seams<CommonLoadCalls>().gameData = [] { GetRscMan()->CreateFromTable(0, kParams, -1); };
    // Set before the request is taken, because common load is what applies the mode from the
    // settings.
    game->GetSettings()->gameMode = 1;
    game->PostRequest(kRequestCommonLoad, 0, 0, 0, 0);
    game->PostRequest(kRequestTutorial, 0, 0, 0, 0);
    Frame();
    EXPECT_EQ(GameProbe(*game).GetParamIndex(), 1); // the settings' mode applied
    // The slots are filled as soon as the resources are created, although all three are still
    // pending and hold back the tutorial request.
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
    ApplyGameMode(*game, 0); // the mode's tables are the program's: back to the arcade's
}

} // namespace
