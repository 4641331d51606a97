#include "Platform/Image/PlatTextureLoader.h"

#include "Platform/Gfx/PlatRecordingDevice.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

std::vector<uint8_t> Png(uint32_t w, uint32_t h, const std::vector<uint32_t>& px, bool alpha) {
    Image img;
    img.width = w;
    img.height = h;
    img.pixels = px;
    std::vector<uint8_t> out;
    EXPECT_TRUE(EncodePng(img, alpha, &out));
    return out;
}

uint32_t Texel(Texture* t, uint32_t level, uint32_t x, uint32_t y) {
    const uint32_t* p = reinterpret_cast<const uint32_t*>(t->Bits(level));
    return p[size_t(y) * t->Width(level) + x];
}

TEST(PlatTextureLoader, SideRoundsUpToPowerOfTwo) {
    const uint32_t cases[][2] = {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {65, 128}, {1000, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(TextureSide(c[0]), c[1]) << c[0];
}

TEST(PlatTextureLoader, DefaultsRoundSizeBuildChainAndPickFormat) {
    RecordingDevice dev;
    // 3x2 opaque: a 4x2 X8R8G8B8 texture of 3 levels (4x2, 2x1, 1x1).
    std::vector<uint8_t> f = Png(3, 2, std::vector<uint32_t>(6, 0xFF204060), false);
    Texture* t = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(&dev, f.data(), uint32_t(f.size()), &t), D3D_OK);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Format(), D3DFMT_X8R8G8B8);
    EXPECT_EQ(t->Width(0), 4u);
    EXPECT_EQ(t->Height(0), 2u);
    ASSERT_EQ(t->GetLevelCount(), 3u);
    EXPECT_EQ(t->Width(2), 1u);
    // A flat image stays flat when stretched and averaged.
    EXPECT_EQ(Texel(t, 0, 3, 1), 0xFF204060u);
    EXPECT_EQ(Texel(t, 2, 0, 0), 0xFF204060u);
    t->Release();

    // Alpha in the file: A8R8G8B8.
    f = Png(2, 2, {0x00FFFFFF, 0xFFFFFFFF, 0xFF000000, 0x80000000}, true);
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(&dev, f.data(), uint32_t(f.size()), &t), D3D_OK);
    EXPECT_EQ(t->Format(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(Texel(t, 0, 0, 0), 0x00FFFFFFu);
    // The 1x1 level is the box average: alpha (0+255+255+128)/4 = 160 (rounded).
    EXPECT_EQ(Texel(t, 1, 0, 0) >> 24, 160u);
    t->Release();
}

TEST(PlatTextureLoader, ExplicitFormatLevelsKeyAndFilter) {
    RecordingDevice dev;
    std::vector<uint8_t> f = Png(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, false);
    Texture* t = nullptr;
    // One level, A8R8G8B8, colour key blue, no filter: copied to the corner of a 4x1.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(&dev, f.data(), uint32_t(f.size()), D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                                                  D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                                  0xFF0000FF, nullptr, nullptr, &t),
              D3D_OK);
    EXPECT_EQ(t->Format(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    EXPECT_EQ(Texel(t, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Texel(t, 0, 1, 0), 0xFF00FF00u);
    EXPECT_EQ(Texel(t, 0, 2, 0), 0u); // keyed out
    EXPECT_EQ(Texel(t, 0, 3, 0), 0u); // outside the image
    t->Release();

    // Stretched with the default filter: the ends keep the end colours.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(&dev, f.data(), uint32_t(f.size()), &t), D3D_OK);
    EXPECT_EQ(Texel(t, 0, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Texel(t, 0, 3, 0), 0xFF0000FFu);
    t->Release();
}

TEST(PlatTextureLoader, RefusesBadInput) {
    RecordingDevice dev;
    Texture* t = reinterpret_cast<Texture*>(1);
    const uint8_t junk[16] = {1, 2, 3};
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(&dev, junk, sizeof junk, &t), D3DXERR_INVALIDDATA);
    EXPECT_EQ(t, nullptr);
    std::vector<uint8_t> f = Png(1, 1, {0xFFFFFFFF}, false);
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(nullptr, f.data(), uint32_t(f.size()), &t),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(&dev, f.data(), uint32_t(f.size()), D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 1, 0, D3DFMT_R5G6B5,
                                                  D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                  nullptr, nullptr, &t),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(t, nullptr);
}

// The levels are written when first read: before that the texture already answers as
// written (a back end uploads on a new version), a lock sees the loaded pixels, and what
// the caller writes then is never overwritten by a second fill.
TEST(PlatTextureLoader, LevelsWrittenOnFirstReadReadAsIfWrittenAtOnce) {
    RecordingDevice dev;
    std::vector<uint8_t> f = Png(2, 2, std::vector<uint32_t>(4, 0xFF102030), false);
    Texture* t = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(&dev, f.data(), uint32_t(f.size()), &t), D3D_OK);
    EXPECT_EQ(t->Version(), t->GetLevelCount());
    D3DLOCKED_RECT r;
    ASSERT_EQ(t->LockRect(1, &r, nullptr, 0), D3D_OK);
    EXPECT_EQ(*static_cast<uint32_t*>(r.pBits), 0xFF102030u);
    *static_cast<uint32_t*>(r.pBits) = 0xFF0000FFu;
    ASSERT_EQ(t->UnlockRect(1), D3D_OK);
    EXPECT_EQ(t->Version(), t->GetLevelCount() + 1);
    EXPECT_EQ(Texel(t, 1, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Texel(t, 0, 1, 1), 0xFF102030u);
    t->Release();
}

} // namespace
