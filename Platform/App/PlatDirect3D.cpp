/*
 * Answers Direct3D 8 adapter and format queries from SDL's view of display 0, and creates the
 * device that draws on the main window. Direct3DCreate8 hands out the object: from the replacement
 * factory when one is set, else an SdlDirect3D once the video system has started. CreateDevice
 * then picks a recording device or an OpenGL one by the null device switch. The factory and that
 * switch are globals read at the time of each call, so changing them leaves existing objects as
 * they are.
 */
#include "Platform/App/PlatDirect3D.h"

#include "Platform/App/PlatWindow.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "Platform/Gfx/PlatRecordingDevice.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace plat {

namespace {

Direct3DFactory g_factory;
bool g_nullDevice = false;

// The formats accepted for display and back buffer, 16 or 32 bits a pixel. DisplayFormatOf can
// also yield R8G8B8 and P8, which CheckDeviceType therefore refuses.
bool ColourFormat(uint32_t f) {
    return f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 || f == D3DFMT_A1R5G5B5 ||
           f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8;
}

D3DDISPLAYMODE ModeOf(const SDL_DisplayMode& m) {
    return {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate),
            DisplayFormatOf(SDL_BITSPERPIXEL(m.format), SDL_BYTESPERPIXEL(m.format))};
}

// One adapter: display 0 as SDL sees it, rendered with OpenGL on the main window (or by
// nothing at all on the null device).
class SdlDirect3D : public Direct3D8 {
    // Builds the list afresh on each call, so a mode's index holds only while the display's modes
    // stay the same between GetAdapterModeCount and EnumAdapterModes.
    static std::vector<D3DDISPLAYMODE> ListModes() {
        std::vector<D3DDISPLAYMODE> modes;
        // SDL answers a negative number on failure; the loop then runs no times and the fixed
        // sizes can still be added.
        const int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) == 0) modes.push_back(ModeOf(m));
        }
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return modes;
        // The added sizes take the desktop's format, and only a listed mode of that same format
        // counts as a match. On an X8R8G8B8 desktop, an 800x600 mode listed in R5G6B5 does not
        // stop 800x600 at 60 Hz from being added in X8R8G8B8.
        const uint32_t format = ModeOf(desktop).Format;
        static const uint32_t kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
        for (const auto& size : kSizes) {
            bool listed = false;
            for (const D3DDISPLAYMODE& m : modes)
                listed =
                    listed || (m.Width == size[0] && m.Height == size[1] && m.Format == format);
            if (!listed) modes.push_back({size[0], size[1], 60, format});
        }
        return modes;
    }

public:
    uint32_t GetAdapterCount() override { return SDL_GetNumVideoDisplays() > 0 ? 1 : 0; }
    HRESULT GetAdapterIdentifier(uint32_t adapter, D3DADAPTER_IDENTIFIER8* id) override {
        if (adapter != 0 || !id) return D3DERR_INVALIDCALL;
        const char* name = SDL_GetDisplayName(0);
        // Gives the display's name with the video driver in brackets, such as "display (x11)" when
        // SDL has no name; snprintf cuts it to fit the field.
        std::snprintf(id->Description, sizeof id->Description, "%s (%s)", name ? name : "display",
                      SDL_GetCurrentVideoDriver());
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) override {
        SDL_DisplayMode m;
        if (adapter != 0 || !mode || SDL_GetDesktopDisplayMode(0, &m) != 0)
            return D3DERR_INVALIDCALL;
        *mode = ModeOf(m);
        return D3D_OK;
    }
    // The display's own modes, then the sizes of full-screen play: full screen covers the
    // desktop in its own mode and scales the back buffer to it, so every size can be had.
    uint32_t GetAdapterModeCount(uint32_t adapter) override {
        return adapter == 0 ? uint32_t(ListModes().size()) : 0;
    }
    HRESULT EnumAdapterModes(uint32_t adapter, uint32_t i, D3DDISPLAYMODE* mode) override {
        if (adapter != 0 || !mode) return D3DERR_INVALIDCALL;
        const std::vector<D3DDISPLAYMODE> modes = ListModes();
        // Covers an empty list too, and is how a caller counting upwards finds the end.
        if (i >= modes.size()) return D3DERR_INVALIDCALL;
        *mode = modes[i];
        return D3D_OK;
    }
    HRESULT GetDeviceCaps(uint32_t adapter, uint32_t type, D3DCAPS8* caps) override {
        if (adapter != 0 || type != D3DDEVTYPE_HAL || !caps) return D3DERR_NOTAVAILABLE;
        *caps = {D3DDEVTYPE_HAL, D3DCAPS2_CANRENDERWINDOWED, D3DDEVCAPS_HWTRANSFORMANDLIGHT};
        return D3D_OK;
    }
    HRESULT CheckDeviceType(uint32_t adapter, uint32_t type, uint32_t displayFormat,
                            uint32_t backFormat, bool) override {
        if (adapter != 0 || type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
        // The windowed flag is ignored: the answer is the same for a window and for full screen.
        // The two formats need not be equal.
        return ColourFormat(displayFormat) && ColourFormat(backFormat) ? D3D_OK
                                                                       : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDeviceFormat(uint32_t adapter, uint32_t type, uint32_t adapterFormat,
                              uint32_t usage, uint32_t resourceType,
                              uint32_t checkFormat) override {
        if (adapter != 0 || type != D3DDEVTYPE_HAL || !ColourFormat(adapterFormat))
            return D3DERR_NOTAVAILABLE;
        // The back buffer's depth is always 24 bits with 8 of stencil: those layouts fit.
        if (usage == D3DUSAGE_DEPTHSTENCIL && resourceType == D3DRTYPE_SURFACE)
            return checkFormat == D3DFMT_D24S8 || checkFormat == D3DFMT_D24X8 ||
                           checkFormat == D3DFMT_D16
                       ? D3D_OK
                       : D3DERR_NOTAVAILABLE;
        // Any query other than a depth-stencil surface is refused, whatever its format, so this
        // method never reports a texture format as available.
        return D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDepthStencilMatch(uint32_t adapter, uint32_t type, uint32_t, uint32_t,
                                   uint32_t) override {
        // The three formats are not looked at, because the depth buffer's layout does not depend
        // on them.
        return adapter == 0 && type == D3DDEVTYPE_HAL ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    // The behaviour flags are ignored. The size must be given: a zero width or height is refused,
    // not replaced by the window's own size.
    HRESULT CreateDevice(uint32_t adapter, uint32_t type, Window* focus, uint32_t,
                         D3DPRESENT_PARAMETERS* params, std::unique_ptr<Device>* device) override {
        if (adapter != 0 || type != D3DDEVTYPE_HAL || !params || !device) return D3DERR_INVALIDCALL;
        auto* sdl = static_cast<SDL_Window*>(NativeWindow(focus));
        if (!sdl || params->BackBufferWidth == 0 || params->BackBufferHeight == 0)
            return D3DERR_INVALIDCALL;
        // Decided before any OpenGL call, so that path needs no GL context. The window must still
        // exist, as the check above applies to both kinds of device.
        if (g_nullDevice) {
            *device = std::make_unique<RecordingDevice>(params->BackBufferWidth,
                                                        params->BackBufferHeight, false);
            return D3D_OK;
        }
        std::string error;
        *device = CreateGlDeviceOnWindow(sdl, params->BackBufferWidth, params->BackBufferHeight,
                                         &error, params->Windowed);
        if (!*device) {
            std::fprintf(stderr, "The OpenGL window cannot be made: %s\n", error.c_str());
            return D3DERR_NOTAVAILABLE;
        }
        return D3D_OK;
    }
};

} // namespace

// Both sizes are needed to tell layouts apart: 24 bits in 4 bytes is X8R8G8B8, while 24 bits in 3
// bytes is R8G8B8. A 32-bit layout with alpha also counts as X8R8G8B8.
uint32_t DisplayFormatOf(uint32_t bitsPerPixel, uint32_t bytesPerPixel) {
    if (bytesPerPixel == 4 && (bitsPerPixel == 24 || bitsPerPixel == 32)) return D3DFMT_X8R8G8B8;
    if (bytesPerPixel == 3 && bitsPerPixel == 24) return D3DFMT_R8G8B8;
    if (bytesPerPixel == 2 && bitsPerPixel == 16) return D3DFMT_R5G6B5;
    if (bytesPerPixel == 2 && bitsPerPixel == 15) return D3DFMT_X1R5G5B5;
    if (bytesPerPixel == 1 && bitsPerPixel == 8) return D3DFMT_P8;
    return D3DFMT_UNKNOWN;
}

// The version is checked first, even with a factory in place. The factory comes before VideoInit,
// so a replacement object does not start the video system here.
std::unique_ptr<Direct3D8> Direct3DCreate8(uint32_t sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    if (g_factory) return g_factory();
    std::string error;
    if (!VideoInit(&error)) {
        // The caller's box speaks of DirectX; the real reason goes beside it.
        std::fprintf(stderr, "The OpenGL window cannot be made: %s\n", error.c_str());
        return nullptr;
    }
    return std::make_unique<SdlDirect3D>();
}

// Sets both halves together: the device kind that CreateDevice reads, and windows without an
// OpenGL surface to match it.
void SetNullDevice(bool on) {
    g_nullDevice = on;
    SetWindowsWithoutGl(on);
}

// Returns the factory that was in place, so a caller can put it back later; an empty one restores
// the display's own object.
Direct3DFactory SetDirect3DFactory(Direct3DFactory factory) {
    return std::exchange(g_factory, std::move(factory));
}

} // namespace plat
