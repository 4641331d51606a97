/*
 * Pins down what the cached device layer sends and what it remembers. The tests set state through
 * the Gp functions, then compare the recording device's log, order included, or read values back
 * through the getters. The cache is global and outlives a single call, so ClearCalls is used to
 * separate preparation from the calls under test. Transforms live on the device as well as in the
 * cache, and counting GetTransform calls shows when the cache had to read one back.
 */
#include "Vrek/Graphic/SGpDevice.h"

#include "GpRecordingFixture.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/MatrixExpect.h"

#include <cmath>
#include <cstring>

using namespace plat;

namespace {
using Rows = std::vector<GpRecording::Row>;

// Points are row vectors here, so a translation sits in the fourth row, m[3][0] to m[3][2].
const SMatrix kIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
} // namespace

TEST_F(GpRecording, BlendModesSetTheirStates) {
    const uint32_t fac = 127u << 24; // trunc(0.5 x 255) in the alpha byte
    struct Case {
        uint32_t mode;
        Rows calls;
    };
    // Modes 4 and 8 act like off. Modes 3, 7 and 9 only switch blending on, leaving the blend
    // factors and the alpha source as an earlier mode set them.
    const Case cases[] = {
        {kGpBlendOff, {RS(D3DRS_ALPHABLENDENABLE, 0), TSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)}},
        {4, {RS(D3DRS_ALPHABLENDENABLE, 0), TSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)}},
        {kGpBlendAlpha,
         {RS(D3DRS_ALPHABLENDENABLE, 1), RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
          RS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), TSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)}},
        {kGpBlendAdditive,
         {RS(D3DRS_ALPHABLENDENABLE, 1), RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
          RS(D3DRS_DESTBLEND, D3DBLEND_ONE), TSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)}},
        {3, {RS(D3DRS_ALPHABLENDENABLE, 1)}},
        {kGpBlendAlphaByFactor,
         {RS(D3DRS_ALPHABLENDENABLE, 1), RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
          RS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), TSS(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR),
          RS(D3DRS_TEXTUREFACTOR, fac)}},
        {kGpBlendAdditiveByFactor,
         {RS(D3DRS_ALPHABLENDENABLE, 1), RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
          RS(D3DRS_DESTBLEND, D3DBLEND_ONE), TSS(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR),
          RS(D3DRS_TEXTUREFACTOR, fac)}},
        {7, {RS(D3DRS_ALPHABLENDENABLE, 1)}},
        {8, {RS(D3DRS_ALPHABLENDENABLE, 0), TSS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE)}},
        {9, {RS(D3DRS_ALPHABLENDENABLE, 1)}},
    };
    for (const Case& c : cases) {
        dev.ClearCalls();
        // The cases run on without a cache reset, and mode 4 sends the same states as the off mode
        // just before it: nothing is filtered out as already set.
        GpSetBlendMode(c.mode, 0.5f);
        EXPECT_EQ(Log(), c.calls) << "mode " << c.mode;
        EXPECT_EQ(GpGetBlendMode(), c.mode);
    }
    // The factor modes leave the cached texture factor as it was.
    EXPECT_EQ(*GpGetTextureFactor(), SVec4(0, 0, 0, 1));
}

TEST_F(GpRecording, DepthModesSetCompareAndWrite) {
    // Modes 0 to 3 write depth and 4 to 6 do not; 4, 5 and 6 repeat the comparisons of 0, 1 and 2.
    const uint32_t func[7] = {D3DCMP_ALWAYS, D3DCMP_LESSEQUAL, D3DCMP_LESS, D3DCMP_ALWAYS,
                              D3DCMP_ALWAYS, D3DCMP_LESSEQUAL, D3DCMP_LESS};
    for (uint32_t mode = 0; mode < 7; ++mode) {
        dev.ClearCalls();
        GpSetDepthMode(mode);
        EXPECT_EQ(Log(),
                  (Rows{RS(D3DRS_ZFUNC, func[mode]), RS(D3DRS_ZWRITEENABLE, mode < 4 ? 1u : 0u)}))
            << mode;
        EXPECT_EQ(GpGetDepthMode(), mode);
    }
}

TEST_F(GpRecording, AlphaTestMapsFunctionsAndSwitchesOffOtherwise) {
    // Entry 0 only fills the place, since the functions count from 1.
    const uint32_t func[7] = {0,           D3DCMP_EQUAL,        D3DCMP_NOTEQUAL, D3DCMP_LESSEQUAL,
                              D3DCMP_LESS, D3DCMP_GREATEREQUAL, D3DCMP_GREATER};
    for (int32_t f = 1; f <= 6; ++f) {
        dev.ClearCalls();
        GpSetAlphaTest(f, 0.5f);
        EXPECT_EQ(Log(), (Rows{RS(D3DRS_ALPHAFUNC, func[f]), RS(D3DRS_ALPHATESTENABLE, 1),
                               RS(D3DRS_ALPHAREF, 127)}))
            << f;
    }
    // Outside 1 to 6 only the switch-off reaches the device, yet the function and reference are
    // cached as given.
    for (int32_t f : {0, 7, -1}) {
        dev.ClearCalls();
        GpSetAlphaTest(f, 0.25f);
        EXPECT_EQ(Log(), Rows{RS(D3DRS_ALPHATESTENABLE, 0)}) << f;
        EXPECT_EQ(GpGetAlphaFunction(), f);
        EXPECT_EQ(GpGetAlphaReference(), 0.25f);
    }
}

TEST_F(GpRecording, ColoursPackWithoutClamping) {
    SVec4 c(1.2f, 0.5f, 0.0f, 0.3f);
    // The alpha of 0.3 is used by none of the three: ambient and texture factor send a zero top
    // byte, fog a full one.
    GpSetAmbient(&c);
    GpSetTextureFactor(&c);
    GpSetFogColor(&c);
    const uint32_t rgb = (50u << 16) | (127u << 8); // trunc(306) & 0xFF = 50
    EXPECT_EQ(Log(), (Rows{RS(D3DRS_AMBIENT, rgb), RS(D3DRS_TEXTUREFACTOR, rgb),
                           RS(D3DRS_FOGCOLOR, 0xFF000000u | rgb)}));
    EXPECT_EQ(*GpGetAmbient(), c);
    SVec4 odd(-0.5f, 1e30f, 2.0f, 1.0f); // trunc(-127.5) & 0xFF; a value no integer holds: 0
    // -127 & 0xFF is 0x81, and 2.0 x 255 = 510 wraps to 0xFE.
    EXPECT_EQ(GpPackRgb(&odd), (0x81u << 16) | (0u << 8) | 0xFEu);
}

TEST_F(GpRecording, StartValuesAreTheTablesAndNothingIsSent) {
    EXPECT_EQ(*GpGetAmbient(), SVec4(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(GpGetLightEnables(), 1u);
    EXPECT_EQ(*GpGetLightColor(0), SVec4(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(*GpGetLightDirection(2), SVec4(0, 0, 1, 1));
    EXPECT_EQ(GpGetAlphaReference(), -1.0f);
    EXPECT_EQ(GpGetClipRange()->y, 65536.0f);
    ExpectMatrixNear(*GpGetView(), kIdentity, 1e-5f);
    ExpectMatrixNear(*GpGetWorld(), SMatrix::FromPreset(0), 1e-5f); // the zero matrix
    // Checked after the getters, so this also shows that they answered from the cache without
    // reading the device.
    EXPECT_TRUE(plat::RecordingDeviceProbe(dev).Calls().empty());
}

TEST_F(GpRecording, ProjectionShowsWidthByHeightAtTheDistance) {
    // The third value is the distance at which one unit covers one pixel. Zero selects an
    // orthographic projection, as the last case does.
    GpProjParams p{640, 480, 512};
    GpSetProjection(&p);
    D3DMATRIX proj;
    dev.GetTransform(D3DTS_PROJECTION, &proj);
    // Vertical field of view 2 atan(240 / 512): the y scale is 512 / 240.
    EXPECT_NEAR(proj.m[1][1], 512.0f / 240.0f, 1e-4f);
    EXPECT_NEAR(proj.m[0][0], 512.0f / 320.0f, 1e-4f);
    // The -1 copies -z into w, so a point 512 in front is divided by 512.
    EXPECT_NEAR(proj.m[2][3], -1.0f, 1e-6f);
    // The corner (320, 240) of the plane 512 in front (right-handed: -z) lands at (1, 1).
    const float v[4] = {320, 240, -512, 1};
    float clip[4];
    for (int j = 0; j < 4; ++j)
        clip[j] =
            v[0] * proj.m[0][j] + v[1] * proj.m[1][j] + v[2] * proj.m[2][j] + v[3] * proj.m[3][j];
    EXPECT_NEAR(clip[0] / clip[3], 1.0f, 1e-4f);
    EXPECT_NEAR(clip[1] / clip[3], 1.0f, 1e-4f);

    GpProjParams half{320, 480, 512}; // half the width: twice the horizontal scale
    GpSetProjection(&half);
    dev.GetTransform(D3DTS_PROJECTION, &proj);
    EXPECT_NEAR(proj.m[0][0], 2.0f * 512.0f / 320.0f, 1e-4f);
    EXPECT_EQ(GpGetProjectionParams()->width, 320.0f);

    GpProjParams ortho{640, 480, 0};
    GpSetProjection(&ortho);
    dev.GetTransform(D3DTS_PROJECTION, &proj);
    EXPECT_NEAR(proj.m[0][0], 2.0f / 640.0f, 1e-7f);
    EXPECT_NEAR(proj.m[1][1], 2.0f / 480.0f, 1e-7f);
}

TEST_F(GpRecording, ClipRangeKeepsNearAtLeastOneAndRebuildsTheProjection) {
    // The near value 0.5 is raised to 1 while far is kept. The projection is sent again at once,
    // from the cached parameters.
    SVec2 range(0.5f, 100.0f);
    GpSetClipRange(&range);
    EXPECT_EQ(GpGetClipRange()->x, 1.0f);
    EXPECT_EQ(GpGetClipRange()->y, 100.0f);
    ASSERT_EQ(dev.Count(Op::SetTransform), 1u);
    const DeviceCall c = dev.CallsOf(Op::SetTransform)[0];
    EXPECT_EQ(c.a, D3DTS_PROJECTION);
    // Right-handed: m22 = far / (near - far), m32 = near far / (near - far).
    EXPECT_NEAR(c.matrix.m[2][2], 100.0f / (1.0f - 100.0f), 1e-5f);
    // With near at 1, near x far equals far, so both elements are about -1.0101.
    EXPECT_NEAR(c.matrix.m[3][2], 100.0f / (1.0f - 100.0f), 1e-5f);
}

TEST_F(GpRecording, ViewportGivesPixelEdgesWithoutDeviceCalls) {
    GpViewRect full{-320, -240, 640, 480};
    GpSetViewport(&full);
    // The pointer is read again after the second call, so the edges must stay in the same storage.
    const int32_t* e = GpGetViewportEdges();
    EXPECT_EQ((std::vector<int32_t>{e[0], e[1], e[2], e[3]}),
              (std::vector<int32_t>{0, 0, 639, 479}));
    GpProjParams p{320, 240, 512};
    GpSetProjection(&p);
    dev.ClearCalls();
    // The rectangle counts from the centre of a 320 x 240 picture on 640 x 480 pixels, a scale of
    // 2. Left is (0 + 160) x 2 = 320, and right is (0 + 160 + 160 - 1) x 2 = 638: the edge is
    // inclusive before it is scaled.
    GpViewRect quarter{0, 0, 160, 120};
    GpSetViewport(&quarter);
    EXPECT_EQ((std::vector<int32_t>{e[0], e[1], e[2], e[3]}),
              (std::vector<int32_t>{320, 240, 638, 478}));
    EXPECT_TRUE(plat::RecordingDeviceProbe(dev).Calls().empty());
}

TEST_F(GpRecording, WorldViewIsKeptExactAndReadBackOnlyWhenDirty) {
    SMatrix view = kIdentity;
    view.SetTranslation(0, 0, 512);
    GpSetView(&view);
    SMatrix m = kIdentity;
    m.RotateZ(0.125f);
    m.SetTranslation(10, 20, 30);
    dev.ClearCalls();
    // The world matrix is derived as the given matrix times the inverse of the view, which moves z
    // from 30 to 30 - 512 = -482.
    GpSetWorldView(&m);
    // Compared byte by byte: the matrix must be stored as given, not rebuilt from world and view,
    // which would bring in rounding.
    EXPECT_EQ(std::memcmp(GpGetWorldView(), &m, sizeof m), 0);
    // The view was read back once for its inverse; the world needs no reading.
    EXPECT_EQ(dev.Count(Op::GetTransform), 1u);
    SMatrix expectWorld = m;
    expectWorld.SetTranslation(10, 20, 30 - 512);
    ExpectMatrixNear(*GpGetWorld(), expectWorld, 1e-5f);
    EXPECT_EQ(dev.Count(Op::GetTransform), 1u);
    const DeviceCall set = dev.CallsOf(Op::SetTransform)[0];
    EXPECT_EQ(set.a, D3DTS_WORLD);
    EXPECT_NEAR(set.matrix.m[3][2], 30.0f - 512.0f, 1e-4f);

    SMatrix w = kIdentity;
    w.SetTranslation(1, 2, 3);
    GpSetWorld(&w);
    // Setting the world leaves the combined matrix out of date, so the next getter rebuilds it,
    // with z at 3 + 512 = 515.
    dev.ClearCalls();
    SMatrix expectWV = kIdentity;
    expectWV.SetTranslation(1, 2, 3 + 512);
    ExpectMatrixNear(*GpGetWorldView(), expectWV, 1e-5f);
    EXPECT_EQ(dev.Count(Op::GetTransform), 1u); // the world, once
    // The world has been read back by now, so asking for it costs no further device call.
    GpGetWorld();
    EXPECT_EQ(dev.Count(Op::GetTransform), 1u);

    SMatrix b = *GpGetBillboardWorldView();
    ExpectMatrixNear(b, expectWV, 1e-5f); // rows 0-2 identity, translation from world x view
    SMatrix inv = *GpGetWorldViewInverse();
    EXPECT_NEAR(inv.m[3][2], -(3.0f + 512.0f), 1e-4f);
}

TEST_F(GpRecording, MultWorldAppliesTheGivenMatrixFirst) {
    SMatrix w = kIdentity;
    w.RotateZ(0.25f); // a quarter turn
    GpSetWorld(&w);
    SMatrix t = kIdentity;
    t.SetTranslation(1, 0, 0);
    // In the other order the turn would come first and the point would stay at (1, 0, 0).
    GpMultWorld(&t);
    // (0,0,0) moved to (1,0,0), then turned: lands on the y axis.
    const SMatrix* r = GpGetWorld();
    // The absolute values accept a turn in either direction.
    EXPECT_NEAR(std::fabs(r->m[3][0]), 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(r->m[3][1]), 1.0f, 1e-6f);
    EXPECT_EQ(dev.Count(Op::GetTransform), 1u);
}

namespace {
Texture* g_textures[2];
// Ignores the image, so the handle passed in need not point to a real one. An index past the two
// textures gives null.
Texture* Lookup(SRsc_Image*, uint32_t index) {
    return index < 2 ? g_textures[index] : nullptr;
}
} // namespace

TEST_F(GpRecording, TextureIsSetOnlyWhenItChanges) {
    ASSERT_EQ(dev.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &g_textures[0]), 0);
    ASSERT_EQ(dev.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &g_textures[1]), 0);
    GpSetImageTextureFn(Lookup);
    auto* image = reinterpret_cast<SRsc_Image*>(&g_textures); // only compared, never read
    dev.ClearCalls();
    GpSetTexture(nullptr, 0); // nothing selected yet: nothing to look up
    GpSetTexture(image, 0);
    GpSetTexture(image, 0);
    GpSetTexture(nullptr, 1); // keeps the cached image
    GpSetTexture(nullptr, 5); // out of range: no change on the device
    EXPECT_EQ(GpGetTextureIndex(), 5u);
    // The failed lookup left texture 1 bound, so returning to index 1 sends nothing: the
    // comparison is with the last texture bound, not with the last index.
    GpSetTexture(nullptr, 1);
    auto sets = dev.CallsOf(Op::SetTexture);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].object, g_textures[0]);
    EXPECT_EQ(sets[1].object, g_textures[1]);
    // A released image is forgotten, so selecting it again binds anew.
    GpForgetImage(image);
    EXPECT_EQ(GpGetTextureImage(), nullptr);
    // Texture 1 is still bound on the device, but forgetting the image also cleared that memory,
    // hence a third call.
    GpSetTexture(image, 1);
    EXPECT_EQ(dev.Count(Op::SetTexture), 3u);
    // Unbinds the texture before the test gives up its own references.
    dev.SetTexture(0, nullptr);
    g_textures[0]->Release();
    g_textures[1]->Release();
}

TEST_F(GpRecording, CullClearFogAndLights) {
    GpSetCullMode(0);
    GpSetCullMode(1);
    GpSetCullMode(9);
    GpSetCullMode(5);
    GpSetClearMode(0);
    // Both cull modes also send solid fill, which undoes an earlier wireframe. The last three
    // calls add just one state between them.
    EXPECT_EQ(Log(), (Rows{RS(D3DRS_CULLMODE, D3DCULL_NONE), RS(D3DRS_FILLMODE, D3DFILL_SOLID),
                           RS(D3DRS_CULLMODE, D3DCULL_CCW), RS(D3DRS_FILLMODE, D3DFILL_SOLID),
                           RS(D3DRS_FILLMODE, D3DFILL_WIREFRAME)}));
    dev.ClearCalls();
    GpSetClearMode(1);
    auto clears = dev.CallsOf(Op::Clear);
    ASSERT_EQ(clears.size(), 1u);
    // Only depth is cleared, to the far value 1.0.
    EXPECT_EQ(clears[0].b, D3DCLEAR_ZBUFFER);
    EXPECT_EQ(clears[0].f, 1.0f);

    dev.ClearCalls();
    SVec2 fog(1.5f, 1024.0f);
    GpSetFogRange(&fog);
    GpSetFogEnable(1);
    // Render states carry 32-bit integers, so the fog distances travel as the bit patterns of
    // their floats.
    EXPECT_EQ(Log(), (Rows{RS(D3DRS_FOGSTART, FloatAsDword(1.5f)),
                           RS(D3DRS_FOGEND, FloatAsDword(1024.0f)), RS(D3DRS_FOGENABLE, 1)}));

    dev.ClearCalls();
    GpGetLightRecord(1)->Diffuse.a = 0.75f;
    SVec4 dir(0, -1, 0, 1), col(0.2f, 0.4f, 0.6f, 0.1f);
    GpSetLightDirection(1, &dir);
    GpSetLightColor(1, &col);
    GpSetLightDirection(3, &dir); // only lights 0-2 exist here
    GpSetLightEnables(5);
    auto lights = dev.CallsOf(Op::SetLight);
    // Two calls, since the one for light 3 is dropped. A setter sends the whole record, so the
    // second carries the new direction as well as the colour.
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[1].a, 1u);
    EXPECT_EQ(lights[1].light.Direction.y, -1.0f);
    EXPECT_EQ(lights[1].light.Diffuse.g, 0.4f);
    EXPECT_EQ(lights[1].light.Diffuse.a, 0.75f); // the record's alpha stays
    auto enables = dev.CallsOf(Op::LightEnable);
    ASSERT_EQ(enables.size(), 3u);
    // Bit i switches light i, and lights that are off are sent too: 1 + 0 + 4 = 5.
    EXPECT_EQ(enables[0].b + 2 * enables[1].b + 4 * enables[2].b, 5u);
    EXPECT_EQ(GpGetLightEnables(), 5u);

    dev.ClearCalls();
    GpSetMaterialSpecular(&col);
    GpSetMaterialPower(16.0f);
    auto mats = dev.CallsOf(Op::SetMaterial);
    ASSERT_EQ(mats.size(), 2u);
    // Unlike a light's colour, the specular colour takes its alpha from the argument. Setting the
    // power sends it again with the rest of the material.
    EXPECT_EQ(mats[1].material.Specular.a, 0.1f);
    EXPECT_EQ(mats[1].material.Power, 16.0f);
}

TEST_F(GpRecording, WithoutADeviceSettersOnlyCache) {
    GpSetDevice(nullptr);
    SVec4 c(1, 0, 0, 1);
    GpSetAmbient(&c);
    GpSetBlendMode(kGpBlendAdditive, 0.5f);
    // Setting a transform reports the missing device through its result, while the state setters
    // above just keep the value.
    EXPECT_EQ(GpSetWorld(&kIdentity), D3DERR_DEVICELOST);
    EXPECT_EQ(*GpGetAmbient(), c);
    EXPECT_EQ(GpGetBlendMode(), kGpBlendAdditive);
    EXPECT_TRUE(plat::RecordingDeviceProbe(dev).Calls().empty());
}

TEST(GpMatrixStack, PushPopAndBounds) {
    // The stack is global and this test has no fixture, so it empties the stack itself.
    GpResetDeviceCache();
    SMatrix m = kIdentity;
    for (int i = 0; i < SGpMatrixStack::kDepth; ++i) {
        m.m[3][0] = float(i);
        ASSERT_NE(GpMatrixStack.Push(&m), nullptr);
    }
    // A full stack refuses the push with null instead of overwriting an entry.
    EXPECT_EQ(GpMatrixStack.Push(&m), nullptr);
    // The values count from 0, so 255 on top means a depth of 256.
    EXPECT_EQ(GpMatrixStack.Pop()->m[3][0], 255.0f);
    // Starts at 1 because one entry is already popped; the 255 left must all come off before null
    // is returned.
    for (int i = 1; i < SGpMatrixStack::kDepth; ++i)
        ASSERT_NE(GpMatrixStack.Pop(), nullptr);
    EXPECT_EQ(GpMatrixStack.Pop(), nullptr);
}
