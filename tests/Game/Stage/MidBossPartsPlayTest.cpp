// The mid-boss's parts in stage play on the kit's data: the frames the body draws place
// the parts' circles, stand-in player shots on them flash, break and pay, and shots on the
// core empty the gauge's three phases, after which the finale ends the mid-boss and the
// stage goes on to its second half. Under a display the flash and the break are kept as
// pictures.
#include "Game/Boss/Boss11.h"
#include "Game/Boss/Boss11Part.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Core/LayerProjection.h"
#include "Game/Core/PlayerTable.h"
#include "Game/Stage/PlayerShotNode.h"
#include "tests/Game/Boss/Boss11Probe.h"
#include "tests/Game/Boss/BossBaseProbe.h"
#include "tests/Game/Boss/BossPartProbe.h"
#include "tests/Game/Stage/FieldPlayer.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <functional>
#include <memory>
#include <utility>

namespace stagetest {
namespace {

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

// Executes the frame's draw list where the graphic manager does: in the graphics layer's
// BEGIN, after DRAW has filled it and before the game's BEGIN runs the collision pass.
class ListRunner : public SProc {
public:
    explicit ListRunner(std::function<void()> run) : m_run(std::move(run)) {}
    void HandleBegin(int32_t) override {
        if (on) m_run();
    }
    bool on = false;

private:
    std::function<void()> m_run;
};

class MidBossPartsPlayTest : public StagePlayFixture {
protected:
    void SetUp() override {
        StagePlayFixture::SetUp();
        ASSERT_EQ(host.AddStatic(0, &runner, 0), 0);
    }
    // The mid-boss section: the body climbs in at 4100.
    Boss11* ToMidBoss() {
        game->GetPlayState()->stageCode = kStage1;
        game->SetSceneId(kRequestStage);
        stage = new Stage01;
        EXPECT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 10), 0);
        WaitForLoads();
        Step(2);
        for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
            SetPlayerFactory(f, &MakeFieldPlayer);
        player = JoinFieldPlayer(*game, 0, 0.0f, 250.0f);
        RunToMapTime(4101.0f);
        SList* children = stage->GetLayerList(0);
        for (SNode* n = children ? children->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* b = dynamic_cast<Boss11*>(static_cast<SProc*>(n))) return b;
        return nullptr;
    }
    // A frame whose draw list is also executed, as the graphic manager does: the body's
    // nodes record their world matrices there, and the parts' circles read them.
    void Drawn(int32_t n = 1) {
        runner.on = true;
        Step(n);
        runner.on = false;
    }
    // The field point under node n of the body.
    static SVec4 OnField(Boss11* boss, int32_t n) {
        const float* t = boss->GetNodeMatrix(n)->GetTranslation();
        const SVec4 world(t[0], t[1], t[2], 1.0f);
        SVec4 p(0.0f, 0.0f, 0.0f, 1.0f);
        ProjectPerspective(kPrioModelClear, &world, &p);
        return p;
    }
    // A shot of the player's over node n, in the player shots' group from here on.
    std::unique_ptr<PlayerShotNode> ShotAt(Boss11* boss, int32_t n, int32_t power) {
        auto shot = std::make_unique<PlayerShotNode>();
        spot = OnField(boss, n);
        shot->Setup(1, &spot.x, 6.0f, nullptr, static_cast<uint32_t>(power), 1);
        shot->SetShooter(player);
        return shot;
    }
    static int32_t Brightness(uint32_t c) { return Red(c) + Green(c) + Blue(c); }
    // Pixels around p that grew brighter by more than 60 levels from a to b.
    static int32_t Brightened(const Picture& a, const Picture& b, const SVec4& p, float r) {
        int32_t n = 0;
        for (float y = p.y - r; y <= p.y + r; y += 1.0f)
            for (float x = p.x - r; x <= p.x + r; x += 1.0f)
                n += Brightness(b.At(x, y)) > Brightness(a.At(x, y)) + 60 ? 1 : 0;
        return n;
    }

    ListRunner runner{[this] {
        plat::Device* d = Device();
        d->BeginScene();
        list.Execute();
        d->EndScene();
    }};
    Stage01* stage = nullptr;
    FieldPlayer* player = nullptr;
    SVec4 spot{0, 0, 0, 1};
};

TEST_F(MidBossPartsPlayTest, ShotsFlashAndBreakThePartsAndEmptyTheGaugeUntilTheStageGoesOn) {
    Boss11* boss = ToMidBoss();
    ASSERT_NE(boss, nullptr);
    PlayState& ps = *game->GetPlayState();
    // Through the entrance and the descent into the hover, where each side's turret wakes.
    for (int32_t i = 0; i < 1000 && Boss11Probe(*boss).GetPattern() != 1; ++i)
        Drawn();
    ASSERT_EQ(boss->GetState(), Boss::kFight);
    ASSERT_EQ(Boss11Probe(*boss).GetPattern(), 1);
    Drawn(30);
    Boss11Part* spreader = boss->GetPart(5);
    EXPECT_EQ(boss->GetPart(3)->GetState(), Boss11Part::kActive) << "the turrets first";
    // The spreaders' guns sit at the wings, left and right of the body.
    const SVec4 left = OnField(boss, 13), right = OnField(boss, 14);
    EXPECT_LT(left.x, Boss11Probe(*boss).GetPos().x - 40.0f);
    EXPECT_GT(right.x, Boss11Probe(*boss).GetPos().x + 40.0f);

    if (HasPictures()) {
        // The same frame twice, the second time with the left gun's hit flash on.
        Step();
        Picture plain, flashed;
        ASSERT_TRUE(Redraw(&plain));
        spreader->Flash(nullptr);
        ASSERT_TRUE(Redraw(&flashed));
        EXPECT_TRUE(plain.Keep("MidBossParts_plain.png"));
        EXPECT_TRUE(flashed.Keep("MidBossParts_flash.png"));
        EXPECT_GT(Brightened(plain, flashed, left, 12.0f), 60) << "the flashed gun";
        EXPECT_EQ(Brightened(plain, flashed, right, 12.0f), 0) << "the other gun";
    }

    // A shot on the left gun, dormant still: it takes 400 hit points, then breaks and
    // pays the player.
    const uint32_t score = game->GetPlayRecord(0)->score;
    {
        auto shot = ShotAt(boss, 28, 40);
        for (int32_t i = 0; i < 60 && spreader->GetState() < Boss11Part::kBreaking; ++i) {
            spot = OnField(boss, 28);
            Drawn();
        }
    }
    EXPECT_EQ(spreader->GetState(), Boss11Part::kBroken);
    EXPECT_GT(game->GetPlayRecord(0)->score, score);
    EXPECT_EQ(BossPartProbe(*boss->GetPart(0)).GetCircleCount(), 8)
        << "a spreader gives the core nothing";
    EXPECT_EQ(boss->GetPart(6)->GetState(), Boss11Part::kDormant) << "the other untouched";
    Drawn(6);
    if (HasPictures()) {
        Picture blast;
        ASSERT_TRUE(Render(&blast));
        EXPECT_TRUE(blast.Keep("MidBossParts_break.png"));
        // Fire and smoke where the gun was.
        const SVec4 at = OnField(boss, 28);
        int32_t warm = 0;
        for (float y = at.y - 30; y <= at.y + 30; y += 2)
            for (float x = at.x - 30; x <= at.x + 30; x += 2) {
                const uint32_t c = blast.At(x, y);
                warm += Red(c) > 180 && Red(c) > Blue(c) + 40 ? 1 : 0;
            }
        EXPECT_GT(warm, 20);
    }

    // Shots on the core: three phases and the gauge is empty.
    {
        auto shot = ShotAt(boss, 33, 50);
        for (int32_t i = 0; i < 3000 && boss->GetState() != Boss::kDestruction; ++i) {
            spot = OnField(boss, 33);
            Drawn();
        }
    }
    ASSERT_EQ(boss->GetState(), Boss::kDestruction);
    EXPECT_EQ(Boss11Probe(*boss).GetBreakCount(), 3);
    EXPECT_TRUE(BossBaseProbe(*boss).IsDefeated());
    EXPECT_EQ(boss->GetPhaseIndex(), -1);
    // The finale ends the mid-boss, and the stage goes on to its second half.
    for (int32_t i = 0; i < 3000 && ps.bossState != Boss::kFinished; ++i)
        Drawn();
    EXPECT_EQ(ps.bossState, Boss::kFinished);
    Drawn(3);
    EXPECT_EQ(stage->GetPhase(), 5);
}

} // namespace
} // namespace stagetest
