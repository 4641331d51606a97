/*
 * Runs the real stage result screen headless, frame by frame, from its posted request to the scene
 * that follows it. Tests seed the play records, players and ranking table, then let the screen
 * pass its first frame, which pays the bonus, grades the play, updates the record table and writes
 * its file. Later frames are checked against the screen's phases: build-up, wait with fade,
 * finish. Private state is read through probes, while scores, grades and records are read back
 * from the game. Seeding has to come before the request is posted, since the first frame consumes
 * it.
 */
#include "Game/Screen/StageResult.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerLinks.h"
#include "Game/Core/Ranking.h"
#include "Game/Screen/StageOverlayLayout.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/StageResultProbe.h"
#include "tests/Game/Screen/StageScreenFixture.h"
#include "tests/Game/Toolkit/TextLabelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using screentest::StageScreenFixture;

// Kept at file scope so that the shot-clearing hook below, a lambda without captures, can count
// into it.
int32_t g_clears = 0;

// Tests call Join for each side in play, ClearedStage for its counters, then Settled. With no Join
// the screen still runs, but there is no record slot to write to.
class StageResultTest : public StageScreenFixture {
protected:
    void SetUp() override {
        StageScreenFixture::SetUp();
        // Every other scene a stand-in, so the trial notice after the result is one.
        UseStandIns();
        SetSceneFactory(SceneClass::StageResult, &CreateSceneOf<StageResult>);
        UseTestPlayers();
        ASSERT_TRUE(Resident<Ranking>().Build());
        // The record file is written to this folder under the test's own directory, so a missing
        // file later means the screen chose not to write it.
        std::filesystem::create_directories(dir.Path() + "/Data");
        // The counter outlives a single test, so a clear from an earlier one would otherwise be
        // counted here.
        g_clears = 0;
        // The stage clear kills both sides' shots (side 2).
        Links<PlayerLinks>().killPlayerShots = [](int32_t side) { g_clears += side == 2; };
        StartGame();
        // Fetched once the game has started. Stage code 11 is stage index 0 in the record table,
        // and normal mode is table 1; tests for other modes change playMode before posting.
        ps = game->GetPlayState();
        ps->playMode = kPlayModeNormal;
        ps->stageCode = 11;
        for (int32_t side = 0; side < 2; ++side)
            game->ResetPlayRecord(side);
    }
    void TearDown() override {
        // The game goes first and the ranking last, the reverse of SetUp, so the table outlives
        // the screens that use it.
        StageScreenFixture::TearDown();
        Resident<Ranking>().Drop();
    }

    // Player 1 as VARO (ranking slot 0), player 2 as ZALINE's second variant (slot 12).
    void Join(int32_t side) {
        if (side == 0)
            game->CreatePlayer(0, 0, 0, 0);
        else
            game->CreatePlayer(1, 5, 5, 2);
        ASSERT_NE(game->GetPlayer(side), nullptr);
    }
    // A stage-1 clear: 300 frames of boss time left in all, 70 items and 10 x8 actions
    // with those of the mid-boss bonus, one boss killed at x8, one hit. The stage-end bonus
    // is 200 x 15000 + 50 x 10000 + 5 x 20000 points, 360000 in tens.
    void ClearedStage(int32_t side, uint32_t scoreBeforeBonus) {
        // The table shows more than is paid, because it adds the mid-boss counts: time (100 + 200)
        // x 15000 = 4500000, items (50 + 20) x 10000 = 700000, actions (3 + 2 + 5) x 20000 =
        // 200000. The payment leaves out the mid-boss time and the two counts set at the end.
        PlayRecord& r = *game->GetPlayRecord(side);
        r.score = scoreBeforeBonus;
        r.coinsSinceBonus = 50;
        r.x8ActionsSinceBonus = 3;
        r.x8CoinsSinceBonus = 2;
        r.midBossTimeLeft = 100;
        r.bossTimeLeft = 200;
        r.stageDamageTimes = 1;
        r.bossX8Kills[0][0] = 1;
        // These two counts belong to the game and not to a side, so calling this for both players
        // sets them once, not twice.
        game->GetBossBonusCounts()[0] = 20;
        game->GetBossBonusCounts()[1] = 5;
    }
    StageResult* Post() {
        game->PostRequest(kRequestStageResult, 0, 0, 0, 0);
        StageResult* s = nullptr;
        // The scene appears some frames after the request, so it is looked up by name before each
        // frame. The result is null if it has not come within the default 1000 frames.
        RunUntil([&] { return (s = dynamic_cast<StageResult*>(game->FindProc("StageResult"))); });
        return s;
    }
    // The result through its first frame: the book-keeping is done.
    StageResult* Settled() {
        StageResult* s = Post();
        // The phase is tested before each frame is drawn, so the run stops as soon as build-up is
        // entered and the next DrawFrame is the first one a test counts.
        if (s) RunUntil([&] { return StageResultProbe(*s).GetPhase() == StageResult::kBuildUp; });
        return s;
    }
    static std::string Text(const TextLabel& l) {
        return std::string(TextLabelProbe(l).GetText().begin(), TextLabelProbe(l).GetText().end());
    }
    // Gives a reference into the live table, so tests use it both to seed a record before the
    // screen runs and to read the outcome. The indices must be in range, as the pointer is
    // dereferenced at once.
    StageRecord& Record(int32_t table, int32_t stage, int32_t slot) {
        return *GetRanking()->GetStageRecords().At(table, stage, slot);
    }

    PlayState* ps = nullptr;
};

TEST_F(StageResultTest, FirstFramePaysGradesRecordsAndWritesTheStageFile) {
    Join(0);
    // The score is kept in tens and starts short by the bonus, so the payment brings it to exactly
    // 5500000.
    ClearedStage(0, 5500000 - 360000);
    // Seeded above the 4500000 this play earns, to show that a better old record is kept while the
    // lower ones are replaced.
    Record(1, 0, 0).bestTimeBonus = 9000000;
    StageResult* s = Settled();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetLayer(), uint32_t(GAME_LAYER_SCREEN));
    EXPECT_EQ(StageResultProbe(*s).GetShownPlayer(), 0);
    EXPECT_EQ(StageResultProbe(*s).GetRecordTable(), 1);
    EXPECT_EQ(StageResultProbe(*s).GetRankingSlot(), 0);
    EXPECT_EQ(StageResultProbe(*s).GetStageIndex(), 0);

    // The bonus is in; the stage score lies half-way between the fresh record's ends.
    PlayRecord& r = *game->GetPlayRecord(0);
    EXPECT_EQ(r.score, 5500000u);
    EXPECT_EQ(r.stageStartScore, 5500000u);
    const StageRecord& rec = Record(1, 0, 0);
    EXPECT_EQ(rec.low, kStageRecordLow);
    EXPECT_EQ(rec.high, kStageRecordHigh);
    EXPECT_EQ(rec.bestTimeBonus, 9000000u);
    EXPECT_EQ(rec.bestCoinBonus, 700000u);
    EXPECT_EQ(rec.bestX8Bonus, 200000u);
    EXPECT_EQ(rec.bestX8BossKills, 1u);
    EXPECT_FLOAT_EQ(StageResultProbe(*s).GetTween(8).to, 0.5f);

    // Items 0, damage 10, score 6, boss 10, time 0: 26 is grade 5, in both records.
    EXPECT_EQ(StageResultProbe(*s).GetGrade(), 5);
    EXPECT_EQ(game->GetPlayRecord(0)->stageResults[0], 5);
    EXPECT_EQ(game->GetPlayRecord(1)->stageResults[0], 5);

    // The score row is shown in full points, ten times the stored value: 5500000 becomes 55000000,
    // and the record's high end of 10000000 becomes 100000000.
    const char* values[StageResult::kRows] = {"4500000\n(TOP/9000000)",
                                              "700000\n(TOP/700000)",
                                              "200000\n(TOP/200000)",
                                              "1/2\n(TOP/1/2)",
                                              "1",
                                              "0",
                                              "55000000\n(TOP/100000000)"};
    const char* captions[StageResult::kRows] = {
        "TIME BONUS",     "GOT ITEMS BONUS", "x8 ACTION BONUS",
        "BOSS x8 KILLED", "DAMAGE TIMES",    "CONTINUE",
        "SCORE"};
    for (int32_t i = 0; i < StageResult::kRows; ++i) {
        EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(i)), values[i]) << i;
        EXPECT_EQ(Text(StageResultProbe(*s).GetCaptionLabel(i)), captions[i]) << i;
    }

    // The file holds what the table holds.
    StageRecordTable back(0, 0);
    StageRecordBlock block{};
    ASSERT_TRUE(LoadStageRecords(back, block, kStageRecordPath));
    EXPECT_EQ(
        std::memcmp(back.records, GetRanking()->GetStageRecords().records, sizeof back.records), 0);
}

TEST_F(StageResultTest, ZeroPlayOnAnEmptyRangeShowsZerosAndAnEmptyGauge) {
    Join(0);
    // A hand-made record whose range is empty.
    StageRecord& rec = Record(1, 0, 0);
    // With both ends equal, the gauge's share of the range would be zero divided by zero. The
    // expected target is a plain 0, which a NaN would fail.
    rec.low = rec.high = 0;
    StageResult* s = Settled();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(0)), "0\n(TOP/0)");
    EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(3)), "0/2\n(TOP/0/2)");
    EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(6)), "0\n(TOP/0)");
    EXPECT_EQ(StageResultProbe(*s).GetTween(8).to, 0.0f);
    EXPECT_TRUE(std::isfinite(StageResultProbe(*s).GetTween(8).to));
}

TEST_F(StageResultTest, TwoPlayersShareTheDuetRecordAndOnlyTheFirstRecordAdvances) {
    Join(0);
    Join(1);
    ClearedStage(0, 1000);
    ClearedStage(1, 1000);
    // Damage and continues are summed over both players, so 1 + 2 gives the 3 and 0 + 1 gives the
    // 1 expected below.
    game->GetPlayRecord(1)->stageDamageTimes = 2;
    game->GetPlayRecord(1)->stageContinues = 1;
    ps->playMode = kPlayModeExtra2;
    StageResult* s = Settled();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(StageResultProbe(*s).GetShownPlayer(), 0);
    EXPECT_EQ(StageResultProbe(*s).GetRankingSlot(), kRankDuetSlot);
    EXPECT_EQ(StageResultProbe(*s).GetRecordTable(), 2);
    EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(4)), "3");
    EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(5)), "1");
    // Both scored the bonus; only the shown record starts the next stage from here.
    EXPECT_EQ(game->GetPlayRecord(0)->stageStartScore, 361000u);
    EXPECT_EQ(game->GetPlayRecord(1)->stageStartScore, 0u);
    EXPECT_GE(StageResultProbe(*s).GetGrade(), 8);
    EXPECT_EQ(game->GetPlayRecord(0)->stageResults[0], StageResultProbe(*s).GetGrade());
    EXPECT_EQ(game->GetPlayRecord(1)->stageResults[0], StageResultProbe(*s).GetGrade());
    // Both players killed the same boss at x8, yet the duet record counts 1. Player 1's own slot
    // stays untouched.
    EXPECT_EQ(Record(2, 0, kRankDuetSlot).bestX8BossKills, 1u);
    EXPECT_EQ(Record(2, 0, 0).bestX8BossKills, 0u);
}

TEST_F(StageResultTest, PlayerTwoAloneIsShownAndRecordedInItsSlot) {
    Join(1);
    ClearedStage(1, 1000);
    ps->playMode = kPlayModeEasy;
    StageResult* s = Settled();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(StageResultProbe(*s).GetShownPlayer(), 1);
    EXPECT_EQ(StageResultProbe(*s).GetRecordTable(), 0);
    EXPECT_EQ(StageResultProbe(*s).GetRankingSlot(), 12);
    EXPECT_EQ(game->GetPlayRecord(1)->stageStartScore, 361000u);
    EXPECT_EQ(Record(0, 0, 12).bestX8BossKills, 1u);
}

TEST_F(StageResultTest, WithoutARecordToKeepNothingIsIndexedOrWritten) {
    // No player in play (slot -10), then a stage code past the five stages.
    for (bool player : {false, true}) {
        if (player) {
            Join(0);
            // Code 11 is index 0, so 61 would be index 5, one past the last of the five stages,
            // this time with a valid player slot.
            ps->stageCode = 61;
        }
        StageResult* s = Settled();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/Data/k3stg.dat"));
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t stage = 0; stage < 5; ++stage)
                EXPECT_EQ(game->GetPlayRecord(side)->stageResults[stage], -1);
        // The table shows the play against itself.
        EXPECT_EQ(Text(StageResultProbe(*s).GetValueLabel(6)), "0\n(TOP/100000000)");
        // The old screen has to be gone before the second pass, or the lookup by name could find
        // it instead of the new one.
        s->Kill(0);
        for (int32_t i = 0; i < 3; ++i)
            DrawFrame();
    }
}

TEST_F(StageResultTest, TimelineBuildsTheTableFadesAndHandsOverToTheTrialNotice) {
    Join(0);
    Join(1);
    ClearedStage(0, 5500000 - 360000);
    // Player 1 is already out and carries a reached progress of 3 as a marker; if the finish
    // treated it like the surviving player 2, that 3 would be overwritten.
    game->GetPlayer(0)->GetStatus()->state = PlayerStatus::kGameOver;
    game->GetPlayer(1)->GetStatus()->stock = 4;
    game->GetPlayRecord(0)->reachedProgress = 3;
    StageResult* s = Settled();
    ASSERT_NE(s, nullptr);
    const float p = StageResultProbe(*s).GetTween(8).to;
    ASSERT_GT(p, 0.0f);

    for (int32_t f = 1; f <= 180; ++f) {
        DrawFrame();
        ASSERT_EQ(StageResultProbe(*s).GetPhase(),
                  f < 180 ? StageResult::kBuildUp : StageResult::kWait)
            << f;
        // Rows are released six frames apart: row 0 at frame 6, row 6 at frame 42. The gauge
        // appears at 48 and its tween starts at 54, arriving at frame 173, before build-up ends at
        // 180.
        for (int32_t k = 0; k < StageResult::kRows; ++k)
            EXPECT_EQ(StageResultProbe(*s).GetTween(1 + k).hold, f < 6 * (k + 1) ? 1 : 0)
                << k << " " << f;
        EXPECT_EQ(StageResultProbe(*s).IsGaugeShown(), f >= 48) << f;
        EXPECT_EQ(StageResultProbe(*s).GetGaugeBar().GetDrawCount(), f >= 48 ? 1 : 0) << f;
        EXPECT_EQ(StageResultProbe(*s).GetTween(8).hold, f < 54 ? 1 : 0) << f;
        if (f == 172) {
            EXPECT_LT(StageResultProbe(*s).GetTween(8).Get(), p);
        }
        if (f == 173) {
            EXPECT_FLOAT_EQ(StageResultProbe(*s).GetTween(8).Get(), p);
        }
    }
    // The tip's mark follows the gauge.
    EXPECT_FLOAT_EQ(StageResultProbe(*s).GetGaugeMark(2)->position.x, -157.0f + 309.5f * p);
    // The two marks keep a distance of 3 whatever the share: at p = 0.5 they stand at -2.25 and
    // 0.75.
    EXPECT_FLOAT_EQ(StageResultProbe(*s).GetGaugeMark(3)->position.x, -154.0f + 309.5f * p);
    // The frame counter restarts with the wait, so g below equals the screen's own frame number.
    EXPECT_EQ(StageResultProbe(*s).GetFrame(), 0);

    // The fade to black is asked for at frame 240 and lasts 120 frames; the finish follows one
    // frame after, at 361. The shots must not be cleared before that.
    for (int32_t g = 1; g <= 361; ++g) {
        DrawFrame();
        if (g == 239) {
            EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
        }
        if (g == 240) {
            EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
            EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 120);
        }
        if (g < 361) {
            ASSERT_EQ(StageResultProbe(*s).GetPhase(), StageResult::kWait) << g;
            ASSERT_EQ(g_clears, 0);
        }
    }
    EXPECT_EQ(StageResultProbe(*s).GetPhase(), StageResult::kFinished);
    EXPECT_EQ(g_clears, 1);
    EXPECT_EQ(ps->stageCode, 32);
    // Player 1 lost its last life: its reached stage and end stock stay.
    EXPECT_EQ(game->GetPlayRecord(0)->reachedProgress, 3);
    EXPECT_EQ(game->GetPlayRecord(1)->reachedProgress, 21);
    EXPECT_EQ(game->GetPlayRecord(1)->stockAtGameOver, 4);
    // The kill returned every request and cleared the stage counters.
    EXPECT_EQ(game->GetPlayRecord(0)->coinsSinceBonus, 0);
    EXPECT_EQ(game->GetPlayRecord(0)->stageDamageTimes, 0);
    Drain();
    ASSERT_FALSE(Made().empty());
    EXPECT_EQ(Made().back().name, "Taiken");
    EXPECT_EQ(game->FindProc("StageResult"), nullptr);
}

TEST_F(StageResultTest, ShotShowsTheWholeTableAndStartCutsTheWaitToTheFade) {
    Join(0);
    // The stage clear empties the batches' quads, and the requests stay for the screen to
    // return in its kill.
    const int32_t freeSprites = PrimPoolA().FreeCount();
    StageResult* s = Settled();
    ASSERT_NE(s, nullptr);
    SPad* pad = Game::GetPadRaw(0);
    // The shot is held for a single drawn frame, and Update is called after each change so that
    // the pad takes in both the press and the release.
    pad->InputWords()[4] = 1;
    pad->Update();
    DrawFrame();
    pad->InputWords()[4] = 0;
    pad->Update();
    EXPECT_EQ(StageResultProbe(*s).GetPhase(), StageResult::kWait);
    EXPECT_TRUE(StageResultProbe(*s).IsGaugeShown());
    for (int32_t i = 1; i <= 8; ++i)
        EXPECT_FLOAT_EQ(StageResultProbe(*s).GetTween(i).Get(), StageResultProbe(*s).GetTween(i).to)
            << i;
    // The backdrop keeps its own pace.
    EXPECT_LT(StageResultProbe(*s).GetTween(0).Get(), 1.0f);

    // Leaves the wait's counter far below 240, so the 240 read after Start can only come from a
    // jump.
    for (int32_t i = 0; i < 10; ++i)
        DrawFrame();
    gametest::SetStart(pad, true);
    DrawFrame();
    gametest::SetStart(pad, false);
    EXPECT_EQ(StageResultProbe(*s).GetFrame(), 240);
    EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    // From 240 to 361 takes 121 frames, so the limit of 200 leaves room without hiding a stalled
    // fade.
    ASSERT_TRUE(
        RunUntil([&] { return StageResultProbe(*s).GetPhase() == StageResult::kFinished; }, 200));
    EXPECT_EQ(StageResultProbe(*s).GetFrame(), 361);
    Drain();
    EXPECT_EQ(game->FindProc("StageResult"), nullptr);
    // Compared with the count taken before the request: a sprite the screen failed to return would
    // leave it lower.
    EXPECT_EQ(PrimPoolA().FreeCount(), freeSprites);
}

} // namespace
