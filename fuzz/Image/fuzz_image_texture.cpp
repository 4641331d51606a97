// The image-to-texture step on any bytes: an image file made into a texture of a
// recording device by the texture loader, with the size, levels, format, filter and
// colour key taken from the first eight bytes. A texture made has power-of-two sides.
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Platform/Image/PlatTextureLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    static plat::RecordingDevice device(640, 480, false);
    // Sizes up to 256 (0 takes the image's own), so that a run is not spent allocating.
    const uint32_t width = data[0] == 0 ? plat::D3DX_DEFAULT : data[0];
    const uint32_t height = data[1] == 0 ? plat::D3DX_DEFAULT : data[1];
    const uint32_t levels = data[2] % 4 == 3 ? plat::D3DX_DEFAULT : data[2] % 4;
    static const uint32_t kFormats[] = {plat::D3DFMT_UNKNOWN, plat::D3DFMT_A8R8G8B8,
                                        plat::D3DFMT_X8R8G8B8, plat::D3DX_DEFAULT, 0x12345};
    const uint32_t format = kFormats[data[3] % 5];
    const uint32_t filter = data[4] & 1 ? plat::D3DX_FILTER_NONE : plat::D3DX_DEFAULT;
    const plat::D3DCOLOR key = data[5] & 1 ? 0u : 0xFF000000u | uint32_t(data[6]) << 8 | data[7];
    plat::Texture* texture = nullptr;
    const plat::HRESULT hr = plat::D3DXCreateTextureFromFileInMemoryEx(
        &device, data + 8, uint32_t(size - 8), width, height, levels, 0, format,
        plat::D3DPOOL_MANAGED, filter, plat::D3DX_DEFAULT, key, nullptr, nullptr, &texture);
    if (hr == plat::D3D_OK) {
        if (!texture) __builtin_trap();
        const uint32_t w = texture->Width(0), h = texture->Height(0);
        if (w == 0 || h == 0 || (w & (w - 1)) || (h & (h - 1))) __builtin_trap();
        // The levels are written when first locked: lock the last, so they are.
        const uint32_t last = texture->GetLevelCount() - 1;
        plat::D3DLOCKED_RECT locked;
        if (texture->LockRect(last, &locked, nullptr, 0) != plat::D3D_OK) __builtin_trap();
        texture->UnlockRect(last);
        texture->Release();
    }
    return 0;
}
