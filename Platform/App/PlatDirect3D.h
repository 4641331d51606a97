#pragma once
// The Direct3D 8 object: what the display offers (one adapter, its desktop mode and its
// modes, one hardware device that renders in a window or on the whole desktop) and the
// creation of the device on the main window. The device draws into a back buffer of the
// size asked for; full screen keeps the desktop's mode and scales the back buffer to it.
#include "Platform/Gfx/PlatDevice.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

class Window;

constexpr uint32_t D3D_SDK_VERSION = 220;

constexpr uint32_t D3DFMT_P8 = 41;
constexpr uint32_t D3DFMT_D32 = 71;
constexpr uint32_t D3DFMT_D15S1 = 73;
constexpr uint32_t D3DFMT_D24X4S4 = 79;

constexpr uint32_t D3DDEVTYPE_HAL = 1;
constexpr uint32_t D3DCREATE_PUREDEVICE = 0x10;
constexpr uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr uint32_t D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr uint32_t D3DCAPS2_CANRENDERWINDOWED = 0x80000;
constexpr uint32_t D3DUSAGE_DEPTHSTENCIL = 2;
constexpr uint32_t D3DRTYPE_SURFACE = 1;
constexpr uint32_t D3DSWAPEFFECT_DISCARD = 1;
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);

struct D3DDISPLAYMODE {
    uint32_t Width, Height, RefreshRate, Format;
};
struct D3DADAPTER_IDENTIFIER8 {
    char Description[512];
};
struct D3DCAPS8 {
    uint32_t DeviceType;
    uint32_t Caps2;
    uint32_t DevCaps;
};

class Direct3D8 {
public:
    virtual ~Direct3D8() = default;
    virtual uint32_t GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(uint32_t adapter, D3DADAPTER_IDENTIFIER8* id) = 0;
    virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t adapter) = 0;
    virtual HRESULT EnumAdapterModes(uint32_t adapter, uint32_t i, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT GetDeviceCaps(uint32_t adapter, uint32_t type, D3DCAPS8* caps) = 0;
    virtual HRESULT CheckDeviceType(uint32_t adapter, uint32_t type, uint32_t displayFormat,
                                    uint32_t backFormat, bool windowed) = 0;
    virtual HRESULT CheckDeviceFormat(uint32_t adapter, uint32_t type, uint32_t adapterFormat,
                                      uint32_t usage, uint32_t resourceType,
                                      uint32_t checkFormat) = 0;
    virtual HRESULT CheckDepthStencilMatch(uint32_t adapter, uint32_t type, uint32_t adapterFormat,
                                           uint32_t targetFormat, uint32_t depthFormat) = 0;
    virtual HRESULT CreateDevice(uint32_t adapter, uint32_t type, Window* focus, uint32_t behaviour,
                                 D3DPRESENT_PARAMETERS* params,
                                 std::unique_ptr<Device>* device) = 0;
};

// The display's Direct3D object, or the one a test put in place; null when the video
// system cannot start.
std::unique_ptr<Direct3D8> Direct3DCreate8(uint32_t sdkVersion);
using Direct3DFactory = std::function<std::unique_ptr<Direct3D8>()>;
Direct3DFactory SetDirect3DFactory(Direct3DFactory factory);

// The null device of headless runs that need no pixels: the display's Direct3D object
// then creates recording devices with their log off (every call is taken and its state
// kept, nothing is rasterised) and the window gets no OpenGL surface, so neither a GL
// context nor a display server nor EGL is needed. A factory put in place still wins.
void SetNullDevice(bool on);

// Formats of the display: the Direct3D colour format of a pixel layout of the given
// bits and bytes per pixel (unknown for layouts Direct3D has no format for).
uint32_t DisplayFormatOf(uint32_t bitsPerPixel, uint32_t bytesPerPixel);

} // namespace plat
