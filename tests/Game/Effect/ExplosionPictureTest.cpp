// The three enemy explosions on the OpenGL device, drawn from the kit's stand-in pictures
// through the Game's priorities: the flash at once, the medium ring at its radius, smoke
// left behind, everything fading. Frames 1, 10, 30 and 60 are kept as PNGs.
#include "Game/Core/PlayScreenRsc.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Host/GlScreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using namespace testhost;

namespace {

const SVec4 kSmallAt(-140, -220, 0, 1), kMediumAt(0, 0, 0, 1), kLargeAt(130, 220, 0, 1);

class ExplosionPicture : public efxtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        if (!device) return;
        BuildPlayScreenSprites();
        // The four effect textures as the kit draws them.
        ASSERT_TRUE(textures.Load(device, &ImgEfx, "common/efx", 256, 256));
        ASSERT_TRUE(textures.Load(device, &ImgK3E02, "common/k3_e02", 512, 256));
        ASSERT_TRUE(textures.Load(device, &ImgPiece, "common/piece", 256, 256));
        ASSERT_TRUE(textures.Load(device, &ImgEngra1, "common/engra1", 128, 128));
        StartPresenting();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        Frame();
    }
    void TearDown() override {
        PictureFixture::TearDown();
        efx.reset();
    }
    // The mean brightness (0..765) on the circle of radius r about a point.
    int32_t MeanOnCircle(const SVec4& at, float r) const {
        int32_t sum = 0;
        for (int32_t k = 0; k < 64; ++k) {
            const float a = 6.2831853f * float(k) / 64.0f;
            sum += Bright(picture.At(at.x + r * std::cos(a), at.y + r * std::sin(a)));
        }
        return sum / 64;
    }

    std::unique_ptr<EfxMan> efx;
};

TEST_F(ExplosionPicture, FlashSparksRingAndSmokeAppearAndFade) {
    Srand(1);
    efx->ExplodeSmall(&kSmallAt);
    efx->ExplodeMedium(&kMediumAt);
    efx->ExplodeLarge(&kLargeAt);
    const SVec4* centres[3] = {&kSmallAt, &kMediumAt, &kLargeAt};
    int64_t warmAt10 = 0, warmAt90 = 0;
    for (int32_t frame = 1; frame <= 90; ++frame) {
        Render();
        if (frame == 1 || frame == 10 || frame == 30 || frame == 60) {
            EXPECT_TRUE(picture.Keep("explosions_frame" + std::to_string(frame) + ".png"));
        }
        if (frame == 1) {
            // Each flash bursts hot at its centre (the smoke puffs start dark over it).
            for (const SVec4* c : centres) {
                int32_t hottest = 0;
                for (float dy = -16; dy <= 16; dy += 1)
                    for (float dx = -16; dx <= 16; dx += 1) {
                        const uint32_t px = picture.At(c->x + dx, c->y + dy);
                        hottest = std::max(hottest, Red(px) + Green(px) / 2 - Blue(px));
                    }
                EXPECT_GT(hottest, 250) << c->x;
            }
        }
        if (frame == 10 || frame == 90) {
            int64_t& warm = frame == 10 ? warmAt10 : warmAt90;
            for (uint32_t px : picture.pixels)
                warm += std::max(0, Red(px) - Blue(px));
        }
        if (frame == 30) {
            // The medium ring, 60 wide at half its life: at radius 123 t = 29 / 60.
            const float t = 29.0f / 60.0f;
            const float r = 180.0f * std::sin(t * 1.5707964f);
            EXPECT_GT(MeanOnCircle(kMediumAt, r - 4.0f), MeanOnCircle(kMediumAt, r + 40.0f) + 150)
                << r;
            // Grey smoke puffs scattered about the small explosion, outside its flash.
            int32_t grey = 0;
            for (float y = -100; y < 100; y += 1)
                for (float x = -100; x < 100; x += 1) {
                    if (x * x + y * y < 50.0f * 50.0f) continue;
                    const uint32_t px = picture.At(kSmallAt.x + x, kSmallAt.y + y);
                    grey += Bright(px) > 150 && std::abs(Red(px) - Blue(px)) < 24;
                }
            EXPECT_GT(grey, 8);
        }
    }
    // Once the flashes have played their 78 frames the fire has burnt down to sparks.
    EXPECT_LT(warmAt90 * 4, warmAt10);
}

} // namespace
