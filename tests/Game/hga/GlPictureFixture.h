#pragma once
// The resource fixture with image resources on the shared OpenGL device in 2D screen units
// and a draw list for the packets of one frame, for picture tests of sprites, labels and
// animations drawn from the kit's textures. Skips when no GL context can be had.
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/hga/AnimRscFixture.h"
#include "tests/Host/GlScreen.h"

#include <cstdint>
#include <string>

namespace animtest {

class GlPictureFixture : public AnimRscFixture {
protected:
    explicit GlPictureFixture(uint32_t width = 480, uint32_t height = 640)
        : m_width(width), m_height(height) {}

    void SetUp() override {
        AnimRscFixture::SetUp();
        std::string error;
        m_device = testhost::SharedGlDevice(m_width, m_height, &error);
        if (!m_device) GTEST_SKIP() << "no GL device: " << error;
        testhost::UseScreenUnits(m_device);
        InstallImageResource();
        m_rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
        ASSERT_EQ(m_list.Init(6), 0);
        m_list.Clear();
        m_target = {&m_list, &m_list, 0};
        GpSetDrawTarget(&m_target);
    }
    void TearDown() override {
        AnimRscFixture::TearDown();
        GpSetDrawTarget(nullptr);
        GpSetImageTextureFn(nullptr);
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }

    uint32_t m_width, m_height;
    plat::Device* m_device = nullptr;
    SGpPacketList m_list;
    SGpDrawTarget m_target{};
};

} // namespace animtest
