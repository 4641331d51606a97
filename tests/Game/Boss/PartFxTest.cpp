// The fading fireball and the burn that makes it, on the running Game's effect manager:
// what each spawns from a given seed (the sprite's place, size, motion, sequence and
// colours, the sparks' streaks) and how long the fireball lives and fades.
#include "Game/Boss/PartFx.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Link/ResidentsFixture.h"

#include <gtest/gtest.h>

namespace {

// The program's generator, restated: state * 214013 + 2531011, output bits 16-30.
class Draws {
public:
    explicit Draws(uint32_t seed) : m_state(seed) {}
    float Unit() { return static_cast<float>(static_cast<double>(Next()) / 32767.0); }
    float Signed() { return static_cast<float>(static_cast<double>(Next()) / 32767.0 - 0.5); }
    uint32_t State() const { return m_state; }

private:
    int32_t Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int32_t>((m_state >> 16) & 0x7fff);
    }
    uint32_t m_state;
};

// The flash sequence: 6 cells of 1 frame, 6 of 2 and 20 of 3.
constexpr int32_t kFlashFrames = 78;
constexpr int32_t kFireballPriority = 25;

class PartFxTest : public linktest::ResidentsFixture {
protected:
    void SetUp() override {
        linktest::ResidentsFixture::SetUp();
        efx = GetEfxMan();
        ASSERT_NE(efx, nullptr);
        efx->KillAll();
    }
    LivePool<EfxSprite>& Sprites() { return EfxManProbe(*efx).Sprites(); }
    LivePool<EfxStreak>& Streaks() { return EfxManProbe(*efx).Streaks(); }
    int32_t FireballRequests() {
        return game->GetSpriteBatch(kFireballPriority)->GetRequests()->GetCount();
    }

    // The fading fireball of scale s at position that the draws from d give.
    static void ExpectFadingFireball(const EfxSprite* f, Draws& d, const SVec4& position, float s) {
        ASSERT_NE(f, nullptr);
        const float size = d.Unit() * 0.4f * s + 0.6f * s;
        const float driftX = d.Signed() * 0.1f;
        const float x = position.x + d.Signed() * 10.0f;
        const float y = position.y + d.Signed() * 10.0f;
        const float rotation = d.Signed();
        const PrimEntryA* r = f->sprite;
        EXPECT_FLOAT_EQ(r->position.x, x);
        EXPECT_FLOAT_EQ(r->position.y, y);
        EXPECT_EQ(r->position.z, position.z);
        EXPECT_FLOAT_EQ(r->scale.x, size);
        EXPECT_FLOAT_EQ(r->scale.y, size);
        EXPECT_FLOAT_EQ(r->rotation, rotation);
        EXPECT_EQ(f->velocity, SVec4(0.0f, -2.0f * s, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(f->drift.x, driftX);
        EXPECT_EQ(f->drift.y, 2.5f * s);
        EXPECT_EQ(f->damping, 0.98f);
        EXPECT_EQ(f->flags, kEfxFreeze | kEfxColourChange | kEfxDrift | kEfxVelocity | kEfxDamping);
        EXPECT_EQ(f->frames.GetEntry(), &ExplosionSeqE02[0]);
        EXPECT_EQ(f->frames.GetLength(), float(kFlashFrames));
        EXPECT_EQ(r->cell, &ExplosionCellsE02[0]);
        EXPECT_EQ(f->startColour, SVec4(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(f->endColour, SVec4(1.0f, 1.0f, 1.0f, 0.0f));
        EXPECT_EQ(r->colour, SVec4(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(f->colourFrames, kFlashFrames);
        EXPECT_EQ(f->fadeFrames, 0);
    }

    EfxMan* efx = nullptr;
};

TEST_F(PartFxTest, AFadingFireballRisesSlowlyAndFadesToClearOverItsFlash) {
    const SVec4 at(100.0f, -50.0f, 10.0f, 1.0f);
    const int32_t requests = FireballRequests();
    Srand(1234);
    PartFx::FireballFade(&at, 2.0f);
    Draws d(1234);
    ASSERT_EQ(Sprites().Count(), 1);
    EXPECT_EQ(Streaks().Count(), 0);
    EXPECT_EQ(FireballRequests(), requests + 1);
    EfxSprite* f = Sprites().Head();
    ExpectFadingFireball(f, d, at, 2.0f);
    EXPECT_EQ(RandState(), d.State());

    // One update: the velocity damped, then velocity and drift added.
    const float y = f->sprite->position.y;
    efx->HandleEnd(0);
    EXPECT_FLOAT_EQ(f->sprite->position.y, y - 4.0f * 0.98f + 5.0f);
    // Opaque to clear over the flash, white throughout; gone on the update after.
    efx->HandleEnd(0);
    EXPECT_EQ(f->sprite->colour, SVec4(1.0f, 1.0f, 1.0f, 1.0f - 2.0f / kFlashFrames));
    for (int32_t n = 2; n < kFlashFrames / 2; ++n)
        efx->HandleEnd(0);
    EXPECT_EQ(f->sprite->colour, SVec4(1.0f, 1.0f, 1.0f, 0.5f));
    for (int32_t n = kFlashFrames / 2; n < kFlashFrames; ++n)
        efx->HandleEnd(0);
    ASSERT_EQ(Sprites().Count(), 1);
    EXPECT_EQ(f->sprite->colour, SVec4(1.0f, 1.0f, 1.0f, 0.0f));
    efx->HandleEnd(0);
    EXPECT_EQ(Sprites().Count(), 0);
    EXPECT_EQ(FireballRequests(), requests);
}

TEST_F(PartFxTest, AFadingBurnMakesItsFireballOnEveryTenthFrameAndSparksOnEachCall) {
    const SVec4 at(-30.0f, 80.0f, 0.0f, 1.0f);
    const struct Case {
        const char* what;
        int32_t frame, kind;
        uint32_t seed; // the sparks' draw after any fireball: below 0.05, above 0.95 or neither
        float scale;   // 0: no fireball
        int32_t streaks, draws;
    } cases[] = {
        {"frame 20, large: a fireball of 2 and a streak", 20, 1, 64, 2.0f, 1, 5 + 9},
        {"frame 30, small: a fireball of 1 alone", 30, 0, 101, 1.0f, 0, 5 + 1},
        {"frame 13: a streak alone", 13, 0, 9722, 0.0f, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        efx->KillAll();
        game->GetPlayState()->stageFrame = c.frame;
        Srand(c.seed);
        PartFx::BurnFade(c.kind, &at);
        EXPECT_EQ(Sprites().Count(), c.scale > 0.0f ? 1 : 0);
        EXPECT_EQ(Streaks().Count(), c.streaks);
        Draws d(c.seed);
        if (c.scale > 0.0f) ExpectFadingFireball(Sprites().Head(), d, at, c.scale);
        for (int32_t i = c.scale > 0.0f ? 5 : 0; i < c.draws; ++i)
            d.Unit();
        EXPECT_EQ(RandState(), d.State());
    }
}

} // namespace
