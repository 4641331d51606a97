#include "Platform/Gfx/PlatGlConvert.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

using namespace plat;

namespace {
// OpenGL applies the 16 floats column by column: out[i] = sum of m[j][i] v[j], the same
// as the row vector v times the Direct3D matrix.
void Apply(const D3DMATRIX& m, const float v[4], float out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = v[0] * m.m[0][i] + v[1] * m.m[1][i] + v[2] * m.m[2][i] + v[3] * m.m[3][i];
}
const D3DMATRIX kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
} // namespace

TEST(GlConvert, ProjectionFlipsYMapsDepthAndShiftsHalfAPixel) {
    D3DMATRIX p = gl::Projection(kIdentity, 640, 480);
    const float v[4] = {0.25f, -0.5f, 0.75f, 1.0f};
    float o[4];
    Apply(p, v, o);
    EXPECT_FLOAT_EQ(o[0], 0.25f + 1.0f / 640.0f);
    EXPECT_FLOAT_EQ(o[1], 0.5f + 1.0f / 480.0f); // y-down, half a pixel lower
    EXPECT_FLOAT_EQ(o[2], 0.5f);                 // 2z - 1
    EXPECT_FLOAT_EQ(o[3], 1.0f);

    // A right-handed perspective with near 1 and far 100: Direct3D depth 0 and 1 at the
    // planes, OpenGL's -1 and 1 after the division.
    D3DMATRIX rh = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 100.0f / -99.0f, -1}, {0, 0, 100.0f / -99.0f, 0}}};
    D3DMATRIX g = gl::Projection(rh, 2, 2);
    for (float z : {-1.0f, -100.0f}) {
        const float pt[4] = {0, 0, z, 1};
        Apply(g, pt, o);
        EXPECT_NEAR(o[2] / o[3], z == -1.0f ? -1.0f : 1.0f, 1e-5f);
        EXPECT_NEAR(o[0] / o[3], 0.5f, 1e-6f); // half a pixel of a 2-pixel viewport
    }
}

TEST(GlConvert, TextureTranslationMovesFromRowThreeToRowFour) {
    D3DMATRIX t = kIdentity;
    t.m[0][0] = 2.0f;
    t.m[2][0] = 0.25f; // Direct3D's translation for two coordinates
    t.m[2][1] = 0.5f;
    D3DMATRIX g = gl::TextureMatrix(t, D3DTTFF_COUNT2);
    const float st[4] = {0.1f, 0.2f, 0.0f, 1.0f}; // OpenGL's (s, t, 0, 1)
    float o[4];
    Apply(g, st, o);
    EXPECT_FLOAT_EQ(o[0], 0.2f + 0.25f);
    EXPECT_FLOAT_EQ(o[1], 0.2f + 0.5f);
    EXPECT_FLOAT_EQ(o[3], 1.0f); // no projective division
    D3DMATRIX off = gl::TextureMatrix(t, D3DTTFF_DISABLE);
    Apply(off, st, o);
    EXPECT_FLOAT_EQ(o[0], 0.1f);
    EXPECT_FLOAT_EQ(o[1], 0.2f);
}

TEST(GlConvert, LightsViewportCullAndColour) {
    D3DLIGHT8 l{};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Direction = {1, 2, 3};
    float pos[4];
    gl::LightPosition(l, pos);
    EXPECT_EQ((std::vector<float>{pos[0], pos[1], pos[2], pos[3]}),
              (std::vector<float>{-1, -2, -3, 0}));
    l.Type = D3DLIGHT_POINT;
    l.Position = {4, 5, 6};
    gl::LightPosition(l, pos);
    EXPECT_EQ(pos[3], 1.0f);

    gl::Viewport vp = gl::ViewportRect({10, 20, 100, 50, 0, 1});
    EXPECT_EQ((std::vector<int32_t>{vp.x, vp.y, vp.width, vp.height}),
              (std::vector<int32_t>{10, 20, 100, 50}));
    gl::Viewport sc = gl::ScissorRect({5, 6, 640, 1});
    EXPECT_EQ((std::vector<int32_t>{sc.x, sc.y, sc.width, sc.height}),
              (std::vector<int32_t>{5, 6, 635, 0}));

    // The y-down back buffer mirrors the winding: removing what the screen shows
    // counter-clockwise removes OpenGL's clockwise faces (front faces counter-clockwise).
    EXPECT_FALSE(gl::CullMode(D3DCULL_NONE).enable);
    EXPECT_TRUE(gl::CullMode(D3DCULL_CCW).enable);
    EXPECT_FALSE(gl::CullMode(D3DCULL_CCW).frontIsClockwise);
    EXPECT_TRUE(gl::CullMode(D3DCULL_CW).frontIsClockwise);

    float c[4];
    gl::ColorFloats(0x80FF0033u, c);
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c[3], 0x80 / 255.0f);
}

TEST(GlConvert, OnlyFullScreenOnASixtyHertzDisplayWaitsForTheDisplay) {
    struct Case {
        bool windowed;
        int hz;
        bool waits;
    } cases[] = {{true, 60, false},  {false, 60, true},   {false, 59, true}, {false, 61, true},
                 {false, 75, false}, {false, 144, false}, {false, 0, false}, {false, 30, false}};
    for (const Case& c : cases)
        EXPECT_EQ(gl::WantsDisplayWait(c.windowed, c.hz), c.waits) << c.windowed << " " << c.hz;
}

TEST(GlConvert, OnlyASoftwareRasterisersSwapGoesOffTheFrameLoop) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
        {nullptr, false}};
    for (const auto& [renderer, soft] : cases)
        EXPECT_EQ(gl::SwapCopiesTheFrame(renderer), soft) << (renderer ? renderer : "(null)");
}

TEST(GlConvert, APictureFitsAWindowInItsOwnShapeCentred) {
    struct Case {
        uint32_t w, h;
        int32_t dw, dh;
        gl::Viewport at;
    } cases[] = {
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}}, // a wider display: bars at the sides
        {640, 480, 1280, 1024, {0, 32, 1280, 960}},   // a narrower one: above and below
        {480, 640, 720, 960, {0, 0, 720, 960}},       // the window at x1.5: filled exactly
        {480, 640, 960, 1280, {0, 0, 960, 1280}},     // and at x2.0
        {640, 480, 640, 480, {0, 0, 640, 480}},       // its own size
        {480, 640, 1920, 1080, {555, 0, 810, 1080}},  // a turned picture on a wide display
        {640, 480, 0, 0, {0, 0, 0, 0}},               // no window buffer
    };
    for (const Case& c : cases) {
        const gl::Viewport v = gl::FitPicture(c.w, c.h, c.dw, c.dh);
        EXPECT_EQ(std::tie(v.x, v.y, v.width, v.height),
                  std::tie(c.at.x, c.at.y, c.at.width, c.at.height))
            << c.w << "x" << c.h << " in " << c.dw << "x" << c.dh << ": " << v.x << "," << v.y
            << " " << v.width << "x" << v.height;
    }
}
