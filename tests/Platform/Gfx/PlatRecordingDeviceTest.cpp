/*
 * Drives the recording device directly, with no window or GL, and checks that it answers as a
 * Direct3D 8 device would: default states, reference counts, lock rules, draw validation, device
 * loss and vertex strides. Each case builds its own device, so no state passes between them. Most
 * checks read a returned code or value; two also read the call log, through the probe for the
 * whole list and through CallsOf for one operation.
 */
#include "Platform/Gfx/PlatRecordingDevice.h"

#include "tests/Platform/Gfx/RecordingDeviceProbe.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;

TEST(RecordingDevice, StartsWithDirect3DDefaultsAndResetReturnsToThem) {
    RecordingDevice dev;
    struct Case {
        uint32_t state, value;
    };
    const Case cases[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_LIGHTING, 1},
        {D3DRS_LOCALVIEWER, 1},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
        {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
        {D3DRS_FOGEND, FloatAsDword(1.0f)},
    };
    // Two states are moved off their defaults so that Reset has something to undo; the other rows
    // of the table are read without having been changed.
    dev.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev.SetRenderState(D3DRS_LIGHTING, 0);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 320;
    pp.BackBufferHeight = 240;
    ASSERT_EQ(dev.Reset(&pp), D3D_OK);
    for (const Case& c : cases) {
        uint32_t v = 0;
        ASSERT_EQ(dev.GetRenderState(c.state, &v), D3D_OK);
        EXPECT_EQ(v, c.value) << "state " << c.state;
    }
    uint32_t v;
    // Stage 0 modulates while stage 1 is disabled, and stage 1's coordinate index defaults to its
    // own stage number, so a single default for all stages would fail here.
    dev.GetTextureStageState(0, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, D3DTOP_MODULATE);
    dev.GetTextureStageState(1, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, D3DTOP_DISABLE);
    dev.GetTextureStageState(1, D3DTSS_TEXCOORDINDEX, &v);
    EXPECT_EQ(v, 1u);
    D3DVIEWPORT8 vp;
    dev.GetViewport(&vp);
    EXPECT_EQ(vp.Width, 320u);
    EXPECT_EQ(vp.Height, 240u);
    // The log outlives Reset: its first entry is still the cull mode call made above, state 22 set
    // to 1 (D3DCULL_NONE).
    EXPECT_EQ(dev.Text(plat::RecordingDeviceProbe(dev).Calls()[0]), "SetRenderState(22, 1)");
}

// Follows one texture's count: creation gives the test one reference, binding adds the device's,
// and GetTexture adds another that the test must release.
TEST(RecordingDevice, BoundObjectsStayAliveWhileBound) {
    RecordingDevice dev;
    Texture* t = nullptr;
    ASSERT_EQ(dev.CreateTexture(8, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    EXPECT_EQ(t->GetLevelCount(), 4u); // 8x4, 4x2, 2x1, 1x1
    EXPECT_EQ(t->Width(3), 1u);
    dev.SetTexture(0, t);
    EXPECT_EQ(t->Release(), 1u); // the device still holds it
    Texture* back = nullptr;
    dev.GetTexture(0, &back);
    EXPECT_EQ(back, t);
    EXPECT_EQ(back->Release(), 1u);
    dev.SetTexture(0, nullptr); // the last reference goes: released here, not earlier

    // Starts non-null so that the last check proves a failed create overwrites the caller's
    // pointer with null.
    Texture* bad = reinterpret_cast<Texture*>(1);
    EXPECT_EQ(dev.CreateTexture(8, 8, 1, 0, 0x31545844 /* DXT1 */, D3DPOOL_MANAGED, &bad),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(bad, nullptr);
}

TEST(RecordingDevice, TextureLockGivesPitchAndRectangleOffset) {
    RecordingDevice dev;
    Texture* t = nullptr;
    ASSERT_EQ(dev.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    D3DLOCKED_RECT r;
    RECT area{1, 2, 3, 4};
    ASSERT_EQ(t->LockRect(0, &r, &area, 0), D3D_OK);
    EXPECT_EQ(r.Pitch, 16);
    // The rectangle starts at column 1, row 2 of a texture 4 pixels wide with 4 bytes each, so its
    // first byte is (2 * 4 + 1) * 4 = 36 bytes in.
    EXPECT_EQ(static_cast<uint8_t*>(r.pBits) - t->Bits(0), (2 * 4 + 1) * 4);
    EXPECT_EQ(t->LockRect(0, &r, nullptr, 0), D3DERR_INVALIDCALL); // already locked
    // Read after the refused second lock, which must leave the first one in place for UnlockRect
    // to end; that unlock raises the version by exactly one.
    const uint32_t before = t->Version();
    EXPECT_EQ(t->UnlockRect(0), D3D_OK);
    EXPECT_EQ(t->Version(), before + 1);
    RECT outside{0, 0, 5, 1};
    // The level is unlocked again by now, so the refusal comes from the right edge, 5, lying past
    // the width of 4.
    EXPECT_EQ(t->LockRect(0, &r, &outside, 0), D3DERR_INVALIDCALL);
    t->Release();
}

TEST(RecordingDevice, DrawsAreCheckedAgainstTheBuffers) {
    RecordingDevice dev;
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    ASSERT_EQ(dev.CreateVertexBuffer(4 * 24, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &vb),
              D3D_OK);
    ASSERT_EQ(
        dev.CreateIndexBuffer(6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib),
        D3D_OK);
    uint8_t* p;
    ASSERT_EQ(ib->Lock(0, 0, &p, 0), D3D_OK);
    const uint16_t idx[6] = {0, 1, 2, 1, 2, 3};
    std::memcpy(p, idx, sizeof idx);
    ib->Unlock();
    dev.SetStreamSource(0, vb, 24);
    dev.SetIndices(ib, 0);
    dev.SetVertexShader(0x142);
    EXPECT_EQ(dev.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    // Three triangles need nine indices and the buffer holds six.
    EXPECT_EQ(dev.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 3), D3DERR_INVALIDCALL);
    dev.SetIndices(ib, 1); // index 3 + base 1 is past the four vertices
    EXPECT_EQ(dev.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    // The same range after the indices were rewritten is checked against the new ones.
    dev.SetIndices(ib, 0);
    // Offset and size are in bytes, so this rewrites only the second index, from 1 to 4, one past
    // the last vertex.
    ASSERT_EQ(ib->Lock(2, 2, &p, 0), D3D_OK);
    const uint16_t far = 4;
    std::memcpy(p, &far, sizeof far);
    ib->Unlock();
    EXPECT_EQ(dev.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    ASSERT_EQ(ib->Lock(0, 0, &p, 0), D3D_OK);
    std::memcpy(p, idx, sizeof idx);
    ib->Unlock();
    EXPECT_EQ(dev.DrawPrimitive(D3DPT_LINESTRIP, 0, 3), D3D_OK);
    // Three strip lines use four vertices: from 0 they are 0 to 3 and fit, from 1 they would reach
    // vertex 4.
    EXPECT_EQ(dev.DrawPrimitive(D3DPT_LINESTRIP, 1, 3), D3DERR_INVALIDCALL);
    ASSERT_EQ(vb->Lock(0, 0, &p, 0), D3D_OK);
    EXPECT_EQ(dev.DrawPrimitive(D3DPT_LINESTRIP, 0, 1), D3DERR_INVALIDCALL); // still locked
    vb->Unlock();
    dev.SetVertexShader(0x152); // 36-byte vertices do not fit a 24-byte stride
    EXPECT_EQ(dev.DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3DERR_INVALIDCALL);
    // 90 + 8 = 98 runs past the 96-byte buffer.
    EXPECT_EQ(vb->Lock(90, 8, &p, 0), D3DERR_INVALIDCALL);
    auto draws = dev.CallsOf(Op::DrawIndexedPrimitive);
    // Refused draws are logged too: of the four indexed calls above only the first succeeded.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].a, D3DPT_TRIANGLELIST);
    EXPECT_EQ(draws[0].c, 4u);
    EXPECT_EQ(draws[0].e, 2u);
    vb->Release();
    ib->Release();
}

TEST(RecordingDevice, LostDeviceFailsPresentUntilReset) {
    RecordingDevice dev;
    EXPECT_EQ(dev.Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    dev.SetDeviceLost();
    EXPECT_EQ(dev.Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(dev.TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    D3DPRESENT_PARAMETERS pp{};
    EXPECT_EQ(dev.Reset(&pp), D3D_OK);
    EXPECT_EQ(dev.TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(dev.BeginScene(), D3D_OK);
    // Scenes do not nest; the refused call leaves the open scene intact, so the EndScene below
    // still succeeds.
    EXPECT_EQ(dev.BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev.EndScene(), D3D_OK);
}

TEST(RecordingDevice, VertexFormatsHaveTheirStrides) {
    // The sizes add up by flag: 0x100 adds 8 bytes (16 to 24, 28 to 36) and 0x10 adds 12 (16 to
    // 28, 24 to 36).
    EXPECT_EQ(FvfStride(0x42), 16u);
    EXPECT_EQ(FvfStride(0x142), 24u);
    EXPECT_EQ(FvfStride(0x52), 28u);
    EXPECT_EQ(FvfStride(0x152), 36u);
    EXPECT_EQ(FvfStride(0x44), 0u); // pre-transformed positions are not drawn
}
