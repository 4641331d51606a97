/*
 * Checks how the game rules are hooked into the service table and how the rule links return to
 * their defaults. InstallGameRules fills the entries that are still empty, after which a load
 * request can reach the rules through the table.
 */
#include "Game/Core/GameRuleLinks.h"

#include "Game/Core/GameControl.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

using gametest::GameFixture;

namespace {

// Does nothing; its address shows whether the install overwrote an entry.
void KeepSe(int32_t, int32_t, int32_t) {}

class GameRuleLinksTest : public GameFixture {
protected:
    void TearDown() override {
        // The links live outside the game object, so a test's changes would otherwise reach later
        // tests.
        ResetGameRuleLinks();
        GameFixture::TearDown();
    }
};

TEST_F(GameRuleLinksTest, InstallPutsTheRulesIntoTheServiceTable) {
    GameServices& sv = GetGameServices();
    sv.playSe = &KeepSe;
    InstallGameRules();
    EXPECT_EQ(sv.applyKeySettings, &ApplyKeySettings);
    EXPECT_EQ(sv.applyGameMode, &ApplyGameMode);
    EXPECT_EQ(sv.clearStage, &ClearStage);
    EXPECT_NE(sv.loadCache, nullptr);
    EXPECT_EQ(sv.playSe, &KeepSe); // an installed entry stays
    EXPECT_NE(sv.stopSe, nullptr);
}

TEST_F(GameRuleLinksTest, TheCommonLoadAppliesTheSettingsMode) {
    InstallGameRules();
    StartGame();
    Drain();
    // The mode must be in the settings before the request is posted, because the load applies it
    // while draining.
    game->GetSettings()->gameMode = 1;
    game->PostRequest(1, 0, 0, 0, 0);
    Drain();
    EXPECT_EQ(game->GetParamIndex(), 1);
    EXPECT_FLOAT_EQ(game->GetPlayState()->shotMargin, kShotMarginDirector);
    ApplyGameMode(*game, 0);
}

TEST_F(GameRuleLinksTest, ResetBringsTheDefaultsBack) {
    GameRuleLinks& l = GetGameRuleLinks();
    // A copy, so clearing entries through the reference below leaves the expected values intact.
    const GameRuleLinks defaults = l;
    EXPECT_NE(defaults.playerHold, nullptr);
    EXPECT_NE(defaults.killEffects, nullptr);
    EXPECT_NE(defaults.sleepMs, nullptr);
    EXPECT_EQ(defaults.slotState, nullptr); // the HUD brings its own
    EXPECT_EQ(defaults.setMapActive, nullptr);
    l.playerHold = nullptr;
    l.sleepMs = nullptr;
    ResetGameRuleLinks();
    EXPECT_EQ(l.playerHold, defaults.playerHold);
    EXPECT_EQ(l.sleepMs, defaults.sleepMs);
}

} // namespace
