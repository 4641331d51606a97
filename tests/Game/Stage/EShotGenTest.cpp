// The bullet emitter: the geometry of its volleys (fan, graded fan, scatter, centring,
// jitter, angle offset) as known answers from the generator's first draws after seed 0,
// the draws per volley, the timing of volleys, rests and the self-kill, the speed factors,
// aiming at players and the remembered aims, and an emitter's life on the Game's layer.
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoRsc.h"
#include "tests/Game/Stage/EShotFixture.h"
#include "tests/Game/Stage/EShotGenProbe.h"
#include "tools/datakit/lib/ZrWriter.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using eshottest::DrawsBetween;

constexpr int32_t kAimP1 = 1 << 16, kAimP2 = 2 << 16, kAimOne = 3 << 16;

ZrTama Pattern(int32_t kind, int32_t direction, int32_t count, int32_t arc, int32_t speedMin = 300,
               int32_t speedMax = 300, int32_t jitter = 0) {
    ZrTama t;
    t.kind = kind;
    t.direction = direction;
    t.count = count;
    t.shotKind = 1;
    t.speedMin = speedMin;
    t.speedMax = speedMax;
    t.arc = arc;
    t.jitter = jitter;
    return t;
}

class Emitter : public eshottest::EShotFixture {
protected:
    void SetUp() override {
        EShotFixture::SetUp();
        holder = new SProc;
        game->CreateChild(GAME_LAYER_UNUSED, holder, 0);
        Frame();
    }
    // The pattern as the enemy data file's reader gives it.
    const TamaRecord* Load(const ZrTama& t) {
        ZrFile f;
        f.tama = {t};
        images.push_back(WriteZr(f));
        rscs.push_back(std::make_unique<ZakoRsc>());
        EXPECT_TRUE(rscs.back()->Load(images.back().data(), images.back().size()));
        return rscs.back()->Tama(0);
    }
    // An emitter from the pool under a process that does not step it: MAIN is the test's.
    EShotGen* Start(const ZrTama& t, int32_t cycles = 1, int32_t angleOffset = 0,
                    const float* from = nullptr) {
        EShotGen* g = EShotGenPool()->Alloc();
        EXPECT_NE(g, nullptr);
        g->Setup(from ? from : &source.x, Load(t), angleOffset);
        EXPECT_EQ(holder->AddChildLayer0(g, cycles), 0);
        return g;
    }
    // The directions (1/512 turn) of the live shots, in firing order.
    std::vector<float> Directions() {
        std::vector<float> out;
        for (EShot* s : Live())
            out.push_back(DirectionUnits(*s));
        return out;
    }
    void ExpectDirections(const std::vector<float>& expected) {
        const std::vector<float> got = Directions();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const float e = std::fmod(expected[i] + 512.0f, 512.0f);
            EXPECT_NEAR(got[i], e, 0.01f) << "bullet " << i;
        }
    }

    SProc* holder = nullptr; // owned by the Game's tree
    SVec4 source{0, 0, 0, 1};
    std::vector<std::vector<uint8_t>> images;
    std::vector<std::unique_ptr<ZakoRsc>> rscs;
};

TEST(FixedTurns, ConversionsTruncateWithTheTunedFactor) {
    struct Case {
        int32_t fixed, units;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{16384, 128}, Case{-16384, -128},
                         Case{32768, 256}, Case{65536, 512}, Case{8191, 64}, Case{-127, 0}})
        EXPECT_EQ(FixedTurnsToUnits(c.fixed), c.units) << c.fixed;
    EXPECT_EQ(TurnsToFixed16(0.25f), 16384);
    EXPECT_EQ(TurnsToFixed16(-0.3f), -19660);
    EXPECT_EQ(TurnsToFixed16(0.99999f), 65535);
}

TEST_F(Emitter, RandRangeReachesItsTopOnlyAtAFullDraw) {
    // The seed whose first draw is v: the state after one step must hold v in bits 16-30.
    auto seedFor = [](uint32_t v) {
        const uint32_t inverse = [] {
            uint32_t x = 214013u;
            for (int i = 0; i < 5; ++i)
                x *= 2u - 214013u * x;
            return x;
        }();
        return ((v << 16) - 2531011u) * inverse;
    };
    struct Case {
        uint32_t draw;
        int32_t result;
    };
    for (const Case c : {Case{32767, 20}, Case{32766, 19}, Case{0, 10}, Case{16384, 15}}) {
        Srand(seedFor(c.draw));
        EXPECT_EQ(EShotGen::RandRange(10, 20), c.result) << c.draw;
    }
    Srand(seedFor(32767));
    EXPECT_EQ(EShotGen::RandRange(-256, 256), 256);
    EXPECT_EQ(EShotGen::SpreadStep(7, 3), 3);
    EXPECT_EQ(EShotGen::SpreadStep(64, 1), 0);
    EXPECT_EQ(EShotGen::SpreadStep(-7, 3), -3);
}

// After seed 0 the generator draws 38, 7719, 21238, 2437, 8855, 11797, 8365.
TEST_F(Emitter, VolleysPlaceTheirBulletsByCountArcJitterAndOffset) {
    struct Case {
        const char* what;
        ZrTama pattern;
        int32_t angleOffset;
        std::vector<float> directions, speeds;
    };
    const Case cases[] = {
        {"fan of one: no centring", Pattern(0, 100, 1, 64), 0, {100}, {3}},
        {"graded fan of one", Pattern(1, 100, 1, 64), 0, {100}, {3}},
        {"two over 64", Pattern(0, 100, 2, 64), 0, {68, 132}, {3, 3}},
        {"three over 7", Pattern(0, 100, 3, 7), 0, {97, 100, 103}, {3, 3, 3}},
        {"graded speeds", Pattern(1, 100, 3, 7, 200, 400), 0, {97, 100, 103}, {2, 3, 4}},
        {"jitter 1 is none", Pattern(0, 100, 1, 0, 300, 300, 1), 0, {100}, {3}},
        // Half a turn each way: trunc (-256 + 512 x 38 / 32767) = -255.
        {"a whole turn of jitter", Pattern(0, 100, 1, 0, 300, 300, 65536), 0, {-155}, {3}},
        {"a quarter turn offset", Pattern(0, 100, 1, 0), 16384, {228}, {3}},
        {"minus a quarter turn", Pattern(0, 100, 1, 0), -16384, {-28}, {3}},
        // trunc (64 x 7719 / 32767) = 15, over d .. d + arc.
        {"scatter of one", Pattern(2, 100, 1, 64), 0, {115}, {3}},
        // Centred by -3, then 1, 0 and 2 from every second draw.
        {"scatter of three", Pattern(2, 100, 3, 7), 0, {98, 97, 99}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Srand(0);
        EShotGen* g = Start(c.pattern, 1, c.angleOffset);
        g->HandleMain(0);
        ExpectDirections(c.directions);
        const std::vector<EShot*> shots = Live();
        for (size_t i = 0; i < shots.size() && i < c.speeds.size(); ++i) {
            EXPECT_NEAR(Speed(*shots[i]), c.speeds[i], 1e-4f);
            EXPECT_EQ(shots[i]->kind, 1);
        }
        man->ClearAll(false);
        Frame();
    }
}

TEST_F(Emitter, AVolleyDrawsOncePlusOnceOrTwiceABullet) {
    struct Case {
        ZrTama pattern;
        int32_t draws;
    };
    const Case cases[] = {{Pattern(0, 0, 3, 30, 100, 200), 4},
                          {Pattern(1, 0, 3, 30, 100, 200), 1},
                          {Pattern(2, 0, 3, 30, 100, 200), 7},
                          {Pattern(0, kAimP1, 2, 30), 3},  // no player: no draw for the aim
                          {Pattern(1, kAimOne, 2, 30), 2}, // the choice of a player draws
                          {Pattern(2, 0, 0, 30), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.pattern.kind << " count " << c.pattern.count);
        EShotGen* g = Start(c.pattern);
        const uint32_t before = RandState();
        g->HandleMain(0);
        EXPECT_EQ(DrawsBetween(before, RandState()), c.draws);
        EXPECT_EQ(man->Shots().Count(), c.pattern.count);
        man->ClearAll(false);
        Frame();
    }
}

TEST_F(Emitter, VolleysComeAtTheIntervalAndTheLastCycleEndsEarly) {
    struct Case {
        int32_t volleys, interval, cycles;
        std::vector<int32_t> volleyFrames;
        int32_t killFrame;
    };
    const Case cases[] = {
        {2, 3, 2, {0, 3, 9, 12}, 14},
        {3, 2, 3, {0, 2, 4, 8, 10, 12, 16, 18, 20}, 21},
        {1, 1, 1, {0}, 0},
        {0, 2, 1, {0}, 1},          // no volleys fires one
        {2, 0, 2, {0, 1, 3, 4}, 4}, // interval 0 acts as 1
        {1, 4, 0, {0}, 3},          // cycles 0 acts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volleys << " volleys, interval " << c.interval
                                        << ", cycles " << c.cycles);
        ZrTama t = Pattern(1, 0, 1, 0);
        t.volleys = c.volleys;
        t.interval = c.interval;
        EShotGen* g = Start(t, c.cycles);
        std::vector<int32_t> volleyFrames;
        int32_t killFrame = -1;
        for (int32_t f = 0; f < 60 && killFrame < 0; ++f) {
            const int32_t before = man->Shots().Count();
            g->HandleMain(0);
            if (man->Shots().Count() > before) volleyFrames.push_back(f);
            if (g->GetState() == SProc::STATE_KILLED) killFrame = f;
        }
        EXPECT_EQ(volleyFrames, c.volleyFrames);
        EXPECT_EQ(killFrame, c.killFrame);
        man->ClearAll(false);
        Frame();
    }
}

TEST_F(Emitter, TheTurnAddsUpOverACycleAndStartsAgainAfterItsRest) {
    ZrTama t = Pattern(1, 0, 1, 0);
    t.volleys = 2;
    t.interval = 1;
    t.turn = 10;
    EShotGen* g = Start(t, 2);
    for (int32_t f = 0; f < 5; ++f)
        g->HandleMain(0);
    ExpectDirections({0, 10, 0, 10});
}

TEST_F(Emitter, SomePatternsFireNothing) {
    ZrTama unfired = Pattern(1, 0, 3, 30);
    unfired.shotKind = EShotGen::kUnfiredShotKind;
    unfired.volleys = 2;
    unfired.interval = 3;
    EShotGen* g = Start(unfired);
    int32_t frames = 0;
    while (g->GetState() != SProc::STATE_KILLED && frames < 60) {
        g->HandleMain(0);
        ++frames;
    }
    EXPECT_EQ(frames, 6); // the whole timing, killed in frame 5
    EXPECT_EQ(man->Shots().Count(), 0);

    // Pattern kinds 3 and above: nothing; kind 3 also keeps no time.
    for (int32_t kind : {3, 4, 7}) {
        EShotGen* h = Start(Pattern(kind, 0, 3, 30));
        for (int32_t f = 0; f < 40; ++f)
            h->HandleMain(0);
        EXPECT_EQ(man->Shots().Count(), 0) << kind;
        EXPECT_EQ(EShotGenProbe(*h).GetVolleysDone(), 0) << kind;
        h->Kill(0);
    }
    // A MAIN whose argument is 1 ends the emitter at once.
    EShotGen* k = Start(Pattern(0, 0, 3, 30));
    k->HandleMain(1);
    EXPECT_EQ(k->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(man->Shots().Count(), 0);
}

TEST_F(Emitter, BulletSpeedsScaleByDifficultyUnlessFixedOrInTheDemo) {
    struct Case {
        int32_t difficulty, playMode, fixed;
        float scale, speed;
    };
    const Case cases[] = {
        {4, kPlayModeNormal, 1, 1, 3},    {4, kPlayModeNormal, 0, 1, 4.5f},
        {3, kPlayModeNormal, 0, 1, 3.6f}, {2, kPlayModeNormal, 0, 1, 3},
        {4, kPlayModeDemo, 0, 1, 3},      {0, kPlayModeNormal, 1, 2, 6},
        {4, kPlayModeNormal, 0, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " mode " << c.playMode
                                        << " fixed " << c.fixed << " scale " << c.scale);
        game->GetSettings()->difficulty = c.difficulty;
        game->GetPlayState()->playMode = c.playMode;
        EShotGen* g = Start(Pattern(0, 0, 1, 0));
        g->SetFixedSpeed(c.fixed);
        g->SetSpeedScale(c.scale);
        g->HandleMain(0);
        ASSERT_EQ(man->Shots().Count(), 1);
        EXPECT_NEAR(Speed(*man->Shots().Head()), c.speed, 1e-4f);
        man->ClearAll(false);
        Frame();
    }
}

TEST_F(Emitter, BulletsLeaveTheSourceSeenOnTheFieldsPlane) {
    source = SVec4(100, 50, 2560, 1);
    Start(Pattern(0, 0, 1, 0))->HandleMain(0);
    ASSERT_EQ(man->Shots().Count(), 1);
    EXPECT_EQ(man->Shots().Head()->position, SVec4(50, 25, 0, 0));
}

// Players of the Game's player table, in play (state 3) at a position.
class EmitterAim : public Emitter {
protected:
    void SetUp() override {
        Emitter::SetUp();
        UseTestPlayers();
    }
    Player* Join(int32_t side, float x, float y, int32_t state = 3) {
        game->CreatePlayer(side, side, side, 0);
        Player* p = game->GetPlayer(side);
        p->GetStatus()->state = state;
        float* at = p->GetPosition();
        at[0] = x;
        at[1] = y;
        at[2] = 0.0f;
        return p;
    }
    float Aimed(EShotGen* g) {
        g->HandleMain(0);
        const float d = DirectionUnits(*static_cast<EShot*>(man->Shots().Live().GetTail()));
        return d;
    }
};

TEST_F(EmitterAim, AimFlagsPointAtTheirPlayerOrTheTargetPoint) {
    Join(0, 0, 100);    // straight down
    Join(1, 100, -100); // up and to the right
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP1, 1, 0))), 384, 0.01f);
    EXPECT_EQ(EShotGenProbe::LastAimAt(), -16384);
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP2, 1, 0))), 64, 0.01f);
    // The direction word's own turn is added; the fan is centred about the aim.
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP2 + 128, 1, 0))), 192, 0.01f);
    EShotGen* point = Start(Pattern(1, kAimP1, 1, 0));
    const SVec4 left(-100, 0, 0, 1);
    point->SetTargetPoint(&left);
    EXPECT_NEAR(Aimed(point), 256, 0.01f);
    // Seen on the field's plane: a source 2560 in front stands at half its x and y.
    source = SVec4(200, 200, 2560, 1); // on the plane at (100, 100): player 1 is left of it
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP1, 1, 0))), 256, 0.01f);
}

TEST_F(EmitterAim, WithoutAPlayerTheRememberedAimsAreUsed) {
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP1, 1, 0))), 0, 0.01f); // nothing yet: 0
    Join(0, 0, 100);
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP1, 1, 0))), 384, 0.01f);
    game->KillPlayer(0);
    Frame();
    // Any emitter's last result, for each flag without its player.
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP1, 1, 0))), 384, 0.01f);
    EXPECT_NEAR(Aimed(Start(Pattern(1, kAimP2, 1, 0))), 384, 0.01f);
    // A flag outside 1..3 takes the last aim of any emitter (its whole turns, carried in
    // the direction, cost the float a few bits).
    EXPECT_NEAR(Aimed(Start(Pattern(1, 5 << 16, 1, 0))), 384, 0.05f);
    EXPECT_EQ(EShotGenProbe::LastAimAngle(), -16384);
}

// The player positions an emitter is handed are only stored: the aim still reads the
// players themselves.
TEST_F(EmitterAim, HandedPlayerPositionsAreStoredAndLeaveTheAimAlone) {
    Join(0, 0, 100); // straight down
    EShotGen* g = Start(Pattern(1, kAimP1, 1, 0));
    const SVec4 right(100, 0, 0, 1), up(0, -100, 0, 1), ignored(7, 7, 7, 7);
    g->SetPlayerPosition(0, &right);
    g->SetPlayerPosition(1, &up);
    g->SetPlayerPosition(2, &ignored);
    g->SetPlayerPosition(-1, &ignored);
    EXPECT_EQ(EShotGenProbe(*g).GetPlayerPosition(0).x, 100.0f);
    EXPECT_EQ(EShotGenProbe(*g).GetPlayerPosition(1).y, -100.0f);
    EXPECT_EQ(EShotGenProbe(*g).GetPlayerPosition(1).x, 0.0f);
    EXPECT_NEAR(Aimed(g), 384, 0.01f);
}

TEST_F(EmitterAim, FlagThreeKeepsItsPlayerWhileItCanBeTargeted) {
    Player* p1 = Join(0, 100, 0);    // to the right
    Player* p2 = Join(1, 0, 100, 0); // below, not yet in play
    ZrTama t = Pattern(1, kAimOne, 1, 0);
    t.volleys = 4;
    t.interval = 1;
    EShotGen* g = Start(t);
    EXPECT_NEAR(Aimed(g), 0, 0.01f);
    EXPECT_EQ(EShotGenProbe(*g).GetTargetPlayer(), 0);
    p2->GetStatus()->state = 3;
    EXPECT_NEAR(Aimed(g), 0, 0.01f); // kept
    p1->GetStatus()->state = 7;
    EXPECT_NEAR(Aimed(g), 384, 0.01f); // moved to the other
    EXPECT_EQ(EShotGenProbe(*g).GetTargetPlayer(), 1);
    p2->GetStatus()->state = 8;
    const uint32_t before = RandState();
    EXPECT_NEAR(Aimed(g), 384, 0.01f); // nobody: the remembered aim, chosen anew next time
    EXPECT_EQ(EShotGenProbe(*g).GetTargetPlayer(), -1);
    EXPECT_EQ(DrawsBetween(before, RandState()), 2);
}

TEST_F(Emitter, AnEmitterOnTheGamesLayerReadsItsSourceLiveAndGivesItsSlotBack) {
    // Three volleys straight up, one frame apart: a bullet's x is its source's at its fire.
    ZrTama t = Pattern(1, 128, 1, 0);
    t.volleys = 3;
    t.interval = 1;
    ZrTama copied = t;
    copied.shotKind = 5;
    SVec4 live(0, 0, 0, 1), moving(10, 0, 0, 1);
    EShotGen* a = EShotGenPool()->Alloc();
    a->Setup(&live.x, Load(t), 0);
    EShotGen* b = EShotGenPool()->Alloc();
    b->SetupAtCopy(&moving.x, Load(copied), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ESHOT, a, 1), 0);
    ASSERT_EQ(game->CreateChild(GAME_LAYER_ESHOT, b, 1), 0);
    EXPECT_EQ(EShotGenPool()->FreeCount(), kEShotGenPoolCapacity - 2);
    for (int32_t f = 0; f < 8; ++f) {
        Frame();
        live.x += 5.0f;
        moving.x += 5.0f;
    }
    std::vector<float> fromLive, fromCopy;
    for (EShot* s : Live())
        (s->kind == 1 ? fromLive : fromCopy).push_back(s->position.x);
    ASSERT_EQ(fromLive.size(), 3u);
    ASSERT_EQ(fromCopy.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(fromLive[i] - fromLive[0], 5.0f * float(i), 1e-3f);
        EXPECT_NEAR(fromCopy[i], 10.0f, 1e-3f);
    }
    // Both ended after their cycle, and the kernel's disposal gave their slots back.
    EXPECT_EQ(EShotGenPool()->FreeCount(), kEShotGenPoolCapacity);
}

} // namespace
