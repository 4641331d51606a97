// Eight lightning bolts on rays from one point, as the mid-boss's finale draws them, on the
// OpenGL device from the kit's lightning texture: each is lit along its own jagged chain,
// nothing is drawn away from the chains, and half strength is visibly dimmer.
// Both frames are kept as PNGs beside the test program.
#include "Game/Effect/NoiseBolt.h"
#include "Vrek/Graphic/SGpCell.h"
#include "tests/Game/Effect/NoiseBoltProbe.h"
#include "tests/Game/hga/GlPictureFixture.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInPlayStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

constexpr uint32_t kW = 480, kH = 640;
constexpr int32_t kBolts = 8;
constexpr float kStartRadius = 14.0f, kEndRadius = 600.0f;

int32_t Brightness(uint32_t c) {
    return std::max({Red(c), Green(c), Blue(c)});
}

// Turns to (cos, sin) without the game's tables: the test's own reference.
SVec2 Ray(int32_t i) {
    const double a = 2.0 * 3.14159265358979 * (double(i) / kBolts + 0.03);
    return SVec2(float(std::cos(a)), float(std::sin(a)));
}

class NoiseBoltPicture : public animtest::GlPictureFixture {
protected:
    NoiseBoltPicture() : GlPictureFixture(kW, kH) {}

    void SetUp() override {
        GlPictureFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const char* list = "common/wessa_data/k3_phy_t03";
        ASSERT_EQ(WriteTextureListImages(m_dir.Path() + "/Data", list,
                                         {StandInPlayPicture(list, 0, 64, 64)}),
                  0);
        m_image = Load(kRscTagImage, "\\common\\wessa_data\\k3_phy_t03");
        ASSERT_EQ(m_image->GetState(), RSC_LOADED);
        m_texture = SGpTexRef{&m_image, 0}.GetTexture();
        ASSERT_NE(m_texture, nullptr);
        for (int32_t i = 0; i < kBolts; ++i) {
            NoiseBoltParams& p = m_params[size_t(i)];
            const SVec2 d = Ray(i);
            p.start = SVec4(d.x * kStartRadius, d.y * kStartRadius, 0.0f, 1.0f);
            p.end = SVec4(d.x * kEndRadius, d.y * kEndRadius, 0.0f, 1.0f);
            p.amplitude = 40.0f;
            p.h = 0.9f;
            p.octaves = 9.0f;
            p.width = 8.0f;
            p.noiseRow = 31.0f * float(i) + 7.0f; // each bolt its own shape
            p.segments = 30;
        }
    }

    // The eight bolts at one strength, drawn after their texture as the finale enters them.
    Picture Draw(float strength) {
        m_list.Clear();
        m_bolts = std::make_unique<std::array<NoiseBolt, kBolts>>();
        m_texture->EntryPrio(24);
        for (int32_t i = 0; i < kBolts; ++i) {
            (*m_bolts)[size_t(i)].Build(&m_params[size_t(i)], 1.0f, strength);
            (*m_bolts)[size_t(i)].EntryPrio(24);
        }
        Picture pic;
        EXPECT_TRUE(testhost::RenderList(m_device, m_list, 0xFF000000u, &pic));
        return pic;
    }

    // The pixel under a point in screen units (origin at the centre, y down the rows).
    static uint32_t At(const Picture& pic, float x, float y) {
        const int32_t px = int32_t(std::floor(x + kW / 2)), py = int32_t(std::floor(y + kH / 2));
        if (px < 0 || py < 0 || px >= int32_t(kW) || py >= int32_t(kH)) return 0;
        return pic.pixels[size_t(py) * kW + size_t(px)];
    }

    SRsc* m_image = nullptr;
    SGpObj_Texture* m_texture = nullptr;
    std::array<NoiseBoltParams, kBolts> m_params{};
    std::unique_ptr<std::array<NoiseBolt, kBolts>> m_bolts;
};

TEST_F(NoiseBoltPicture, EightJaggedBoltsLieOnTheirRaysAndHalfStrengthIsDimmer) {
    const Picture full = Draw(1.0f);
    EXPECT_TRUE(full.Keep("NoiseBolts_strength1.png"));
    const Picture half = Draw(0.5f);
    EXPECT_TRUE(half.Keep("NoiseBolts_strength05.png"));

    // Distance from a point to the nearest segment of any bolt's chain.
    auto nearestChain = [&](float x, float y) {
        float best = 1e9f;
        for (const NoiseBolt& b : *m_bolts)
            for (int32_t k = 0; k < 30; ++k) {
                const BoltPoint &p = NoiseBoltProbe(b).Chain()[k],
                                &q = NoiseBoltProbe(b).Chain()[k + 1];
                const float dx = q.x - p.x, dy = q.y - p.y;
                const float t =
                    std::clamp(((x - p.x) * dx + (y - p.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                best = std::min(best, std::hypot(x - p.x - t * dx, y - p.y - t * dy));
            }
        return best;
    };
    // Every bolt is lit along its own chain, which wanders across its ray.
    for (int32_t i = 0; i < kBolts; ++i) {
        SCOPED_TRACE(testing::Message() << "bolt " << i);
        const SVec2 d = Ray(i);
        const BoltPoint* chain = NoiseBoltProbe((*m_bolts)[size_t(i)]).Chain();
        float lowest = 1e9f, highest = -1e9f;
        int32_t lit = 0, onScreen = 0;
        for (int32_t k = 0; k < 30; ++k) {
            const float x = (chain[k].x + chain[k + 1].x) / 2,
                        y = (chain[k].y + chain[k + 1].y) / 2;
            const float across = x * -d.y + y * d.x;
            lowest = std::min(lowest, across), highest = std::max(highest, across);
            if (std::fabs(x) > kW / 2 - 2 || std::fabs(y) > kH / 2 - 2) continue;
            ++onScreen;
            lit += Brightness(At(full, x, y)) > 120;
        }
        EXPECT_GE(onScreen, 8);
        EXPECT_EQ(lit, onScreen);
        EXPECT_GT(highest - lowest, 12.0f);
    }

    // No ink away from the bolts: a strip is at most its 8-pixel width from its chain.
    int32_t stray = 0, inkFull = 0, inkHalf = 0;
    int64_t sumFull = 0, sumHalf = 0;
    for (uint32_t py = 0; py < kH; py += 2)
        for (uint32_t px = 0; px < kW; px += 2) {
            const float x = float(px) - kW / 2 + 0.5f, y = float(py) - kH / 2 + 0.5f;
            const size_t at = size_t(py) * kW + px;
            const int32_t bf = Brightness(full.pixels[at]), bh = Brightness(half.pixels[at]);
            sumFull += bf, sumHalf += bh;
            inkFull += bf > 40, inkHalf += bh > 40;
            if (bf > 40 && nearestChain(x, y) > 12.0f) ++stray;
        }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(inkFull, 500);
    // Half strength halves the colour the texture gives and its opacity as well.
    EXPECT_GT(sumHalf, sumFull / 8);
    EXPECT_LT(sumHalf, sumFull * 3 / 4);
    EXPECT_LE(inkHalf, inkFull);
}

} // namespace
