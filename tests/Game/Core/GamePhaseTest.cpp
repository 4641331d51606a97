/*
 * Checks the changes of the game's phase and the steps built on them: holding and releasing play,
 * refreshing the HUD panels, starting and clearing a stage, and clearing enemy shots. Links to the
 * HUD, sound, stage, effects and boss are replaced by lambdas that write into one shared Seen
 * record, and tests compare that record with the expected calls, in order where order matters. The
 * record is reset before each test. A test joins its players, writes their states directly, calls
 * the function under test and then reads players, panels and record.
 */
#include "Game/Core/GamePhase.h"

#include "Game/Core/GameLinks.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Core/SoundCalls.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gametest::GameFixture;
using gametest::TestPlayer;

namespace {

// What the links were asked to do, in order, and a stand-in HUD.
struct Seen {
    std::vector<std::string> calls;
    int32_t slots[2] = {kPanelNone, kPanelNone};
    std::vector<int32_t> volumes; // effect volumes set, one entry per voice
    SProc* boss = nullptr;
};
// A single static record, because the lambdas installed as links capture nothing and need
// somewhere to write.
Seen& S() {
    static Seen seen;
    return seen;
}

// Each panel state after the end of a hold: the held ones back, the others as they were.
constexpr int32_t kAfterRelease[13] = {
    kPanelNone,         kPanelPlayer,          kPanelCoinToStart,   kPanelCoinToContinue,
    kPanelPressToStart, kPanelPressToContinue, kPanelJoinCharacter, kPanelJoinType,
    kPanelPressToStart, kPanelPressToContinue, kPanelJoinCharacter, kPanelWaitNoContinue,
    kPanelWaitPractice,
};
void Note(const std::string& s) {
    S().calls.push_back(s);
}

class GamePhaseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        S() = Seen{};
        ResetGameLinks();
        Seams<HudCalls>().slotState = [](int32_t side) { return S().slots[side]; };
        Seams<SoundCalls>().setEffectVolume = [](int32_t, int32_t v) { S().volumes.push_back(v); };
        Links<StageLinks>().killItems = [] { Note("items"); };
        Links<StageLinks>().setOniState = [](int32_t s) { Note("oni " + std::to_string(s)); };
        Links<StageLinks>().clearEnemyShots = [](bool fx) { Note(fx ? "eshots fx" : "eshots"); };
        Links<EffectLinks>().killEffects = [] { Note("effects"); };
        Links<StageLinks>().setMapActive = [](bool on) { Note(on ? "map on" : "map off"); };
        Links<StageLinks>().startCameraTrack = [](int32_t t, int32_t time) {
            Note("camera " + std::to_string(t) + " " + std::to_string(time));
        };
        Links<StageLinks>().resetZakoExplosionCounter = [] { Note("zako counter"); };
        Links<BossLinks>().shotsCleared = [](SProc* boss) { S().boss = boss; };
        Seams<SoundCalls>().muteGameEffects = [] { Note("mute effects"); };
        Seams<SoundCalls>().muteAllVoices = [] { Note("mute voices"); };
        Seams<SoundCalls>().stopGameEffects = [] { Note("stop effects"); };
        Seams<SoundCalls>().stopAllVoices = [] { Note("stop voices"); };
        Seams<SoundCalls>().sleepMs = [](uint32_t ms) { Note("sleep " + std::to_string(ms)); };
        UseTestPlayers();
        StartGame();
        Drain();
        // This link and the one for player shots are set only after the start-up requests have
        // drained, so nothing the start-up does can change the panel slots or add a shot clear to
        // the record.
        Seams<HudCalls>().setPanelState = [](int32_t side, int32_t state) {
            S().slots[side] = state;
        };
        Links<PlayerLinks>().killPlayerShots = [](int32_t side) {
            Note("pshots " + std::to_string(side));
        };
        // Half volume, which SeVolume16 turns into 32768. Tests look for that number to recognise
        // a pass that brings the effects back, as against 0 for a mute.
        game->GetSettings()->seVolume = 50;
        game->GetPlayState()->playMode = kPlayModeNormal;
    }
    // The recorders are taken out first, so destroying the Game and its players does not call into
    // them.
    void TearDown() override {
        ResetGameLinks();
        GameFixture::TearDown();
    }
    // Needs a joined player on that side; the pointer is not checked.
    PlayerStatus& Status(int32_t side) { return *game->GetPlayer(side)->GetStatus(); }
    // The state is forced after creation, so a test can start from any point of a player's life
    // without playing up to it.
    void Join(int32_t side, int32_t state) {
        game->CreatePlayer(side, side, side, 0);
        ASSERT_NE(game->GetPlayer(side), nullptr);
        Status(side).state = state;
        S().calls.clear(); // the creation's own shot clear
    }
    // Counts of each kind of effect-volume pass since the last call.
    int32_t Passes(int32_t volume) {
        // One pass sets every effect voice, so the matching entries are divided by the number of
        // voices. Nothing is cleared here: counts add up until the volume list is emptied, and a
        // second mute in a test makes Passes(0) return 2.
        int32_t n = 0;
        for (int32_t v : S().volumes)
            n += v == volume;
        return n / kEffectVoices;
    }
};

TEST_F(GamePhaseTest, EachPhaseChangeHasItsSideEffects) {
    struct Row {
        int32_t from, to;
        int32_t heldState; // the player's state afterwards (starts at 3, or 4 when from is 1)
        int32_t mutes, restores;
    };
    // Going 0 to 1 holds the players and 1 to 0 releases them; no other change touches them, so 1
    // to 2 leaves a player held and 2 to 1 does not hold one. Effects are muted on entering 2 from
    // 0 or 1, and restored on leaving 2 for 0 or 1 but not for 3 or 4. Staying in the same phase
    // does nothing.
    const Row rows[] = {
        {0, 1, 4, 0, 0}, {0, 2, 3, 1, 0}, {1, 0, 3, 0, 0}, {1, 2, 4, 1, 0}, {2, 0, 3, 0, 1},
        {2, 1, 3, 0, 1}, {2, 3, 3, 0, 0}, {2, 4, 3, 0, 0}, {3, 0, 3, 0, 0}, {4, 1, 3, 0, 0},
        {0, 0, 3, 0, 0}, {1, 1, 4, 0, 0}, {0, 3, 3, 0, 0}, {0, 4, 3, 0, 0}, {3, 2, 3, 0, 0},
    };
    Join(0, 3);
    const int32_t restored = SeVolume16(*game->GetSettings());
    ASSERT_EQ(restored, 32768);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to);
        // The starting phase is written directly, since reaching it through SetPhase would run
        // side effects of its own.
        game->PhaseWord() = r.from;
        Status(0).state = r.from == 1 ? 4 : 3;
        game->GetPlayer(0)->SetInvincible(r.from == 1); // a held player is invincible
        S().volumes.clear();
        EXPECT_EQ(SetPhase(*game, r.to), r.to);
        EXPECT_EQ(game->GetPhase(), r.to);
        EXPECT_EQ(Status(0).state, r.heldState);
        EXPECT_EQ(Passes(0), r.mutes);
        EXPECT_EQ(Passes(restored), r.restores);
        // The total shows that no voice was set to some third volume and that no pass stopped half
        // way, which the division in Passes would round away.
        EXPECT_EQ(S().volumes.size(), size_t(kEffectVoices) * (r.mutes + r.restores));
    }
}

TEST_F(GamePhaseTest, HoldingTwiceHoldsOnceAndAFreezeInBetweenNeverReleases) {
    Join(0, 3);
    Join(1, 3);
    // These replacements only note the call and leave the state at 3. The second SetPhase to 1 is
    // thus stopped by the phase being 1 already, and not by the players looking held.
    TestPlayer::onHold = [](Player& p) { Note("hold " + std::to_string(p.GetStatus()->side)); };
    TestPlayer::onRelease = [](Player&) { Note("release"); };
    SetPhase(*game, 1);
    SetPhase(*game, 1);
    EXPECT_EQ(S().calls, (std::vector<std::string>{"hold 0", "hold 1"}));
    S().calls.clear();
    SetPhase(*game, 0);
    SetPhase(*game, 2);
    SetPhase(*game, 0);
    EXPECT_EQ(S().calls, (std::vector<std::string>{"release", "release"})); // one per player
    EXPECT_EQ(Passes(0), 1);
    S().calls.clear();
    SetPhase(*game, 1);
    SetPhase(*game, 2);
    SetPhase(*game, 0); // from the freeze: effects back, no release
    EXPECT_EQ(S().calls, (std::vector<std::string>{"hold 0", "hold 1"}));
    // Both counts cover the whole test: one freeze in the first sequence and one in the second,
    // each with its restore.
    EXPECT_EQ(Passes(0), 2);
    EXPECT_EQ(Passes(32768), 2);
}

// Effects come back only on a direct step from 2 to 0 or 1. Going 2 to 3 skips it, and the later
// step to 0 starts from 3, so it does not make up for it.
TEST_F(GamePhaseTest, GameOverAfterTheFreezeLeavesTheEffectsMuted) {
    SetPhase(*game, 2);
    SetPhase(*game, 3);
    EXPECT_EQ(Passes(0), 1);
    EXPECT_EQ(Passes(32768), 0);
    SetPhase(*game, 0);
    EXPECT_EQ(Passes(32768), 0);
}

TEST_F(GamePhaseTest, HoldAndReleaseMapTheHudPanels) {
    // Panel state before -> after the hold, and after the release that follows.
    const int32_t held[13] = {
        kPanelNone,         kPanelPlayer,       kPanelHeldStart, kPanelHeldContinue,
        kPanelHeldStart,    kPanelHeldContinue, kPanelHeldJoin,  kPanelHeldJoin,
        kPanelHeldStart,    kPanelHeldContinue, kPanelHeldJoin,  kPanelWaitNoContinue,
        kPanelWaitPractice,
    };
    const int32_t released[13] = {
        kPanelNone,         kPanelPlayer,          kPanelPressToStart,  kPanelPressToContinue,
        kPanelPressToStart, kPanelPressToContinue, kPanelJoinCharacter, kPanelJoinCharacter,
        kPanelPressToStart, kPanelPressToContinue, kPanelJoinCharacter, kPanelWaitNoContinue,
        kPanelWaitPractice,
    };
    // The tables are indexed by the panel state's value, so their rows must keep the order of the
    // enumeration, from kPanelNone to kPanelWaitPractice.
    for (int32_t state = kPanelNone; state <= kPanelWaitPractice; ++state) {
        SCOPED_TRACE(state);
        S().slots[0] = state;
        // The other side gets the mirrored state, 12 - state, so the two sides differ in all
        // rounds but the middle one and a mix-up between them would show.
        S().slots[1] = kPanelWaitPractice - state;
        HoldPlay(*game);
        EXPECT_EQ(S().slots[0], held[state]);
        EXPECT_EQ(S().slots[1], held[kPanelWaitPractice - state]);
        // A hold folds several panels into one, so the release cannot always give the old one
        // back: kPanelJoinType becomes kPanelHeldJoin and returns as kPanelJoinCharacter, and a
        // coin panel returns as its press panel.
        ReleasePlay(*game);
        EXPECT_EQ(S().slots[0], released[state]);
    }
    // Release alone maps only the wait panels back.
    for (int32_t state = kPanelNone; state <= kPanelWaitPractice; ++state) {
        S().slots[0] = state;
        ReleasePlay(*game);
        EXPECT_EQ(S().slots[0], kAfterRelease[state]);
    }
}

TEST_F(GamePhaseTest, HoldingByStatusStopsLoopsOnlyForPlayersInPlay) {
    Join(0, 3);
    Join(1, 6); // losing a life: not held
    HoldPlay(*game);
    EXPECT_EQ(Status(0).state, 4);
    EXPECT_EQ(Status(1).state, 6);
    // Only the player in state 3 went through Hold, which stops the loops once; the one in state 6
    // was passed over.
    EXPECT_EQ(TestPlayer::loopStops, 1);
    ReleasePlay(*game);
    EXPECT_EQ(Status(0).state, 3);
    EXPECT_EQ(Status(1).state, 6);
}

TEST_F(GamePhaseTest, RefreshFillsEmptySidesByPlayMode) {
    struct Row {
        int32_t playMode, continueEnabled, empty;
    };
    // The play mode decides before the continue setting: practice shows its own wait panel whether
    // continues are on or off, and the demo leaves the side empty.
    const Row rows[] = {
        {kPlayModeNormal, 1, kPanelPressToStart},   {kPlayModeNormal, 0, kPanelWaitNoContinue},
        {kPlayModeEasy, 1, kPanelPressToStart},     {kPlayModePractice, 1, kPanelWaitPractice},
        {kPlayModePractice, 0, kPanelWaitPractice}, {kPlayModeDemo, 1, kPanelNone}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.playMode * 10 + r.continueEnabled);
        game->GetPlayState()->playMode = r.playMode;
        game->GetSettings()->continueEnabled = r.continueEnabled;
        S().slots[0] = kPanelNone;
        // A side that is not empty takes the same mapping as after a release, whatever the play
        // mode.
        S().slots[1] = kPanelHeldContinue;
        RefreshSlotStates(*game);
        EXPECT_EQ(S().slots[0], r.empty);
        EXPECT_EQ(S().slots[1], kPanelPressToContinue);
    }
    game->GetPlayState()->playMode = kPlayModeNormal;
    game->GetSettings()->continueEnabled = 1;
    for (int32_t state = kPanelNone; state <= kPanelWaitPractice; ++state) {
        S().slots[0] = state;
        RefreshSlotStates(*game);
        EXPECT_EQ(S().slots[0], state == kPanelNone ? kPanelPressToStart : kAfterRelease[state])
            << state;
    }
}

TEST_F(GamePhaseTest, StageStartSeedsBringsThePlayersInAndStartsTheMap) {
    // Keeps the first number that follows seed 0, then moves the generator elsewhere. If the draw
    // after StartStagePlay gives the same number, the start has seeded with 0 again and drawn
    // nothing since.
    Srand(0);
    const int32_t first = Rand();
    Srand(99);
    Rand();
    Join(0, 0);
    Join(1, 3); // already in play: left alone
    S().slots[1] = kPanelPressToStart;
    game->GetSettings()->continueEnabled = 1;
    game->GetPlayState()->stageRunning = 0;
    StartStagePlay(*game);
    EXPECT_EQ(Rand(), first);
    EXPECT_EQ(Status(0).state, 1);
    EXPECT_EQ(Status(1).state, 3);
    EXPECT_EQ(S().slots[0], kPanelPlayer);
    // This side's player was already in play, so its panel is left as it was along with its state.
    EXPECT_EQ(S().slots[1], kPanelPressToStart);
    EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
    EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 60);
    EXPECT_EQ(GameProbe(*game).Fade().GetMode(), 0);
    EXPECT_EQ(game->GetPlayState()->stageRunning, 1);
    EXPECT_EQ(S().calls, (std::vector<std::string>{"map on", "camera 0 0", "zako counter"}));
}

TEST_F(GamePhaseTest, TheAttractDemoStartsWithEmptyPanels) {
    // In the demo the panels are emptied instead of being switched to kPanelPlayer, yet the
    // waiting player still goes from state 0 to 1.
    game->GetPlayState()->playMode = kPlayModeDemo;
    Join(0, 0);
    S().slots[0] = kPanelCoinToContinue;
    StartStagePlay(*game);
    EXPECT_EQ(S().slots[0], kPanelNone);
    EXPECT_EQ(S().slots[1], kPanelNone);
    EXPECT_EQ(Status(0).state, 1);
}

TEST_F(GamePhaseTest, StageClearEndsTheAreaInOrder) {
    Join(0, 3);
    Join(1, 7); // game over: keeps its state
    Status(0).tension = 1;
    Status(0).tensionTimer = 420;
    Status(1).tension = 1;
    // Starting from the freeze makes the clear pass through the change from 2 to 0, which brings
    // the effect volume back exactly once.
    game->PhaseWord() = 2;
    S().slots[0] = kPanelCoinToStart;
    S().slots[1] = kPanelJoinCharacter;
    game->GetPlayState()->stageRunning = 1;
    game->GetPlayState()->progress = 3;
    ClearStage(*game);
    EXPECT_EQ(Status(0).state, 0);
    EXPECT_EQ(Status(0).tension, 0);
    EXPECT_EQ(Status(0).tensionTimer, 0);
    EXPECT_EQ(Status(1).state, 7);
    // Tension ends for a player who is out of the game too, although the state 7 itself is kept.
    EXPECT_EQ(Status(1).tension, 0);
    EXPECT_EQ(game->GetPhase(), 0);
    EXPECT_EQ(Passes(32768), 1); // out of the freeze
    EXPECT_EQ(S().slots[0], kPanelNone);
    EXPECT_EQ(S().slots[1], kPanelHeldJoin);
    EXPECT_EQ(game->GetPlayState()->stageRunning, 0);
    // Player shots are cleared by a single call with side 2, not one per side. Sounds are muted
    // first, then 15 ms pass, and only then are they stopped. The sleep goes through a link, so
    // the test itself does not wait.
    EXPECT_EQ(S().calls,
              (std::vector<std::string>{"pshots 2", "items", "oni 0", "eshots", "effects",
                                        "map off", "mute effects", "mute voices", "sleep 15",
                                        "stop effects", "stop voices"}));
}

TEST_F(GamePhaseTest, StageClearMapsThePanelsForTheAreaEnd) {
    // Each panel state at an area's end; the held ones do not reach it (below).
    const int32_t areaEnd[13] = {
        kPanelNone,         kPanelNone,     kPanelNone,     kPanelHeldContinue, kPanelNone,
        kPanelHeldContinue, kPanelHeldJoin, kPanelHeldJoin, kPanelHeldStart,    kPanelHeldContinue,
        kPanelHeldJoin,     kPanelNone,     kPanelNone,
    };
    for (int32_t state = kPanelNone; state <= kPanelWaitPractice; ++state) {
        SCOPED_TRACE(state);
        // Set again in each round, because the second half of the loop leaves the progress at all
        // cleared, which would empty the panels here too.
        game->GetPlayState()->progress = 3;
        S().slots[0] = state;
        // Two mappings apply in turn, the release and then the area end. kPanelHeldStart first
        // becomes kPanelPressToStart and ends as kPanelNone, while kPanelHeldContinue becomes
        // kPanelPressToContinue and ends as kPanelHeldContinue again.
        ClearStage(*game);
        // The release that comes first already turned the held panels back.
        EXPECT_EQ(S().slots[0], areaEnd[kAfterRelease[state]]);
        // With every stage cleared both sides are emptied.
        game->GetPlayState()->progress = kProgressAllCleared;
        S().slots[0] = state;
        S().slots[1] = kPanelWaitPractice - state;
        ClearStage(*game);
        EXPECT_EQ(S().slots[0], kPanelNone);
        EXPECT_EQ(S().slots[1], kPanelNone);
    }
}

TEST_F(GamePhaseTest, StageClearEmptiesTheStageLayersAndStepsTheEnemyShots) {
    testhost::EventLog& log = host.Log();
    auto* zako = new testhost::LoggingProc(&log, "zako");
    auto* emitter = new testhost::LoggingProc(&log, "emitter");
    auto* stage = new testhost::LoggingProc(&log, "stage");
    auto* overlay = new testhost::LoggingProc(&log, "overlay");
    auto* screen = new testhost::LoggingProc(&log, "screen");
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ZAKO, zako, 0), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ESHOT, emitter, 0), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 0), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_OVERLAY, overlay, 0), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_SCREEN, screen, 0), 0);
    // One frame brings the new processes to the running state; the log is then emptied so that
    // only events sent by ClearStage are looked at.
    Frame();
    log.Clear();
    ClearStage(*game);
    // A kill only marks the process at first. The states are read before another frame runs, as
    // the following frames take the killed ones off their layer lists.
    EXPECT_EQ(zako->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(stage->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(overlay->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(screen->GetState(), SProc::STATE_RUNNING);
    EXPECT_EQ(emitter->GetState(), SProc::STATE_RUNNING);
    bool emitterStepped = false;
    for (const testhost::EventRecord& e : log.Entries())
        if (e.proc == "emitter" && e.event == SProc::EVENT_MAIN) emitterStepped = e.arg == 1;
    EXPECT_TRUE(emitterStepped);
    Frame(3);
    EXPECT_EQ(game->GetLayerList(GAME_LAYER_ZAKO)->GetHead(), nullptr);
    EXPECT_EQ(game->GetLayerList(GAME_LAYER_STAGE)->GetHead(), nullptr);
}

TEST_F(GamePhaseTest, EnemyShotClearStampsTheFrameAndTellsTheBoss) {
    ClearEnemyShots(*game);
    EXPECT_EQ(S().calls, (std::vector<std::string>{"eshots"}));
    EXPECT_EQ(S().boss, nullptr); // no boss: only the shots go
    // The clear is remembered by frame: the answer is true for the rest of the same frame and
    // turns false after the next one.
    EXPECT_TRUE(ShotsClearedThisFrame(*game));
    Frame();
    EXPECT_FALSE(ShotsClearedThisFrame(*game));

    testhost::EventLog& log = host.Log();
    // The boss is found by its process name. LastBoss is accepted while no process called Boss
    // exists.
    auto* last = new testhost::LoggingProc(&log, "LastBoss");
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, last, 0), 0);
    ClearEnemyShots(*game);
    EXPECT_EQ(S().boss, last);
    auto* boss = new testhost::LoggingProc(&log, "Boss");
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, boss, 0), 0);
    ClearEnemyShots(*game);
    EXPECT_EQ(S().boss, boss); // "Boss" is looked for first
}

TEST_F(GamePhaseTest, DismissSendsTheSmallEnemiesUserEventNine) {
    testhost::EventLog& log = host.Log();
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ZAKO, new testhost::LoggingProc(&log, "zako"), 0), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_STAGE, new testhost::LoggingProc(&log, "stage"), 0), 0);
    // Drops the entries left by creating the two processes, so that the single one counted below
    // is the event from the dismissal. It arrives during the call, without a frame, and the stage
    // layer gets none.
    log.Clear();
    DismissAllZako(*game);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].proc, "zako");
    EXPECT_EQ(log.Entries()[0].event, 9);
    EXPECT_EQ(log.Entries()[0].arg, 0);
}

} // namespace
