// A side out of lives on the headless Game with the resident HUD: the HUD's choice of
// countdown, hold and panel states, the countdown's timing and accept, and the
// game-over caption's animation.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/PlayState.h"
#include "Game/Core/Player.h"
#include "Game/Screen/ContinueScreen.h"
#include "Game/Screen/FrontEndAfterPlay.h"
#include "Game/Screen/FrontEndDefs.h"
#include "Game/Screen/GameOverDisplay.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameInterfaceProbe.h"
#include "tests/Game/Screen/ContinueScreenProbe.h"
#include "tests/Game/Screen/GameOverDisplayProbe.h"
#include "tests/Game/Toolkit/TextLabelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the headless game frame by frame and reads back what the HUD, the countdown, the panels,
// the phase and the game-over caption did. A test joins sides, takes a side's last life with Out,
// and can read the HUD's choice of countdown and panels at once, with no frame in between. The
// countdown and the caption then advance as Frame runs, with pad words set around the frame that
// should see a button. A process added in one frame first runs its MAIN on the next, so tests that
// count frames spend one Frame before they start.
bool s_mapStopped = false;
// Counts calls of the caption factory, so a test can tell whether the HUD asked for a caption
// without looking for one on screen. It is a static because the captureless lambda that raises it
// has no other place to write.
int32_t s_captions = 0;

// Puts a HUD with a working countdown on the fixture's game. Side n is also player n and pad slot
// n throughout (see the device settings and Join), so tests pass one number for all three.
class ContinueTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseTestPlayers();
        UseStandIns();
        StartGame();
        // The front end's part of the HUD alone: the screens themselves stay stand-ins.
        BuildFrontEndDefs();
        // The factories are replaced before the HUD is built, so a countdown or caption it asks
        // for is made here. With nothrow, a failed allocation gives null rather than an exception.
        Links<HudLinks>().newContinue = [] {
            return static_cast<Continue*>(new (std::nothrow) ContinueScreen);
        };
        s_mapStopped = false;
        s_captions = 0;
        Links<StageLinks>().setMapStopped = [](bool stopped) { s_mapStopped = stopped; };
        Links<HudLinks>().newGameOverDisplay = [] {
            ++s_captions;
            return CreateGameOverDisplay();
        };
        ASSERT_TRUE(Resident<GameInterface>().Build());
        hud = GetGameInterface();
        game->AddStaticChild(GAME_LAYER_SCREEN, hud, 0);
        GameSettings& s = *game->GetSettings();
        // These settings are the starting point for a continue to be offered: the option on,
        // normal mode and a running stage. The table test overwrites the option and the mode for
        // each case.
        s.continueEnabled = 1;
        s.device[0] = 0;
        s.device[1] = 1;
        game->GetPlayState()->playMode = kPlayModeNormal;
        game->GetPlayState()->stageRunning = 1;
    }
    // The base goes first because the HUD was added to the game as a static child; the resident is
    // dropped only after the game's teardown, so the child is still there while that runs.
    void TearDown() override {
        GameFixture::TearDown();
        Resident<GameInterface>().Drop();
    }
    // Brings a side straight into play: the status is forced to kInPlay, which skips the entry,
    // and the panel is set to match. Both are needed, as the HUD's choice depends on the panels as
    // well as on the players.
    Player* Join(int32_t side) {
        game->CreatePlayer(side, side, side, 0);
        Player* p = game->GetPlayer(side);
        p->GetStatus()->state = PlayerStatus::kInPlay;
        hud->SetSlotState(side, kPanelPlayer);
        return p;
    }
    // A player's last life lost, as its life-loss code reports it.
    void Out(int32_t side) {
        // The state must be kOut before the report goes out, because the HUD acts inside the call
        // and no frame runs in between.
        game->GetPlayer(side)->GetStatus()->state = PlayerStatus::kOut;
        Seams<HudCalls>().onGameOver(side);
    }
    // Sets one input word and updates the pad at once, so the change is taken in before the next
    // frame. The word stays as set until another Press changes it.
    static void Press(int32_t slot, int32_t word, bool down) {
        SPad* pad = Game::GetPadRaw(slot);
        pad->InputWords()[word] = down ? 1 : 0;
        pad->Update();
    }
    // One frame with a button of a pad slot going down on it.
    void FrameWith(int32_t slot, int32_t word) {
        // The release after the frame matters as much as the press: without it the button would
        // stay held, and the next call would not make it go down again.
        Press(slot, word, true);
        Frame();
        Press(slot, word, false);
    }
    // Reads the text of the side label as a string. It needs a live countdown, since GetContinue's
    // result is used without a null check; callers test it first.
    std::string Label() {
        const std::vector<uint8_t>& t =
            TextLabelProbe(ContinueScreenProbe(*static_cast<ContinueScreen*>(
                                                   GameInterfaceProbe(*hud).GetContinue()))
                               .GetLabel())
                .GetText();
        return std::string(t.begin(), t.end());
    }
    static constexpr int32_t kShot = 4, kStart = 15;
    GameInterface* hud = nullptr;
};

// Each row sets up side 0's loss in a different situation and names the countdown, phase, map
// stop, panels and caption expected from it. The expected side and player are 2 when both sides
// are out, while a lone player out gives side 2 with player 0. If the other side is still joining,
// the countdown keeps to side 0, yet the phase changes and the map stops as for a lone player.
TEST_F(ContinueTest, TheHudChoosesCountdownHoldAndPanelsForASideOut) {
    struct Case {
        const char* what;
        int32_t continueOn, playMode, players; // players: 1 side 0 only, 2 both
        int32_t otherState;                    // side 1's panel when it is not in play
        bool secondOut;
        int32_t side, player; // of the countdown; side -1: none
        int32_t phase;
        bool stopped;
        int32_t state0, state1;
        bool gameOver;
    };
    const Case cases[] = {
        {"alone", 1, 1, 1, kPanelPressToStart, false, 2, 0, 2, true, kPanelPressToContinue,
         kPanelPressToStart, false},
        {"alone, the other joining", 1, 1, 1, kPanelJoinCharacter, false, 0, 0, 2, true,
         kPanelPressToContinue, kPanelJoinCharacter, false},
        {"two players", 1, 1, 2, kPanelPlayer, false, 0, 0, 0, false, kPanelPressToContinue,
         kPanelPlayer, false},
        {"both out", 1, 1, 2, kPanelPlayer, true, 2, 2, 2, true, kPanelPressToContinue,
         kPanelPressToContinue, false},
        {"continue off, two players", 0, 1, 2, kPanelPlayer, false, -1, 0, 0, false,
         kPanelWaitNoContinue, kPanelPlayer, false},
        {"practice, two players", 1, 6, 2, kPanelPlayer, false, -1, 0, 0, false, kPanelWaitPractice,
         kPanelPlayer, false},
        {"continue off, alone", 0, 1, 1, kPanelPressToStart, false, -1, 0, 3, false, kPanelNone,
         kPanelNone, true},
    };
    for (const Case& c : cases) {
        // The rows share one game, so each starts by undoing the last: the countdown is killed and
        // given two frames to go before its players are removed. The recorded values are cleared
        // after those frames, so nothing done during the clean-up counts for the new row.
        SCOPED_TRACE(c.what);
        hud->KillContinue();
        Frame(2);
        game->KillPlayer(0);
        game->KillPlayer(1);
        game->PhaseWord() = Game::kPhasePlay;
        s_mapStopped = false;
        s_captions = 0;
        game->GetSettings()->continueEnabled = c.continueOn;
        game->GetPlayState()->playMode = c.playMode;
        Join(0);
        // With two players the row's otherState has no effect, since Join sets the panel itself.
        // With one, side 1 has no player and only its panel tells the HUD what it is doing.
        if (c.players == 2)
            Join(1);
        else
            hud->SetSlotState(1, c.otherState);
        // No frame runs from here to the checks, so a countdown just made must still hold its full
        // kFrames.
        Out(0);
        if (c.secondOut) Out(1);
        Continue* countdown = GameInterfaceProbe(*hud).GetContinue();
        // Without a countdown nobody is left to remove the player later, so the player must be
        // gone already.
        if (c.side < 0) {
            EXPECT_EQ(countdown, nullptr);
            EXPECT_EQ(game->GetPlayer(0), nullptr);
        } else {
            ASSERT_NE(countdown, nullptr);
            EXPECT_EQ(countdown->GetSide(), c.side);
            EXPECT_EQ(countdown->GetPlayer(), c.player);
            EXPECT_EQ(countdown->GetFrames(), Continue::kFrames);
            EXPECT_NE(game->GetPlayer(0), nullptr); // the countdown removes it
        }
        EXPECT_EQ(game->GetPhase(), c.phase);
        EXPECT_EQ(s_mapStopped, c.stopped);
        EXPECT_EQ(hud->SlotState(0), c.state0);
        EXPECT_EQ(hud->SlotState(1), c.state1);
        EXPECT_EQ(s_captions, c.gameOver ? 1 : 0);
    }
}

TEST_F(ContinueTest, ShotSpeedsTheCountUpAndTheLastSecondRunsOut) {
    // The side countdown counts from its second frame; SHOT every k-th counting frame.
    const int32_t everies[] = {2, 4, 10};
    // Each length is 180 plus 17 times the spacing: 2 gives 214, 4 gives 248 and 10 gives 350.
    // That fits a 17th SHOT on frame 17 * k with 180 frames still to run, so wider spacing costs
    // only the 17 gaps.
    const int32_t ends[] = {214, 248, 350};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(everies[i]);
        game->KillPlayer(0);
        game->KillPlayer(1);
        Join(0);
        Join(1);
        Out(0);
        Frame(); // added: its MAINs start on the next frame
        Frame(); // the intro frame of the side version
        int32_t counted = 0;
        // The counter rises before the frame runs, so SHOT falls on frames k, 2k and so on, and
        // the frame that ends the countdown is included. The cap of 2000 turns a countdown that
        // never ends into a failed comparison instead of a hang.
        while (GameInterfaceProbe(*hud).GetContinue() && counted < 2000) {
            ++counted;
            if (counted % everies[i] == 0)
                FrameWith(0, kShot);
            else
                Frame();
        }
        EXPECT_EQ(counted, ends[i]);
        EXPECT_EQ(game->GetPlayer(0), nullptr);
        // Out while the other plays: the side may join again.
        EXPECT_EQ(hud->SlotState(0), kPanelPressToStart);
        Frame(2);
    }
}

// Collects each new label text as it appears, so 21 entries from 20 to 00 mean that every second
// was shown, 00 included. The START pressed on the last frame must neither keep the player nor add
// a continue.
TEST_F(ContinueTest, TheSideLabelCountsDownFrom20To00AndATimeOutBeatsStart) {
    Join(0);
    Join(1);
    Out(0);
    Frame(); // added: its MAINs start on the next frame
    std::vector<std::string> shown;
    for (int32_t f = 0; GameInterfaceProbe(*hud).GetContinue() && f < 1300; ++f) {
        // The count is read before the frame runs: at 1, the coming frame takes it to 0, which is
        // the one frame where START and the time-out meet.
        if (GameInterfaceProbe(*hud).GetContinue()->GetFrames() == 1) {
            // START on the frame the count reaches 0: the time-out wins.
            FrameWith(0, kStart);
            break;
        }
        Frame();
        // The countdown is looked up again because the frame may have ended it and Label needs it
        // alive. The empty test comes before back(), which is undefined on an empty vector.
        if (GameInterfaceProbe(*hud).GetContinue() && (shown.empty() || shown.back() != Label()))
            shown.push_back(Label());
    }
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(shown.front(), "CONTINUE20");
    EXPECT_EQ(shown[1], "CONTINUE19");
    EXPECT_EQ(shown.back(), "CONTINUE00");
    EXPECT_EQ(GameInterfaceProbe(*hud).GetContinue(), nullptr);
    EXPECT_EQ(game->GetPlayer(0), nullptr);
    EXPECT_EQ(game->GetPlayRecord(0)->continues, 0);
}

TEST_F(ContinueTest, StartBringsTheShipBackAndBothOutLetsPadZeroContinueFirst) {
    Player* p = Join(0);
    Out(0);
    auto* countdown = static_cast<ContinueScreen*>(GameInterfaceProbe(*hud).GetContinue());
    ASSERT_NE(countdown, nullptr);
    // One frame for the added countdown to start, then the whole sweep, after which the band is
    // full and the caption opaque.
    Frame(1 + ContinueScreen::kSweepFrames);
    EXPECT_EQ(ContinueScreenProbe(*countdown).GetIntroState(), 1);
    EXPECT_FLOAT_EQ(ContinueScreenProbe(*countdown).GetBandProgress(), 1.0f);
    ASSERT_NE(ContinueScreenProbe(*countdown).GetCaption(), nullptr);
    EXPECT_EQ(ContinueScreenProbe(*countdown).GetCaption()->colour.w, 1.0f);
    FrameWith(0, kStart);
    EXPECT_EQ(GameInterfaceProbe(*hud).GetContinue(), nullptr);
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
    EXPECT_FALSE(s_mapStopped);
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kEntry);
    EXPECT_EQ(game->GetPlayRecord(0)->continues, 1);
    EXPECT_EQ(game->GetPlayRecord(0)->stageContinues, 1);

    // Both out; both press START on one frame: pad 0 continues, the count re-targets.
    Frame(2);
    // The player object survived the first continue, so it is put back into play by hand rather
    // than joined again; that keeps its record at 1 continue, and the next accept makes it 2.
    p->GetStatus()->state = PlayerStatus::kInPlay;
    hud->SetSlotState(0, kPanelPlayer);
    Join(1);
    Out(0);
    Out(1);
    countdown = static_cast<ContinueScreen*>(GameInterfaceProbe(*hud).GetContinue());
    Frame(1 + ContinueScreen::kSweepFrames + 5);
    // Both words are set before the one frame, which FrameWith cannot do. Pad 1's press is used up
    // without a continue, and the same countdown object goes on for player 1 with a full count.
    Press(0, kStart, true);
    Press(1, kStart, true);
    Frame();
    Press(0, kStart, false);
    Press(1, kStart, false);
    ASSERT_EQ(GameInterfaceProbe(*hud).GetContinue(), countdown);
    EXPECT_EQ(countdown->GetPlayer(), 1);
    EXPECT_EQ(countdown->GetSide(), 1);
    EXPECT_EQ(countdown->GetFrames(), Continue::kFrames);
    EXPECT_EQ(game->GetPlayRecord(0)->continues, 2);
    EXPECT_EQ(game->GetPlayRecord(1)->continues, 0);
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
}

TEST_F(ContinueTest, ACountdownWhosePanelIsHeldStandsStillAndDrawsNothing) {
    Join(0);
    Join(1);
    Out(0);
    Frame(4);
    Continue* countdown = GameInterfaceProbe(*hud).GetContinue();
    const int32_t frames = countdown->GetFrames();
    // Only the panel changes here, not the phase: ten frames must leave the count alone, and the
    // first frame after the panel is restored takes exactly one off.
    hud->SetSlotState(0, kPanelHeldContinue);
    Frame(10);
    EXPECT_EQ(countdown->GetFrames(), frames);
    hud->SetSlotState(0, kPanelPressToContinue);
    Frame();
    EXPECT_EQ(countdown->GetFrames(), frames - 1);
}

// Continue, start and join panels each have a held form, and both variants of a pair go to the
// same one, such as press and coin to kPanelHeldContinue. A player's panel, or play that is not
// held, leaves the panel alone. The count still drops by one in every row, so the frame that puts
// the hold on is not itself held; the standstill begins with the next.
TEST_F(ContinueTest, ASideCountdownWhilePlayIsHeldHoldsItsPanelAndCountsThatFrame) {
    struct Case {
        int32_t phase, before, after;
    };
    const Case cases[] = {
        {Game::kPhaseHeld, kPanelPressToContinue, kPanelHeldContinue},
        {Game::kPhaseHeld, kPanelCoinToContinue, kPanelHeldContinue},
        {Game::kPhaseHeld, kPanelPressToStart, kPanelHeldStart},
        {Game::kPhaseHeld, kPanelCoinToStart, kPanelHeldStart},
        {Game::kPhaseHeld, kPanelJoinCharacter, kPanelHeldJoin},
        {Game::kPhaseHeld, kPanelJoinType, kPanelHeldJoin},
        {Game::kPhaseHeld, kPanelPlayer, kPanelPlayer},
        {Game::kPhasePlay, kPanelPressToContinue, kPanelPressToContinue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", panel " << c.before);
        hud->KillContinue();
        Frame(2);
        game->KillPlayer(0);
        game->KillPlayer(1);
        game->PhaseWord() = Game::kPhasePlay;
        Join(0);
        Join(1);
        Out(0);
        Frame(4);
        Continue* countdown = GameInterfaceProbe(*hud).GetContinue();
        ASSERT_NE(countdown, nullptr);
        ASSERT_EQ(countdown->GetSide(), 0);
        const int32_t frames = countdown->GetFrames();
        // The phase alone, without the hold that a phase change makes of the panels.
        game->PhaseWord() = c.phase;
        hud->SetSlotState(0, c.before);
        Frame();
        EXPECT_EQ(hud->SlotState(0), c.after);
        EXPECT_EQ(countdown->GetFrames(), frames - 1);
    }
}

TEST_F(ContinueTest, TheCaptionRunsItsLinesBandAndLettersAndEndsAfter227Frames) {
    // Static so that the captureless factory can store the caption it makes, which the test then
    // follows by pointer.
    static GameOverDisplay* s_caption;
    Links<HudLinks>().newGameOverDisplay = [] {
        s_caption = static_cast<GameOverDisplay*>(CreateGameOverDisplay());
        return static_cast<SProc*>(s_caption);
    };
    hud->StartGameOver();
    ASSERT_NE(s_caption, nullptr);
    Frame(); // added: its MAINs start on the next frame
    EXPECT_EQ(game->GetPhase(), Game::kPhaseGameOver);
    const GameOverDisplay& d = *s_caption;
    const GameOverDisplayProbe probe(d);
    std::vector<int32_t> starts(8, -1);
    // The starting values are chosen to fail: if counter 16 or 17 is never seen, -1 is not 0 and 0
    // is not greater than 0.
    float lineX16 = -1.0f, lineX17 = 0.0f, bandMax = 0.0f;
    int32_t mains = 0;
    // Killed on its last MAIN; it is disposed on a later frame.
    while (d.SProc::GetState() == SProc::STATE_RUNNING && mains < 300) {
        Frame();
        ++mains;
        // Keeps the first frame on which each letter is seen started. The middle pair begins at 28
        // and each pair further out three frames later, so letter 0 starts at 28 + 3 * 3 = 37.
        for (int32_t i = 0; i < 8; ++i)
            if (starts[i] < 0 && probe.GetLetter(i).started) starts[i] = mains;
        if (probe.GetCaptionState() == 0 && probe.GetCounter() == 16) lineX16 = probe.GetLine(0).x;
        if (probe.GetCaptionState() == 0 && probe.GetCounter() == 17) lineX17 = probe.GetLine(0).x;
        bandMax = std::max(bandMax, probe.GetBandOpacity());
        // This is the last frame on which the letters can be read, since the 227th kills the
        // caption and takes their sprites away.
        if (mains == 226) {
            // Every letter has reached its rest place, fully shown.
            for (int32_t i = 0; i < 8; ++i) {
                ASSERT_NE(probe.GetLetter(i).sprite, nullptr);
                EXPECT_FLOAT_EQ(probe.GetLetter(i).sprite->position.y, GameOverLetterOffsets[i].y);
                EXPECT_FLOAT_EQ(probe.GetLetter(i).sprite->colour.w, 1.0f);
            }
        }
        if (mains == 25) {
            EXPECT_FLOAT_EQ(probe.GetLine(0).x, 16.0f);
            EXPECT_FLOAT_EQ(probe.GetLine(1).x, -16.0f);
            EXPECT_FLOAT_EQ(probe.GetLine(0).y, 320.0f);
        }
    }
    EXPECT_EQ(mains, 227);
    EXPECT_EQ(lineX16, 0.0f);
    EXPECT_GT(lineX17, 0.0f);
    EXPECT_FLOAT_EQ(bandMax, 0.95f);
    EXPECT_EQ(starts, (std::vector<int32_t>{37, 34, 31, 28, 28, 31, 34, 37}));
    // The letters went back to their pool with the kill.
    EXPECT_EQ(probe.GetLetter(0).sprite, nullptr);
}

} // namespace
