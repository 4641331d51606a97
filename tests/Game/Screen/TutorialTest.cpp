// The how-to-play demonstration's timeline with a fake talk player, pilot and pads: the
// steps' lengths and lessons, the shot windows, the counter carried from step 8 into 9
// and its late restart of the waves, the START skip, and what its KILL restores, silences
// and asks for.
#include "Game/Core/EventScript.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/TutorialFixture.h"
#include "tests/Game/Screen/TutorialProbe.h"
#include "tests/Game/Stage/EnemyGenProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace screentest;
using TutorialHost = TutorialOn<ScreenFixture>;

TEST_F(TutorialHost, StepsRunTheirLengthsAndThePlayerBeforeIsBroughtBack) {
    // The player before has factoryIndex 4 while the lesson is flown with 0, so the two checks of
    // factoryIndex below can tell the swap from the restoration.
    game->CreatePlayer(0, 4, 4, 2);
    // StartDemo() returns only once the first step runs or its 200 frames are spent, so this test
    // posts the request itself in order to stop at kWaitScript.
    Fakes().scriptReady = false;
    game->PostRequest(kRequestTutorial, 0, 0, 0, 0);
    ASSERT_TRUE(Step(
        [&] { return Demo() && TutorialProbe(*Demo()).GetPhase() == Tutorial::kWaitScript; }, 60));
    Tutorial* demo = Demo();
    EXPECT_EQ(Fakes().started, kTalkHowToPlay);
    EXPECT_EQ(game->GetPlayer1()->GetStatus()->factoryIndex, 0) << "VARO flies the lesson";
    EXPECT_EQ(game->GetPlayState()->joined[0], 1);
    EXPECT_EQ(Fakes().lessons, std::vector<int32_t>{0});
    Frame(20);
    EXPECT_EQ(TutorialProbe(*demo).GetPhase(), Tutorial::kWaitScript)
        << "waits for the script as long as it takes";
    Fakes().scriptReady = true;
    Frame1();
    ASSERT_EQ(TutorialProbe(*demo).GetPhase(), Tutorial::kFirstStep);
    // From here the log holds only what the demonstration itself asks for, which is what the
    // comparison of the first three requests relies on.
    Log().taken.clear();
    // Each step's frames: it leaves on the frame after its limit; step 9 runs 300 frames
    // past the counter step 8 left with (301).
    const int32_t lengths[8] = {361, 301, 401, 481, 481, 301, 301, 301};
    for (int32_t step = 0; step < 8; ++step) {
        int32_t n = 0;
        // The frame on which the phase changes is counted too, so a limit of 360 gives n = 361.
        // The bound of 1000 turns a step that never ends into a failed check instead of a hang.
        while (n < 1000 && TutorialProbe(*demo).GetPhase() == Tutorial::kFirstStep + step) {
            Frame1();
            ++n;
        }
        EXPECT_EQ(n, lengths[step]) << "step " << step + 2;
        // Index 6 is phase 8, as kFirstStep is 2. The loop has just seen the phase change, so the
        // counter read here is already that of step 9, not yet reset.
        if (step == 6) {
            EXPECT_EQ(TutorialProbe(*demo).GetCounter(), 301)
                << "the counter carries on into step 9";
        }
    }
    EXPECT_EQ(TutorialProbe(*demo).GetCounterAtStep9(), 301);
    // Lesson 0 was given while waiting for the script, so the eight steps add only six lessons,
    // though each of them advances the talk once.
    EXPECT_EQ(Fakes().lessons, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Fakes().advances, 8);
    EXPECT_EQ(TutorialProbe(*demo).GetPhase(), Tutorial::kFade);
    // Running out of steps enters the fade with the counter at 0, and the fade is asked for one
    // frame later. START does both within the frame of the press.
    EXPECT_EQ(TutorialProbe(*demo).GetCounter(), 0);
    Frame1();
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    ASSERT_TRUE(Step([&] { return Demo() == nullptr; }, 40));
    Drain();
    const std::vector<std::string> taken = Requests();
    ASSERT_GE(taken.size(), 3u);
    // Only the first three are compared, since the scene request comes third and others may follow
    // it.
    EXPECT_EQ(std::vector<std::string>(taken.begin(), taken.begin() + 3),
              (std::vector<std::string>{"0/0", "0/0", "8/11"}));
    ASSERT_NE(game->GetPlayer1(), nullptr);
    EXPECT_EQ(game->GetPlayer1()->GetStatus()->factoryIndex, 4);
    EXPECT_EQ(game->GetPlayState()->joined[0], 1);
    EXPECT_EQ(Fakes().sound,
              (std::vector<std::string>{"silence", "wait 15", "stop voices", "stop effects"}));
}

TEST_F(TutorialHost, ShotWindowsAndTheLateRestartOfStepNine) {
    game->CreatePlayer(0, 0, 0, 0);
    Tutorial* demo = StartDemo();
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(game->GetPlayState()->joined[0], 1);
    // Shot on counter c of step p: whether the step is left on that frame.
    struct Case {
        int32_t phase, counter;
        bool leaves;
    };
    // One demonstration runs through all the rows, so their order matters: each row marked true
    // must leave it in the phase the next row expects. The pairs 60/61 in phase 2 and 109/110 in
    // phase 7 sit on either side of the frame where the shot begins to count.
    const Case cases[] = {{2, 30, false}, {2, 60, false}, {2, 61, true}, {3, 1, true},
                          {4, 1, true},   {5, 2, true},   {6, 1, true},  {7, 109, false},
                          {7, 110, true}, {8, 100, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(TutorialProbe(*demo).GetPhase(), c.phase);
        // Stops one frame short because Press() runs a frame itself: for counter 61 the wait ends
        // at 60 and the shot is seen at 61.
        ASSERT_TRUE(Step([&] { return TutorialProbe(*demo).GetCounter() == c.counter - 1; }, 500));
        Press(0, kShotWord);
        EXPECT_EQ(TutorialProbe(*demo).GetPhase() != c.phase, c.leaves)
            << c.phase << " at " << c.counter;
    }
    // Step 9 goes on from 100, restarts its waves at 210 and ends at 401.
    ASSERT_EQ(TutorialProbe(*demo).GetPhase(), 9);
    EXPECT_EQ(TutorialProbe(*demo).GetCounter(), 100);
    // At 209 the waves must have run some steps, or the zero found one frame later would prove
    // nothing. The restart frame itself leaves the count at 0, and the following one makes it 1.
    ASSERT_TRUE(Step([&] { return TutorialProbe(*demo).GetCounter() == 209; }, 200));
    EXPECT_GT(EnemyGenProbe(TutorialProbe(*demo).GetWaves()).Steps(), 0);
    Frame1();
    EXPECT_EQ(EnemyGenProbe(TutorialProbe(*demo).GetWaves()).Steps(), 0) << "restarted";
    Frame1();
    EXPECT_EQ(EnemyGenProbe(TutorialProbe(*demo).GetWaves()).Steps(), 1);
    // The limit is measured from the counter the step was entered with: 100 + 300 = 400, left on
    // the frame after. In the timeline test, entry at 301 gives 602 in the same way.
    ASSERT_TRUE(Step([&] { return TutorialProbe(*demo).GetPhase() != 9; }, 400));
    EXPECT_EQ(TutorialProbe(*demo).GetPhase(), Tutorial::kFade) << "left at 401";
}

TEST_F(TutorialHost, StartOfAJoinedPlayerFadesOutAtOnce) {
    game->CreatePlayer(0, 0, 0, 0);
    Tutorial* demo = StartDemo();
    ASSERT_NE(demo, nullptr);
    Frame(10);
    // The count is static and carries over from earlier use, so only its difference is checked.
    const int32_t stops = gametest::TestPlayer::loopStops;
    Press(1, kStartWord); // player 2 has not joined
    EXPECT_EQ(TutorialProbe(*demo).GetPhase(), Tutorial::kFirstStep);
    Press(0, kStartWord);
    EXPECT_EQ(TutorialProbe(*demo).GetPhase(), Tutorial::kFade);
    EXPECT_EQ(TutorialProbe(*demo).GetCounter(), 1);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), Tutorial::kFadeFrames);
    EXPECT_EQ(Fakes().skips, 1);
    EXPECT_EQ(gametest::TestPlayer::loopStops, stops + 1);
    Press(0, kStartWord);
    EXPECT_EQ(Fakes().skips, 1) << "ignored while fading";
}

TEST_F(TutorialHost, KillRestoresAndAsksForTheNextScene) {
    struct Case {
        bool playerBefore, talk;
        int32_t playMode, practiceStage;
        bool quitting;
        std::string request;
    };
    // Normal play asks for 9/11 without the talk and 8/11 with it; in practice, practiceStage 1
    // gives 8/11 and 2 gives 8/21. Quitting asks for nothing.
    const Case cases[] = {
        {false, false, kPlayModeNormal, 0, false, "9/11"},
        {true, true, kPlayModeNormal, 0, false, "8/11"},
        {true, true, kPlayModePractice, 1, false, "8/11"},
        {true, true, kPlayModePractice, 2, false, "8/21"},
        {true, true, kPlayModeNormal, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request + (c.quitting ? " quitting" : ""));
        // The game lives on across the rows, so the player left by the row before has to go first.
        game->KillPlayer(0);
        if (c.playerBefore) game->CreatePlayer(0, 5, 4, 2);
        PlayState& play = *game->GetPlayState();
        play.joined[0] = c.playerBefore;
        play.talkScriptsOn = c.talk;
        play.playMode = c.playMode;
        play.progress = 3;
        // No expected request carries 12, so a stage code passed through unchanged would show up.
        play.stageCode = 12;
        game->GetSettings()->practiceStage = c.practiceStage;
        // Quitting is switched on only after the demonstration has started, so that it bears on
        // the KILL alone and does not leak from one row into the next.
        Fakes().quitting = false;
        Tutorial* demo = StartDemo();
        ASSERT_NE(demo, nullptr);
        Fakes().quitting = c.quitting;
        Fakes().sound.clear();
        Log().taken.clear();
        demo->Kill(0);
        Frame(3);
        Drain();
        // The four sound calls are made even when quitting; only the requests and the player's
        // return are dropped.
        EXPECT_EQ(Fakes().sound.size(), 4u);
        const std::vector<std::string> taken = Requests();
        if (c.request.empty()) {
            EXPECT_TRUE(taken.empty());
            EXPECT_EQ(game->GetPlayer1(), nullptr);
            continue;
        }
        ASSERT_GE(taken.size(), 3u);
        EXPECT_EQ(taken[2], c.request);
        EXPECT_EQ(game->GetPlayer1() != nullptr, c.playerBefore);
        // The demonstration sets joined[0] to 1 while it runs, so the row without a player before
        // shows that it is put back to 0.
        EXPECT_EQ(play.joined[0], c.playerBefore);
        if (c.playerBefore) {
            EXPECT_EQ(game->GetPlayRecord(0)->reachedProgress, 3);
        }
    }
}

} // namespace
