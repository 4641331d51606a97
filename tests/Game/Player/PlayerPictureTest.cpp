// The test character with the kit's VARO fighter and skin, drawn by the OpenGL device
// through the Game's priorities: lit at rest after its entry, white under the miss's
// highlight, and thinned and stretched by the death's squash. Probed pixel by pixel, each
// frame kept as a PNG beside the test program.
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Player/PlayerGlFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

using namespace playertest;
using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

constexpr const char* kShip = "common/varo_data/k3_pva00";

// The screen rectangle of the pixels that pass a test.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int32_t pixels = 0;
    float Width() const { return pixels ? x1 - x0 + 1 : 0; }
    float Height() const { return pixels ? y1 - y0 + 1 : 0; }
};

class PlayerPicture : public PlayerGlFixture {
protected:
    void SetUp() override {
        PlayerGlFixture::SetUp();
        if (!device) return;
        BuildShip();
        // A hit inside the frame, as the collision pass gives it.
        afterRender = [this] {
            if (Player* hit = std::exchange(m_hit, nullptr)) hit->Hit();
        };
    }

    // The kit's fighter at its load scale, its skin as a texture of the device.
    void BuildShip() {
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInModel(std::string("Root/") + kShip + ".bma", &file, &companion));
        const std::string bma = WriteModelFile(file);
        ASSERT_EQ(ship.BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                     nullptr, 0, false,
                                     SRsc_Model_Ex::LoadMatrix(uint32_t(0.4 * 65536), 0, 0, 0)),
                  0);
        const plat::Image img = StandInTexturePicture(kShip, 0, 256, 256);
        plat::Texture* tex = nullptr;
        ASSERT_EQ(device->CreateTexture(256, 256, 1, 0, plat::D3DFMT_A8R8G8B8,
                                        plat::D3DPOOL_MANAGED, &tex),
                  0);
        plat::D3DLOCKED_RECT r;
        tex->LockRect(0, &r, nullptr, 0);
        for (uint32_t y = 0; y < 256; ++y)
            std::memcpy(static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch),
                        &img.pixels[size_t(y) * 256], 256 * 4);
        tex->UnlockRect(0);
        skin.AddTexture(tex);
        TestCharacter::model = &ship;
        TestCharacter::texture = skin.GetTexture(0);
    }
    // The player after its entry, without the entry's barrier in front of it.
    TestCharacter* Entered() {
        TestCharacter* p = Make(0);
        p->SetState(PlayerStatus::kEntry, 0);
        Step(120);
        EXPECT_EQ(p->GetStatus()->state, PlayerStatus::kInPlay);
        p->DropBarrier();
        p->SetInvincible(0);
        return p;
    }
    // The next frame as drawn, kept as a PNG; with a player, that player is hit once the
    // frame is drawn.
    void Render(const std::string& keep, Player* hit = nullptr) {
        m_hit = hit;
        PlayerGlFixture::Render(keep);
    }
    template <class Pred> Box Find(Pred pred) const {
        Box b;
        for (float y = -320; y < 320; y += 1)
            for (float x = -240; x < 240; x += 1) {
                if (!pred(picture.At(x, y))) continue;
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.pixels;
            }
        return b;
    }
    static bool Drawn(uint32_t c) { return Red(c) + Green(c) + Blue(c) > 60; }
    static bool White(uint32_t c) { return Red(c) > 235 && Green(c) > 235 && Blue(c) > 235; }
    // The skin's warm red, as light and shade leave it.
    static bool Skin(uint32_t c) { return Red(c) > Blue(c) + 30 && Red(c) > Green(c) + 10; }
    // The spread of brightness over the drawn pixels: lit faces differ, a flat fill not.
    int32_t Shades(const Box& b) const {
        int32_t lo = 765, hi = 0;
        for (float y = b.y0; y <= b.y1; y += 1)
            for (float x = b.x0; x <= b.x1; x += 1) {
                const uint32_t c = picture.At(x, y);
                if (!Drawn(c)) continue;
                lo = std::min(lo, Red(c) + Green(c) + Blue(c));
                hi = std::max(hi, Red(c) + Green(c) + Blue(c));
            }
        return hi - lo;
    }

    SRsc_Model_Ex ship;
    SRsc_Image_Ex skin;

private:
    Player* m_hit = nullptr;
};

TEST_F(PlayerPicture, MissFlashesTheLitShipWhiteForSixtyFrames) {
    TestCharacter* p = Entered();
    Render("player_rest.png", p);
    // The fighter where its entry left it, in its skin's colour, shaded by the lights (a
    // glint of the specular light aside).
    const Box rest = Find(Drawn);
    ASSERT_GT(rest.pixels, 300);
    EXPECT_TRUE(rest.x0 < -120 && rest.x1 > -120 && rest.y0 < 160 && rest.y1 > 160);
    EXPECT_NEAR(rest.Width(), 44.0f, 12.0f);
    EXPECT_GT(Find(Skin).pixels, rest.pixels * 3 / 4);
    EXPECT_LT(Find(White).pixels, rest.pixels / 100);
    EXPECT_GT(Shades(rest), 60);

    ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kLosingLife);
    p->DropBarrier();
    Render("player_miss_highlight.png");
    // The whole model white, the same shape.
    const Box flash = Find(Drawn);
    EXPECT_NEAR(float(flash.pixels), float(rest.pixels), rest.pixels * 0.1f);
    EXPECT_GT(Find(White).pixels, flash.pixels * 9 / 10);
    Step(58);
    Render("player_miss_highlight_last.png"); // the 60th frame
    EXPECT_GT(Find(White).pixels, Find(Drawn).pixels * 9 / 10);
    // The highlight ended in its 60th MAIN: the next frame shows the skin again.
    Render("player_miss_after.png");
    EXPECT_LT(Find(White).pixels, rest.pixels / 100);
    EXPECT_GT(Find(Skin).pixels, rest.pixels * 3 / 4);
}

TEST_F(PlayerPicture, DeathSquashThinsTheShipToALineAndStretchesItDownTheField) {
    TestCharacter* p = Entered();
    p->GetStatus()->lives = 1;
    Render("player_before_death.png", p);
    const Box rest = Find(Drawn);
    ASSERT_GT(rest.pixels, 300);
    ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kGameOver);
    // Under the death's white highlight the squash narrows the model while it grows down
    // the screen: 0.86 as wide and 3 times as tall on squash frame 2 (drawn on the frame
    // after), 0.36 and 10 times on frame 9. The first 35 frames are the fall.
    Step(38);
    Render("player_death_squash_2.png");
    const Box early = Find(White);
    EXPECT_GT(early.pixels, Find(Drawn).pixels * 9 / 10);
    EXPECT_LT(early.Width(), rest.Width() * 0.95f);
    EXPECT_GT(early.Height(), rest.Height() * 2.5f);
    Step(6);
    Render("player_death_squash_9.png");
    const Box late = Find(White);
    EXPECT_GT(late.pixels, Find(Drawn).pixels * 9 / 10);
    EXPECT_LT(late.Width(), rest.Width() * 0.5f);
    EXPECT_LT(late.Width(), early.Width() * 0.6f);
    EXPECT_GT(late.Height(), early.Height() * 1.3f);
    // It still stands where the player fell: the line passes through its x.
    EXPECT_TRUE(late.x0 <= -120 && late.x1 >= -120);
    // After squash frame 13 nothing of it is left on the field.
    Step(3);
    Render("player_death_gone.png");
    EXPECT_EQ(Find(Drawn).pixels, 0);
}

} // namespace
