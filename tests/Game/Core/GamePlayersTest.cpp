/*
 * Checks how the game creates, replaces, removes and looks up the players of sides 0 and 1,
 * together with the bookkeeping in its PlayState: factory index, number in play and last removed
 * side. SetUp redirects shot removal into a shared list, fills some factory entries with a test
 * player, then starts and drains the game. The tests call the game and compare the players, the
 * PlayState and that list. Removal marks a player as killed at once, but frames must run before
 * the object is gone.
 */
#include "tests/Game/Core/GameFixture.h"
#include "tests/Game/Core/GameProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gametest::GameFixture;
using gametest::TestPlayer;

namespace {

// The hook lambda captures nothing, so it reaches the list through this function. The list is
// static and outlives a test, which is why SetUp empties it.
std::vector<int32_t>& ShotKills() {
    static std::vector<int32_t> sides;
    return sides;
}

class GamePlayersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ShotKills().clear();
        Links<PlayerLinks>().killPlayerShots = [](int32_t side) { ShotKills().push_back(side); };
        // The program's table: VARO, ZALINE and OSPEL only.
        for (int32_t f : {0, 1, 4, 5, 16, 17})
            SetPlayerFactory(f, &gametest::MakeTestPlayer);
        StartGame();
        Drain();
    }
    PlayState* State() { return game->GetPlayState(); }
};

TEST_F(GamePlayersTest, CreateSetsThePlayerUpAndAddsItToThePlayersLayer) {
    // Set beforehand so that the zero expected below proves that creation clears the flag.
    State()->joined[1] = 1;
    game->CreatePlayer(1, 5, 4, 2);
    Player* p = game->GetPlayer2();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(game->GetPlayer(1), p);
    EXPECT_EQ(p->GetParent(), game);
    EXPECT_EQ(p->GetLayer(), GAME_LAYER_PLAYER);
    EXPECT_EQ(p->GetStatus()->side, 1);
    EXPECT_EQ(p->GetStatus()->factoryIndex, 5);
    EXPECT_EQ(p->GetStatus()->characterId, 4);
    EXPECT_EQ(p->GetStatus()->character, 2);
    EXPECT_EQ(State()->factoryIndex[1], 5);
    EXPECT_EQ(State()->joined[1], 0);
    EXPECT_EQ(State()->playersInPlay, 1);
    EXPECT_TRUE(game->IsPlayerActive(1));
    EXPECT_FALSE(game->IsPlayerActive(0));
}

TEST_F(GamePlayersTest, EmptyFactoryEntriesChangeNothing) {
    game->CreatePlayer(0, 0, 0, 0);
    Player* first = game->GetPlayer1();
    // The first creation has already recorded a shot removal for side 0; without this clear the
    // emptiness check at the end would fail.
    ShotKills().clear();
    // 20 and -1 lie outside the table, the others are entries SetUp left empty. The factory must
    // be looked up before the old player is removed, or a bad index would cost the side its
    // player.
    for (int32_t f : {2, 3, 6, 12, 15, 18, 19, 20, -1}) {
        SCOPED_TRACE(f);
        game->CreatePlayer(0, f, f, f / 2);
        EXPECT_EQ(game->GetPlayer1(), first);
        EXPECT_EQ(State()->factoryIndex[0], 0);
        EXPECT_EQ(State()->playersInPlay, 1);
    }
    EXPECT_TRUE(ShotKills().empty()); // no removal took place
}

TEST_F(GamePlayersTest, ReplacingASidesPlayerRemovesTheOldOneFirst) {
    game->CreatePlayer(0, 0, 1, 0);
    Player* old = game->GetPlayer1();
    game->CreatePlayer(0, 16, 16, 8);
    EXPECT_NE(game->GetPlayer1(), old);
    // The old object can still be read here because no frame has run since it was killed.
    EXPECT_EQ(old->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(TestPlayer::loopStops, 1);
    EXPECT_EQ(State()->playersInPlay, 1);
    EXPECT_EQ(State()->factoryIndex[0], 16);
    EXPECT_EQ(State()->lastRemovedSide, 0);
    Frame(2);
    EXPECT_EQ(TestPlayer::live, 1); // the kernel disposed the old one
}

TEST_F(GamePlayersTest, KillingRemovesShotsEvenWithoutAPlayerAndNeverCountsBelowZero) {
    game->CreatePlayer(0, 0, 0, 0);
    game->CreatePlayer(1, 1, 1, 0);
    EXPECT_EQ(State()->playersInPlay, 2);
    EXPECT_EQ(ShotKills(), (std::vector<int32_t>{0, 1})); // creating removes first
    ShotKills().clear();
    game->KillPlayer(1);
    EXPECT_EQ(State()->lastRemovedSide, 1);
    for (int32_t round = 0; round < 2; ++round) {
        game->KillPlayer(0);
        game->KillPlayer(1);
    }
    // The first three kills take the count from 2 to 0; the last two find no player and leave it
    // there. They also leave lastRemovedSide at 0, although side 1 was the last one asked for.
    EXPECT_EQ(State()->playersInPlay, 0);
    EXPECT_EQ(State()->factoryIndex[0], -1);
    EXPECT_EQ(State()->lastRemovedSide, 0);
    EXPECT_EQ(ShotKills(), (std::vector<int32_t>{1, 0, 1, 0, 1}));
    game->KillAllPlayerShots();
    // Clearing the shots of both sides goes through the same hook, with 2 in place of a side.
    EXPECT_EQ(ShotKills().back(), 2);
}

TEST_F(GamePlayersTest, APlayerThatEndedByItselfIsRepairedAtTheFirstQuery) {
    game->CreatePlayer(0, 4, 4, 2);
    // Kill on the player itself bypasses KillPlayer, so the PlayState still lists it after the
    // object is gone. GetPlayer1 returns null without correcting that; the activity query resets
    // the index to -1 and lowers the count. Asking again must not lower it a second time.
    game->GetPlayer1()->Kill(0);
    Frame(2);
    EXPECT_EQ(game->GetPlayer1(), nullptr);
    EXPECT_EQ(State()->factoryIndex[0], 4);
    EXPECT_FALSE(game->IsPlayer1Active());
    EXPECT_EQ(State()->factoryIndex[0], -1);
    EXPECT_EQ(State()->playersInPlay, 0);
    EXPECT_FALSE(game->IsPlayerActive(0));
    EXPECT_EQ(State()->playersInPlay, 0);
}

TEST_F(GamePlayersTest, SideQueriesOutsideTheTwoSides) {
    game->CreatePlayer(0, 0, 0, 0);
    EXPECT_EQ(game->GetPlayer(2), nullptr);
    EXPECT_EQ(game->GetPlayer(-1), nullptr);
    EXPECT_FALSE(game->IsPlayerActive(-1));
    EXPECT_FALSE(game->IsPlayerActive(2));
    EXPECT_FALSE(game->IsPlayerPresent(2));
    EXPECT_FALSE(game->IsPlayerInView(-1));
    EXPECT_EQ(game->GetPlayerStatusFloat(3), 0.0f);
    // The float query reads this status field; an empty side gives 0, just as a side out of range
    // does.
    game->GetPlayer1()->GetStatus()->shotInterval = 3;
    EXPECT_EQ(game->GetPlayerStatusFloat(0), 3.0f);
    EXPECT_EQ(game->GetPlayerStatusFloat(1), 0.0f);
    game->KillPlayer(0);
}

TEST_F(GamePlayersTest, PresenceFollowsThePlayersState) {
    game->CreatePlayer(0, 0, 0, 0);
    // Indexed by the player's state: 5, 7, 8 and 9 count as absent even though the player object
    // exists.
    const bool present[11] = {true, true, true, true, true, false, true, false, false, false, true};
    for (int32_t state = 0; state <= 10; ++state) {
        game->GetPlayer1()->GetStatus()->state = state;
        EXPECT_EQ(game->IsPlayerPresent(0), present[state]) << state;
    }
    EXPECT_FALSE(game->IsPlayerPresent(1));
    game->KillPlayer(0);
}

TEST_F(GamePlayersTest, TargetPickOrderAndViewRectangle) {
    EXPECT_EQ(game->PickTargetFor(0.0f), -1);
    game->CreatePlayer(0, 0, 0, 0);
    game->CreatePlayer(1, 1, 1, 0);
    EXPECT_EQ(game->PickTargetFor(0.0f), 1); // r exactly 0 tries side 1 first
    EXPECT_EQ(game->PickTargetFor(0.5f), 1);
    EXPECT_EQ(game->PickTargetFor(-0.1f), 0);
    // State 5 makes side 1 absent, so a value that prefers side 1 falls back to side 0.
    game->GetPlayer2()->GetStatus()->state = 5;
    EXPECT_EQ(game->PickTargetFor(0.3f), 0);
    EXPECT_EQ(game->PickPlayerInView(), game->GetPlayer1());

    // The tracked side points against the rectangle the player margin narrows.
    State()->playerMargin = 32.0f;
    struct Case {
        float x, y;
        bool inView;
    };
    // With a margin of 32 the view spans x from -208 to 208 and y from -256 to 288. The limits
    // themselves are inside, and the y range is not centred on 0.
    const Case cases[] = {
        {0, 0, true},    {-208, 0, true},  {-209, 0, false}, {208, 0, true},     {208.5f, 0, false},
        {0, -256, true}, {0, -257, false}, {0, 288, true},   {0, 288.5f, false},
    };
    for (const Case& c : cases) {
        GameProbe(*game).GetSidePoint(0)->Set(c.x, c.y, 0.0f, 0.0f);
        EXPECT_EQ(game->IsPlayerInView(0), c.inView) << c.x << "," << c.y;
    }
    GameProbe(*game).GetSidePoint(0)->Set(0.0f, 0.0f, 0.0f, 0.0f);
    game->KillPlayer(0);
    game->KillPlayer(1);
}

} // namespace
