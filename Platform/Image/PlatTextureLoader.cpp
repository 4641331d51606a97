/*
 * Turns a decoded image, or an image file held in memory, into a 32-bit texture with mip levels.
 * The public loaders pass an Image to one internal creator, which settles format, size and level
 * count and asks the device for the texture. The pixel work is put off: the creator leaves a fill
 * callback on the texture. When that runs, the image is fitted to the top level and colour-keyed,
 * then halved step by step, each level being written before the next is made from it.
 */
#include "Platform/Image/PlatTextureLoader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat {
namespace {

uint32_t Channel(uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// Bilinear sample of the image at texel-centre coordinates (fx, fy) in image pixels.
uint32_t Sample(const Image& img, float fx, float fy) {
    // Clamping pins samples outside the outermost texel centres to the edge colour, and keeps the
    // casts to unsigned below from meeting a negative value.
    fx = std::clamp(fx, 0.0f, float(img.width - 1));
    fy = std::clamp(fy, 0.0f, float(img.height - 1));
    uint32_t x0 = uint32_t(fx), y0 = uint32_t(fy);
    uint32_t x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    float tx = fx - float(x0), ty = fy - float(y0);
    const uint32_t* p = img.pixels.data();
    uint32_t a = p[size_t(y0) * img.width + x0], b = p[size_t(y0) * img.width + x1];
    uint32_t c = p[size_t(y1) * img.width + x0], d = p[size_t(y1) * img.width + x1];
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        float top = float(Channel(a, s)) * (1 - tx) + float(Channel(b, s)) * tx;
        float bottom = float(Channel(c, s)) * (1 - tx) + float(Channel(d, s)) * tx;
        out |= uint32_t(top * (1 - ty) + bottom * ty + 0.5f) << s;
    }
    return out;
}

// The image fitted to w x h by the filter rule of the header.
std::vector<uint32_t> Fit(const Image& img, uint32_t w, uint32_t h, uint32_t filter) {
    if (img.width == w && img.height == h) return img.pixels;
    std::vector<uint32_t> out(size_t(w) * h, 0);
    // Only this exact value selects the plain copy; anything else, D3DX_DEFAULT included, is
    // filtered. An image larger than the texture is cropped: 5x3 into 4x4 copies three rows of
    // four pixels and leaves the last row zero.
    if (filter == D3DX_FILTER_NONE) {
        for (uint32_t y = 0; y < std::min(h, img.height); ++y)
            std::memcpy(&out[size_t(y) * w], &img.pixels[size_t(y) * img.width],
                        std::min(w, img.width) * 4);
        return out;
    }
    // Texel centres map to texel centres, hence the half offsets below. From width 2 to width 4
    // the step is 0.5 and the columns sample at -0.25, 0.25, 0.75 and 1.25; Sample clamps the
    // first to 0 and the last to 1.
    const float sx = float(img.width) / float(w), sy = float(img.height) / float(h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            out[size_t(y) * w + x] =
                Sample(img, (float(x) + 0.5f) * sx - 0.5f, (float(y) + 0.5f) * sy - 0.5f);
    return out;
}

// The next level down: each texel the average of the (up to) four above it.
std::vector<uint32_t> HalfLevel(const std::vector<uint32_t>& src, uint32_t w, uint32_t h,
                                uint32_t nw, uint32_t nh) {
    std::vector<uint32_t> out(size_t(nw) * nh);
    for (uint32_t y = 0; y < nh; ++y)
        for (uint32_t x = 0; x < nw; ++x) {
            // The clamps matter once a side has shrunk to 1: from 4x1 to 2x1 both rows are row 0,
            // so each source texel counts twice and the divisor of 4 still holds.
            uint32_t xs[2] = {std::min(2 * x, w - 1), std::min(2 * x + 1, w - 1)};
            uint32_t ys[2] = {std::min(2 * y, h - 1), std::min(2 * y + 1, h - 1)};
            uint32_t v = 0;
            for (int s = 0; s < 32; s += 8) {
                uint32_t sum = 0;
                for (uint32_t yy : ys)
                    for (uint32_t xx : xs)
                        sum += Channel(src[size_t(yy) * w + xx], s);
                // Adding 2 rounds to nearest; four channels of 255 give 1022 / 4 = 255, so the
                // result stays within its eight bits.
                v |= ((sum + 2) / 4) << s;
            }
            out[size_t(y) * nw + x] = v;
        }
    return out;
}

bool WriteLevel(Texture* tex, uint32_t level, const std::vector<uint32_t>& pixels, bool opaque) {
    D3DLOCKED_RECT locked;
    if (Failed(tex->LockRect(level, &locked, nullptr, 0))) return false;
    const uint32_t w = tex->Width(level), h = tex->Height(level);
    for (uint32_t y = 0; y < h; ++y) {
        // Pitch is in bytes and may exceed the row's own width, so rows are stepped through a byte
        // pointer.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                    size_t(y) * size_t(locked.Pitch));
        // An X8 texture gets 0xFF in its unused byte, so a colour-keyed texel is stored there as
        // opaque black.
        for (uint32_t x = 0; x < w; ++x)
            row[x] = opaque ? pixels[size_t(y) * w + x] | 0xFF000000u : pixels[size_t(y) * w + x];
    }
    tex->UnlockRect(level);
    return true;
}

} // namespace

uint32_t TextureSide(uint32_t side) {
    uint32_t p = 1;
    // The second test stops the shift at the top bit; one more would make p zero and the loop
    // endless. 0 and 1 give 1, 5 gives 8, and 8 stays 8.
    while (p < side && p < 0x80000000u)
        p <<= 1;
    return p;
}

namespace {

// The levels of a texture made from an image: the image fitted to the top level, keyed,
// each level below it halved from the one above.
bool WriteLevels(Texture* tex, const Image& image, uint32_t filter, D3DCOLOR colorKey) {
    const uint32_t w = tex->Width(0), h = tex->Height(0);
    std::vector<uint32_t> pixels = Fit(image, w, h, filter);
    // Keying comes after fitting and before halving, so the lower levels average in the cleared
    // texels. A key of 0 means no keying.
    if (colorKey != 0)
        for (uint32_t& p : pixels)
            if (p == colorKey) p = 0;
    const bool opaque = tex->Format() == D3DFMT_X8R8G8B8;
    uint32_t lw = w, lh = h;
    for (uint32_t level = 0; level < tex->GetLevelCount(); ++level) {
        if (level > 0) {
            uint32_t nw = std::max(lw / 2, 1u), nh = std::max(lh / 2, 1u);
            pixels = HalfLevel(pixels, lw, lh, nw, nh);
            lw = nw, lh = nh;
        }
        if (!WriteLevel(tex, level, pixels, opaque)) return false;
    }
    return true;
}

HRESULT CreateTexture(Device* device, Image image, uint32_t width, uint32_t height,
                      uint32_t mipLevels, uint32_t usage, uint32_t format, uint32_t pool,
                      uint32_t filter, D3DCOLOR colorKey, Texture** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || image.width == 0 || image.height == 0 ||
        image.pixels.size() != size_t(image.width) * image.height)
        return D3DERR_INVALIDCALL;
    if (format == D3DFMT_UNKNOWN || format == D3DX_DEFAULT)
        format = image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
    const uint32_t w = TextureSide(width == 0 || width == D3DX_DEFAULT ? image.width : width);
    const uint32_t h = TextureSide(height == 0 || height == D3DX_DEFAULT ? image.height : height);
    // The limit is tested on the rounded sides: 5000 counts as 8192.
    if (w > kMaxImageSide || h > kMaxImageSide) return D3DERR_INVALIDCALL;
    uint32_t chain = 1;
    // A side that reaches 1 stays there while the other goes on: 8x2, 4x1, 2x1, 1x1 makes four
    // levels.
    for (uint32_t a = w, b = h; a > 1 || b > 1; a = std::max(a / 2, 1u), b = std::max(b / 2, 1u))
        ++chain;
    const uint32_t levels =
        mipLevels == 0 || mipLevels == D3DX_DEFAULT ? chain : std::min(mipLevels, chain);

    Texture* tex = nullptr;
    HRESULT hr = device->CreateTexture(w, h, levels, usage, format, pool, &tex);
    if (Failed(hr)) return hr;
    if (!tex) return D3DERR_INVALIDCALL;
    // The levels are written when first read: the locks of a fresh texture's levels cannot
    // fail, so the answer is known now, and the null device never reads them.
    tex->DeferFill([image = std::move(image), filter, colorKey](Texture& t) {
        // The callback owns its image, so neither the file data nor the caller's Image has to
        // outlive this call.
        WriteLevels(&t, image, filter, colorKey);
    });
    *texture = tex;
    return D3D_OK;
}

} // namespace

HRESULT CreateTextureFromImage(Device* device, const Image& image, uint32_t width, uint32_t height,
                               uint32_t mipLevels, uint32_t usage, uint32_t format, uint32_t pool,
                               uint32_t filter, D3DCOLOR colorKey, Texture** texture) {
    return CreateTexture(device, image, width, height, mipLevels, usage, format, pool, filter,
                         colorKey, texture);
}

// mipFilter is ignored: the levels are box averages whatever it says. The output pointer is
// cleared before the remaining checks, so it is null after any failure that follows.
HRESULT D3DXCreateTextureFromFileInMemoryEx(Device* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mipLevels,
                                            uint32_t usage, uint32_t format, uint32_t pool,
                                            uint32_t filter, uint32_t /*mipFilter*/,
                                            D3DCOLOR colorKey, void* /*srcInfo*/, void* /*palette*/,
                                            Texture** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !data || size == 0) return D3DERR_INVALIDCALL;
    Image image;
    if (!DecodeImage(data, size, &image)) return D3DXERR_INVALIDDATA;
    return CreateTexture(device, std::move(image), width, height, mipLevels, usage, format, pool,
                         filter, colorKey, texture);
}

HRESULT D3DXCreateTextureFromFileInMemory(Device* device, const void* data, uint32_t size,
                                          Texture** texture) {
    return D3DXCreateTextureFromFileInMemoryEx(
        device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
        D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}

} // namespace plat
