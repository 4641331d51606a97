#pragma once
// Image resources loaded through a headless kernel's I/O and resource managers from a
// temporary Data folder, onto a device the test chooses.
#include "Platform/Image/PlatImage.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Vrek/Resource/RscTestFixture.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInLabelledPanel.h"

#include <string>
#include <utility>
#include <vector>

namespace imagetest {

class ImageFixture : public rsctest::RscFixture {
protected:
    void SetUp() override {
        rsctest::RscFixture::SetUp();
        InstallImageResource();
        rsc.RegisterType(kRscTagImage, GetEngineRscCreate(kRscTagImage));
    }
    void TearDown() override {
        rsctest::RscFixture::TearDown();
        GpSetDevice(nullptr);
        GpSetImageTextureFn(nullptr);
        GpResetDeviceCache();
    }

    // Writes a texture list of labelled panels of the given sizes, image i as JPEG where
    // jpeg[i] says so.
    int32_t PutPanelList(const std::string& list,
                         const std::vector<std::pair<uint32_t, uint32_t>>& sizes,
                         const std::vector<bool>& jpeg = {}) {
        std::vector<plat::Image> images;
        for (uint32_t i = 0; i < sizes.size(); ++i)
            images.push_back(StandInLabelledPanel(list, i, sizes[i].first, sizes[i].second));
        return WriteTextureListImages(DataFolder(), list, images, jpeg);
    }
    // Requests the image resource and runs frames until its load has ended.
    SRsc_Image_Ex* Load(const char* name, int maxFrames = 64) {
        auto* img = static_cast<SRsc_Image_Ex*>(rsc.Create(0, kRscTagImage, name, 0, 0, 0, 0));
        if (!img) return nullptr;
        for (int i = 0;
             i < maxFrames && (img->GetState() == RSC_QUEUED || img->GetState() == RSC_LOADING);
             ++i)
            Frame();
        return img;
    }
    // A PNG of w x h pixels of one colour under Data/Root.
    void PutPng(const std::string& rel, uint32_t w, uint32_t h, uint32_t argb, bool alpha) {
        plat::Image img;
        img.width = w;
        img.height = h;
        img.pixels.assign(size_t(w) * h, argb);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::EncodePng(img, alpha, &bytes));
        Put(rel, std::string(bytes.begin(), bytes.end()));
    }
    std::string DataFolder() const { return dir.Path() + "/Data"; }
};

} // namespace imagetest
