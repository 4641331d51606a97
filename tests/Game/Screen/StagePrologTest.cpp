// The stage prologue and epilogue under the real dispatcher, talk scenes off: their
// timelines to the next request, the prologue's music and its protected channel, and the
// waiting HUD panels put into their held forms.
#include "Game/Screen/StageProlog.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/StageCode.h"
#include "Game/Screen/StageEpilog.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/SelectFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace screentest;

class StagePrologHost : public SelectFixture {
protected:
    BgmMan& Bgm() { return *GetBgmMan(); }
    StageProlog* Prolog() { return Find<StageProlog>("StageProlog"); }
};

TEST_F(StagePrologHost, WithoutTalkThePrologueAsksForTheStageAfterItsWaitAndFade) {
    PlayState& play = *game->GetPlayState();
    play.talkScriptsOn = 0;
    play.stageCode = 11;
    Hud().panel[0] = kPanelCoinToStart;
    Hud().panel[1] = kPanelPressToContinue;
    Log().taken.clear();
    game->PostRequest(kRequestProlog, kStage1, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Prolog() != nullptr; }, 30));
    const int32_t created = Now();
    EXPECT_EQ(Hud().panel[0], kPanelHeldStart) << "a waiting panel is held";
    EXPECT_EQ(Hud().panel[1], kPanelPressToContinue) << "other panel states stay";
    EXPECT_EQ(Hud().drawMode, 1);
    EXPECT_EQ(Bgm().protectedMask, 1u);
    // The music fades in on the 10th frame of state 1 (the 11th of the prologue).
    for (int32_t i = 0; i < 10; ++i)
        PadFrame();
    EXPECT_EQ(Bgm().protectedMask, 1u);
    PadFrame();
    EXPECT_EQ(Bgm().protectedMask, 0u);
    EXPECT_EQ(Bgm().mode[0], BgmMan::FADE_IN);
    EXPECT_EQ(Bgm().from[0], -5000);
    EXPECT_EQ(Bgm().length[0], 60);
    ASSERT_TRUE(RunUntil([&] { return TakenOn("9/11") >= 0; }, 120));
    // The first frame, 32 of state 1, one for the talk that does not run, 62 of fading.
    EXPECT_EQ(TakenOn("9/11") - created, 1 + 32 + 1 + 62);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(Hud().drawMode, 0);
    EXPECT_EQ(Prolog(), nullptr);
}

TEST_F(StagePrologHost, APrologueEndedEarlyFreesTheMusicChannel) {
    game->PostRequest(kRequestProlog, kNoStage, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Prolog() != nullptr; }, 30));
    PadFrame();
    EXPECT_EQ(Bgm().protectedMask, 1u);
    Prolog()->Kill(0);
    PadFrame();
    PadFrame();
    EXPECT_EQ(Bgm().protectedMask, 0u);
}

TEST_F(StagePrologHost, TheEpilogueAsksForTheStaffRollTwoFramesLate) {
    Hud().panel[1] = kPanelPressToStart;
    Log().taken.clear();
    game->PostRequest(kRequestEpilog, 0, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return TakenOn("15/0") >= 0; }, 30));
    const int32_t created = Now();
    EXPECT_EQ(Hud().panel[1], kPanelHeldStart);
    ASSERT_TRUE(RunUntil([&] { return TakenOn("16/0") >= 0; }, 60));
    const std::vector<std::string> taken = Requests();
    ASSERT_GE(taken.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(taken.end() - 3, taken.end()),
              (std::vector<std::string>{"0/0", "0/0", "16/0"}));
    // Black at once, 12 frames to the talk, one for it, 12 more: then the empty requests.
    EXPECT_EQ(TakenOn("16/0") - created, 1 + 12 + 1 + 12 + 2);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
}

} // namespace
