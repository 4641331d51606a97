#pragma once
// The Game drawing on the OpenGL device: the kit's pictures uploaded as image resources in
// the handle variables the sprite tables cut from, and a presenter that executes the
// frame's list between DRAW and END. A test is skipped where no GL device can be had;
// derived set-ups return early then (device null).
#include "Game/Core/PlayScreenSprites.h"
#include "Vrek/Graphic/SGpMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DrawFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

class GlDrawFixture : public DrawFixture {
protected:
    static constexpr uint32_t kW = 480, kH = 640;

    void SetUp() override {
        std::string error;
        device = testhost::SharedGlDevice(kW, kH, &error);
        if (!device) GTEST_SKIP() << "no GL device: " << error;
        DrawFixture::SetUp();
        InstallImageResource();
        plat::D3DPRESENT_PARAMETERS pp{};
        device->Reset(&pp);
        UseDevice(device);
        GpRestoreDeviceObjects(); // the device state the game starts from
        BuildPlayScreenSprites();
    }
    void TearDown() override {
        if (!device) return;
        DrawFixture::TearDown();
        for (SRsc** s : slots)
            *s = nullptr;
        images.clear();
    }
    // The kit's pictures of a list, one texture a size, as the image in a handle variable.
    void LoadKitImage(SRsc** slot, const char* list,
                      const std::vector<std::array<uint32_t, 2>>& sizes) {
        images.push_back(std::make_unique<SRsc_Image_Ex>());
        for (uint32_t i = 0; i < sizes.size(); ++i) {
            plat::Texture* tex = testhost::UploadPicture(
                device, StandInTexturePicture(list, i, sizes[i][0], sizes[i][1]));
            ASSERT_NE(tex, nullptr) << list;
            images.back()->AddTexture(tex);
        }
        *slot = images.back().get();
        slots.push_back(slot);
    }
    // The Game running, with the presenter in the kernel's graphics layer.
    void StartPresenting() {
        StartGame();
        AddPresenter();
    }
    void AddPresenter() {
        presenter = new testhost::Presenter(device, &list, &picture);
        ASSERT_EQ(host.Add(KERNEL_LAYER_GRAPHICS, presenter), 0);
    }
    void Render() {
        DrawFrame();
        ASSERT_TRUE(presenter->Ok());
    }

    plat::Device* device = nullptr;
    testhost::Presenter* presenter = nullptr; // owned by the kernel's tree
    std::vector<std::unique_ptr<SRsc_Image_Ex>> images;
    std::vector<SRsc**> slots;
    testhost::Picture picture;
};

} // namespace gametest
