// A stand-in model through the OpenGL device: lit and textured at a known pose, and its
// silhouette at two times of its motion; probed pixel by pixel.
#include "tests/Vrek/Resource/Win/ImageRscFixture.h"

#include "Platform/Gfx/PlatGlDevice.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tools/datakit/lib/ModelWriter.h"

#include <memory>

using namespace plat;

namespace {

constexpr uint32_t kSize = 128;

class ModelScene : public imagetest::ImageFixture {
protected:
    void SetUp() override {
        imagetest::ImageFixture::SetUp();
        std::string error;
        device = CreateGlDevice(kSize, kSize, true, &error);
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        GpSetDevice(device.get());
        const SMatrix id(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        GpSetWorld(&id);
        GpSetView(&id);
        // Pixels, y down, centred; depth 0.5 + z / 1000.
        const D3DMATRIX proj = {{{2.0f / kSize, 0, 0, 0},
                                 {0, -2.0f / kSize, 0, 0},
                                 {0, 0, 0.001f, 0},
                                 {0, 0, 0.5f, 1}}};
        device->SetTransform(D3DTS_PROJECTION, &proj);
        device->SetRenderState(D3DRS_ZENABLE, 1);
        device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_AMBIENT, 0xFF202020u);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        D3DLIGHT8 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 1, 1};
        light.Direction = {0, 0, 1}; // into the screen: lights faces that look at the viewer
        device->SetLight(0, &light);
        device->LightEnable(0, true);
        D3DMATERIAL8 mat{};
        mat.Diffuse = mat.Ambient = {1, 1, 1, 1};
        device->SetMaterial(&mat);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device->BeginScene();
    }
    void TearDown() override {
        GpSetDevice(nullptr);
        imagetest::ImageFixture::TearDown();
        device.reset();
    }
    std::vector<uint32_t> Frame() {
        device->EndScene();
        std::vector<uint32_t> px;
        EXPECT_TRUE(device->ReadBackBuffer(&px));
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device->BeginScene();
        return px;
    }
    static int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
    // Lit pixels in columns [x0, x1) of the whole height.
    static int Covered(const std::vector<uint32_t>& px, uint32_t x0, uint32_t x1) {
        int n = 0;
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                n += Channel(px[y * kSize + x], 16) > 40 ? 1 : 0;
        return n;
    }
    std::unique_ptr<Device> device;
};

TEST_F(ModelScene, LitTexturedBoxAndItsMotion) {
    // A red texture, selected as the current texture list the materials index into.
    PutPng("scene/red.png", 8, 8, 0xFFFF0000u, false);
    Put("scene/red.tr", "red.png\n");
    SRsc_Image_Ex* img = Load("\\scene\\red");
    ASSERT_EQ(img->GetState(), RSC_LOADED);
    img->GetTexture(0)->Draw();

    // One box of half size 16 whose track moves it from x = -32 to x = +32 over 10 frames.
    SModelFile file;
    file.hasTag = 1;
    file.motionFrames = 11;
    file.groups.push_back(StandInGroup(1, 0.0f));
    SModelFileMesh box = StandInBoxMesh(16.0f, 0);
    box.node = 0;
    box.flag = 1;
    file.nodes = {box};
    SModelFileTrack t;
    t.position = {{0, SVec3(-32, 0, 0)}, {10, SVec3(32, 0, 0)}};
    file.tracks = {t};
    const std::string bma = WriteModelFile(file);
    SRsc_Model_Ex model;
    ASSERT_EQ(model.BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(), nullptr,
                                  0, false, SRsc_Model_Ex::LoadMatrix(0, 0, 0, 0)),
              0);

    // At rest, drawn through the model's own frames: a lit red square in the centre.
    model.GetFrame(0)->Draw();
    std::vector<uint32_t> px = Frame();
    const uint32_t centre = px[(kSize / 2) * kSize + kSize / 2];
    EXPECT_GT(Channel(centre, 16), 200) << std::hex << centre;
    EXPECT_LT(Channel(centre, 8), 40);
    EXPECT_LT(Channel(centre, 0), 40);
    EXPECT_EQ(px[4 * kSize + 4] & 0xFFFFFFu, 0u); // outside the box: background

    // An instance posed at both ends of the motion: the silhouette moves across.
    SGpObj_Model inst;
    ASSERT_EQ(inst.Bind(&model), 0);
    SGpMotionTime clock;
    clock.Init(&model, 0);
    for (float time : {0.0f, 10.0f}) {
        clock.SetTime(time);
        inst.Pose(&clock, 0);
        inst.Draw();
        px = Frame();
        const int left = Covered(px, 0, kSize / 2), right = Covered(px, kSize / 2, kSize);
        // The box covers 32 x 32 pixels, all of it on one side.
        if (time == 0.0f) {
            EXPECT_NEAR(left, 32 * 32, 80);
            EXPECT_EQ(right, 0);
        } else {
            EXPECT_EQ(left, 0);
            EXPECT_NEAR(right, 32 * 32, 80);
        }
    }
}

} // namespace
