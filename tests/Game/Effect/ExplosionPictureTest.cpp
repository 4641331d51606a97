// The three enemy explosions on the OpenGL device, drawn from the kit's stand-in pictures
// through the Game's priorities: the flash at once, the medium ring at its radius, smoke
// left behind, everything fading. Frames 1, 10, 30 and 60 are kept as PNGs.
#include "Game/Core/PlayScreenRsc.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using namespace testhost;

namespace {

constexpr uint32_t kW = 480, kH = 640;
const SVec4 kSmallAt(-140, -220, 0, 1), kMediumAt(0, 0, 0, 1), kLargeAt(130, 220, 0, 1);

// Executes the frame's draw list in its BEGIN, after every DRAW and before any END, as the
// graphic manager does: records that end in END have been drawn by then.
class Presenter : public SProc {
public:
    Presenter(plat::Device* device, SGpPacketList* list, Picture* out)
        : m_device(device), m_list(list), m_out(out) {}
    void HandleBegin(int32_t) override { m_ok = RenderList(m_device, *m_list, 0xFF000000u, m_out); }
    bool Ok() const { return m_ok; }

private:
    plat::Device* m_device;
    SGpPacketList* m_list;
    Picture* m_out;
    bool m_ok = false;
};

class ExplosionPicture : public gametest::DrawFixture {
protected:
    void SetUp() override {
        std::string error;
        device = SharedGlDevice(kW, kH, &error);
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        DrawFixture::SetUp();
        InstallImageResource();
        plat::D3DPRESENT_PARAMETERS pp{};
        device->Reset(&pp);
        UseDevice(device);
        GpRestoreDeviceObjects(); // the device state the game starts from
        BuildPlayScreenSprites();
        // The four effect textures as the kit draws them.
        struct Tex {
            SRsc** slot;
            const char* list;
            uint32_t w, h;
        };
        const Tex textures[] = {{&ImgEfx, "common/efx", 256, 256},
                                {&ImgK3E02, "common/k3_e02", 512, 256},
                                {&ImgPiece, "common/piece", 256, 256},
                                {&ImgEngra1, "common/engra1", 128, 128}};
        for (const Tex& t : textures) {
            const plat::Image img = StandInTexturePicture(t.list, 0, t.w, t.h);
            plat::Texture* tex = nullptr;
            ASSERT_EQ(device->CreateTexture(t.w, t.h, 1, 0, plat::D3DFMT_A8R8G8B8,
                                            plat::D3DPOOL_MANAGED, &tex),
                      0);
            plat::D3DLOCKED_RECT r;
            tex->LockRect(0, &r, nullptr, 0);
            for (uint32_t y = 0; y < t.h; ++y)
                std::memcpy(static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch),
                            &img.pixels[size_t(y) * t.w], t.w * 4);
            tex->UnlockRect(0);
            images.push_back(std::make_unique<SRsc_Image_Ex>());
            images.back()->AddTexture(tex);
            *t.slot = images.back().get();
            slots.push_back(t.slot);
        }
        StartGame();
        presenter = new Presenter(device, &list, &picture);
        ASSERT_EQ(host.Add(KERNEL_LAYER_GRAPHICS, presenter), 0);
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        Frame();
    }
    void TearDown() override {
        if (!device) return;
        DrawFixture::TearDown();
        efx.reset();
        for (SRsc** s : slots)
            *s = nullptr;
        images.clear();
    }
    void Render() {
        DrawFrame();
        ASSERT_TRUE(presenter->Ok());
    }
    static int32_t Bright(uint32_t c) { return Red(c) + Green(c) + Blue(c); }
    // The mean brightness (0..765) on the circle of radius r about a point.
    int32_t MeanOnCircle(const SVec4& at, float r) const {
        int32_t sum = 0;
        for (int32_t k = 0; k < 64; ++k) {
            const float a = 6.2831853f * float(k) / 64.0f;
            sum += Bright(picture.At(at.x + r * std::cos(a), at.y + r * std::sin(a)));
        }
        return sum / 64;
    }

    plat::Device* device = nullptr;
    Presenter* presenter = nullptr; // owned by the kernel's tree
    std::unique_ptr<EfxMan> efx;
    std::vector<std::unique_ptr<SRsc_Image_Ex>> images;
    std::vector<SRsc**> slots;
    Picture picture;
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
