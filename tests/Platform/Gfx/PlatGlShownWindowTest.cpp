// A shown window's pixels as the OpenGL device leaves them: the scene's end copies the frame
// into the window's buffer, so that Present is the swap alone, and a Present with no scene
// since the last swap (a repaint) still shows the back buffer.
#define GL_GLEXT_PROTOTYPES
#include "Platform/Gfx/PlatGlDevice.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {
constexpr uint32_t kSize = 32;
constexpr uint32_t kRed = 0xFF0000u, kBlue = 0x0000FFu, kGreen = 0x00FF00u;

// The colour (no alpha) at (x, y), y up, of the window's buffer; false when this driver
// cannot read it. Mesa keeps that buffer through a swap, so after Present it holds what the
// swap showed.
bool WindowPixel(int x, int y, uint32_t* rgb) {
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    uint32_t pixel = 0;
    glReadPixels(x, y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    const bool readable = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    *rgb = pixel & 0xFFFFFFu;
    return readable;
}

// Clears the top half of the back buffer (y down) to top and the bottom half to bottom.
void ClearHalves(Device* device, uint32_t top, uint32_t bottom) {
    const D3DRECT upper = {0, 0, int32_t(kSize), int32_t(kSize / 2)};
    const D3DRECT lower = {0, int32_t(kSize / 2), int32_t(kSize), int32_t(kSize)};
    device->Clear(1, &upper, D3DCLEAR_TARGET, 0xFF000000u | top, 1.0f, 0);
    device->Clear(1, &lower, D3DCLEAR_TARGET, 0xFF000000u | bottom, 1.0f, 0);
}
} // namespace

TEST(GlShownWindow, TheScenesEndCopiesTheFrameTurnedOverAndARepaintCopiesItAgain) {
    std::string error;
    std::unique_ptr<Device> device = CreateGlDevice(kSize, kSize, false, &error);
    if (!device) GTEST_SKIP() << "no GL device: " << error;
    const int top = int(kSize) - 4, bottom = 4; // window rows, y up
    uint32_t rgb = 0;

    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ClearHalves(device.get(), kRed, kBlue);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    if (!WindowPixel(4, top, &rgb)) GTEST_SKIP() << "the window cannot be read here";
    EXPECT_EQ(rgb, kRed) << "the frame is in the window before Present, its top row on top";
    ASSERT_TRUE(WindowPixel(4, bottom, &rgb));
    EXPECT_EQ(rgb, kBlue);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_TRUE(WindowPixel(4, top, &rgb));
    EXPECT_EQ(rgb, kRed);

    // A repaint: the back buffer changed with no scene ended since the swap.
    ClearHalves(device.get(), kGreen, kGreen);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    ASSERT_TRUE(WindowPixel(4, top, &rgb));
    EXPECT_EQ(rgb, kGreen);

    // The device still draws into its own back buffer.
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(device->ReadBackBuffer(&pixels));
    EXPECT_EQ(pixels.at(0) & 0xFFFFFFu, kGreen);
}
