// A scene of every drawable kind through the OpenGL device, with textures from a data-kit
// texture list loaded by the image resource; probed pixel by pixel.
#include "tests/Vrek/Resource/Win/ImageRscFixture.h"

#include "Platform/Gfx/PlatGlDevice.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimLine.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Vrek/Graphic/SGpSpriteBatchOfProbe.h"

#include <memory>

namespace {

constexpr uint32_t kSize = 256;

// Sets up a device whose vertex positions are back-buffer pixels, so a test can draw at a
// coordinate and read the same one back with Pixel.
class SpriteScene : public imagetest::ImageFixture {
protected:
    void SetUp() override {
        imagetest::ImageFixture::SetUp();
        std::string error;
        device = plat::CreateGlDevice(kSize, kSize, true, &error);
        // A skip in SetUp leaves the test body out, but TearDown still runs, then with a null
        // device.
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        GpSetDevice(device.get());
        const SMatrix id(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        GpSetWorld(&id);
        GpSetView(&id);
        // Back-buffer pixels, y down.
        const plat::D3DMATRIX proj = {
            {{2.0f / kSize, 0, 0, 0}, {0, -2.0f / kSize, 0, 0}, {0, 0, 1, 0}, {-1, 1, 0, 1}}};
        // x maps to 2x/256 - 1 and y to 1 - 2y/256, so pixel (0, 0) goes to clip (-1, 1), (128,
        // 128) to the centre and (256, 256) to (1, -1).
        device->SetTransform(plat::D3DTS_PROJECTION, &proj);
        device->SetRenderState(plat::D3DRS_ZENABLE, 0);
        device->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_DIFFUSE);
        device->SetTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TEXTURE);
        device->SetTextureStageState(1, plat::D3DTSS_COLOROP, plat::D3DTOP_DISABLE);
        device->Clear(0, nullptr, plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        device->BeginScene();
    }
    void TearDown() override {
        // The raw pointer handed to GpSetDevice is withdrawn first and the device itself is
        // destroyed last, so the base teardown runs while it still exists.
        GpSetDevice(nullptr);
        imagetest::ImageFixture::TearDown();
        device.reset();
    }
    uint32_t Pixel(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) const {
        return px[size_t(y) * kSize + x];
    }
    static int Channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
    static bool Dark(uint32_t c) { return Channel(c, 16) + Channel(c, 8) + Channel(c, 0) < 30; }
    std::unique_ptr<plat::Device> device;
};

TEST_F(SpriteScene, QuadsStripsLinesAndBatchedSprites) {
    ASSERT_EQ(PutPanelList("scene/tex", {{64, 64}, {16, 16}, {32, 32}}), 0);
    SRsc_Image_Ex* img = Load("\\scene\\tex");
    ASSERT_EQ(img->GetState(), RSC_LOADED);

    // A red quad.
    SGpObj_PrimDQuad red;
    ASSERT_EQ(red.Alloc(1), 0);
    const float q[4][2] = {{10, 10}, {50, 10}, {10, 50}, {50, 50}};
    for (int i = 0; i < 4; ++i) {
        red.SetPosition(q[i][0], q[i][1], 0.5f);
        red.NextVertex();
    }
    // The cursor has moved past the fourth corner, so it returns to the first before the one
    // colour meant for the whole quad is set.
    red.SetVertex(0);
    red.SetColor(1, 0, 0, 1);
    red.Draw();

    // The 64x64 texture drawn 1:1 at (60, 10).
    SGpObj_PrimDTQuad tex;
    ASSERT_EQ(tex.Alloc(1), 0);
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        // Each uv pair also places its corner, so the quad spans (60, 10) to (124, 74), one pixel
        // per texel, and texel (40, 40) lands on pixel (100, 50).
        tex.SetPosition(60 + uv[i][0] * 64, 10 + uv[i][1] * 64, 0.5f);
        tex.SetTexCoord(uv[i][0], uv[i][1]);
        tex.NextVertex();
    }
    tex.SetVertex(0);
    tex.SetColor(1, 1, 1, 1);
    img->GetTexture(0)->Draw();
    tex.Draw();

    // A loose strip of two triangles in green, and a white line strip.
    SGpObj_PrimD strip;
    ASSERT_EQ(strip.AllocVertices(4), 0);
    const float s[4][2] = {{140, 10}, {200, 10}, {140, 40}, {200, 40}};
    for (int i = 0; i < 4; ++i) {
        strip.SetPosition(s[i][0], s[i][1], 0.5f);
        strip.SetColor(0, 1, 0, 1);
        strip.NextVertex();
    }
    strip.ClosePrim();
    strip.Draw();
    SGpObj_PrimLine line;
    ASSERT_EQ(line.AllocStrips(1, 3), 0);
    // The half-pixel offsets aim the horizontal run at pixel row 100 and the downward run at
    // column 120, the ones probed below.
    const float l[3][2] = {{10.5f, 100.5f}, {120.5f, 100.5f}, {120.5f, 120.5f}};
    for (int i = 0; i < 3; ++i) {
        line.SetPosition(l[i][0], l[i][1], 0.5f);
        line.SetColor(1, 1, 1, 1);
        line.NextVertex();
    }
    line.Draw();

    // Three hundred sprites over two textures, and three to probe.
    SRsc* slot = img;
    const SVec2 small(16, 16), medium(32, 32), at(0, 0);
    // The image numbers follow the order given to PutPanelList: 1 is the 16x16 texture, 2 the
    // 32x32 one.
    const SGpCell c16 = SGpCell::SGpCellCentered(&slot, 1, &small, &at, &small, 0, 0);
    const SGpCell c32 = SGpCell::SGpCellCentered(&slot, 2, &medium, &at, &medium, 0, 0);
    SGpSpriteBatch batch;
    // A fixed seed gives the same crowd on each run, which the count of lit samples at the end
    // relies on.
    Srand(7);
    std::vector<PrimEntryA*> reqs;
    for (int i = 0; i < 300; ++i) {
        PrimEntryA* r = batch.AddRequest();
        ASSERT_NE(r, nullptr);
        r->position = SVec4(150.0f + float(Rand() % 90), 150.0f + float(Rand() % 90), 0.5f, 1);
        r->rotation = float(Rand() % 100) / 100.0f;
        r->scale = SVec2(0.5f, 0.5f);
        r->cell = i % 2 ? &c16 : &c32;
        reqs.push_back(r);
    }
    PrimEntryA* diamond = batch.AddRequest();
    diamond->position = SVec4(60, 180, 0.5f, 1);
    // Rotation counts in turns: 0.125 is 45 degrees, which stands the 32-pixel square on its
    // corner.
    diamond->rotation = 0.125f;
    diamond->cell = &c32;
    PrimEntryA* board = batch.AddRequest();
    board->position = SVec4(60, 230, 0.5f, 1);
    board->billboard = 1;
    board->cell = &c16;
    PrimEntryA* tinted = batch.AddRequest();
    tinted->position = SVec4(110, 180, 0.5f, 1);
    tinted->colour = SVec4(0, 0, 0, 1); // modulated to black
    tinted->cell = &c32;
    batch.Draw();
    // The crowd alternates between the two cells, so two groups mean that requests are gathered by
    // texture, not by runs in the order they were added.
    ASSERT_EQ(SGpSpriteBatchOfProbe(batch).GetGroups().size(), 2u);

    device->EndScene();
    std::vector<uint32_t> px;
    ASSERT_TRUE(device->ReadBackBuffer(&px));
    ASSERT_EQ(px.size(), size_t(kSize) * kSize);

    EXPECT_EQ(Pixel(px, 30, 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(Dark(Pixel(px, 5, 5)));
    // Texture texel (40, 40) of the kit's picture.
    const plat::Image pic = StandInLabelledPanel("scene/tex", 0, 64, 64);
    const uint32_t want = pic.pixels[40 * 64 + 40], got = Pixel(px, 100, 50);
    for (int sh = 0; sh < 24; sh += 8)
        EXPECT_NEAR(Channel(got, sh), Channel(want, sh), 12) << sh;
    EXPECT_EQ(Pixel(px, 170, 25) & 0xFFFFFF, 0x00FF00u);
    // The line's horizontal run and its turn downwards.
    EXPECT_EQ(Pixel(px, 60, 100) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(px, 120, 110) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(Dark(Pixel(px, 60, 110)));
    // The rotated sprite covers its centre but not the corner of its unrotated square.
    EXPECT_FALSE(Dark(Pixel(px, 60, 180)));
    // This point is 13 pixels left of the centre and 13 above it: inside the unrotated square,
    // which reaches 16, but outside the diamond, where the two offsets may add up to about 22.6
    // and here make 26.
    EXPECT_TRUE(Dark(Pixel(px, 47, 167)));
    EXPECT_FALSE(Dark(Pixel(px, 60, 230)));
    EXPECT_TRUE(Dark(Pixel(px, 72, 230)));
    EXPECT_TRUE(Dark(Pixel(px, 110, 180)));
    // The crowd fills its square.
    int lit = 0;
    for (uint32_t y = 160; y < 230; y += 5)
        for (uint32_t x = 160; x < 230; x += 5)
            lit += Dark(Pixel(px, x, y)) ? 0 : 1;
    // The grid takes 14 by 14 = 196 samples, so more than three quarters must be lit.
    EXPECT_GT(lit, 150);

    // The test deletes the requests itself, which is why it keeps their pointers; they have to
    // live until Draw has run.
    for (PrimEntryA* r : reqs)
        delete r;
    delete diamond;
    delete board;
    delete tinted;
}

} // namespace
