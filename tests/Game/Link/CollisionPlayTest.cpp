// The collision pass inside the running Game: the resident manager in layer 0 tests the
// positions of the previous frame before the enemies move, and stands still while the
// game is frozen.
#include "Game/Stage/HitCircleEx.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/StageResidents.h"
#include "tests/Game/Link/ResidentsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class FieldPlayer : public gametest::TestPlayer {
public:
    void HandleInit(int32_t arg) override {
        TestPlayer::HandleInit(arg);
        GetPosition()[1] = 200.0f;
        SetUpHitCircle();
    }
};

// An enemy body that closes in on the player by 20 pixels each MAIN up to its centre and notes, at
// its BEGIN, the player's gauge and the target its own position gives.
class Approacher : public SProc {
public:
    explicit Approacher(FieldPlayer* player) : m_player(player) {}
    void HandleInit(int32_t) override {
        SetName("Approacher");
        body.Setup(3, &pos.x, 10.0f, this, 0, 1);
        SetResult(0);
    }
    void HandleBegin(int32_t) override {
        gauges.push_back(m_player->GetStatus()->multiplierGauge);
        targets.push_back(Target());
    }
    void HandleMain(int32_t) override {
        if (pos.y < 200.0f) pos.y += 20.0f;
    }
    int32_t Target() const {
        const float d = HitMan::ApproxDistance(0.0f, std::fabs(200.0f - pos.y)) - 10.0f;
        return HitMan::MultiplierTarget(1.0f, d < 0.0f ? 0.0f : d);
    }

    SVec4 pos{0.0f, -320.0f, 0.0f, 1.0f};
    HitCircleEx body;
    std::vector<int32_t> gauges;
    std::vector<int32_t> targets;

private:
    FieldPlayer* m_player;
};

class CollisionPlayTest : public linktest::ResidentsFixture {};

TEST_F(CollisionPlayTest, TheResidentPassRunsEachPlayingFrameBeforeTheEnemiesMove) {
    ASSERT_EQ(GetHitMan()->GetParent(), game);
    ASSERT_EQ(GetHitMan()->GetLayer(), GAME_LAYER_HIT);
    auto* player = new FieldPlayer;
    ASSERT_EQ(game->CreateChild(GAME_LAYER_PLAYER, player, 0), 0);
    auto* enemy = new Approacher(player);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ZAKO, enemy, 0), 0);
    Frame(); // both running from here

    Frame(30);
    // At each enemy BEGIN the gauge already follows where the enemy stood after the last
    // MAIN: the pass ran first in that frame.
    ASSERT_EQ(enemy->gauges.size(), 30u);
    for (size_t i = 1; i < enemy->gauges.size(); ++i) {
        EXPECT_EQ(enemy->gauges[i], enemy->targets[i]) << i;
        EXPECT_GE(enemy->gauges[i], enemy->gauges[i - 1]) << i;
    }
    EXPECT_LT(enemy->gauges[1], 512);
    EXPECT_EQ(enemy->gauges.back(), 0x800);
    EXPECT_EQ(player->GetStatus()->multiplier, 8);
    EXPECT_EQ(game->GetPlayState()->loopSoundFlags & 1, 1);

    // Frozen (the continue countdown): no pass, so the gauge stays where it was.
    game->PhaseWord() = Game::kPhaseFrozen;
    enemy->pos.y = -3000.0f;
    const int32_t held = player->GetStatus()->multiplierGauge;
    Frame(3);
    EXPECT_EQ(player->GetStatus()->multiplierGauge, held);
    game->PhaseWord() = Game::kPhasePlay;
    Frame();
    EXPECT_LT(player->GetStatus()->multiplierGauge, held);
}

} // namespace
