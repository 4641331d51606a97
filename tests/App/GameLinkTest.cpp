// The meeting of shell and game: the root is built on the persistent managers, the shell's
// calls answer from the Game and the music controller, and the game's ShellLinks reach the
// application and the graphic manager.
#include "App/GameLink.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/DataError.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameLinks.h"
#include "Game/Core/GparamRsc.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Link/Residents.h"
#include "Sound/BgmMan.h"
#include "Vrek/Graphic/SGpMan.h"
#include "tests/App/AppTestFixture.h"
#include "tests/App/CD3DAppFrameProbe.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

TEST(GameLinkRootTest, TheRootIsTheGameBuiltAfterItsManagersAndDestroyedBeforeThem) {
    Steps().clear();
    SetResidentsObserver([](const char* step, bool built) {
        Steps().push_back(std::string(built ? "+" : "-") + step);
    });
    SProc* root = CreateGameRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, static_cast<SProc*>(Game::Instance()));
    ASSERT_EQ(Steps().size(), size_t(ResidentStepCount()));
    EXPECT_EQ(Steps().front(), "+hit groups");
    EXPECT_NE(GetBgmMan(), nullptr);

    DestroyGameRoot();
    EXPECT_EQ(Game::Instance(), nullptr);
    EXPECT_EQ(GetBgmMan(), nullptr);
    ASSERT_EQ(Steps().size(), size_t(2 * ResidentStepCount()));
    EXPECT_EQ(Steps().back(), "-hit groups");

    // A second program start finds nothing left over and builds everything again.
    Steps().clear();
    root = CreateGameRoot();
    EXPECT_EQ(root, static_cast<SProc*>(Game::Instance()));
    EXPECT_EQ(Steps().size(), size_t(ResidentStepCount()));
    DestroyGameRoot();
    SetResidentsObserver(nullptr);
}

class GameLinkTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_NE(CreateGameRoot(), nullptr);
        game = Game::Instance();
        InstallGameLinks(*m_app);
    }
    void TearDown() override {
        DestroyGameRoot();
        AppFixture::TearDown();
    }
    Game* game = nullptr;
};

TEST_F(GameLinkTest, TheSettingsLoaderAndTheWindowSizeFieldAreTheGames) {
    testhost::TempDir dir("vrek-link");
    testhost::ScopedCwd cwd(dir.Path());
    ASSERT_TRUE(cwd.Ok());
    EXPECT_EQ(GameWindowSizeSetting(), &game->GetSettings()->windowSize);

    // No file: the defaults.
    game->GetSettings()->windowSize = 0;
    LoadGameSettings();
    EXPECT_EQ(*GameWindowSizeSetting(), DefaultSettings().windowSize);

    GameSettings saved = DefaultSettings();
    saved.windowSize = 3;
    saved.bgmVolume = 40;
    std::filesystem::create_directories(dir.File("Data"));
    ASSERT_EQ(SaveSettings(saved, dir.File("Data/VEL3.dat").c_str()), 0);
    LoadGameSettings();
    EXPECT_EQ(*GameWindowSizeSetting(), 3);
    EXPECT_EQ(game->GetSettings()->bgmVolume, 40);
}

TEST_F(GameLinkTest, TheFlagsViewAndPlayAbortAreAskedOfTheGame) {
    EXPECT_FALSE(GameIsPaused());
    EXPECT_FALSE(GameIsTimeStopped());
    game->SetTimeStop(true);
    EXPECT_TRUE(GameIsTimeStopped());
    game->SetTimeStop(false);

    for (int32_t mode : {2, 3, 1, 0}) {
        SetGameViewMode(mode);
        EXPECT_EQ(game->GetViewMode(), mode);
    }

    // Abandoning the play leaves its two empty requests behind.
    const size_t before = game->GetRequests().size();
    AbortGamePlay();
    ASSERT_EQ(game->GetRequests().size(), before + 2);
    EXPECT_EQ(game->GetRequests().back().id, 0);
}

TEST_F(GameLinkTest, TimingResetRaisesTheRefocusFlagAndTheFrameCountClearsItWithTheSkip) {
    auto gp = std::make_unique<SGpMan>();
    RefocusFlag = 0;
    RaiseGameRefocus();
    EXPECT_EQ(RefocusFlag, 1);
    gp->SetSkipRequest(1);
    CountGamePlayFrames();
    EXPECT_EQ(RefocusFlag, 0);
    EXPECT_EQ(gp->GetSkipRequest(), 0);
}

TEST_F(GameLinkTest, TheGamesApplicationServicesReachTheApplicationAndTheGraphicManager) {
    auto gp = std::make_unique<SGpMan>();
    const ShellLinks& shell = Links<ShellLinks>();
    ASSERT_TRUE(shell.setWindowSize.Get() && shell.pauseSound.Get() && shell.setFrameSkip.Get() &&
                shell.setFrameWait.Get());

    Links<ShellLinks>().setFrameWait(2.5f);
    EXPECT_EQ(gp->GetFrameWait(), 2.5f);
    EXPECT_EQ(Links<ShellLinks>().getFrameWait(), 2.5f);
    Links<ShellLinks>().setFrameSkip(true);
    EXPECT_EQ(gp->GetSkipRequest(), 1);
    Links<ShellLinks>().setFrameSkip(false);
    EXPECT_EQ(gp->GetSkipRequest(), 0);

    // The size in force: only the game's view follows the request.
    m_app->AttachDevice(true);
    game->SetViewMode(2);
    Links<ShellLinks>().setWindowSize(5, 1, 0);
    EXPECT_EQ(game->GetViewMode(), 0);
    EXPECT_EQ(WindowClientWidth, 480u);
    EXPECT_EQ(WindowClientHeight, 640u);

    // The pause reaches the application's sound pause, with its wait.
    Log().clear();
    Links<ShellLinks>().pauseSound(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"bgmSilence", "silence voice", "silence se",
                                               "wait 15", "bgmPause", "pause voice", "pause se"}));

    // The title's registration, the quit request and the fitting window size.
    SProc title;
    uint8_t cursorBytes[5] = {};
    Links<ShellLinks>().setTitleScreen(&title, cursorBytes);
    EXPECT_EQ(GameApp::GetTitleScreen(), &title);
    Links<ShellLinks>().setTitleScreen(nullptr, nullptr);
    EXPECT_EQ(GameApp::GetTitleScreen(), nullptr);
    EXPECT_EQ(Links<ShellLinks>().maxFittingWindowSize(), MaxFittingWindowSize());
    EXPECT_FALSE(m_app->IsQuitRequested());
    Links<ShellLinks>().requestQuit();
    EXPECT_TRUE(m_app->IsQuitRequested());

    // Gone with the root, so that a later Game finds no stale application entries.
    DestroyGameRoot();
    EXPECT_EQ(Links<ShellLinks>().setWindowSize.Get(), nullptr);
    EXPECT_EQ(Links<ShellLinks>().pauseSound.Get(), nullptr);
    EXPECT_EQ(Links<ShellLinks>().setFrameSkip.Get(), nullptr);
    EXPECT_EQ(Links<ShellLinks>().setFrameWait.Get(), nullptr);
    EXPECT_EQ(Links<ShellLinks>().requestQuit.Get(), nullptr);
}

// A reader's damaged file reaches the application, which shows its data-error box at its
// next idle turn; the parameter reader hands the music volumes to the controller.
TEST_F(GameLinkTest, DataErrorsReachTheApplicationAndMusicVolumesTheController) {
    ReportDataError("Data\\Root\\common\\game.gpr");
    EXPECT_EQ(CD3DAppFrameProbe(*m_app).GetPendingError(), uint32_t(D3DAPPERR_DATAERROR));
    const std::string gpr = std::string("[BGM_START]\r\n") + BgmVolumeKey(kBgmVoiceVolume) +
                            " -7\r\n[BGM_END]\r\n[GAME_PARAMETER_END]\r\n";
    ASSERT_TRUE(ReadGameParameters(gpr.data(), gpr.size(), "game.gpr"));
    EXPECT_EQ(GetBgmMan()->GetTrackVolume(kBgmVoiceVolume), -700);

    DestroyGameRoot();
    EXPECT_EQ(Links<ShellLinks>().postDataError.Get(), nullptr);
    // Without the Game the reader has no block to fill.
    EXPECT_FALSE(ReadGameParameters(gpr.data(), gpr.size(), "game.gpr"));
}

// The music controller's fades step from the loop while the window lacks the focus, and
// stand still while the Game's time is stopped (the controller reads the Game's view).
TEST_F(GameLinkTest, TheMusicFadeStepFollowsTheGamesTimeStop) {
    BgmMan* bgm = GetBgmMan();
    ASSERT_NE(bgm, nullptr);
    bgm->mode[0] = BgmMan::FADE_TO;
    bgm->from[0] = -10000;
    bgm->to[0] = 0;
    bgm->length[0] = 10;
    bgm->counter[0] = 0;
    ResetSeams<SoundCalls>(); // the loop's step of the real controller
    const SoundCalls& s = Seams<SoundCalls>();
    s.stepMusic();
    EXPECT_EQ(bgm->counter[0], 1);
    EXPECT_EQ(bgm->current[0], -10000);
    game->SetTimeStop(true);
    s.stepMusic();
    EXPECT_EQ(bgm->counter[0], 1);
    game->SetTimeStop(false);
    s.stepMusic();
    EXPECT_EQ(bgm->counter[0], 2);
    EXPECT_EQ(bgm->current[0], -9000);
}

} // namespace
} // namespace apptest
