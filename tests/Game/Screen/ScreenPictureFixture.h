#pragma once
// A screen fixture drawn by the OpenGL device: the frame's draw list executed into a
// cleared back buffer, the pixels read back and kept as a PNG file beside the test program.
#include "Platform/App/PlatPng.h"
#include "Platform/Gfx/PlatD3D.h"
#include "tests/Game/Screen/ScreenFixture.h"
#include "tests/Host/GlScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screentest {

template <class Base> class PictureOn : public Base {
protected:
    // The program's one device of this size, shared by every picture fixture; taken again
    // by each suite, so that it holds the context after another size's device drew.
    static void SetUpTestSuite() {
        std::string error;
        gl = testhost::SharedGlDevice(480, 640, &error);
        if (!gl) skipReason = error;
    }
    plat::Device* ChosenDevice() override { return gl; }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no GL device: " << skipReason;
        plat::D3DPRESENT_PARAMETERS pp{};
        gl->Reset(&pp);
        gl->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_DIFFUSE);
        gl->SetTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TEXTURE);
        // As the engine's start state: blended alpha is the vertex's times the texture's.
        gl->SetTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_DIFFUSE);
        gl->SetTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_TEXTURE);
        Base::SetUp();
    }
    // Draws the frame the last step entered (or a new one) and keeps it as a PNG.
    void Render(const std::string& keep, bool step = true) {
        if (step) this->DrawFrame();
        gl->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
        gl->BeginScene();
        this->list.Execute();
        gl->EndScene();
        ASSERT_TRUE(gl->ReadBackBuffer(&pixels));
        EXPECT_TRUE(plat::WritePng(testhost::BesideTestProgram(keep), 480, 640, pixels)) << keep;
    }
    // Pixel (x, y) is centred on play-field point (x - 240, y - 320).
    uint32_t Pixel(int32_t x, int32_t y) const { return pixels.at(size_t(y) * 480 + size_t(x)); }
    // The kit's picture at texel (u, v), as the test reads it.
    static uint32_t Texel(const plat::Image& img, float u, float v) {
        return img.pixels.at(size_t(v) * img.width + size_t(u));
    }
    // Whether the w x h pixels from (x, y) show the texels from (u, v) drawn one to one
    // over the colour `under`, placed there or one pixel right and down of it (where the
    // device's pixel centres put a quad's texels): each pixel within tolerance of its texel
    // laid over `under` by the texel's alpha.
    bool ShowsTexels(int32_t x, int32_t y, const plat::Image& img, float u, float v, int32_t w,
                     int32_t h, int32_t tolerance, uint32_t under = 0xFF000000u) const {
        for (int32_t shift : {0, 1}) {
            bool all = true;
            for (int32_t dy = 0; dy < h && all; ++dy)
                for (int32_t dx = 0; dx < w && all; ++dx) {
                    const uint32_t t = Texel(img, u + float(dx), v + float(dy));
                    all = testhost::NearRgb(Pixel(x + shift + dx, y + shift + dy), Over(t, under),
                                            tolerance);
                }
            if (all) return true;
        }
        return false;
    }
    // The texel laid over an opaque colour by its alpha.
    static uint32_t Over(uint32_t texel, uint32_t under) {
        const uint32_t a = texel >> 24;
        uint32_t out = 0xFF000000u;
        for (int32_t shift : {0, 8, 16}) {
            const uint32_t t = (texel >> shift) & 0xFF, b = (under >> shift) & 0xFF;
            out |= ((t * a + b * (255 - a) + 127) / 255) << shift;
        }
        return out;
    }

    static inline plat::Device* gl = nullptr;
    static inline std::string skipReason;
    std::vector<uint32_t> pixels;
};

} // namespace screentest
