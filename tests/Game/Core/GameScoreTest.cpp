/*
 * Checks scoring: how points become a stored score, when a score earns extra lives, and how boss
 * and stage bonuses are added up. Calls take points while the records hold tens of points, so
 * 1,000 points are stored as 100. AddScore compares the score before and after with the extend
 * thresholds, then updates lives, stock, progress and the extend sound. SetUp replaces the sound
 * call with one that records into a shared list and fixes the settings these results depend on;
 * Join puts a player on a side.
 */
#include "Game/Core/GameScore.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"

#include "Game/Core/GameLinks.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

using gametest::GameFixture;

namespace {

struct SePlay {
    int32_t voice, volume, pan;
    // Lets whole lists of recorded sounds be compared with ==.
    bool operator==(const SePlay&) const = default;
};
std::vector<SePlay>& SePlays() {
    static std::vector<SePlay> plays;
    return plays;
}

class GameScoreTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ResetGameLinks();
        UseTestPlayers();
        StartGame();
        Drain();
        // Emptied after start-up, so that a test sees just the sounds caused by its own scoring.
        SePlays().clear();
        Seams<SoundCalls>().playSe = [](int32_t v, int32_t vol, int32_t pan) {
            SePlays().push_back({v, vol, pan});
        };
        GameSettings& s = *game->GetSettings();
        s.lifeCharge = 2;
        s.gameMode = 0;
        s.seVolume = 75;
        s.soundBalance = 50;
        s.demoSound = 0;
        game->GetPlayState()->playMode = kPlayModeNormal;
    }
    void TearDown() override {
        ResetGameLinks();
        GameFixture::TearDown();
    }
    PlayRecord& Record(int32_t side) { return *game->GetPlayRecord(side); }
    PlayerStatus& Status(int32_t side) { return *game->GetPlayer(side)->GetStatus(); }
    // A player on the side with the given lives and stock.
    void Join(int32_t side, int32_t lives = 1, int32_t stock = 1) {
        game->CreatePlayer(side, side, side, 0);
        // A failed ASSERT returns from Join alone, not from the test that called it.
        ASSERT_NE(game->GetPlayer(side), nullptr);
        Status(side).lives = lives;
        Status(side).stock = stock;
    }
};

TEST(ExtendCount, ThresholdsCrossedAndProgress) {
    // LIFE CHARGE 2 in tens: first 20,000,000, then every 40,000,000.
    struct Case {
        uint32_t from, to, extends;
        double progress;
    };
    // In the last case the thresholds 60, 100 and 140 million lie between the two scores, giving 3
    // extends. The remaining 5 million of a 40 million step give 0.125.
    const Case cases[] = {
        {0, 10000000, 0, 0.5},                     // halfway to the first
        {0, 19999999, 0, 19999999.0 / 20000000.0}, // just below it
        {0, 20000000, 1, 0.0},                     // exactly on it
        {0, 30000000, 1, 0.25},                    // past it by a quarter of a step
        {0, 100000000, 3, 0.0},                    // 200M, 600M and 1,000M points
        {20000000, 59999999, 0, 0.99999994},       // kept below 1
        {20000000, 60000000, 1, 0.0},
        {25000000, 145000000, 3, 0.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const ExtendCount n = CountExtends(c.from, c.to, 20000000, 40000000);
        EXPECT_EQ(n.extends, c.extends);
        EXPECT_FLOAT_EQ(n.progress, static_cast<float>(c.progress));
        // 39,999,999 / 40,000,000 would round to 1.0f as a float, so the result has to be held at
        // the largest float below 1.
        EXPECT_LT(n.progress, 1.0f);
    }
}

TEST_F(GameScoreTest, RawScoreKeepsTensAndStopsAtTheModesCap) {
    struct Case {
        int32_t mode;
        uint32_t before;
        int64_t points;
        uint32_t after;
    };
    // Points are divided by ten and the remainder is dropped: 99 adds 9 and 5 adds nothing. The
    // largest case adds 9,999,999,999 tens, more than 32 bits can hold, so the cap must be applied
    // before the sum is narrowed.
    const Case cases[] = {
        {0, 0, 99, 9},
        {0, 0, 5, 0},
        {0, 100, -500, 100}, // nothing is taken away
        {0, kScoreCapArcade - 5, 40, kScoreCapArcade - 1},
        {0, kScoreCapArcade - 5, 50, kScoreCapArcade},
        {0, kScoreCapArcade - 5, 1000, kScoreCapArcade},
        {0, kScoreCapArcade, 10, kScoreCapArcade},
        {0, 3000000000u, 10, kScoreCapArcade}, // a director's score met in arcade mode
        {1, kScoreCapArcade, 10, kScoreCapArcade + 1},
        {1, kScoreCapDirector - 1, 1000, kScoreCapDirector},
        {1, 0, 99999999999, kScoreCapDirector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.before << " + " << c.points);
        game->GetSettings()->gameMode = c.mode;
        Record(0).score = c.before;
        AddScoreRaw(*game, 0, c.points);
        EXPECT_EQ(Record(0).score, c.after);
    }
}

TEST_F(GameScoreTest, ArcadeModeGivesOneExtendPerCallDirectorsModeEveryOne) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        game->GetSettings()->gameMode = mode;
        Join(0, 0, 0);
        Record(0).score = 0;
        Record(0).extends = 0;
        SePlays().clear();
        AddScore(*game, 0, 1000000000);
        EXPECT_EQ(Record(0).score, 100000000u);
        // The score goes from 0 to 100,000,000 tens and crosses 20, 60 and 100 million. Arcade
        // mode grants one of the three extends, director's mode grants them all.
        const int32_t n = mode == 0 ? 1 : 3;
        EXPECT_EQ(Status(0).lives, n);
        EXPECT_EQ(Status(0).stock, n);
        EXPECT_EQ(Record(0).extends, 1); // one call, one count
        EXPECT_FLOAT_EQ(game->GetExtendProgress(), 0.0f);
        // One sound per call, even when three lives are given.
        EXPECT_EQ(SePlays(), (std::vector<SePlay>{{kSeExtend, 49152, 9830}}));
    }
}

TEST_F(GameScoreTest, ThresholdsFollowTheLifeChargeSetting) {
    Join(0, 0, 0);
    for (int32_t charge = 0; charge < kLifeChargeLevels; ++charge) {
        SCOPED_TRACE(charge);
        game->GetSettings()->lifeCharge = charge;
        // The table is in points while the score is in tens, hence the division by 10 in the
        // expected progress.
        const uint32_t first = kExtendTable[charge].first;
        Record(0).score = 0;
        // Lives stop at three, so without this reset the gains of earlier levels would soon hide a
        // missing extend.
        Status(0).lives = 0;
        AddScore(*game, 0, first - 10);
        EXPECT_EQ(Status(0).lives, 0);
        EXPECT_FLOAT_EQ(game->GetExtendProgress(),
                        static_cast<float>((first / 10 - 1) / double(first / 10)));
        AddScore(*game, 0, 10);
        EXPECT_EQ(Status(0).lives, 1);
        EXPECT_FLOAT_EQ(game->GetExtendProgress(), 0.0f);
        // Half a step further, then the second threshold.
        AddScore(*game, 0, kExtendTable[charge].every / 2);
        EXPECT_FLOAT_EQ(game->GetExtendProgress(), 0.5f);
        AddScore(*game, 0, kExtendTable[charge].every / 2);
        EXPECT_EQ(Status(0).lives, 2);
    }
}

TEST_F(GameScoreTest, LivesStopAtThreeAndStockAtFive) {
    game->GetSettings()->gameMode = 1;
    Join(0, 2, 4);
    AddScore(*game, 0, 1000000000); // three extends
    // 2 + 3 lives and 4 + 3 stock would both pass their limits.
    EXPECT_EQ(Status(0).lives, 3);
    EXPECT_EQ(Status(0).stock, 5);
}

TEST_F(GameScoreTest, AScoreAtTheCapGainsNothingButProgressIsRecomputed) {
    Join(0);
    Record(0).score = kScoreCapArcade;
    // A stale value that the call must replace, although the score cannot rise and no extend is
    // earned.
    game->GetPlayState()->extendProgress = 0.9f;
    AddScore(*game, 0, 1000);
    EXPECT_EQ(Record(0).score, kScoreCapArcade);
    // (1,999,999,999 - 20,000,000) mod 40,000,000 over 40,000,000.
    EXPECT_FLOAT_EQ(game->GetExtendProgress(), static_cast<float>(19999999.0 / 40000000.0));
    EXPECT_TRUE(SePlays().empty());
}

TEST_F(GameScoreTest, TwoPlayersScoreAndExtendTogether) {
    Join(0, 1, 1);
    Join(1, 3, 0);
    Record(1).score = 12345; // the second side's own total is overwritten by the shared add
    AddScore(*game, 1, 2000000000);
    EXPECT_EQ(Record(0).score, 200000000u);
    // Points for one side go to both sides in play, and each total grows from its own start: side
    // 1 ends at 200,012,345.
    EXPECT_EQ(Record(1).score, 12345u + 200000000u);
    // Counted from side 0's score: one extend in arcade mode, to both sides.
    EXPECT_EQ(Record(0).extends, 1);
    EXPECT_EQ(Record(1).extends, 1);
    // Side 0 crosses five thresholds, 20 to 180 million, and arcade mode grants one extend. Side 1
    // already has three lives, so just its stock rises.
    EXPECT_EQ(Status(0).lives, 2);
    EXPECT_EQ(Status(1).lives, 3);
    EXPECT_EQ(Status(0).stock, 2);
    EXPECT_EQ(Status(1).stock, 1);
    EXPECT_EQ(SePlays().size(), 1u);
}

TEST_F(GameScoreTest, TheAttractDemoExtendsSilentlyUnlessItsSoundIsOn) {
    Join(0, 0, 0);
    game->GetPlayState()->playMode = kPlayModeDemo;
    // 20,000,000 tens reach the first threshold exactly: the life is given, the sound is held
    // back.
    AddScore(*game, 0, 200000000);
    EXPECT_EQ(Status(0).lives, 1);
    EXPECT_TRUE(SePlays().empty());
    game->GetSettings()->demoSound = 1;
    // Brings the total to 60,000,000 tens, the second threshold, now with sound.
    AddScore(*game, 0, 400000000);
    EXPECT_EQ(Status(0).lives, 2);
    EXPECT_EQ(SePlays().size(), 1u);
}

TEST_F(GameScoreTest, ScaledPointsUseTheMultiplierAtLeastOnce) {
    Join(0);
    struct Case {
        int32_t multiplier;
        uint32_t gained;
    };
    // 1,000 points times 4 are 400 tens. Zero and negative multipliers count as 1, so they neither
    // lose the points nor subtract any.
    for (const Case& c : {Case{4, 400}, Case{1, 100}, Case{0, 100}, Case{-3, 100}}) {
        SCOPED_TRACE(c.multiplier);
        Status(0).multiplier = c.multiplier;
        Record(0).score = 0;
        AddScoreScaled(*game, 0, 1000);
        EXPECT_EQ(Record(0).score, c.gained);
    }
    // A side without a player counts its points once.
    AddScoreScaled(*game, 1, 1000);
    // The earlier calls scored for side 0 alone, because side 1 has no player, so its record was
    // still at zero.
    EXPECT_EQ(Record(1).score, 100u);
}

TEST_F(GameScoreTest, BossBonusScoresTheFirstSideInPlayAndClearsTheCounters) {
    Join(0);
    Join(1);
    for (int32_t s = 0; s < 2; ++s) {
        // The two sides get different values, and bossTimeLeft a large one, so that reading the
        // wrong side or the wrong timer would change the total.
        Record(s).midBossTimeLeft = 2 + s;
        Record(s).bossTimeLeft = 50;
        Record(s).coinsSinceBonus = 3 + s;
        Record(s).x8ActionsSinceBonus = 1;
        Record(s).x8CoinsSinceBonus = 1 + s;
    }
    AwardBossBonus(*game);
    // Side 0: 2 x 15000 + 3 x 10000 + 2 x 20000 = 100,000 points, to both sides.
    EXPECT_EQ(Record(0).score, 10000u);
    EXPECT_EQ(Record(1).score, 10000u);
    // The first count is the coins, 3; the second adds x8 actions and x8 coins, 1 + 1.
    EXPECT_EQ(game->GetBossBonusCounts()[0], 3);
    EXPECT_EQ(game->GetBossBonusCounts()[1], 2);
    for (int32_t s = 0; s < 2; ++s) {
        EXPECT_EQ(Record(s).coinsSinceBonus, 0);
        EXPECT_EQ(Record(s).x8ActionsSinceBonus, 0);
        EXPECT_EQ(Record(s).x8CoinsSinceBonus, 0);
        // The time left is read for the bonus but not cleared with the counters.
        EXPECT_EQ(Record(s).midBossTimeLeft, 2 + s);
    }
}

TEST_F(GameScoreTest, WithOnlySideOneThatSidesRecordGivesTheBonus) {
    Join(1);
    Record(0).coinsSinceBonus = 50; // not in play: not used
    Record(1).midBossTimeLeft = 1;
    Record(1).coinsSinceBonus = 1;
    AwardBossBonus(*game);
    // 1 x 15000 + 1 x 10000 = 25,000 points, stored as 2,500.
    EXPECT_EQ(Record(1).score, 2500u);
    EXPECT_EQ(Record(0).score, 0u);
    EXPECT_EQ(game->GetBossBonusCounts()[0], 1);
    // The counters are cleared on both sides, even on one that has no player.
    EXPECT_EQ(Record(0).coinsSinceBonus, 0);
}

TEST_F(GameScoreTest, PracticeKeepsTheSinceBonusCounters) {
    Join(0);
    // The running practice state is what stops the counters from being cleared; the bonus itself
    // is still paid: 2 x 10000 + 1 x 20000 = 40,000 points.
    game->GetPlayState()->practice.words[PracticeSettings::kState] = PracticeSettings::kRunning;
    Record(0).coinsSinceBonus = 2;
    Record(0).x8CoinsSinceBonus = 1;
    AwardBossBonus(*game);
    EXPECT_EQ(Record(0).score, 4000u);
    EXPECT_EQ(Record(0).coinsSinceBonus, 2);
    EXPECT_EQ(Record(0).x8CoinsSinceBonus, 1);
}

TEST_F(GameScoreTest, StageBonusUsesTheBossTimeAndKeepsEverything) {
    Join(0);
    // A marker value: the boss bonus writes these counts, the stage bonus must leave them alone.
    game->GetBossBonusCounts()[0] = 7;
    // Large enough to show up in the score if the stage bonus read this timer instead of
    // bossTimeLeft.
    Record(0).midBossTimeLeft = 100;
    Record(0).bossTimeLeft = 4;
    Record(0).coinsSinceBonus = 1;
    AwardStageBonus(*game);
    EXPECT_EQ(Record(0).score, 7000u); // 4 x 15000 + 10000
    EXPECT_EQ(Record(0).coinsSinceBonus, 1);
    EXPECT_EQ(game->GetBossBonusCounts()[0], 7);
    // With nobody in play there is no bonus.
    game->KillPlayer(0);
    AwardStageBonus(*game);
    // The record still holds the same time and coins, so an unchanged score shows that the missing
    // player alone stops the bonus.
    EXPECT_EQ(Record(0).score, 7000u);
}

} // namespace
