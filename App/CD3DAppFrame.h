#pragma once
// The application framework: it owns the Direct3D object, the device and the main window.
// It lists what the display offers, creates the window and the device, renders a frame
// when the message loop asks, recovers a lost device, switches between a window and the
// whole screen, and reports fatal errors in message boxes. The game application
// overrides its hooks.
#include "Platform/App/PlatDirect3D.h"
#include "Platform/App/PlatWindow.h"
#include "Platform/Gfx/PlatDevice.h"
#include "Vrek/Graphic/SGpMan.h"

#include <cstdint>
#include <memory>
#include <string>

using plat::HRESULT;

// Error codes of the framework (plus the system's out-of-memory codes).
enum D3DAppError : uint32_t {
    D3DAPPERR_NODIRECT3D = 0x82000001u,
    D3DAPPERR_NOCOMPATIBLEDEVICES = 0x82000003u,
    D3DAPPERR_NOWINDOWABLEDEVICES = 0x82000004u,
    D3DAPPERR_NOHARDWAREDEVICE = 0x82000005u,
    D3DAPPERR_HALNOTCOMPATIBLE = 0x82000006u,
    D3DAPPERR_NOWINDOWEDHAL = 0x82000007u,
    D3DAPPERR_NODESKTOPHAL = 0x82000008u,
    D3DAPPERR_NOHALTHISMODE = 0x82000009u,
    D3DAPPERR_NONZEROREFCOUNT = 0x8200000Au,
    D3DAPPERR_MEDIANOTFOUND = 0x8200000Bu,
    D3DAPPERR_RESIZEFAILED = 0x8200000Cu,
    D3DAPPERR_DATAERROR = 0x82000010u,
};

// The error text of a code (without the closing sentence).
const char* D3DAppErrorText(uint32_t code);
// The sentence a fatal error box ends with.
inline constexpr const char* kErrorBoxClosing = "\nOKを押すと終了します。";

struct D3DModeInfo {
    uint32_t width, height;
    uint32_t format;   // colour format
    uint32_t behavior; // vertex processing (device creation flags)
    uint32_t depthStencilFormat;
};

struct D3DDeviceInfo {
    static constexpr uint32_t kMaxModes = 150;
    uint32_t deviceType;
    plat::D3DCAPS8 caps;
    const char* desc;
    bool canDoWindowed;
    uint32_t numModes;
    D3DModeInfo modes[kMaxModes];
    uint32_t currentMode;
    bool windowed;
    uint32_t multiSampleType;
};

struct D3DAdapterInfo {
    static constexpr uint32_t kMaxDevices = 5;
    plat::D3DADAPTER_IDENTIFIER8 identifier;
    plat::D3DDISPLAYMODE desktopMode;
    uint32_t numDevices;
    D3DDeviceInfo devices[kMaxDevices];
    uint32_t currentDevice;
};

// The window client size (width and height in pixels) the windowed back buffer and the
// window placement use.
extern uint32_t WindowClientWidth;
extern uint32_t WindowClientHeight;

class CD3DAppFrame : public SGpHost {
public:
    static constexpr uint32_t kMaxAdapters = 10;
    static constexpr uint32_t kWindowStyle = 0x90CA0000u;     // popup, visible, caption, menu
    static constexpr uint32_t kFullScreenStyle = 0x90080000u; // popup, visible, system menu

    CD3DAppFrame();
    virtual ~CD3DAppFrame();

    // Slots 0 to 16 of the framework.
    virtual void AdjustWindowRect(plat::WindowRect* rect);
    virtual int32_t ApplyWindowStyle();
    virtual HRESULT AcceptDevice(const plat::D3DCAPS8* caps, uint32_t behavior, uint32_t format);
    virtual HRESULT InitOnce() { return 0; }
    virtual HRESULT OnDeviceCreated() { return 0; }
    virtual HRESULT OnDeviceRestored() { return 0; }
    virtual HRESULT StepFrame() { return 0; }
    virtual HRESULT RenderScene() { return 0; }
    virtual HRESULT OnDeviceLost() { return 0; }
    virtual HRESULT OnDeviceDestroyed() { return 0; }
    virtual HRESULT OnFinalCleanup() { return 0; }
    virtual HRESULT CreateAppWindow(void* instance);
    virtual int32_t RunLoop();
    virtual intptr_t WindowProc(plat::Window* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);
    virtual void SetPaused(bool pause);
    virtual void PauseSound(bool) {}
    virtual void StopAllSound() {}

    HRESULT EnumerateDevices();
    HRESULT FindMode(D3DDeviceInfo* device, uint32_t width, uint32_t height, uint32_t colorBits,
                     uint32_t minDepthBits);
    bool PickDepthFormat(uint32_t adapter, uint32_t deviceType, uint32_t format,
                         uint32_t* depthFormat);
    HRESULT CreateDeviceAndScene();
    HRESULT ResetDevice();
    HRESULT SwitchWindowMode();
    HRESULT ForceWindowMode();
    HRESULT RenderFrame();
    void ReleaseDevice();
    // kind 1 shows the text with the closing sentence and asks the loop to close the
    // window; any other kind only clears the pending error. Returns the code.
    uint32_t ShowErrorBox(uint32_t code, int32_t kind);
    // The code of the first error box of kind 1 shown, 0 when none was: the program then
    // ends because of that error, and says so with its exit status.
    uint32_t GetShownError() const { return m_shownError; }
    void SetPendingError(uint32_t code) { m_pendingError = code; }
    // The exit question of the close button; always 0.
    intptr_t ConfirmExit(plat::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

    // The centred window rectangle of the window client size, through slot 0.
    plat::WindowRect PlaceWindow();

    // SGpHost: what the graphic manager reads.
    bool HostHasFocus() override { return m_hasFocus; }
    bool HostIsStartUp() override { return m_startUp; }
    const plat::D3DPRESENT_PARAMETERS* HostPresentParams() override { return &m_presentParams; }
    int32_t HostRestoreDeviceObjects() override { return OnDeviceRestored(); }
    void HostCountPlayFrames() override {}

    // Fields other modules read and write.
    void SetFrameMoving(bool on) { m_frameMoving = on; }
    const bool* HasFocusFlag() const { return &m_hasFocus; }
    bool IsQuitRequested() const { return m_quitRequest; }
    void RequestQuit() { m_quitRequest = true; }
    plat::Window* GetWindow() const { return m_window; }
    plat::Device* GetDevice() const { return m_device.get(); }
    D3DAdapterInfo* CurrentAdapter() { return &m_adapters[m_currentAdapter]; }
    D3DDeviceInfo* CurrentDevice() {
        D3DAdapterInfo* a = CurrentAdapter();
        return &a->devices[a->currentDevice];
    }
    // Headless runs: the window is made but not shown.
    void SetHiddenWindow(bool hidden) { m_hiddenWindow = hidden; }

protected:
    void RaiseTimingReset();

    D3DAdapterInfo m_adapters[kMaxAdapters];
    uint32_t m_adapterCount = 0;
    uint32_t m_currentAdapter = 0;
    bool m_windowed = false;
    bool m_visible = false;
    bool m_ready = false;
    bool m_frameMoving = true;
    bool m_singleStep = false;
    plat::D3DPRESENT_PARAMETERS m_presentParams{};
    plat::Window* m_window = nullptr;
    plat::Window* m_focusWindow = nullptr;
    std::unique_ptr<plat::Direct3D8> m_d3d;
    std::unique_ptr<plat::Device> m_device;
    plat::WindowRect m_windowBounds{};
    float m_time = 0.0f;
    float m_elapsed = 0.0f;
    uint32_t m_timingWords[2] = {0, 0};
    bool m_timingReset = true;
    uint32_t m_windowStyle = kWindowStyle;
    std::string m_title;
    bool m_useDepthBuffer = false;
    uint32_t m_minDepthBits = 16;
    uint32_t m_minStencilBits = 0;
    bool m_allowPureDevice = false;
    bool m_preferDeepDepth = true;
    bool m_quitRequest = false;
    bool m_dialogOpen = false;
    uint32_t m_pendingError = 0;
    uint32_t m_shownError = 0;
    bool m_hasFocus = true;
    bool m_startUp = true;
    bool m_keyReleased = false;
    bool m_hiddenWindow = false;
    uint32_t m_desktopColorBits = 32;

private:
    friend class CD3DAppFrameProbe;

    // The unfocused loop's step (music fades, input polling), at most once a frame: the
    // milliseconds to wait before the next one is due, 0 when it is due now.
    uint32_t BackgroundWaitMs();
    uint32_t m_backgroundMark = 0;    // tick mark of the last unfocused step
    bool m_backgroundStepped = false; // since the focus went
};

// The client rectangle of the window client size centred in a work area.
plat::WindowRect CentredClientRect(const plat::WindowRect& work);

// The one framework object while it exists.
CD3DAppFrame* GetAppFrame();
// The nesting count of SetPaused back to 0 (a new framework; tests).
void ResetPauseCount();

// Colour bits of a colour format (16, 32, else 0) and depth bits of a depth format.
uint32_t ColorBitsOf(uint32_t format);
uint32_t DepthBitsOf(uint32_t format);
bool IsUsableColorFormat(uint32_t format);
