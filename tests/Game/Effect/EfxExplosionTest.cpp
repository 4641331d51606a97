// The compound explosions headless: release ages, the slow motion they ask of the frame
// pacer, the climax event, nested explosions within one pass, the random draws of each
// pattern's spawn and a full pool.
#include "Game/Core/Game.h"
#include "Game/Core/ShellLinks.h"
#include "Platform/PlatTime.h"
#include "Vrek/Graphic/GpTicks.h"
#include "Vrek/Graphic/SGpMan.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <cmath>
#include <vector>

using efxtest::EfxFixture;

namespace {

float g_wait = 0.0f;

// The events a process receives, in order.
class Listener : public SProc {
public:
    void HandleUser(int32_t event, SEventArg arg) override {
        events.push_back(event);
        args.push_back(arg);
    }
    std::vector<int32_t> events;
    std::vector<SEventArg> args;
};

class EfxExplosionTest : public EfxFixture {
protected:
    void SetUp() override {
        EfxFixture::SetUp();
        g_wait = 0.0f;
        Links<ShellLinks>().setFrameWait = [](float w) { g_wait = w; };
        Links<ShellLinks>().getFrameWait = [] { return g_wait; };
    }
    void TearDown() override {
        ResetLinks<ShellLinks>();
        EfxFixture::TearDown();
    }
    // One update as the Game gives it: its BEGIN has reset the wait.
    float Pass() {
        g_wait = 0.0f;
        End();
        return g_wait;
    }
    int32_t Live(int32_t pattern) {
        int32_t n = 0;
        EfxManProbe(*efx).Explosions().ForEach(
            [&](EfxExplosion* e) { n += e->pattern == pattern; });
        return n;
    }
    EfxExplosion* Spawn(int32_t pattern, float scale, SProc* notify = nullptr) {
        return efx->SpawnExplosion(
            {.position = &at, .pattern = pattern, .scale = scale, .notify = notify});
    }

    SVec4 at{20.0f, -30.0f, 0.0f, 1.0f};
};

TEST_F(EfxExplosionTest, EachPatternIsReleasedAtItsAgeWithItsSlowMotion) {
    struct Case {
        int32_t pattern;
        float scale;
        int32_t releasedAt;
        float wait; // asked for on the frame before release
    };
    const Case cases[] = {
        {0, 1.0f, 1, 0.0f},    {1, 0.5f, 1, 0.0f},    {2, 1.0f, 32, 0.0f},   {3, 1.0f, 40, 0.0f},
        {4, 1.15f, 32, 0.0f},  {5, 1.0f, 32, 0.0f},   {5, 1.15f, 40, 1.25f}, {5, 1.25f, 64, 1.25f},
        {6, 1.0f, 24, 0.0f},   {7, 1.0f, 24, 0.0f},   {6, 1.15f, 40, 1.25f}, {7, 1.25f, 64, 1.25f},
        {8, 1.0f, 190, 1.25f}, {9, 1.0f, 450, 3.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " scale " << c.scale);
        Srand(7);
        ASSERT_NE(Spawn(c.pattern, c.scale), nullptr);
        int32_t passes = 0;
        float lastWait = 0.0f;
        while (Live(c.pattern) > 0 && passes < 1000) {
            const float w = Pass();
            if (Live(c.pattern) > 0) lastWait = w;
            ++passes;
        }
        EXPECT_EQ(passes, c.releasedAt);
        EXPECT_EQ(lastWait, c.wait);
        efx->KillAll();
    }
}

TEST_F(EfxExplosionTest, TheFrameWaitOfTheLastRecordInTheListWins) {
    // A final death in its last phase and a boss death: whichever comes later sets it.
    for (bool finalLast : {false, true}) {
        SCOPED_TRACE(finalLast);
        if (!finalLast) Spawn(9, 1.0f)->step = 2;
        Spawn(8, 1.0f);
        if (finalLast) Spawn(9, 1.0f)->step = 2;
        // A large shock ring only raises the wait, so it never undoes the 3.25.
        Spawn(5, 1.25f);
        EXPECT_EQ(Pass(), finalLast ? 3.25f : 1.25f);
        efx->KillAll();
    }
    // The wait of a frame is the Game's to reset: nothing alive asks for one.
    EXPECT_EQ(Pass(), 0.0f);
}

TEST_F(EfxExplosionTest, AnExplosionSpawnedMidPassIsUpdatedInThatPassUnlessItsParentWasLast) {
    for (bool parentLast : {false, true}) {
        SCOPED_TRACE(parentLast);
        if (!parentLast) Spawn(8, 1.0f);
        Spawn(2, 1.0f);
        if (parentLast) Spawn(8, 1.0f);
        for (int32_t i = 0; i < 10; ++i)
            Pass();
        EXPECT_EQ(Live(1), 0);
        Pass(); // age 11: a directional blast, which ends at its first update
        EXPECT_EQ(Live(1), parentLast ? 1 : 0);
        efx->KillAll();
    }
}

TEST_F(EfxExplosionTest, TheClimaxIsDeliveredOnceAndTheBaseStaysWhereTheCallerWas) {
    Listener boss;
    SVec4 source(0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_NE(efx->SpawnExplosion({.position = &source, .pattern = 8, .notify = &boss}), nullptr);
    EfxExplosion* e = EfxManProbe(*efx).Explosions().Head();
    for (int32_t age = 1; age <= 120; ++age) {
        source.x += 2.0f;
        if (age == 120) EfxManProbe(*efx).Sprites().FreeAll();
        Pass();
        EXPECT_EQ(boss.events.size(), age == 120 ? 1u : 0u) << age;
    }
    EXPECT_EQ(boss.events, std::vector<int32_t>{10});
    EXPECT_EQ(boss.args, std::vector<SEventArg>{0});
    EXPECT_EQ(e->notify, nullptr);
    EXPECT_FLOAT_EQ(e->position.x, 240.0f);
    // The climax's great glow (size 80) at the caller's position of that frame.
    bool glow = false;
    EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
        if (s->sprite->scale.x == 80.0f) {
            glow = true;
            EXPECT_FLOAT_EQ(s->sprite->position.x, 240.0f);
        }
    });
    EXPECT_TRUE(glow);
    // The caller moves on (or is gone): the record no longer reads it.
    source.x = 1.0e6f;
    for (int32_t i = 0; i < 69; ++i)
        Pass();
    EXPECT_EQ(boss.events.size(), 1u);
    EXPECT_FLOAT_EQ(e->position.x, 240.0f);
    Pass();
    EXPECT_EQ(Live(8), 0);
}

TEST_F(EfxExplosionTest, TheFinalDeathGuardsThePlayersWhileItsRecordLives) {
    PlayState* ps = game->GetPlayState();
    ps->finaleRunning = ps->stageCleared = 0;
    ASSERT_NE(Spawn(9, 1.0f), nullptr);
    EXPECT_EQ(ps->finaleRunning, 1);
    EXPECT_EQ(ps->stageCleared, 1);
    // Ended early by a kill-all, it lets the players be hit again.
    efx->KillAll();
    EXPECT_EQ(ps->finaleRunning, 0);
    // With no record to end it, the guard is never set.
    ps->stageCleared = 0;
    for (int32_t i = 0; i < EfxMan::kPoolCapacities[5]; ++i)
        Spawn(8, 1.0f);
    EXPECT_EQ(Spawn(9, 1.0f), nullptr);
    EXPECT_EQ(ps->finaleRunning, 0);
    EXPECT_EQ(ps->stageCleared, 0);
}

TEST_F(EfxExplosionTest, EachPatternsSpawnDrawsItsNumbersWhateverThePools) {
    // rho, then the burst, then (patterns 0 to 4, once the record exists) 12 streaks of
    // 4 draws and 12 puffs of 6.
    struct Case {
        int32_t pattern;
        float scale;
        int32_t draws, streaks;
    };
    const Case cases[] = {
        {0, 1.0f, 1 + 48 + 48 + 120, 24},
        {1, 1.0f, 1 + 1 + 32 + 48 + 120, 20},
        {2, 1.0f, 1 + 2 + 120, 12},
        {3, 0.5f, 1 + 2 + 120, 12},
        {4, 1.0f, 1 + 2 + 120, 12},
        {5, 1.0f, 1 + 3 + 96, 24},
        {6, 1.25f, 1 + 3 + 96 + 96, 24},
        {7, 1.15f, 1 + 3 + 96 + 96, 24},
        {8, 1.0f, 1, 0},
        {9, 1.0f, 1, 0},
        {10, 1.0f, 1, 0},
        {-1, 1.0f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " scale " << c.scale);
        const uint32_t start = RandState();
        EfxExplosion* e = Spawn(c.pattern, c.scale);
        EXPECT_EQ(efxtest::DrawsBetween(start, RandState()), c.draws);
        EXPECT_EQ(e != nullptr, c.pattern >= 0 && c.pattern <= 9);
        EXPECT_EQ(EfxManProbe(*efx).Streaks().Count(), c.streaks);
        efx->KillAll();
    }
    // A full explosion pool still throws the burst, but not what follows the record.
    for (int32_t i = 0; i < EfxMan::kPoolCapacities[5]; ++i)
        ASSERT_NE(Spawn(8, 1.0f), nullptr);
    const uint32_t start = RandState();
    EXPECT_EQ(Spawn(0, 1.0f), nullptr);
    EXPECT_EQ(efxtest::DrawsBetween(start, RandState()), 1 + 48 + 48);
    EXPECT_EQ(EfxManProbe(*efx).Streaks().Count(), 12);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 5 + 3 + 8); // flashes, their smoke, puffs
}

TEST_F(EfxExplosionTest, TimelinesPlaceTheirFlashesByTheTable) {
    // The falling fireball moves on multiples of 4 only, ten times, and bursts where the
    // tenth move ended.
    EfxExplosion* e = Spawn(3, 1.0f);
    const SVec4 v0 = e->velocity;
    SVec4 expect = at;
    SVec4 v = v0;
    for (int32_t age = 1; age <= 39; ++age) {
        Pass();
        if (age % 4 == 0) {
            expect.x += v.x;
            expect.y += v.y;
            v.y += 8.0f;
        }
        EXPECT_FLOAT_EQ(e->position.x, expect.x) << age;
        EXPECT_FLOAT_EQ(e->position.y, expect.y) << age;
    }
    EXPECT_EQ(e->step, 9);
    EfxManProbe(*efx).Sprites().FreeAll();
    EfxManProbe(*efx).Streaks().FreeAll();
    Pass();
    EXPECT_EQ(Live(3), 0);
    expect.x += v.x;
    expect.y += v.y;
    int32_t atEnd = 0;
    EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
        const float drifted = (s->flags & kEfxDrift) ? 0.5f : 0.0f;
        atEnd += s->sprite->position.x == expect.x && s->sprite->position.y == expect.y + drifted &&
                 s->sprite->scale.x == 0.625f;
    });
    EXPECT_EQ(atEnd, 2); // the last flash (drifting up a step since) and its smoke
    EXPECT_EQ(EfxManProbe(*efx).Streaks().Count(), 8);
    efx->KillAll();

    // The crackle ring: three flashes a step on a circle of 4 x age x scale (the flashes
    // have drifted up by one step since).
    Spawn(4, 1.25f);
    for (int32_t i = 0; i < 7; ++i)
        Pass();
    EfxManProbe(*efx).Sprites().FreeAll();
    Pass();
    int32_t flashes = 0, smoke = 0;
    EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
        const bool drifts = (s->flags & kEfxDrift) != 0;
        flashes += drifts;
        smoke += !drifts;
        const float dy = s->sprite->position.y - at.y - (drifts ? 0.5f : 0.0f);
        EXPECT_NEAR(std::hypot(s->sprite->position.x - at.x, dy), 40.0f, 1e-3f);
        EXPECT_EQ(s->sprite->scale.x, 1.25f * 1.25f);
    });
    EXPECT_EQ(flashes, 3);
    EXPECT_EQ(smoke, 1);
}

TEST_F(EfxExplosionTest, TheFinalDeathsCoreGlowFollowsItsEaseBelowZero) {
    ASSERT_NE(Spawn(9, 1.0f), nullptr);
    for (int32_t i = 0; i < 120 + 167; ++i)
        Pass();
    ASSERT_EQ(EfxManProbe(*efx).Explosions().Head()->step, 1);
    EfxManProbe(*efx).Sprites().FreeAll();
    Pass(); // phase 1, age 168
    int32_t mirrored = 0;
    EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
        if (s->sprite->scale.x < 0.0f) {
            ++mirrored;
            EXPECT_NEAR(s->sprite->scale.x, -1.527f, 1e-3f);
        }
    });
    EXPECT_EQ(mirrored, 1);
}

// A clock of 1e9 counts a second that moves a microsecond a reading, and a sleep that
// moves it by the time slept.
int64_t g_now = 0;

TEST_F(EfxExplosionTest, AFinalDeathHalvesThenQuartersTheFrameRateOfThePacer) {
    g_now = 1000000000;
    const plat::TimeSource previous = plat::SetTimeSource(
        {[] { return g_now += 1000; }, {}, [](uint32_t ms) { g_now += int64_t(ms) * 1000000; }});
    GpTicksReset();
    GpSetSleepFn([](uint32_t ms) { g_now += int64_t(ms) * 1000000; });
    {
        SGpMan pacer;
        Links<ShellLinks>().setFrameWait = [](float w) { GetGpMan()->SetFrameWait(w); };
        Links<ShellLinks>().getFrameWait = [] { return GetGpMan()->GetFrameWait(); };
        pacer.EndFrame(); // marks the start
        ASSERT_NE(Spawn(9, 1.0f), nullptr);
        std::vector<int32_t> periods;
        for (int32_t frame = 1; frame <= 452; ++frame) {
            Links<ShellLinks>().setFrameWait(0.0f); // the Game's BEGIN
            End();
            const int64_t start = g_now;
            pacer.EndFrame();
            periods.push_back(int32_t(double(g_now - start) * kGpFramesPerSecond / 1e9));
        }
        for (int32_t frame = 1; frame <= 452; ++frame) {
            const int32_t want = frame <= 290 ? 2 : frame <= 450 ? 4 : 1;
            EXPECT_EQ(periods[size_t(frame - 1)], want) << frame;
        }
        EXPECT_EQ(Live(9), 0);
    }
    GpSetSleepFn(nullptr);
    plat::SetTimeSource(previous);
    GpTicksReset();
}

} // namespace
