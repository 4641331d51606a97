#pragma once
// What the effect picture tests share on the OpenGL device: the kit's stand-in pictures
// put into image slots as textures, a process that executes the frame's draw list in the
// graphic manager's BEGIN, after every DRAW and before any END, as the game does, and a
// fixture that runs the Game with both.
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Kernel/SProc.h"
#include "Vrek/Resource/SRsc.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInPlayStyles.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace efxtest {

class Presenter : public SProc {
public:
    Presenter(plat::Device* device, SGpPacketList* list, testhost::Picture* out)
        : m_device(device), m_list(list), m_out(out) {}
    void HandleBegin(int32_t) override {
        m_ok = testhost::RenderList(m_device, *m_list, 0xFF000000u, m_out);
    }
    bool Ok() const { return m_ok; }

private:
    plat::Device* m_device;
    SGpPacketList* m_list;
    testhost::Picture* m_out;
    bool m_ok = false;
};

// Image resources holding the kit's pictures, each in its slot until the set goes.
class KitTextures {
public:
    ~KitTextures() {
        for (SRsc** s : m_slots)
            *s = nullptr;
    }
    // False when the device makes no texture.
    bool Load(plat::Device* device, SRsc** slot, const char* listName, uint32_t w, uint32_t h) {
        return Load(device, slot, listName, {{w, h}});
    }
    // An image of several textures: texture i of the list at sizes[i].
    bool Load(plat::Device* device, SRsc** slot, const char* listName,
              std::initializer_list<std::array<uint32_t, 2>> sizes) {
        m_images.push_back(std::make_unique<SRsc_Image_Ex>());
        *slot = m_images.back().get();
        m_slots.push_back(slot);
        uint32_t i = 0;
        for (const std::array<uint32_t, 2>& size : sizes) {
            const uint32_t w = size[0], h = size[1];
            const plat::Image img = StandInPlayPicture(listName, i++, w, h);
            plat::Texture* tex = nullptr;
            if (device->CreateTexture(w, h, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED,
                                      &tex) != 0)
                return false;
            plat::D3DLOCKED_RECT r;
            tex->LockRect(0, &r, nullptr, 0);
            for (uint32_t y = 0; y < h; ++y)
                std::memcpy(static_cast<uint8_t*>(r.pBits) + size_t(y) * uint32_t(r.Pitch),
                            &img.pixels[size_t(y) * w], w * 4);
            tex->UnlockRect(0);
            m_images.back()->AddTexture(tex);
        }
        return true;
    }

private:
    std::vector<std::unique_ptr<SRsc_Image_Ex>> m_images;
    std::vector<SRsc**> m_slots;
};

// The Game on the shared 480 x 640 OpenGL device in the state the game starts from;
// skipped without GL. Derived set-ups load their textures, then call StartPresenting.
class PictureFixture : public gametest::DrawFixture {
protected:
    static constexpr uint32_t kWidth = 480, kHeight = 640;

    void SetUp() override {
        std::string error;
        device = testhost::SharedGlDevice(kWidth, kHeight, &error);
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        DrawFixture::SetUp();
        InstallImageResource();
        plat::D3DPRESENT_PARAMETERS pp{};
        device->Reset(&pp);
        UseDevice(device);
        GpRestoreDeviceObjects();
    }
    void TearDown() override {
        if (device) DrawFixture::TearDown();
    }
    void StartPresenting() {
        StartGame();
        AddPresenter();
    }
    // For a Game already started.
    void AddPresenter() {
        presenter = new Presenter(device, &list, &picture);
        ASSERT_EQ(host.Add(KERNEL_LAYER_GRAPHICS, presenter), 0);
    }
    void Render() {
        DrawFrame();
        ASSERT_TRUE(presenter->Ok());
    }
    static int32_t Bright(uint32_t c) {
        return testhost::Red(c) + testhost::Green(c) + testhost::Blue(c);
    }

    plat::Device* device = nullptr;
    Presenter* presenter = nullptr; // owned by the kernel's tree
    KitTextures textures;
    testhost::Picture picture;
};

} // namespace efxtest
