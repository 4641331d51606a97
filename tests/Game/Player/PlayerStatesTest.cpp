// The state timelines, hits, hold and release, the loop sounds and the creation rules.
#include "Game/Core/HudCalls.h"
#include "tests/Game/Player/BombBaseProbe.h"
#include "tests/Game/Player/PBarrierProbe.h"
#include "tests/Game/Player/PlayerFixture.h"
#include "tests/Game/Player/PlayerProbe.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace playertest;

namespace {

class PlayerStatesTest : public PlayerFixture {
protected:
    // The length of a row of the transform node's matrix.
    static float Axis(Player* p, int32_t row) {
        // Turning the model does not change a row's length, so this reads the scale on one axis
        // alone: a row of (0, 15, 0) gives 15, and so does the same row rotated.
        const SMatrix& m = *p->GetFrame()->GetMatrix();
        return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] +
                         m.m[row][2] * m.m[row][2]);
    }
};

// Runs the entry twice, once with the phase word at 0, which ends in play, and once at 1, which
// ends held.
TEST_F(PlayerStatesTest, EntryFliesInFromBelowAndPlaysFromItsLastFrame) {
    for (int32_t phase : {0, 1}) {
        SCOPED_TRACE(phase);
        TestCharacter* p = Make(1);
        game->PhaseWord() = phase;
        p->SetState(PlayerStatus::kEntry, 0);
        EXPECT_NE(PlayerProbe(*p).GetBarrier(), nullptr);
        EXPECT_TRUE(p->IsInvincible());
        for (int32_t f = 1; f <= 120; ++f) {
            Step();
            if (f == 1) {
                EXPECT_FLOAT_EQ(Pos(p)[1], 600.0f);
            }
            if (f == 60) {
                // Frame f lies at (f - 1) / 119 of the ease: frame 1 is still at 600, frame 60 is
                // at 59/119, and frame 120 reaches 160 exactly.
                EXPECT_FLOAT_EQ(Pos(p)[1], EaseInOutSine(600.0f, 160.0f, 59.0f / 119.0f));
            }
            // The state must hold through frame 119 and change within frame 120 itself, not on the
            // one after.
            if (f < 120) {
                ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kEntry) << f;
            }
        }
        EXPECT_FLOAT_EQ(Pos(p)[0], 120.0f);
        EXPECT_FLOAT_EQ(Pos(p)[1], 160.0f);
        // Held at once when the game holds play.
        EXPECT_EQ(p->GetStatus()->state, phase ? PlayerStatus::kHeld : PlayerStatus::kInPlay);
        EXPECT_EQ(game->GetPlayRecord(1)->factoryIndex, 1);
        // The side is emptied and a frame run before the next pass creates a player there again.
        game->KillPlayer(1);
        Step();
    }
}

TEST_F(PlayerStatesTest, HitsByPlayModeLivesStockAndProtection) {
    struct Row {
        int32_t mode, lives, stock;
        uint8_t invincible, guard, hold;
        int32_t eLives, eStock, eState, eHits;
        bool bomb;
    };
    // In mode 1 a lost life adds one stock, 3 to 4, but 5 stays 5; losing the last life leaves the
    // stock alone and goes to state 7. In mode 2 a hit spends one stock on a bomb, 3 to 2, and
    // keeps the life, while with no stock the life is lost. The last three rows each turn on one
    // protection, which leaves lives, stock and state untouched.
    const Row rows[] = {
        {1, 2, 3, 0, 0, 0, 1, 4, 6, 1, false}, {1, 2, 5, 0, 0, 0, 1, 5, 6, 1, false},
        {1, 1, 3, 0, 0, 0, 0, 3, 7, 1, false}, {2, 2, 3, 0, 0, 0, 2, 2, 3, 0, true},
        {2, 2, 0, 0, 0, 0, 1, 0, 6, 1, false}, {1, 2, 3, 1, 0, 0, 2, 3, 3, 0, false},
        {1, 2, 3, 0, 1, 0, 2, 3, 3, 0, false}, {1, 2, 3, 0, 0, 1, 2, 3, 3, 0, false},
    };
    PlayState& ps = *game->GetPlayState();
    int32_t i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        Log().clear();
        TestCharacter* p = InPlay(0);
        ps.playMode = r.mode;
        ps.finaleRunning = r.guard;
        ps.stageCleared = r.hold;
        PlayerStatus& s = *p->GetStatus();
        s.lives = r.lives;
        s.stock = r.stock;
        s.itemsHeld = 7;
        p->SetInvincible(r.invincible);
        PlayRecord& rec = *game->GetPlayRecord(0);
        // The record belongs to the Game and outlives the player, so it is emptied here to make
        // the counters below reflect this one hit.
        rec = PlayRecord{};
        ps.stageFrame = 777;
        p->Hit();
        EXPECT_EQ(s.lives, r.eLives);
        EXPECT_EQ(s.stock, r.eStock);
        EXPECT_EQ(s.state, r.eState);
        EXPECT_EQ(rec.damageTimes, r.eHits);
        EXPECT_EQ(rec.stageDamageTimes, r.eHits);
        EXPECT_EQ(rec.deathsSinceLevelUp, r.eHits);
        // The 7 is a marker: losing a life clears the held items, while a bomb or a protection
        // keeps them.
        EXPECT_EQ(s.itemsHeld, r.eHits ? 0 : 7);
        EXPECT_EQ(Count("bomb"), r.bomb ? 1 : 0);
        // Stock and frame are recorded for the last life alone, so the other rows must still show
        // the zeros written above.
        EXPECT_EQ(rec.stockAtGameOver, r.eState == 7 ? 3 : 0);
        EXPECT_EQ(rec.frameAtGameOver, r.eState == 7 ? 777 : 0);
        // These flags live in the Game, not the player, and would shield the next row's player if
        // they stayed set.
        ps.finaleRunning = ps.stageCleared = 0;
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(PlayerStatesTest, MissRecoversInSixtyFramesBehindItsBarrier) {
    TestCharacter* p = InPlay(0);
    // Cleared after InPlay so that the first entry below is what the hit itself did first.
    Log().clear();
    p->Hit();
    ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kLosingLife);
    // The familiar rests, the hit sound and a miss voice play, the pads shake.
    EXPECT_EQ(Log()[0], "velno 0");
    EXPECT_EQ(Count("se 86 65536 0"), 1);
    // The voice is one of two, so the sum of both counts must be exactly one.
    EXPECT_TRUE(Count("voice 2") + Count("voice 3") == 1);
    EXPECT_EQ(Game::GetPadRaw(0)->GetVibrationTimer(0), 30);
    // The lowest row is 320 - 32 = 288, from the field's lower edge and the margin set by the
    // fixture. Starting at 280 leaves 8 to sink, and the result shows that the fall stops at the
    // margin.
    Pos(p)[1] = 280.0f;
    Step(59);
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kLosingLife);
    EXPECT_FLOAT_EQ(Pos(p)[1], 288.0f); // it sank to the lowest row in the first ten frames
    EXPECT_EQ(Count("se 83 65536 0"), 1);
    Step();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kInPlay);
    EXPECT_TRUE(p->IsInvincible()); // the 240-frame barrier outlasts the miss
    EXPECT_EQ(p->GetStatus()->itemValue, 10);
}

TEST_F(PlayerStatesTest, DeathSquashesTheModelAndLeavesThePlayerOut) {
    TestCharacter* p = InPlay(0);
    // Installed before the hit, so the one call at the end of the timeline is caught in the log.
    Seams<HudCalls>().onGameOver = [](int32_t side) { Note("game over " + std::to_string(side)); };
    p->GetStatus()->lives = 1;
    Log().clear();
    p->Hit();
    ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kGameOver);
    EXPECT_EQ(Count("kill shots 0"), 1);
    EXPECT_TRUE(Count("voice 4") + Count("voice 5") == 1);
    // The fall takes these 35 frames, so the next step is squash frame 0, with the model still at
    // its full size.
    Step(35);
    EXPECT_EQ(Count("se 87 65536 0"), 1);
    Step(); // squash frame 0
    EXPECT_NEAR(Axis(p, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(Axis(p, 1), 1.0f, 1e-5f);
    Step(13); // squash frame 13: thin as a line, fifteen times as tall
    EXPECT_NEAR(Axis(p, 0), 1.0f / 4096.0f, 1e-7f);
    EXPECT_NEAR(Axis(p, 1), 15.0f, 1e-4f);
    EXPECT_NEAR(Axis(p, 2), 1.0f / 4096.0f, 1e-7f);
    // The player is hidden and also parked at (560, 640), beyond the field's right edge at 240 and
    // lower edge at 320.
    EXPECT_FALSE(p->IsVisible());
    EXPECT_FLOAT_EQ(Pos(p)[0], 560.0f);
    EXPECT_FLOAT_EQ(Pos(p)[1], 640.0f);
    // The squash's last frame holds the timeline for a frame: out on the 121st.
    Step(71);
    // The steps so far are 35 + 1 + 13 + 71 = 120, the last frame before the change.
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kGameOver);
    EXPECT_EQ(Count("game over 0"), 0);
    Step();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kOut);
    EXPECT_EQ(Count("game over 0"), 1);
    // Further frames in the out state must not report the game over again.
    Step(5);
    EXPECT_EQ(Count("game over 0"), 1);
}

// The section ends when the other side is absent or has no lives, and goes on while the other side
// still has some.
TEST_F(PlayerStatesTest, PracticeEndsWhenNoPlayerIsLeftToPlay) {
    struct Row {
        bool second;
        int32_t secondLives;
        int32_t ends;
    };
    Links<StageLinks>().endPracticeSection = [](PracticeSettings&, int32_t s, int32_t f,
                                                int32_t fade) {
        Note("end " + std::to_string(s) + " " + std::to_string(f) + " " + std::to_string(fade));
    };
    for (const Row& r : {Row{false, 0, 1}, Row{true, 2, 0}, Row{true, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << r.second << " " << r.secondLives);
        Log().clear();
        game->GetPlayState()->practice.words[PracticeSettings::kState] = PracticeSettings::kRunning;
        TestCharacter* p = InPlay(0);
        if (r.second) InPlay(1)->GetStatus()->lives = r.secondLives;
        p->GetStatus()->lives = 1;
        p->Hit();
        // Runs past frame 121, where a death outside practice moves on to the out state, to show
        // that practice keeps the player in state 7.
        Step(125);
        EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kGameOver); // it stays down
        // Tests for presence rather than one exact call, since the request may be logged more than
        // once within these frames.
        EXPECT_EQ(Count("end 3 300 60") > 0, r.ends == 1);
        game->KillPlayer(0);
        game->KillPlayer(1);
        Step();
    }
}

TEST_F(PlayerStatesTest, HoldStopsTheAttackAndReleaseNeedsTheHoldBarrier) {
    TestCharacter* p = InPlay(0);
    p->SetAttackMode(Player::kShooting);
    p->GetStatus()->burstShots = 2;
    p->Hold();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kHeld);
    EXPECT_EQ(p->GetStatus()->burstShots, 0);
    ASSERT_NE(PlayerProbe(*p).GetBarrier(), nullptr);
    // A held player's barrier carries -1 in its timer; Release replaces that with 30, checked at
    // the end.
    EXPECT_EQ(PBarrierProbe(*PlayerProbe(*p).GetBarrier()).GetTimer(), -1);
    p->Hold(); // only from state 3
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kHeld);
    p->SetInvincible(0);
    p->Release();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kHeld); // not invincible: stays held
    p->SetInvincible(1);
    // A shot input left over from before the release must not fire afterwards, so Release has to
    // put it back to -1.
    p->GetInput()->shot = 4;
    p->Release();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kInPlay);
    EXPECT_EQ(p->GetInput()->shot, -1);
    EXPECT_EQ(PBarrierProbe(*PlayerProbe(*p).GetBarrier()).GetTimer(), 30);
}

TEST_F(PlayerStatesTest, LoopSoundsStopByWhatTheOtherSideStillNeeds) {
    // The last three fields are numbers of stop calls, not flags: StopLoopSounds can stop sound 83
    // twice in one call, as the second row expects.
    struct Row {
        bool other;
        uint8_t tension;
        int32_t mode, state, level;
        int32_t stops83, stops84, stops90;
    };
    // Alone, the player stops all three sounds. With another side present 84 is left running, and
    // 90 is kept just in the third row, where that side has tension, mode 0, state 3 and level 8.
    // Sound 83 gets two, one or no stops depending on the other side's tension, mode, state and
    // level.
    const Row rows[] = {
        {false, 0, 0, 3, 0, 1, 1, 1}, {true, 0, 0, 3, 0, 2, 0, 1}, {true, 1, 0, 3, 8, 1, 0, 0},
        {true, 1, 2, 6, 8, 0, 0, 1},  {true, 0, 0, 6, 3, 1, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.other << " " << r.state << " " << r.level);
        TestCharacter* p = InPlay(0, 4); // ZALINE's slot: the beam loop 0x2E
        if (r.other) {
            TestCharacter* o = InPlay(1);
            o->GetStatus()->tension = r.tension;
            o->SetAttackMode(r.mode);
            // Written straight into the status, so that no state entry code runs and adds sounds
            // or changes of its own.
            o->GetStatus()->state = r.state;
            o->GetStatus()->multiplier = r.level;
        }
        game->GetPlayState()->loopSoundFlags = 7;
        Log().clear();
        p->StopLoopSounds();
        // The log holds decimal numbers, so the loop 0x2E appears as 46.
        EXPECT_EQ(Count("stop 46"), 1);
        EXPECT_EQ(Count("stop 83"), r.stops83);
        EXPECT_EQ(Count("stop 84"), r.stops84);
        EXPECT_EQ(Count("stop 90"), r.stops90);
        // With no other player the bit worth 4 is cleared, 7 to 3; with one the flags stay as they
        // were.
        EXPECT_EQ(game->GetPlayState()->loopSoundFlags, r.other ? 7 : 3);
        game->KillPlayer(0);
        game->KillPlayer(1);
        Step();
    }
}

// Leaves out the familiar in the first pass and the bomb in the second. Either gap must undo the
// creation: no player on the side, factory index -1 and an unchanged number of players in play.
TEST_F(PlayerStatesTest, APlayerWithoutItsFamiliarOrBombIsNotKept) {
    for (int32_t missing : {0, 1}) {
        SCOPED_TRACE(missing);
        SetVelnoFactory(0, missing == 0 ? nullptr : &MakeTestVelno);
        SetBombFactory(0, missing == 1 ? nullptr : &MakeTestBomb);
        const int32_t before = game->GetPlayState()->playersInPlay;
        game->CreatePlayer(0, 0, 0, 0);
        EXPECT_EQ(game->GetPlayer(0), nullptr);
        EXPECT_EQ(game->GetPlayState()->factoryIndex[0], -1);
        EXPECT_EQ(game->GetPlayState()->playersInPlay, before);
        // The rejected player must also leave the layer, which is checked after a few frames
        // rather than at once.
        Step(3);
        EXPECT_EQ(game->LayerChildCount(GAME_LAYER_PLAYER), 0);
    }
    SetVelnoFactory(0, &MakeTestVelno);
    SetBombFactory(0, &MakeTestBomb);
    TestCharacter* p = Make(0);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetVelno(), nullptr);
    // Both parts must point back to the player that was created with them.
    EXPECT_EQ(p->GetVelno()->GetOwner(), p);
    EXPECT_EQ(BombBaseProbe(*p->GetBomb()).GetOwner(), p);
    EXPECT_EQ(p->GetStatus()->lives, 3);
    EXPECT_EQ(p->GetStatus()->stock, 2);
    EXPECT_FLOAT_EQ(p->GetStatus()->normalSpeed, 5.0f);
    EXPECT_FLOAT_EQ(p->GetRotation()[0], -0.11f);
}

TEST_F(PlayerStatesTest, TargetsAreSidesInPlayInStatesThreeToSix) {
    TestCharacter* a = InPlay(0);
    TestCharacter* b = InPlay(1);
    struct Row {
        int32_t stateA, stateB;
        int32_t pick; // -1 none, 2 either
    };
    // The pairs sit on the edges of the range: 2 and 7 fall just outside, 3 and 6 just inside.
    // With both sides in range either may be picked.
    for (const Row& r : {Row{2, 7, -1}, Row{6, 7, 0}, Row{8, 4, 1}, Row{0, 5, 1}, Row{3, 6, 2}}) {
        SCOPED_TRACE(testing::Message() << r.stateA << "," << r.stateB);
        a->GetStatus()->state = r.stateA;
        b->GetStatus()->state = r.stateB;
        // Repeated because the choice between two valid sides may vary; a side out of range must
        // not turn up in any of the eight tries.
        for (int32_t i = 0; i < 8; ++i) {
            const int32_t pick = SelectTargetPlayer();
            if (r.pick == 2)
                EXPECT_TRUE(pick == 0 || pick == 1);
            else
                EXPECT_EQ(pick, r.pick);
        }
    }
    // No object, and a side number past the two that exist, both count as not targetable.
    EXPECT_FALSE(IsPlayerObjTargetable(nullptr));
    EXPECT_FALSE(IsPlayerTargetable(2));
}

// The select screen's preview (state 9) stands where the screen put it, visible and turned
// as the same character is in play, whatever state 0 left of its transform.
TEST_F(PlayerStatesTest, ThePreviewStandsWhereItIsPutTurnedAsInPlay) {
    TestCharacter* played = InPlay(0, 16);
    played->SetState(PlayerStatus::kEntry, 0);
    Step(120);
    ASSERT_EQ(played->GetStatus()->state, PlayerStatus::kInPlay);
    // Copied by value, so later frames that move this player cannot change what the preview is
    // compared with.
    const SMatrix inPlay = *played->GetFrame()->GetMatrix();

    TestCharacter* p = Make(1, 17);
    EXPECT_FALSE(p->IsVisible());
    // Placed before the state change, as entering the preview state must keep this position,
    // unlike the entry, which sets its own.
    Pos(p)[0] = 108.0f;
    Pos(p)[1] = 0.0f;
    p->SetState(PlayerStatus::kSelectDemo, 0);
    Step();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kSelectDemo);
    EXPECT_TRUE(p->IsVisible());
    EXPECT_FLOAT_EQ(Pos(p)[0], 108.0f);
    EXPECT_FLOAT_EQ(Pos(p)[1], 0.0f);
    EXPECT_FLOAT_EQ(Pos(p)[2], 0.0f);
    const SMatrix& m = *p->GetFrame()->GetMatrix();
    // Compares the turn and scale alone; the translation is left out because the two players stand
    // in different places.
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], inPlay.m[r][c], 1e-6f) << r << "," << c;
}

} // namespace
