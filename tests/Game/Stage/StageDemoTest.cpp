// The attract demo on the kit's data: request 10 starts stage 1 with VARO driven by the
// kit's recorded replays; the banner and the caption show, and the demo fades and ends
// after 1740 frames of play (to the high-score display) or when a button is pressed (to
// the title), giving the player's game mode back.
#include "Game/Core/CoinCounter.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/Replay.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Stage/StageDemo01.h"
#include "Vrek/Graphic/SGpPrimPool.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Stage/StageDemo01Probe.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace stagetest {
namespace {

TEST(StageDemoTables, TheCaptionFollowsTheSecondAndTheCoinMode) {
    const struct {
        uint32_t second;
        bool freePlay;
        const char* text;
    } cases[] = {
        {0, false, "PRESS ANY KEY\n TO START"},
        {1, false, ""},
        {2, false, "   GAME OVER    \n"},
        {3, false, ""},
        {4, false, "PRESS ANY KEY\n TO START"},
        {0, true, "       FREE PLAY       "},
        {1, true, ""},
        {2, true, "PRESS START BUTTON\n TO START"},
        {7, true, ""},
        {29, true, ""},
        {30, true, "PRESS START BUTTON\n TO START"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(StageDemo01::CaptionText(c.second, c.freePlay), c.text)
            << c.second << (c.freePlay ? " free play" : " coin mode");
    // The default settings ask for coins: the demo says press any key, then game over.
    GameSettings settings = DefaultSettings();
    EXPECT_FALSE(IsFreePlay(settings));
    settings.coinPlay = 0;
    EXPECT_TRUE(IsFreePlay(settings));
}

TEST(StageDemoTables, TheRankingSlotSkips9And19AndWrapsAfter20) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},   {7, 8},   {8, 10},  {9, 10},
                                                 {10, 11}, {18, 20}, {19, 20}, {20, 0}};
    for (auto [last, next] : cases)
        EXPECT_EQ(StageDemo01::NextRankSlot(last), next) << last;
}

// The log lines of the run, through the debug print hook.
std::string g_log;
void Log(const char* text) {
    g_log += text;
}

class StageDemoTest : public StagePlayFixture {
protected:
    void SetUp() override {
        StagePlayFixture::SetUp();
        if (HasFatalFailure()) return;
        g_log.clear();
        SetDebugPrintfSink(&Log);
        // The settings a first start has, with the keyboard as player 1's controller.
        *game->GetSettings() = DefaultSettings();
        game->GetSettings()->device[0] = 0;
        game->InitPlayState();
    }
    void TearDown() override {
        SetDebugPrintfSink(nullptr);
        StagePlayFixture::TearDown();
    }
    StageDemo01* Demo() { return dynamic_cast<StageDemo01*>(Stage()); }
    // A frame with SHOT of pad 0 down (pressed this frame) or up.
    void StepWithShot(bool down) {
        SPad* pad = Game::GetPadRaw(0);
        pad->InputWords()[4] = down ? 1 : 0;
        pad->Update();
        Step();
    }
    // Frames until the demo's playback frame counter reaches n (at most limit frames).
    void RunToPlayback(int32_t n, int32_t limit = 4000) {
        for (int32_t i = 0; i < limit && Demo() && StageDemo01Probe(*Demo()).GetPlaybackFrame() < n;
             ++i)
            StepWithShot(false);
    }
    // Frames until the demo process is gone; the scene requests it posted, in order.
    std::vector<std::string> RunToEnd() {
        g_log.clear();
        for (int32_t i = 0; i < 200 && Demo(); ++i)
            StepWithShot(false);
        Step(4);
        std::vector<std::string> taken;
        for (size_t at = g_log.find("scene request "); at != std::string::npos;
             at = g_log.find("scene request ", at + 1)) {
            const size_t end = g_log.find(' ', at + 14);
            taken.push_back(g_log.substr(at + 14, end - at - 14));
        }
        return taken;
    }
};

// The whole demo: loading (a button there is ignored), the banner and caption, the
// recorded play, the fade at 1680, the final random value at 1740, then the ranking's next
// slot and the high-score display; director's mode is arcade mode meanwhile and comes back.
TEST_F(StageDemoTest, TheDemoPlaysItsReplayToTheEndAndShowsTheNextRankingSlot) {
    game->GetSettings()->gameMode = 1;
    ASSERT_NE(GetRanking(), nullptr);
    GetRanking()->SetLastResult(8, 20, 20, 15);
    game->PostRequest(kRequestDemo, kStage1, 0, 0, 0);
    Step();
    StageDemo01* demo = Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(game->GetSettings()->gameMode, 0);
    EXPECT_EQ(game->GetPlayState()->playMode, kPlayModeDemo);
    // Loading: presses change nothing.
    for (int32_t i = 0; i < 3000 && StageDemo01Probe(*demo).GetDemoPhase() == StageDemo01::kWaiting;
         ++i)
        StepWithShot(i % 2 == 0);
    ASSERT_EQ(StageDemo01Probe(*demo).GetDemoPhase(), StageDemo01::kPlaying);
    StepWithShot(false);
    EXPECT_EQ(game->GetPlayState()->leftWithStart, 0);
    for (const Replay& r : g_Replays)
        EXPECT_EQ(r.GetMode(), Replay::kPlay);
    ASSERT_NE(StageDemo01Probe(*demo).GetBanner(), nullptr);
    EXPECT_EQ(StageDemo01Probe(*demo).GetBanner()->cell, &DemoCaptionCell);
    EXPECT_EQ(StageDemo01Probe(*demo).GetBanner()->position.y, 259.0f);

    // VARO flies the recorded path and fires. (Whether he survives it is the program's
    // run to tell: the recording is of the program's road, title and all.)
    Player* varo = game->GetPlayer(0);
    ASSERT_NE(varo, nullptr);
    float lowestY = 1000.0f, highestY = -1000.0f;
    int32_t mostShots = 0;
    for (int32_t i = 0;
         i < 3000 && StageDemo01Probe(*demo).GetPlaybackFrame() < StageDemo01::kFadeFrame; ++i) {
        StepWithShot(false);
        if (varo->GetStatus()->state != PlayerStatus::kInPlay) continue;
        lowestY = std::min(lowestY, varo->GetPosition()[1]);
        highestY = std::max(highestY, varo->GetPosition()[1]);
        mostShots = std::max(mostShots, varo->GetStatus()->liveShots);
    }
    EXPECT_GT(highestY - lowestY, 200.0f) << "VARO did not fly the replay's path";
    EXPECT_GT(mostShots, 2) << "VARO did not fire";
    // The fade to black starts on playback frame 1680.
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
    StepWithShot(false);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), StageDemo01::kFadeFrames);

    RunToPlayback(StageDemo01::kEndFrame);
    EXPECT_EQ(g_log.find("final random value"), std::string::npos);
    StepWithShot(false);
    EXPECT_NE(g_log.find("final random value = "), std::string::npos) << g_log;
    const std::vector<std::string> taken = RunToEnd();
    EXPECT_EQ(taken, (std::vector<std::string>{"0/0", "0/0", "13/0"}));
    EXPECT_EQ(GetRanking()->GetLastSlot(), 10);
    EXPECT_EQ(GetRanking()->GetLastPosition(), 20);
    EXPECT_EQ(GetGameInterface()->DrawMode(), 1);
    EXPECT_EQ(game->GetSettings()->gameMode, 1);
    EXPECT_EQ(game->GetPlayState()->playMode, kPlayModeNormal);
    EXPECT_EQ(game->GetPlayer(0), nullptr);
    for (const Replay& r : g_Replays)
        EXPECT_EQ(r.GetMode(), Replay::kIdle);
}

// A press during the final fade starts a fade of its own and leaves to the title 60 frames
// later; the ranking stays. The second side's replay is missing: its record stays off and
// the demo runs all the same.
TEST_F(StageDemoTest, AButtonInTheFinalFadeLeavesToTheTitle) {
    std::filesystem::remove(dir.File("Data/Root/common/Demo01_2p.rpd"));
    GetRanking()->SetLastResult(18, 20, 20, 15);
    game->PostRequest(kRequestDemo, kStage2 + kDemoVariantStep, 0, 0, 0);
    Step();
    ASSERT_NE(Demo(), nullptr);
    RunToPlayback(1700);
    ASSERT_NE(Demo(), nullptr);
    EXPECT_TRUE(Traced("replay load error!"));
    EXPECT_EQ(g_Replays[0].GetMode(), Replay::kPlay);
    EXPECT_EQ(g_Replays[1].GetMode(), Replay::kIdle);
    StepWithShot(true);
    EXPECT_EQ(StageDemo01Probe(*Demo()).GetDemoPhase(), StageDemo01::kLeaving);
    EXPECT_EQ(game->GetPlayState()->leftWithStart, 1);
    // The playback stops counting: no final value.
    const int32_t frame = StageDemo01Probe(*Demo()).GetPlaybackFrame();
    for (int32_t i = 0; i < 60; ++i)
        StepWithShot(i % 2 == 1);
    ASSERT_NE(Demo(), nullptr);
    EXPECT_EQ(StageDemo01Probe(*Demo()).GetDemoPhase(), StageDemo01::kLeaving);
    EXPECT_EQ(StageDemo01Probe(*Demo()).GetPlaybackFrame(), frame);
    const std::vector<std::string> taken = RunToEnd();
    EXPECT_EQ(taken, (std::vector<std::string>{"0/0", "0/0", "4/0"}));
    EXPECT_EQ(g_log.find("final random value"), std::string::npos);
    EXPECT_EQ(GetRanking()->GetLastSlot(), 18);
}

// The banner along the bottom edge and the caption above the middle, shown every other
// second: a frame of second 0 of the caption's four against one of second 1.
TEST_F(StageDemoTest, TheBannerStandsAtTheBottomAndTheCaptionBlinks) {
    if (!HasPictures()) GTEST_SKIP() << "no OpenGL device";
    game->PostRequest(kRequestDemo, kStage1, 0, 0, 0);
    Step();
    RunToPlayback(900);
    StageDemo01* demo = Demo();
    ASSERT_NE(demo, nullptr);
    // To the middle of a second of the four (the next frame's DRAW shows it).
    auto toSecond = [&](uint32_t s) {
        for (int32_t i = 0; i < 300 && demo->GetFrameCount() % 240 != s * 60 + 30; ++i)
            StepWithShot(false);
    };
    toSecond(0);
    testhost::Picture shown;
    ASSERT_TRUE(Render(&shown));
    EXPECT_TRUE(shown.Keep("StageDemo_caption.png"));
    toSecond(1);
    testhost::Picture blank;
    ASSERT_TRUE(Render(&blank));
    auto bright = [](uint32_t c) {
        return testhost::Red(c) > 220 && testhost::Green(c) > 200 && testhost::Blue(c) > 140;
    };
    // "PRESS ANY KEY" / " TO START", centred on (2, -36), two lines of 12.
    const int32_t withText = shown.Count(-90.0f, -40.0f, 95.0f, -10.0f, bright);
    const int32_t without = blank.Count(-90.0f, -40.0f, 95.0f, -10.0f, bright);
    EXPECT_GT(withText, without + 100) << withText << " / " << without;

    // The banner's gold rules across the field, above and below its band, where the kit's
    // picture puts them (texel row 5 + 15 and 5 + 108 of its cell at screen y 198).
    const plat::Image banner = StandInTexturePicture("common/k3_i05", 0, 512, 128);
    for (auto [texelY, screenY] : {std::pair{20u, 213.0f}, std::pair{113u, 306.0f}}) {
        const uint32_t want = banner.pixels[texelY * 512 + 256] | 0xFF000000u;
        EXPECT_TRUE(testhost::NearRgb(shown.At(0.0f, screenY), want, 24))
            << std::hex << shown.At(0.0f, screenY) << " " << want;
    }
}

} // namespace
} // namespace stagetest
