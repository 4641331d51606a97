/*
 * Checks how the link tables are filled and restored: InstallCore enters the core rules, and
 * ResetGameLinks puts the start values back. The tables are shared state reached through Links, so
 * the fixture resets them after each test, before the Game is torn down.
 */
#include "Game/Core/CoreLinks.h"

#include "Game/Core/GameControl.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GamePhase.h"
#include "tests/Game/Core/GameFixture.h"

#include <gtest/gtest.h>

using gametest::GameFixture;

namespace {

// Does nothing; its address marks an entry so that a replacement would be noticed.
void KeepSe(int32_t, int32_t, int32_t) {}

class CoreLinksTest : public GameFixture {
protected:
    void TearDown() override {
        ResetGameLinks();
        GameFixture::TearDown();
    }
};

TEST_F(CoreLinksTest, InstallPutsTheRulesIntoTheirTable) {
    // Must be set before InstallCore, to show that installing leaves a filled entry alone.
    Links<SoundLinks>().playSe = &KeepSe;
    InstallCore();
    const CoreLinks& core = Links<CoreLinks>();
    EXPECT_EQ(core.applyKeySettings.Get(), &ApplyKeySettings);
    EXPECT_EQ(core.applyGameMode.Get(), &ApplyGameMode);
    EXPECT_EQ(core.clearStage.Get(), &ClearStage);
    EXPECT_NE(core.loadCache.Get(), nullptr);
    EXPECT_EQ(Links<SoundLinks>().playSe.Get(), &KeepSe); // an installed entry stays
    EXPECT_NE(Links<SoundLinks>().stopSe.Get(), nullptr);
}

TEST_F(CoreLinksTest, TheCommonLoadAppliesTheSettingsMode) {
    InstallCore();
    StartGame();
    Drain();
    // This changes just the setting. The mode takes effect when the posted request's load calls
    // the installed rule.
    game->GetSettings()->gameMode = 1;
    game->PostRequest(1, 0, 0, 0, 0);
    Drain();
    EXPECT_EQ(game->GetParamIndex(), 1);
    EXPECT_FLOAT_EQ(game->GetPlayState()->shotMargin, kShotMarginDirector);
    // Puts mode 0 back in force before the test ends.
    ApplyGameMode(*game, 0);
}

TEST_F(CoreLinksTest, ResetBringsTheStartValuesBack) {
    // A copy, not a reference: the entries are set to null below, and the expected values must
    // survive that.
    const SoundLinks sound = Links<SoundLinks>();
    EXPECT_NE(sound.playVoice.Get(), nullptr);
    EXPECT_NE(sound.sleepMs.Get(), nullptr);
    EXPECT_EQ(Links<HudLinks>().slotState.Get(), nullptr); // the HUD brings its own
    EXPECT_EQ(Links<StageLinks>().setMapActive.Get(), nullptr);
    EXPECT_EQ(Links<EffectLinks>().killEffects.Get(), nullptr); // the effects' install fills it
    Links<SoundLinks>().playVoice = nullptr;
    Links<SoundLinks>().sleepMs = nullptr;
    ResetGameLinks();
    EXPECT_EQ(Links<SoundLinks>().playVoice.Get(), sound.playVoice.Get());
    EXPECT_EQ(Links<SoundLinks>().sleepMs.Get(), sound.sleepMs.Get());
}

} // namespace
