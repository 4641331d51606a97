// A frame of play drawn from the kit's stand-ins at their in-game sizes: the scrolling
// ground, the three ships, familiars and enemies as their models at their load scales,
// and shots and sparks through the sprite batch; probed pixel by pixel, kept as a PNG.
#include "tests/Vrek/Resource/Win/ImageRscFixture.h"

#include "Game/Stage/ZakoTypes.h"
#include "Platform/App/PlatPng.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SGpSpriteBatch.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace plat;

namespace {

constexpr uint32_t kW = 480, kH = 640;

// A model of the kit's table at its load scale, drawn at a play-field point.
struct Placed {
    const char* path; // under Data, without extension
    const char* texture;
    float scale;
    float x, y;
};

// The draw scale of an enemy type.
float Drawn(int32_t type) {
    return GetZakoType(type)->modelScale;
}

class PlayFieldPicture : public imagetest::ImageFixture {
protected:
    void SetUp() override {
        imagetest::ImageFixture::SetUp();
        std::string error;
        device = CreateGlDevice(kW, kH, true, &error);
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        // The device as the game prepares it, without its fog (each stage sets its own).
        GpSetDevice(device.get());
        GpRestoreDeviceObjects();
        GpSetFogEnable(0);
        const SMatrix id(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        GpSetWorld(&id);
        GpSetView(&id);
        // Play-field units, y down, centred; depth 0.5 + z / 20000.
        const D3DMATRIX proj = {
            {{2.0f / kW, 0, 0, 0}, {0, -2.0f / kH, 0, 0}, {0, 0, 0.00005f, 0}, {0, 0, 0.5f, 1}}};
        device->SetTransform(D3DTS_PROJECTION, &proj);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_AMBIENT, 0xFF606060u);
        D3DLIGHT8 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 1, 1};
        light.Direction = {0.3f, 0.4f, 0.87f}; // from the upper left, into the screen
        device->SetLight(0, &light);
        device->LightEnable(0, true);
        D3DMATERIAL8 mat{};
        mat.Diffuse = mat.Ambient = {1, 1, 1, 1};
        device->SetMaterial(&mat);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device->BeginScene();
    }
    void TearDown() override {
        models.clear();
        GpSetDevice(nullptr);
        imagetest::ImageFixture::TearDown();
        device.reset();
    }

    SRsc_Image_Ex* Texture(const std::string& list, uint32_t w, uint32_t h) {
        EXPECT_EQ(WriteStandInTextureList(DataFolder(), list, {{w, h, false}}), 0);
        std::string name = "\\" + list;
        std::replace(name.begin(), name.end(), '/', '\\');
        SRsc_Image_Ex* img = Load(name.c_str());
        if (!img || img->GetState() != RSC_LOADED) {
            ADD_FAILURE() << list << " does not load";
            return nullptr;
        }
        return img;
    }

    // The model seen from the game's camera: turned half round about y, its top to the
    // viewer, at the play-field point.
    void DrawModel(const Placed& p) {
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInModel(std::string("Root/") + p.path + ".bma", &file, &companion))
            << p.path;
        const std::string bma = WriteModelFile(file);
        auto model = std::make_unique<SRsc_Model_Ex>();
        ASSERT_EQ(model->BuildFromData(
                      reinterpret_cast<const uint8_t*>(bma.data()), bma.size(), nullptr, 0, false,
                      SRsc_Model_Ex::LoadMatrix(uint32_t(p.scale * 65536), 0, 0, 0)),
                  0);
        SRsc_Image_Ex* tex = Texture(p.texture, 256, 256);
        ASSERT_NE(tex, nullptr);
        tex->GetTexture(0)->Draw();
        const SMatrix world(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, p.x, p.y, 0, 1);
        GpSetWorld(&world);
        model->GetFrame(0)->Draw();
        const SMatrix id(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        GpSetWorld(&id);
        models.push_back(std::move(model));
    }

    static size_t Index(float x, float y) { return size_t(y + kH / 2) * kW + size_t(x + kW / 2); }
    uint32_t At(float x, float y) const { return pixels[Index(x, y)]; }
    static int R(uint32_t c) { return int((c >> 16) & 255); }
    static int G(uint32_t c) { return int((c >> 8) & 255); }
    static int B(uint32_t c) { return int(c & 255); }

    std::unique_ptr<Device> device;
    std::vector<std::unique_ptr<SRsc_Model_Ex>> models;
    std::vector<uint32_t> pixels;
};

TEST_F(PlayFieldPicture, ShipsEnemiesAndShotsReadApartOnTheGround) {
    // The ground: the back texture over the whole field, a little more than once down it.
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    SRsc_Image_Ex* ground = Texture("common/back01", 256, 256);
    ASSERT_NE(ground, nullptr);
    SGpObj_PrimDTQuad quad;
    ASSERT_EQ(quad.Alloc(1), 0);
    const float corners[4][2] = {{-240, -320}, {240, -320}, {-240, 320}, {240, 320}};
    for (const auto& c : corners) {
        quad.SetPosition(c[0], c[1], 0.9f);
        quad.SetTexCoord(c[0] < 0 ? 0.0f : 1.0f, c[1] < 0 ? 0.0f : 1.333f);
        quad.NextVertex();
    }
    quad.SetVertex(0);
    quad.SetColor(1, 1, 1, 1);
    ground->GetTexture(0)->Draw();
    quad.Draw();

    // Models, lit, with the depth test.
    device->SetRenderState(D3DRS_ZENABLE, 1);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetRenderState(D3DRS_LIGHTING, 1);
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    const Placed placed[] = {
        {"common/varo_data/k3_pva00", "common/varo_data/k3_pva00", 0.4f, -120, 220},
        {"common/zaline_data/k3_pza00", "common/zaline_data/k3_pza00", 0.45f, 0, 240},
        {"common/ospel_data/k3_pos00", "common/ospel_data/k3_pos00", 0.45f, 120, 220},
        {"common/varo_data/k3_nefa1", "common/varo_data/k3_nefa1", 0.5f, -200, 275},
        {"common/zaline_data/k3_pza01", "common/zaline_data/k3_pza01", 0.2f, 40, 270},
        // Enemies at their load scale times their type's draw scale, as the game draws them.
        {"Enemy/mini_1/k3_z00", "Enemy/mini_1/k3_z00", 0.5f * Drawn(0), -150, -200},
        {"Enemy/mini_2/k3_z01", "Enemy/mini_2/k3_z01", 0.5f * Drawn(1), -60, -230},
        {"Enemy/mini_3/k3_z02", "Enemy/mini_3/k3_z02", 0.5f * Drawn(2), 60, -210},
        {"Enemy/mini_4/k3_z03", "Enemy/mini_4/k3_z03", 0.5f * Drawn(3), 160, -190},
        {"Enemy/middle_2/k3_z05", "Enemy/middle_2/k3_z05", 0.5f * Drawn(5), 0, -60},
    };
    for (const Placed& p : placed)
        DrawModel(p);

    // Sprites, alpha-blended over everything.
    device->SetRenderState(D3DRS_ZENABLE, 0);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    std::vector<uint32_t> under;
    ASSERT_TRUE(device->ReadBackBuffer(&under));
    GpSetBlendMode(kGpBlendAlpha, 0.0f);
    SRsc* orb = Texture("common/ospel_data/k3_pos_t03", 64, 64);
    SRsc* glow = Texture("common/eff_00", 64, 64);
    SRsc* spark = Texture("common/eff_03", 32, 32);
    ASSERT_TRUE(orb && glow && spark);
    const SVec2 s64(64, 64), s32(32, 32), at(0, 0);
    const SGpCell orbCell = SGpCell::SGpCellCentered(&orb, 0, &s64, &at, &s64, 0, 0);
    const SGpCell glowCell = SGpCell::SGpCellCentered(&glow, 0, &s64, &at, &s64, 0, 0);
    const SGpCell sparkCell = SGpCell::SGpCellCentered(&spark, 0, &s32, &at, &s32, 0, 0);
    SGpSpriteBatch batch;
    std::vector<std::unique_ptr<PrimEntryA>> sprites;
    struct Quad {
        SVec3 corners[4];
    };
    std::vector<Quad> quads;
    auto add = [&](const SGpCell* cell, float x, float y, float scale, float turn = 0.0f,
                   float alpha = 1.0f) {
        sprites.emplace_back(batch.AddRequest());
        PrimEntryA* r = sprites.back().get();
        r->position = SVec4(x, y, 0.5f, 1);
        r->scale = SVec2(scale, scale);
        r->rotation = turn;
        r->colour = SVec4(1, 1, 1, alpha);
        r->cell = cell;
        quads.emplace_back();
        GpSpriteCorners(r->posPtr, CosTurn(turn), SinTurn(turn), turn != 0.0f, r->scale, *cell,
                        false, quads.back().corners);
    };
    // A fan of the enemies' round shots, the ship's volley going up.
    for (int32_t i = 0; i < 9; ++i) {
        const float a = -0.8f + 0.2f * float(i);
        add(&orbCell, 100.0f * std::sin(a), -20.0f + 100.0f * std::cos(a), 0.3f);
    }
    for (int32_t i = 0; i < 4; ++i)
        add(&glowCell, 0.0f, 190.0f - 45.0f * float(i), 0.35f);
    // Sparks of hits, from a fresh one to a wide fading one, each turned its own way.
    const struct {
        float x, y, scale, turn, alpha;
    } sparks[] = {{-200, 60, 1.0f, 0.0f, 1.0f},
                  {-200, 130, 1.5f, 0.05f, 1.0f},
                  {190, 30, 2.0f, 0.1f, 0.7f},
                  {190, 140, 3.0f, 0.125f, 0.45f}};
    for (const auto& s : sparks)
        add(&sparkCell, s.x, s.y, s.scale, s.turn, s.alpha);
    batch.Draw();

    device->EndScene();
    ASSERT_TRUE(device->ReadBackBuffer(&pixels));
    ASSERT_EQ(pixels.size(), size_t(kW) * kH);
    EXPECT_TRUE(WritePng(testhost::BesideTestProgram("StandInPlayField.png"), kW, kH, pixels));

    // The ground shows meadow and woods where nothing flies.
    const uint32_t field = At(-200, 0);
    EXPECT_GT(G(field), R(field)) << std::hex << field;
    EXPECT_GT(G(field), 30);
    // Each ship in its character's colour, as wide as the game draws it (about 40 units).
    const uint32_t varo = At(-120, 226), zaline = At(0, 248), ospel = At(120, 228);
    EXPECT_GT(R(varo), G(varo) + 40) << std::hex << varo;
    EXPECT_GT(B(zaline), G(zaline) + 40) << std::hex << zaline;
    EXPECT_GT(R(zaline), G(zaline)) << std::hex << zaline;
    EXPECT_GT(G(ospel), R(ospel) + 30) << std::hex << ospel;
    EXPECT_GT(B(ospel), R(ospel) + 30) << std::hex << ospel;
    const uint32_t wingTip = At(-120 - 18, 226), beyond = At(-120 - 30, 226);
    EXPECT_GT(R(wingTip), G(wingTip) + 40) << std::hex << wingTip;
    EXPECT_FALSE(R(beyond) > G(beyond) + 40) << std::hex << beyond;
    // Enemies apart by colour: the first olive, the second steel blue.
    const uint32_t mini1 = At(-150, -225), mini2 = At(-60, -255);
    EXPECT_GT(G(mini1), B(mini1)) << std::hex << mini1;
    EXPECT_GT(B(mini2), R(mini2)) << std::hex << mini2;
    // Bright shot cores in the fan, the volley above the ship.
    int32_t cores = 0;
    for (int32_t i = 0; i < 9; ++i) {
        const float a = -0.8f + 0.2f * float(i);
        const uint32_t c = At(100.0f * std::sin(a), -20.0f + 100.0f * std::cos(a));
        cores += R(c) > 200 && G(c) > 200 && B(c) > 200 ? 1 : 0;
    }
    EXPECT_EQ(cores, 9);
    const uint32_t volley = At(0, 100);
    EXPECT_GT(B(volley) + G(volley), 400) << std::hex << volley;

    // Every sprite's corners are transparent: the ground shows through them unchanged,
    // never a dark or tinted square (a corner inside another sprite's box is not probed).
    auto inBox = [](const Quad& q, float x, float y) {
        float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
        for (const SVec3& c : q.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    };
    for (size_t i = 0; i < quads.size(); ++i) {
        float cx = 0, cy = 0;
        for (const SVec3& c : quads[i].corners)
            cx += c.x / 4, cy += c.y / 4;
        for (const SVec3& c : quads[i].corners) {
            const float x = c.x + 0.15f * (cx - c.x), y = c.y + 0.15f * (cy - c.y);
            bool covered = false;
            for (size_t j = 0; j < quads.size(); ++j)
                covered = covered || (j != i && inBox(quads[j], x, y));
            if (covered) continue;
            const uint32_t got = At(x, y), want = under[Index(x, y)];
            EXPECT_TRUE(testhost::NearRgb(got, want, 12))
                << "sprite " << i << " at " << x << "," << y << ": " << std::hex << got << " over "
                << want;
        }
    }
    // The sparks' centres: bright gold when fresh, the ground still showing through the
    // fading ones.
    for (const auto& s : sparks) {
        const uint32_t c = At(s.x, s.y), g = under[Index(s.x, s.y)];
        if (s.alpha == 1.0f) {
            EXPECT_GT(R(c), 220) << std::hex << c;
            EXPECT_GT(G(c), 190) << std::hex << c;
        } else {
            EXPECT_GT(R(c), R(g) + 60) << std::hex << c << " over " << g;
            EXPECT_LT(R(c), 250) << std::hex << c << " over " << g;
        }
    }
}

} // namespace
