#pragma once
// The test character's Game on the shared 480 x 640 OpenGL device: the device as the game
// starts from it, a draw list the graphics layer's BEGIN renders into a picture (after every
// DRAW, before the frame's MAIN) and empties, and Render to take the next frame. Skipped
// without GL.
#include "tests/Game/Player/PlayerDrawList.h"
#include "tests/Game/Player/PlayerFixture.h"
#include "tests/Host/GlScreen.h"

#include <functional>
#include <string>

namespace playertest {

class PlayerGlFixture : public PlayerFixture, protected PlayerDrawList {
protected:
    static constexpr uint32_t kW = 480, kH = 640;

    void SetUp() override {
        std::string error;
        device = testhost::SharedGlDevice(kW, kH, &error);
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        // The device must be there before the Game's INIT builds on it.
        plat::D3DPRESENT_PARAMETERS pp{};
        device->Reset(&pp);
        StartDrawing(device);
        GpRestoreDeviceObjects();
        StartList();
        PlayerFixture::SetUp();
        InstallImageResource();
        testhost::LoggingProc* presenter = host.Add(KERNEL_LAYER_GRAPHICS, "Presenter");
        presenter->SetHook([this](testhost::LoggingProc&, int32_t event, int32_t) {
            if (event == SProc::EVENT_DRAW && onDraw) onDraw();
            if (event != SProc::EVENT_BEGIN) return;
            if (m_wanted) m_drawn = testhost::RenderList(device, list, background, &picture);
            m_wanted = false;
            list.Clear();
            if (afterRender) afterRender();
        });
    }
    void TearDown() override {
        if (!device) return;
        PlayerFixture::TearDown();
        StopDrawing();
    }
    // The next frame as drawn, kept as a PNG.
    void Render(const std::string& keep) {
        m_wanted = true;
        m_drawn = false;
        Step();
        ASSERT_TRUE(m_drawn);
        EXPECT_TRUE(picture.Keep(keep));
    }

    plat::Device* device = nullptr;
    testhost::Picture picture;
    uint32_t background = 0xFF000000u;
    std::function<void()> onDraw;      // in the graphics layer's DRAW
    std::function<void()> afterRender; // once the frame is drawn

private:
    bool m_wanted = false, m_drawn = false;
};

} // namespace playertest
