/*
 * Follows coins from the pad through credits to their spending, with a Game whose settings SetUp
 * puts to one coin per credit and per continue. Coins arrive as button presses through Insert or
 * are written straight into the counter. Update turns them into credits, remainder, pool and bonus
 * credits; CanStart asks whether a start is possible, and Consume pays, with 0 for a start and 1
 * for a continue. Sound calls are caught by a seam and kept as a list of voices.
 */
#include "Game/Core/CoinCounter.h"

#include "Game/Core/SoundCalls.h"
#include "Vrek/Input/SCtrlMan.h"

#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

using gametest::GameFixture;

namespace {

// Static storage lets the seam's lambda reach the list without a capture. It outlives a test, so
// SetUp clears it.
std::vector<int32_t>& Sounds() {
    static std::vector<int32_t> voices;
    return voices;
}

class CoinCounterTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        // Start-up is finished before the recorder goes in, so a sound from it can't enter the
        // list.
        Drain();
        Sounds().clear();
        Seams<SoundCalls>().playSe = [](int32_t voice, int32_t, int32_t) {
            Sounds().push_back(voice);
        };
        GameSettings& s = *game->GetSettings();
        s.coinPlay = 1;
        s.practiceStage = 0;
        s.coinsPerCredit = 1;
        s.creditsPerCoinSet = 1;
        s.coinsPerContinue = 1;
        game->GetPlayState()->playMode = kPlayModeNormal;
    }
    GameSettings& Settings() { return *game->GetSettings(); }
    // n coins through slot 0's coin input, one update each.
    void Insert(int32_t n) {
        // The pad is updated before the counter so that the counter sees the fresh press. The
        // release needs its own pad update, or the next coin would be a held button instead of a
        // new press.
        SPad* pad = Game::GetPadRaw(0);
        for (int32_t i = 0; i < n; ++i) {
            pad->InputWords()[3 + CoinCounter::kCoinButton] = 1;
            pad->Update();
            counter.Update(*game);
            pad->InputWords()[3 + CoinCounter::kCoinButton] = 0;
            pad->Update();
        }
    }
    // Constructed before SetUp runs, so it is already the registered instance when the Game
    // starts.
    CoinCounter counter;
};

// The constructor registers the counter and the destructor takes it out again, hence the inner
// scope.
TEST(CoinCounterBasics, StartsOffAndRegistersItself) {
    EXPECT_EQ(CoinCounter::Instance(), nullptr);
    {
        CoinCounter c;
        EXPECT_EQ(CoinCounter::Instance(), &c);
        EXPECT_EQ(c.phase, CoinCounter::kOff);
        EXPECT_EQ(c.coins + c.pool + c.bonusCredits + c.reserved + c.perSlot[1][1], 0);
        EXPECT_EQ(CoinCounter::SlotCount(), 2);
    }
    EXPECT_EQ(CoinCounter::Instance(), nullptr);
}

TEST(CoinCounterBasics, FreePlayUnlessCoinsAreAskedOutsidePractice) {
    GameSettings s{};
    struct Row {
        int32_t coinPlay, practiceStage;
        bool free;
    };
    for (const Row& r : {Row{1, 0, false}, Row{0, 0, true}, Row{1, 2, true}, Row{0, 3, true}}) {
        s.coinPlay = r.coinPlay;
        s.practiceStage = r.practiceStage;
        EXPECT_EQ(IsFreePlay(s), r.free) << r.coinPlay << r.practiceStage;
    }
}

TEST_F(CoinCounterTest, CoinsBecomeCreditsWithARemainderAndSound) {
    Settings().coinsPerCredit = 2;
    Insert(1);
    EXPECT_EQ(counter.credits, 0);
    EXPECT_EQ(counter.remainder, 1);
    // A lone remainder is enough for this query but not for a start, which needs a whole credit.
    EXPECT_TRUE(counter.HasAnyCredit());
    EXPECT_FALSE(counter.CanStart(*game, 0));
    Insert(2);
    EXPECT_EQ(counter.coins, 3);
    EXPECT_EQ(counter.credits, 1);
    EXPECT_EQ(counter.remainder, 1);
    EXPECT_TRUE(counter.CanStart(*game, 0));
    // A coin that adds no credit sounds 0; the one that completes a credit sounds 1.
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{0, 1, 0}));
    Sounds().clear();
    counter.Update(*game); // nothing new
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(counter.coinThisFrame, 0);
}

// A button's count is negative while it is up: -1 on the update of the release, -2 on the next.
// Slot 4 takes the -1 as its coin, so an unbound pad resting at -1 must be told apart from a real
// release.
TEST_F(CoinCounterTest, SlotFourCountsItsCoinOnTheRelease) {
    SPad* pad = Game::GetPadRaw(4);
    // Unbound, the pad keeps the -1 of its reset: no coin from it.
    counter.Update(*game);
    counter.Update(*game);
    EXPECT_EQ(counter.coins, 0);
    SCtrlMan man;
    pad->BindDevice(0);
    pad->InputWords()[14] = 1;
    pad->Update();
    counter.Update(*game);
    EXPECT_EQ(counter.coins, 0);
    pad->InputWords()[14] = 0;
    pad->Update();
    counter.Update(*game);
    EXPECT_EQ(counter.coins, 1);
    EXPECT_EQ(counter.coinThisFrame, 1);
    pad->Update(); // -2: no further coin
    counter.Update(*game);
    EXPECT_EQ(counter.coins, 1);
    // The pad belongs to the Game's static set and would otherwise stay bound after this test.
    pad->Unbind();
}

// At nine credits the coins are converted. With equal prices they become nine bonus credits; in
// cap mode 0 an odd coin is dropped (19 at 2 each leaves 0), while in cap mode 1 it stays (31 at 3
// each leaves 31 % 3 = 1). With unequal prices the value stays in coins, 9 * 2 = 18 in the pool,
// because a start and a continue cost different amounts.
TEST_F(CoinCounterTest, TheCapMovesCoinsIntoBonusCreditsOrThePool) {
    struct Row {
        int32_t perCredit, perContinue, capMode, coins;
        int32_t credits, pool, bonus, coinsAfter;
    };
    const Row rows[] = {
        {1, 1, 0, 9, 9, 0, 9, 0}, // equal rules: everything into 9 bonus credits
        {2, 2, 0, 19, 9, 0, 9, 0},
        {2, 1, 0, 18, 9, 18, 0, 0}, // unequal: nine credits' worth held in the pool
        {1, 1, 1, 9, 9, 0, 0, 9},   // cap mode 1: 9 is not yet above the cap
        {3, 3, 1, 31, 9, 0, 9, 1},  // above it: the coins keep their remainder
        {1, 1, 1, 10, 9, 0, 9, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.perCredit << r.perContinue << r.capMode << r.coins);
        Settings().coinsPerCredit = r.perCredit;
        Settings().coinsPerContinue = r.perContinue;
        counter.capMode = r.capMode;
        // One counter serves all rows, so what the previous row left is cleared.
        counter.pool = counter.bonusCredits = counter.shownCredits = 0;
        counter.coins = r.coins;
        counter.Update(*game);
        EXPECT_EQ(counter.credits, r.credits);
        EXPECT_EQ(counter.pool, r.pool);
        EXPECT_EQ(counter.bonusCredits, r.bonus);
        EXPECT_EQ(counter.coins, r.coinsAfter);
        // True for the rows where the cap took effect; 9 coins in mode 1 stay as they are. The
        // total then equals the pool, even where a coin is kept.
        if (r.credits == 9 && (r.capMode == 0 || r.coins > 9)) {
            EXPECT_EQ(counter.remainder, 0);
            EXPECT_EQ(counter.total, r.pool);
        }
    }
}

TEST_F(CoinCounterTest, ZeroCoinsPerCreditCountsAsOne) {
    Settings().coinsPerCredit = 0;
    Settings().coinsPerContinue = 0;
    EXPECT_FALSE(counter.CanStart(*game, 0)); // no coin yet
    Insert(2);
    EXPECT_EQ(counter.credits, 2);
    EXPECT_EQ(counter.remainder, 0);
    // One coin is taken at the substituted price of 1, so of two coins one is left.
    counter.Consume(*game, 0);
    EXPECT_EQ(counter.total, 1);
    counter.coins = 30;
    counter.Update(*game); // over the cap, without dividing by zero
    EXPECT_EQ(counter.credits, 9);
    EXPECT_EQ(CoinsPerCredit(Settings()), 1);
    EXPECT_EQ(CoinsPerContinue(Settings()), 1);
}

// Two coins buy two credits. The first start takes both coins, so the second credit has no coins
// behind it and is carried as a bonus credit, which the next start uses up.
TEST_F(CoinCounterTest, AMultiCreditCoinSetLeavesABonusCreditForTheNextStart) {
    Settings().coinsPerCredit = 2;
    Settings().creditsPerCoinSet = 2;
    Insert(2);
    EXPECT_EQ(counter.credits, 2);
    counter.Consume(*game, 0);
    EXPECT_EQ(counter.coins, 0);
    EXPECT_EQ(counter.bonusCredits, 1);
    EXPECT_TRUE(counter.CanStart(*game, 0));
    counter.Consume(*game, 0);
    EXPECT_EQ(counter.bonusCredits, 0);
    EXPECT_EQ(counter.coins, 0);
    EXPECT_FALSE(counter.CanStart(*game, 0));
}

TEST_F(CoinCounterTest, StartsAndContinuesSpendTheirOwnCoinsPoolFirst) {
    Settings().coinsPerCredit = 3;
    Settings().coinsPerContinue = 2;
    counter.coins = 4;
    counter.pool = 1;
    counter.total = 5;
    EXPECT_TRUE(counter.HasCoinsForStart(*game));
    // The pool gives 1 and the coins give 1 (4 to 3), so the total falls from 5 to 3.
    counter.Consume(*game, 1); // a continue: two coins, the pool's one first
    EXPECT_EQ(counter.pool, 0);
    EXPECT_EQ(counter.coins, 3);
    EXPECT_EQ(counter.total, 3);
    // The pool is changed without touching the total. The 5 found after spending is 2 + 3, so
    // Spend works the total out anew from pool and coins instead of subtracting.
    counter.pool = 5;
    counter.Spend(3);
    EXPECT_EQ(counter.pool, 2);
    EXPECT_EQ(counter.coins, 3);
    EXPECT_EQ(counter.total, 5);
    // Three coins and a pool of 2 would pay for a start, so it is the lock that refuses.
    counter.locked = 1;
    EXPECT_FALSE(counter.CanStart(*game, 0));
    counter.bonusCredits = 1;
    EXPECT_FALSE(counter.CanStart(*game, 0)); // the lock wins over bonus credits
}

// Free play allows a start despite the lock. Update leaves credits at 3, although four coins at
// one each would make 4, and Consume then sets the five counts to zero.
TEST_F(CoinCounterTest, FreePlayClearsTheCounterOnEveryConsume) {
    Settings().coinPlay = 0;
    counter.coins = 4;
    counter.total = 6;
    counter.pool = 2;
    counter.credits = 3;
    counter.bonusCredits = 1;
    counter.locked = 1;
    EXPECT_TRUE(counter.CanStart(*game, 0));
    counter.Update(*game); // no credit arithmetic under free play
    EXPECT_EQ(counter.credits, 3);
    counter.Consume(*game, 1);
    EXPECT_EQ(counter.coins + counter.total + counter.pool + counter.credits + counter.bonusCredits,
              0);
}

} // namespace
