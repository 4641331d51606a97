#include "Game/Effect/NoiseBolt.h"
#include "Game/Effect/GradientNoise.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Effect/NoiseBoltProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The mid-boss's values on ray k of eight from (cx, cy).
NoiseBoltParams RayParams(int32_t k, float cx = 0.0f, float cy = 0.0f) {
    NoiseBoltParams p;
    const float c = CosTurn(float(k) / 8.0f), s = SinTurn(float(k) / 8.0f);
    p.start = SVec4(cx + 14.0f * c, cy + 14.0f * s, 0.0f, 1.0f);
    p.end = SVec4(cx + 600.0f * c, cy + 600.0f * s, 0.0f, 1.0f);
    p.width = 8.0f;
    p.noiseRow = float(k * 31);
    p.octaves = 9.0f;
    p.amplitude = 40.0f;
    p.segments = 30;
    p.h = 0.9f;
    return p;
}

// Signed distance of a point from the line through start and end.
float Across(const NoiseBoltParams& p, const BoltPoint& b) {
    const float dx = p.end.x - p.start.x, dy = p.end.y - p.start.y;
    const float l = std::sqrt(dx * dx + dy * dy);
    return ((b.x - p.start.x) * -dy + (b.y - p.start.y) * dx) / l;
}

class NoiseBoltTest : public ::testing::Test {
protected:
    void SetUp() override {
        NoiseState().generator = 0;
        NoiseState().initialised = 0;
        GpResetDeviceCache();
        GpSetDevice(&dev);
        bolt = std::make_unique<NoiseBolt>();
    }
    void TearDown() override {
        bolt.reset();
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }
    plat::RecordingDevice dev{640, 480, true};
    std::unique_ptr<NoiseBolt> bolt;
};

TEST_F(NoiseBoltTest, DefaultsAndTheMidBossBolt) {
    const NoiseBoltParams d;
    EXPECT_EQ(d.step, 0.1f);
    EXPECT_EQ(d.width, 5.0f);
    EXPECT_EQ(NoiseBoltProbe(*bolt).Prim().GetVertexCount(), 512);

    const NoiseBoltParams p = RayParams(1);
    bolt->Build(&p, 1.0f, 1.0f);
    const BoltPoint* chain = NoiseBoltProbe(*bolt).Chain();
    for (int32_t i = 0; i <= 30; ++i) {
        EXPECT_EQ(chain[i].previous, i - 1);
        EXPECT_EQ(chain[i].next, i == 30 ? -1 : 0);
        EXPECT_EQ(chain[i].width, 8);
        // Point i is displaced by the noise at (i x step + 0.05, row), across the line.
        const SVec2 at(float(i) * 0.1f + 0.05f, p.noiseRow);
        EXPECT_NEAR(Across(p, chain[i]), FractalNoise2(&at, 0.9f, 2.0f, 9.0f) * 40.0f, 1e-3f) << i;
    }
    EXPECT_EQ(NoiseBoltProbe(*bolt).Prim().GetCurVertex(), 132);
    // Both ends keep their place along the ray.
    EXPECT_NEAR(chain[30].x - Across(p, chain[30]) * -SinTurn(0.125f), p.end.x, 1e-3f);
    // Every vertex carries the brightness.
    const auto& v = SGpObj_PrimIndexedProbe(NoiseBoltProbe(*bolt).Prim()).GetVertices();
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    bolt->Build(&p, 1.0f, 0.5f);
    EXPECT_EQ(v[131].colour, 0x80808080u);
}

TEST_F(NoiseBoltTest, TaperFlags) {
    NoiseBoltParams plain = RayParams(2);
    NoiseBoltParams tapered = plain;
    tapered.flags = 3;
    NoiseBolt other;
    bolt->Build(&plain, 1.0f, 1.0f);
    other.Build(&tapered, 1.0f, 1.0f);
    const float factor[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(Across(tapered, NoiseBoltProbe(other).Chain()[k]),
                    Across(plain, NoiseBoltProbe(*bolt).Chain()[k]) * factor[k], 1e-3f)
            << k;
        EXPECT_NEAR(Across(tapered, NoiseBoltProbe(other).Chain()[30 - k]),
                    Across(plain, NoiseBoltProbe(*bolt).Chain()[30 - k]) * factor[k], 1e-3f)
            << 30 - k;
    }
    EXPECT_EQ(Across(tapered, NoiseBoltProbe(other).Chain()[4]),
              Across(plain, NoiseBoltProbe(*bolt).Chain()[4]));
}

TEST_F(NoiseBoltTest, FractionShowsPartOfTheChain) {
    const NoiseBoltParams p = RayParams(0);
    bolt->Build(&p, 0.5f, 1.0f);
    EXPECT_EQ(NoiseBoltProbe(*bolt).Chain()[15].next, -1);
    EXPECT_EQ(NoiseBoltProbe(*bolt).Prim().GetCurVertex(), 4 * 15 + 12);
    // The strip runs out along the chain and back: its spine vertices are points 0..15.
    const auto& v = SGpObj_PrimIndexedProbe(NoiseBoltProbe(*bolt).Prim()).GetVertices();
    EXPECT_FLOAT_EQ(v[2].x, NoiseBoltProbe(*bolt).Chain()[0].x);
    EXPECT_FLOAT_EQ(v[4 + 2 * 14].x, NoiseBoltProbe(*bolt).Chain()[15].x);
    EXPECT_FLOAT_EQ(v[4 * 15 + 12 - 4].x, NoiseBoltProbe(*bolt).Chain()[0].x);

    // Under two visible segments the strip is left as it was.
    const std::vector<SGpVertexDT> before = v;
    for (float fraction : {0.06f, 0.0f, -1.0f}) {
        bolt->Build(&p, fraction, 0.25f);
        EXPECT_EQ(NoiseBoltProbe(*bolt).Prim().GetCurVertex(), 4 * 15 + 12) << fraction;
        EXPECT_EQ(std::memcmp(before.data(), v.data(), before.size() * sizeof(v[0])), 0);
    }
}

TEST_F(NoiseBoltTest, LonePointAndLimits) {
    NoiseBoltParams p = RayParams(0);
    p.end = SVec4(p.start.x + 0.05f, p.start.y + 0.08f, 0.0f, 1.0f); // under 0.1 apart
    bolt->Build(&p, 1.0f, 1.0f);
    // chain[0] keeps the position the last build gave it; here none: the origin.
    EXPECT_EQ(NoiseBoltProbe(*bolt).Prim().GetCurVertex(), 4);
    const auto& v = SGpObj_PrimIndexedProbe(NoiseBoltProbe(*bolt).Prim()).GetVertices();
    EXPECT_EQ(v[0].x, -0.0f);
    EXPECT_EQ(v[3].x, 0.0f);

    // Segments beyond what the 512 vertices hold, and octaves beyond the weights, are
    // capped.
    NoiseBoltParams big = RayParams(3);
    big.segments = 400;
    big.octaves = 100.0f;
    bolt->Build(&big, 1.0f, 1.0f);
    EXPECT_EQ(NoiseBoltProbe(*bolt).Prim().GetCurVertex(), 512);
    EXPECT_EQ(NoiseBoltProbe(*bolt).Chain()[125].next, -1);
}

} // namespace
