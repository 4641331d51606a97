// VARO in stage 1 on the kit's data: he waits for the stage to start play, flies in, and
// a held shot calls NEFA, who hunts one of the stage's own small enemies, latches on and
// strikes it until its hit points fall.
#include "Game/Player/PVaro.h"
#include "Game/Player/VelnoVaro.h"
#include "Game/Stage/Zako.h"
#include "tests/Game/Player/VelnoVaroProbe.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <gtest/gtest.h>

namespace stagetest {
namespace {

class VaroStagePlayTest : public StagePlayFixture {
protected:
    // Steps with VARO's pad holding the inputs given (Player::Input numbers).
    void Hold(std::initializer_list<int32_t> inputs, int32_t frames = 1) {
        SPad* pad = Game::GetPadRaw(game->PadIndex(0));
        for (int32_t f = 0; f < frames; ++f) {
            for (int32_t i = 0; i < 16; ++i)
                pad->InputWords()[i] = 0;
            for (int32_t i : inputs)
                pad->InputWords()[i] = 1;
            pad->Update();
            Step();
        }
    }
};

TEST_F(VaroStagePlayTest, VaroEntersAndNefaStrikesAZakoOfTheStage) {
    game->CreatePlayer(0, 0, 0, 0);
    auto* varo = dynamic_cast<PVaro*>(game->GetPlayer(0));
    ASSERT_NE(varo, nullptr);
    auto* nefa = dynamic_cast<VelnoVaro*>(varo->GetVelno());
    ASSERT_NE(nefa, nullptr);
    Step();
    EXPECT_EQ(varo->GetStatus()->state, PlayerStatus::kOff);
    ASSERT_NE(StartStage(), nullptr);
    // The stage's start brings him in from below.
    int32_t f = 0;
    for (; f < 600 && varo->GetStatus()->state != PlayerStatus::kInPlay; ++f)
        Hold({});
    ASSERT_EQ(varo->GetStatus()->state, PlayerStatus::kInPlay) << "after " << f << " frames";
    EXPECT_NEAR(varo->GetPosition()[0], -120.0f, 1.0f);
    EXPECT_NEAR(varo->GetPosition()[1], 160.0f, 1.0f);

    // Shot held: NEFA comes out, rises and hunts; the first small enemy she latches on to
    // loses hit points to her strikes.
    Zako* struck = nullptr;
    int32_t hpAtLatch = 0;
    for (f = 0; f < 3000; ++f) {
        Hold({Player::kShot});
        if (!struck && VelnoVaroProbe(*nefa).GetPhase() == VelnoVaro::kStrike &&
            VelnoVaroProbe(*nefa).GetTarget()) {
            struck = dynamic_cast<Zako*>(VelnoVaroProbe(*nefa).GetTarget()->GetOwner());
            if (struck) hpAtLatch = struck->GetHp();
        }
        if (struck && (struck->GetState() != SProc::STATE_RUNNING || struck->GetHp() < hpAtLatch))
            break;
    }
    ASSERT_NE(struck, nullptr) << "NEFA never latched on to a small enemy";
    EXPECT_EQ(*nefa->GetStateBlock(), VelnoVaro::kAttack);
    EXPECT_TRUE(struck->GetState() != SProc::STATE_RUNNING || struck->GetHp() < hpAtLatch)
        << "hit points " << struck->GetHp() << " of " << hpAtLatch;
    if (HasPictures()) {
        testhost::Picture picture;
        ASSERT_TRUE(Render(&picture));
        EXPECT_TRUE(picture.Keep("VaroStage_nefa_strikes.png"));
    }

    // Shot let go: she is released and gone 14 frames later.
    Hold({}, 15);
    EXPECT_FALSE(VelnoVaroProbe(*nefa).IsVisible());
}

} // namespace
} // namespace stagetest
