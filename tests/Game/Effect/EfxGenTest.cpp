#include "Game/Effect/EfxGen.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using efxtest::EfxFixture;

class EfxGenTest : public EfxFixture {
protected:
    void SetUp() override {
        EfxFixture::SetUp();
        Fresh();
    }
    // A new emitter with no particles about.
    void Fresh() {
        efx->KillAll();
        held = std::make_unique<EfxGen>();
        held->origin = &origin;
        held->preset = &PresetBurst;
        held->priority = 10;
        held->speedStart = held->speedEnd = 2.0f;
    }
    // MAINs until the emitter is killed (at most limit): the particle count after each.
    std::vector<int32_t> Run(int32_t limit = 20) {
        gen().HandleInit(0);
        std::vector<int32_t> counts;
        while (int32_t(counts.size()) < limit && !killed()) {
            gen().HandleMain(0);
            counts.push_back(EfxManProbe(*efx).Sprites().Count());
        }
        return counts;
    }
    bool killed() const { return gen().GetState() >= 3; }
    // Direction of the i-th particle, in turns.
    float Direction(int32_t i) {
        const EfxSprite* s = At(EfxManProbe(*efx).Sprites(), i);
        return std::atan2(s->velocity.y, s->velocity.x) / 6.2831853f;
    }

    SVec4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    std::unique_ptr<EfxGen> held;
    EfxGen& gen() { return *held; }
    const EfxGen& gen() const { return *held; }
};

TEST_F(EfxGenTest, FullCircleFanIsDividedEvenly) {
    gen().count = 8;
    gen().spread = 2.0f;
    gen().bursts = 1;
    const std::vector<int32_t> counts = Run();
    EXPECT_EQ(gen().spread, 0.875f);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], 8);
    for (int32_t i = 1; i < 8; ++i) {
        float d = Direction(i) - Direction(i - 1);
        if (d < 0.0f) d += 1.0f;
        EXPECT_NEAR(d, 0.125f, 1e-5f) << i;
    }
    EXPECT_TRUE(killed());
}

TEST_F(EfxGenTest, IntervalsEaseBetweenBursts) {
    struct Case {
        int32_t start, end;
        std::vector<int32_t> counts; // particles after each MAIN
    };
    const Case cases[] = {
        // Countdowns trunc (10 x 2/3) = 6 and trunc (10 x 1/3) = 3: MAINs 1, 7 and 10.
        {10, 0, {1, 1, 1, 1, 1, 1, 2, 2, 2, 3}},
        // An interval that eases to 0 fires the rest at once.
        {0, 0, {3}},
        {2, 2, {1, 1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        Fresh();
        gen().bursts = 3;
        gen().intervalStart = c.start;
        gen().intervalEnd = c.end;
        EXPECT_EQ(Run(), c.counts) << c.start << " -> " << c.end;
        EXPECT_TRUE(killed());
    }
}

TEST_F(EfxGenTest, AimingAndSteps) {
    // The first player's point straight below the origin: a quarter turn.
    *GameProbe(*game).GetSidePoint(0) = SVec4(0.0f, 100.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(game->AngleToPlayer(0, 0.0f, 0.0f), 0.25f);
    struct Case {
        uint32_t flags;
        float first, second; // directions of the two bursts
    };
    const Case cases[] = {
        {0x00, 0.1f, 0.2f},
        {0x10, 0.35f, 0.45f}, // aimed once, at the start
        {0x20, 0.35f, 0.45f}, // aimed at every burst
        {0x30, 0.35f, 0.45f}, // every burst only, not once more at the start
    };
    for (const Case& c : cases) {
        Fresh();
        *GameProbe(*game).GetSidePoint(0) = SVec4(0.0f, 100.0f, 0.0f, 1.0f);
        gen().flags = c.flags;
        gen().bursts = 2;
        gen().stepStart = gen().stepEnd = 0.1f;
        const std::vector<int32_t> counts = Run();
        ASSERT_EQ(counts, (std::vector<int32_t>{2})) << c.flags;
        EXPECT_NEAR(Direction(0), c.first, 1e-5f) << c.flags;
        EXPECT_NEAR(Direction(1), c.second, 1e-5f) << c.flags;
    }
}

} // namespace
