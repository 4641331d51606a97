/*
 * Checks the texts and the fading of the coin display against a counter that the tests drive by
 * hand. The order is counter Update, then display Step, then the queries: Step notices a change of
 * coins or credits and restarts the timer, from which the opacity is worked out. The counter's
 * phase, its credits and free play choose the texts. The last test runs the display as a process
 * of the Game instead.
 */
#include "Game/Core/CoinDisplay.h"

#include "Game/Core/CoinCounter.h"
#include "tests/Game/Core/CoinDisplayProbe.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

using gametest::GameFixture;

namespace {

class CoinDisplayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        Drain();
        GameSettings& s = *game->GetSettings();
        s.coinPlay = 1;
        s.practiceStage = 0;
        s.coinsPerCredit = 2;
        s.creditsPerCoinSet = 1;
        s.coinsPerContinue = 2;
        counter.phase = CoinCounter::kWaiting;
    }
    // Sets the number of coins rather than adding to it: Coins(3) after Coins(1) means three in
    // all. Its own Step is the one that sees the change.
    void Coins(int32_t n) {
        counter.coins = n;
        counter.Update(*game);
        display.Step(counter);
    }
    CoinCounter counter;
    CoinDisplay display;
};

TEST_F(CoinDisplayTest, ThePromptAsksForCoinsOnlyWhileNoCreditIsThere) {
    display.Step(counter);
    EXPECT_EQ(display.Prompt(*game, counter), ""); // nothing inserted
    // One of the two coins for a credit is in, so the prompt asks for 2 - 1 = 1 more.
    Coins(1);
    EXPECT_EQ(display.Prompt(*game, counter), " ADD 1 COIN(S)\n\n  TO START !\n");
    EXPECT_EQ(display.CreditLine(*game, counter), "CREDIT(S) 0");
    Coins(3); // 1 credit, remainder 1
    EXPECT_EQ(counter.credits, 1);
    EXPECT_EQ(counter.remainder, 1);
    EXPECT_EQ(display.Prompt(*game, counter), "PRESS START BUTTON\n  TO START\n");
    EXPECT_EQ(display.CreditLine(*game, counter), "CREDIT(S) 1");
    // The credit is still there; from here on the phase decides the text.
    counter.phase = CoinCounter::kStarting;
    EXPECT_EQ(display.Prompt(*game, counter), "       START GAME !         \n");
    counter.phase = CoinCounter::kInPlay;
    EXPECT_EQ(display.Prompt(*game, counter), "");
    EXPECT_EQ(display.CreditLine(*game, counter), "ENJOY"); // a continue is possible
    // With three coins the continue price of 2 was covered; with none, the line goes back to the
    // credit count.
    counter.coins = 0;
    counter.Update(*game);
    display.Step(counter);
    EXPECT_EQ(display.CreditLine(*game, counter), "CREDIT(S) 0");
    counter.phase = CoinCounter::kOff;
    EXPECT_EQ(display.CreditLine(*game, counter), "");
}

TEST_F(CoinDisplayTest, FreePlayShowsItsOwnPromptAndNoCredits) {
    game->GetSettings()->coinPlay = 0;
    display.Step(counter);
    EXPECT_EQ(display.Prompt(*game, counter), "- FREE PLAY -\n\nPRESS START BUTTON\n  TO START\n");
    EXPECT_EQ(display.CreditLine(*game, counter), "");
    // No coin is needed for this line under free play.
    counter.phase = CoinCounter::kInPlay;
    EXPECT_EQ(display.CreditLine(*game, counter), "ENJOY");
}

// The step that sees a change sets the timer to 0 and later steps add one. The line stays opaque
// up to 180, then loses 1/60 a step: at 210 it is 1 - 30/60 = 0.5, and from 240 it stays at 0.
TEST_F(CoinDisplayTest, TheCreditLineFadesThreeSecondsAfterTheLastChange) {
    counter.phase = CoinCounter::kHidden; // neither always shown nor shown by a credit
    EXPECT_EQ(CoinDisplayProbe(display).GetTimer(), CoinDisplay::kTimerStart);
    Coins(1);
    EXPECT_EQ(CoinDisplayProbe(display).GetTimer(), 0);
    struct Row {
        int32_t frames;
        float opacity;
    };
    // The step count runs on from row to row, so the rows must be in ascending order.
    int32_t at = 0;
    for (const Row& r : {Row{179, 1.0f}, Row{180, 1.0f}, Row{210, 0.5f},
                         Row{239, 1.0f - 59.0f / 60.0f}, Row{240, 0.0f}, Row{400, 0.0f}}) {
        for (; at < r.frames; ++at)
            display.Step(counter);
        EXPECT_FLOAT_EQ(display.CreditOpacity(counter), r.opacity) << r.frames;
    }
    // A new coin starts it over; nine credits and more show as nine.
    Coins(40);
    EXPECT_EQ(CoinDisplayProbe(display).GetTimer(), 0);
    EXPECT_EQ(CoinDisplayProbe(display).ShownCredits(), 9);
    CoinDisplayProbe(display).SetAlwaysShow(true);
    // 300 steps go well past the end of the fade at 240, so full opacity can't come from the
    // timer.
    for (int32_t i = 0; i < 300; ++i)
        display.Step(counter);
    EXPECT_FLOAT_EQ(display.CreditOpacity(counter), 1.0f);
}

TEST_F(CoinDisplayTest, WaitingWithCreditsKeepsTheLineShown) {
    Coins(2);
    for (int32_t i = 0; i < 300; ++i)
        display.Step(counter);
    EXPECT_FLOAT_EQ(display.CreditOpacity(counter), 1.0f);
    // In play the line stays opaque even with no credit left, unlike in the hidden phase above.
    counter.phase = CoinCounter::kInPlay;
    counter.coins = 0;
    counter.Update(*game);
    for (int32_t i = 0; i < 300; ++i)
        display.Step(counter);
    EXPECT_FLOAT_EQ(display.CreditOpacity(counter), 1.0f);
}

TEST_F(CoinDisplayTest, TheProcessNamesItselfAndDrawsNothingWithoutAFont) {
    // Made with new and handed to the Game by CreateChild; the test doesn't delete it.
    auto* proc = new CoinDisplay;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_SCREEN, proc, 0), 0);
    EXPECT_STREQ(proc->GetName(), "CoinDisplay");
    Frame(2); // its DRAW runs with the counter and no font
    EXPECT_GT(CoinDisplayProbe(*proc).GetTimer(),
              CoinDisplay::kTimerStart); // stepped: nothing changed
}

} // namespace
