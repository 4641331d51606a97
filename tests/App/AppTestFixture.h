#pragma once
// Shared set-up of the application tests: a Direct3D object whose display the test
// describes, an application whose device is a recording one, sound seams that log every
// call the application makes into the sound system, and a Game of the test's asking.
#include "App/GameApp.h"
#include "Game/Core/Game.h"
#include "Platform/App/PlatWindow.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/App/CD3DAppFrameProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apptest {

class FakeD3D : public plat::Direct3D8 {
public:
    plat::D3DDISPLAYMODE desktop{1280, 1024, 60, plat::D3DFMT_X8R8G8B8};
    std::vector<plat::D3DDISPLAYMODE> modes;
    uint32_t caps2 = plat::D3DCAPS2_CANRENDERWINDOWED;
    uint32_t devCaps = plat::D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    std::vector<uint32_t> depthFormats{plat::D3DFMT_D24S8, plat::D3DFMT_D16};

    uint32_t GetAdapterCount() override { return 1; }
    plat::HRESULT GetAdapterIdentifier(uint32_t, plat::D3DADAPTER_IDENTIFIER8* id) override {
        id->Description[0] = 0;
        return 0;
    }
    plat::HRESULT GetAdapterDisplayMode(uint32_t, plat::D3DDISPLAYMODE* mode) override {
        *mode = desktop;
        return 0;
    }
    uint32_t GetAdapterModeCount(uint32_t) override { return uint32_t(modes.size()); }
    plat::HRESULT EnumAdapterModes(uint32_t, uint32_t i, plat::D3DDISPLAYMODE* mode) override {
        *mode = modes[i];
        return 0;
    }
    plat::HRESULT GetDeviceCaps(uint32_t, uint32_t, plat::D3DCAPS8* caps) override {
        *caps = {plat::D3DDEVTYPE_HAL, caps2, devCaps};
        return 0;
    }
    plat::HRESULT CheckDeviceType(uint32_t, uint32_t, uint32_t format, uint32_t, bool) override {
        return IsUsableColorFormat(format) ? 0 : plat::D3DERR_NOTAVAILABLE;
    }
    plat::HRESULT CheckDeviceFormat(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                    uint32_t format) override {
        for (uint32_t f : depthFormats)
            if (f == format) return 0;
        return plat::D3DERR_NOTAVAILABLE;
    }
    plat::HRESULT CheckDepthStencilMatch(uint32_t, uint32_t, uint32_t, uint32_t,
                                         uint32_t) override {
        return 0;
    }
    plat::HRESULT CreateDevice(uint32_t, uint32_t, plat::Window*, uint32_t,
                               plat::D3DPRESENT_PARAMETERS* pp,
                               std::unique_ptr<plat::Device>* device) override {
        *device =
            std::make_unique<plat::RecordingDevice>(pp->BackBufferWidth, pp->BackBufferHeight);
        return 0;
    }
};

// The application with its protected state within reach of the tests.
class TestApp : public GameApp {
public:
    using CD3DAppFrame::m_d3d;
    using CD3DAppFrame::m_device;
    using CD3DAppFrame::m_dialogOpen;
    using CD3DAppFrame::m_hasFocus;
    using CD3DAppFrame::m_ready;
    using CD3DAppFrame::m_timingReset;
    using CD3DAppFrame::m_visible;
    using CD3DAppFrame::m_window;
    using CD3DAppFrame::m_windowed;

    // A recording device of the window client size, the presentation windowed or not,
    // visible and ready as after creation.
    plat::RecordingDevice* AttachDevice(bool windowed) {
        auto device =
            std::make_unique<plat::RecordingDevice>(WindowClientWidth, WindowClientHeight);
        plat::RecordingDevice* raw = device.get();
        m_device = std::move(device);
        GpSetDevice(raw);
        m_windowed = windowed;
        m_visible = m_ready = true;
        m_presentParams.Windowed = windowed;
        m_presentParams.BackBufferWidth = WindowClientWidth;
        m_presentParams.BackBufferHeight = WindowClientHeight;
        return raw;
    }
    plat::RecordingDevice* Recorder() { return static_cast<plat::RecordingDevice*>(GetDevice()); }
    // Frames rendered by the loop with what the game would have seen of the key flag.
    std::vector<bool> keyReleasedSeen;
    std::function<void(uint32_t)> onFrame;
    HRESULT RenderScene() override {
        keyReleasedSeen.push_back(CD3DAppFrameProbe(*this).IsKeyReleased());
        if (onFrame) onFrame(uint32_t(keyReleasedSeen.size()));
        return 0;
    }
};

// Every sound call as a line ("bgmSilence", "pause voice").
class SoundLog {
public:
    static std::vector<std::string>& Lines();
    static void Install();
};

// Installs the log and a fresh application; removes both, and any Game, at the end.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string>& Log() { return SoundLog::Lines(); }
    // A Game of its constructor alone, whose settings and flags the application reads.
    Game& UseGame();
    std::unique_ptr<TestApp> m_app;
    plat::WorkAreaSource m_previousWorkArea;
    plat::MessageBoxHook m_previousBoxes;
    plat::WindowRect m_workArea{0, 0, 1920, 1200};
    struct Box {
        std::string text, caption;
        uint32_t type;
    };
    std::vector<Box> m_boxes;
    int32_t m_boxAnswer = plat::IDOK;
};

} // namespace apptest
