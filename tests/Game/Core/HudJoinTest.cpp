// The HUD's join-in on a headless Game with stand-in players: START in state 4, the
// character and type choice, the countdown, and what the confirmation creates.
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/TalkCalls.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameInterfaceProbe.h"

#include <gtest/gtest.h>

namespace {

// Which factory index and character a confirmation asked for.
int32_t s_lastFactory = -1;
template <int32_t F> Player* MakeRecorded() {
    s_lastFactory = F;
    return gametest::MakeTestPlayer();
}
template <int32_t... F> void RecordFactories(std::integer_sequence<int32_t, F...>) {
    (SetPlayerFactory(F, &MakeRecorded<F>), ...);
}

class HudJoinTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RecordFactories(std::make_integer_sequence<int32_t, kPlayerFactoryCount>{});
        StartGame();
        hud.HandleInit(0);
        GameSettings& s = *game->GetSettings();
        s.device[0] = 0;
        s.device[1] = 1;
        s.unlockFlags = 0;
        game->GetPlayState()->stageRunning = 1;
        game->GetPlayState()->playMode = kPlayModeNormal;
        // 1P plays character 0.
        game->CreatePlayer(0, 0, 0, 0);
        hud.SetSlotState(0, kPanelPlayer);
        hud.SetSlotState(1, kPanelPressToStart);
    }
    static void Press(int32_t slot, int32_t word) {
        SPad* pad = Game::GetPadRaw(slot);
        pad->InputWords()[word] = 1;
        pad->Update();
        pad->InputWords()[word] = 0;
    }
    // One END step of the HUD with an input of 2P's pad going down.
    void Step(int32_t word = -1) {
        if (word >= 0) Press(1, word);
        hud.HandleEnd(0);
        Game::GetPadRaw(1)->Update();
    }
    static constexpr int32_t kLeft = 2, kRight = 3, kDecide = 4, kCancel = 5, kStart = 15;
    GameInterface hud;
};

TEST_F(HudJoinTest, StartNeedsVisiblePromptsAndAvoidsThePartnersCharacter) {
    game->GetSettings()->device[1] = -1; // one controller: no prompts, no join
    Step(kStart);
    EXPECT_EQ(hud.SlotState(1), kPanelPressToStart);
    game->GetSettings()->device[1] = 1;
    Step(kStart);
    EXPECT_EQ(hud.SlotState(1), kPanelJoinCharacter);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinCharacter(1), 1); // the partner plays character 0
    EXPECT_EQ(GameInterfaceProbe(hud).JoinType(1), 0);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinTimer(1), GameInterface::kJoinFrames);
    // Two characters offered, the partner's (index 0) is refused: both ways stay on 1.
    hud.SetJoinCharacter(0, 0);
    Step(kLeft);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinCharacter(1), 1);
    Step(kRight);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinCharacter(1), 1);
    // The third offered: RIGHT wraps 1 -> 2 -> (0 refused) -> 1.
    game->GetSettings()->unlockFlags = 1;
    Step(kRight);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinCharacter(1), 2);
    Step(kRight);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinCharacter(1), 1);
}

TEST_F(HudJoinTest, TypeChoiceCancelsBackAndTheConfirmationCreatesTheJoiner) {
    Step(kStart);
    Step(kDecide);
    EXPECT_EQ(hud.SlotState(1), kPanelJoinType);
    Step(kRight);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinType(1), 1);
    Step(kCancel);
    EXPECT_EQ(hud.SlotState(1), kPanelJoinCharacter);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinType(1), 0);
    Step(kDecide);
    Step(kRight);
    game->GetPlayRecord(0)->score = 1234;
    Step(kDecide);
    // Index 1 is character 2: factory 2c + s, character id 2c + type.
    EXPECT_EQ(s_lastFactory, 2 * 2 + 1);
    Player* p = game->GetPlayer(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetStatus()->characterId, 2 * 2 + 1);
    EXPECT_EQ(p->GetStatus()->character, 2);
    EXPECT_EQ(game->GetPlayRecord(1)->score, 1234u); // the partner's score is taken over
    EXPECT_EQ(game->GetPlayRecord(1)->continues, 1);
    EXPECT_EQ(game->GetPlayRecord(1)->stageContinues, 1);
}

TEST_F(HudJoinTest, AnExpiredCountdownConfirmsTypeZeroAndReleasesAContinueHold) {
    Step(kStart);
    hud.SetJoinTimer(1, 2);
    game->PhaseWord() = Game::kPhaseFrozen; // 1P's countdown holds play
    static int32_t s_talk;
    s_talk = 1;
    Seams<TalkCalls>().runState = [] { return s_talk; };
    Step();
    EXPECT_EQ(game->GetPlayer(1), nullptr);
    Step(); // the last frame: confirmed, but a talk script keeps the hold
    ASSERT_NE(game->GetPlayer(1), nullptr);
    EXPECT_EQ(game->GetPlayer(1)->GetStatus()->characterId, 2 * 2 + 0);
    EXPECT_EQ(game->GetPhase(), Game::kPhaseFrozen);

    s_talk = 0;
    game->KillPlayer(1);
    hud.SetSlotState(1, kPanelPressToStart);
    Step(kStart);
    hud.SetJoinTimer(1, 1);
    Step();
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
}

TEST_F(HudJoinTest, AHoldHidesTheSelectorWithItsChoicesKept) {
    Step(kStart);
    hud.DrawSideState(1);
    PrimEntryA* portrait = hud.GetJoinSprite(1, GameInterface::kJoinPortrait);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->colour.w, 1.0f);
    // Character index 1 is character 2: portrait side + 2 x 2.
    EXPECT_EQ(portrait->cell, &HudCells[kHudPortrait + 1 + 4]);
    EXPECT_FLOAT_EQ(portrait->position.x, 334.0f - 240.0f);
    hud.SetSlotState(1, kPanelHeldJoin);
    for (int32_t i = 0; i < GameInterface::kJoinSpritesPerSide; ++i)
        if (PrimEntryA* s = hud.GetJoinSprite(1, i)) {
            EXPECT_EQ(s->colour.w, 0.0f);
        }
    EXPECT_EQ(GameInterfaceProbe(hud).JoinCharacter(1), 1);
    EXPECT_EQ(GameInterfaceProbe(hud).JoinTimer(1), GameInterface::kJoinFrames);
}

} // namespace
