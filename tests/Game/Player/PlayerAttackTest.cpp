// Volleys, hi-tension, the gauge, the barrier, the highlight and the player sound rule.
#include "Game/Player/HighLightProc.h"
#include "tests/Game/Core/NodeTintProcProbe.h"
#include "tests/Game/Player/PBarrierProbe.h"
#include "tests/Game/Player/PlayerFixture.h"
#include "tests/Game/Player/PlayerProbe.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

// Puts player 0 into play, drives it with pad buttons or direct calls and compares what follows
// with fixed values. Results are read from the player's status, the play record and a shared text
// log, which Fired filters down to shots and At spells out for a given frame. The log gathers
// entries until it is cleared, so tests that count or compare entries clear it just before the
// action they measure. Loops that reuse the side kill the player and run a frame before calling
// InPlay again.
class PlayerAttackTest : public PlayerFixture {
protected:
    // A search that may match no later than position 0 is a prefix test. Log order is kept, so
    // comparing the result with a list checks number, order and frame of the shots together.
    std::vector<std::string> Fired() {
        std::vector<std::string> out;
        for (const std::string& l : Log())
            if (l.rfind("fire", 0) == 0 || l.rfind("x8", 0) == 0) out.push_back(l);
        return out;
    }
    // Frame 12 gives "fire 0 @12", or "x8 0 @12" with the other kind. The 0 is fixed, which fits
    // because these tests use side 0.
    std::string At(int32_t f, const char* kind = "fire") {
        return std::string(kind) + " 0 @" + std::to_string(f);
    }
};

TEST_F(PlayerAttackTest, APressFiresItsVolleyAtTheIntervalPlusOne) {
    TestCharacter* p = InPlay(0);
    Log().clear();
    Set(0, Player::kShot, true);
    Step();
    // Read after the step that takes in the press, so f is the frame of the volley's first shot.
    const int32_t f = TestCharacter::frame;
    // Twenty frames would also show a fourth shot at f + 5 x 3, so the exact list proves that the
    // volley stops at three.
    Step(20); // held: only the volley of the press
    EXPECT_EQ(Fired(), (std::vector<std::string>{At(f), At(f + 5), At(f + 10)}));
    EXPECT_EQ(game->GetPlayRecord(0)->deathsSinceLevelUp, -1);
    // At level 8 the volley takes the other interval (2: every third frame).
    Set(0, Player::kShot, false);
    // A frame with the button up is needed, or the next Set would continue the old hold instead of
    // making a new press.
    Step();
    Log().clear();
    p->GetStatus()->multiplier = 8;
    Set(0, Player::kShot, true);
    Step();
    const int32_t g = TestCharacter::frame;
    // Ten frames reach past g + 9, where a fourth shot would fall.
    Step(10);
    EXPECT_EQ(Fired(), (std::vector<std::string>{At(g, "x8"), At(g + 3, "x8"), At(g + 6, "x8")}));
}

// Ten live shots still allow the whole volley of three, while eleven refuse all of it.
TEST_F(PlayerAttackTest, TheCapOnLiveShotsRefusesAVolleyOnlyWhenExceeded) {
    for (int32_t live : {10, 11}) {
        SCOPED_TRACE(live);
        TestCharacter* p = InPlay(0);
        p->GetStatus()->liveShots = live;
        Log().clear();
        Set(0, Player::kShot, true);
        // Shots fall on the 1st, 6th and 11th of these frames, so twelve hold a complete volley.
        Step(12);
        EXPECT_EQ(Fired().size(), live == 10 ? 3u : 0u);
        Set(0, Player::kShot, false);
        game->KillPlayer(0);
        Step();
    }
}

// The shot counter is 0 on the frame of the press, so 9 is the tenth frame and the last that
// works, and -1 means released. The last two rows have a good counter but are refused for the
// rapid flag and for hi-tension already running.
TEST_F(PlayerAttackTest, TheChordStartsHiTensionOnlyWithinTenFramesOfTheShotPress) {
    struct Row {
        int32_t shot;
        uint8_t rapid, tension;
        bool starts;
    };
    for (const Row& r : {Row{0, 0, 0, true}, Row{9, 0, 0, true}, Row{10, 0, 0, false},
                         Row{-1, 0, 0, false}, Row{3, 1, 0, false}, Row{3, 0, 1, false}}) {
        SCOPED_TRACE(r.shot);
        TestCharacter* p = InPlay(0);
        // The values go straight into the blocks with no Step before the call, so the pad cannot
        // overwrite them.
        p->GetInput()->shot = r.shot;
        p->GetInput()->rapid = r.rapid;
        p->GetStatus()->tension = r.tension;
        // The record's count is compared as a difference, so starts from earlier rows do not
        // matter.
        const int32_t starts = game->GetPlayRecord(0)->hiTensionStarts;
        EXPECT_EQ(p->StartHiTension(), r.starts);
        EXPECT_EQ(game->GetPlayRecord(0)->hiTensionStarts - starts, r.starts ? 1 : 0);
        EXPECT_EQ(p->GetStatus()->tensionTimer, r.starts ? 600 : 0);
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(PlayerAttackTest, TheHiTensionButtonSpendsAStockInAStage) {
    for (int32_t stock : {0, 2}) {
        TestCharacter* p = InPlay(0);
        game->SetSceneId(kRequestStage);
        p->GetStatus()->stock = stock;
        Set(0, Player::kHiTension, true);
        Step();
        EXPECT_EQ(p->HiTensionButton(), stock > 0);
        // Two stocks become one, and an empty stock stays at 0 rather than going negative.
        EXPECT_EQ(p->GetStatus()->stock, stock > 0 ? stock - 1 : 0);
        Step();
        EXPECT_FALSE(p->HiTensionButton()); // held, not pressed
        Set(0, Player::kHiTension, false);
        game->KillPlayer(0);
        Step();
    }
}

// Frames spent bombing do not count towards hi-tension: 7 of them move its closing phase from
// frame 540 to 547 and its end from 600 to 607. The invincibility is over at frame 60, before the
// bomb, and so does not move.
TEST_F(PlayerAttackTest, HiTensionTimingShiftsByTheBombsLength) {
    for (int32_t bomb : {0, 7}) {
        SCOPED_TRACE(bomb);
        TestCharacter* p = InPlay(0);
        p->GetInput()->shot = 0;
        ASSERT_TRUE(p->StartHiTension());
        Log().clear();
        int32_t vulnerable = -1, ending = -1, over = -1;
        for (int32_t f = 1; f <= 700; ++f) {
            // With a length of 7 the bombing mode covers the steps of frames 100 to 106. With 0
            // both calls happen before the same Step, so no frame is spent bombing.
            if (f == 100) p->SetAttackMode(Player::kBombing);
            if (f == 100 + bomb) p->SetAttackMode(Player::kShooting);
            Step();
            // Each of the three variables keeps the first frame on which its condition holds; -1
            // means not seen yet.
            if (vulnerable < 0 && !p->IsInvincible()) vulnerable = f;
            if (ending < 0 && Count("ultra 3")) ending = f;
            if (over < 0 && !p->GetStatus()->tension) over = f;
        }
        EXPECT_EQ(vulnerable, 60);
        EXPECT_EQ(ending, 540 + bomb);
        EXPECT_EQ(over, 600 + bomb);
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(PlayerAttackTest, AMissEndsHiTensionAtOnce) {
    TestCharacter* p = InPlay(0);
    p->GetInput()->shot = 0;
    ASSERT_TRUE(p->StartHiTension());
    // The player is still invincible right after the start, so this is cleared first to let the
    // hit count.
    p->SetInvincible(0);
    Log().clear();
    p->Hit();
    // No Step comes between, so Hit itself must end hi-tension.
    EXPECT_EQ(p->GetStatus()->tension, 0);
    EXPECT_EQ(p->GetStatus()->tensionTimer, 0);
    EXPECT_EQ(Count("ultra 4"), 1);
}

TEST_F(PlayerAttackTest, TheGaugeJumpsUpAndFallsThirtyTwoAFrame) {
    TestCharacter* p = InPlay(0);
    PlayerStatus& s = *p->GetStatus();
    s.multiplierGauge = 0x300;
    // A rise reaches its target in one call. The multiplier is the gauge in units of 0x100, so
    // 0x800 gives 8.
    p->UpdateMultiplier(0x800);
    EXPECT_EQ(s.multiplierGauge, 0x800);
    EXPECT_EQ(s.multiplier, 8);
    int32_t frames = 0;
    // From 0x800 to 0x100 is 1792, and 1792 / 32 is 56 calls. The bound of 100 ends the loop
    // should the gauge stop falling.
    while (s.multiplierGauge > 0x100 && frames < 100) {
        p->UpdateMultiplier(0x100);
        ++frames;
    }
    EXPECT_EQ(frames, 56);
    EXPECT_EQ(s.multiplier, 1);
    // In hi-tension the fall truncates gauge - 6.4: 7 a frame.
    s.tension = 1;
    s.multiplierGauge = 0x800;
    p->UpdateMultiplier(0);
    EXPECT_EQ(s.multiplierGauge, 0x800 - 7);
}

TEST_F(PlayerAttackTest, TheBarrierHoldsFullThenFadesOverItsLastThirtyFrames) {
    TestCharacter* p = InPlay(0);
    p->RaiseBarrier(0, 240);
    PBarrier* b = PlayerProbe(*p).GetBarrier();
    ASSERT_NE(b, nullptr);
    Step(); // its creation frame: the count starts with its first MAIN
    EXPECT_EQ(PBarrierProbe(*b).GetColour().x, 1.0f); // VARO's orange
    EXPECT_EQ(PBarrierProbe(*b).GetColour().y, 0.5f);
    Log().clear();
    for (int32_t f = 1; f <= 239; ++f) {
        Step();
        // Frame 225 is 15 / 30 of the way through the fade. The loop ends at 29 / 30, one frame
        // before the barrier goes.
        const float expected = f <= 210 ? 0.5f : EaseOutSine(0.5f, 0.0f, float(f - 210) / 30.0f);
        ASSERT_FLOAT_EQ(b->GetSpriteColour()->w, expected) << f;
        ASSERT_TRUE(p->IsInvincible());
    }
    Step();
    // The barrier is asked for anew, since the player has let go of it on frame 240 and b must not
    // be used any more.
    EXPECT_EQ(PlayerProbe(*p).GetBarrier(), nullptr);
    EXPECT_FALSE(p->IsInvincible());
    EXPECT_EQ(Count("stop 83"), 1);
}

// Raising the timer to 30 during the fade brings back full opacity at once, and the next frame is
// 1 / 30 into a new fade. A timer of 10 leaves 9 after one frame, so the fade joins at 21 / 30.
// With -1 it stays full.
TEST_F(PlayerAttackTest, ReArmingTheBarrierKeepsOrRestoresItsFade) {
    struct Row {
        int32_t before, timer; // frames into a 40-frame barrier, then SetTimer
        float now, next;
    };
    const Row rows[] = {
        {20, 30, 0.5f, EaseOutSine(0.5f, 0.0f, 1.0f / 30.0f)},
        {0, 10, 0.5f, EaseOutSine(0.5f, 0.0f, 21.0f / 30.0f)},
        {20, -1, 0.5f, 0.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        TestCharacter* p = InPlay(0);
        p->RaiseBarrier(0, 40);
        PBarrier* b = PlayerProbe(*p).GetBarrier();
        // The extra frame is the barrier's creation frame, which does not count down.
        Step(r.before + 1);
        b->SetTimer(r.timer);
        EXPECT_FLOAT_EQ(b->GetSpriteColour()->w, r.now);
        Step();
        EXPECT_FLOAT_EQ(b->GetSpriteColour()->w, r.next);
        game->KillPlayer(0);
        Step();
    }
}

TEST_F(PlayerAttackTest, ABarrierGrowsTheSpritePoolOnceWhenItIsFull) {
    TestCharacter* p = InPlay(0);
    SGpSpriteBatch hog;
    std::vector<PrimEntryA*> taken;
    // Taking requests until none is given leaves the pool full, so the barrier's own sprite needs
    // the pool to grow.
    while (PrimEntryA* r = hog.AddRequest())
        taken.push_back(r);
    const int32_t capacity = GpSpritePoolCapacity();
    p->RaiseBarrier(0, 100);
    ASSERT_NE(PlayerProbe(*p).GetBarrier(), nullptr);
    EXPECT_NE(PlayerProbe(*p).GetBarrier()->GetSpriteColour(), nullptr);
    EXPECT_EQ(GpSpritePoolCapacity(), capacity + 512);
    game->KillPlayer(0);
    Step(3);
    // The test owns the requests it took and deletes them while their batch still exists.
    for (PrimEntryA* r : taken)
        delete r;
}

TEST_F(PlayerAttackTest, HighlightsNestAndEndInTheirOwnFrame) {
    TestCharacter* p = InPlay(0);
    SGpFrame* first = p->FirstModelNode();
    SGpFrame* last = p->LastModelNode();
    ASSERT_NE(first, nullptr);
    // The counts below need two different nodes, because a highlight attaches its push to the
    // first and its pop to the last.
    ASSERT_NE(first, last);
    p->SpawnHighLight(first, last, 3, 1, 1, 1, 1);
    p->SpawnHighLight(first, last, 5, 1, 0, 0, 1);
    ASSERT_EQ(first->GetAttachedCount(), 2);
    ASSERT_EQ(last->GetAttachedCount(), 2);
    // The later push goes before the earlier one and its pop after the earlier pop.
    auto* earlier = static_cast<HighLightProc*>(p->FindFirst("HighLightProc"));
    ASSERT_NE(earlier, nullptr);
    EXPECT_EQ(first->GetAttached(1), NodeTintProcProbe(*earlier).GetPush());
    EXPECT_EQ(last->GetAttached(0), NodeTintProcProbe(*earlier).GetPop());
    // Their first MAIN comes in the frame after their creation.
    Step(3);
    EXPECT_EQ(first->GetAttachedCount(), 2);
    Step();
    EXPECT_EQ(first->GetAttachedCount(), 1); // the 3-frame one ended in its third MAIN
    EXPECT_NE(first->GetAttached(0), NodeTintProcProbe(*earlier).GetPush());
    // Six steps in all: the creation frame and five MAINs, which end the 5-frame highlight.
    Step(2);
    EXPECT_EQ(first->GetAttachedCount(), 0);
    EXPECT_EQ(last->GetAttachedCount(), 0);
    // A negative count is 5 frames; a null last node is the first.
    p->SpawnHighLight(first, nullptr, -1, 1, 1, 1, 1);
    // Push and pop now both sit on the one node, hence 2.
    EXPECT_EQ(first->GetAttachedCount(), 2);
    Step(5);
    EXPECT_EQ(first->GetAttachedCount(), 2);
    Step();
    EXPECT_EQ(first->GetAttachedCount(), 0);
}

TEST_F(PlayerAttackTest, SoundsFollowTheSettingsAndVoicesWaitTheirTurn) {
    struct Row {
        int32_t mode, demoSound, volume, balance, busy;
        uint8_t voicesOn;
        std::string se;
        int32_t voices;
    };
    // A demo (mode 0) is silent unless its sound is on. Volume 50 halves 65536 to 32768. A busy
    // voice or the voice switch holds back the voice but leaves the sound effect.
    const Row rows[] = {
        {1, 1, 100, 0, -1, 1, "se 87 65536 0", 1},
        {1, 1, 50, 100, -1, 1, "se 87 32768 19660", 1},
        {0, 0, 100, 0, -1, 1, "", 0},
        {0, 1, 100, 0, -1, 1, "se 87 65536 0", 1},
        {1, 1, 100, 0, 27, 1, "se 87 65536 0", 0},
        {1, 1, 100, 0, -1, 0, "se 87 65536 0", 0},
    };
    TestCharacter* p = InPlay(0);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.demoSound << " " << r.busy);
        // One player serves all rows, so each row sets every value it depends on.
        game->GetPlayState()->playMode = r.mode;
        game->GetPlayState()->characterVoicesOn = r.voicesOn;
        game->GetSettings()->demoSound = r.demoSound;
        game->GetSettings()->seVolume = r.volume;
        game->GetSettings()->soundBalance = r.balance;
        voiceBusy = r.busy;
        Log().clear();
        p->PlaySe(0x57);
        p->PlayVoice(kVoiceDeath);
        // PlaySe runs first, so its entry is the first in the log.
        EXPECT_EQ(Log().empty() ? std::string() : Log()[0], r.se);
        // Either of the two death voices is accepted.
        EXPECT_EQ(Count("voice 4") + Count("voice 5"), r.voices);
    }
}

} // namespace
