// The character-select demonstrations of VARO, ZALINE and OSPEL, driven as the select
// screen drives them (state 9, then a pose a frame later) and read back frame by frame:
// the presses and attack-mode changes each timeline writes, the options OSPEL turns, the
// shots a rest removes and the one target VARO and ZALINE keep on screen.
#include "Game/Player/SelectDemo.h"
#include "Game/Player/POspel.h"
#include "Game/Player/PZaline.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"
#include "tests/Game/Player/POspelProbe.h"
#include "tests/Game/Player/PVaroProbe.h"
#include "tests/Game/Player/VaroFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace playertest;
using namespace varotest;

namespace {

constexpr int32_t kZaline = 4, kOspel = 16;

// What a demonstration did, by the frame of its timeline (0 = the first frame after the
// frame that started it).
struct DemoRun {
    std::vector<int32_t> presses;
    std::vector<std::pair<int32_t, int32_t>> modes; // (frame, attack mode) on each change
};

class SelectDemoTest : public VaroFixture {
protected:
    void SetUp() override {
        VaroFixture::SetUp();
        SetBombFactory(0, &MakeLoggingBomb);
        ASSERT_TRUE(Resident<ObjPool<Zako>>().Build());
        SizeEmitterAndZakoPools();
        for (int32_t f : {kZaline, kZaline + 1, kOspel, kOspel + 1}) {
            SetPlayerFactory(f, f < kOspel ? &MakePZaline : &CreatePOspel);
            SetVelnoFactory(f, &MakeTestVelno);
        }
        SetBombFactory(2, &MakeTestBomb);
        MdlZaline = MdlOspel = &m_model;
        PlayerParam* params = game->GetParamBlock()->player;
        // Slow enough to stay on the field for a while.
        shots.SetShotParams(0, 4, 6, 25, 40);
        params[2] = params[8] = params[0];
    }
    void TearDown() override {
        VaroFixture::TearDown();
        MdlZaline = MdlOspel = nullptr;
        Resident<ObjPool<Zako>>().Drop();
    }

    // The character of a factory index on the select screen at (x, 0), in state 9 with no
    // pose yet, as the screen leaves it before it asks for one.
    template <class T> T* Preview(int32_t factory, float x = 0.0f, int32_t variant = 0) {
        game->CreatePlayer(factory & 1, factory, (factory & ~1) + variant, factory / 2);
        auto* p = dynamic_cast<T*>(game->GetPlayer(factory & 1));
        EXPECT_NE(p, nullptr);
        host.RunFrames(1);
        Pos(p)[0] = x;
        Pos(p)[1] = 0.0f;
        p->SetState(PlayerStatus::kSelectDemo, 0);
        return p;
    }
    // Asks for a pose, runs the frame that starts it, then n frames of its timeline.
    DemoRun Run(Player* p, int32_t pose, int32_t n) {
        p->SetSelectPose(pose);
        Step();
        DemoRun run;
        int32_t mode = p->GetAttackMode();
        for (int32_t f = 0; f < n; ++f) {
            Step();
            if (p->GetInput()->shot == 0) run.presses.push_back(f);
            if (p->GetAttackMode() != mode) run.modes.emplace_back(f, mode = p->GetAttackMode());
        }
        return run;
    }
    // The targets of that name in the Game's zako layer: all of them, or those that run.
    int32_t Targets(const char* name, bool runningOnly = false) {
        int32_t n = 0;
        for (SProc* s = game->FindFirstInLayer(name, GAME_LAYER_ZAKO); s; s = game->FindNext(name))
            n += !runningOnly || s->GetState() == SProc::STATE_RUNNING;
        return n;
    }
    int32_t LiveTargets(const char* name) { return Targets(name, true); }
    const SVec4* TargetPos(const char* name) {
        auto* zako = dynamic_cast<Zako*>(game->FindFirstInLayer(name, GAME_LAYER_ZAKO));
        return zako ? zako->GetPosF() : nullptr;
    }
    int32_t ShotsOfSide(int32_t side) {
        int32_t n = 0;
        for (PShot* s : shots.Shots())
            n += (s->GetOwner()->GetStatus()->factoryIndex & 1) == side;
        return n;
    }
};

std::vector<int32_t> Every(int32_t step, int32_t first, int32_t last) {
    std::vector<int32_t> out;
    for (int32_t f = first; f <= last; f += step)
        out.push_back(f);
    return out;
}

// Each segment's last frame reaches the next key's value, so the last frame of the shot
// segment (value 150, or 120) is a press too.
TEST_F(SelectDemoTest, TheShotDemonstrationsPressOnTheirTimelinesFrames) {
    struct Case {
        int32_t factory;
        int32_t frames;
        std::vector<int32_t> presses;
    };
    const auto loop2 = [](std::vector<int32_t> once, int32_t length) {
        const size_t n = once.size();
        for (size_t i = 0; i < n; ++i)
            once.push_back(once[i] + length);
        return once;
    };
    std::vector<int32_t> varo = Every(10, 60, 140), ospel = Every(12, 60, 108);
    varo.push_back(149);
    ospel.push_back(119);
    std::vector<int32_t> zaline = Every(10, 60, 110);
    zaline.push_back(119);
    const Case cases[] = {
        {0, 300, loop2(varo, 150)},
        {kZaline, 240, loop2(zaline, 120)},
        {kOspel, 240, loop2(ospel, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factory " + std::to_string(c.factory));
        Player* p = Preview<Player>(c.factory);
        const DemoRun run = Run(p, 1, c.frames);
        EXPECT_EQ(run.presses, c.presses);
        EXPECT_TRUE(run.modes.empty());
        EXPECT_TRUE(p->IsVisible());
        EXPECT_GT(shots.Shots().size(), 0u);
        game->KillPlayer(0);
        host.RunFrames(2);
    }
}

TEST_F(SelectDemoTest, TheFamiliarDemonstrationsCallAndReleaseTheFamiliarOnTheirFrames) {
    struct Case {
        int32_t factory, pose, frames;
        std::vector<std::pair<int32_t, int32_t>> modes;
    };
    const int32_t on = Player::kVelnoAttack, off = Player::kShooting;
    const Case cases[] = {
        {0, 2, 300, {{59, on}, {149, off}, {209, on}, {299, off}}},
        {0, 3, 160, {{19, on}, {129, off}}},
        {kZaline, 2, 440, {{29, on}, {219, off}, {249, on}, {439, off}}},
        {kZaline, 3, 180, {{59, on}, {179, off}}},
        {kOspel, 2, 240, {{59, on}, {239, off}}},
        {kOspel, 3, 210, {{59, on}, {209, off}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factory " + std::to_string(c.factory) + " pose " + std::to_string(c.pose));
        Player* p = Preview<Player>(c.factory);
        Log().clear();
        const DemoRun run = Run(p, c.pose, c.frames);
        EXPECT_EQ(run.modes, c.modes);
        // VARO and ZALINE send the familiar out once a loop; OSPEL's options order it on.
        if (c.factory != kOspel) {
            EXPECT_EQ(Count("velno 1"), int32_t(c.modes.size() / 2));
        }
        game->KillPlayer(0);
        host.RunFrames(2);
    }
}

TEST_F(SelectDemoTest, VarosMovingDemonstrationFliesUpAndBackDown) {
    PVaro* p = Preview<PVaro>(0, 40.0f);
    p->SetSelectPose(3);
    Step();
    std::vector<float> y;
    for (int32_t f = 0; f < 160; ++f) {
        Step();
        y.push_back(Pos(p)[1]);
    }
    // 19 frames up at the normal speed (5 units), 60 in place, 19 down, then still.
    EXPECT_FLOAT_EQ(y[18], -19 * 5.0f);
    EXPECT_FLOAT_EQ(y[79], -19 * 5.0f);
    EXPECT_FLOAT_EQ(y[98], 0.0f);
    EXPECT_FLOAT_EQ(y[159], 0.0f);
    EXPECT_FLOAT_EQ(Pos(p)[0], 40.0f);
}

// The turn between two angles in turns, the shorter way round.
float Gap(float a, float b) {
    const float d = std::fabs(std::remainder(a - b, 1.0f));
    return d;
}

TEST_F(SelectDemoTest, OspelTurnsHerOptionsRoundTheFourDirectionsWithoutMoving) {
    // The second variant lines her options up a quarter turn back along the flight.
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        POspel* p = Preview<POspel>(kOspel, -60.0f, variant);
        p->SetSelectPose(3);
        Step();
        const float back = variant ? -0.25f : 0.0f;
        const std::vector<std::pair<int32_t, float>> expected = {
            {6, 0.0f + back}, {8, 0.75f + back}, {4, 0.5f + back}, {2, 0.25f + back}};
        std::vector<std::pair<int32_t, float>> turns;
        for (int32_t f = 0; f < 210; ++f) {
            Step();
            // The last frame but one of segments 2 to 5 (right, up, left, down).
            if (f == 118 || f == 148 || f == 178 || f == 208) {
                turns.emplace_back(p->GetDirectionCode(), POspelProbe(*p).GetTargetAngle());
                if (variant == 1) {
                    EXPECT_LT(Gap(p->GetCurrentAngle(), POspelProbe(*p).GetTargetAngle()), 0.01f)
                        << f;
                }
            }
            EXPECT_FLOAT_EQ(Pos(p)[0], -60.0f);
            EXPECT_FLOAT_EQ(Pos(p)[1], 0.0f);
        }
        EXPECT_EQ(turns, expected);
        game->KillPlayer(0);
        host.RunFrames(2);
    }
}

TEST_F(SelectDemoTest, ThePoseAskedForAgainRunsOnAndAPoseBeforeTheStateOnlyStarts) {
    PVaro* p = Preview<PVaro>(0);
    Run(p, 1, 100);
    KeyCurve& curve = p->GetSelectPoseRecord()->curve;
    const float t = curve.GetTime();
    p->SetSelectPose(1);
    Step();
    EXPECT_FLOAT_EQ(curve.GetTime(), t + 1.0f);
    EXPECT_EQ(p->GetSelectPoseRecord()->running, 1);

    // A pose asked for before the state: its entry shows him, then nothing steps.
    game->KillPlayer(0);
    host.RunFrames(2);
    game->CreatePlayer(0, 0, 0, 0);
    auto* q = static_cast<PVaro*>(game->GetPlayer(0));
    host.RunFrames(1);
    q->SetSelectPose(1);
    q->SetState(PlayerStatus::kSelectDemo, 0);
    EXPECT_TRUE(q->IsVisible());
    EXPECT_EQ(q->GetSelectPose(), 0);
    int32_t presses = 0;
    for (int32_t f = 0; f < 200; ++f) {
        Step();
        presses += q->GetInput()->shot == 0;
    }
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(q->GetSelectPoseRecord()->curve.GetTime(), 0.0f);
}

TEST_F(SelectDemoTest, RestRemovesTheSidesShotsAndLeavesTheModelAsItWas) {
    for (int32_t factory : {0, kZaline, kOspel}) {
        SCOPED_TRACE("factory " + std::to_string(factory));
        Player* p = Preview<Player>(factory);
        // Hidden before any pose: rest keeps him hidden.
        Run(p, 4, 2);
        EXPECT_FALSE(p->IsVisible());
        Run(p, 1, 70);
        ASSERT_GT(ShotsOfSide(0), 0);
        Log().clear();
        Run(p, 4, 1);
        EXPECT_EQ(ShotsOfSide(0), 0);
        EXPECT_TRUE(p->IsVisible());
        // Rest has no step: the timeline stands.
        const float t = p->GetSelectPoseRecord()->curve.GetTime();
        Step(10);
        EXPECT_FLOAT_EQ(p->GetSelectPoseRecord()->curve.GetTime(), t);
        game->KillPlayer(0);
        host.RunFrames(2);
    }
}

TEST_F(SelectDemoTest, OneTargetAtATimeEachEndedQuietlyByTheNextMode) {
    PVaro* p = Preview<PVaro>(0, 30.0f);
    Run(p, 1, 5);
    // Without a target there is nothing to end.
    EXPECT_EQ(PVaroProbe(*p).GetDemoTarget(), nullptr);
    EXPECT_EQ(Targets("VaroEnemy"), 0);
    Run(p, 2, 5);
    ASSERT_EQ(LiveTargets("VaroEnemy"), 1);
    ASSERT_NE(TargetPos("VaroEnemy"), nullptr);
    EXPECT_FLOAT_EQ(TargetPos("VaroEnemy")->x, 30.0f);
    EXPECT_FLOAT_EQ(TargetPos("VaroEnemy")->y, -220.0f);
    auto* target = dynamic_cast<Zako*>(game->FindFirstInLayer("VaroEnemy", GAME_LAYER_ZAKO));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetDef(), DemoTargetDef());
    Log().clear();
    Run(p, 3, 5);
    EXPECT_NE(PVaroProbe(*p).GetDemoTarget(), target);
    EXPECT_EQ(PVaroProbe(*p).GetDemoTarget(), game->FindFirstInLayer("VaroEnemy", GAME_LAYER_ZAKO));
    EXPECT_EQ(Targets("VaroEnemy"), 1);
    EXPECT_EQ(LiveTargets("VaroEnemy"), 1);
    // Ended without its explosion and its sound.
    for (const std::string& line : Log())
        EXPECT_NE(line.rfind("se ", 0), 0u) << line;
    Run(p, 4, 5);
    EXPECT_EQ(Targets("VaroEnemy"), 0);
    Run(p, 3, 5);
    EXPECT_EQ(LiveTargets("VaroEnemy"), 1);
    // His end takes his target with him.
    game->KillPlayer(0);
    host.RunFrames(2);
    EXPECT_EQ(Targets("VaroEnemy"), 0);

    PZaline* z = Preview<PZaline>(kZaline, -50.0f);
    Run(z, 1, 5);
    ASSERT_EQ(LiveTargets("ZalineEnemy"), 1);
    EXPECT_FLOAT_EQ(TargetPos("ZalineEnemy")->x, -50.0f);
    EXPECT_FLOAT_EQ(TargetPos("ZalineEnemy")->y, -200.0f);
    Run(z, 2, 5);
    EXPECT_EQ(Targets("ZalineEnemy"), 0);
    Run(z, 1, 5);
    Run(z, 4, 1);
    Run(z, 1, 5);
    EXPECT_EQ(Targets("ZalineEnemy"), 1);
    EXPECT_EQ(LiveTargets("ZalineEnemy"), 1);
}

} // namespace
