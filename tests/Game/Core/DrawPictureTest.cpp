// The Game's priorities drawn by the OpenGL device: coloured quads entered at several
// priorities land 1:1 where the play field puts them, in priority order and with their
// rows' blending; the fades reach black and white on their frames; each view mode is
// written as a PNG beside the test program.
#include "Game/Core/DrawPackets.h"
#include "Platform/App/PlatPng.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "tests/Game/Core/DrawFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using gametest::DrawFixture;
using namespace plat;

namespace {

struct Rect {
    int32_t priority;
    float left, top, right, bottom, z;
    SVec4 colour;
};

// The test scene: play-field rectangles (x right, y down, origin at the centre) and one
// world rectangle at z = -512, where the world view (identity) shows it 1:1 with y up.
const Rect kScene[] = {
    {17, -200, -300, -100, -200, 0, {0, 1, 0, 1}},  // opaque green
    {5, -150, -250, -50, -150, 0, {0, 0, 1, 0.5f}}, // half blue, in front of it
    {17, 0, 0, 50, 50, 0, {0, 1, 0, 1}},            // green under the additive red
    {3, 0, 0, 100, 100, 0, {1, 0, 0, 1}},           // additive red
    {12, 140, 190, 210, 260, 0, {1, 0, 1, 1}},      // magenta behind ...
    {0, 150, 200, 200, 250, 0, {1, 1, 1, 1}},       // ... the white of the front priority
    {36, 100, 100, 200, 200, -512, {0, 1, 1, 1}},   // world cyan
};

// A process of the screens' layer that enters the scene's quads every frame.
class SceneProc : public SProc {
public:
    void HandleInit(int32_t) override {
        SetName("Scene");
        for (const Rect& r : kScene) {
            auto quad = std::make_unique<SGpObj_PrimDQuad>();
            if (quad->Alloc(1) == 0) {
                quad->SetCursor(0, 0);
                quad->SetPosition(r.left, r.top, r.z);
                quad->NextVertex();
                quad->SetPosition(r.right, r.top, r.z);
                quad->NextVertex();
                quad->SetPosition(r.left, r.bottom, r.z);
                quad->NextVertex();
                quad->SetPosition(r.right, r.bottom, r.z);
                quad->SetCursor(0, 0);
                quad->SetColorV(&r.colour);
            }
            quads.push_back(std::move(quad));
        }
        SetResult(0);
    }
    void HandleDraw(int32_t) override {
        for (size_t i = 0; i < quads.size(); ++i) {
            GetTransformPacket(1)->EntryPrio(kScene[i].priority);
            quads[i]->EntryPrio(kScene[i].priority);
        }
    }
    std::vector<std::unique_ptr<SGpObj_PrimDQuad>> quads;
};

// Colours within 2 steps per channel (other Mesa versions round differently). Alpha is
// left out: blending writes it too, as it does in Direct3D.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 2) {
    for (int s = 0; s < 24; s += 8) {
        const int a = int((got >> s) & 0xFF), b = int((want >> s) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got %08X, want %08X", got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

std::string CapturePath(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path(".") : exe.parent_path()) / name).string();
}

template <uint32_t W, uint32_t H> class GlPicture : public DrawFixture {
protected:
    // The device lives until the program ends: closing it unloads the GL driver, whose
    // own allocations the leak check could then no longer put down to it.
    static void SetUpTestSuite() {
        if (device) return;
        std::string error;
        device = CreateGlDevice(W, H, true, &error).release();
        if (!device) skipReason = error;
    }
    void SetUp() override {
        if (!device) GTEST_SKIP() << "no GL device: " << skipReason;
        // The other size's device may have drawn last and hold the thread's context.
        ASSERT_TRUE(MakeGlDeviceCurrent(device));
        DrawFixture::SetUp();
        D3DPRESENT_PARAMETERS pp{};
        device->Reset(&pp);
        // The engine's start state: colour from the vertex, stage 1 adds the texture factor.
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
        device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
        UseDevice(device);
        StartGame();
        scene = new SceneProc;
        game->CreateChild(GAME_LAYER_SCREEN, scene, 0);
        Frame();
    }
    // One frame: the Game's DRAW, then the list drawn into a cleared back buffer.
    void Render() {
        DrawFrame();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
        device->BeginScene();
        list.Execute();
        device->EndScene();
        ASSERT_TRUE(device->ReadBackBuffer(&pixels));
    }
    uint32_t Pixel(uint32_t x, uint32_t y) const { return pixels.at(size_t(y) * W + x); }
    void Capture(const std::string& name) {
        EXPECT_TRUE(WritePng(CapturePath(name), W, H, pixels)) << CapturePath(name);
    }

    static Device* device;
    static std::string skipReason;
    SceneProc* scene = nullptr;
    std::vector<uint32_t> pixels;
};
template <uint32_t W, uint32_t H> Device* GlPicture<W, H>::device = nullptr;
template <uint32_t W, uint32_t H> std::string GlPicture<W, H>::skipReason;

using PortraitPicture = GlPicture<480, 640>;
using LandscapePicture = GlPicture<640, 480>;

} // namespace

TEST_F(PortraitPicture, PrioritiesLandOneToOneInOrderWithTheirBlending) {
    Render();
    Capture("drawset_viewmode0.png");
    struct Probe {
        uint32_t x, y, colour;
        const char* what;
    };
    // Pixel (x + 240, y + 320) shows play-field point (x, y).
    const Probe probes[] = {
        {5, 5, 0xFF000000u, "the black field quad"},
        {60, 40, 0xFF00FF00u, "opaque green at 2560"},
        {115, 95, 0xFF008080u, "half blue over green"},
        {165, 145, 0xFF000080u, "half blue over the field"},
        {290, 370, 0xFFFF0000u, "additive red over the field"},
        {250, 330, 0xFFFFFF00u, "additive red over green"},
        {385, 515, 0xFFFF00FFu, "magenta"},
        {415, 545, 0xFFFFFFFFu, "white of priority 0 in front of magenta"},
        {390, 170, 0xFF00FFFFu, "world cyan, y up"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(Pixel(p.x, p.y), p.colour)) << p.what;
    // Edges: the green quad spans pixels 40..139 and 20..119.
    EXPECT_TRUE(Near(Pixel(40, 20), 0xFF00FF00u));
    EXPECT_TRUE(Near(Pixel(39, 20), 0xFF000000u));
    EXPECT_TRUE(Near(Pixel(40, 19), 0xFF000000u));
    EXPECT_TRUE(Near(Pixel(139, 20), 0xFF00FF00u));
    EXPECT_TRUE(Near(Pixel(140, 20), 0xFF000000u));
    EXPECT_TRUE(Near(Pixel(40, 69), 0xFF00FF00u));
}

TEST_F(PortraitPicture, FadesReachBlackAndWhiteOnTheirFrames) {
    Render();
    game->Fade(0, 0.0f, 30);
    // Frame k after the call draws the value of k - 1 steps: 1 - (k - 1) / 30.
    for (int k = 1; k <= 31; ++k) {
        Render();
        const int red = int((Pixel(290, 370) >> 16) & 0xFF);
        const int want = k == 1 ? 255 : k == 16 ? 128 : k == 30 ? 9 : k == 31 ? 0 : -1;
        if (want >= 0) {
            EXPECT_NEAR(red, want, k == 1 || k == 31 ? 0 : 2) << "frame " << k;
        }
        // Priority 0 is in front of the fade at priority 1.
        EXPECT_TRUE(Near(Pixel(415, 545), 0xFFFFFFFFu)) << k;
    }
    game->Fade(0, 2.0f, 60);
    for (int k = 1; k <= 61; ++k) {
        Render();
        const uint32_t green = Pixel(60, 40);
        if (k == 31) {
            EXPECT_TRUE(Near(green, 0xFF00FF00u)) << "1.0 draws nothing";
        } else if (k == 60) {
            EXPECT_TRUE(Near(green, 0xFFF6FFF6u, 3));
        } else if (k == 61) {
            EXPECT_TRUE(Near(green, 0xFFFFFFFFu, 0));
        }
    }
    Capture("drawset_fade_white.png");
}

TEST_F(LandscapePicture, ViewModesTurnAndNarrowThePlayFieldInsideTheBorderMask) {
    struct Case {
        int32_t mode;
        uint32_t redX, redY;     // where play-field point (75, 75) lands
        uint32_t greenX, greenY; // and (-150, -250)
        uint32_t fieldX, fieldY; // an empty pixel of the field
    };
    const Case cases[] = {
        // 853.33 x 640 units on 640 x 480 pixels: the field narrowed to 360 x 480 pixels.
        {1, 320 + 56, 240 + 56, 320 - 113, 240 - 188, 150, 240},
        // Turned a quarter turn: the field fills the screen, its x downwards ...
        {2, 320 - 75, 240 + 75, 320 + 250, 240 - 150, 320, 470},
        // ... or upwards.
        {3, 320 + 75, 240 - 75, 320 - 250, 240 + 150, 320, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        game->SetViewMode(c.mode);
        Render();
        Capture("drawset_viewmode" + std::to_string(c.mode) + ".png");
        EXPECT_TRUE(Near(Pixel(c.redX, c.redY), 0xFFFF0000u));
        EXPECT_TRUE(Near(Pixel(c.greenX, c.greenY), 0xFF00FF00u));
        EXPECT_TRUE(Near(Pixel(c.fieldX, c.fieldY), 0xFF000000u)) << "field";
        if (c.mode == 1) {
            // Left and right of the narrowed field the dark-blue border mask.
            for (uint32_t x : {20u, 138u, 502u, 620u})
                EXPECT_TRUE(Near(Pixel(x, 240), 0xFF000033u)) << "border mask at " << x;
            EXPECT_TRUE(Near(Pixel(142, 240), 0xFF000000u));
        }
    }
}
