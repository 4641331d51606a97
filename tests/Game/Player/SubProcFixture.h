#pragma once
// The test character with the sub-processes every player makes, on a recording device: the
// aura's, the ultra effect's, the icons' and the popup font's textures as device textures in their
// slots, the fixture's three-node model as the ultra effect's model, an effect manager for the
// sparks and a draw list that records every entry.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Player/MultiplierRays.h"
#include "Game/Player/PlayerAura.h"
#include "Game/Player/PlayerSubProcs.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Player/PlayerDrawList.h"
#include "tests/Game/Player/PlayerFixture.h"

#include <memory>
#include <vector>

namespace playertest {

class SubProcFixture : public PlayerFixture, protected PlayerDrawList {
protected:
    void SetUp() override {
        StartDrawing(&dev);
        StartList();
        PlayerFixture::SetUp();
        InstallImageResource();
        BuildPlayScreenSprites();
        BuildSpriteFonts();
        for (SRsc** slot : {&ImgEngra1, &ImgK3Px00, &ImgIroha1, &ImgIroha2, &ImgFont16})
            *slot = MakeImage();
        MdlK3Px00 = &m_model;
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        for (SRsc** slot : {&ImgEngra1, &ImgK3Px00, &ImgIroha1, &ImgIroha2, &ImgFont16, &MdlK3Px00})
            *slot = nullptr;
        efx.reset();
        m_images.clear();
        StopDrawing();
    }
    SRsc_Image_Ex* MakeImage() {
        m_images.push_back(std::make_unique<SRsc_Image_Ex>());
        plat::Texture* t = nullptr;
        EXPECT_EQ(dev.CreateTexture(32, 32, 1, 0, plat::D3DFMT_A8R8G8B8, 1, &t), 0);
        m_images.back()->AddTexture(t);
        return m_images.back().get();
    }
    // The player's sub-process of a class, found by its process name.
    template <class T> static T* Sub(Player* p, const char* name) {
        return dynamic_cast<T*>(p->FindFirstInLayer(name, 0));
    }
    // One frame with a fresh draw list: the DRAW of the frame, then its MAIN.
    void DrawStep(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            list.Clear();
            Step();
        }
    }
    // Whether anything was entered at a priority in the last frame.
    bool Entered(int32_t priority, const SGpObj* obj = nullptr) const {
        for (SGpObj* o : list.Bucket(priority))
            if (!obj || o == obj) return true;
        return false;
    }

    plat::RecordingDevice dev;
    std::vector<std::unique_ptr<SRsc_Image_Ex>> m_images;
    std::unique_ptr<EfxMan> efx;
};

} // namespace playertest
