// The title screen under the real dispatcher, with scripted pads and its sounds recorded:
// the attract timer and its demos, the picture cycle, how the menu opens, the cursor and
// its help, the starts with their sides, swaps and requests, the exit dialog, the
// practice restart and a picture that fails to load.
#include "Game/Core/DebugMenuEntry.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Screen/TitleDefs.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/TitleFixture.h"
#include "tests/Game/Screen/TitleProbe.h"
#include "tests/Game/Toolkit/TextWindowProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using screentest::kBomb;
using screentest::kDown;
using screentest::kJoystick0Device;
using screentest::kKeyboardDevice;
using screentest::kShot;
using screentest::kUp;
using screentest::TitleFixture;

// Adds bounded waits and cursor moves to the title fixture. The title can kill itself during a
// frame, so the tests look it up again with T() instead of keeping a pointer across frames.
class TitleHost : public TitleFixture {
protected:
    static screentest::ScreenLog& Log() { return screentest::Log(); }
    // Frames until a request is taken (at most limit); its frame or -1.
    int32_t RunUntilTaken(const std::string& request, int32_t limit) {
        // The log is read before a frame is run, so a request already logged ends the wait at
        // once. Tests that repeat a request must clear the log first.
        for (int32_t i = 0; i < limit && TakenOn(request) < 0; ++i)
            PadFrame();
        return TakenOn(request);
    }
    // Frames until the main window has finished moving (buttons wait for it).
    void Settle() {
        // MenuReady wants the menu active and the main window's border at full progress. The limit
        // of 60 frames turns a menu that never settles into a failure instead of a hang.
        for (int32_t i = 0; i < 60 && !MenuReady(); ++i)
            PadFrame();
        // A fatal assertion in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(MenuReady());
    }
    // Counts over the whole list, so other sounds recorded around the wanted one do not matter.
    bool HasSe(int32_t voice) const { return std::count(Se().begin(), Se().end(), voice) > 0; }
    // Moves the main cursor to a row with the menu pad.
    void MoveTo(int32_t row) {
        // Press also runs the release frame, so each pass is a fresh press. The cursor wraps, so
        // eight steps down are enough to meet every offered row; a skipped row such as DUAL with
        // one controller is never met and fails the check below.
        for (int32_t i = 0; i < 8 && TitleProbe(*T()).GetCursor().Row() != row; ++i)
            Press(2, kDown);
        ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), row);
    }
};

TEST_F(TitleHost, TheAttractDemoFollowsItsWaitAndTheDemosTakeTurns) {
    // The wait and the demo follow the counter differently: only counter 0 gets 780 frames, while
    // the demo repeats every three. Counter 3 therefore shows the first demo again, but after 420
    // frames.
    struct Case {
        int32_t demoCounter;
        const char* request;
        int32_t wait;
    } cases[] = {{0, "10/11", 780}, {1, "10/21", 420}, {2, "10/31", 420}, {3, "10/11", 420}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The first and the last case both end on 10/11. Without the clear, the last would find
        // the old entry and stop before its first frame.
        Log().taken.clear();
        game->GetPlayState()->demoCounter = c.demoCounter;
        const int32_t running = OpenTitle();
        int32_t faded = -1;
        // The longest case needs 780 + 1 + 30 = 811 frames, so 900 leaves room and still ends if
        // no demo comes.
        for (int32_t i = 0; i < 900 && TakenOn(c.request) < 0; ++i) {
            PadFrame();
            // Keeps only the first frame on which the fade aims at 0, which is where the fade out
            // starts.
            if (faded < 0 && GameProbe(*game).Fade().GetTarget() == 0.0f) faded = Now();
        }
        // The timer counts from the frame after the picture has faded in: the fade starts
        // on its frame T and the request 30 frames later.
        EXPECT_EQ(faded - running, c.wait + 1);
        EXPECT_EQ(TakenOn(c.request) - running, c.wait + 1 + 30);
        // The counter goes up by one per demo and is not wrapped at three: after the last case it
        // reads 4.
        EXPECT_EQ(game->GetPlayState()->demoCounter, c.demoCounter + 1);
        EXPECT_EQ(T(), nullptr) << "killed itself";
        // The demo left the screen faded out, so the fade is set back to 1 before the next title
        // opens.
        game->Fade(0, 1.0f, 0);
    }
}

TEST_F(TitleHost, TheOpenMenuHoldsTheTimerAndACancelRestartsItFromTheFirstWait) {
    game->GetPlayState()->demoCounter = 1; // 420 frames on a plain wait
    OpenTitle();
    // Stays below the 420 frame wait, so the menu opens before any demo is due.
    Idle(300);
    OpenMenu();
    Idle(600);
    // One frame is enough here: the log has been kept since the title opened, so a demo asked for
    // at any time during the 600 idle frames would show up too.
    EXPECT_EQ(RunUntilTaken("10/21", 1), -1) << "no demo while the menu is open";
    Se().clear();
    Press(2, kBomb);
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeCancel});
    EXPECT_EQ(TitleProbe(*T()).GetMenuState(), Title::kMenuClosing);
    for (int32_t i = 0; i < 30 && TitleProbe(*T()).GetMenuState() != Title::kMenuWaiting; ++i)
        PadFrame();
    ASSERT_EQ(TitleProbe(*T()).GetMenuState(), Title::kMenuWaiting);
    EXPECT_EQ(TitleProbe(*T()).GetMainWindow(), nullptr);
    // The frame the menu has closed on is the first of the new wait.
    const int32_t closed = Now();
    // The counter is still 1, so the demo is the second one, yet the new wait is 780 frames and
    // not 420. With the 30 frames of fade the request comes 810 frames after the close.
    EXPECT_EQ(RunUntilTaken("10/21", 900) - closed, 780 + 30);
}

TEST_F(TitleHost, SuccessiveVisitsShowPictures02To10ThenAgain02) {
    // Nine visits show each picture once and the last two prove the wrap: visit 8 gives 8 + 2 =
    // 10, visit 9 gives 0 + 2 = 02 again.
    for (int32_t visit = 0; visit < 11; ++visit) {
        OpenTitle();
        ASSERT_NE(T()->GetPicture(), nullptr);
        char name[32];
        std::snprintf(name, sizeof name, "\\Title\\k3_i_t%02d", visit % 9 + 2);
        EXPECT_STREQ(T()->GetPicture()->GetName(), name) << visit;
        EXPECT_EQ(T()->GetPicture()->GetState(), RSC_LOADED);
        // The cycle has already moved on while this title is showing, so it names the picture of
        // the next visit; visit 8 brings it back to 0.
        EXPECT_EQ(game->GetPlayState()->titleCycle, (visit + 1) % 9);
        // The old title has to be gone before the next visit, or T() could still find it.
        EndTitle();
    }
}

TEST_F(TitleHost, AButtonOpensTheMenuWithSe2AndAReturnFromPlayWithout) {
    for (bool returned : {false, true}) {
        SCOPED_TRACE(returned);
        Se().clear();
        // Set before the title opens; the title consumes it, as the check for 0 further down
        // shows, so one return opens the menu once.
        game->GetPlayState()->returnedToTitle = returned ? 1 : 0;
        OpenTitle();
        if (!returned) {
            Idle(5);
            EXPECT_EQ(TitleProbe(*T()).GetMenuState(), Title::kMenuWaiting);
            EXPECT_TRUE(Se().empty());
            Press(0, kShot);
        } else {
            PadFrame(); // the first frame of the running state
        }
        EXPECT_NE(TitleProbe(*T()).GetMenuState(), Title::kMenuWaiting);
        EXPECT_EQ(HasSe(kSeStart), !returned);
        EXPECT_EQ(game->GetPlayState()->returnedToTitle, 0);
        // The menu fades its backdrop in over 16 frames and then places its cursor.
        ASSERT_NE(TitleProbe(*T()).GetMainWindow(), nullptr);
        EXPECT_EQ(TextWindowProbe(*TitleProbe(*T()).GetMainWindow()).GetTextureWidth(), 1024);
        EXPECT_EQ(TextWindowProbe(*TitleProbe(*T()).GetHelpWindow()).GetTextureHeight(), 256);
        EXPECT_EQ(TextWindowProbe(*TitleProbe(*T()).GetValueWindow()).GetTextureWidth(), 512);
        // Compares addresses, not text: the window must have been given this very list from the
        // menu's table.
        EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetTitleMenuTexts().mainHelp[0]);
        for (int32_t i = 0; i < 20 && TitleProbe(*T()).GetMenuState() != Title::kMenuActive; ++i)
            PadFrame();
        EXPECT_EQ(TitleProbe(*T()).GetMenuFade(), 128);
        EXPECT_NE(TitleProbe(*T()).GetMainCursor(), nullptr);
        EndTitle();
    }
}

TEST_F(TitleHost, TheCaptionBlinksASecondOnAndOffFromInitWhateverTheMenuDoes) {
    OpenTitle();
    int32_t changes = 0;
    // A negative value means no sample yet, so the first alpha read is not counted as a change.
    float last = -1.0f;
    for (int32_t i = 0; i < 400; ++i) {
        // Opens the menu partway through, so the blink is checked both before and while it is
        // open. The press takes a frame of its own, which is why the expected phase comes from the
        // title's frame count and not from i.
        if (i == 100) PadFrame({{0, kShot}});
        PadFrame();
        // Alpha is the top byte of the vertex colour; 255 becomes exactly 1.0 and 0 exactly 0.0,
        // so the equality check below is exact.
        const float alpha = float(SGpObj_PrimIndexedProbe(TitleProbe(*T()).GetCaptionQuads())
                                      .GetVertices()[0]
                                      .colour >>
                                  24) /
                            255.0f;
        // MAIN ran before the frame counter went on.
        const uint32_t seconds = (T()->GetFrameCount() - 1) / 60;
        // The phase changes after 60 full frames: a count of 60 gives 59 / 60 = 0 and shows the
        // caption, 61 gives 60 / 60 = 1 and hides it.
        ASSERT_EQ(alpha, seconds % 2 == 0 ? 1.0f : 0.0f) << i;
        changes += last >= 0 && alpha != last;
        last = alpha;
    }
    // The samples span 400 frames, which cross a 60 frame boundary at least six times wherever the
    // first one fell.
    EXPECT_GE(changes, 6);
    EXPECT_NE(TitleProbe(*T()).GetMenuState(), Title::kMenuWaiting);
}

TEST_F(TitleHost, TheCursorSkipsTheRowsNotOfferedAndShowsEachRowsHelp) {
    struct Case {
        bool both;
        int32_t word;
        int32_t row;
    };
    // Each step starts from the row the one before it reached, beginning at row 0. With one
    // controller rows 2 and 3 are passed over, so down from 1 lands on 4.
    const Case one[] = {{false, kDown, 1}, {false, kDown, 4}, {false, kDown, 5}, {false, kDown, 0},
                        {false, kUp, 5},   {false, kUp, 4},   {false, kUp, 1}};
    // With both controllers row 2 is offered, but row 3 is still skipped.
    const Case both[] = {{true, kDown, 1}, {true, kDown, 2}, {true, kDown, 4}, {true, kUp, 2}};
    // The two arrays differ in length and so in type; as vectors they fit in one braced list.
    for (const auto& list : {std::vector<Case>(std::begin(one), std::end(one)),
                             std::vector<Case>(std::begin(both), std::end(both))}) {
        game->GetSettings()->device[1] = list[0].both ? 1 : -1;
        OpenTitle();
        OpenMenu();
        // The rendered list runs one ahead of the cursor's rows: entry 3 is cursor row 2 (DUAL)
        // and entry 4 is cursor row 3 (PRACTICE).
        const uint32_t dualScheme =
            TitleProbe(*T()).GetMainRows()[3].flags & TextRecord::kSchemeMask;
        EXPECT_EQ(dualScheme, list[0].both ? 0u : TextRecord::kSchemeHalf);
        EXPECT_EQ(TitleProbe(*T()).GetMainRows()[4].flags & TextRecord::kSchemeMask,
                  uint32_t(TextRecord::kSchemeHalf));
        for (const Case& c : list) {
            Se().clear();
            Press(2, c.word);
            EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), c.row);
            EXPECT_EQ(Se(), std::vector<int32_t>{kSeMove});
            EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetTitleMenuTexts().mainHelp[c.row]);
        }
        // A held direction repeats every 8 frames.
        const int32_t before = TitleProbe(*T()).GetCursor().Row();
        // Nine held frames cover the first step and the frame eight later on which the repeat
        // falls.
        for (int32_t i = 0; i <= 8; ++i)
            PadFrame({{2, kUp}});
        PadFrame();
        EXPECT_NE(TitleProbe(*T()).GetCursor().Row(), before);
        EndTitle();
    }
}

TEST_F(TitleHost, AStartTakesItsSideFromTheControllerAndAsksForTheSelect31FramesLater) {
    // The swap is 1 when the confirming controller belongs to the other side than the chosen row,
    // and 0 for the dual start from either side. Free play changes the request to 5/1 and the mode
    // to practice.
    struct Case {
        const char* what;
        int32_t row;
        int32_t lastDevice;
        bool both;
        int32_t freePlay;
        const char* request; // null: refused
        int32_t swap;
        uint8_t joined0, joined1;
        int32_t mode;
    } cases[] = {
        {"1P from 1P", 0, kKeyboardDevice, false, 0, "5/0", 0, 1, 0, kPlayModeNormal},
        {"1P from 2P", 0, kJoystick0Device, false, 0, "5/0", 1, 1, 0, kPlayModeNormal},
        {"2P from 1P", 1, kKeyboardDevice, false, 0, "5/0", 1, 0, 1, kPlayModeNormal},
        {"2P from 2P", 1, kJoystick0Device, false, 0, "5/0", 0, 0, 1, kPlayModeNormal},
        {"dual from 2P", 2, kJoystick0Device, true, 0, "5/0", 0, 1, 1, kPlayModeNormal},
        {"free play", 0, kKeyboardDevice, false, 1, "5/1", 0, 1, 0, kPlayModePractice},
        {"unbound device", 0, 5, false, 0, nullptr, 0, 0, 0, kPlayModeNormal},
        {"no device", 1, 0, false, 0, nullptr, 0, 0, 0, kPlayModeNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log().taken.clear();
        GameSettings& s = *game->GetSettings();
        s.device[1] = c.both ? 1 : -1;
        s.practiceStage = c.freePlay;
        // Neither valid value, so a start that forgot to write the swap would fail even where 0 is
        // expected.
        game->GetPlayState()->swap = 7;
        OpenTitle();
        OpenMenu();
        MoveTo(c.row);
        Se().clear();
        // The device is reported on the press frame only; the release frame goes back to the
        // keyboard. The side must therefore be taken on the frame of the press.
        Press(2, kShot, c.lastDevice);
        // Press ran two frames, so the button went down on the one before the current.
        const int32_t pressed = Now() - 1;
        if (!c.request) {
            EXPECT_EQ(Se(), std::vector<int32_t>{kSeCancel});
            // A start asks after 31 frames, so 60 without a request show that the press was
            // refused and not merely late.
            EXPECT_EQ(RunUntilTaken("5/0", 60), -1);
            EXPECT_EQ(TitleProbe(*T()).GetMainState(), Title::kRunning);
            // A refused start leaves the title running, so it is removed by hand before the next
            // case.
            EndTitle();
            continue;
        }
        EXPECT_EQ(Se(), std::vector<int32_t>{kSeStart});
        EXPECT_EQ(TitleProbe(*T()).GetMainState(), Title::kStartOut);
        EXPECT_EQ(RunUntilTaken(c.request, 60) - pressed, 31);
        const PlayState& play = *game->GetPlayState();
        EXPECT_EQ(play.swap, c.swap);
        EXPECT_EQ(play.joined[0], c.joined0);
        EXPECT_EQ(play.joined[1], c.joined1);
        EXPECT_EQ(play.playMode, c.mode);
        EXPECT_EQ(play.practice.State(), PracticeSettings::kOff);
        EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
        EXPECT_EQ(T(), nullptr);
        game->Fade(0, 1.0f, 0);
    }
}

TEST_F(TitleHost, TheExitDialogOpensOnNoCancelsBackAndQuitsOnYes) {
    OpenTitle();
    OpenMenu();
    Press(2, kUp); // 1P wraps up to EXIT GAME
    ASSERT_EQ(TitleProbe(*T()).GetCursor().Row(), kRowExit);
    Se().clear();
    Press(2, kShot);
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeConfirm});
    // Level 1 is the dialog, with YES on row 0 and NO on row 1. Each level keeps its own row,
    // which is how leaving the dialog finds EXIT GAME still selected.
    EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 1);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), 1);
    EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetTitleMenuTexts().exitHelp[1]);
    // Buttons wait until the window has finished moving, so a press made straight after a change
    // of level would be lost.
    Settle();
    // Cancel returns to the main menu on EXIT GAME.
    Se().clear();
    Press(2, kBomb);
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeCancel});
    EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 0);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), kRowExit);
    EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetTitleMenuTexts().mainHelp[kRowExit]);
    EXPECT_EQ(TitleProbe(*T()).GetMenuState(), Title::kMenuActive) << "the menu stays open";
    // NO by confirm does the same with SE 4.
    Settle();
    Press(2, kShot);
    Settle();
    // Cleared after the dialog has reopened, so the sound that opened it is not counted with the
    // one for NO.
    Se().clear();
    Press(2, kShot);
    EXPECT_EQ(Se(), std::vector<int32_t>{kSeConfirm});
    EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 0);
    EXPECT_EQ(quits, 0);
    // YES quits without a sound.
    Settle();
    Press(2, kShot);
    Settle();
    Press(2, kDown);
    EXPECT_EQ(TitleProbe(*T()).GetCursor().Row(), 0);
    EXPECT_EQ(TitleProbe(*T()).GetHelpRows(), GetTitleMenuTexts().exitHelp[0]);
    Se().clear();
    Press(2, kShot);
    // The fixture's quit hook only counts, so the program runs on and the menu can still be
    // checked afterwards.
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Se().empty());
    EXPECT_EQ(TitleProbe(*T()).GetCursor().level, 0);
}

TEST_F(TitleHost, ArgumentTwoRestartsThePracticeRunOnceLoadedAndShowsNothing) {
    PracticeSettings& record = game->GetPlayState()->practice;
    record.Reset();
    record.words[PracticeSettings::kStage] = 0;
    record.words[PracticeSettings::kArea] = 2;
    record.words[PracticeSettings::kState] = PracticeSettings::kRunning;
    game->PostRequest(kRequestTitle, kTitleScreen, kTitleEntryPracticeRetry, 0, 0);
    // These collect sightings over the frames, since the title may live for only a few of them and
    // be gone when the loop ends.
    bool made = false, titleSeen = false, pictureAsked = false;
    for (int32_t i = 0; i < 30 && !made; ++i) {
        PadFrame();
        titleSeen |= T() != nullptr;
        pictureAsked |= T() && T()->GetPicture();
        // The stage's argument is the area word plus 9, here 2 + 9 = 11.
        for (const gametest::Created& m : Made())
            made |= m.name == "Stage01" && m.layer == GAME_LAYER_STAGE && m.arg == 2 + 9;
    }
    EXPECT_TRUE(made);
    EXPECT_TRUE(titleSeen);
    EXPECT_FALSE(pictureAsked);
    PadFrame();
    EXPECT_EQ(T(), nullptr);
    EXPECT_EQ(game->GetSceneId(), kRequestStage);
    EXPECT_EQ(game->GetPlayState()->stageCode, 13);
    EXPECT_TRUE(game->IsPlayer1Active());
    EXPECT_FALSE(game->IsPlayer2Active());
    EXPECT_EQ(game->GetPlayState()->titleCycle, 1) << "a visit all the same";
}

TEST_F(TitleHost, APictureThatFailsEndsTheWaitAndDrawsNothing) {
    // The first visit of a run shows picture 02, so this is the one the title will ask for.
    RemovePicture("Title/k3_i_t02");
    // Fails by itself if the running state is never reached, so it also proves that the missing
    // picture does not hold the title up.
    OpenTitle();
    PadFrame();
    EXPECT_FALSE(Entered(&TitleProbe(*T()).GetPictureQuad()));
    EXPECT_TRUE(Entered(&TitleProbe(*T()).GetBandQuad()));
    EXPECT_TRUE(Entered(&TitleProbe(*T()).GetCaptionQuads()));
    OpenMenu();
    EXPECT_TRUE(Entered(&TitleProbe(*T()).GetBackdrop()));
}

} // namespace

// The unnamed namespace is closed, but its names stay visible to the end of the file, so the
// fixture can still be used here.
TEST_F(TitleHost, TheArmedEntryTakesTheFirstLoadedTitleToTheDebugMenuOnce) {
    ArmDebugMenuEntry(true);
    // Posted directly, because OpenTitle waits for the running state and reports a failure if the
    // title leaves before reaching it.
    game->PostRequest(kRequestTitle, kTitleScreen, kTitleEntryMenu, 0, 0);
    ASSERT_GE(RunUntilTaken("4/1", 120), 0);
    Idle(3);
    EXPECT_EQ(T(), nullptr);
    // The next title of the run shows as ever.
    EXPECT_GE(OpenTitle(), 0);
}
