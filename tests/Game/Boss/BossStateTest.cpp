// The boss base's state machine by kind and talk switch with its mirror in the play state,
// the time limit's countdown ticks, the escape timer's counted frames, the quick-boss
// flag, the kill bonus by stage code, damage over time and the hit flash.
#include "Game/Core/CoreResidents.h"
#include "Game/Core/GamePhase.h"
#include "Game/Stage/OniMan.h"
#include "Sound/BgmMan.h"
#include "tests/Game/Boss/BossBaseProbe.h"
#include "tests/Game/Boss/BossFixture.h"

#include <gtest/gtest.h>

namespace {

using bosstest::BossFixture;
using bosstest::Calls;
using bosstest::Count;
using bosstest::TestBoss;
using Hooks = std::vector<std::string>;

TEST_F(BossFixture, InitMirrorsTheIdAndANewGameHasNoBoss) {
    ps->ResetForGame();
    // An id of -1 with state 8 is how the play state says that there is no boss.
    EXPECT_EQ(ps->bossId, -1);
    EXPECT_EQ(ps->bossState, 8);
    TestBoss* boss = MakeBoss(BossBase::kMidBoss, 1);
    EXPECT_STREQ(boss->GetName(), "Boss");
    EXPECT_EQ(ps->bossId, 1);
    EXPECT_EQ(boss->GetState(), BossBase::kCreated);
    // Initialisation switches the boss's hits off, and no other hook has run by then.
    EXPECT_EQ(boss->hooks, Hooks{"disableHit"});
    // Finishing the boss returns the mirror to the same values as a new game.
    boss->SetState(BossBase::kFinished, 0);
    EXPECT_EQ(ps->bossId, -1);
    EXPECT_EQ(ps->bossState, 8);
}

// The boss is asked for the opening talk (2) and then the closing talk (5), and each row lists
// where it ends up. The mid-boss passes straight on to the fight (3) and to destruction (6),
// whatever the talk switch says. The stage boss stops at the talk states when talks are on.
TEST_F(BossFixture, TalkAndDestructionStatesByKindAndTalkSwitch) {
    struct Row {
        int32_t kind;
        uint8_t talks;
        int32_t afterTwo;
        Hooks twoHooks;
        int32_t afterFive;
        Hooks fiveHooks;
        std::vector<std::string> fiveCalls;
        int32_t phaseAfterFive;
    };
    // Without talks the stage boss gets GoFight but remains in state 2: the hook is left to start
    // the fight, and TestBoss just records it. Its closing state goes to 6 with a barrier call in
    // place of the destruction hook.
    const Row rows[] = {
        {BossBase::kMidBoss, 0, 3, {"fight 0"}, 6, {"destruction"}, {"mode 1"}, Game::kPhaseHeld},
        {BossBase::kMidBoss, 1, 3, {"fight 0"}, 6, {"destruction"}, {"mode 1"}, Game::kPhaseHeld},
        {BossBase::kStageBoss, 0, 2, {"GoFight"}, 6, {}, {"barrier 6"}, Game::kPhasePlay},
        {BossBase::kStageBoss, 1, 2, {"openingTalk"}, 5, {"closingTalk"}, {}, Game::kPhasePlay},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " talks " << int(r.talks));
        // The mid-boss rows leave the game held, so the phase is put back before each row.
        SetPhase(*game, Game::kPhasePlay);
        ps->talkScriptsOn = r.talks;
        TestBoss* boss = MakeBoss(r.kind);
        boss->hooks.clear();
        boss->SetState(BossBase::kOpeningTalk, 0);
        EXPECT_EQ(boss->GetState(), r.afterTwo);
        EXPECT_EQ(ps->bossState, r.afterTwo);
        EXPECT_EQ(boss->hooks, r.twoHooks);
        boss->hooks.clear();
        Calls().clear();
        boss->SetState(BossBase::kClosingTalk, 0);
        EXPECT_EQ(boss->GetState(), r.afterFive);
        EXPECT_EQ(ps->bossState, r.afterFive);
        EXPECT_EQ(boss->hooks, r.fiveHooks);
        EXPECT_EQ(Calls(), r.fiveCalls);
        // No player plays, so no talk starts and the phase is left alone.
        EXPECT_EQ(game->GetPhase(), r.phaseAfterFive);
        boss->Kill(0);
    }
}

TEST_F(BossFixture, TheStageBossReleasesTheHeldGameOnItsFirstFightOnly) {
    TestBoss* boss = MakeBoss(BossBase::kStageBoss);
    SetPhase(*game, Game::kPhaseHeld);
    boss->SetState(BossBase::kFight, 2);
    EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
    EXPECT_EQ(boss->hooks.back(), "fight 2");
    // The game is held again by hand. A second entry into the fight must leave it so, which shows
    // that the release happens once per boss.
    SetPhase(*game, Game::kPhaseHeld);
    boss->SetState(BossBase::kFight, 0);
    EXPECT_EQ(game->GetPhase(), Game::kPhaseHeld);
}

TEST_F(BossFixture, TheLastTwentySecondsTickOnlyWithAPanelShown) {
    Join(0);
    for (int32_t panel : {kPanelNone, kPanelPressToStart}) {
        SCOPED_TRACE(panel);
        bosstest::ShownPanel() = panel;
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        boss->SetState(BossBase::kFight, 0);
        // 1300 frames put 100 quiet frames before the first tick at 1200. The loop runs ten frames
        // longer to show that the timer stops at 0.
        boss->SetTimeLimit(1300);
        std::vector<int32_t> ticks;
        for (int32_t f = 0; f < 1310; ++f) {
            Calls().clear();
            Main(boss);
            // The value of the limit is noted when the tick sounds, so the list can be compared
            // with the expected steps of 60.
            if (Count("se 7")) ticks.push_back(BossBaseProbe(*boss).GetTimeLimit());
            // The HUD hears every frame the limit moved, and only those.
            EXPECT_EQ(Count("timer " + std::to_string(BossBaseProbe(*boss).GetTimeLimit())),
                      f < 1300 ? 1 : 0);
        }
        std::vector<int32_t> expected;
        // 1200, 1140 and so on down to 0, which is 21 ticks. Without a panel the list stays empty
        // and the countdown runs silently.
        for (int32_t t = 1200; panel && t >= 0; t -= 60)
            expected.push_back(t);
        EXPECT_EQ(ticks, expected);
        // Running out is reported once, although ten more frames follow.
        EXPECT_EQ(std::count(boss->hooks.begin(), boss->hooks.end(), "timeUp"), 1);
        EXPECT_EQ(GetOniMan()->GetState(), 1);
        boss->Kill(0);
    }
}

// Frames in which the lone player is down are not counted, so the timer takes longer than 1800
// real frames. With a length of 1800 the boss is still fighting after 1801 counted frames and
// leaves on the next.
TEST_F(BossFixture, TheEscapeFiresOnTheCountedFrameAfterItsLength) {
    Player* p = Join(0);
    SetPhase(*game, Game::kPhasePlay);
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    boss->SetState(BossBase::kFight, 0);
    boss->StartEscapeTimer(1800);
    int32_t counted = 0;
    // Six frames in seven count, so 3000 frames hold more than the 1802 needed. The limit stops
    // the loop if the escape does not come.
    for (int32_t f = 0; boss->GetState() == BossBase::kFight && f < 3000; ++f) {
        // Every seventh frame the player is down: nothing to escape from.
        const bool down = f % 7 == 3;
        p->GetStatus()->state = down ? PlayerStatus::kGameOver : PlayerStatus::kInPlay;
        Main(boss);
        counted += !down;
        if (counted == 1801) {
            EXPECT_EQ(boss->GetState(), BossBase::kFight);
        }
    }
    EXPECT_EQ(counted, 1802);
    // The mid-boss leaves through its closing state, which it never stays in.
    EXPECT_EQ(boss->GetState(), BossBase::kDestruction);
    EXPECT_FALSE(BossBaseProbe(*boss).IsEscapeArmed());
    EXPECT_EQ(game->GetPhase(), Game::kPhaseHeld);
    EXPECT_EQ(Count("end"), 1);
    EXPECT_EQ(std::count(boss->hooks.begin(), boss->hooks.end(), "escape"), 1);
}

TEST_F(BossFixture, AFightLongerThanThirtySecondsOfItsLimitClearsTheQuickBossFlag) {
    Join(0);
    // Thirty seconds are 1800 frames at 60 a second. Exactly 1800 keeps the flag and one more
    // clears it.
    for (auto [frames, kept] : {std::pair{1800, 1}, std::pair{1801, 0}}) {
        SCOPED_TRACE(frames);
        game->GetPlayRecord(0)->quickBossFlag = 1;
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        boss->SetState(BossBase::kFight, 0);
        boss->SetTimeLimit(7200);
        Main(boss, frames);
        // Three hits for three phases, since the surplus of a hit does not carry over.
        for (int32_t i = 0; i < 3; ++i)
            boss->Damage(5000, nullptr, nullptr);
        EXPECT_TRUE(BossBaseProbe(*boss).IsDefeated());
        EXPECT_EQ(game->GetPlayRecord(0)->quickBossFlag, kept);
        // The time left is kept for the bonus of the half.
        EXPECT_EQ(game->GetPlayRecord(0)->midBossTimeLeft, 7200 - frames);
        boss->Kill(0);
    }
}

TEST_F(BossFixture, TheKillBonusFollowsOddStageCodesInEitherMode) {
    Join(0);
    // The game mode changes nothing: code 11 pays in both modes and code 12 in neither.
    for (auto [mode, code, paid] : {std::tuple{0, 11, true}, std::tuple{0, 12, false},
                                    std::tuple{1, 11, true}, std::tuple{1, 12, false}}) {
        SCOPED_TRACE(testing::Message() << mode << " " << code);
        game->GetSettings()->gameMode = mode;
        ps->stageCode = code;
        PlayRecord* rec = game->GetPlayRecord(0);
        rec->score = 0;
        rec->coinsSinceBonus = 10;
        TestBoss* boss = MakeBoss(BossBase::kMidBoss);
        // The bonus is paid when the boss is removed. No damage has been dealt here, so the score
        // can't come from a kill.
        boss->Kill(0);
        EXPECT_EQ(rec->score != 0, paid);
        // The display is cleared whether or not a bonus was paid.
        EXPECT_EQ(Count("clear"), 1);
    }
}

TEST_F(BossFixture, DamageOverTimeTicksBesideItsCarrierAndUserEventsDoNotRestartIt) {
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    // The event starts the damage with its default length of 1800 frames.
    boss->DispatchEvent(BossBase::kEventDamageOverTime, 0);
    EXPECT_TRUE(BossBaseProbe(*boss).IsDamageOverTimeActive());
    EXPECT_EQ(BossBaseProbe(*boss).GetDamageOverTimeLeft(), 1800);
    // Length 500, a tick every 60 frames, 75 points a tick. The event that follows finds it
    // running and leaves the 500 alone.
    boss->StartDamageOverTime(500, 60, 75);
    boss->DispatchEvent(BossBase::kEventDamageOverTime, 0);
    EXPECT_EQ(BossBaseProbe(*boss).GetDamageOverTimeLeft(), 500);
    // No character has factory index 12: without one the damage stops at the next MAIN.
    Join(0);
    Main(boss);
    EXPECT_FALSE(BossBaseProbe(*boss).IsDamageOverTimeActive());

    // Side 0 has to be emptied before the character with factory index 12 can take it.
    game->KillPlayer(0);
    Join(0, 12);
    const int32_t hp = boss->GetHp();
    boss->StartDamageOverTime(120, 60, 75);
    // One frame short of the first tick, so neither the hit points nor the flash may have changed.
    Main(boss, 59);
    EXPECT_EQ(boss->GetHp(), hp);
    EXPECT_FLOAT_EQ(boss->GetFlashColour().y, 0.0f);
    Main(boss);
    EXPECT_EQ(boss->GetHp(), hp - 75);
    // The tick's frame flashes grey; then a green glow fades from its 30 frames.
    EXPECT_FLOAT_EQ(boss->GetFlashColour().x, 0.5f);
    Main(boss);
    // One frame into the glow: 29 of its 30 frames are left, so the green is 0.75 x 29 / 30.
    EXPECT_FLOAT_EQ(boss->GetFlashColour().y, 0.75f * 29.0f / 30.0f);
    // 59 + 1 + 1 + 59 = 120 frames since the start, which is the second and last tick.
    Main(boss, 59);
    EXPECT_EQ(boss->GetHp(), hp - 150);
    Main(boss, 2);
    EXPECT_FALSE(BossBaseProbe(*boss).IsDamageOverTimeActive());
}

TEST_F(BossFixture, TargetsSwitchToTheOtherPlayerAndAreDroppedWithBoth) {
    Player* p1 = Join(0);
    Join(1);
    TestBoss* boss = MakeBoss(BossBase::kMidBoss);
    boss->SetTarget(0);
    p1->GetStatus()->state = PlayerStatus::kOut;
    // The target is checked on BEGIN, so changing the player's state has no effect on it until
    // this event.
    boss->DispatchEvent(SProc::EVENT_BEGIN, 0);
    EXPECT_EQ(BossBaseProbe(*boss).GetTarget(), 1);
    game->GetPlayer(1)->GetStatus()->state = PlayerStatus::kOut;
    boss->DispatchEvent(SProc::EVENT_BEGIN, 0);
    EXPECT_EQ(BossBaseProbe(*boss).GetTarget(), -1);
    EXPECT_FALSE(BossBaseProbe(*boss).HasTarget());
    // A side that does not exist still yields a position that can be read, with x at 0.
    EXPECT_EQ(BossBase::GetPlayerPosition(5)->x, 0.0f);
}

TEST_F(BossFixture, ClearingTheEnemyShotsReachesTheBossOnTheStageLayer) {
    // The fixture's holder is on another layer, so this test puts its boss under a process on the
    // stage layer, where the clearing looks for it.
    auto* stage = new SProc;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 0), 0);
    auto* boss = new TestBoss(BossBase::kMidBoss);
    ASSERT_EQ(stage->AddChildLayer0(boss, 0), 0);
    Frame();
    boss->hooks.clear();
    ClearEnemyShots(*game);
    // At once, and again from the END of the frame in which it happened.
    boss->DispatchEvent(SProc::EVENT_END, 0);
    EXPECT_EQ(boss->hooks, (Hooks{"shotsCleared", "shotsCleared"}));
    // A new frame ends the repeat, and its END reports nothing.
    Frame();
    boss->hooks.clear();
    boss->DispatchEvent(SProc::EVENT_END, 0);
    EXPECT_TRUE(boss->hooks.empty());
}

TEST_F(BossFixture, TalkMusicIsRaisedOnlyWhenATalkLoweredIt) {
    BgmMan* bgm = GetBgmMan();
    ASSERT_NE(bgm, nullptr);
    ps->talkScriptsOn = 1;
    ps->narrationVoiceOn = 1;
    Join(0);
    // In normal play no talk starts, so its end must leave the music alone.
    TestBoss* boss = MakeBoss(BossBase::kStageBoss, 1);
    boss->SetState(BossBase::kOpeningTalk, 0);
    // Channel 4 must show no fade here. A fade would mean that music nobody had lowered was being
    // raised.
    EXPECT_EQ(bgm->GetFadeMode(4), BgmMan::FADE_NONE);
    Main(boss);
    EXPECT_EQ(boss->hooks.back(), "GoFight");
    EXPECT_EQ(bgm->GetFadeMode(4), BgmMan::FADE_NONE);
    // Held for the talk: the stage-1 boss track's channel was lowered by 20 dB, and comes
    // back up when the talk has ended.
    SetPhase(*game, Game::kPhaseHeld);
    // Volumes are in hundredths of a decibel: 20 dB below -300 is -2300, the level the fade-in
    // starts from.
    bgm->SetTrackVolume(4, -300);
    boss->SetState(BossBase::kOpeningTalk, 0);
    boss->hooks.clear();
    // Frame() runs the game and with it the talk, while Main() steps the boss, which the holder
    // does not. The first hook ends the wait, so hooks is cleared just before.
    for (int32_t f = 0; f < 600 && boss->hooks.empty(); ++f) {
        Frame();
        Main(boss);
    }
    EXPECT_EQ(boss->hooks, Hooks{"GoFight"});
    EXPECT_EQ(bgm->GetFadeMode(4), BgmMan::FADE_IN);
    EXPECT_EQ(bgm->from[4], -2300);
    EXPECT_EQ(bgm->to[4], -300);
}

} // namespace
