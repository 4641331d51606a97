// What a player carries around it, drawn by the OpenGL device from the data kit's pictures
// through the Game's priorities over a grey field: the aura at multiplier levels 0 and 8
// side by side, OSPEL's shield, then the hi-tension copies mid-start beside the rays and a
// "500x8" popup of a player at level 8. Probed at their places; each frame kept as a PNG.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Player/MultiplierRays.h"
#include "Game/Player/PlayerAura.h"
#include "Game/Player/PlayerSubProcs.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Player/GreyField.h"
#include "tests/Game/Player/PlayerGlFixture.h"
#include "tests/Game/Player/PlayerProbe.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace playertest;
using testhost::Blue;
using testhost::Green;
using testhost::Red;

namespace {

class SubProcsPicture : public PlayerGlFixture {
protected:
    void SetUp() override {
        PlayerGlFixture::SetUp();
        if (!device) return;
        BuildPlayScreenSprites();
        BuildSpriteFonts();
        ASSERT_TRUE(textures.Load(device, &ImgEngra1, "common/engra1", 128, 128));
        ASSERT_TRUE(textures.Load(device, &ImgK3Px00, "common/k3_px00", 256, 256));
        ASSERT_TRUE(textures.Load(device, &ImgFont16, "common/k3_font16", 128, 128));
        BuildCopyModel();
        field.Build();
        onDraw = [this] { field.Enter(); };
    }
    void TearDown() override {
        PlayerGlFixture::TearDown();
        MdlK3Px00 = nullptr;
    }
    // The kit's hi-tension model as the resource list loads it.
    void BuildCopyModel() {
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInModel("Root/common/k3_px00.bma", &file, &companion));
        const std::string bma = WriteModelFile(file);
        ASSERT_EQ(copyModel.BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                          nullptr, 0, false, SRsc_Model_Ex::LoadMatrix(0, 0, 0, 0)),
                  0);
        MdlK3Px00 = &copyModel;
    }
    // The player of a side at a place and level.
    TestCharacter* Put(int32_t side, float x, float y, int32_t level) {
        TestCharacter* p = Make(side);
        Pos(p)[0] = x;
        Pos(p)[1] = y;
        p->GetStatus()->multiplier = level;
        return p;
    }
    // The sums of red, green and blue over a square, less the grey field's.
    struct Glow {
        int32_t r = 0, g = 0, b = 0, pixels = 0;
    };
    Glow Over(float cx, float cy, float half) const {
        Glow s;
        const int32_t grey = int32_t(kGrey & 0xFF);
        for (float y = cy - half; y <= cy + half; y += 1)
            for (float x = cx - half; x <= cx + half; x += 1) {
                const uint32_t c = picture.At(x, y);
                s.r += Red(c) - grey;
                s.g += Green(c) - grey;
                s.b += Blue(c) - grey;
                s.pixels += std::max({Red(c), Green(c), Blue(c)}) > grey + 8;
            }
        return s;
    }

    efxtest::KitTextures textures;
    SRsc_Model_Ex copyModel;
    GreyField field;
};

TEST_F(SubProcsPicture, TheAuraGlowsGreenAtLevelZeroAndRedAtLevelEight) {
    Put(0, -110.0f, 0.0f, 0);
    Put(1, 110.0f, 0.0f, 8);
    Step(30);
    Render("aura_levels_0_and_8.png");
    const Glow low = Over(-110.0f, 0.0f, 40.0f), high = Over(110.0f, 0.0f, 40.0f);
    // Green and dim at level 0: lighter than the field, green above red and blue.
    EXPECT_GT(low.pixels, 400);
    EXPECT_GT(low.g, 2 * low.r);
    EXPECT_GT(low.g, 2 * low.b);
    // Red and bright at level 8, far brighter than level 0.
    EXPECT_GT(high.pixels, 2 * low.pixels / 3);
    EXPECT_GT(high.r, 3 * std::max(high.g, 1));
    EXPECT_GT(high.r, 2 * low.g);
    // Nothing far from either player but the field.
    const Glow field = Over(0.0f, 220.0f, 20.0f);
    EXPECT_EQ(field.pixels, 0);
    EXPECT_LT(std::abs(field.r) + std::abs(field.g) + std::abs(field.b), 40 * 40);
}

// OSPEL's shield over her dim aura: a green glow about her that is gone before the edge of
// its 128 x 128 cell, so no square shows round her; in each of its twelve cells (two frames
// a cell).
TEST_F(SubProcsPicture, TheBarrierGlowsGreenAndFadesBeforeTheEdgeOfItsCell) {
    ASSERT_TRUE(textures.Load(device, &ImgBarrier, "common/barrier", 512, 512));
    TestCharacter* ospel = Make(0, 16);
    Pos(ospel)[0] = Pos(ospel)[1] = 0.0f;
    ospel->RaiseBarrier(0, -1);
    ASSERT_NE(PlayerProbe(*ospel).GetBarrier(), nullptr);
    Step(30);
    const int32_t grey = int32_t(kGrey & 0xFF);
    const auto lift = [&](uint32_t c) { return std::max({Red(c), Green(c), Blue(c)}) - grey; };
    for (int32_t frame = 0; frame < 12; ++frame) {
        Render("ospel_barrier.png");
        SCOPED_TRACE(frame);
        // Lit within the cell, green over red and blue.
        const Glow inside = Over(0.0f, 0.0f, 50.0f);
        EXPECT_GT(inside.pixels, 1000);
        EXPECT_GT(inside.g, 2 * std::max(inside.r, 0));
        EXPECT_GT(inside.g, 2 * std::max(inside.b, 0));
        // Along each side of the cell its outermost texels are the field's but for a few
        // where the shield's shape reaches them (a glow cut off by the cell would light
        // the whole side), and nothing is drawn beyond the cell.
        for (const auto& [sx, sy] : {std::pair{0.0f, 1.0f}, std::pair{0.0f, -1.0f},
                                     std::pair{1.0f, 0.0f}, std::pair{-1.0f, 0.0f}}) {
            int32_t lit = 0, beyond = 0;
            for (float t = -63.0f; t <= 63.0f; t += 1.0f) {
                const auto at = [&](float d) {
                    return lift(picture.At(sx * d + sy * t, sy * d + sx * t));
                };
                lit += std::max(at(62.0f), at(63.0f)) > 6;
                beyond = std::max({beyond, at(66.0f), at(72.0f)});
            }
            SCOPED_TRACE(testing::Message() << "side " << sx << "," << sy);
            EXPECT_LE(lit, 12);
            EXPECT_LE(beyond, 3);
        }
        Step(1);
    }
}

TEST_F(SubProcsPicture, CopiesRaysAndPopupShowAtTheirPlaces) {
    TestCharacter* ultra = Put(0, -120.0f, 160.0f, 0);
    TestCharacter* scorer = Put(1, 100.0f, -120.0f, 8);
    UltraEffect* copies = dynamic_cast<UltraEffect*>(ultra->FindFirstInLayer("UltraEffect", 0));
    ASSERT_NE(copies, nullptr);
    scorer->GetStatus()->itemValue = 500;
    copies->SetMode(1);
    // Rays at level 8 from their first frames; the popup a few frames into its rise.
    auto* rays = dynamic_cast<MultiplierRays*>(scorer->FindFirstInLayer("MultiplierRays", 0));
    ASSERT_NE(rays, nullptr);
    Step(20);
    rays->Spawn(8);
    scorer->ShowItemPopup(1, 0);
    // The popup stays at its anchor; the player and its aura and rays move below it.
    Pos(scorer)[1] = 60.0f;
    Step(9);
    Render("ultra_rays_popup.png");
    // Thirty frames into the start: six copies at 1.8 times size and full opacity, spinning
    // about the player, lit far beyond the aura's dim green and only there.
    const auto brightAround = [this] {
        int32_t n = 0;
        for (float y = 160.0f - 60.0f; y <= 160.0f + 60.0f; y += 1)
            for (float x = -120.0f - 60.0f; x <= -120.0f + 60.0f; x += 1)
                n += Green(picture.At(x, y)) > 200;
        return n;
    };
    const int32_t bright = brightAround();
    EXPECT_GT(bright, 600);
    EXPECT_EQ(Over(-120.0f, 40.0f, 30.0f).pixels, 0);
    // The rays: white wedges over the red aura, which lifts no green or blue; a circle
    // about the player crosses them.
    int32_t lit = 0;
    for (int32_t a = 0; a < 720; ++a) {
        const float t = float(a) / 720.0f * 6.2831855f;
        const uint32_t c = picture.At(100.0f + 25.0f * std::cos(t), 60.0f + 25.0f * std::sin(t));
        lit += Blue(c) > 0x60 + 12 && Green(c) > 0x60 + 12;
    }
    EXPECT_GT(lit, 4);
    // The popup stayed where it started, in the kind-2 red over the grey: "500x8" centred
    // on the anchor, 20 to 60 units above it.
    const float y = -120.0f - 20.0f - 40.0f * 9.0f / 30.0f;
    int32_t letters = 0;
    float sumX = 0.0f, left = 1e9f, right = -1e9f;
    for (float x = 100.0f - 40.0f; x <= 100.0f + 40.0f; x += 1)
        for (float dy = -8.0f; dy <= 8.0f; dy += 1) {
            const uint32_t c = picture.At(x, y + dy);
            if (Red(c) > 0x60 + 50 && Green(c) + 40 < Red(c)) {
                ++letters;
                sumX += x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_GT(letters, 80);
    EXPECT_NEAR(sumX / float(std::max(letters, 1)), 100.0f, 8.0f);
    // Five glyphs of about 9 pixels at 0.8 times their size.
    EXPECT_NEAR(right - left, 45.0f, 10.0f);
    EXPECT_EQ(Over(100.0f, y - 40.0f, 10.0f).pixels, 0);

    // Once the start has faded out the copies are hidden while hi-tension holds; only the
    // dim aura is left about the player.
    Step(62);
    ASSERT_EQ(copies->GetMode(), UltraEffect::kHolding);
    Render("ultra_holding.png");
    EXPECT_EQ(brightAround(), 0);
}

} // namespace
