/*
 * Carries the device through its life: listing what the adapters can do, creating, resetting,
 * drawing and releasing it, and moving it between a window and the full screen. CreateAppWindow
 * runs the start-up chain, in which EnumerateDevices fills m_adapters and CreateDeviceAndScene
 * builds the device from the current entry of that table. Later the message loop calls
 * RenderFrame, which either draws or recovers a lost device through ResetDevice. The virtual hooks
 * come in pairs around each device change: created then restored, lost then destroyed. m_ready and
 * m_visible tell the loop whether it may draw, and m_presentParams is kept between calls because
 * each reset reuses it.
 */
#include "App/CD3DAppFrame.h"

#include "App/FrameTimer.h"
#include "App/GameLink.h"
#include "Vrek/Graphic/SGpDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace plat;

// Mutable on purpose: the windowed back buffer, the centring and the search for a full-screen mode
// read these at the moment of use, so a change takes effect at the next placement or switch.
uint32_t WindowClientWidth = 640;
uint32_t WindowClientHeight = 480;

namespace {

CD3DAppFrame* g_appFrame = nullptr;

intptr_t StaticWndProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The window is given a plain function, so messages find their object through g_appFrame; with
    // no framework alive they get the default handling.
    if (g_appFrame) return g_appFrame->WindowProc(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// Depth candidates: format, depth bits, stencil bits.
struct DepthCandidate {
    uint32_t format, depth, stencil;
};
// Order is preference: PickDepthFormat takes the first entry that passes its tests. The second
// table holds the same six formats with the shallow ones in front.
constexpr DepthCandidate kDeepFirst[] = {{D3DFMT_D24X8, 24, 0},   {D3DFMT_D24S8, 24, 8},
                                         {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
                                         {D3DFMT_D16, 16, 0},     {D3DFMT_D15S1, 15, 1}};
constexpr DepthCandidate kShallowFirst[] = {{D3DFMT_D16, 16, 0},     {D3DFMT_D15S1, 15, 1},
                                            {D3DFMT_D24X8, 24, 0},   {D3DFMT_D24S8, 24, 8},
                                            {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0}};

// Strict ordering for std::sort: higher format values first, then narrower before wider, then
// lower before taller. Within one format 640 x 480 therefore comes before 800 x 600.
bool ModeLess(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    if (a.Format != b.Format) return a.Format > b.Format;
    if (a.Width != b.Width) return a.Width < b.Width;
    return a.Height < b.Height;
}

} // namespace

const char* D3DAppErrorText(uint32_t code) {
    switch (code) {
    case D3DAPPERR_NODIRECT3D:
        return "DirectXの初期化に失敗しました。\nDirectXをチェックしてください。\n";
    case D3DAPPERR_NOCOMPATIBLEDEVICES:
        return "このディスプレイカードはDirect3Dを使ったゲーム\nに対応していません。(NO "
               "COMPATIBLE DEVICES)\n";
    case D3DAPPERR_NOWINDOWABLEDEVICES:
    case D3DAPPERR_NOWINDOWEDHAL:
    case D3DAPPERR_NODESKTOPHAL:
    case D3DAPPERR_NOHALTHISMODE:
        return "現在のディスプレイ設定ではDirectXを使った\n　　ゲームを遊ぶことが出来ません。\n"
               "ディスプレイ設定を16bit(65536色)モードか、\n　　32bitモードに変更してください。\n"
               "（一部のビデオカードでは16bitモードに限定されます）";
    case D3DAPPERR_NOHARDWAREDEVICE:
        return "このディスプレイカードはDirect3Dを使ったゲーム\nに対応していません。(NO "
               "HARDWARE DEVICE)\n";
    case D3DAPPERR_HALNOTCOMPATIBLE:
        return "このディスプレイカードはDirect3Dを使ったゲーム\nに対応していません。(HAL NOT "
               "COMPATIBLE)\n";
    case D3DAPPERR_NONZEROREFCOUNT:
        return "Direct3Dオブジェクトエラーが発生しました。\n";
    case D3DAPPERR_MEDIANOTFOUND:
        return "要求されたメディアがロードできません。";
    case D3DAPPERR_RESIZEFAILED:
        return "Direct3Dデバイスがリセットできません。";
    case D3DAPPERR_DATAERROR:
        return "データが正常でないので\n正常動作ができません。";
    // The two system codes are cast because the switch works on an unsigned value.
    case uint32_t(E_OUTOFMEMORY):
        return "メモリー不足です。";
    case uint32_t(D3DERR_OUTOFVIDEOMEMORY):
        return "ビデオメモリー不足です。";
    default:
        return "アプリケーションエラーが発生しました.\n(Generic application error)";
    }
}

// Counts storage bits, so the 1-5-5-5 formats report 16 as well. Formats not named here give 0,
// which IsUsableColorFormat reads as unusable.
uint32_t ColorBitsOf(uint32_t format) {
    switch (format) {
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        return 16;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
        return 32;
    default:
        return 0;
    }
}

// A threshold for FindMode rather than an exact depth: D32 also reports 24, and an unknown format
// reports 0.
uint32_t DepthBitsOf(uint32_t format) {
    switch (format) {
    case D3DFMT_D24X8:
    case D3DFMT_D24S8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D32:
        return 24;
    case D3DFMT_D16:
        return 16;
    default:
        return 0;
    }
}

bool IsUsableColorFormat(uint32_t format) {
    return ColorBitsOf(format) != 0;
}

CD3DAppFrame* GetAppFrame() {
    return g_appFrame;
}

CD3DAppFrame::CD3DAppFrame() {
    // The adapter table has no initialiser of its own, and its device counts must read 0 until
    // EnumerateDevices has run.
    std::memset(m_adapters, 0, sizeof m_adapters);
    // The pause count is a global of the loop's file and outlives a framework object, so a new one
    // must not inherit an open pause.
    ResetPauseCount();
    g_appFrame = this;
}

CD3DAppFrame::~CD3DAppFrame() {
    // The graphics layer holds a bare pointer. It is cleared while the device still exists, and
    // only if it is this object's device.
    if (m_device && GpGetDevice() == m_device.get()) GpSetDevice(nullptr);
    if (GpGetHost() == this) GpSetHost(nullptr);
    // The device before its window: its context and swap thread are bound to the window.
    m_device.reset();
    if (m_window) plat::DestroyWindow(m_window);
    // Cleared last, so messages sent while the window is being destroyed still reach WindowProc.
    if (g_appFrame == this) g_appFrame = nullptr;
}

void CD3DAppFrame::RaiseTimingReset() {
    m_timingReset = true;
    RaiseGameRefocus();
}

void CD3DAppFrame::AdjustWindowRect(WindowRect* rect) {
    WindowRect work;
    if (!GetWorkArea(&work)) return;
    // One side too large replaces the whole rectangle, not just that side: 700 x 1100 in a work
    // area of 1920 x 1040 becomes 1920 x 1040.
    if (rect->Width() > work.Width() || rect->Height() > work.Height()) *rect = work;
}

// Reads m_windowed, so callers must set the new mode before calling.
int32_t CD3DAppFrame::ApplyWindowStyle() {
    SetWindowStyle(m_window, m_windowed ? m_windowStyle : kFullScreenStyle);
    return 0;
}

// Accepts everything by default, which makes EnumerateDevices settle on the first behavior it
// offers. An override refuses a combination by returning a failure code.
HRESULT CD3DAppFrame::AcceptDevice(const D3DCAPS8*, uint32_t, uint32_t) {
    return 0;
}

WindowRect CentredClientRect(const WindowRect& work) {
    // Halves as unsigned shifts; a client larger than the work area would wrap them to a
    // place far off the screen, so it starts at the work area's edge instead.
    const uint32_t w = uint32_t(work.Width()), h = uint32_t(work.Height());
    // Example: a 640 x 480 client in a work area from 0,0 to 1920,1040 gets left (1920 - 640) / 2
    // = 640 and top (1040 - 480) / 2 = 280, hence the rectangle 640,280 to 1280,760.
    const int32_t left = WindowClientWidth < w ? int32_t((w - WindowClientWidth) >> 1) : 0;
    const int32_t top = WindowClientHeight < h ? int32_t((h - WindowClientHeight) >> 1) : 0;
    return {work.left + left, work.top + top, work.left + left + int32_t(WindowClientWidth),
            work.top + top + int32_t(WindowClientHeight)};
}

WindowRect CD3DAppFrame::PlaceWindow() {
    // Starts as the client size at 0,0, a usable rectangle should the work area not be available.
    WindowRect work{0, 0, int32_t(WindowClientWidth), int32_t(WindowClientHeight)};
    GetWorkArea(&work);
    WindowRect r = CentredClientRect(work);
    // The plat function turns the client rectangle into a window rectangle for the style. The
    // qualifier is needed because the member of the same name hides it; that member then limits
    // the result to the work area.
    plat::AdjustWindowRect(&r, m_windowStyle);
    AdjustWindowRect(&r);
    return r;
}

HRESULT CD3DAppFrame::CreateAppWindow(void*) {
    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    // ShowErrorBox hands its code back, and the cast turns it into a failing HRESULT for the
    // caller. No window exists yet, so no quit request is raised here.
    if (!m_d3d) return HRESULT(ShowErrorBox(D3DAPPERR_NODIRECT3D, 1));
    HRESULT hr = EnumerateDevices();
    if (Failed(hr)) {
        m_d3d.reset();
        return HRESULT(ShowErrorBox(uint32_t(hr), 1));
    }
    // A window that is already set is kept.
    if (!m_window) {
        std::string error;
        m_window = plat::CreateAppWindow(m_title.c_str(), m_windowStyle, PlaceWindow(),
                                         StaticWndProc, m_hiddenWindow, &error);
        if (!m_window) {
            m_d3d.reset();
            std::fprintf(stderr, "The OpenGL window cannot be made: %s\n", error.c_str());
            return HRESULT(ShowErrorBox(uint32_t(E_FAIL), 1));
        }
    }
    if (!m_focusWindow) m_focusWindow = m_window;
    // Style and bounds are read back from the real window before the device exists:
    // ApplyWindowStyle uses the style whenever it goes windowed, and CreateDeviceAndScene puts the
    // bounds back.
    m_windowStyle = plat::GetWindowStyle(m_window);
    plat::GetWindowRect(m_window, &m_windowBounds);
    // InitOnce runs with the window made but no device, so an override must not use the device
    // here.
    hr = InitOnce();
    if (Failed(hr)) {
        m_d3d.reset();
        return HRESULT(ShowErrorBox(uint32_t(hr), 1));
    }
    hr = CreateDeviceAndScene();
    if (Failed(hr)) {
        m_d3d.reset();
        return HRESULT(ShowErrorBox(uint32_t(hr), 1));
    }
    FrameTimer(TIMER_START);
    // Set last: until then the loop neither draws nor steps anything.
    m_ready = true;
    return 0;
}

HRESULT CD3DAppFrame::EnumerateDevices() {
    D3DDISPLAYMODE desktop{};
    // The windowed back buffer takes the desktop's format, so a desktop that is neither 16 nor 32
    // bits ends the enumeration at once.
    if (Failed(m_d3d->GetAdapterDisplayMode(0, &desktop)) || !IsUsableColorFormat(desktop.Format))
        return HRESULT(D3DAPPERR_NOWINDOWABLEDEVICES);
    m_desktopColorBits = ColorBitsOf(desktop.Format) == 32 ? 32 : 16;

    m_adapterCount = 0;
    const uint32_t adapters = std::min(m_d3d->GetAdapterCount(), kMaxAdapters);
    for (uint32_t a = 0; a < adapters; ++a) {
        D3DAdapterInfo& ai = m_adapters[m_adapterCount];
        // The entry may hold data from an earlier pass, and numModes and numDevices are counted up
        // from 0 below.
        std::memset(&ai, 0, sizeof ai);
        m_d3d->GetAdapterIdentifier(a, &ai.identifier);
        m_d3d->GetAdapterDisplayMode(a, &ai.desktopMode);

        // Distinct modes of at least 640 x 400 (refresh rates ignored) and their formats,
        // the desktop's first.
        D3DDISPLAYMODE modes[100];
        uint32_t modeCount = 0;
        uint32_t formats[20];
        uint32_t formatCount = 0;
        // Seeding the list with the desktop's format puts its modes first in the device's mode
        // list, whatever order the adapter reports.
        formats[formatCount++] = ai.desktopMode.Format;
        const uint32_t n = m_d3d->GetAdapterModeCount(a);
        for (uint32_t i = 0; i < n; ++i) {
            D3DDISPLAYMODE m{};
            if (Failed(m_d3d->EnumAdapterModes(a, i, &m))) continue;
            if (m.Width < 640 || m.Height < 400) continue;
            bool seen = false;
            for (uint32_t k = 0; k < modeCount && !seen; ++k)
                seen = modes[k].Width == m.Width && modes[k].Height == m.Height &&
                       modes[k].Format == m.Format;
            // The local array holds 100 modes; further ones are dropped. Modes differing only in
            // refresh rate count as seen.
            if (seen || modeCount >= 100) continue;
            modes[modeCount++] = m;
            bool known = false;
            for (uint32_t k = 0; k < formatCount && !known; ++k)
                known = formats[k] == m.Format;
            if (!known && formatCount < 20) formats[formatCount++] = m.Format;
        }
        std::sort(modes, modes + modeCount, ModeLess);

        D3DDeviceInfo& di = ai.devices[0];
        di.deviceType = D3DDEVTYPE_HAL;
        di.desc = "HAL";
        if (Failed(m_d3d->GetDeviceCaps(a, D3DDEVTYPE_HAL, &di.caps))) continue;
        const bool hwTnl = (di.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
        for (uint32_t f = 0; f < formatCount; ++f) {
            const uint32_t format = formats[f];
            // Display and back buffer share one format here, and the test is for full screen.
            if (Failed(m_d3d->CheckDeviceType(a, D3DDEVTYPE_HAL, format, format, false))) continue;
            uint32_t behaviors[4];
            uint32_t behaviorCount = 0;
            // Candidates run from most to least hardware work, and the first that AcceptDevice
            // takes is kept. Without hardware transform and lighting, software processing is the
            // only one.
            if (hwTnl) {
                if (m_allowPureDevice)
                    behaviors[behaviorCount++] =
                        D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
                behaviors[behaviorCount++] = D3DCREATE_HARDWARE_VERTEXPROCESSING;
                behaviors[behaviorCount++] = D3DCREATE_MIXED_VERTEXPROCESSING;
            }
            behaviors[behaviorCount++] = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
            uint32_t behavior = 0;
            bool accepted = false;
            for (uint32_t b = 0; b < behaviorCount && !accepted; ++b) {
                accepted = Succeeded(AcceptDevice(&di.caps, behaviors[b], format));
                if (accepted) behavior = behaviors[b];
            }
            if (!accepted) continue;
            // Stays unknown when no depth buffer is wanted. When one is wanted and none fits, the
            // color format is dropped with all its modes.
            uint32_t depthFormat = D3DFMT_UNKNOWN;
            if (m_useDepthBuffer && !PickDepthFormat(a, D3DDEVTYPE_HAL, format, &depthFormat))
                continue;
            // numModes runs on across the formats, so the limit of 150 covers the device's whole
            // list.
            for (uint32_t k = 0; k < modeCount && di.numModes < D3DDeviceInfo::kMaxModes; ++k) {
                if (modes[k].Format != format) continue;
                di.modes[di.numModes++] = {modes[k].Width, modes[k].Height, format, behavior,
                                           depthFormat};
            }
        }
        // Chooses the starting mode. The result may be ignored: a failed search leaves currentMode
        // at 0, the first mode listed.
        FindMode(&di, 640, 480, m_desktopColorBits, 0);
        di.canDoWindowed = IsUsableColorFormat(ai.desktopMode.Format) &&
                           (di.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) != 0;
        di.windowed = di.canDoWindowed;
        if (di.numModes > 0) ai.numDevices = 1;
        if (ai.numDevices > 0) ++m_adapterCount;
    }
    if (m_adapterCount == 0) return HRESULT(D3DAPPERR_NOCOMPATIBLEDEVICES);
    // The program starts in a window, so the first device able to render in one becomes current.
    // Adapters without any such device yield a different error from having no adapters at all.
    for (uint32_t a = 0; a < m_adapterCount; ++a) {
        for (uint32_t d = 0; d < m_adapters[a].numDevices; ++d) {
            if (!m_adapters[a].devices[d].canDoWindowed) continue;
            m_currentAdapter = a;
            m_adapters[a].currentDevice = d;
            m_windowed = true;
            return 0;
        }
    }
    return HRESULT(D3DAPPERR_NOWINDOWABLEDEVICES);
}

// Stores the index of the first match in currentMode and leaves it untouched on failure.
HRESULT CD3DAppFrame::FindMode(D3DDeviceInfo* device, uint32_t width, uint32_t height,
                               uint32_t colorBits, uint32_t minDepthBits) {
    // A minimum of 0 means two passes: the wanted color depth with at least 24 depth bits, then
    // 16-bit color with at least 16. For 640 x 480 in 32 bits that is 32/24, then 16/16. The inner
    // calls pass a nonzero minimum, so the recursion goes one level deep.
    if (minDepthBits == 0) {
        if (Succeeded(FindMode(device, width, height, colorBits, 24))) return 0;
        return FindMode(device, width, height, 16, 16);
    }
    for (uint32_t i = 0; i < device->numModes; ++i) {
        const D3DModeInfo& m = device->modes[i];
        if (m.width == width && m.height == height && ColorBitsOf(m.format) == colorBits &&
            DepthBitsOf(m.depthStencilFormat) >= minDepthBits) {
            device->currentMode = i;
            return 0;
        }
    }
    return E_FAIL;
}

// Writes the output only when it returns true.
bool CD3DAppFrame::PickDepthFormat(uint32_t adapter, uint32_t deviceType, uint32_t format,
                                   uint32_t* depthFormat) {
    for (const DepthCandidate& c : m_preferDeepDepth ? kDeepFirst : kShallowFirst) {
        // With the default minimums of 16 depth and 0 stencil bits, D15S1 is the one candidate
        // passed over here.
        if (c.depth < m_minDepthBits || c.stencil < m_minStencilBits) continue;
        if (Failed(m_d3d->CheckDeviceFormat(adapter, deviceType, format, D3DUSAGE_DEPTHSTENCIL,
                                            D3DRTYPE_SURFACE, c.format)))
            continue;
        // A depth format can exist on the adapter and still not work with this color format, hence
        // the second query.
        if (Failed(m_d3d->CheckDepthStencilMatch(adapter, deviceType, format, format, c.format)))
            continue;
        *depthFormat = c.format;
        return true;
    }
    return false;
}

// Needs a completed enumeration and a window. It sets m_visible but leaves m_ready to the callers,
// which raise it once their own work is done.
HRESULT CD3DAppFrame::CreateDeviceAndScene() {
    ApplyWindowStyle();
    D3DAdapterInfo* adapter = CurrentAdapter();
    D3DDeviceInfo* device = CurrentDevice();
    const D3DModeInfo& mode = device->modes[device->currentMode];
    m_presentParams = {};
    m_presentParams.Windowed = device->windowed;
    m_presentParams.BackBufferCount = 1;
    m_presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentParams.EnableAutoDepthStencil = true;
    m_presentParams.AutoDepthStencilFormat = D3DFMT_D24S8;
    if (device->windowed) {
        m_presentParams.BackBufferWidth = WindowClientWidth;
        m_presentParams.BackBufferHeight = WindowClientHeight;
        m_presentParams.BackBufferFormat = adapter->desktopMode.Format;
    } else {
        m_presentParams.BackBufferWidth = mode.width;
        m_presentParams.BackBufferHeight = mode.height;
        m_presentParams.BackBufferFormat = mode.format;
    }
    HRESULT hr = m_d3d->CreateDevice(m_currentAdapter, device->deviceType, m_focusWindow,
                                     mode.behavior, &m_presentParams, &m_device);
    if (Failed(hr)) return hr;
    if (!m_device) return E_FAIL;
    // Published before the hooks run, so that code called from them finds the device through
    // GpGetDevice.
    GpSetDevice(m_device.get());
    if (device->windowed) SetWindowPos(m_window, m_windowBounds);
    hr = OnDeviceCreated();
    if (Succeeded(hr)) hr = OnDeviceRestored();
    // Undoes both hooks even if only the first one ran, so OnDeviceLost and OnDeviceDestroyed must
    // cope with objects that were never made. The shared pointer is cleared before the device is
    // freed.
    if (Failed(hr)) {
        OnDeviceLost();
        OnDeviceDestroyed();
        GpSetDevice(nullptr);
        m_device.reset();
        return hr;
    }
    // Switches RunLoop from blocking for messages to polling, which gives it idle turns to draw
    // in.
    m_visible = true;
    return 0;
}

// The order is fixed: Direct3D 8 refuses a reset while default-pool resources remain, so the lost
// hook comes first and the restored hook only after success. The values in m_presentParams must be
// set beforehand.
HRESULT CD3DAppFrame::ResetDevice() {
    HRESULT hr = OnDeviceLost();
    if (Failed(hr)) return hr;
    if (!m_device) return E_FAIL;
    hr = m_device->Reset(&m_presentParams);
    if (Failed(hr)) return hr;
    hr = OnDeviceRestored();
    if (Failed(hr)) return hr;
    // With frames stopped RenderFrame would not step, so one step is requested to bring the
    // restored scene up to date. Starting and then stopping the timer leaves it stopped, as it
    // was.
    if (!m_frameMoving) {
        m_singleStep = true;
        FrameTimer(TIMER_START);
        FrameTimer(TIMER_STOP);
    }
    return 0;
}

HRESULT CD3DAppFrame::SwitchWindowMode() {
    D3DAdapterInfo* adapter = CurrentAdapter();
    if (m_windowed) {
        // Before leaving the window, look for a full-screen mode of the client size, 32-bit first
        // with the 16-bit pass of FindMode behind it. If no device has one, the current device and
        // mode stay.
        for (uint32_t d = 0; d < adapter->numDevices; ++d) {
            if (Succeeded(
                    FindMode(&adapter->devices[d], WindowClientWidth, WindowClientHeight, 32, 0))) {
                adapter->currentDevice = d;
                break;
            }
        }
    } else if (!CurrentDevice()->canDoWindowed) {
        return ForceWindowMode();
    }
    // Fetched only now, because the loop above may have changed the current device.
    D3DDeviceInfo* device = CurrentDevice();
    const D3DModeInfo& mode = device->modes[device->currentMode];
    m_ready = false;
    PauseSound(true);
    // Flipped before ApplyWindowStyle, which picks the style from it.
    m_windowed = !m_windowed;
    device->windowed = m_windowed;
    ApplyWindowStyle();
    m_presentParams.Windowed = device->windowed;
    m_presentParams.AutoDepthStencilFormat = mode.depthStencilFormat;
    if (!m_windowed) {
        m_presentParams.BackBufferWidth = mode.width;
        m_presentParams.BackBufferHeight = mode.height;
        m_presentParams.BackBufferFormat = mode.format;
        if (Failed(ResetDevice())) return E_FAIL;
    } else {
        m_presentParams.BackBufferWidth = WindowClientWidth;
        m_presentParams.BackBufferHeight = WindowClientHeight;
        m_presentParams.BackBufferFormat = adapter->desktopMode.Format;
        if (Failed(ResetDevice())) {
            static const uint32_t kFallbacks[] = {D3DFMT_R5G6B5,   D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8,
                                                  D3DFMT_R8G8B8,   D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5,
                                                  D3DFMT_A4R4G4B4, D3DFMT_X4R4G4B4};
            bool reset = false;
            // The desktop's format has just failed and is skipped. Each try runs OnDeviceLost
            // again with no successful restore in between, so overrides must tolerate repeated
            // calls.
            for (uint32_t format : kFallbacks) {
                if (format == adapter->desktopMode.Format) continue;
                m_presentParams.BackBufferFormat = format;
                if (Succeeded(ResetDevice())) {
                    reset = true;
                    break;
                }
            }
            if (!reset) {
                ShowErrorBox(D3DAPPERR_NOWINDOWABLEDEVICES, 1);
                return E_FAIL;
            }
        }
        // Placed after the reset and centred afresh, not returned to where the window stood
        // before.
        SetWindowPos(m_window, PlaceWindow());
    }
    m_ready = true;
    PauseSound(false);
    return 0;
}

// Unlike SwitchWindowMode this builds a new device instead of resetting the old one, since the
// device that can render in a window may belong to another adapter.
HRESULT CD3DAppFrame::ForceWindowMode() {
    if (!CurrentDevice()->canDoWindowed) {
        bool found = false;
        for (uint32_t a = 0; a < m_adapterCount && !found; ++a) {
            for (uint32_t d = 0; d < m_adapters[a].numDevices && !found; ++d) {
                if (!m_adapters[a].devices[d].canDoWindowed) continue;
                m_currentAdapter = a;
                m_adapters[a].currentDevice = d;
                found = true;
            }
        }
        if (!found) return E_FAIL;
    }
    CurrentDevice()->windowed = true;
    m_windowed = true;
    m_ready = false;
    PauseSound(true);
    // Hooks first, while the device still exists for their clean-up; then the shared pointer, then
    // the device.
    OnDeviceLost();
    OnDeviceDestroyed();
    GpSetDevice(nullptr);
    // The new device uploads the textures again, from pixels the old one may hold alone.
    if (m_device) m_device->KeepTexturePixels();
    // The device has no other owners here, so no reference can remain.
    m_device.reset();
    const HRESULT hr = CreateDeviceAndScene();
    if (Failed(hr)) return HRESULT(ShowErrorBox(uint32_t(hr), 1));
    m_ready = true;
    PauseSound(false);
    return 0;
}

HRESULT CD3DAppFrame::RenderFrame() {
    if (!m_device) return E_FAIL;
    HRESULT hr = m_device->TestCooperativeLevel();
    if (Failed(hr)) {
        // Lost and not yet resettable: success is returned without drawing, because a failure
        // would make RunLoop close the window. The next turn asks again.
        if (hr == D3DERR_DEVICELOST) return 0;
        if (hr == D3DERR_DEVICENOTRESET) {
            if (m_windowed) {
                D3DAdapterInfo* adapter = CurrentAdapter();
                // The desktop's format may have changed while the device was away, and the
                // windowed back buffer has to follow it.
                m_d3d->GetAdapterDisplayMode(m_currentAdapter, &adapter->desktopMode);
                if (!IsUsableColorFormat(adapter->desktopMode.Format)) {
                    ShowErrorBox(D3DAPPERR_NOWINDOWABLEDEVICES, 1);
                    return E_FAIL;
                }
                m_presentParams.BackBufferFormat = adapter->desktopMode.Format;
            }
            // A turn that resets draws nothing; drawing resumes with the next call.
            return ResetDevice();
        }
        return hr;
    }
    const float appTime = float(FrameTimer(TIMER_GETAPPTIME));
    const float elapsed = float(FrameTimer(TIMER_GETELAPSEDTIME));
    // No time has passed since the last frame, so neither a step nor a redraw is made.
    if (elapsed == 0.0f && m_frameMoving) return 0;
    if (m_frameMoving || m_singleStep) {
        m_time = appTime;
        m_elapsed = elapsed;
        hr = StepFrame();
        if (Failed(hr)) return hr;
        // Cleared only after a successful step. While frames are stopped, later calls redraw
        // without stepping.
        m_singleStep = false;
    }
    hr = RenderScene();
    return Succeeded(hr) ? 0 : hr;
}

// Clearing m_visible makes RunLoop block for messages, so it waits for the quit message instead of
// drawing.
void CD3DAppFrame::ReleaseDevice() {
    m_visible = false;
    m_ready = false;
    if (m_device) {
        OnDeviceLost();
        OnDeviceDestroyed();
        GpSetDevice(nullptr);
        m_device.reset();
        m_d3d.reset();
    }
    // Only the pointer is dropped. The WM_CLOSE handler destroys the window through its own
    // argument, and the destructor then finds nothing to destroy.
    m_window = nullptr;
    OnFinalCleanup();
}

uint32_t CD3DAppFrame::ShowErrorBox(uint32_t code, int32_t kind) {
    // Cleared before the box opens, so one pending code is not reported twice.
    m_pendingError = 0;
    std::string text = D3DAppErrorText(code);
    if (kind == 1) {
        // Keeps the first code, since later errors are often consequences of it.
        if (m_shownError == 0) m_shownError = code;
        text += kErrorBoxClosing;
        MessageBox(nullptr, text.c_str(), m_title.c_str(), MB_ICONERROR);
        // Without a window there is nothing for the loop to close, and the caller acts on the
        // returned code.
        if (m_window) m_quitRequest = true;
    }
    return code;
}
