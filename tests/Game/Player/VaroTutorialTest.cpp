// VARO's how-to-play lessons, driven as the screen drives them: state 10, then one lesson
// after the other, read back frame by frame from his input block, attack mode and the
// button icons he reports.
#include "Game/Core/GamePhase.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Player/PVaroProbe.h"
#include "tests/Game/Player/PlayerProbe.h"
#include "tests/Game/Player/VaroFixture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace playertest;
using namespace varotest;

namespace {

// Frames first..last.
std::vector<int32_t> Span(int32_t first, int32_t last) {
    std::vector<int32_t> out;
    for (int32_t f = first; f <= last; ++f)
        out.push_back(f);
    return out;
}

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> out;
    for (const std::vector<int32_t>& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// What a lesson did, by its frame (1 = the first frame after it was picked).
struct LessonRun {
    std::vector<int32_t> presses;                   // a fresh shot press written
    std::vector<int32_t> shotShown;                 // the shot icon lit
    std::vector<int32_t> holds;                     // the shot held
    std::vector<std::pair<int32_t, int32_t>> modes; // (frame, attack mode) on each change
};

class VaroTutorialTest : public VaroFixture {
protected:
    void SetUp() override {
        VaroFixture::SetUp();
        SetBombFactory(0, &MakeLoggingBomb);
    }
    // VARO in state 10, as the screen leaves him before its first lesson.
    PVaro* Tutor() {
        game->CreatePlayer(0, 0, 0, 0);
        auto* p = static_cast<PVaro*>(game->GetPlayer(0));
        host.RunFrames(1);
        p->SetState(PlayerStatus::kTutorial, 0);
        return p;
    }
    LessonRun Run(PVaro* p, int32_t lesson, int32_t frames) {
        p->SetTutorialState(lesson);
        LessonRun run;
        int32_t mode = p->GetAttackMode();
        for (int32_t f = 1; f <= frames; ++f) {
            Step();
            const PlayerInput& in = *p->GetInput();
            if (in.shot == 0) run.presses.push_back(f);
            if (in.shotHeld) run.holds.push_back(f);
            if (p->GetButtonShown(0)) run.shotShown.push_back(f);
            if (p->GetAttackMode() != mode) run.modes.emplace_back(f, mode = p->GetAttackMode());
        }
        return run;
    }
};

TEST_F(VaroTutorialTest, TheEntryHidesHimAtHisPlaceAndTheFirstLessonShowsHim) {
    PVaro* p = Tutor();
    EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kTutorial);
    EXPECT_FALSE(p->IsVisible());
    EXPECT_FLOAT_EQ(Pos(p)[0], 120.0f);
    EXPECT_FLOAT_EQ(Pos(p)[1], 100.0f);
    EXPECT_EQ(PVaroProbe(*p).GetTutorialState(), 0);
    EXPECT_EQ(p->GetGuideVariant(), 0);
    EXPECT_EQ(p->GetButtonShown(0), 0);
    EXPECT_EQ(p->GetButtonShown(1), 0);
    // Until the screen picks a lesson the state's step waits with the counter of state 0.
    p->SetTutorialState(0);
    EXPECT_TRUE(p->IsVisible());
    EXPECT_EQ(PVaroProbe(*p).GetTutorialStep(), -1);
    // Indexes other than the two buttons are never lit.
    EXPECT_EQ(p->GetButtonShown(2), 0);
    EXPECT_EQ(p->GetButtonShown(-1), 0);
}

// The press frames and attack-mode changes of every lesson with a script of presses.
TEST_F(VaroTutorialTest, EachLessonPressesAndCallsTheFamiliarOnItsFrames) {
    struct Case {
        int32_t lesson;
        int32_t frames;
        std::vector<int32_t> presses;
        std::vector<std::pair<int32_t, int32_t>> modes;
    };
    const Case cases[] = {
        // 60 frames of waiting, then the volleys, the familiar from counter 149 for 60
        // frames, and one pass only.
        {0,
         600,
         Join({Span(104, 109), Span(154, 159), Span(204, 209)}),
         {{209, Player::kVelnoAttack}, {269, Player::kShooting}}},
        {2, 300, Join({Span(50, 55), Span(80, 85), Span(230, 235), Span(270, 275)}), {}},
        {3, 150, Join({Span(44, 49), Span(94, 99), Span(144, 149)}), {}},
        // Two passes: the second counts from the first one's release at 150.
        {4,
         450,
         Join({Span(1, 5), Span(240, 245)}),
         {{5, Player::kVelnoAttack},
          {150, Player::kShooting},
          {245, Player::kVelnoAttack},
          {410, Player::kShooting}}},
        // The second step starts on counter 127 and counts from 0 again.
        {6,
         400,
         Join({Span(60, 65), Span(120, 125), Span(181, 186)}),
         {{186, Player::kVelnoAttack}, {367, Player::kShooting}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lesson " + std::to_string(c.lesson));
        PVaro* p = Tutor();
        const LessonRun run = Run(p, c.lesson, c.frames);
        EXPECT_EQ(run.presses, c.presses);
        EXPECT_EQ(run.modes, c.modes);
        game->KillPlayer(0);
        host.RunFrames(1);
    }
}

TEST_F(VaroTutorialTest, TheVolleyLessonLightsTheShotIconOnItsPressFramesOnly) {
    PVaro* p = Tutor();
    const LessonRun run = Run(p, 3, 200);
    EXPECT_EQ(run.shotShown, Join({Span(44, 49), Span(94, 99), Span(144, 149), Span(194, 199)}));
    EXPECT_EQ(run.shotShown, run.presses);
    EXPECT_EQ(p->GetGuideVariant(), 0);
}

TEST_F(VaroTutorialTest, TheFirstLessonPlaysOnceAndAHoldLastsItsFrame) {
    PVaro* p = Tutor();
    Log().clear();
    const LessonRun run = Run(p, 0, 700);
    // The familiar's step holds the shot on its first frame only.
    EXPECT_EQ(run.holds, std::vector<int32_t>{210});
    EXPECT_EQ(Count("velno 1"), 1);
    EXPECT_EQ(Count("velno 3"), 1);
    // The icon stays lit through the familiar's 59 frames.
    EXPECT_EQ(run.shotShown,
              Join({Span(104, 109), Span(154, 159), Span(204, 209), Span(210, 268)}));
    // The pass count starts at 0 and the lesson restarts only at 2: it rests after one.
    EXPECT_EQ(PVaroProbe(*p).GetTutorialRepeats(), 1);
    EXPECT_EQ(PVaroProbe(*p).GetTutorialStep(), 3);
}

TEST_F(VaroTutorialTest, TheBombLessonFiresWithoutSpendingOrCountingABomb) {
    PVaro* p = Tutor();
    const int32_t stock = p->GetStatus()->stock;
    Log().clear();
    std::vector<int32_t> bombShown;
    p->SetTutorialState(1);
    EXPECT_EQ(p->GetGuideVariant(), 1);
    EXPECT_EQ(Count("velno 4"), 1);
    for (int32_t f = 1; f <= 150; ++f) {
        Step();
        if (p->GetButtonShown(1)) bombShown.push_back(f);
        if (f == 89) {
            EXPECT_EQ(Count("bomb mode 1"), 0);
        }
    }
    EXPECT_EQ(Count("bomb mode 1"), 1);
    EXPECT_EQ(p->GetAttackMode(), Player::kBombing);
    EXPECT_EQ(bombShown, Span(90, 109));
    EXPECT_EQ(p->GetStatus()->stock, stock);
    EXPECT_EQ(game->GetPlayRecord(0)->bombsUsed, 0);
    // The next lesson cancels the bomb and drops its barrier.
    Log().clear();
    p->SetTutorialState(2);
    EXPECT_EQ(Count("bomb mode 4"), 1);
    EXPECT_EQ(PlayerProbe(*p).GetBarrier(), nullptr);
    EXPECT_EQ(p->GetAttackMode(), Player::kShooting);
    EXPECT_EQ(p->GetGuideVariant(), 0);
}

TEST_F(VaroTutorialTest, HisOwnBombHandsTheAttackModeBackWithoutThePlayStep) {
    SetBombFactory(0, &MakeBVaro);
    PVaro* p = Tutor();
    p->SetTutorialState(1);
    int32_t back = -1;
    for (int32_t f = 1; f <= 300 && back < 0; ++f) {
        Step();
        if (f > 90 && p->GetAttackMode() == Player::kShooting) back = f;
    }
    // Launched on frame 90 (the bomb's frame 0), over on the bomb's frame 111.
    EXPECT_EQ(back, 90 + 111);
    EXPECT_EQ(game->GetPlayRecord(0)->bombsUsed, 0);
}

TEST_F(VaroTutorialTest, TheHiTensionLessonReplaysTheSameNumbersAndMutesAtItsEnd) {
    PVaro* p = Tutor();
    std::vector<uint32_t> first, second;
    for (std::vector<uint32_t>* draws : {&first, &second}) {
        // Whatever was drawn before, the lesson starts from the same generator state.
        for (int32_t i = 0; i < 7; ++i)
            Rand();
        p->SetTutorialState(5);
        for (int32_t f = 1; f <= 120; ++f) {
            Step();
            draws->push_back(RandState());
            if (f == 60) {
                EXPECT_EQ(p->GetStatus()->tension, 1);
                EXPECT_EQ(p->GetButtonShown(0), 1);
                EXPECT_EQ(p->GetButtonShown(1), 1);
            }
            if (f == 80) {
                EXPECT_EQ(p->GetButtonShown(1), 0);
            }
        }
        EXPECT_EQ(game->GetPhase(), Game::kPhaseFrozen);
        // The review lesson brings the play phase back.
        p->SetTutorialState(6);
        EXPECT_EQ(game->GetPhase(), Game::kPhasePlay);
        p->GetStatus()->tension = 0;
    }
    EXPECT_EQ(first, second);
    Srand(0);
    const uint32_t seeded = RandState();
    Rand();
    p->SetTutorialState(5);
    EXPECT_EQ(RandState(), seeded);
}

TEST_F(VaroTutorialTest, ALessonOutsideTheSevenLeavesHimIdle) {
    for (int32_t lesson : {7, 8, -1}) {
        SCOPED_TRACE(lesson);
        PVaro* p = Tutor();
        p->SetTutorialState(lesson);
        EXPECT_EQ(PVaroProbe(*p).GetTutorialState(), lesson);
        const int32_t counter = PVaroProbe(*p).GetTutorialFrame();
        const LessonRun run = Run(p, lesson, 200);
        EXPECT_TRUE(run.presses.empty());
        EXPECT_TRUE(run.modes.empty());
        EXPECT_EQ(PVaroProbe(*p).GetTutorialFrame(), counter);
        EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kTutorial);
        game->KillPlayer(0);
        host.RunFrames(1);
    }
}

} // namespace
