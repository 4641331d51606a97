// A model shock wave and a mesh flash on the OpenGL device, built from the kit's stand-in
// ring models and pictures: both face the camera wherever they stand, so each shows as a
// round ring of the size its scale gives, lit additively. The frames are kept as PNGs.
#include "Game/Core/DrawPriority.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModelRows.h"

#include <cmath>
#include <memory>
#include <string>

using namespace testhost;

namespace {

class EffectModelPicture : public efxtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        if (!device) return;
        BuildPlayScreenSprites();
        ASSERT_TRUE(textures.Load(device, &ImgShockwaveA, "common/shockwave_a", 256, 256));
        ASSERT_TRUE(textures.Load(device, &ImgEff06, "common/eff_06", 256, 256));
        Build(&shockwave, "common/shockwave_a");
        Build(&flash, "common/eff_06");
        MdlShockwaveA = &shockwave;
        MdlEff06 = &flash;
        StartPresenting();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        Frame();
    }
    void TearDown() override {
        PictureFixture::TearDown();
        efx.reset();
        MdlShockwaveA = MdlEff06 = nullptr;
    }
    void Build(SRsc_Model_Ex* model, const std::string& name) {
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInTableModel("Root/" + name + ".bma", &file, &companion));
        const std::string bma = WriteModelFile(file);
        ASSERT_EQ(model->BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                       nullptr, 0, false, SRsc_Model_Ex::LoadMatrix(0, 0, 0, 0)),
                  0);
    }
    // The mean brightness along a line from a point, at distances [r0, r1), in the four
    // directions right, down, left and up.
    void Profile(const SVec4& at, float r0, float r1, int32_t out[4]) const {
        const float dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int32_t k = 0; k < 4; ++k) {
            int32_t sum = 0, n = 0;
            for (float r = r0; r < r1; r += 1.0f, ++n)
                sum += Bright(picture.At(at.x + dirs[k][0] * r, at.y + dirs[k][1] * r));
            out[k] = n ? sum / n : 0;
        }
    }
    // The ring about a point: bright between r0 and r1 in all four directions, dark inside
    // and outside.
    void ExpectRing(const SVec4& at, float r0, float r1) const {
        int32_t band[4], inside[4], outside[4];
        Profile(at, r0, r1, band);
        Profile(at, 0.0f, r0 * 0.6f, inside);
        Profile(at, r1 * 1.25f, r1 * 1.25f + 20.0f, outside);
        for (int32_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GT(band[k], 150);
            EXPECT_GT(band[k], 3 * inside[k] + 60);
            EXPECT_GT(band[k], 3 * outside[k] + 60);
        }
    }

    SRsc_Model_Ex shockwave, flash;
    std::unique_ptr<EfxMan> efx;
};

TEST_F(EffectModelPicture, AShockWaveAndAMeshFlashFaceTheCameraAsRoundRings) {
    // The barrier's shock wave, its owner's matrix turned every way, off to one side.
    const SVec4 waveAt(-110.0f, -150.0f, 0.0f, 1.0f);
    SMatrix placement = SMatrix::FromPreset(1);
    placement.PreRotateXYZ(0.2f, 0.15f, 0.1f);
    placement.SetTranslation(waveAt.x, waveAt.y, waveAt.z);
    const SVec4 zero(0, 0, 0, 0), waveEnd(8, 8, 8, 0), white(1, 1, 1, 1), clear(0, 0, 0, 0);
    ASSERT_NE(efx->SpawnModel({.priority = kPrioModelClear,
                               .easing = kEaseLinear,
                               .model = &shockwave,
                               .image = ImgShockwaveA,
                               .startScale = &zero,
                               .endScale = &waveEnd,
                               .startColour = &white,
                               .endColour = &clear,
                               .life = 40,
                               .placement = &placement}),
              nullptr);
    // A flash ring of the first mesh, a quarter turn about x into the screen's plane, at
    // scale 4 all its life.
    const SVec4 flashAt(120.0f, 160.0f, 0.0f, 1.0f), four(4, 4, 4, 0), quarter(0.25f, 0, 0, 0);
    ASSERT_NE(efx->SpawnMesh({.mesh = 0,
                              .priority = kPrioFieldSolid,
                              .position = &flashAt,
                              .life = 60,
                              .startScale = &four,
                              .endScale = &four,
                              .startAngles = &quarter,
                              .spin = &zero,
                              .easing = kMeshLinear}),
              nullptr);
    for (int32_t i = 0; i < 21; ++i)
        Render();
    EXPECT_TRUE(picture.Keep("model_effects_frame21.png"));
    // Half way through its life the wave is 4 times the ring's 16 units (inner 0.6 of it).
    ExpectRing(waveAt, 4.0f * 16.0f * 0.6f + 6.0f, 4.0f * 16.0f - 6.0f);
    ExpectRing(flashAt, 4.0f * 16.0f * 0.6f + 6.0f, 4.0f * 16.0f - 6.0f);
}

} // namespace
