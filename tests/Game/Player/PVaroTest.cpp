// VARO's attack modes with the test familiar and a bomb that logs its modes: the chord
// and the bomb, the held shot that calls the familiar, bombs from the familiar mode, his
// two shots and their sounds, and the hold that cancels a bomb.
#include "tests/Game/Effect/S2PManProbe.h"
#include "tests/Game/Player/PVaroProbe.h"
#include "tests/Game/Player/PlayerProbe.h"
#include "tests/Game/Player/VaroFixture.h"
#include "tests/Game/Toolkit/MotionPlayerProbe.h"

#include <gtest/gtest.h>

using namespace playertest;
using namespace varotest;

namespace {

// Expectations are read mostly from the shared text log, so each test clears it just before the
// action it checks. What building VARO or earlier steps logged is then not counted.
class PVaroTest : public VaroFixture {
protected:
    // The base fixture is set up first. The logging bomb must be installed before a test calls
    // Varo(), because the factory is what gives him his bomb.
    void SetUp() override {
        VaroFixture::SetUp();
        SetBombFactory(0, &MakeLoggingBomb);
        shots.SetShotParams(0, 120, 160, 25, 40);
    }
    // Gives one entry per shot in the manager, so the size of the result is also the size of the
    // volley.
    std::vector<int32_t> ShotTypes() {
        std::vector<int32_t> out;
        for (PShot* s : shots.Shots())
            out.push_back(s->type);
        return out;
    }
};

TEST_F(PVaroTest, TheChordBuysHiTensionAndABombPressAloneFiresTheBomb) {
    PVaro* p = Varo();
    const int32_t stock = p->GetStatus()->stock;
    ASSERT_EQ(stock, 2);
    // Bomb on the fourth frame of a shot press: one stock, hi-tension, no bomb.
    Set(0, Player::kShot, true);
    // Four frames of shot bring the bomb press inside the chord. The log is cleared only
    // afterwards, so the count below covers the bomb press alone.
    Step(4);
    Log().clear();
    PressBomb();
    EXPECT_EQ(p->GetStatus()->stock, stock - 1);
    EXPECT_EQ(p->GetStatus()->tension, 1);
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Count("bomb mode 1"), 0);
    // Shot up: bomb alone spends the last stock on the bomb.
    Set(0, Player::kShot, false);
    // Twelve frames without shot separate the two presses, so the second one is read as bomb alone
    // and not as another chord.
    Step(12);
    Log().clear();
    PressBomb();
    EXPECT_EQ(p->GetStatus()->stock, 0);
    EXPECT_EQ(p->GetAttackMode(), Player::kBombing);
    EXPECT_EQ(Count("bomb mode 1"), 1);
    EXPECT_EQ(game->GetPlayRecord(0)->bombsUsed, 1);
    EXPECT_TRUE(p->IsBombActive());
    EXPECT_TRUE(p->IsInvincible());
    // Starting the bomb also puts up a barrier, which the chord above is not checked for.
    ASSERT_NE(PlayerProbe(*p).GetBarrier(), nullptr);
}

TEST_F(PVaroTest, WithoutStockABombPressDoesNothing) {
    PVaro* p = Varo();
    p->GetStatus()->stock = 0;
    Log().clear();
    // With nothing to spend, the press must leave the mode as it is and the stock at 0, not take
    // it to -1.
    PressBomb();
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Count("bomb mode 1"), 0);
    EXPECT_EQ(p->GetStatus()->stock, 0);
}

TEST_F(PVaroTest, TheFamiliarComesOnTheFrameTheShotCounterReachesEighteen) {
    PVaro* p = Varo();
    Log().clear();
    Set(0, Player::kShot, true);
    // Waiting on the counter instead of a fixed number of frames stops exactly at 17. The single
    // Step after the checks is then the one that takes it from 17 to 18.
    while (p->GetInput()->shot < 17)
        Step();
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Count("velno 1"), 0);
    Step();
    EXPECT_EQ(p->GetInput()->shot, 18);
    EXPECT_EQ(p->GetAttackMode(), Player::kVelnoAttack);
    EXPECT_EQ(Count("velno 1"), 1);
    EXPECT_TRUE(p->IsVelnoActive());
    EXPECT_TRUE(PVaroProbe(*p).GetVelnoIntro());
    // The record's flag is read one frame after the mode change, so the test does not demand it in
    // the very frame the familiar comes.
    Step();
    EXPECT_EQ(game->GetPlayRecord(0)->familiarFlag, 1);
    // Shot up: the familiar is released and VARO shoots again.
    Set(0, Player::kShot, false);
    Step();
    EXPECT_EQ(Count("velno 3"), 1);
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_FALSE(p->IsVelnoActive());
}

TEST_F(PVaroTest, ABombFromTheFamiliarSkipsTheChordAndReleasesOnlyAWorkingFamiliar) {
    // Each round builds a new VARO and puts his familiar under one command. Commands 1 and 2 count
    // as working and must be released; 0 and 4 must not be sent a release.
    for (int32_t command : {0, 1, 2, 4}) {
        SCOPED_TRACE(command);
        PVaro* p = Varo();
        p->SetAttackMode(Player::kVelnoAttack);
        p->GetVelno()->Command(command, 0);
        // Shot pressed just before bomb: in this mode it still starts the bomb.
        Set(0, Player::kShot, true);
        // Shot is two frames old when bomb comes, a gap that could pass for a chord. Tension still
        // at 0 shows that no hi-tension was bought.
        Step(2);
        Log().clear();
        PressBomb();
        EXPECT_EQ(p->GetStatus()->tension, 0);
        EXPECT_EQ(p->GetAttackMode(), Player::kBombing);
        EXPECT_EQ(Count("bomb mode 1"), 1);
        // The conditional applies to the whole "or": command 2 expects one "velno 3" line, command
        // 4 expects none. IsVelnoActive is false afterwards in both cases.
        EXPECT_EQ(Count("velno 3"), command == 1 || command == 2 ? 1 : 0);
        EXPECT_FALSE(p->IsVelnoActive());
        // The pad is separate from the player, so shot is let go here; otherwise the next round
        // would begin with it held. The Step lets the Game finish the kill before a new VARO is
        // made.
        Set(0, Player::kShot, false);
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(PVaroTest, ShotTypeAndSoundFollowTheMultiplierAndTheDemoSoundSwitch) {
    struct Case {
        int32_t multiplier;
        int32_t playMode;
        uint8_t demoSound;
        int32_t type;
        const char* se; // null: silent
    };
    // Multipliers 7 and 8 stand on either side of the change from type 6 to type 7. The two demo
    // rows differ only in the sound switch: with 0 the volley is fired silently, with 1 it sounds
    // as in normal play.
    const Case cases[] = {
        {0, kPlayModeNormal, 1, 6, "se 15 65536 0"}, {7, kPlayModeNormal, 1, 6, "se 15 65536 0"},
        {8, kPlayModeNormal, 1, 7, "se 25 65536 0"}, {0, kPlayModeDemo, 0, 6, nullptr},
        {0, kPlayModeDemo, 1, 6, "se 15 65536 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier * 10 + c.playMode);
        game->GetPlayState()->playMode = c.playMode;
        game->GetSettings()->demoSound = c.demoSound;
        PVaro* p = Varo();
        p->GetStatus()->multiplier = c.multiplier;
        Log().clear();
        // A press as the attack control sees it (a demo play reads no pad).
        p->GetInput()->shot = 0;
        // Called directly and without a Step, so the shots and log lines that follow come from
        // this one call.
        p->ShotControl();
        const std::vector<int32_t> types = ShotTypes();
        // The volley grows with the type: four shots of type 6, five of type 7.
        EXPECT_EQ(types.size(), c.type == 6 ? 4u : 5u);
        for (int32_t t : types)
            EXPECT_EQ(t, c.type);
        // Counts the lines that begin with "se ", whatever the sound, adding each true comparison
        // as 1. A wrong or second sound therefore fails too, which a search for the expected line
        // alone would miss.
        int32_t sounds = 0;
        for (const std::string& l : Log())
            sounds += l.rfind("se ", 0) == 0;
        EXPECT_EQ(sounds, c.se ? 1 : 0);
        if (c.se) {
            EXPECT_EQ(Count(c.se), 1);
        }
        // Shots left over would be counted in the next round: a second volley of type 6 would read
        // as 8 instead of 4.
        shots.man->KillShots(2);
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(PVaroTest, HoldInTheBombCancelsItAndBlendsBackToMotionZero) {
    PVaro* p = Varo();
    // Starting from the familiar mode gives him a motion other than 0, so the return to motion 0
    // at the end is a real change.
    p->SetAttackMode(Player::kVelnoAttack); // motion 16 after its intro
    Step(2);
    Log().clear();
    PressBomb();
    ASSERT_EQ(p->GetAttackMode(), Player::kBombing);
    // Cleared a second time so that the "bomb mode 1" of the start is not in the list. The
    // comparison below then needs exactly mode 4 followed by mode 0, in that order.
    Log().clear();
    p->Hold();
    const std::vector<std::string> modes = {"bomb mode 4", "bomb mode 0"};
    std::vector<std::string> seen;
    for (const std::string& l : Log())
        if (l.rfind("bomb mode", 0) == 0) seen.push_back(l);
    EXPECT_EQ(seen, modes);
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kHeld);
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_FALSE(p->IsBombActive());
    EXPECT_EQ(MotionPlayerProbe(*p->GetMotionPlayer()).GetRequested().motion, 0);
    EXPECT_EQ(MotionPlayerProbe(*p->GetMotionPlayer()).GetRequested().mode, 1);
    EXPECT_TRUE(MotionPlayerProbe(*p->GetMotionPlayer()).IsBlending());
}

TEST_F(PVaroTest, KillRemovesTheDemonstrationTargetAndThePlayersEffects) {
    // Logs each user event with its argument, which makes visible what the kill sends to the
    // target.
    struct Enemy : SProc {
        void HandleInit(int32_t) override {
            SetName("VaroEnemy");
            SetResult(0);
        }
        void HandleUser(int32_t event, SEventArg arg) override {
            Note("enemy " + std::to_string(event) + " " + std::to_string(arg));
        }
    };
    PVaro* p = Varo();
    auto* enemy = new Enemy;
    game->CreateChild(GAME_LAYER_ZAKO, enemy, 0);
    s2p->SpawnBeam(0, 0, 0, 1, 100, 0, p);
    // The fixture's own address serves as a second owner. Of the two beams only this one may
    // survive, which shows that the kill selects effects by owner and does not clear them all.
    s2p->SpawnBeam(0, 0, 0, 1, 100, 0, this);
    Log().clear();
    game->KillPlayer(0);
    Step();
    EXPECT_EQ(Count("enemy 9 1"), 1);
    EXPECT_EQ(S2PManProbe(*s2p).Effects().Count(), 1);
    EXPECT_EQ(S2PManProbe(*s2p).Effects().Head()->owner, this);
}

} // namespace
