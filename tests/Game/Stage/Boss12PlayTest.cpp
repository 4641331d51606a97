// The stage boss on the data kit's folder from a boss-section start, led by a scripted
// barrier: it appears at 8100, fights, is pictured mid-volley beside a falling flower and
// swinging its chain, and stand-in shots through the collision pass break its three phases
// until the stage posts the stage result. Frames are kept as PNGs beside the test program.
#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Flower.h"
#include "Game/Boss/BossBarrier.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Boss/Boss12Fixture.h"
#include "tests/Game/Stage/StagePlayFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}

class Boss12PlayTest : public stagetest::StagePlayFixture {
protected:
    void SetUp() override {
        StagePlayFixture::SetUp();
        if (HasFatalFailure()) return;
        GpRestoreDeviceObjects();
        Printed().clear();
        SetDebugPrintfSink([](const char* s) { Printed().emplace_back(s); });
        game->GetPlayState()->talkScriptsOn = 0;
    }
    void TearDown() override {
        SetDebugPrintfSink(nullptr);
        StagePlayFixture::TearDown();
    }
    // The stage from its boss section up to the boss's fight.
    Boss12* ToTheFight() {
        game->GetPlayState()->stageCode = kStage1;
        game->SetSceneId(kRequestStage);
        stage = new Stage01;
        EXPECT_EQ(game->CreateChild(GAME_LAYER_STAGE, stage, 12), 0);
        WaitForLoads();
        Step(2);
        int32_t bossAt = -1;
        for (int32_t i = 0; i < 20000 && bossAt < 0; ++i) {
            Step();
            if (game->GetPlayState()->bossId == 1) bossAt = int32_t(Map().GetTime());
        }
        EXPECT_EQ(bossAt, 8100);
        Boss12* boss = Find();
        if (!boss) return nullptr;
        for (int32_t i = 0; i < 400 && boss->GetState() != Boss::kFight; ++i)
            Step();
        EXPECT_EQ(boss->GetState(), Boss::kFight);
        return boss;
    }
    Boss12* Find() {
        SList* children = stage ? stage->GetLayerList(0) : nullptr;
        for (SNode* n = children ? children->GetHead() : nullptr; n; n = n->GetNext())
            if (auto* b = dynamic_cast<Boss12*>(static_cast<SProc*>(n))) return b;
        return nullptr;
    }
    // The frame drawn with and without the body: pixels it changes near (x, y) and far.
    std::pair<int32_t, int32_t> BodyPixels(Boss12* boss, const char* name, Picture* with) {
        EXPECT_TRUE(Render(with));
        EXPECT_TRUE(with->Keep(name));
        Picture without;
        EXPECT_TRUE(RenderWithout(boss->GetModel()->GetRootFrame(), &without));
        const SVec4& at = *boss->GetPosition();
        int32_t near = 0, far = 0;
        for (float y = -318; y < 318; y += 2)
            for (float x = -238; x < 238; x += 2) {
                if (with->At(x, y) == without.At(x, y)) continue;
                const bool inside = std::fabs(x - at.x) < 110.0f && std::fabs(y - at.y) < 110.0f;
                (inside ? near : far) += 1;
            }
        return {near, far};
    }

    Stage01* stage = nullptr;
};

// Pink petals, or the flower's golden heart.
bool IsFlower(uint32_t c) {
    return (Red(c) > 150 && Blue(c) > 90 && Green(c) < 150) ||
           (Red(c) > 200 && Green(c) > 180 && Blue(c) < 140);
}

// The iron grey of the chain.
bool IsIron(uint32_t c) {
    return Red(c) > 60 && std::abs(int32_t(Red(c)) - int32_t(Blue(c))) < 40 &&
           std::abs(int32_t(Red(c)) - int32_t(Green(c))) < 40;
}

int32_t CountAround(const Picture& p, float cx, float cy, float r, bool (*is)(uint32_t)) {
    int32_t n = 0;
    for (float y = cy - r; y <= cy + r; y += 1.0f)
        for (float x = cx - r; x <= cx + r; x += 1.0f)
            n += is(p.At(x, y)) ? 1 : 0;
    return n;
}

TEST_F(Boss12PlayTest, TheBossShowsMidVolleyBesideAFallingFlowerAndSwingsItsChain) {
    if (!HasPictures()) GTEST_SKIP() << "no GL";
    // The barrier's shell and rings would cover the chain's pixels: it has pictures of its
    // own, so here a stand-in that draws nothing leads the boss into the fight.
    boss12test::ScriptedBarrier::Install();
    Boss12* boss = ToTheFight();
    ASSERT_NE(boss, nullptr);
    // Through the figure eight and the volleys to the first dash's flower.
    for (int32_t i = 0; i < 2000 && boss->LayerChildCount(Boss12::kLayerFlowers) == 0; ++i)
        Step();
    ASSERT_GT(boss->LayerChildCount(Boss12::kLayerFlowers), 0);
    Step(12);
    auto* flower = static_cast<Boss12::Flower*>(
        static_cast<SProc*>(boss->GetLayerList(Boss12::kLayerFlowers)->GetHead()));
    Picture volley;
    const auto [near, far] = BodyPixels(boss, "Boss12_flower.png", &volley);
    EXPECT_GT(near, 1500);
    EXPECT_LT(far, near / 5);
    // The flower below the boss, where it falls (drawn one frame behind its position).
    const SVec4 at = flower->Where();
    EXPECT_GT(CountAround(volley, at.x, at.y - 8.0f, 24.0f, IsFlower), 300);
    // The chain spun by hand (its pattern belongs to the second phase).
    Boss12Fx& fx = *boss->GetFx();
    fx.SetMode(Boss12Fx::kSpin);
    for (int32_t i = 0; i < 40; ++i) {
        fx.Update();
        Step();
    }
    Picture chain;
    fx.Update();
    ASSERT_TRUE(Render(&chain));
    EXPECT_TRUE(chain.Keep("Boss12_chain.png"));
    const SVec4 head = fx.GetLink(Boss12Fx::kHead).worldPos;
    const SVec4 mid = fx.GetLink(4).worldPos;
    EXPECT_GT(CountAround(chain, head.x, head.y, 30.0f, IsIron), 600);
    EXPECT_GT(CountAround(chain, mid.x, mid.y, 12.0f, IsIron), 80);
    fx.SetMode(Boss12Fx::kOff);
    Picture folded;
    ASSERT_TRUE(Render(&folded));
    EXPECT_LT(CountAround(folded, head.x, head.y, 30.0f, IsIron),
              CountAround(chain, head.x, head.y, 30.0f, IsIron) / 4);
}

TEST_F(Boss12PlayTest, StandInShotsBreakThreePhasesAndTheStagePostsItsResult) {
    Boss12* boss = ToTheFight();
    ASSERT_NE(boss, nullptr);
    // A shot that sits on the body: the pass tells the boss every frame.
    PlayerShotNode shot;
    SVec4 where = *boss->GetPosition();
    shot.Setup(1, &where.x, 16.0f, nullptr, 40, 1);
    std::vector<int32_t> phases;
    // The barrier's states as they change, while the boss lives.
    std::vector<int32_t> barrierStates;
    int32_t frames = 0;
    bool posted = false;
    for (; frames < 6000 && !posted; ++frames) {
        where = *boss->GetPosition();
        if (Find() == boss && (phases.empty() || phases.back() != boss->GetPhase()))
            phases.push_back(boss->GetPhase());
        if (Find() == boss && boss->GetBarrierCompanion()) {
            const int32_t s = boss->GetBarrierCompanion()->GetState();
            if (barrierStates.empty() || barrierStates.back() != s) barrierStates.push_back(s);
        }
        Step();
        for (const std::string& line : Printed())
            posted |= line.rfind("scene request 11/", 0) == 0;
        if (Find() != boss) shot.SetDisabled(1);
    }
    shot.Setup(-1, nullptr, 0.0f, nullptr, 0, 1);
    EXPECT_TRUE(posted);
    EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2}));
    // Two absorbed breaks, the last break, then the defeat sequence.
    std::vector<int32_t> breaks;
    for (int32_t s : barrierStates)
        if (s == BossBarrier::kAbsorbing || s == BossBarrier::kBreaking ||
            s == BossBarrier::kDefeat)
            breaks.push_back(s);
    EXPECT_EQ(breaks, (std::vector<int32_t>{3, 3, 4, 6}));
    EXPECT_EQ(Find(), nullptr); // the boss has ended
    EXPECT_EQ(game->GetPlayState()->bossState, Boss::kFinished);
}

} // namespace
