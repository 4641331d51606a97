/*
 * Pins the gradient noise to known numbers and to the rules its octave sums follow. The random
 * generator, the lookup tables and the octave weights sit in one shared state that the first noise
 * call fills, so the fixture puts the generator and the flag back to zero around each test. The
 * exact values hold only for tables built from that start.
 */
#include "Game/Effect/GradientNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tables as the program builds them: from generator state 0 on first use.
class GradientNoiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        NoiseState().generator = 0;
        NoiseState().initialised = 0;
    }
    // Later users find the program's tables again.
    void TearDown() override { SetUp(); }
};

TEST_F(GradientNoiseTest, GeneratorFromStateZero) {
    EXPECT_EQ(NoiseNextRandom(), 1u);
    EXPECT_EQ(NoiseNextRandom(), 1566083942u);
    EXPECT_EQ(NoiseNextRandom(), 3769590079u);
}

TEST_F(GradientNoiseTest, KnownAnswers) {
    const SVec2 half(0.5f, 0.5f);
    const SVec2 fractalAt(0.05f, 0.0f);
    EXPECT_EQ(Noise1(0.5f), -0.2890625f); // builds the tables
    const GradientNoiseState& s = NoiseState();
    EXPECT_EQ(s.initialised, 1);
    EXPECT_EQ(s.g1[0], -1.0f);
    EXPECT_EQ(s.g1[1], 0.14453125f);
    EXPECT_EQ(s.p[0], 0);
    EXPECT_EQ(s.p[1], 74);
    EXPECT_EQ(s.p[2], 27);
    EXPECT_NEAR(s.g2[0].x, 0.3344098f, 1e-6f);
    EXPECT_NEAR(s.g2[0].y, -0.9424278f, 1e-6f);
    // The first 258 entries repeat from index 256 on, and the copy overlaps itself: at i = 257
    // entry 513 equals entry 257, which equals entry 1, or 74 in p.
    for (int32_t i = 0; i < 258; ++i) {
        EXPECT_EQ(s.p[256 + i], s.p[i]);
        EXPECT_EQ(s.g1[256 + i], s.g1[i]);
    }
    EXPECT_NEAR(Noise2(&half), -0.21122f, 1e-5f);
    EXPECT_NEAR(FractalNoise2(&fractalAt, 0.9f, 2.0f, 9.0f), 0.04965f, 1e-5f);
    EXPECT_EQ(fractalAt.x, 0.05f); // the point is not changed
}

TEST_F(GradientNoiseTest, ZeroAtLatticePoints) {
    // Whole coordinates give exactly zero, also below zero and past the 256 entries before the
    // tables repeat.
    const float at[] = {0.0f, 1.0f, 7.0f, 255.0f, 300.0f, -3.0f};
    for (float x : at) {
        EXPECT_EQ(Noise1(x), 0.0f) << x;
        for (float y : at) {
            const SVec2 p(x, y);
            EXPECT_EQ(Noise2(&p), 0.0f) << x << ", " << y;
        }
    }
}

TEST_F(GradientNoiseTest, OctaveWeightsAndFractions) {
    FractalNoiseWeights(0.9f, 2.0f, 4.0f);
    for (int32_t i = 0; i <= 4; ++i)
        EXPECT_FLOAT_EQ(NoiseState().weights[i], float(std::pow(2.0, -0.9 * i))) << i;

    const SVec2 p(0.3f, 0.7f);
    // Octave i samples the point scaled by 2^i: for i = 1 that is (0.6, 1.4), weighted by 2^-0.9,
    // about 0.536.
    auto octave = [&](int32_t i) {
        const float k = float(1 << i);
        const SVec2 q(p.x * k, p.y * k);
        return Noise2(&q) * float(std::pow(2.0, -0.9 * i));
    };
    const float two = octave(0) + octave(1);
    EXPECT_FLOAT_EQ(FractalNoise2(&p, 0.9f, 2.0f, 2.0f), two);
    // Two whole octaves and half of the third.
    EXPECT_FLOAT_EQ(FractalNoise2(&p, 0.9f, 2.0f, 2.5f), two + 0.5f * octave(2));
    EXPECT_EQ(FractalNoise2(&p, 0.9f, 2.0f, 0.0f), 0.0f);
    EXPECT_EQ(FractalNoise1(0.3f, 0.9f, 2.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FractalNoise1(0.3f, 0.9f, 2.0f, 1.0f), Noise1(0.3f));
    // Beyond the weight table the sum stops at 32 octaves.
    EXPECT_EQ(FractalNoise2(&p, 0.9f, 2.0f, 1000.0f), FractalNoise2(&p, 0.9f, 2.0f, 32.0f));
}

TEST_F(GradientNoiseTest, ResetRebuildsFromItsOwnState) {
    const float before = Noise1(0.5f);
    // The reset clears the flag but leaves the generator at a value other than 0, so the next
    // noise call builds different tables and the same point gives another result.
    NoiseReset();
    EXPECT_EQ(NoiseState().initialised, 0);
    EXPECT_EQ(NoiseState().generator, 1437226480u);
    const float after = Noise1(0.5f);
    EXPECT_EQ(NoiseState().initialised, 1);
    EXPECT_NE(before, after);
}

} // namespace
