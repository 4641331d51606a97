// The script test's step machine against a recorder of the talk player, with the players
// it creates and the requests it posts; the window test's cells and its opening.
#include "Game/Core/DebugString.h"
#include "Game/Core/EventMan.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/StageCode.h"
#include "Game/Debug/DebugScenes.h"
#include "Game/Debug/ScriptTest.h"
#include "Game/Debug/TestStageCodes.h"
#include "Game/Debug/WindowTest.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/DebugStringProbe.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Debug/DebugFixture.h"
#include "tests/Game/Debug/ScriptTestProbe.h"
#include "tests/Game/Debug/WindowTestProbe.h"
#include "tests/Game/Talk/EventManProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace debugtest;

// Stands for the talk player: records its starts and reports the run state a test sets.
class RecordingTalk : public EventMan {
public:
    using EventMan::StartScriptAt;
    void StartScriptAt(int32_t code, int32_t kind, int32_t id1, int32_t id2) override {
        calls.push_back(std::to_string(code) + "/" + std::to_string(kind) + "/" +
                        std::to_string(id1) + "/" + std::to_string(id2));
        state = stateAfterStart;
    }
    int32_t GetState() const override { return state; }

    std::vector<std::string> calls;
    int32_t state = 0;
    int32_t stateAfterStart = 1;
};
RecordingTalk* g_talk = nullptr;

class ScriptTestOnRecorder : public ScriptTest {
protected:
    EventMan* TalkPlayer() const override { return g_talk; }
};

class ScriptTestTest : public DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        g_talk = &talk;
        SetSceneFactory(DebugScene::ScriptTest, &CreateSceneOf<ScriptTestOnRecorder>);
        // The three characters with a player class in this build, both variants.
        for (int32_t f : {0, 1, 4, 5, 16, 17})
            SetPlayerFactory(f, &gametest::MakeTestPlayer);
        // The debug text takes lines (it is not in the tree here, so nothing empties it
        // but the test's own drop while a scene runs).
        GetDebugString()->HandleInit(0);
        test = Open<ScriptTest>(kRequestStage, kTestScript, "ScriptTest");
        ASSERT_NE(test, nullptr);
    }
    void TearDown() override {
        DebugFixture::TearDown();
        g_talk = nullptr;
    }
    ScriptTestProbe Probe() const { return ScriptTestProbe(*test); }
    // Moves the current step's cursor down to row target of count rows and confirms it.
    void Pick(int32_t current, int32_t target, int32_t count) {
        for (int32_t i = 0; i < (target - current + count) % count; ++i)
            Press(kDown);
        Press(kShot);
    }
    // From step 0 with the cursors where they are: the four rows, then OK.
    void Choose(int32_t stage, int32_t scene, int32_t p1, int32_t p2) {
        Pick(Probe().GetStageIndex(), stage, ScriptTest::kStages);
        Pick(Probe().GetSceneIndex(), scene, ScriptTest::kScenes);
        Pick(Probe().GetIndex1P(), p1, ScriptTest::kCharacters);
        Pick(Probe().GetIndex2P(), p2, ScriptTest::kCharacters);
        ASSERT_EQ(Probe().GetStep(), ScriptTest::kConfirm);
        Press(kShot);
    }
    // Ends the running scene the way the talk player does: finished, then idle.
    void FinishScene() {
        talk.state = 3;
        PadFrame();
        talk.state = 0;
        Idle(3);
    }
    std::string Side(int32_t side) {
        const Player* p = game->GetPlayer(side);
        if (!p) return "none";
        return std::to_string(game->GetPlayState()->factoryIndex[side]) + "/" +
               std::to_string(p->GetStatus()->characterId) + "/" +
               std::to_string(p->GetStatus()->character);
    }

    RecordingTalk talk, other;
    ScriptTest* test = nullptr;
};

TEST_F(ScriptTestTest, EachStageRowStartsItsSceneWithTheCharactersIds) {
    struct Case {
        int32_t stage, scene, p1, p2;
        const char* call; // "" for none
        const char* side1;
        const char* side2;
    };
    const Case cases[] = {
        {0, 1, 4, 0, "10/1/0/-1", "0/0/0", "none"},    // STAGE1, VARO alone
        {4, 2, 5, 6, "50/2/4/17", "4/4/2", "17/17/8"}, // STAGE5, ZALNE and OSPEL
        {2, 0, 6, 4, "30/0/16/1", "16/16/8", "1/1/0"}, // STAGE3
        {6, 0, 4, 5, "0/4/0/5", "0/0/0", "5/5/2"},     // PRESTART
        {7, 2, 0, 4, "0/5/-1/1", "none", "1/1/0"},     // HOWTOPLAY, scene row ignored
        {1, 0, 1, 4, "20/0/12/1", "none", "1/1/0"},    // DOV has no player class
    };
    Idle(1);
    for (const Case& c : cases) {
        talk.calls.clear();
        EXPECT_GT(DebugStringProbe(*GetDebugString()).GetLineCount(), 0);
        Choose(c.stage, c.scene, c.p1, c.p2);
        EXPECT_EQ(Probe().GetStep(), ScriptTest::kRunning) << c.call;
        EXPECT_EQ(talk.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(Side(0), c.side1) << c.call;
        EXPECT_EQ(Side(1), c.side2) << c.call;
        EXPECT_EQ(DebugStringProbe(*GetDebugString()).GetLineCount(), 0)
            << "no test text over a scene";
        FinishScene();
        EXPECT_EQ(Probe().GetStep(), ScriptTest::kStage) << c.call;
        EXPECT_EQ(game->GetPlayer(0), nullptr);
        EXPECT_EQ(game->GetPlayer(1), nullptr);
        EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
        // The choices stay selected.
        EXPECT_EQ(Probe().GetStageIndex(), c.stage);
        EXPECT_EQ(Probe().GetIndex2P(), c.p2);
    }
}

TEST_F(ScriptTestTest, EndingPostsTheEpilogueWithTalkScriptsOnAndWaitsForItsScene) {
    game->GetPlayState()->talkScriptsOn = 0;
    Taken().clear();
    Choose(ScriptTest::kEnding, 0, 4, 0);
    Idle(2);
    EXPECT_TRUE(talk.calls.empty());
    EXPECT_EQ(game->GetPlayState()->talkScriptsOn, 1);
    EXPECT_EQ(Taken(), std::vector<std::string>{"15/0"});
    ASSERT_NE(Find<ScriptTest>("ScriptTest"), nullptr); // beside the epilogue
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kRunning);
    Press(kC);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kRunning) << "C does nothing while a scene runs";
    FinishScene();
    // The talk is over but the epilogue's screen still runs (it would ask for the staff
    // roll): a second ending must not start beside it.
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kWaiting);
    SProc* epilog = game->FindProc(SceneClassName(SceneClass::StageEpilog));
    ASSERT_NE(epilog, nullptr);
    epilog->Kill(0);
    Idle(2);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kWaiting) << "the boot's stand-in screen is still up";
    SProc* boot = game->FindProc(SceneClassName(SceneClass::NowLoading));
    ASSERT_NE(boot, nullptr);
    boot->Kill(0);
    Idle(2);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kStage);
}

TEST_F(ScriptTestTest, HowToPlayKeysOnPad1ActOnlyInItsRunningScene) {
    Choose(ScriptTest::kHowToPlay, 0, 4, 0);
    PadFrame({{1, kDown}});
    EXPECT_TRUE(EventManProbe(talk).IsAdvanceSignalled());
    EXPECT_FALSE(EventManProbe(talk).IsSkipRequested());
    PadFrame({{1, kUp}});
    EXPECT_TRUE(EventManProbe(talk).IsSkipRequested());
    FinishScene();

    RecordingTalk& fresh = other;
    g_talk = &fresh;
    Choose(0, 0, 4, 0);
    PadFrame({{1, kDown}});
    PadFrame({{1, kUp}});
    EXPECT_FALSE(EventManProbe(fresh).IsAdvanceSignalled());
    EXPECT_FALSE(EventManProbe(fresh).IsSkipRequested());
}

TEST_F(ScriptTestTest, TheSamePairIsRefusedAndBombStepsBackEmptyingTheLine) {
    Press(kShot);
    Press(kShot);
    Press(kShot); // 1P "NULL"
    Press(kShot); // 2P "NULL" as well
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kPlayer2);
    Press(kDown);
    Press(kDown); // 1P "NULL", 2P "TERUVI"
    Press(kUp);   // "DOV"
    Press(kBomb);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kPlayer1);
    EXPECT_EQ(Probe().GetText(3), "");
    EXPECT_EQ(Probe().GetText(2), "NULL");
    Press(kUp); // wraps to "LORKAV"
    EXPECT_EQ(Probe().GetText(2), "LORKAV");
    Press(kShot);
    Pick(Probe().GetIndex2P(), 10, ScriptTest::kCharacters); // the same row again
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kPlayer2);
    Press(kUp);
    Press(kShot);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kConfirm);
    Press(kBomb);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kPlayer2);
    Taken().clear();
    Press(kC);
    Idle(2);
    EXPECT_EQ(Find<ScriptTest>("ScriptTest"), nullptr);
    EXPECT_EQ(Taken(), std::vector<std::string>{"4/1"});
}

TEST_F(ScriptTestTest, ASceneWithoutAScriptReturnsToTheChoiceInsteadOfHanging) {
    talk.stateAfterStart = 0; // nobody takes part: the player starts nothing
    Choose(0, 0, 1, 0);       // "DOV" alone, no class in this build
    EXPECT_EQ(talk.calls, std::vector<std::string>{"10/0/12/-1"});
    Idle(2);
    EXPECT_EQ(Probe().GetStep(), ScriptTest::kStage);
    Taken().clear();
    Press(kC); // the way out is there again
    Idle(2);
    EXPECT_EQ(Taken(), std::vector<std::string>{"4/1"});
}

TEST(EventManStartAt, TheTwoArgumentFormStillStartsWithoutCharacterIds) {
    struct Recorder : EventMan {
        using EventMan::StartScriptAt;
        void StartScriptAt(int32_t code, int32_t kind, int32_t id1, int32_t id2) override {
            got = {code, kind, id1, id2};
        }
        std::vector<int32_t> got;
    } r;
    r.StartScriptAt(StageCodeOf(1, 1), kTalkBossOpening);
    EXPECT_EQ(r.got, (std::vector<int32_t>{12, kTalkBossOpening, -1, -1}));
}

// --- The window test.

TEST(WindowTestCells, AgreeWithTheTalkWindowsCellsOnTheSameTexture) {
    // The labels of the test come in another order from the talk player's name plates.
    for (int32_t i = 0; i < WindowTest::kCellCount; ++i) {
        const int32_t talk = i < 18 ? i : i < 23 ? i + 2 : 18;
        const SGpCell* a = WindowTest::Cell(i);
        const SGpCell* b = TalkCell(talk);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->size.x, b->size.x) << i;
        EXPECT_EQ(a->size.y, b->size.y) << i;
        for (int32_t c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(a->uv[c].x, b->uv[c].x) << i;
            EXPECT_FLOAT_EQ(a->uv[c].y, b->uv[c].y) << i;
        }
    }
    EXPECT_EQ(WindowTest::Cell(24), nullptr);
    EXPECT_EQ(WindowTest::Cell(-1), nullptr);
}

TEST(WindowTestPicks, StyleRuleAndDraws) {
    EXPECT_EQ(WindowTest::FrameBaseOf(12), 1);
    EXPECT_EQ(WindowTest::PlateCellOf(12), 0);
    EXPECT_EQ(WindowTest::FrameBaseOf(13), 5);
    EXPECT_EQ(WindowTest::PlateCellOf(16), 4);
    // 16 needs a draw of exactly 32767, which a run of 2000 from this seed does not give.
    Srand(7);
    int32_t seen[17] = {};
    for (int32_t i = 0; i < 2000; ++i) {
        const int32_t pick = WindowTest::DrawPick();
        ASSERT_TRUE(pick >= 1 && pick <= 15) << pick;
        ++seen[pick];
    }
    for (int32_t pick = 1; pick <= 15; ++pick)
        EXPECT_GT(seen[pick], 0) << pick;
}

class WindowTestTest : public DebugFixture {
protected:
    static float X(const SGpObj_PrimDTQuad& q, int32_t prim, int32_t corner) {
        return SGpObj_PrimIndexedProbe(q).GetVertices().at(size_t(prim * 4 + corner)).x;
    }
};

TEST_F(WindowTestTest, OpensIn20FramesWithPick14ThenShotReplaysWithADrawnPick) {
    WindowTest* w = Open<WindowTest>(kRequestStage, kTestWindow, "WindowTest");
    ASSERT_NE(w, nullptr);
    WindowTestProbe probe(*w);
    for (int32_t i = 0; i < 20 && probe.GetStep() == WindowTest::kLoading; ++i)
        PadFrame();
    EXPECT_EQ(probe.GetPick(), WindowTest::kFirstPick);
    EXPECT_EQ(probe.GetFrameBase(), 5);
    EXPECT_EQ(probe.GetPlateCell(), 4);
    if (probe.GetStep() == WindowTest::kBuilding) PadFrame();
    ASSERT_EQ(probe.GetStep(), WindowTest::kOpening);
    EXPECT_FLOAT_EQ(X(probe.FrameQuads(), 2, 1), -169.0f); // built: 65 pixels wide
    int32_t frames = 0;
    while (probe.GetStep() == WindowTest::kOpening && frames < 40) {
        if (frames % 2 == 0)
            PadFrame({{0, kShot}}); // shot does nothing while it opens
        else
            PadFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(probe.GetPick(), WindowTest::kFirstPick);
    EXPECT_FLOAT_EQ(X(probe.FrameQuads(), 0, 0), -234.0f);
    EXPECT_FLOAT_EQ(X(probe.FrameQuads(), 1, 1), -194.0f + 390.0f); // middle stretched
    EXPECT_FLOAT_EQ(X(probe.FrameQuads(), 2, 1), 221.0f);           // open: 455 pixels
    PadFrame();
    EXPECT_EQ(probe.GetStep(), WindowTest::kShowing);
    EXPECT_FLOAT_EQ(X(probe.PlateQuads(), 1, 1), -218.0f + WindowTest::Cell(21)->size.x);

    Press(kShot);
    EXPECT_TRUE(probe.GetPick() >= 1 && probe.GetPick() <= 16) << probe.GetPick();
    EXPECT_EQ(probe.GetFrameBase(), WindowTest::FrameBaseOf(probe.GetPick()));
    EXPECT_EQ(probe.GetPlateCell(), WindowTest::PlateCellOf(probe.GetPick()));
    EXPECT_NE(probe.GetStep(), WindowTest::kShowing);
    // Without the picture (the fixture has no data) nothing of it is entered.
    EXPECT_FALSE(Entered(&probe.FrameQuads()));
    Taken().clear();
    Press(kC);
    Idle(2);
    EXPECT_EQ(Find<WindowTest>("WindowTest"), nullptr);
    EXPECT_EQ(Taken(), std::vector<std::string>{"4/1"});
}

} // namespace
