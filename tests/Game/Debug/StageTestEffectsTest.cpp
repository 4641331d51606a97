// The effect burst stage's uncalled parts: the model particle's easings, pool and draw
// order, and the five effect compositions on the seeded generator (counts, priorities,
// ranges and the generator's stream).
#include "Game/Core/Game.h"
#include "Game/Debug/StageTestPresets.h"
#include "Game/Debug/StageTestSpare.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Debug/StageTestSpareProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using efxtest::DrawsBetween;

// Runs the model particle's pool and the five effect presets, then compares the results with
// values worked out by hand. Particles are stepped by explicit updates and read back from their
// matrix, blend and draw list entries. The presets take their variation from the seeded generator,
// so the tests count the numbers drawn and check the ranges over 60 seeds. Sprites and streaks
// stay in the shared effect manager until freed, so each preset's check ends by emptying the pool
// it filled.
class StageTestEffects : public efxtest::EfxFixture {
protected:
    // The effect manager is used here, so its pools are emptied before the base fixture's own
    // teardown runs.
    void TearDown() override {
        EfxManProbe(*efx).Sprites().FreeAll();
        EfxManProbe(*efx).Streaks().FreeAll();
        EfxFixture::TearDown();
    }
    int32_t Requests(int32_t priority) {
        return game->GetSpriteBatch(priority)->GetRequests()->GetCount();
    }
    // The place of the object in drawing order, or -1 if it was not entered. Tests compare two
    // places to check what is drawn after what.
    int32_t At(const SGpObj* obj) const {
        for (size_t i = 0; i < list.entries.size(); ++i)
            if (list.entries[i].second == obj) return static_cast<int32_t>(i);
        return -1;
    }
};

// The length of one axis row is the scale along that axis; a rotation does not change it.
float AxisLength(const SMatrix& m, int32_t row) {
    const float* r = m.At(row, 0);
    return std::hypot(r[0], r[1], r[2]);
}

TEST_F(StageTestEffects, TheModelParticleEasesItsScaleAndOpacityByItsKind) {
    // Life 8 and three updates: the last one at t = 2 / 8.
    struct Case {
        SineEasing kind;
        float f; // eased fraction at t = 0.25
    };
    const Case cases[] = {
        {kEaseLinear, 0.25f},
        {kEaseIn, 0.0761205f},    // 1 - cos(pi / 8)
        {kEaseOut, 0.3826834f},   // sin(pi / 8)
        {kEaseInOut, 0.1464466f}, // (1 - cos(pi / 4)) / 2
    };
    SMatrix placed = SMatrix::FromPreset(1);
    // An eighth of a turn is 45 degrees, where the x and y parts of the first row are equal. The
    // ratio checked below is therefore 1, and scaling the row does not change it.
    placed.RotateZ(0.125f).SetTranslation(30.0f, -40.0f, 5.0f);
    const SVec4 small(2.0f, 4.0f, 0.0f, 0.0f), large(6.0f, 12.0f, 0.0f, 0.0f);
    // The two colours differ in w alone, which carries the opacity.
    const SVec4 opaque(1.0f, 1.0f, 1.0f, 1.0f), clear(1.0f, 1.0f, 1.0f, 0.0f);
    StageTestSpare spare;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        StageTestParticle* p = spare.SpawnParticle(21, c.kind, nullptr, nullptr, small, large,
                                                   opaque, clear, 8, placed);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->blend.GetMode(), kGpBlendAdditiveByFactor);
        EXPECT_FLOAT_EQ(p->blend.GetFactor(), 1.0f);
        // The first update shows the particle at t = 0, so the third one stands at 2 / 8.
        for (int32_t i = 0; i < 3; ++i)
            spare.UpdateParticles();
        const SMatrix& m = *p->frame.GetMatrix();
        // The scale runs from 2 to 6 and from 4 to 12. For kEaseIn that gives 2 + 4 * 0.0761 =
        // 2.304 in x and 4.609 in y.
        EXPECT_NEAR(AxisLength(m, 0), 2.0f + 4.0f * c.f, 1e-5f);
        EXPECT_NEAR(AxisLength(m, 1), 4.0f + 8.0f * c.f, 1e-5f);
        EXPECT_NEAR(AxisLength(m, 2), 0.0f, 1e-6f) << "flat in z";
        // Opacity runs from 1 down to 0 on the same curve, so the linear kind stands at 0.75.
        EXPECT_NEAR(p->blend.GetFactor(), 1.0f - c.f, 1e-5f);
        // The placement stays as given: turned by an eighth, where it was put.
        EXPECT_NEAR(m.At(0, 0)[1] / m.At(0, 0)[0], 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(m.At(3, 0)[0], 30.0f);
        EXPECT_FLOAT_EQ(m.At(3, 0)[1], -40.0f);
        EXPECT_FLOAT_EQ(m.At(3, 0)[2], 5.0f);
        // Emptied so that the next case updates its own particle alone.
        StageTestSpareProbe(spare).Particles().FreeAll();
    }
}

TEST_F(StageTestEffects, ModelParticlesLiveTheirLifeInEightSlotsAndDrawInOrder) {
    StageTestSpare spare;
    StageTestSpareProbe probe(spare);
    const SMatrix at = SMatrix::FromPreset(1);
    const SVec4 one(1.0f, 1.0f, 0.0f, 0.0f), white(1.0f, 1.0f, 1.0f, 0.5f);
    // Lives 4 to 11, all different, so that the particles run out one by one.
    for (int32_t i = 0; i < StageTestSpare::kParticleCapacity; ++i)
        ASSERT_NE(spare.SpawnParticle(9, kEaseLinear, nullptr, nullptr, one, one, white, white,
                                      4 + i, at),
                  nullptr);
    // With the pool full a spawn returns null and leaves the eight living particles as they are.
    EXPECT_EQ(spare.SpawnParticle(9, kEaseLinear, nullptr, nullptr, one, one, white, white, 4, at),
              nullptr);
    EXPECT_EQ(probe.Particles().Count(), 8);
    StageTestParticle* first = probe.Particles().Head();
    // Cleared so that the entries checked below come from this one draw call.
    list.Clear();
    spare.DrawParticles();
    const int32_t blend = At(&first->blend), frame = At(&first->frame);
    ASSERT_GE(blend, 0);
    // The blend has to come directly before the frame it applies to. The draw state's own blend
    // packet follows, so the particle's blend does not carry over to later entries.
    EXPECT_EQ(frame, blend + 1);
    EXPECT_EQ(list.entries[size_t(frame) + 1].second,
              game->GetDrawState(9)->GetPacket(kGpSlotBlend));
    for (const auto& e : list.entries)
        EXPECT_EQ(e.first, 9);
    // Life 4: four updates, gone on the fifth; the others one frame later each.
    for (int32_t i = 0; i < 4; ++i)
        spare.UpdateParticles();
    EXPECT_EQ(probe.Particles().Count(), 8);
    spare.UpdateParticles();
    EXPECT_EQ(probe.Particles().Count(), 7);
    // Lives 5 to 11 end on updates 6 to 12, and five updates have been made so far.
    for (int32_t i = 0; i < 7; ++i)
        spare.UpdateParticles();
    EXPECT_EQ(probe.Particles().Count(), 0);
}

// The preset drawn after Srand(seed), the generator draws it took.
int32_t DrawsOf(const std::function<void()>& preset, uint32_t seed) {
    // Seeding first makes the run repeatable and gives the count a known starting state.
    Srand(seed);
    const uint32_t before = RandState();
    preset();
    return DrawsBetween(before, RandState());
}

float Turns(const SVec4& v) {
    // atan2 gives a half turn either way, so negative results are moved up by one: (0, -1) is
    // -0.25 and becomes 0.75.
    float a = std::atan2(v.y, v.x) / 6.2831853f;
    return a < 0.0f ? a + 1.0f : a;
}

TEST_F(StageTestEffects, SparksAndSmokeKeepTheirCountsPrioritiesAndRanges) {
    const SVec4 at(-50.0f, 80.0f, 0.0f, 1.0f);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // 20 sparks with six numbers each.
        EXPECT_EQ(DrawsOf([&] { stagetest::SparkBurst(*efx, at); }, seed), 120);
        EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 20);
        EXPECT_EQ(Requests(6), 20);
        EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
            const float speed = std::hypot(s->velocity.x, s->velocity.y);
            // Speed is a number from 0 to 1 times 10, plus 9.5. The depth part is at most half of
            // that speed, to either side.
            EXPECT_GE(speed, 9.5f - 1e-4f);
            EXPECT_LE(speed, 19.5f + 1e-4f);
            EXPECT_LE(std::fabs(s->velocity.z), speed * 0.5f + 1e-4f);
            EXPECT_FLOAT_EQ(s->damping, 0.98f);
            EXPECT_GE(s->sprite->scale.x, 0.3f);
            EXPECT_LE(s->sprite->scale.x, 1.3f);
            // The height is the width plus 1 to 6, so the difference is checked and not the height
            // itself.
            EXPECT_GE(s->sprite->scale.y - s->sprite->scale.x, 1.0f - 1e-5f);
            EXPECT_LE(s->sprite->scale.y - s->sprite->scale.x, 6.0f + 1e-5f);
            EXPECT_GE(s->colourFrames, 120);
            EXPECT_LE(s->colourFrames, 150);
            EXPECT_EQ(s->fadeFrames, 25);
            EXPECT_EQ(s->sprite->position, at);
        });
        // Freeing the sprites also gives back their requests: the next seed expects 20 at priority
        // 6 again, not 40.
        EfxManProbe(*efx).Sprites().FreeAll();

        // One large sprite, then 32 from a random frame each.
        EXPECT_EQ(DrawsOf([&] { stagetest::SmokeBurst(*efx, at); }, seed), 2 + 32 * 7);
        EXPECT_EQ(Requests(18), 1);
        EXPECT_EQ(Requests(4), 32);
        // The large sprite is spawned first and so stands at the head. The loop below skips it, as
        // it has ranges of its own.
        const EfxSprite* large = EfxManProbe(*efx).Sprites().Head();
        EXPECT_GE(large->sprite->scale.x, 2.7f);
        EXPECT_LE(large->sprite->scale.x, 3.1f + 1e-5f);
        EfxManProbe(*efx).Sprites().ForEach([&](EfxSprite* s) {
            if (s == large) return;
            const SVec4& c = s->startColour;
            EXPECT_GE(c.x, 0.2f);
            EXPECT_LE(c.x, 0.75f + 1e-5f);
            // Grey at full opacity, with one number for all three channels. The end colour is the
            // same, so the colour holds until the fade.
            EXPECT_TRUE(c.y == c.x && c.z == c.x && c.w == 1.0f);
            EXPECT_EQ(s->endColour, c);
            EXPECT_GE(s->colourFrames, 30);
            EXPECT_LE(s->colourFrames, 75);
            EXPECT_EQ(s->fadeFrames, 30);
            EXPECT_FLOAT_EQ(s->damping, 0.95f);
        });
        EfxManProbe(*efx).Sprites().FreeAll();
    }
    // The spark's numbers in their order: direction, speed, depth, width, length, hold.
    Srand(7);
    float u[6];
    for (float& v : u)
        v = float(Rand()) / 32767.0f;
    // The same seed again, so that the first spark takes exactly the six numbers read above.
    Srand(7);
    stagetest::SparkBurst(*efx, at);
    const EfxSprite* s = EfxManProbe(*efx).Sprites().Head();
    const float speed = u[1] * 10.0f + 9.5f;
    EXPECT_NEAR(s->velocity.x, CosTurn(u[0]) * speed, 1e-4f);
    EXPECT_NEAR(s->velocity.z, (u[2] - 0.5f) * speed, 1e-4f);
    // The height builds on the width: u[3] + 0.3 is the width, and u[4] * 5 + 1 is added to it.
    EXPECT_NEAR(s->sprite->scale.y, u[3] + 0.3f + u[4] * 5.0f + 1.0f, 1e-5f);
    // The cast drops the fraction: a number of 0.51 gives 135.3 and so 135 frames.
    EXPECT_EQ(s->colourFrames, int32_t(u[5] * 30.0f + 120.0f));
}

TEST_F(StageTestEffects, FlashStreaksAndTheLargeSpriteKeepTheirCountsPrioritiesAndRanges) {
    const SVec4 at(10.0f, 20.0f, 0.0f, 1.0f);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // The single number drawn sets the size, from 1 to 2.
        EXPECT_EQ(DrawsOf([&] { stagetest::Flash(*efx, at); }, seed), 1);
        EXPECT_EQ(Requests(18), 1);
        const EfxSprite* flash = EfxManProbe(*efx).Sprites().Head();
        EXPECT_GE(flash->sprite->scale.x, 1.0f);
        EXPECT_LE(flash->sprite->scale.x, 2.0f);
        EXPECT_EQ(flash->velocity, SVec4(0.0f, -5.0f, 0.0f, 0.0f));
        EXPECT_EQ(flash->drift, SVec4(0.0f, 5.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(flash->damping, 0.98f);
        EfxManProbe(*efx).Sprites().FreeAll();

        EXPECT_EQ(DrawsOf([&] { stagetest::LargeSprite(*efx, at); }, seed), 2);
        EXPECT_EQ(Requests(18), 1);
        const EfxSprite* large = EfxManProbe(*efx).Sprites().Head();
        EXPECT_GE(large->sprite->scale.x, 2.7f);
        EXPECT_LE(large->sprite->scale.x, 3.1f + 1e-5f);
        EXPECT_EQ(large->sprite->scale.y, large->sprite->scale.x);
        EfxManProbe(*efx).Sprites().FreeAll();

        // Two streaks with three numbers each.
        EXPECT_EQ(DrawsOf([&] { stagetest::StreakPair(*efx, at); }, seed), 6);
        ASSERT_EQ(EfxManProbe(*efx).Streaks().Count(), 2);
        // The first streak aims at an eighth of a turn, the second at three eighths. The change at
        // the end of the loop body relies on the pool visiting them in the order they were
        // spawned.
        float aim = 0.125f;
        EfxManProbe(*efx).Streaks().ForEach([&](EfxStreak* s) {
            EXPECT_EQ(s->cell, 1u);
            EXPECT_FLOAT_EQ(s->width, 0.8f);
            EXPECT_GE(s->life, 100);
            EXPECT_LE(s->life, 140);
            const float speed = std::hypot(s->velocity.x, s->velocity.y);
            EXPECT_GE(speed, 2.0f - 1e-5f);
            EXPECT_LE(speed, 5.0f + 1e-5f);
            // The spread is 70 degrees in all, 35 to either side, so the first streak flies
            // between 10 and 80 degrees. Neither range crosses zero, so a plain difference of
            // turns is enough.
            EXPECT_LE(std::fabs(Turns(s->velocity) - aim), 0.19444445f / 2.0f + 1e-5f);
            // It starts one step out from the point.
            EXPECT_FLOAT_EQ(s->head.x, at.x + s->velocity.x);
            EXPECT_FLOAT_EQ(s->head.y, at.y + s->velocity.y);
            aim = 0.375f;
        });
        EfxManProbe(*efx).Streaks().FreeAll();
    }
}

} // namespace
