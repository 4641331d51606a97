// VARO's bomb on the OpenGL device with the kit's fighter, shockwave and pictures: frame
// 20 (the white ring's fill, the shockwave's band, the sparks' ribbons), 45 (the ring
// spread wide) and 60 (fireballs of the blast nodes, flash quads, shards and debris). Probed pixel
// by pixel, each frame kept as a PNG beside the test program.
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Player/BVaroProbe.h"
#include "tests/Game/Player/VaroFixture.h"
#include "tests/Game/Player/VaroPictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace playertest;
using namespace varotest;
using testhost::Blue;
using testhost::Green;
using testhost::Red;

namespace {

constexpr float kAtX = 0.0f, kAtY = 120.0f;

class BVaroPicture : public VaroPictureFixture<VaroFixture> {
protected:
    void TearDown() override {
        VaroPictureFixture::TearDown();
        MdlShockwaveC3 = nullptr;
    }
    void LoadKit() override {
        Model(&ship, "common/varo_data/k3_pva00", 0.4);
        Model(&shockwave, "common/shockwave_c3", 1.0);
        MdlVaro = &ship;
        MdlShockwaveC3 = &shockwave;
        ASSERT_TRUE(textures.Load(gl, &ImgVaro, "common/varo_data/k3_pva00", 256, 256));
        ASSERT_TRUE(textures.Load(gl, &ImgShockwaveC3, "common/shockwave_c3", 256, 256));
        ASSERT_TRUE(textures.Load(gl, &ImgVaroT11, "common/varo_data/k3_pva_t11", 256, 256));
        ASSERT_TRUE(textures.Load(gl, &ImgEff00, "common/eff_00", 64, 64));
        ASSERT_TRUE(textures.Load(gl, &ImgVaroT03, "common/varo_data/k3_pva_t03", 128, 128));
        ASSERT_TRUE(textures.Load(gl, &ImgVaroT04, "common/varo_data/k3_pva_t04", 128, 64));
        ASSERT_TRUE(textures.Load(gl, &ImgK3E02, "common/k3_e02", 512, 256));
        ASSERT_TRUE(textures.Load(gl, &ImgEfx, "common/efx", 256, 256));
    }
    // VARO at rest with his bomb started.
    BVaro* Start() {
        PVaro* p = Varo();
        // Turned towards the viewer as his entry leaves him.
        const float* turn = p->GetRotation();
        p->GetFrame()->GetMatrix()->LoadPreset(1).PreRotateXYZ(turn[0], turn[1], 0.0f);
        Pos(p)[0] = kAtX;
        Pos(p)[1] = kAtY;
        p->SetVisible(1);
        Srand(3);
        PressBomb();
        return BombOf(p);
    }
    // The frame whose DRAW sees the script's counter at f, kept as a PNG.
    void RenderAt(BVaro* b, int32_t f, const std::string& keep) {
        while (BVaroProbe(*b).GetFrame() < f - 1)
            Step();
        ASSERT_EQ(BVaroProbe(*b).GetFrame(), f - 1);
        Step();       // its MAIN takes the counter to f
        Render(keep); // DRAW at f, then drawn in BEGIN
    }
    static int32_t Bright(uint32_t c) { return Red(c) + Green(c) + Blue(c); }
    // The pixel r units straight up from VARO.
    uint32_t Up(float r) const { return picture.At(kAtX, kAtY - r); }
    template <class Pred> int32_t Count(Pred pred) const {
        int32_t n = 0;
        for (float y = -320; y < 320; y += 1)
            for (float x = -240; x < 240; x += 1)
                n += pred(picture.At(x, y));
        return n;
    }
    int32_t Lit(float x0, float y0, float x1, float y1, int32_t above) const {
        int32_t n = 0;
        for (float y = y0; y <= y1; y += 1)
            for (float x = x0; x <= x1; x += 1)
                n += Bright(picture.At(x, y)) > above;
        return n;
    }

    SRsc_Model_Ex ship, shockwave;
};

TEST_F(BVaroPicture, RingShockwaveRibbonsThenFlashesAndDebris) {
    BVaro* b = Start();
    // Frame 20: the shockwave's band (radii 9.6 to 16 of its scale, a white core with
    // warm edges), dark between it and the ring's faint white fill round VARO, and the
    // sparks' blue ribbons converging on him.
    RenderAt(b, 20, "varo_bomb_20.png");
    const float s = BVaroProbe(*b).GetShockwaveScale();
    ASSERT_GT(s, 10.0f);
    int32_t band = 0;
    bool warm = false;
    for (float r = 9.6f * s; r <= 16.0f * s; r += 1) {
        const uint32_t c = Up(r);
        band = std::max(band, Bright(c));
        warm = warm || (Red(c) > Blue(c) + 40 && Bright(c) > 200);
    }
    EXPECT_GT(band, 700);
    EXPECT_TRUE(warm);
    EXPECT_LT(Bright(Up(120)), 30);
    EXPECT_GT(Bright(Up(40)), Bright(Up(80)) + 60);
    EXPECT_GT(Bright(Up(80)), 0);
    EXPECT_GT(Count([](uint32_t c) { return Blue(c) > Red(c) + 40 && Blue(c) > 120; }), 2000);

    // Frame 45: the ring spread to radius 584 and the shockwave gone: an even grey that
    // falls as (1 - r / 584) squared (white to clear, added by its opacity).
    RenderAt(b, 45, "varo_bomb_45.png");
    for (float r : {60.0f, 100.0f, 200.0f, 300.0f}) {
        SCOPED_TRACE(r);
        const uint32_t c = Up(r);
        const float t = 1.0f - r / BVaro::RingRadius(45);
        EXPECT_NEAR(float(Red(c)), 255.0f * t * t, 6.0f);
        EXPECT_EQ(Red(c), Blue(c));
    }

    // Frame 60: fireballs, flashes, shards and debris round VARO; the ring is gone, so the
    // field beyond the blast is black.
    RenderAt(b, 60, "varo_bomb_60.png");
    int32_t fire = 0, stars = 0;
    for (float y = kAtY - 150; y <= kAtY + 150; y += 1)
        for (float x = kAtX - 150; x <= kAtX + 150; x += 1) {
            const uint32_t c = picture.At(x, y);
            fire += Red(c) > 200 && Blue(c) < 120;
            stars += Blue(c) > 200 && Red(c) < Blue(c) - 30;
        }
    EXPECT_GT(fire, 2000);
    EXPECT_GT(stars, 100);
    EXPECT_EQ(Lit(-240, -320, 239, -100, 10), 0);
    EXPECT_LT(Bright(Up(200)), 10);
}

} // namespace
