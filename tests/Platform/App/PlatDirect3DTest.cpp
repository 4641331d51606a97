// The null device behind the display's Direct3D object: a device that takes every call and
// keeps the state it is given (what the game reads back after drawing), logs nothing and
// rasterises nothing, on a window that has no OpenGL surface.
#include "Platform/App/PlatDirect3D.h"
#include "Platform/App/PlatWindow.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

intptr_t Proc(plat::Window* w, uint32_t m, uintptr_t wp, intptr_t lp) {
    return plat::DefWindowProc(w, m, wp, lp);
}

TEST(PlatDirect3DTest, TheNullDeviceKeepsStateAndDrawsNothing) {
    plat::SetNullDevice(true);
    std::unique_ptr<plat::Direct3D8> d3d = plat::Direct3DCreate8(plat::D3D_SDK_VERSION);
    ASSERT_TRUE(d3d);
    std::string error;
    plat::Window* window =
        plat::CreateAppWindow("null", plat::WS_CAPTION, {0, 0, 96, 64}, &Proc, true, &error);
    ASSERT_NE(window, nullptr) << error;

    plat::D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 96;
    params.BackBufferHeight = 64;
    params.Windowed = true;
    std::unique_ptr<plat::Device> device;
    ASSERT_EQ(d3d->CreateDevice(0, plat::D3DDEVTYPE_HAL, window, 0, &params, &device),
              plat::D3D_OK);
    auto* recorder = dynamic_cast<plat::RecordingDevice*>(device.get());
    ASSERT_NE(recorder, nullptr);

    plat::D3DMATRIX world{};
    for (int i = 0; i < 4; ++i)
        world.m[i][i] = float(i + 2);
    world.m[3][0] = 7.5f;
    EXPECT_EQ(device->BeginScene(), plat::D3D_OK);
    EXPECT_EQ(device->SetTransform(plat::D3DTS_WORLD, &world), plat::D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, plat::D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0), plat::D3D_OK);
    EXPECT_EQ(device->EndScene(), plat::D3D_OK);
    plat::D3DMATRIX back{};
    EXPECT_EQ(device->GetTransform(plat::D3DTS_WORLD, &back), plat::D3D_OK);
    EXPECT_EQ(back.m[3][0], 7.5f);
    EXPECT_EQ(back.m[2][2], 4.0f);

    uint32_t w = 0, h = 0;
    device->GetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 96u);
    EXPECT_EQ(h, 64u);
    EXPECT_TRUE(
        plat::RecordingDeviceProbe(*recorder).Calls().empty()); // the log is off for long runs
    std::vector<uint32_t> pixels;
    EXPECT_FALSE(device->ReadBackBuffer(&pixels));

    device.reset();
    plat::DestroyWindow(window);
    plat::SetNullDevice(false);
}

} // namespace
