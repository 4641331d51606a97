// The enemy explosions and the compound explosions on the OpenGL device, drawn from the
// kit's stand-in pictures through the Game's priorities: the flash at once, the medium
// ring at its radius, smoke left behind, everything fading; the compound patterns at a
// fixed age, and a boss death before and after its climax. The frames are kept as PNGs.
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
#include <vector>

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

    // Pixels of the picture within [r0, r1) of a point that pass the test.
    template <class Pred> int32_t CountInRing(const SVec4& at, float r0, float r1, Pred pred) {
        int32_t n = 0;
        for (float y = -r1; y < r1; y += 1.0f)
            for (float x = -r1; x < r1; x += 1.0f) {
                const float d = std::sqrt(x * x + y * y);
                if (d >= r0 && d < r1) n += pred(picture.At(at.x + x, at.y + y)) ? 1 : 0;
            }
        return n;
    }
    static bool Hot(uint32_t c) { return Red(c) > 200 && Red(c) > Blue(c) + 60; }
    static bool Lit(uint32_t c) { return Bright(c) > 240; }

    std::unique_ptr<EfxMan> efx;
};

// Records the events it is sent.
class Climax : public SProc {
public:
    void HandleUser(int32_t event, SEventArg) override { events.push_back(event); }
    std::vector<int32_t> events;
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

TEST_F(ExplosionPicture, CompoundPatternsBurstAndSpreadByTheirTimelines) {
    const SVec4 at(0.0f, -60.0f, 0.0f, 1.0f);
    for (int32_t pattern = 0; pattern <= 7; ++pattern)
        for (float scale : {1.0f, 1.25f}) {
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << " scale " << scale);
            efx->KillAll();
            Srand(3);
            ASSERT_NE(efx->SpawnExplosion({.position = &at, .pattern = pattern, .scale = scale}),
                      nullptr);
            for (int32_t age = 1; age <= 12; ++age)
                Render();
            const std::string name = "compound_p" + std::to_string(pattern) + "_s" +
                                     std::to_string(int32_t(scale * 100.0f)) + ".png";
            EXPECT_TRUE(picture.Keep(name));
            // Every burst is hot about its point. Only the large shock patterns throw a
            // disc that lights the screen far out; the small ones end within 200 pixels
            // at this age (but for the directional chain, which flies that far).
            EXPECT_GT(CountInRing(at, 0.0f, 120.0f, Hot), 1200);
            const int32_t farLit = CountInRing(at, 200.0f, 320.0f, Lit);
            if (pattern >= 5 && scale > 1.0f) {
                EXPECT_GT(farLit, 80000);
            } else if (pattern != 1) {
                EXPECT_EQ(farLit, 0);
            }
            // The spirals' flashes stand on their circle of 64 x scale, not at the centre.
            if (pattern >= 6 && scale == 1.0f) {
                EXPECT_GT(CountInRing(at, 40.0f, 110.0f, Hot),
                          10 * CountInRing(at, 0.0f, 30.0f, Hot) + 1000);
            }
        }
}

TEST_F(ExplosionPicture, ABossDeathCallsItsProcessAtTheClimaxAndFlaresUp) {
    Climax boss;
    const SVec4 at(40.0f, -40.0f, 0.0f, 1.0f);
    Srand(5);
    ASSERT_NE(efx->SpawnExplosion({.position = &at, .pattern = 8, .notify = &boss}), nullptr);
    int32_t warmBefore = 0;
    for (int32_t age = 1; age <= 126; ++age) {
        Render();
        if (age == 60) {
            EXPECT_TRUE(picture.Keep("compound_p8_age60.png"));
        }
        if (age == 119) {
            EXPECT_TRUE(boss.events.empty());
            warmBefore = picture.Count(-240, -320, 240, 320, Hot);
        }
    }
    EXPECT_TRUE(picture.Keep("compound_p8_age126.png"));
    EXPECT_EQ(boss.events, std::vector<int32_t>{10});
    // The climax's ring, nested shocks and great glow light up far more of the screen than
    // the explosions before it, out to the ring's radius.
    EXPECT_GT(picture.Count(-240, -320, 240, 320, Hot), 2 * warmBefore);
    EXPECT_GT(CountInRing(at, 150.0f, 260.0f, Lit), 60000);
}

} // namespace
