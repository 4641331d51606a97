// Pictures drawn by the OpenGL device, probed pixel by pixel against the colours Direct3D's
// fixed-function pipeline gives for the same calls.
#include "Platform/Gfx/PlatGlDevice.h"

#include "Platform/Gfx/PlatGlBaseline.h"
#include "Platform/Gfx/PlatGlDeviceCapture.h"
#include "Platform/Image/PlatTextureLoader.h"

#include "Vrek/Graphic/SGpDevice.h"
#include "tests/Platform/Gfx/TextureProbe.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {
// The side of the square target, a power of two so that X() and Y() divide without rounding.
// Several tests also write 64 out as a plain number, so a change here has to reach those too.
constexpr uint32_t kSize = 64;

// Draw() copies these structs byte for byte and passes their size as the stride, so the member
// order is the buffer layout. This one goes with format 0x42; adding or moving a member means
// choosing another format code.
struct VertexD {
    float x, y, z;
    uint32_t color;
};
// Goes with format 0x142: as VertexD, with one pair of texture coordinates after the colour.
struct VertexDT {
    float x, y, z;
    uint32_t color;
    float u, v;
};
// Goes with format 0x52. The normal stands between position and colour, and the lighting test
// depends on that place.
struct VertexND {
    float x, y, z, nx, ny, nz;
    uint32_t color;
};

// Direct3D screen pixels (y down) as clip coordinates of an identity projection.
float X(float px) {
    // Maps 0 to -1, 32 to 0 and 64 to 1. Values outside 0 to 64 are allowed and give points beyond
    // the target, which the clipping test uses.
    return px * 2.0f / kSize - 1.0f;
}
// Flips the axis as well, because clip space has y up: 0 gives 1 and 64 gives -1.
float Y(float py) {
    return 1.0f - py * 2.0f / kSize;
}

// One device serves a whole suite, and SetUp puts it back to a known state before each test. A
// test may therefore leave render states changed, but it must unbind and release the textures it
// made, as the device outlives it.
class GlDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The raw pointer takes over ownership from the unique_ptr, and TearDownTestSuite deletes
        // it. On failure it stays null and the reason is kept, so that each test can be skipped
        // with it.
        device = CreateGlDevice(kSize, kSize, true, &error).release();
        if (!device) skipReason = error;
    }
    static void TearDownTestSuite() {
        delete device;
        // Nulled because a derived fixture runs these suite functions again on the same static
        // pointer.
        device = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP returns from this function alone. A derived SetUp carries on after calling it
        // and has to test the device itself.
        if (!device) GTEST_SKIP() << "no GL device: " << skipReason;
        D3DPRESENT_PARAMETERS pp{};
        // The reset comes first, as the states set below have to stand after it.
        device->Reset(&pp);
        // With identity matrices a vertex position is already a clip coordinate, so X() and Y()
        // place it on an exact pixel and z is the depth from 0 to 1.
        const D3DMATRIX id = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        device->SetTransform(D3DTS_WORLD, &id);
        device->SetTransform(D3DTS_VIEW, &id);
        device->SetTransform(D3DTS_PROJECTION, &id);
        // Lighting off lets the vertex colour through unchanged, and no culling lets a test list
        // its corners in either winding.
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // The engine's start state: colour from the vertex, stage 1 adds the texture factor.
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
        device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
        device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
        // The calls above went straight to the device, past the Gp layer. Its cache is dropped
        // before the device is handed over, so that it does not compare new values with those of
        // an earlier test.
        GpResetDeviceCache();
        GpSetDevice(device);
        Clear(0xFF000000u);
    }
    // The Gp layer must not keep a pointer to a device that TearDownTestSuite is about to delete.
    void TearDown() override { GpSetDevice(nullptr); }

    void Clear(uint32_t color) {
        // No rectangles are given, so the extent is that of the viewport. Depth goes to 1.0, the
        // far end, where a quad at a smaller z passes a less or less-equal test.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0);
    }

    // Makes a vertex buffer for this one draw, fills it, draws and releases it. The count n is of
    // primitives, not vertices: six list vertices or four strip vertices are both 2. V must be a
    // plain struct, since it is copied with memcpy. A failed ASSERT leaves this function but not
    // the test that called it.
    template <class V> void Draw(uint32_t fvf, uint32_t type, const std::vector<V>& v, uint32_t n) {
        VertexBuffer* vb = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(uint32_t(v.size() * sizeof(V)), 0, fvf, 1, &vb), 0);
        uint8_t* p;
        vb->Lock(0, 0, &p, 0);
        std::memcpy(p, v.data(), v.size() * sizeof(V));
        vb->Unlock();
        device->SetStreamSource(0, vb, sizeof(V));
        // Given a format code instead of a shader handle, this selects the fixed-function pipeline
        // with that vertex layout.
        device->SetVertexShader(fvf);
        EXPECT_EQ(device->DrawPrimitive(type, 0, n), D3D_OK);
        // Unbound before the release, so the stream holds nothing of this buffer when the next
        // draw comes.
        device->SetStreamSource(0, nullptr, 0);
        vb->Release();
    }

    // A rectangle of Direct3D pixel coordinates as two triangles.
    void Quad(float x0, float y0, float x1, float y1, float z, uint32_t color) {
        // Both triangles run clockwise on the screen: top-left, top-right, bottom-left, then
        // top-right, bottom-right, bottom-left. Under a culling mode they are kept or removed
        // together.
        std::vector<VertexD> v = {{X(x0), Y(y0), z, color}, {X(x1), Y(y0), z, color},
                                  {X(x0), Y(y1), z, color}, {X(x1), Y(y0), z, color},
                                  {X(x1), Y(y1), z, color}, {X(x0), Y(y1), z, color}};
        Draw(0x42, D3DPT_TRIANGLELIST, v, 2);
    }

    // A texture of width x height texels given row by row (A8R8G8B8).
    static Texture* MakeTexture(uint32_t width, uint32_t height,
                                const std::vector<uint32_t>& texels) {
        // The caller owns the result and has to release it. The texture has one level, and the
        // single memcpy takes the rows as packed at width * 4 bytes, so texels must hold no more
        // than width * height entries.
        Texture* t = nullptr;
        EXPECT_EQ(device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t),
                  0);
        D3DLOCKED_RECT r;
        t->LockRect(0, &r, nullptr, 0);
        std::memcpy(r.pBits, texels.data(), texels.size() * 4);
        t->UnlockRect(0);
        return t;
    }

    // Reads the whole back buffer on each call, rows from the top, and picks one A8R8G8B8 value.
    // With an empty read-back or a coordinate past the end, at() throws instead of returning a
    // stray value.
    uint32_t Pixel(uint32_t x, uint32_t y) {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(device->ReadBackBuffer(&pixels));
        return pixels.at(size_t(y) * kSize + x);
    }

    // Static because it is shared by the tests of a suite. It also lets lambdas without captures
    // reach it, as the state-call test needs.
    static Device* device;
    static std::string skipReason;
};
Device* GlDevice::device = nullptr;
std::string GlDevice::skipReason;

// Colours within 2 steps per channel (other Mesa versions round differently).
::testing::AssertionResult Near(uint32_t got, uint32_t want) {
    // Alpha is compared like the colours, in the last round at shift 24. A caller that does not
    // care about it sets it to FF first. For example 7E against 80 passes, while 7D against 80 is
    // 3 apart and fails.
    for (int s = 0; s < 32; s += 8) {
        int a = int((got >> s) & 0xFF), b = int((want >> s) & 0xFF);
        if (a - b > 2 || b - a > 2) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got %08X, want %08X", got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(GlDevice, ClearAndAQuadCoverPixelsByDirect3DsPixelCentres) {
    Clear(0xFF102030u);
    // The three channels differ, so red and blue exchanged on the way back would show.
    EXPECT_TRUE(Near(Pixel(0, 0), 0xFF102030u));
    // Edges on half pixels: Direct3D samples at integer positions, so columns 11 to 20.
    Quad(10.5f, 4, 20.5f, 8, 0.5f, 0xFFFF0000u);
    for (uint32_t x : {11u, 15u, 20u})
        EXPECT_TRUE(Near(Pixel(x, 5), 0xFFFF0000u)) << x;
    for (uint32_t x : {10u, 21u})
        EXPECT_TRUE(Near(Pixel(x, 5), 0xFF102030u)) << x;
    // The edges at y 4 and y 8 lie exactly on sample points, so the top-left fill rule decides:
    // the row on the top edge is drawn and the row on the bottom edge is not.
    EXPECT_TRUE(Near(Pixel(15, 4), 0xFFFF0000u)); // rows 4 to 7, top row first
    EXPECT_TRUE(Near(Pixel(15, 7), 0xFFFF0000u));
    EXPECT_TRUE(Near(Pixel(15, 8), 0xFF102030u));
    EXPECT_TRUE(Near(Pixel(15, 3), 0xFF102030u));
}

TEST_F(GlDevice, DepthTestAndDepthWritesFollowTheDepthModes) {
    // The steps build on each other through the depth left at pixel (8, 8): the red quad writes
    // 0.5 and the green one at 0.7 fails against it.
    GpSetDepthMode(kGpDepthLessEqual);
    Quad(0, 0, 32, 32, 0.5f, 0xFFFF0000u);
    Quad(0, 0, 32, 32, 0.7f, 0xFF00FF00u); // behind: hidden
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFFFF0000u));
    // 0.3 is less than 0.5, so blue shows, but the stored depth has to stay 0.5 for the next step
    // to mean anything.
    GpSetDepthMode(kGpDepthLessNoWrite);
    Quad(0, 0, 32, 32, 0.3f, 0xFF0000FFu);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF0000FFu));
    GpSetDepthMode(kGpDepthLessEqual);
    // 0.4 passes against 0.5 and would fail against 0.3, so yellow appears only if the blue quad
    // left the depth alone. Afterwards 0.4 is stored.
    Quad(0, 0, 32, 32, 0.4f, 0xFFFFFF00u); // the blue wrote no depth: still 0.5 there
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFFFFFF00u));
    GpSetDepthMode(kGpDepthAlwaysNoWrite);
    // Farther than the stored 0.4, so a less-equal test would hide it.
    Quad(0, 0, 32, 32, 0.9f, 0xFFFFFFFFu);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFFFFFFFFu));
    // Without this clear the stored 0.4 would reject the quad at 0.95 below.
    GpSetClearMode(1); // clears depth only: everything passes again
    GpSetDepthMode(kGpDepthLess);
    Quad(0, 0, 32, 32, 0.95f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF00FF00u));
}

TEST_F(GlDevice, BlendModesOfTheStateCache) {
    // The expected colours follow from source red 255 and target blue 128. Alpha blending gives
    // red 255 * 128/255 = 80 hex and blue 128 * 127/255, about 40 hex. By the factor, red is 63 =
    // 3F hex and blue 128 * 192/255, about 60 hex. The additive modes keep the blue at 80 hex.
    struct Case {
        uint32_t mode;
        uint32_t want;
    };
    // A red quad of alpha 128/255 over (0, 0, 128); the factor modes take alpha 63/255.
    const Case cases[] = {
        {kGpBlendOff, 0xFFFF0000u},
        {kGpBlendAlpha, 0xFF800040u},
        {kGpBlendAdditive, 0xFF800080u},
        {kGpBlendAlphaByFactor, 0xFF3F0060u},
        {kGpBlendAdditiveByFactor, 0xFF3F0080u},
    };
    for (const Case& c : cases) {
        Clear(0xFF000080u);
        GpSetBlendMode(c.mode, 0.25f);
        device->SetRenderState(D3DRS_ZENABLE, 0);
        Quad(0, 0, 32, 32, 0.5f, 0x80FF0000u);
        uint32_t got = Pixel(8, 8) | 0xFF000000u; // the target's own alpha is not compared
        EXPECT_TRUE(Near(got, c.want)) << "mode " << c.mode;
        // A pixel outside the quad still has the clear colour, so the clear of this round took
        // effect.
        EXPECT_TRUE(Near(Pixel(40, 40), 0xFF000080u));
    }
}

TEST_F(GlDevice, AlphaTestDiscardsByTheVertexAlpha) {
    GpSetAlphaTest(5, 0.5f); // greater or equal 127
    // Alpha 40 hex is 64, below 127, so the quad is discarded and the black clear remains. C0 hex
    // is 192 and passes.
    Quad(0, 0, 16, 16, 0.5f, 0x40FF0000u);
    Quad(16, 0, 32, 16, 0.5f, 0xC000FF00u);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF000000u));
    EXPECT_TRUE(Near(Pixel(24, 8) | 0xFF000000u, 0xFF00FF00u));
    // Mode 0 switches the test off, and the same quad that was discarded above now appears.
    GpSetAlphaTest(0, 0.5f);
    Quad(0, 0, 16, 16, 0.5f, 0x40FF0000u);
    EXPECT_TRUE(Near(Pixel(8, 8) | 0xFF000000u, 0xFFFF0000u));
}

TEST_F(GlDevice, StageOneAddsTheTextureFactorWithoutATexture) {
    // Stage 0 passes the blue vertex colour on and stage 1 adds the factor: 0.25 * 255 is 63.75,
    // which gives red 3F. No texture is bound, so this fails if a stage is dropped for lack of
    // one.
    SVec4 factor(0.25f, 0.0f, 0.0f, 1.0f);
    GpSetTextureFactor(&factor);
    Quad(0, 0, 32, 32, 0.5f, 0xFF0000FFu);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF3F00FFu));
}

TEST_F(GlDevice, TexturesModulateAndTheTextureMatrixTranslatesFromRowThree) {
    Texture* t = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), 0);
    D3DLOCKED_RECT r;
    t->LockRect(0, &r, nullptr, 0);
    // The rows are red, green and then blue, white: four different texels, so a flipped or
    // transposed picture is seen.
    const uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    std::memcpy(r.pBits, texels, sizeof texels);
    t->UnlockRect(0);
    device->SetTexture(0, t);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    const uint32_t half = 0xFF808080u; // texture x grey
    // The quad fills the target, so each texel covers 32 x 32 pixels. Pixel 16 has u = 16/64 =
    // 0.25 and pixel 48 has 0.75, the exact texel centres, where neighbouring texels do not mix
    // in.
    std::vector<VertexDT> v = {{-1, 1, 0.5f, half, 0, 0},  {1, 1, 0.5f, half, 1, 0},
                               {-1, -1, 0.5f, half, 0, 1}, {1, 1, 0.5f, half, 1, 0},
                               {1, -1, 0.5f, half, 1, 1},  {-1, -1, 0.5f, half, 0, 1}};
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    EXPECT_TRUE(Near(Pixel(16, 16), 0xFF800000u));
    EXPECT_TRUE(Near(Pixel(48, 16), 0xFF008000u));
    EXPECT_TRUE(Near(Pixel(16, 48), 0xFF000080u));
    EXPECT_TRUE(Near(Pixel(48, 48), 0xFF808080u));

    // Direct3D extends a two-component coordinate to (u, v, 1), so the offset belongs in the third
    // row and not the fourth. At pixel 16 u goes from 0.25 to 0.75, from the red texel to the
    // green one.
    D3DMATRIX m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0.5f, 0, 1, 0}, {0, 0, 0, 1}}};
    device->SetTransform(D3DTS_TEXTURE0, &m);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    EXPECT_TRUE(Near(Pixel(16, 16), 0xFF008000u)); // u + 0.5: the next texel over
    // A texture rewritten after drawing is uploaded again.
    t->LockRect(0, &r, nullptr, 0);
    // Sixteen bytes are the 2 x 2 texels of four bytes, all white now, so the product is the
    // vertex grey itself.
    std::memset(r.pBits, 0xFF, 16);
    t->UnlockRect(0);
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    EXPECT_TRUE(Near(Pixel(16, 16), 0xFF808080u));
    // Unbound before the release, because the device lives on into the next test.
    device->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(GlDevice, CullingRemovesTheWindingDirect3DNames) {
    const uint32_t c = 0xFFFFFFFFu;
    // On the screen: top-left, top-right, bottom-left is clockwise.
    std::vector<VertexD> cw = {
        {X(0), Y(0), 0.5f, c}, {X(32), Y(0), 0.5f, c}, {X(0), Y(32), 0.5f, c}};
    std::vector<VertexD> ccw = {
        {X(32), Y(32), 0.5f, c}, {X(64), Y(32), 0.5f, c}, {X(32), Y(64), 0.5f, c}};
    // Exchanging the last two corners reverses the winding and keeps the shape.
    std::swap(ccw[1], ccw[2]);
    GpSetCullMode(1); // counter-clockwise faces removed
    Draw(0x42, D3DPT_TRIANGLELIST, cw, 1);
    Draw(0x42, D3DPT_TRIANGLELIST, ccw, 1);
    EXPECT_TRUE(Near(Pixel(4, 4), c));
    EXPECT_TRUE(Near(Pixel(36, 36), 0xFF000000u));
    GpSetCullMode(0);
    // The same triangle drawn without culling shows that it was the winding, and not a wrong
    // position, that left pixel (36, 36) black.
    Draw(0x42, D3DPT_TRIANGLELIST, ccw, 1);
    EXPECT_TRUE(Near(Pixel(36, 36), c));
}

TEST_F(GlDevice, DirectionalLightShinesAlongItsDirection) {
    // The brightness is the normal times the reversed light direction. For normal (0, 0, -1) that
    // is 1, which gives full red; for (0, 0, 1) it is -1, which clamps to 0.
    D3DLIGHT8 l{};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse = {1, 0, 0, 1};
    l.Direction = {0, 0, 1}; // into the screen
    device->SetLight(0, &l);
    device->LightEnable(0, true);
    D3DMATERIAL8 m{};
    // Both the material and the vertex colour are white, so the result is the same whichever of
    // them supplies the diffuse colour.
    m.Diffuse = {1, 1, 1, 1};
    device->SetMaterial(&m);
    device->SetRenderState(D3DRS_LIGHTING, 1);
    // Without ambient light a surface the lamp misses is pure black.
    device->SetRenderState(D3DRS_AMBIENT, 0);
    const uint32_t c = 0xFFFFFFFFu;
    // Draws a square 32 pixels wide whose left edge is x0 and whose six normals are (0, 0, nz).
    auto quad = [&](float x0, float nz) {
        std::vector<VertexND> v = {
            {X(x0), Y(0), 0.5f, 0, 0, nz, c},       {X(x0 + 32), Y(0), 0.5f, 0, 0, nz, c},
            {X(x0), Y(32), 0.5f, 0, 0, nz, c},      {X(x0 + 32), Y(0), 0.5f, 0, 0, nz, c},
            {X(x0 + 32), Y(32), 0.5f, 0, 0, nz, c}, {X(x0), Y(32), 0.5f, 0, 0, nz, c}};
        Draw(0x52, D3DPT_TRIANGLELIST, v, 2);
    };
    quad(0, -1); // faces the viewer, so the light falls on it
    quad(32, 1); // faces away
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFFFF0000u));
    EXPECT_TRUE(Near(Pixel(40, 8), 0xFF000000u));
    // With lighting still on and no lamp left, the redrawn quad must turn the earlier red to
    // black. It has the same depth and passes the less-equal test.
    device->LightEnable(0, false);
    quad(0, -1);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF000000u));
}

TEST_F(GlDevice, LineStripAndFog) {
    std::vector<VertexD> line = {{X(4), Y(10), 0.5f, 0xFF00FF00u},
                                 {X(60), Y(10), 0.5f, 0xFF00FF00u},
                                 {X(60), Y(50), 0.5f, 0xFF00FF00u}};
    Draw(0x42, D3DPT_LINESTRIP, line, 2);
    EXPECT_TRUE(Near(Pixel(20, 10), 0xFF00FF00u));
    EXPECT_TRUE(Near(Pixel(60, 30), 0xFF00FF00u));
    // Two rows below the line the target is still black, so the line has not grown thick.
    EXPECT_TRUE(Near(Pixel(20, 12), 0xFF000000u));

    // Linear table fog over the device depth (no perspective): half way at z 0.5.
    device->SetRenderState(D3DRS_FOGENABLE, 1);
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    // Render states are 32-bit integers, so the bit pattern of the float is passed rather than its
    // value converted to an integer.
    device->SetRenderState(D3DRS_FOGSTART, FloatAsDword(0.0f));
    device->SetRenderState(D3DRS_FOGEND, FloatAsDword(1.0f));
    device->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FFu);
    Quad(0, 32, 32, 64, 0.5f, 0xFFFF0000u);
    // The fog factor is (end - z) / (end - start) = (1 - 0.5) / 1 = 0.5: half of the red quad and
    // half of the blue fog.
    EXPECT_TRUE(Near(Pixel(8, 40), 0xFF800080u));
    device->SetRenderState(D3DRS_FOGENABLE, 0);
    // Nearer than the fogged quad at 0.5, so it passes the depth test and covers it.
    Quad(0, 32, 32, 64, 0.4f, 0xFFFF0000u);
    EXPECT_TRUE(Near(Pixel(8, 40), 0xFFFF0000u));
}

TEST_F(GlDevice, ADepthClearOverADepthBufferNothingWroteIsLeftOut) {
    GlCallCounts* counts = GetGlCallCounts(device);
    // Sets the counters to zero first, so the result is the number of clears this one call issued:
    // 0 when the device left it out, 1 when it was carried out.
    auto depthClear = [&](float z) {
        *counts = {};
        device->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, z, 0);
        return counts->draw; // the glClear calls
    };
    GpSetDepthMode(kGpDepthLessEqual);
    EXPECT_EQ(depthClear(1.0f), 0u); // the fixture's clear left 1.0 everywhere
    EXPECT_EQ(depthClear(0.5f), 1u); // another value
    Quad(0, 0, 32, 32, 0.4f, 0xFFFF0000u);
    EXPECT_EQ(depthClear(0.5f), 1u); // the quad wrote depth
    GpSetDepthMode(kGpDepthLessNoWrite);
    Quad(0, 0, 32, 32, 0.3f, 0xFF0000FFu);
    // The last quad passed the test but wrote no depth, so the buffer still holds 0.5 everywhere
    // and the clear is needless.
    EXPECT_EQ(depthClear(0.5f), 0u);
    // A viewport of part of the target clears only that part.
    D3DVIEWPORT8 part = {0, 0, 16, 16, 0, 1}, whole = {0, 0, kSize, kSize, 0, 1};
    device->SetViewport(&part);
    EXPECT_EQ(depthClear(1.0f), 1u);
    device->SetViewport(&whole);
    // The partial clear left 1.0 in one corner and 0.5 elsewhere. The whole buffer has no single
    // value then, and a clear to the same 1.0 still has to be issued; the one after it does not.
    EXPECT_EQ(depthClear(1.0f), 1u);
    EXPECT_EQ(depthClear(1.0f), 0u);
    // What is drawn is what a clear each time gives: a quad at 0.6 passes a depth of 1.
    GpSetDepthMode(kGpDepthLessEqual);
    // The last clear was left out, so this depends on the buffer really holding 1.0. With a
    // leftover 0.5 the quad at 0.6 would be hidden.
    Quad(0, 0, 32, 32, 0.6f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF00FF00u));
    Quad(0, 0, 32, 32, 0.7f, 0xFFFFFFFFu); // behind what was just drawn
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFF00FF00u));
}

TEST_F(GlDevice, PresentShowsTheFrameAndTheBackBufferKeepsItsSize) {
    Quad(0, 0, 64, 64, 0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    uint32_t w, h;
    device->GetBackBufferSize(&w, &h);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
}

TEST_F(GlDevice, StateAlreadyInPlaceIssuesNoGlCallAndABlendChangeOnlyItsOwn) {
    GlCallCounts* counts = GetGlCallCounts(device);
    ASSERT_NE(counts, nullptr);
    GpSetBlendMode(kGpBlendAlpha, 0.25f);
    Quad(0, 0, 32, 32, 0.5f, 0x80FF0000u); // brings every state into place
    // The steps run in order and each count is relative to the state the step before left, so
    // inserting or moving a step changes the numbers expected after it.
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything; they reach the device
        // because it is a static member.
        void (*change)();
        uint64_t stateCalls; // for the quad drawn after the change
    } steps[] = {
        {"nothing changed", [] {}, 0},
        {"the same values set again",
         [] {
             GpSetBlendMode(kGpBlendAlpha, 0.25f);
             device->SetRenderState(D3DRS_LIGHTING, 0);
             device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
             device->SetTexture(0, nullptr);
         },
         0},
        {"a state changed and changed back",
         [] {
             // The device is expected to compare states when it draws, not when they are set, so a
             // change undone before the draw costs nothing. This relies on less-equal being the
             // function in place.
             device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
             device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
         },
         0},
        {"additive blending", [] { GpSetBlendMode(kGpBlendAdditive, 0.25f); },
         1}, // the blend function
        {"alpha blending again", [] { GpSetBlendMode(kGpBlendAlpha, 0.25f); }, 1},
        {"blending off", [] { GpSetBlendMode(kGpBlendOff, 0.25f); }, 1}, // the blend switch
        {"the depth function", [] { device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS); }, 1},
    };
    for (const Step& s : steps) {
        // The counters are cleared after the change, so they hold the calls the following draw
        // makes and none made while the state was being set.
        s.change();
        *counts = {};
        Quad(0, 0, 32, 32, 0.5f, 0x80FF0000u);
        EXPECT_EQ(counts->state, s.stateCalls) << s.what;
        EXPECT_EQ(counts->data, 2u) << s.what; // the vertex and colour arrays
        EXPECT_EQ(counts->draw, 1u) << s.what;
    }
    // A clear sets its own masks and hands the render states' back: the next draw finds
    // everything in place.
    Clear(0xFF000000u);
    *counts = {};
    Quad(0, 0, 32, 32, 0.5f, 0x80FF0000u);
    EXPECT_EQ(counts->state, 0u);
}

TEST_F(GlDevice, TextureBindsAreElidedAndASwitchIsOneBind) {
    GlCallCounts* counts = GetGlCallCounts(device);
    // Four equal texels make the probe at (32, 32), where the four meet, independent of which
    // texel is sampled.
    auto make = [](uint32_t color) { return MakeTexture(2, 2, {color, color, color, color}); };
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    const uint32_t white = 0xFFFFFFFFu;
    const std::vector<VertexDT> v = {{-1, 1, 0.5f, white, 0, 0},  {1, 1, 0.5f, white, 1, 0},
                                     {-1, -1, 0.5f, white, 0, 1}, {1, 1, 0.5f, white, 1, 0},
                                     {1, -1, 0.5f, white, 1, 1},  {-1, -1, 0.5f, white, 0, 1}};
    Texture* red = make(0xFFFF0000u);
    Texture* blue = make(0xFF0000FFu);
    // The first use costs extra calls that would spoil the counts below. The loop ends with blue
    // bound, which is why the first step, blue again, expects none.
    for (Texture* t : {red, blue}) { // first uses: uploads and parameters
        device->SetTexture(0, t);
        Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    }
    struct Step {
        Texture* texture;
        uint64_t stateCalls;
        uint32_t pixel;
    } steps[] = {{blue, 0, 0xFF0000FFu},
                 {red, 1, 0xFFFF0000u},
                 {red, 0, 0xFFFF0000u},
                 {blue, 1, 0xFF0000FFu}};
    for (const Step& s : steps) {
        device->SetTexture(0, s.texture);
        *counts = {};
        Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
        EXPECT_EQ(counts->state, s.stateCalls); // one bind for a switch, none otherwise
        EXPECT_TRUE(Near(Pixel(32, 32), s.pixel));
    }
    device->SetTexture(0, nullptr);
    blue->Release();
    red->Release();
}

// The frame of the capture tests: a plain quad, a textured alpha-blended quad, a triangle
// cut by the right edge and one that culling removes.
class GlCapture : public GlDevice {
protected:
    void SetUp() override {
        GlDevice::SetUp();
        // The skip in the base function has returned only from there, so this check keeps a run
        // without a device from making a texture.
        if (!device) return;
        texture = MakeTexture(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    }
    void TearDown() override {
        // Also runs after a skipped SetUp, when both pointers are null. The texture is unbound
        // before it is released, and the base class detaches the Gp layer last.
        if (device) device->SetTexture(0, nullptr);
        if (texture) texture->Release();
        GlDevice::TearDown();
    }
    // Submits 16 vertices in four draws, of which three leave triangles. It has to end with the
    // texture, blending, stage operation and culling it began with, because a test draws the frame
    // twice and expects equal pixels.
    void DrawFrame() {
        Clear(0xFF000000u);
        Quad(10.5f, 4, 20.5f, 8, 0.5f, 0xFFFF0000u);
        GpSetBlendMode(kGpBlendAlpha, 1.0f);
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        const uint32_t c = 0x80FFFFFFu;
        Draw(0x142, D3DPT_TRIANGLESTRIP,
             std::vector<VertexDT>{{X(0), Y(32), 0.25f, c, 0, 0},
                                   {X(16), Y(32), 0.25f, c, 1, 0},
                                   {X(0), Y(48), 0.25f, c, 0, 1},
                                   {X(16), Y(48), 0.25f, c, 1, 1}},
             2);
        device->SetTexture(0, nullptr);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        GpSetBlendMode(kGpBlendOff, 1.0f);
        // The right corner lies at x 100, past the edge at 64, so OpenGL has to clip the triangle.
        const std::vector<VertexD> cut = {{X(40), Y(10), 0.5f, 0xFF00FF00u},
                                          {X(100), Y(10), 0.5f, 0xFF00FF00u},
                                          {X(40), Y(40), 0.5f, 0xFF00FF00u}};
        Draw(0x42, D3DPT_TRIANGLELIST, cut, 1);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW); // the screen's clockwise goes
        Draw(0x42, D3DPT_TRIANGLELIST, cut, 1);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    // The triangles of what draw() draws, and the device's pixels of it.
    template <class F> GlFrameCapture Captured(F draw, std::vector<uint32_t>* pixels) {
        // The capture is armed before drawing and filled in through this pointer until Present
        // completes it, so Present must come before the return. The pixels are read earlier still,
        // while the back buffer holds this frame.
        GlFrameCapture c;
        EXPECT_TRUE(CaptureGlFrame(device, &c));
        draw();
        EXPECT_TRUE(device->ReadBackBuffer(pixels));
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return c;
    }
    Texture* texture = nullptr;
};

// The positions of a draw's vertices, sorted, for comparison whatever corner GL starts at.
std::vector<std::pair<float, float>> Corners(const GlFrameCapture& c, const GlCapturedDraw& d) {
    // The sort is by x and then y, and a corner shared by two triangles stays in the list twice.
    std::vector<std::pair<float, float>> out;
    for (uint32_t i = d.firstVertex; i < d.firstVertex + d.vertexCount; ++i)
        out.emplace_back(c.vertices[i].x, c.vertices[i].y);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(GlCapture, AFramesTrianglesAreCapturedAsOpenGlDrewThemAndItsPixelsStayTheSame) {
    DrawFrame();
    // The frame is drawn once without a capture as the reference; the captured run has to match it
    // exactly, without the tolerance of Near().
    std::vector<uint32_t> plain;
    ASSERT_TRUE(device->ReadBackBuffer(&plain));
    GlFrameCapture c;
    ASSERT_TRUE(CaptureGlFrame(device, &c));
    DrawFrame();
    std::vector<uint32_t> captured;
    ASSERT_TRUE(device->ReadBackBuffer(&captured));
    EXPECT_EQ(captured, plain);
    // Until Present the frame may still grow, so it must not be marked complete.
    EXPECT_FALSE(c.complete);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(c.complete);
    Quad(0, 0, 8, 8, 0.5f, 0xFFFFFFFFu); // after the present: not captured
    EXPECT_EQ(c.width, kSize);
    EXPECT_EQ(c.height, kSize);
    EXPECT_EQ(c.clears, 1u);
    // Vertices are counted as submitted: quad, strip, clipped triangle and culled triangle, the
    // last of them included.
    EXPECT_EQ(c.submittedVertices, 6u + 4u + 3u + 3u);
    ASSERT_EQ(c.draws.size(), 3u); // the culled triangle leaves nothing
    EXPECT_EQ(c.otherPrimitives, 0u);

    // Direct3D's pixel (x, y) is OpenGL's window point (x + 0.5, y + 0.5) of the y-down
    // back buffer; the depth 0..1 as given.
    const GlCapturedDraw& quad = c.draws[0];
    EXPECT_EQ(quad.texture, -1);
    EXPECT_FALSE(quad.blend);
    // The quad from 10.5 to 20.5 and 4 to 8 moves by half a pixel to 11 to 21 and 4.5 to 8.5.
    // Bottom-left and top-right belong to both triangles and so appear twice.
    const std::vector<std::pair<float, float>> quadCorners = {{11, 4.5f}, {11, 8.5f}, {11, 8.5f},
                                                              {21, 4.5f}, {21, 4.5f}, {21, 8.5f}};
    EXPECT_EQ(Corners(c, quad), quadCorners);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(c.vertices[i].z, 0.5f, 1e-6f);
        EXPECT_EQ(c.vertices[i].color, 0xFFFF0000u);
    }

    const GlCapturedDraw& strip = c.draws[1];
    // The first quad took vertices 0 to 5. The four strip vertices are stored as two separate
    // triangles, hence six.
    EXPECT_EQ(strip.firstVertex, 6u);
    EXPECT_EQ(strip.vertexCount, 6u);
    // An index into the captured textures, where -1 stands for none, as for the first quad.
    EXPECT_EQ(strip.texture, 0);
    EXPECT_TRUE(strip.blend);
    EXPECT_EQ(strip.blendSource, uint32_t(GL_SRC_ALPHA));
    EXPECT_EQ(strip.blendDest, uint32_t(GL_ONE_MINUS_SRC_ALPHA));
    for (uint32_t i = strip.firstVertex; i < strip.firstVertex + strip.vertexCount; ++i) {
        const GlCapturedVertex& v = c.vertices[i];
        EXPECT_EQ(v.color, 0x80FFFFFFu);
        EXPECT_NEAR(v.z, 0.25f, 1e-6f);
        // Each corner keeps its own texture coordinates.
        EXPECT_FLOAT_EQ(v.u, v.x > 8 ? 1.0f : 0.0f) << i;
        EXPECT_FLOAT_EQ(v.v, v.y > 40 ? 1.0f : 0.0f) << i;
    }
    ASSERT_EQ(c.textures.size(), 1u);
    const GlCapturedTexture& t = c.textures[0];
    EXPECT_EQ(t.width, 2u);
    EXPECT_EQ(t.height, 2u);
    EXPECT_EQ(t.format, uint32_t(D3DFMT_A8R8G8B8));
    ASSERT_EQ(t.bits.size(), 16u);
    uint32_t second;
    // Bytes 4 to 7 are the second texel of the first row, the green one.
    std::memcpy(&second, &t.bits[4], 4);
    EXPECT_EQ(second, 0xFF00FF00u);

    // Clipping at the right edge (x 64) makes the triangle a four-cornered polygon: two.
    const GlCapturedDraw& cut = c.draws[2];
    // In window points the triangle is (40.5, 10.5), (100.5, 10.5), (40.5, 40.5). Cut at x 64 it
    // has the corners (64, 10.5) and (64, 28.75) in place of the one at 100.5, and four corners
    // make two triangles of three vertices.
    EXPECT_EQ(cut.vertexCount, 6u);
    for (uint32_t i = cut.firstVertex; i < cut.firstVertex + cut.vertexCount; ++i)
        EXPECT_LE(c.vertices[i].x, 64.0f + 1e-4f);
}

TEST_F(GlCapture, TheRawBatchOfACapturedFrameDrawsItsPixels) {
    // One state through the frame, as one batch binds: the textured quad over the picture.
    std::vector<uint32_t> want;
    const GlFrameCapture c = Captured(
        [&] {
            device->SetTexture(0, texture);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            Clear(0xFF000000u);
            Draw(0x142, D3DPT_TRIANGLESTRIP,
                 std::vector<VertexDT>{{X(0), Y(0), 0.5f, 0xFFFFFFFFu, 0, 0},
                                       {X(64), Y(0), 0.5f, 0xFF808080u, 1, 0},
                                       {X(0), Y(64), 0.5f, 0xFFFFFFFFu, 0, 1},
                                       {X(64), Y(64), 0.5f, 0xFF808080u, 1, 1}},
                 2);
        },
        &want);
    std::string error;
    std::vector<uint32_t> got;
    const RawGlFrame batch = DrawRawGlFrame(c, RawGlSubmit::kOneBatch, 2, &error, &got);
    // A negative time reports a failure, with the reason in error.
    ASSERT_GE(batch.milliseconds, 0) << error;
    // The half-pixel move carries the right and bottom edges past the target: clipped
    // there, both triangles gain corners.
    EXPECT_EQ(batch.vertices, c.vertices.size());
    EXPECT_GT(batch.vertices, 6u);
    EXPECT_EQ(batch.texture, 0);
    EXPECT_FALSE(batch.blend);
    ASSERT_EQ(got.size(), want.size());
    // Steps of 7 from 0 end at 63, so the 100 probes include the first and last rows and columns.
    for (uint32_t y = 0; y < kSize; y += 7)
        for (uint32_t x = 0; x < kSize; x += 7)
            EXPECT_TRUE(Near(got[y * kSize + x], want[y * kSize + x])) << x << "," << y;
    // The device's context is current again.
    EXPECT_TRUE(Near(Pixel(0, 0), want[0]));
}

TEST_F(GlCapture, DrawnDrawByDrawACapturedFrameGivesTheDevicesPixels) {
    std::vector<uint32_t> want;
    const GlFrameCapture c = Captured([&] { DrawFrame(); }, &want);
    std::string error;
    std::vector<uint32_t> got;
    const RawGlFrame raw = DrawRawGlFrame(c, RawGlSubmit::kEachDraw, 1, &error, &got);
    ASSERT_GE(raw.milliseconds, 0) << error;
    EXPECT_EQ(raw.draws, 3u);
    ASSERT_EQ(got.size(), want.size());
    // The window the raw frame draws in need keep no alpha: colours are compared.
    size_t differing = 0;
    // Alpha is set to FF on both sides, so only colour differences beyond the tolerance of Near()
    // are counted.
    for (size_t i = 0; i < got.size(); ++i)
        if (!Near(got[i] | 0xFF000000u, want[i] | 0xFF000000u)) ++differing;
    EXPECT_EQ(differing, 0u);
    // Pixel (4, 40) lies inside the blended strip. Two black pictures would agree as well, and
    // this rules that out.
    EXPECT_NE(want[40 * kSize + 4] & 0xFFFFFFu, 0u); // the blended texels are there
}

TEST_F(GlCapture, TheBatchTakesTheTextureAndBlendThatCoverTheMostArea) {
    // The capture is built by hand, without drawing, so that the areas are known exactly.
    GlFrameCapture c;
    c.width = c.height = kSize;
    auto square = [&](float side, int32_t texture, bool blend, uint32_t dest) {
        const uint32_t first = uint32_t(c.vertices.size());
        // Three corners of a right triangle, so the area is half of side * side.
        for (auto [x, y] : {std::pair{0.f, 0.f}, {side, 0.f}, {0.f, side}})
            c.vertices.push_back({x, y, 0, 0, 0, 0xFFFFFFFFu});
        c.draws.push_back({first, 3, texture, blend, GL_SRC_ALPHA, dest});
    };
    // Two white 1 x 1 textures, there because the draws below refer to indices 0 and 1.
    c.textures.resize(
        2, GlCapturedTexture{
               1, 1, D3DFMT_A8R8G8B8, GL_NEAREST, GL_REPEAT, GL_REPEAT, {0xFF, 0xFF, 0xFF, 0xFF}});
    // The areas are 200 for texture 0, 128 + 128 = 256 for texture 1 and 50 without a texture. The
    // largest single draw is the first, so picking by draw instead of by the sum would choose
    // wrongly.
    square(20, 0, true, GL_ONE); // additive, texture 0
    square(16, 1, true, GL_ONE_MINUS_SRC_ALPHA);
    square(16, 1, true, GL_ONE_MINUS_SRC_ALPHA); // texture 1 and alpha blending: most area
    square(10, -1, false, 0);
    std::string error;
    const RawGlFrame batch = DrawRawGlFrame(c, RawGlSubmit::kOneBatch, 1, &error);
    ASSERT_GE(batch.milliseconds, 0) << error;
    // All four draws go into the batch, three vertices each, although it binds the state of just
    // one group.
    EXPECT_EQ(batch.vertices, 12u);
    EXPECT_EQ(batch.texture, 1);
    EXPECT_TRUE(batch.blend);
    EXPECT_EQ(batch.blendDest, uint32_t(GL_ONE_MINUS_SRC_ALPHA));
}

namespace {
// A 4x4 image of distinct texels, alpha included, and the levels the loader makes of it.
Image Checker() {
    Image image;
    image.width = image.height = 4;
    image.hasAlpha = true;
    // The channels rise by 0F, 0B and 07 and do not carry into each other: the values run from
    // 80102030 to 80F1C599, so alpha stays 80 and no two texels are equal.
    for (uint32_t i = 0; i < 16; ++i)
        image.pixels.push_back(0x80000000u | (i * 0x0F0B07u + 0x102030u));
    return image;
}

// Copies every level as packed rows of four bytes per texel. Reading the bits brings back pixels
// that were dropped, so a test must ask PixelsDropped() before it calls this.
std::vector<std::vector<uint8_t>> Levels(const Texture& t) {
    std::vector<std::vector<uint8_t>> out;
    for (uint32_t i = 0; i < t.GetLevelCount(); ++i) {
        const uint8_t* bits = t.Bits(i);
        out.emplace_back(bits, bits + size_t(t.Width(i)) * t.Height(i) * 4);
    }
    return out;
}
} // namespace

// A loaded texture's pixels live in OpenGL alone once uploaded; a read, a lock, a device
// reset and the device's end bring them back as they were.
TEST_F(GlDevice, LoadedPixelsAreHeldByOpenGlAloneAndComeBackWhenAsked) {
    const auto load = [&](Texture** t) {
        ASSERT_EQ(CreateTextureFromImage(device, Checker(), D3DX_DEFAULT, D3DX_DEFAULT, 0, 0,
                                         D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, 0, t),
                  D3D_OK);
    };
    Texture* t = nullptr;
    load(&t);
    // The sizes are 4, 2 and 1.
    ASSERT_EQ(t->GetLevelCount(), 3u);
    // Copied before the first draw, while the pixels are still in memory, as the reference for
    // everything read back later.
    const std::vector<std::vector<uint8_t>> levels = Levels(*t);
    device->SetTexture(0, t);
    // The second colour argument is the texture, while alpha still comes from the vertex. That is
    // why the pixel is expected with alpha FF and not the 80 of the image.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    const std::vector<VertexDT> v = {{-1, 1, 0.5f, ~0u, 0, 0},  {1, 1, 0.5f, ~0u, 1, 0},
                                     {-1, -1, 0.5f, ~0u, 0, 1}, {1, 1, 0.5f, ~0u, 1, 0},
                                     {1, -1, 0.5f, ~0u, 1, 1},  {-1, -1, 0.5f, ~0u, 0, 1}};
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    // Each of the four texels across covers 16 pixels, so pixel (4, 4) shows the first.
    EXPECT_TRUE(Near(Pixel(4, 4), 0xFF000000u | Checker().pixels[0]));
    EXPECT_TRUE(TextureProbe(*t).PixelsDropped());
    EXPECT_EQ(Levels(*t), levels); // read back, every level
    EXPECT_FALSE(TextureProbe(*t).PixelsDropped());

    // A lock of dropped pixels finds them; what it writes is drawn and stays in memory.
    Texture* u = nullptr;
    load(&u);
    device->SetTexture(0, u);
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    ASSERT_TRUE(TextureProbe(*u).PixelsDropped());
    D3DLOCKED_RECT r;
    ASSERT_EQ(u->LockRect(0, &r, nullptr, 0), D3D_OK);
    EXPECT_EQ(std::memcmp(r.pBits, levels[0].data(), levels[0].size()), 0);
    static_cast<uint32_t*>(r.pBits)[0] = 0xFF00FF00u;
    u->UnlockRect(0);
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    EXPECT_TRUE(Near(Pixel(4, 4), 0xFF00FF00u));
    // Unlike the freshly loaded pixels, these were changed through a lock, and the draw that
    // uploads them does not drop them.
    EXPECT_FALSE(TextureProbe(*u).PixelsDropped());

    // A reset device draws the dropped pixels as before.
    Texture* w = nullptr;
    load(&w);
    device->SetTexture(0, w);
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    ASSERT_TRUE(TextureProbe(*w).PixelsDropped());
    D3DPRESENT_PARAMETERS pp{};
    device->Reset(&pp);
    const D3DMATRIX id = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // The reset undid the states of SetUp, so those this draw depends on are set again.
    device->SetTransform(D3DTS_PROJECTION, &id);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTexture(0, w);
    // After a reset the first colour argument of stage 0 is the texture again, no longer the
    // vertex colour, so SELECTARG1 now picks what SELECTARG2 picked above.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    Clear(0xFF000000u);
    Draw(0x142, D3DPT_TRIANGLELIST, v, 2);
    EXPECT_TRUE(Near(Pixel(4, 4), Checker().pixels[0])); // its alpha too, by default

    device->SetTexture(0, nullptr);
    for (Texture* each : {t, u, w})
        each->Release();
}

// Pixels whose unused channel OpenGL would not give back stay in memory.
TEST_F(GlDevice, PixelsOpenGlCannotGiveBackStayInMemory) {
    Texture* t = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &t), 0);
    t->DeferFill([](Texture& texture) {
        D3DLOCKED_RECT r;
        texture.LockRect(0, &r, nullptr, 0);
        // The format has no alpha, so OpenGL would hand the top byte back as FF. Dropping these
        // pixels would turn 12345678 into FF345678.
        for (int i = 0; i < 4; ++i)
            static_cast<uint32_t*>(r.pBits)[i] = 0x12345678u; // the X byte is not 0xFF
        texture.UnlockRect(0);
    });
    device->SetTexture(0, t);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // One triangle over the upper left half is enough for the probe at (4, 4).
    const std::vector<VertexDT> v = {
        {-1, 1, 0.5f, ~0u, 0, 0}, {1, 1, 0.5f, ~0u, 1, 0}, {-1, -1, 0.5f, ~0u, 0, 1}};
    Draw(0x142, D3DPT_TRIANGLELIST, v, 1);
    EXPECT_TRUE(Near(Pixel(4, 4), 0xFF345678u));
    EXPECT_FALSE(TextureProbe(*t).PixelsDropped());
    // The last texel still has its 12 in the top byte after being drawn.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(t->Bits(0))[3], 0x12345678u);
    device->SetTexture(0, nullptr);
    t->Release();
}

// A device to be replaced gives its textures back the pixels only its OpenGL held, and the
// next device draws them.
TEST(GlDeviceReplaced, LeavesTheTexturesItHeldTheirPixels) {
    std::string error;
    // This test owns its devices instead of using the fixture, because it has to destroy one while
    // the texture lives on.
    std::unique_ptr<Device> first = CreateGlDevice(kSize, kSize, true, &error);
    if (!first) GTEST_SKIP() << "no GL device: " << error;
    Texture* t = nullptr;
    ASSERT_EQ(CreateTextureFromImage(first.get(), Checker(), D3DX_DEFAULT, D3DX_DEFAULT, 0, 0,
                                     D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, 0, &t),
              D3D_OK);
    const std::vector<std::vector<uint8_t>> levels = Levels(*t);
    const std::vector<VertexDT> v = {{-1, 1, 0.5f, ~0u, 0, 0},  {1, 1, 0.5f, ~0u, 1, 0},
                                     {-1, -1, 0.5f, ~0u, 0, 1}, {1, 1, 0.5f, ~0u, 1, 0},
                                     {1, -1, 0.5f, ~0u, 1, 1},  {-1, -1, 0.5f, ~0u, 0, 1}};
    // Takes the device as a parameter so that the same texture can be drawn by both. No matrices
    // are set: the positions are clip coordinates under the identity transforms a new device
    // starts with.
    const auto draw = [&](Device* dev) {
        dev->SetRenderState(D3DRS_LIGHTING, 0);
        dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        dev->SetTexture(0, t);
        VertexBuffer* vb = nullptr;
        ASSERT_EQ(dev->CreateVertexBuffer(uint32_t(v.size() * sizeof(VertexDT)), 0, 0x142, 1, &vb),
                  0);
        uint8_t* p;
        vb->Lock(0, 0, &p, 0);
        std::memcpy(p, v.data(), v.size() * sizeof(VertexDT));
        vb->Unlock();
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        dev->SetStreamSource(0, vb, sizeof(VertexDT));
        dev->SetVertexShader(0x142);
        EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
        dev->SetStreamSource(0, nullptr, 0);
        dev->SetTexture(0, nullptr);
        vb->Release();
    };
    draw(first.get());
    // Without dropped pixels the rest would prove nothing, so the test stops here if they are
    // still in memory.
    ASSERT_TRUE(TextureProbe(*t).PixelsDropped());
    // Has to come before the device is destroyed, while its OpenGL can still be read.
    first->KeepTexturePixels();
    first.reset();
    EXPECT_FALSE(TextureProbe(*t).PixelsDropped());
    EXPECT_EQ(Levels(*t), levels);
    std::unique_ptr<Device> second = CreateGlDevice(kSize, kSize, true, &error);
    ASSERT_TRUE(second) << error;
    draw(second.get());
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(second->ReadBackBuffer(&pixels));
    // The alpha of 80 is compared too, since a new device takes both colour and alpha from the
    // texture here.
    EXPECT_TRUE(Near(pixels[4 * kSize + 4], Checker().pixels[0]));
    t->Release();
}
