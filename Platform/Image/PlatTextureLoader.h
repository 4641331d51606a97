#pragma once
// Textures created from image files in memory, in place of the Direct3D utility library's
// loader. The rules it keeps:
// - Size: the image's width and height (or the explicit size asked for) rounded up to the
//   next power of two; an image of another size is stretched over the texture with
//   bilinear filtering (or, with filter D3DX_FILTER_NONE, copied to the top-left corner
//   with the rest transparent black).
// - Levels: D3DX_DEFAULT or 0 builds the whole chain down to 1x1, each level a 2x2 box
//   average of the one above; n builds at most n.
// - Format: D3DFMT_UNKNOWN or D3DX_DEFAULT takes A8R8G8B8 for a file that stores alpha
//   and X8R8G8B8 for one that does not; otherwise the format asked for, of which
//   A8R8G8B8 and X8R8G8B8 are supported.
// - Colour key: a non-zero key turns every pixel equal to it (alpha included) into
//   transparent black.
// PNG, JPEG, BMP, TGA and DDS files are read (PlatImage.h).
#include "Platform/Gfx/PlatDevice.h"
#include "Platform/Image/PlatImage.h"

namespace plat {

constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_FILTER_NONE = 1;
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

// The texture size for an image side: the side rounded up to a power of two.
uint32_t TextureSide(uint32_t side);

// A texture of the decoded image by the rules above: D3D_OK, D3DERR_INVALIDCALL (no device,
// no data, an unsupported format) or the device's failure to create the texture.
HRESULT CreateTextureFromImage(Device* device, const Image& image, uint32_t width, uint32_t height,
                               uint32_t mipLevels, uint32_t usage, uint32_t format, uint32_t pool,
                               uint32_t filter, D3DCOLOR colorKey, Texture** texture);

// The loader's two forms. The image information and palette pointers are not filled.
HRESULT D3DXCreateTextureFromFileInMemoryEx(Device* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mipLevels,
                                            uint32_t usage, uint32_t format, uint32_t pool,
                                            uint32_t filter, uint32_t mipFilter, D3DCOLOR colorKey,
                                            void* srcInfo, void* palette, Texture** texture);
// Every choice at its default, managed pool: D3DX_DEFAULT size, levels and format.
HRESULT D3DXCreateTextureFromFileInMemory(Device* device, const void* data, uint32_t size,
                                          Texture** texture);

} // namespace plat
