#pragma once
// The program's application object: the framework's hooks run one frame of the process
// tree, hand device changes to the graphic manager and silence, pause and resume the
// sound; it owns the window-size rules (eight sizes, windowed or full screen with the
// game's view rotated, and the shrinking of a window that does not fit the desktop).
#include "App/CD3DAppFrame.h"

#include <cstdint>
#include <functional>

class SProc;

// Size index to window client size (width x height): 0-3 full screen, 4-7 the windows of
// WINDOW SIZE 1-4 (index = WINDOW SIZE + 3).
struct WindowSize {
    uint32_t width, height;
};
inline constexpr WindowSize WindowSizeTable[8] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024},
                                                  {336, 448}, {480, 640}, {720, 960},  {960, 1280}};
// Writes the size of an index into the window client size; other indexes change nothing.
void ApplyWindowSizeIndex(int32_t index);

class GameApp : public CD3DAppFrame {
public:
    static constexpr const char* kTitle = "VEL3 Trial";
    static constexpr uint32_t kSilenceWaitMs = 15;

    GameApp();
    ~GameApp() override;

    void AdjustWindowRect(plat::WindowRect* rect) override;
    HRESULT OnDeviceCreated() override;
    HRESULT OnDeviceRestored() override { return RestoreDeviceObjects(); }
    HRESULT StepFrame() override { return 0; }
    HRESULT RenderScene() override;
    HRESULT OnDeviceLost() override;
    HRESULT OnDeviceDestroyed() override;
    HRESULT OnFinalCleanup() override;
    void PauseSound(bool pause) override;
    void StopAllSound() override;
    void HostCountPlayFrames() override;

    void SetWindowSize(int32_t index, int32_t windowed, int32_t rotation);
    void SilenceSounds();
    int32_t RestoreDeviceObjects();

    uint32_t GetWorkAreaHeight() const { return m_workAreaHeight; }

    // The title screen while it runs (its INIT registers it, its DISPOSE passes null) and
    // its option-value table, whose entry 2 shows the WINDOW SIZE.
    static void SetTitleScreen(SProc* title, uint8_t* optionValues);
    static SProc* GetTitleScreen();

    // Headless runs: called around each frame's step with the frame number (from 1).
    using FrameHook = std::function<void(uint32_t frame)>;
    void SetFrameHooks(FrameHook before, FrameHook after) {
        m_beforeFrame = std::move(before);
        m_afterFrame = std::move(after);
    }

private:
    uint32_t m_workAreaWidth = 0;
    uint32_t m_workAreaHeight = 0;
    uint32_t m_renderedFrames = 0;
    FrameHook m_beforeFrame, m_afterFrame;
};

// The one application object while it exists.
GameApp* GetGameApp();

// The largest WINDOW SIZE whose window fits the desktop, from the work-area height the
// application took: height - 30 at least 1280 -> 4, 960 -> 3, 640 -> 2, 320 -> 1, else 0.
int32_t MaxFittingWindowSize();
