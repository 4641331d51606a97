// The menu-driven launchers on scripted raw pads, with a log of the players they create
// and the stages they start: the select, play, boss and rotate tests and the stage-title
// and oni tests, the ways back, and the runs with no player to call.
#include "Game/Core/PlayState.h"
#include "Game/Core/StageCode.h"
#include "Game/Debug/BossTest.h"
#include "Game/Debug/OniTest.h"
#include "Game/Debug/PlayTest.h"
#include "Game/Debug/RotateTest.h"
#include "Game/Debug/SelectTest.h"
#include "Game/Debug/StageTitleTest.h"
#include "Game/Debug/TestStageCodes.h"
#include "tests/Game/Debug/BossTestProbe.h"
#include "tests/Game/Debug/LaunchFixture.h"
#include "tests/Game/Debug/OniTestProbe.h"
#include "tests/Game/Debug/PlayTestProbe.h"
#include "tests/Game/Debug/RotateTestProbe.h"
#include "tests/Game/Debug/SelectTestProbe.h"
#include "tests/Game/Debug/StageTitleTestProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace debugtest;
using Strings = std::vector<std::string>;
using gametest::Created;
using gametest::StandIns;

class LauncherTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        StandInStages();
    }
    std::vector<Created> StagesMade() const {
        std::vector<Created> out;
        for (const Created& c : StandIns().created)
            if (c.layer == GAME_LAYER_STAGE) out.push_back({c.name, c.layer, c.arg, 0});
        return out;
    }
    static Created Stage(const char* name, int32_t arg) { return {name, GAME_LAYER_STAGE, arg, 0}; }
};

// The logged numbers are slot, factory, id and character. With characters counted from 0, the
// expected values fit factory = 2 * character + slot and id = 2 * character + type. OSPEL is
// character 8, so in slot 1 with the first type it gives 17, 16 and 8.
TEST_F(LauncherTest, SelectTestPreviewsTheFirstPlayerAndConfirmsBothOnTheHost) {
    SelectTest* t = Open<SelectTest>(kRequestStage, kTestSelect, "SelectTest");
    ASSERT_NE(t, nullptr);
    Press(kDown); // VARO, previewed in pose 1
    EXPECT_EQ(PlayerLog(), (Strings{"CreatePlayer(0, 0, 0, 0)", "state 1", "state 9", "pose 1"}));
    PlayerLog().clear();
    Press(kShot);
    Press(kDown); // TYPE 2, previewed in pose 3
    // TYPE 2 makes the preview player anew: the id goes from 0 to 1 while factory and character
    // stay 0.
    EXPECT_EQ(PlayerLog(),
              (Strings{"next pose 2", "CreatePlayer(0, 0, 1, 0)", "state 1", "state 9", "pose 3"}));
    Press(kShot);
    for (int32_t i = 0; i < 9; ++i)
        Press(kDown); // OSPEL
    Presses({kShot, kShot});
    EXPECT_EQ(SelectTestProbe(*t).GetRow(), SelectTest::kConfirm);
    // Drops the preview's entries, so Creations() below holds just the players made on
    // confirmation.
    PlayerLog().clear();
    Press(kShot);
    Idle(3);
    EXPECT_EQ(Creations(), (Strings{"CreatePlayer(0, 0, 1, 0)", "CreatePlayer(1, 17, 16, 8)"}));
    EXPECT_EQ(StagesMade(), std::vector<Created>{Stage("StageTestHost", 0)});
    EXPECT_EQ(Find<SelectTest>("SelectTest"), nullptr);
    // "4/1" is the request that leaving with C produces; confirming must not end with it.
    EXPECT_TRUE(Taken().empty() || Taken().back() != "4/1") << "no request on confirmation";
}

TEST_F(LauncherTest, SelectTestWithoutAFirstPlayerMakesOnlyTheSecondAndTypeMinusOnePlaysAsOne) {
    SelectTest* t = Open<SelectTest>(kRequestStage, kTestSelect, "SelectTest");
    ASSERT_NE(t, nullptr);
    // "NULL": every call on the first player is skipped.
    Presses({kShot, kShot, kDown, kShot, kShot});
    EXPECT_EQ(SelectTestProbe(*t).GetRow(), SelectTest::kConfirm);
    Press(kShot);
    Idle(2);
    EXPECT_EQ(Creations(), Strings{"CreatePlayer(1, 1, 0, 0)"});
    EXPECT_EQ(StagesMade(), std::vector<Created>{Stage("StageTestHost", 0)});
    // Frees slot 1, so the second run does not start with the player left by the first.
    game->KillPlayer(1);

    t = Open<SelectTest>(kRequestStage, kTestSelect, "SelectTest");
    ASSERT_NE(t, nullptr);
    Presses({kDown, kShot, kShot}); // VARO TYPE 1, on to the second player
    // BOMB on row 2 goes back past the type row to the character and resets the type to -1, while
    // the character stays VARO.
    Press(kBomb);                   // back to row 0: the first player's type is -1
    EXPECT_EQ(SelectTestProbe(*t).GetRow(), SelectTest::kP1Char);
    EXPECT_EQ(SelectTestProbe(*t).GetType(0), -1);
    Presses({kShot, kShot}); // row 1 shows and keeps "TYPE 1" for -1
    for (int32_t i = 0; i < 9; ++i)
        Press(kDown);
    PlayerLog().clear();
    Presses({kShot, kShot, kShot});
    // The first player's id is 0, the same as for TYPE 1, although its type was still -1 when
    // confirmed.
    EXPECT_EQ(Creations(), (Strings{"CreatePlayer(0, 0, 0, 0)", "CreatePlayer(1, 17, 16, 8)"}));
}

TEST_F(LauncherTest, SelectTestWrapsAndLeavesOnCOnlyBeforeOk) {
    SelectTest* t = Open<SelectTest>(kRequestStage, kTestSelect, "SelectTest");
    ASSERT_NE(t, nullptr);
    SelectTestProbe probe(*t);
    // Twelve DOWNs from NULL give 1 to 10, then 1 and 2, because the first player's row wraps from
    // 10 to 1. UP does pass through NULL: 2, 1, 0, then 10.
    for (int32_t i = 0; i < 12; ++i) {
        Press(kDown);
        EXPECT_NE(probe.GetCharacter(0), 0) << "DOWN never lands on NULL";
    }
    EXPECT_EQ(probe.GetCharacter(0), 2); // 1..10, VARO, TEMO
    Presses({kUp, kUp});
    EXPECT_EQ(probe.GetCharacter(0), 0);
    Press(kUp);
    EXPECT_EQ(probe.GetCharacter(0), 10);
    Presses({kShot, kShot});
    Press(kUp);
    EXPECT_EQ(probe.GetCharacter(1), 10);
    Press(kDown);
    EXPECT_EQ(probe.GetCharacter(1), 0); // row 2 wraps down onto NULL
    Presses({kShot});                    // 2P NULL: "OK?" at once
    EXPECT_EQ(probe.GetRow(), SelectTest::kConfirm);
    Press(kC);
    Idle(2);
    EXPECT_NE(Find<SelectTest>("SelectTest"), nullptr) << "C does nothing at OK?";
    Press(kBomb);
    EXPECT_EQ(probe.GetRow(), SelectTest::kP2Char);
    Taken().clear();
    // The preview has already created players, so the count is taken here and must not grow when C
    // leaves.
    const size_t made = Creations().size();
    Press(kC);
    Idle(2);
    EXPECT_EQ(Find<SelectTest>("SelectTest"), nullptr);
    EXPECT_EQ(Taken(), Strings{"4/1"});
    EXPECT_EQ(Creations().size(), made);
}

// The first section keeps the chosen stage's code and passes 0. The other three pass 9 + section,
// so 10 to 12, and replace the code with kTestPlay.
TEST_F(LauncherTest, PlayTestStartsTheChosenSectionWithItsCodeAndTalk) {
    struct Case {
        int32_t section, arg, code;
        uint8_t talk;
    };
    for (const Case c : {Case{0, 0, kStage1, 1}, Case{1, 10, kTestPlay, 0},
                         Case{2, 11, kTestPlay, 1}, Case{3, 12, kTestPlay, 0}}) {
        // Each round expects exactly one stage, so the previous round's entry has to go first.
        StandIns().created.clear();
        PlayTest* t = Open<PlayTest>(kRequestStage, kTestPlay, "PlayTest");
        ASSERT_NE(t, nullptr);
        Presses({kDown, kShot, kDown, kShot, kShot}); // STAGE1, VARO TYPE 1
        EXPECT_EQ(PlayTestProbe(*t).GetStep(), PlayTest::kP2Char);
        Press(kShot); // 2P NULL: the type row is skipped
        EXPECT_EQ(PlayTestProbe(*t).GetStep(), PlayTest::kSection);
        for (int32_t i = 0; i < c.section; ++i)
            Press(kDown);
        Press(kShot);
        // The talk row starts on NO, and one UP changes it to YES.
        if (c.talk) Press(kUp);
        Presses({kShot, kShot});
        Idle(2);
        EXPECT_EQ(StagesMade(), std::vector<Created>{Stage("Stage01", c.arg)}) << c.section;
        const PlayState& ps = *game->GetPlayState();
        EXPECT_EQ(ps.stageCode, c.code) << c.section;
        EXPECT_EQ(ps.talkScriptsOn, c.talk) << c.section;
        // The player log runs on through all the rounds, so only its last entry is compared.
        EXPECT_EQ(Creations().back(), "CreatePlayer(0, 0, 0, 0)");
        // The stage and the player are removed so that the next round opens the launcher without
        // them.
        game->KillLayer(GAME_LAYER_STAGE, 0);
        game->KillPlayer(0);
        Idle(2);
    }
}

TEST_F(LauncherTest, PlayTestStepsBackRefusesEqualPairsAndStartsTheHostForNull) {
    PlayTest* t = Open<PlayTest>(kRequestStage, kTestPlay, "PlayTest");
    ASSERT_NE(t, nullptr);
    PlayTestProbe probe(*t);
    Presses({kShot, kShot}); // stage NULL, 1P NULL: the type row is skipped
    EXPECT_EQ(probe.GetStep(), PlayTest::kP2Char);
    Press(kShot);
    EXPECT_EQ(probe.GetStep(), PlayTest::kP2Char) << "NULL with NULL is refused";
    Press(kBomb);
    EXPECT_EQ(probe.GetStep(), PlayTest::kP1Char) << "back past the 1P type row";
    Presses({kDown, kDown, kDown, kShot, kShot}); // ZALINE TYPE 1
    // Three DOWNs bring the second player to ZALINE too. The refusal goes by character, before a
    // type is chosen.
    Presses({kDown, kDown, kDown});
    Press(kShot);
    EXPECT_EQ(probe.GetStep(), PlayTest::kP2Char) << "the same character twice is refused";
    Presses({kDown, kShot, kDown, kShot}); // GORSEN TYPE 2
    EXPECT_EQ(probe.GetStep(), PlayTest::kSection);
    // BOMB on the section row returns to the second player's character, not to the type, and drops
    // the TYPE 2 chosen before.
    Press(kBomb);
    EXPECT_EQ(probe.GetStep(), PlayTest::kP2Char);
    EXPECT_EQ(probe.GetPlayers().type[1], -1);
    Presses({kUp, kShot, kDown, kShot, kShot}); // ZALINE refused again, then GORSEN TYPE 1
    Presses({kShot});                           // talk NO
    Press(kC);
    Idle(2);
    ASSERT_NE(Find<PlayTest>("PlayTest"), nullptr) << "C does nothing from the talk row on";
    Presses({kShot, kShot});
    Idle(2);
    // With the stage left at NULL the host is started in place of Stage01, and the stage code is
    // still kTestPlay.
    EXPECT_EQ(StagesMade(), std::vector<Created>{Stage("StageTestHost", 0)});
    EXPECT_EQ(game->GetPlayState()->stageCode, kTestPlay);
}

TEST_F(LauncherTest, BossTestCreatesTheSidesPlayersAndTheViewerWithTheBossIndex) {
    BossTest* t = Open<BossTest>(kRequestStage, kTestBoss, "BossTest");
    ASSERT_NE(t, nullptr);
    Presses({kDown, kShot});               // BOSS12
    // ZALINE is the third entry, so character 2. With TYPE 2 the id is 2 * 2 + 1 = 5, and slot 0
    // gives factory 4.
    Presses({kDown, kDown, kDown, kShot}); // ZALINE
    Presses({kDown, kShot});               // TYPE 2
    for (int32_t i = 0; i < 9; ++i)
        Press(kDown); // OSPEL
    Presses({kShot, kShot});
    EXPECT_EQ(BossTestProbe(*t).GetStep(), BossTest::kConfirm);
    Press(kBomb); // back to the 1P type; the 2P type is dropped
    EXPECT_EQ(BossTestProbe(*t).GetStep(), BossTest::kP1Type);
    EXPECT_EQ(BossTestProbe(*t).GetPlayers().type[1], -1);
    // The three SHOTs pass the first player's type, the second player's character and its type.
    // OSPEL was kept through the step back, and its type row starts again at the first type, hence
    // id 16.
    Presses({kShot, kShot, kShot});
    Press(kC);
    Idle(2);
    ASSERT_NE(Find<BossTest>("BossTest"), nullptr) << "C does nothing at OK?";
    Press(kShot);
    Idle(2);
    EXPECT_EQ(Creations(), (Strings{"CreatePlayer(0, 4, 5, 2)", "CreatePlayer(1, 17, 16, 8)"}));
    // The argument is the boss's place in the list counted from 0: BOSS11 is 0 and BOSS12 is 1.
    EXPECT_EQ(StagesMade(), std::vector<Created>{Stage("StageHBoss", 1)});
    game->KillPlayer(0);
    game->KillPlayer(1);

    // A first player of "NULL" and the way back from "OK?" to its type row.
    t = Open<BossTest>(kRequestStage, kTestBoss, "BossTest");
    ASSERT_NE(t, nullptr);
    // A first player of NULL has no type row on the way forward, so five presses reach the
    // confirmation.
    Presses({kShot, kShot, kDown, kShot, kShot}); // BOSS11, NULL, VARO TYPE 1
    ASSERT_EQ(BossTestProbe(*t).GetStep(), BossTest::kConfirm);
    Press(kBomb);
    EXPECT_EQ(BossTestProbe(*t).GetPlayers().type[0], 0) << "shown as the first type";
    // Going back did stop at the first player's type row, so one SHOT more than the three rows of
    // the second player and the confirmation is needed.
    Presses({kShot, kShot, kShot, kShot});
    Idle(2);
    EXPECT_EQ(Creations().back(), "CreatePlayer(1, 1, 0, 0)");
}

TEST_F(LauncherTest, RotateTestPosesTheModelStepsTheScaleAndStartLeavesFromEveryStep) {
    // Round 0 leaves from the choice, round 1 from posing and round 2 from posing in play.
    for (int32_t leaveAt = 0; leaveAt < 3; ++leaveAt) {
        RotateTest* t = Open<RotateTest>(kRequestStage, kTestRotate, "RotateTest");
        ASSERT_NE(t, nullptr);
        PlayerLog().clear();
        if (leaveAt > 0) {
            Press(kShot);
            ASSERT_EQ(RotateTestProbe(*t).GetStep(), RotateTest::kPosing);
            EXPECT_EQ(PlayerLog(), (Strings{"CreatePlayer(0, 0, 0, 0)", "state 1", "state 5"}));
            Player* p = game->GetPlayer1();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->IsVisible(), 1);
            // The starting tilt is read from the player, so the check below measures the steps
            // alone.
            const float tilt = p->GetRotation()[0];
            // Two UPs and a DOWN leave one tilt step of 0.01 turn; three RIGHTs and a LEFT leave
            // two scale steps.
            Presses({kUp, kUp, kDown, kRight, kRight, kRight, kLeft});
            EXPECT_EQ(RotateTestProbe(*t).GetScaleOffset(), 2 * RotateTest::kScaleStep);
            EXPECT_FLOAT_EQ(p->GetRotation()[0], tilt + 0.01f);
            const SMatrix& m = *p->GetFrame()->GetMatrix();
            // The scale offset counts in 65536ths: two steps are 6552, which gives a factor of
            // about 1.1.
            const float s = 1.0f + 6552.0f / 65536.0f;
            // Rotation keeps lengths, so each of the three axis rows must be exactly as long as
            // the scale.
            for (int32_t row = 0; row < 3; ++row)
                EXPECT_NEAR(std::hypot(m.m[row][0], m.m[row][1], m.m[row][2]), s, 1e-5) << row;
            // Rx (tilt) x Ry (turn): the y axis leans by the tilt alone.
            const float a = (tilt + 0.01f) * 6.2831853f;
            EXPECT_NEAR(m.m[1][1], std::cos(a) * s, 1e-4);
            EXPECT_NEAR(m.m[3][0], 0.0f, 1e-6);
            EXPECT_NEAR(m.m[3][1], 0.0f, 1e-6);
        }
        if (leaveAt > 1) {
            Press(kShot);
            EXPECT_EQ(RotateTestProbe(*t).GetStep(), RotateTest::kPosingInPlay);
            // C goes back one step here instead of ending the test; the SHOT after it returns to
            // posing in play, so START is tried from there.
            Press(kC);
            EXPECT_EQ(RotateTestProbe(*t).GetStep(), RotateTest::kPosing);
            Press(kShot);
        }
        Taken().clear();
        Press(kStart);
        Idle(2);
        EXPECT_EQ(Find<RotateTest>("RotateTest"), nullptr) << leaveAt;
        EXPECT_EQ(Taken(), Strings{"4/1"}) << leaveAt;
        // The posed player must be gone as well. In round 0 none was made.
        EXPECT_EQ(game->GetPlayer1(), nullptr) << leaveAt;
    }
}

TEST_F(LauncherTest, RotateTestStaysInTheChoiceWhenNoPlayerWasMadeAndBombReturnsToIt) {
    RotateTest* t = Open<RotateTest>(kRequestStage, kTestRotate, "RotateTest");
    ASSERT_NE(t, nullptr);
    RotateTestProbe probe(*t);
    // The list starts on VARO and has no NULL, so one DOWN reaches TEMO, for which the fixture has
    // no factory. The launcher must then stay in the choice and keep running without a player.
    Presses({kDown, kShot}); // TEMO: no player class
    EXPECT_EQ(probe.GetStep(), RotateTest::kChoosing);
    Idle(3);
    Presses({kDown, kShot}); // ZALINE
    EXPECT_EQ(probe.GetStep(), RotateTest::kPosing);
    EXPECT_EQ(Creations(), Strings{"CreatePlayer(0, 4, 4, 2)"});
    Press(kBomb);
    EXPECT_EQ(probe.GetStep(), RotateTest::kChoosing);
    Idle(2);
    EXPECT_EQ(game->GetPlayer1(), nullptr);
    // The choice keeps its place after BOMB: entries count from 1, and ZALINE is the third.
    EXPECT_EQ(probe.GetEntry(), 3);
}

TEST_F(LauncherTest, StageTitleTestShowsTheCaptionOnShotAndNoneOnC) {
    StageTitleTest* t = Open<StageTitleTest>(kRequestStage, kTestStageTitle, "StageTitleTest");
    ASSERT_NE(t, nullptr);
    Idle(1);
    EXPECT_EQ(StageTitleTestProbe(*t).GetStep(), StageTitleTest::kWaiting);
    Press(kShot);
    Idle(2);
    EXPECT_EQ(Find<StageTitleTest>("StageTitleTest"), nullptr);
    ASSERT_EQ(Actors().size(), 1u);
    EXPECT_EQ(Actors()[0].name, "StageTitle");
    EXPECT_EQ(Actors()[0].layer, uint32_t(GAME_LAYER_SCREEN));
    EXPECT_EQ(Actors()[0].arg, 11);

    Actors().clear();
    t = Open<StageTitleTest>(kRequestStage, kTestStageTitle, "StageTitleTest");
    ASSERT_NE(t, nullptr);
    Idle(1);
    // C and SHOT are passed for the same frame, and no caption may appear: C takes precedence.
    PadFrame({{0, kC}, {0, kShot}});
    Idle(2);
    EXPECT_EQ(Find<StageTitleTest>("StageTitleTest"), nullptr);
    EXPECT_TRUE(Actors().empty());
}

TEST_F(LauncherTest, OniTestRunsWithoutAPlayerAndCEndsIt) {
    OniTest* t = Open<OniTest>(kRequestStage, kTestOni, "OniTest");
    ASSERT_NE(t, nullptr);
    Idle(1);
    EXPECT_EQ(OniTestProbe(*t).GetStep(), OniTest::kRunning);
    EXPECT_EQ(game->GetPlayer1(), nullptr) << "code 115 asks for a character without a class";
    // With no player in slot 0, SHOT must be harmless, and C still has to end the test.
    Presses({kShot, kShot});
    Press(kC);
    Idle(2);
    EXPECT_EQ(Find<OniTest>("OniTest"), nullptr);
}

} // namespace
