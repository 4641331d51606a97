/*
 * Runs the Game frame by frame on a test host and checks which layers it steps, which requests it
 * queues and what it asks of other modules. Most tests put a logging process on each layer and
 * read the host's log after a frame. Calls that leave the Game go through replaceable hooks, whose
 * lambdas record into one shared list or answer from static variables. A case sets its state, runs
 * a frame and then looks; cases that post scene requests drain the queue before the next one
 * starts.
 */
#include "Game/Core/Characters.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/TalkCalls.h"
#include "Game/Toolkit/Easing.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gametest::GameFixture;
using gametest::SetStart;
using testhost::LoggingProc;
using Lines = std::vector<std::string>;

namespace {

// The hook lambdas capture nothing, so they need a list they can reach without a pointer. It
// outlives each test, so tests clear it before the part they measure.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// One logging process on each of the Game's nine layers.
class GameLayersTest : public GameFixture {
protected:
    // The base set-up comes first because it provides the game and the host. The queue is drained
    // before the loggers are added, and one frame runs with them in place before a test looks.
    void SetUp() override {
        GameFixture::SetUp();
        Calls().clear();
        StartGame();
        Drain(); // the first request finds no loading screen in this build
        for (uint32_t layer = 0; layer < GAME_LAYER_COUNT; ++layer)
            game->CreateChild(layer, new LoggingProc(&host.Log(), "L" + std::to_string(layer)), 0);
        Frame();
    }
    // The layers that saw each event in one frame, in the order they saw it.
    struct Seen {
        Lines draw, begin, main, end;
    };
    // Clearing the log first limits the result to this one frame. Repeats are kept, so a layer
    // stepped twice would appear twice.
    Seen RunFrame() {
        host.Log().Clear();
        Frame();
        auto names = [&](int32_t event) {
            Lines out;
            for (const testhost::EventRecord& r : host.Log().Entries())
                if (r.event == event) out.push_back(r.proc);
            return out;
        };
        return {names(SProc::EVENT_DRAW), names(SProc::EVENT_BEGIN), names(SProc::EVENT_MAIN),
                names(SProc::EVENT_END)};
    }
    // Opens the pause menu the way a player does during stage play.
    void OpenPause() {
        game->SetSceneId(9);
        Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 0; };
        // START is down for a single frame and let go afterwards, so later frames do not see it
        // held.
        SetStart(Game::GetPadRaw(0), true);
        Frame();
        SetStart(Game::GetPadRaw(0), false);
        ASSERT_TRUE(game->IsPaused());
    }
};

// Drawing follows the layer numbers and is the same in every gating case below.
const Lines kAllDrawn = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
// Stepping has its own order, with L5 first. L3 is absent because it is drawn but gets no BEGIN,
// MAIN or END even in free play.
const Lines kAllStepped = {"L5", "L0", "L1", "L7", "L8", "L2", "L4", "L6"};
// Time stop drops L2, L4 and L6 and keeps the order of the rest.
const Lines kTimeStopped = {"L5", "L0", "L1", "L7", "L8"};
const Lines kScreensOnly = {"L5"};

TEST_F(GameLayersTest, LayerGatingByPauseContinuePhaseAndTimeStop) {
    struct Case {
        const char* what;
        void (*set)(Game&);
        Lines stepped;
    };
    const Case cases[] = {
        {"play", [](Game&) {}, kAllStepped},
        {"continue countdown", [](Game& g) { g.PhaseWord() = Game::kPhaseFrozen; }, kScreensOnly},
        {"time stop", [](Game& g) { g.SetTimeStop(true); }, kTimeStopped},
        {"held play", [](Game& g) { g.PhaseWord() = Game::kPhaseHeld; }, kAllStepped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One Game serves all the cases, so phase and time stop go back to normal before each case
        // applies its own change.
        game->PhaseWord() = Game::kPhasePlay;
        game->SetTimeStop(false);
        c.set(*game);
        const Seen seen = RunFrame();
        EXPECT_EQ(seen.draw, kAllDrawn);
        EXPECT_EQ(seen.begin, c.stepped);
        EXPECT_EQ(seen.main, c.stepped);
        EXPECT_EQ(seen.end, c.stepped);
    }
}

TEST_F(GameLayersTest, WhilePausedOnlyTheScreensRunAndNoRequestIsTaken) {
    OpenPause();
    // Taken after the menu opened, so the three paused frames must add nothing to it.
    const int32_t stageFrame = game->GetPlayState()->stageFrame;
    game->PostRequest(kRequestTutorial, 0, 0, 0, 0);
    Seen seen;
    for (int32_t i = 0; i < 3; ++i)
        seen = RunFrame();
    EXPECT_EQ(seen.draw, kAllDrawn);
    EXPECT_EQ(seen.begin, kScreensOnly);
    EXPECT_EQ(seen.main, kScreensOnly);
    EXPECT_EQ(seen.end, kScreensOnly);
    EXPECT_EQ(game->GetPlayState()->stageFrame, stageFrame);
    // The request posted above is still waiting: a paused frame does not take one from the queue,
    // and the scene stays at 9.
    EXPECT_EQ(game->GetRequests().size(), 1u);
    EXPECT_EQ(game->GetSceneId(), 9);
}

TEST_F(GameLayersTest, PauseTakesEffectInTheFrameItOpensAndResumesOnlyAfterTheMenuClosed) {
    game->SetSceneId(9);
    Seams<HudCalls>().sideMayPause = [](int32_t side) { return side == 1; };
    Links<ShellLinks>().pauseSound = [](bool pause) {
        Calls().push_back(pause ? "pause" : "resume");
    };
    SetStart(Game::GetPadRaw(1), true);
    Seen seen = RunFrame();
    SetStart(Game::GetPadRaw(1), false);
    EXPECT_TRUE(game->IsPaused());
    // The frame that sees START go down already steps the screens alone, so the pause is decided
    // before the other layers get their turn.
    EXPECT_EQ(seen.begin, kScreensOnly);
    PauseMenu* menu = GameProbe(*game).GetPauseMenu();
    EXPECT_EQ(menu->GetParent(), game);
    EXPECT_EQ(menu->GetLayer(), GAME_LAYER_SCREEN);

    // Resume chosen while the menu still closes: the Game waits for it.
    while (menu->GetMenuState() == PauseMenu::kOpening)
        RunFrame();
    // This chooses the result but does not end the pause; the Game acts only once the menu's state
    // is kClosed.
    menu->Resume();
    Calls().clear();
    // A baseline for two checks: the fade moves one step in the waiting frame and one more in the
    // frame that resumes.
    const int32_t fadeSteps = GameProbe(*game).Fade().GetCounter();
    seen = RunFrame();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(seen.begin, kScreensOnly);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(GameProbe(*game).Fade().GetCounter(),
              fadeSteps + 1); // the fade steps while it closes

    // Sets the end state directly instead of running the closing animation out.
    menu->SetMenuState(PauseMenu::kClosed);
    Calls().clear();
    seen = RunFrame();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(seen.begin, kAllStepped);
    // The result is taken back to kNone once the Game has acted on it.
    EXPECT_EQ(menu->GetMenuResult(), PauseMenu::kNone);
    EXPECT_EQ(Calls(), (Lines{"resume"}));
    EXPECT_EQ(GameProbe(*game).Fade().GetCounter(), fadeSteps + 2);
}

TEST_F(GameLayersTest, PauseResultsAbandonPlayAndPostTheirScene) {
    struct Case {
        int32_t result;
        bool leaves;
        SceneRequest posted;
        int32_t returnedToTitle;
    };
    // The first four results end play and post a scene. kExitGame and the unknown value 9 change
    // nothing here: the Game stays paused and the result stays in the menu.
    const Case cases[] = {
        {PauseMenu::kCharacterChange, true, {kRequestCharSel, kCharSelCharacters, 0, 0, 0}, 0},
        {PauseMenu::kMainMenu, true, {kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0}, 1},
        {PauseMenu::kRetry, true, {kRequestTitle, kTitleScreen, kTitleEntryPracticeRetry, 0, 0}, 1},
        {PauseMenu::kPracticeMenu,
         true,
         {kRequestTitle, kTitleScreen, kTitleEntryPracticeMenu, 0, 0},
         1},
        {PauseMenu::kExitGame, false, {}, 7},
        {9, false, {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A case that does not leave keeps the menu open, so the next one goes on with it instead
        // of pressing START again.
        if (!game->IsPaused()) OpenPause();
        // Seven is neither of the values a leaving case writes, 0 or 1, so finding it afterwards
        // proves the field was not touched.
        game->GetPlayState()->returnedToTitle = 7;
        PauseMenu* menu = GameProbe(*game).GetPauseMenu();
        menu->SetMenuState(PauseMenu::kClosed);
        menu->SetMenuResult(c.result);
        Frame();
        EXPECT_EQ(game->IsPaused(), !c.leaves);
        EXPECT_EQ(game->GetPlayState()->returnedToTitle, c.returnedToTitle);
        if (!c.leaves) {
            EXPECT_TRUE(game->GetRequests().empty());
            EXPECT_EQ(menu->GetMenuResult(), c.result);
            continue;
        }
        EXPECT_EQ(menu->GetMenuResult(), PauseMenu::kNone);
        // Two empty requests, the first taken in this frame's END, then the scene.
        ASSERT_EQ(game->GetRequests().size(), 2u);
        EXPECT_EQ(game->GetRequests()[0].id, 0);
        const SceneRequest& r = game->GetRequests()[1];
        EXPECT_EQ(r.id, c.posted.id);
        EXPECT_EQ(r.p1, c.posted.p1);
        EXPECT_EQ(r.p2, c.posted.p2);
        // Without this, the leftover requests would add to the next case's queue and break its
        // count of two.
        Drain();
        game->SetSceneId(9);
    }
}

TEST_F(GameLayersTest, PauseOpensOnlyInStagePlayForASideThatMayPause) {
    struct Case {
        const char* what;
        int32_t sceneId;
        int32_t mayPause; // bit s: side s may pause
        int32_t talk;     // run state of the talk-script player
        int32_t swap;
        int32_t pad; // the slot whose START goes down
        bool opens;
    };
    // A mask of 1 allows side 0, 2 allows side 1 and 3 both. With swap set, the pad in slot 1
    // plays for side 0, so mask 1 lets it pause. Slot 2 may pause when either side may, and a
    // running talk script or a scene other than 9 blocks even mask 3.
    const Case cases[] = {
        {"1P presses", 9, 1, 0, 0, 0, true},
        {"2P may not pause", 9, 1, 0, 0, 1, false},
        {"swapped pads", 9, 1, 0, 1, 1, true},
        {"system pad stands in", 9, 2, 0, 0, 2, true},
        {"system pad needs a side", 9, 0, 0, 0, 2, false},
        {"talk script runs", 9, 3, 1, 0, 0, false},
        {"prologue", 8, 3, 0, 0, 0, false},
        {"stage result", 11, 3, 0, 0, 0, false},
    };
    // Static, so that the capture-free lambdas below can read what each case sets.
    static int32_t s_mayPause, s_talk;
    // The shift binds tighter than the mask: for a mask of 2, side 1 gives 2 >> 1 & 1 = 1 and side
    // 0 gives 0.
    Seams<HudCalls>().sideMayPause = [](int32_t side) { return (s_mayPause >> side & 1) != 0; };
    Seams<TalkCalls>().runState = [] { return s_talk; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_mayPause = c.mayPause;
        s_talk = c.talk;
        game->GetPlayState()->swap = c.swap;
        game->SetSceneId(c.sceneId);
        SetStart(Game::GetPadRaw(c.pad), true);
        Frame();
        SetStart(Game::GetPadRaw(c.pad), false);
        EXPECT_EQ(game->IsPaused(), c.opens);
        if (game->IsPaused()) {
            // Closes the menu through a normal resume, so the next case starts unpaused on the
            // same Game.
            GameProbe(*game).GetPauseMenu()->SetMenuResult(PauseMenu::kResume);
            GameProbe(*game).GetPauseMenu()->SetMenuState(PauseMenu::kClosed);
            Frame();
            ASSERT_FALSE(game->IsPaused());
        }
    }
}

TEST_F(GameLayersTest, PracticeEndAbandonsPlayAndReturnsToTheTitle) {
    static int32_t s_steps;
    s_steps = 0;
    // The hook does the counting down itself, and the Game is left to notice that the frames have
    // run out.
    Links<StageLinks>().updatePracticeEnd = [](PracticeSettings& p) {
        ++s_steps;
        --p.words[PracticeSettings::kFramesLeft];
    };
    for (int32_t state : {PracticeSettings::kCleared, PracticeSettings::kPlayerDown}) {
        SCOPED_TRACE(state);
        s_steps = 0;
        PracticeSettings& practice = game->GetPlayState()->practice;
        practice.words[PracticeSettings::kState] = state;
        practice.words[PracticeSettings::kFramesLeft] = 3;
        game->GetPlayState()->returnedToTitle = 0;
        game->SetSceneId(9);
        // Two of the three frames pass, leaving 1, and play must go on. The third brings the count
        // to 0 and leaves in that same frame.
        Frame(2);
        EXPECT_TRUE(game->GetRequests().empty());
        game->SetSceneId(9);
        Frame();
        EXPECT_EQ(s_steps, 3);
        EXPECT_EQ(game->GetPlayState()->returnedToTitle, 1);
        // Leaving queues two empty requests and then the scene. One empty request is taken at the
        // end of the frame, so the scene sits at index 1.
        ASSERT_EQ(game->GetRequests().size(), 2u);
        EXPECT_EQ(game->GetRequests()[1].id, 4);
        // The second parameter tells the two endings apart: 3 after a clear, 4 after the player
        // went down.
        EXPECT_EQ(game->GetRequests()[1].p2, state == PracticeSettings::kCleared ? 3 : 4);
        Drain();
        practice.words[PracticeSettings::kState] = PracticeSettings::kOff;
    }
}

TEST_F(GameLayersTest, FadeFactorEnvelopeRisesHoldsAndFallsBack) {
    std::vector<float> f;
    auto run = [&](int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            Frame();
            f.push_back(game->GetFadeFactor());
        }
    };
    run(60); // fallen back to the base since start-up
    // The comparison is exact, so the factor must land on its base and not merely come close.
    EXPECT_EQ(f.back(), Game::kFadeFactorBase);
    f.clear();
    game->RestartFactorEnvelope();
    // f[i] is the factor after frame i + 1. Twenty frames of rise end at f[19], the hold reaches
    // f[299], and sixty frames of fall end at f[359].
    run(360);
    EXPECT_GT(f[0], Game::kFadeFactorBase);
    EXPECT_LT(f[0], 0.2f);                    // eases from where it was
    EXPECT_EQ(f[19], 1.0f);                   // up in 20 frames
    EXPECT_EQ(f[299], 1.0f);                  // held until the countdown runs out
    EXPECT_LT(f[300], 1.0f);                  // then falls
    EXPECT_EQ(f[359], Game::kFadeFactorBase); // back at the base in 60 frames
    // Strict comparisons rule out a flat stretch or a step back inside the rise, and likewise
    // inside the fall below.
    for (size_t i = 1; i < 20; ++i)
        EXPECT_GT(f[i], f[i - 1]);
    for (size_t i = 301; i < 360; ++i)
        EXPECT_LT(f[i], f[i - 1]);

    // Time stop keeps the envelope going; the continue countdown holds it.
    game->RestartFactorEnvelope();
    game->SetTimeStop(true);
    // Twenty frames are just enough for a full rise, so reaching 1 shows that time stop cost the
    // envelope no frame.
    Frame(20);
    EXPECT_EQ(game->GetFadeFactor(), 1.0f);
    game->SetTimeStop(false);
    game->RestartFactorEnvelope();
    const float before = game->GetFadeFactor();
    game->PhaseWord() = Game::kPhaseFrozen;
    Frame(20);
    EXPECT_EQ(game->GetFadeFactor(), before);
    game->PhaseWord() = Game::kPhasePlay;
}

TEST_F(GameLayersTest, MultiplierLoopSoundStartsOnceAndStopsWhenNoSideAsks) {
    Seams<SoundCalls>().playSe = [](int32_t voice, int32_t volume, int32_t pan) {
        Calls().push_back("play " + std::to_string(voice) + " " + std::to_string(volume) + " " +
                          std::to_string(pan));
    };
    Seams<SoundCalls>().stopSe = [](int32_t voice, int32_t deferred) {
        Calls().push_back("stop " + std::to_string(voice) + " " + std::to_string(deferred));
    };
    GameSettings* s = game->GetSettings();
    s->seVolume = 75;
    s->soundBalance = 50;
    s->demoSound = 0;
    // Bits 1 and 2 are requests from the sides; bit 4 records that the loop counts as playing.
    int32_t& flags = game->GetPlayState()->loopSoundFlags;
    game->GetPlayState()->playMode = kPlayModeNormal;
    flags = 2;
    // Three frames with the request standing must start the sound once: 2 becomes 6, and the set
    // bit holds back a second start.
    Frame(3);
    EXPECT_EQ(flags, 6);
    flags = 4; // the collision pass found no side at level 8
    Frame();
    EXPECT_EQ(flags, 0);
    // The volume is 75 hundredths of 65536, which is 49152.
    EXPECT_EQ(Calls(), (Lines{"play 84 49152 9830", "stop 84 1"}));

    // The attract demo stays silent without the demo-sound switch, but counts as playing.
    Calls().clear();
    game->GetPlayState()->playMode = kPlayModeDemo;
    flags = 1;
    Frame();
    EXPECT_EQ(flags, 5);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameLayersTest, AbortPlayClearsStageHudAndPlayersThenPostsTwoEmptyRequests) {
    UseTestPlayers();
    Seams<HudCalls>().setPanelState = [](int32_t side, int32_t state) {
        Calls().push_back("panel " + std::to_string(side) + "=" + std::to_string(state));
    };
    Seams<HudCalls>().resetSide = [](int32_t side) {
        Calls().push_back("resetSide " + std::to_string(side));
    };
    Seams<HudCalls>().clearPopups = [] { Calls().push_back("clearPopups"); };
    Seams<HudCalls>().killContinue = [] { Calls().push_back("killContinue"); };
    Links<PlayerLinks>().killPlayerShots = [](int32_t side) {
        Calls().push_back("shots " + std::to_string(side));
    };
    // Both sides are filled so that the clearing of each one shows up in the list.
    game->CreatePlayer(0, 4, 5, 2);
    game->CreatePlayer(1, 17, 16, 8);
    game->GetPlayState()->stageRunning = 1;
    // Drops whatever creating the players recorded, leaving only the calls of AbortPlay.
    Calls().clear();
    game->AbortPlay();
    // The stage clear comes first: it kills both sides' shots (side 2).
    const Lines want = {"shots 2",     "panel 0=0",    "resetSide 0", "panel 1=0", "resetSide 1",
                        "clearPopups", "killContinue", "shots 0",     "shots 1"};
    EXPECT_EQ(Calls(), want);
    EXPECT_EQ(game->GetPlayState()->stageRunning, 0);
    EXPECT_EQ(game->GetPlayState()->playersInPlay, 0);
    EXPECT_EQ(game->GetPlayer1(), nullptr);
    EXPECT_EQ(game->GetPlayer2(), nullptr);
    // No frame has run since the call, so both empty requests are still queued. Tests that step a
    // frame after leaving play find one fewer.
    ASSERT_EQ(game->GetRequests().size(), 2u);
    EXPECT_EQ(game->GetRequests()[0].id, 0);
    EXPECT_EQ(game->GetRequests()[1].id, 0);
}

TEST_F(GameFixture, InitSetsUpTheGameAndPostsTheLoadingScreen) {
    // Set before the start, because the Game copies these values into its play state while it
    // initialises.
    game->GetSettings()->startLives = 3;
    game->GetSettings()->startStock = 2;
    StartGame();
    EXPECT_STREQ(game->GetName(), "Game");
    EXPECT_EQ(game->GetLayerCount(), GAME_LAYER_COUNT);
    // Nothing has drained the queue here, so the request for the loading screen can still be seen.
    ASSERT_EQ(game->GetRequests().size(), 1u);
    EXPECT_EQ(game->GetRequests()[0].id, 3);
    EXPECT_EQ(game->GetRequests()[0].p1, 3);
    EXPECT_EQ(io.GetRoot(), "Data\\Root");
    EXPECT_EQ(io.GetCacheMode(), 2);
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
    EXPECT_EQ(game->GetShotsClearedStamp(), -1);
    EXPECT_EQ(game->GetFadeFactor(), Game::kFadeFactorBase);
    EXPECT_EQ(GameProbe(*game).GetParamIndex(), 0);
    EXPECT_EQ(game->GetPlayState()->startLives, 3);
    EXPECT_EQ(game->GetPlayState()->startStock, 2);
    EXPECT_EQ(game->GetPlayState()->factoryIndex[0], -1);
    // The parameter reader fills the Game's selected block.
    const std::string gpr = "[PLAYER_START]\r\n[PLAYER_NAME] ZALINE\r\n[NORMAL_SPEED] 11\r\n"
                            "[PLAYER_END]\r\n[GAME_PARAMETER_END]\r\n";
    ASSERT_TRUE(ReadGameParameters(gpr.data(), gpr.size(), "game.gpr"));
    // The name in the text selects the player's row and the key selects the word in it, so 11 must
    // land exactly there.
    EXPECT_EQ(game->GetParamBlock()->player[kCharacterZaline].words[kNormalSpeed], 11);
    // The play-field view and its inverse are a half turn about X and its inverse.
    SMatrix product;
    // A matrix times its inverse must give the identity. The check allows 1e-6 because a half turn
    // worked out in floats need not give exact zeros.
    SMatrix::Product(product, *GameProbe(*game).GetMatrix(Game::kFieldView),
                     *GameProbe(*game).GetMatrix(Game::kFieldViewInverse));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-6f);
}

TEST_F(GameFixture, DisplayModeFromTheSettings) {
    struct Case {
        int32_t windowSize, screenMode;
        const char* call; // empty: no call
    };
    // With windowSize 0 the screenMode shapes the call: 5 gives "2 0 1" and 8 gives "2 0 2". For
    // windowSize 1 and 4 the first number is windowSize + 3, so 4 and 7, and the second is 1. A
    // screenMode of 9 or a windowSize of 5 makes no call.
    const Case cases[] = {
        {0, 0, "0 0 0"}, {0, 5, "2 0 1"}, {0, 8, "2 0 2"}, {0, 9, ""},
        {1, 4, "4 1 0"}, {4, 0, "7 1 0"}, {5, 0, ""},
    };
    Links<ShellLinks>().setWindowSize = [](int32_t i, int32_t w, int32_t r) {
        Calls().push_back(std::to_string(i) + " " + std::to_string(w) + " " + std::to_string(r));
    };
    for (const Case& c : cases) {
        // Packs both settings into one number for the failure text, so 104 means windowSize 1 with
        // screenMode 4.
        SCOPED_TRACE(c.windowSize * 100 + c.screenMode);
        // The mode is applied during initialisation, so each case needs a new Game, with its
        // settings written between GameCreate and HandleInit.
        GameDestroy();
        game = GameCreate();
        game->GetSettings()->windowSize = c.windowSize;
        game->GetSettings()->screenMode = c.screenMode;
        Calls().clear();
        game->HandleInit(0);
        EXPECT_EQ(Calls(), c.call[0] ? Lines{c.call} : Lines{});
    }
}

TEST_F(GameFixture, PadsMapThroughTheSwapForTheTwoSidesOnly) {
    StartGame();
    game->GetPlayState()->swap = 1;
    // The swap exchanges 0 and 1 only; higher slots map to themselves.
    EXPECT_EQ(game->PadIndex(0), 1);
    EXPECT_EQ(game->PadIndex(1), 0);
    EXPECT_EQ(game->PadIndex(2), 2);
    EXPECT_EQ(game->PadIndex(4), 4);
    // GetPad goes through the swap while GetPadRaw takes the slot as given, so side 0 gets the pad
    // in slot 1.
    EXPECT_EQ(game->GetPad(0), Game::GetPadRaw(1));
    EXPECT_EQ(Game::GetPadRaw(5), nullptr);
    EXPECT_EQ(Game::GetPadRaw(-1), nullptr);
}

TEST_F(GameFixture, CountPlayFramesKeepsTheFrameSkipClearAndTakesTheRefocusFlag) {
    StartGame();
    Links<ShellLinks>().setFrameSkip = [](bool skip) { Calls().push_back(skip ? "skip" : "show"); };
    Calls().clear();
    // The flag is a global that the call resets to 0, so it is taken once.
    RefocusFlag = 1;
    game->CountPlayFrames();
    EXPECT_EQ(RefocusFlag, 0);
    // One call with false is expected: counting play frames switches the frame skip off.
    EXPECT_EQ(Calls(), (Lines{"show"}));
}

} // namespace
