// OSPEL's options and bomb drawn by the OpenGL device from the data kit's models and
// pictures over a grey field: the options flashing into their attack formation beside her,
// and her bomb on the conductor's frame 113 (the flash, the wave and the burst). Each
// frame kept as a PNG.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Player/OspelTimeStop.h"
#include "Game/Player/POspel.h"
#include "Game/Player/VelnoOspel.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Game/Player/GreyField.h"
#include "tests/Game/Player/OspelTimeStopProbe.h"
#include "tests/Game/Player/POspelProbe.h"
#include "tests/Game/Player/PlayerGlFixture.h"
#include "tests/Game/Player/ShotFixture.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"

#include <algorithm>
#include <memory>
#include <string>

using namespace playertest;
using testhost::Blue;
using testhost::Green;
using testhost::Red;

namespace {

class OspelPicture : public PlayerGlFixture {
protected:
    void SetUp() override {
        PlayerGlFixture::SetUp();
        if (!device) return;
        scene.Init(game);
        SetPlayerFactory(16, &CreatePOspel);
        SetVelnoFactory(16, &CreateVelnoOspel0);
        ASSERT_TRUE(
            textures.Load(device, &ImgOption1pA, "common/ospel_data/ospel_option_1p_a", 256, 256));
        ASSERT_TRUE(textures.Load(device, &ImgOspelT01, "common/ospel_data/k3_pos_t01", 256, 128));
        ASSERT_TRUE(textures.Load(device, &ImgOspelT03, "common/ospel_data/k3_pos_t03", 64, 64));
        ASSERT_TRUE(
            textures.Load(device, &ImgShockwaveE, "common/ospel_data/shockwave_e", 256, 256));
        LoadModel(&MdlOption1pA, "ospel_option_1p_a", 1.5);
        LoadModel(&MdlOption1pB, "ospel_option_1p_b", 1.5);
        LoadModel(&MdlOption1pC, "ospel_option_c", 1.5);
        LoadModel(&MdlShockwaveE, "shockwave_e", 1.0);
        field.Build();
        onDraw = [this] { field.Enter(); };
    }
    void TearDown() override {
        if (!device) return;
        host.Shutdown();
        scene.Teardown();
        PlayerGlFixture::TearDown();
        for (SRsc** slot : {&MdlOption1pA, &MdlOption1pB, &MdlOption1pC, &MdlShockwaveE,
                            &ImgOption1pA, &ImgOspelT01, &ImgOspelT03, &ImgShockwaveE})
            *slot = nullptr;
    }
    void LoadModel(SRsc** slot, const char* name, double scale) {
        SModelFile file;
        SModelCompanion companion;
        const std::string path = std::string("Root/common/ospel_data/") + name + ".bma";
        ASSERT_TRUE(BuildStandInModel(path.c_str(), &file, &companion));
        const std::string bma = WriteModelFile(file);
        auto& model = models.emplace_back(std::make_unique<SRsc_Model_Ex>());
        const auto fixed = static_cast<uint32_t>(scale * 65536.0);
        ASSERT_EQ(model->BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                       nullptr, 0, false,
                                       SRsc_Model_Ex::LoadMatrix(fixed, 0, 0, 0)),
                  0);
        *slot = model.get();
    }
    POspel* Ospel(float x, float y) {
        game->CreatePlayer(0, 16, 16, 8);
        auto* p = dynamic_cast<POspel*>(game->GetPlayer(0));
        host.RunFrames(1);
        if (!p) return nullptr;
        p->SetState(PlayerStatus::kInPlay, 0);
        p->SetVisible(1);
        Pos(p)[0] = x;
        Pos(p)[1] = y;
        return p;
    }
    // Pixels brighter than the field over a square, and their summed brightness above it.
    struct Lit {
        int32_t pixels = 0, sum = 0;
    };
    Lit Over(float cx, float cy, float half) const {
        Lit s;
        const int32_t grey = int32_t(kGrey & 0xFF);
        for (float y = cy - half; y <= cy + half; y += 1)
            for (float x = cx - half; x <= cx + half; x += 1) {
                const uint32_t c = picture.At(x, y);
                const int32_t m = std::max({Red(c), Green(c), Blue(c)});
                s.pixels += m > grey + 24;
                s.sum += std::max(m - grey, 0);
            }
        return s;
    }

    shottest::ShotScene scene;
    efxtest::KitTextures textures;
    std::vector<std::unique_ptr<SRsc_Model_Ex>> models;
    GreyField field;
};

TEST_F(OspelPicture, OptionsFlashIntoTheirAttackFormation) {
    POspel* p = Ospel(0.0f, 60.0f);
    ASSERT_NE(p, nullptr);
    Step(3);
    p->SetAttackMode(Player::kVelnoAttack);
    Step(4);
    Render("ospel_options_mode1.png");
    const SVec4* at = p->GetOptionPositions();
    ASSERT_NE(at, nullptr);
    // Each option shows its ring and body beside her, the field between them stays grey
    // but for her own flash.
    for (int32_t i = 0; i < 2; ++i) {
        const Lit option = Over(at[i].x, at[i].y, 16.0f);
        EXPECT_GT(option.pixels, 200) << i;
    }
    EXPECT_LT(Over(0.0f, -250.0f, 30.0f).pixels, 10);
}

TEST_F(OspelPicture, BombFlashesWavesAndBurstsOnFrame113) {
    POspel* p = Ospel(0.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    Step(3);
    OspelTimeStop* stop = OspelTimeStop::Create(POspelProbe(*p).GetBombSet(), p);
    ASSERT_NE(stop, nullptr);
    // Her MAIN steps the conductor once a frame; the rendered frame shows its 113th.
    Step(113);
    EXPECT_EQ(OspelTimeStopProbe(*stop).GetCounter(), 113);
    Render("ospel_bomb_frame113.png");
    // The flash's white core inside the wave's band, on her and nowhere else yet.
    const Lit centre = Over(0.0f, 0.0f, 60.0f);
    EXPECT_GT(centre.pixels, 4000);
    EXPECT_GT(Over(0.0f, 0.0f, 8.0f).sum, 17 * 17 * 120);
    EXPECT_EQ(Over(0.0f, -200.0f, 40.0f).pixels, 0);
}

} // namespace
