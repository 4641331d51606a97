// The stage boss on the data kit's folder from a boss-section start, led by a scripted
// barrier: it appears at 8100 and fights; it is pictured mid-volley beside a falling
// flower, swinging its chain, in its garden, bursting its thrown chain and circling in its
// hearts of bullets; and stand-in shots through the collision pass break each of its three
// phases once its patterns have run, until the stage posts the stage result. Frames are
// kept as PNGs beside the test program.
#include "Game/Boss/Boss12.h"
#include "Game/Boss/Boss12Flower.h"
#include "Game/Boss/BossBarrier.h"
#include "Game/Stage/EShot.h"
#include "Game/Stage/EShotMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageResidents.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Game/Boss/Boss12Fixture.h"
#include "tests/Game/Boss/Boss12FxProbe.h"
#include "tests/Game/Boss/Boss12Probe.h"
#include "tests/Game/Boss/BossBarrierProbe.h"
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
    // A shot on the body strong enough to empty the phase, until the break.
    void BreakPhase(Boss12* boss) {
        PlayerShotNode shot;
        SVec4 where = *boss->GetPosition();
        shot.Setup(1, &where.x, 16.0f, nullptr, uint32_t(boss->GetHp() + 1), 1);
        for (int32_t i = 0; i < 10 && boss->GetState() == Boss::kFight; ++i) {
            where = *boss->GetPosition();
            Step();
        }
        shot.Setup(-1, nullptr, 0.0f, nullptr, 0, 1);
        EXPECT_EQ(boss->GetState(), Boss::kBreak);
    }
    // Frames until the boss fights its next phase.
    void ToPhase(Boss12* boss, int32_t phase) {
        for (int32_t i = 0; i < 400 && !(boss->GetState() == Boss::kFight &&
                                         Boss12Probe(*boss).GetPhase() == phase);
             ++i)
            Step();
        EXPECT_EQ(Boss12Probe(*boss).GetPhase(), phase);
        EXPECT_EQ(boss->GetState(), Boss::kFight);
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
        EXPECT_TRUE(RenderWithout(Boss12Probe(*boss).GetModel()->GetRootFrame(), &without));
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

// The iron grey of the chain, not the meadow's dull green nor the boss's dark red.
bool IsIron(uint32_t c) {
    return Red(c) > 70 && std::abs(int32_t(Red(c)) - int32_t(Blue(c))) < 30 &&
           std::abs(int32_t(Red(c)) - int32_t(Green(c))) < 25;
}

// A bullet's sprite on the dark field.
bool IsShotLit(uint32_t c) {
    return Red(c) + Green(c) + Blue(c) > 300;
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
    Boss12Fx& fx = *Boss12Probe(*boss).GetFx();
    fx.SetMode(Boss12Fx::kSpin);
    for (int32_t i = 0; i < 40; ++i) {
        fx.Update();
        Step();
    }
    Picture chain;
    fx.Update();
    ASSERT_TRUE(Render(&chain));
    EXPECT_TRUE(chain.Keep("Boss12_chain.png"));
    const SVec4 head = Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).worldPos;
    const SVec4 mid = Boss12FxProbe(fx).GetLink(4).worldPos;
    EXPECT_GT(CountAround(chain, head.x, head.y, 30.0f, IsIron), 600);
    EXPECT_GT(CountAround(chain, mid.x, mid.y, 12.0f, IsIron), 80);
    fx.SetMode(Boss12Fx::kOff);
    Picture folded;
    ASSERT_TRUE(Render(&folded));
    EXPECT_LT(CountAround(folded, head.x, head.y, 30.0f, IsIron),
              CountAround(chain, head.x, head.y, 30.0f, IsIron) / 4);
}

TEST_F(Boss12PlayTest, TheLaterPhasesShowTheGardenAChainBurstAndAHeartSpiral) {
    if (!HasPictures()) GTEST_SKIP() << "no GL";
    boss12test::ScriptedBarrier::Install();
    Boss12* boss = ToTheFight();
    ASSERT_NE(boss, nullptr);
    BreakPhase(boss);
    ToPhase(boss, 1);
    // The garden planted and swaying round the risen boss.
    for (int32_t i = 0; i < 600 && !(Boss12Probe(*boss).GetStep() == 2 &&
                                     Boss12Probe(*boss).GetPatternFrame() == 90);
         ++i)
        Step();
    ASSERT_EQ(Boss12Probe(*boss).GetPattern(), 3);
    std::vector<SVec4> flowers;
    for (SNode* n = boss->GetLayerList(Boss12::kLayerFlowers)->GetHead(); n; n = n->GetNext())
        flowers.push_back(static_cast<Boss12::Flower*>(static_cast<SProc*>(n))->Where());
    ASSERT_EQ(flowers.size(), 6u);
    Picture garden;
    ASSERT_TRUE(Render(&garden));
    EXPECT_TRUE(garden.Keep("Boss12_garden.png"));
    for (const SVec4& at : flowers)
        EXPECT_GT(CountAround(garden, at.x, at.y, 24.0f, IsFlower), 300) << at.x;
    // The chain thrown and bursting at the field's inset edge.
    boss->KillLayer(Boss12::kLayerFlowers, 1);
    boss->SetPattern(4);
    Boss12Fx& fx = *Boss12Probe(*boss).GetFx();
    for (int32_t i = 0; i < 1200 && !(Boss12FxProbe(fx).GetMode() == Boss12Fx::kThrow &&
                                      Boss12FxProbe(fx).GetSubStep() == 1 &&
                                      Boss12FxProbe(fx).GetFlashCountdown() == 2);
         ++i)
        Step();
    ASSERT_EQ(Boss12FxProbe(fx).GetFlashCountdown(), 2);
    Picture burst;
    ASSERT_TRUE(Render(&burst));
    EXPECT_TRUE(burst.Keep("Boss12_chain_burst.png"));
    const SVec4 head = Boss12FxProbe(fx).GetLink(Boss12Fx::kHead).worldPos;
    const SVec4 mid = Boss12FxProbe(fx).GetLink(4).worldPos;
    EXPECT_GT(CountAround(burst, head.x, head.y, 30.0f, IsIron), 500);
    EXPECT_GT(CountAround(burst, mid.x, mid.y, 12.0f, IsIron), 60);
    // Far from the boss: the head reached the inset edge.
    const SVec4& body = *boss->GetPosition();
    EXPECT_GT(std::hypot(head.x - body.x, head.y - body.y), 150.0f);
    // The last phase: hearts of bullets grow round the circling boss.
    BreakPhase(boss);
    ToPhase(boss, 2);
    ASSERT_EQ(Boss12Probe(*boss).GetPattern(), 5);
    for (int32_t i = 0; i < 600 && Boss12Probe(*boss).GetRepeat() < 120; ++i)
        Step();
    Picture spiral;
    ASSERT_TRUE(Render(&spiral));
    EXPECT_TRUE(spiral.Keep("Boss12_spiral.png"));
    int32_t shots = 0, lit = 0;
    GetEShotMan()->Shots().ForEach([&](EShot* e) {
        if (std::fabs(e->position.x) > 230.0f || std::fabs(e->position.y) > 310.0f) return;
        ++shots;
        lit += IsShotLit(spiral.At(e->position.x, e->position.y)) ? 1 : 0;
    });
    EXPECT_GT(shots, 60);
    EXPECT_GT(lit, shots * 3 / 4);
}

TEST_F(Boss12PlayTest, StandInShotsBreakThreePhasesAndTheStagePostsItsResult) {
    Boss12* boss = ToTheFight();
    ASSERT_NE(boss, nullptr);
    // A shot that sits on the body: the pass tells the boss every frame. It fires only once
    // the phase has shown its patterns: 0, 1, 2; then 3, 4, 1; then a while of 5.
    PlayerShotNode shot;
    SVec4 where = *boss->GetPosition();
    shot.Setup(1, &where.x, 16.0f, nullptr, 40, 1);
    std::vector<int32_t> phases;
    std::vector<std::vector<int32_t>> patterns(3);
    // The barrier's states as they change, while the boss lives.
    std::vector<int32_t> barrierStates;
    int32_t frames = 0;
    bool posted = false;
    for (; frames < 12000 && !posted; ++frames) {
        where = *boss->GetPosition();
        const bool alive = Find() == boss;
        if (alive && (phases.empty() || phases.back() != Boss12Probe(*boss).GetPhase()))
            phases.push_back(Boss12Probe(*boss).GetPhase());
        if (alive && boss->GetState() == Boss::kFight) {
            std::vector<int32_t>& seen = patterns[size_t(Boss12Probe(*boss).GetPhase())];
            if (seen.empty() || seen.back() != Boss12Probe(*boss).GetPattern())
                seen.push_back(Boss12Probe(*boss).GetPattern());
            const bool shown = Boss12Probe(*boss).GetPhase() == 2
                                   ? Boss12Probe(*boss).GetRepeat() > 200
                                   : seen.size() >= 3;
            shot.SetDisabled(shown ? 0 : 1);
        }
        if (alive && boss->GetBarrierCompanion()) {
            const int32_t s = BossBarrierProbe(*boss->GetBarrierCompanion()).GetState();
            if (barrierStates.empty() || barrierStates.back() != s) barrierStates.push_back(s);
        }
        Step();
        for (const std::string& line : Printed())
            posted |= line.rfind("scene request 11/", 0) == 0;
        if (Find() != boss) shot.SetDisabled(1);
    }
    EXPECT_EQ(patterns[0], (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(patterns[1], (std::vector<int32_t>{3, 4, 1}));
    EXPECT_EQ(patterns[2], (std::vector<int32_t>{5}));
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
