/*
 * Checks ZALINE's attack modes, familiar, bomb, facing and sounds against a frame host with a
 * simulated pad. Some tests press keys and step frames, so her own control decides what happens;
 * others call her methods directly to isolate one effect. Familiar commands, bomb modes and sounds
 * arrive as lines in a shared log, and the rest is read from her status and through probes. Where
 * a test replaces the bomb factory, it must do so before she is built.
 */
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Player/ZalineFixture.h"

#include "Game/Player/PBarrier.h"
#include "tests/Game/Player/BombBaseProbe.h"
#include "tests/Game/Player/PBarrierProbe.h"
#include "tests/Game/Player/PZalineProbe.h"
#include "tests/Game/Player/PlayerProbe.h"

#include <cmath>
#include <string>
#include <vector>

using namespace playertest;

namespace {

struct PZalineTest : ZalineFixture {};

// A bomb that notes the modes it is given.
class NotingBomb : public TestBomb {
public:
    // Only writes the log line and does not pass the mode on to TestBomb, so this bomb does
    // nothing further when given a mode.
    void SetMode(int32_t mode, int32_t) override { Note("bomb mode " + std::to_string(mode)); }
};

// A miss or a death stops her familiar first, then her bomb, and then begins.
TEST_F(PZalineTest, AMissOrADeathStopsTheFamiliarThenTheBomb) {
    // Must come before Zaline(), which builds her with her bomb. The unary plus turns the lambda
    // into a plain function pointer.
    SetBombFactory(
        kCharacter, +[]() -> BombBase* { return new NotingBomb; });
    for (int32_t state : {PlayerStatus::kLosingLife, PlayerStatus::kGameOver}) {
        SCOPED_TRACE(state);
        PZaline* p = Zaline();
        ASSERT_NE(p, nullptr);
        // Drops what her building logged, so only the lines of the state change remain.
        Log().clear();
        p->SetState(state, 0);
        // Keeps familiar and bomb lines in the order they were logged and ignores others such as
        // sounds. One comparison then checks both that each stop came once and that the familiar's
        // came first.
        std::vector<std::string> stops;
        for (const std::string& line : Log())
            if (line.rfind("velno", 0) == 0 || line.rfind("bomb mode", 0) == 0)
                stops.push_back(line);
        EXPECT_EQ(stops, (std::vector<std::string>{"velno 0", "bomb mode 0"}));
        EXPECT_EQ(p->GetStatus()->state, state);
        game->KillPlayer(0);
        host.RunFrames(1);
    }
}

TEST_F(PZalineTest, BuildsHerFamiliarAndBombAndWaitsHidden) {
    // Created directly rather than through Zaline(), so the test sees her in the state she is
    // built in.
    game->CreatePlayer(0, kFactory, kFactory, kCharacter);
    host.RunFrames(1);
    auto* p = dynamic_cast<PZaline*>(game->GetPlayer(0));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetName(), "Player: ZALINE");
    ASSERT_NE(Bomb(p), nullptr);
    ASSERT_NE(Velno(p), nullptr);
    EXPECT_EQ(BombBaseProbe(*Bomb(p)).GetOwner(), p);
    // State 0 keeps her out of the field, whatever moves her.
    p->GetPosition()[1] = 0.0f;
    // One frame is enough to put the y of 0 back to 1024, so a position written from outside does
    // not last in this state.
    Step();
    EXPECT_EQ(p->GetPosition()[1], 1024.0f);
    EXPECT_FALSE(p->IsVisible());
    EXPECT_TRUE(p->IsInvincible());
}

TEST_F(PZalineTest, TheFamiliarAttackStartsWhenTheShotCounterReachesTwenty) {
    PZaline* p = Zaline();
    ASSERT_NE(p, nullptr);
    Set(0, Player::kShot, true);
    // Stops on 19 so that the next single Step is the one that reaches 20. The frame limit ends
    // the test if the counter stops rising, where the loop would otherwise run on without end.
    while (p->GetInput()->shot < 19) {
        Step();
        ASSERT_LT(TestCharacter::frame, 40);
    }
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Count("velno 1"), 0);
    // The normal volley still runs on counter 19.
    EXPECT_GT(Count("se 16 65536 0"), 0);
    Step();
    ASSERT_EQ(p->GetInput()->shot, 20);
    EXPECT_EQ(p->GetAttackMode(), Player::kVelnoAttack);
    EXPECT_EQ(Count("velno 1"), 1);
    EXPECT_TRUE(p->IsVelnoActive());
    // Burst and interval are both back at 0, so no part of the normal volley is left to run beside
    // the familiar.
    EXPECT_EQ(p->GetStatus()->burstShots, 0);
    EXPECT_EQ(p->GetStatus()->shotInterval, 0);
    // While it attacks the familiar moves her: the pad does not.
    Set(0, Player::kRight, true);
    // Read with right already held. Three frames later x must be exactly the same, since the pad
    // may add nothing to it.
    const float x = p->GetPosition()[0];
    Step(3);
    EXPECT_EQ(p->GetPosition()[0], x);
    EXPECT_FLOAT_EQ(p->GetMoveSpeed(), p->GetStatus()->velnoSpeed);
    // Releasing the shot releases the familiar.
    Set(0, Player::kShot, false);
    Step();
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Count("velno 4"), 1);
    EXPECT_FALSE(p->IsVelnoActive());
}

TEST_F(PZalineTest, TheChordSpendsStockOnHiTensionAndBombAloneStartsTheBomb) {
    PZaline* p = Zaline();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetStatus()->stock, 2);
    Set(0, Player::kShot, true);
    // Three frames of shot, then bomb on the fourth: a chord, which costs one of the two stocks
    // and leaves the bomb in mode 0.
    Step(3);
    Set(0, Player::kBomb, true);
    Step();
    EXPECT_EQ(p->GetStatus()->stock, 1);
    EXPECT_TRUE(p->GetStatus()->tension);
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(Bomb(p)->GetMode(), 0);

    Set(0, Player::kShot, false);
    Set(0, Player::kBomb, false);
    // Both keys are up for two frames, so the following bomb counts as a new press with no shot
    // near it.
    Step(2);
    Set(0, Player::kBomb, true);
    Step();
    EXPECT_EQ(p->GetStatus()->stock, 0);
    EXPECT_EQ(p->GetAttackMode(), Player::kBombing);
    // The mode is already 2 at the end of the frame in which bomb was pressed.
    EXPECT_EQ(Bomb(p)->GetMode(), 2);
    EXPECT_EQ(game->GetPlayRecord(0)->bombsUsed, 1);
}

TEST_F(PZalineTest, ABombOutlastsItsTimelineBehindA280FrameBarrier) {
    PZaline* p = Zaline();
    ASSERT_NE(p, nullptr);
    Set(0, Player::kBomb, true);
    Step();
    ASSERT_EQ(p->GetAttackMode(), Player::kBombing);
    ASSERT_NE(PlayerProbe(*p).GetBarrier(), nullptr);
    EXPECT_EQ(PBarrierProbe(*PlayerProbe(*p).GetBarrier()).GetTimer(), 280);
    EXPECT_NE(Count("se 62 65536 0"), 0);
    Set(0, Player::kBomb, false);
    // The bomb's first update ran in the frame of the press, during her MAIN.
    int32_t frames = 1;
    // The limit of 400 turns a bomb that never ends into a failed count below instead of a hanging
    // test.
    while (p->GetAttackMode() == Player::kBombing && frames < 400) {
        Step();
        ++frames;
    }
    // 234 updates, the bomb's own stop in the next MAIN, and her return in the one after.
    EXPECT_EQ(frames, 236);
    EXPECT_EQ(Bomb(p)->GetMode(), 0);
    // The barrier is set for 280 frames and the bomb takes 236, so it still has some 44 frames to
    // run and keeps her invincible after she is back to shooting.
    ASSERT_NE(PlayerProbe(*p).GetBarrier(), nullptr);
    EXPECT_TRUE(p->IsInvincible());
}

TEST_F(PZalineTest, TheFacingFollowsTheFamiliarThenEasesBack) {
    PZaline* p = Zaline();
    ASSERT_NE(p, nullptr);
    // With the familiar at work, MoveAndFace takes over the facing it was given in a single call,
    // without easing.
    Velno(p)->Command(1, 0);
    p->SetVelnoFacing(0.35f);
    p->MoveAndFace();
    EXPECT_FLOAT_EQ(PZalineProbe(*p).GetFacing(), 0.35f);
    Velno(p)->Command(0, 0);
    // After the familiar stops, three calls must leave some of the 0.35 and the fourth must end on
    // exactly 0, not merely close to it.
    for (int32_t i = 0; i < 3; ++i) {
        p->MoveAndFace();
        EXPECT_GT(PZalineProbe(*p).GetFacing(), 0.0f) << i;
    }
    p->MoveAndFace();
    EXPECT_EQ(PZalineProbe(*p).GetFacing(), 0.0f);
    // The position survives the turn.
    p->GetPosition()[0] = 40.0f;
    p->SetFacing(0.25f);
    EXPECT_EQ(p->GetPosition()[0], 40.0f);
}

TEST_F(PZalineTest, LevelEightShotsSoundTheirOwnEffect) {
    PZaline* p = Zaline();
    ASSERT_NE(p, nullptr);
    p->FireShot(0);
    // The multiplier is raised between two direct calls, so the log holds one volley of each kind
    // and each sound must appear once.
    p->GetStatus()->multiplier = 8;
    p->FireShotX8(0);
    EXPECT_EQ(Count("se 16 65536 0"), 1);
    EXPECT_EQ(Count("se 26 65536 0"), 1);
}

TEST_F(PZalineTest, KillCancelsTheBombRingAndDisposeStopsTheBeamLoop) {
    PZaline* p = Zaline();
    ASSERT_NE(p, nullptr);
    Bomb(p)->SetMode(1, 0);
    // Gives the bomb enough frames to put out its ring; the assertion below makes sure there is
    // one to cancel.
    Step(22);
    const auto ringOwnedBy4 = [this] {
        int32_t n = 0;
        EfxManProbe(*efx).Rings().ForEach([&](EfxRing* r) { n += r->ownerId == 4; });
        return n;
    };
    ASSERT_EQ(ringOwnedBy4(), 1);
    // The ring must be gone as soon as Kill returns, before another frame runs. The stop of the
    // loop is looked for only after two more frames.
    p->Kill(0);
    EXPECT_EQ(ringOwnedBy4(), 0);
    host.RunFrames(2);
    EXPECT_EQ(Count("stop 46"), 1);
}

} // namespace
