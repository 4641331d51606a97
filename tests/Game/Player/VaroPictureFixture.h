#pragma once
// A VARO fixture (Base) on the shared 480 x 640 OpenGL device, with the data kit's models
// and pictures loaded by the test: the draw list is drawn in the graphics layer's BEGIN,
// after every DRAW, then emptied. Skipped without GL.
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Game/Effect/KitPicture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/ModelWriter.h"
#include "tools/datakit/lib/StandInModels.h"

#include <gtest/gtest.h>

#include <string>

namespace varotest {

template <class Base> class VaroPictureFixture : public Base {
protected:
    static constexpr uint32_t kW = 480, kH = 640;

    void SetUp() override {
        std::string error;
        gl = testhost::SharedGlDevice(kW, kH, &error);
        if (!gl) GTEST_SKIP() << "no GL device: " << error;
        plat::D3DPRESENT_PARAMETERS pp{};
        gl->Reset(&pp);
        this->gpu = gl;
        list.Init(6);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
        Base::SetUp();
        InstallImageResource();
        LoadKit();
        StartPresenter();
    }
    void TearDown() override {
        if (!gl) return;
        Base::TearDown();
        GpSetDrawTarget(nullptr);
        GpSetImageTextureFn(nullptr);
    }
    // The test's models and pictures, once the fixture has started.
    virtual void LoadKit() = 0;
    // The kit's model of a path below Root (no extension) at a load scale.
    void Model(SRsc_Model_Ex* model, const char* path, double scale) {
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInModel(std::string("Root/") + path + ".bma", &file, &companion));
        const std::string bma = WriteModelFile(file);
        const std::string tca = WriteModelCompanion(companion, file.motionVersion);
        ASSERT_EQ(model->BuildFromData(reinterpret_cast<const uint8_t*>(bma.data()), bma.size(),
                                       reinterpret_cast<const uint8_t*>(tca.data()), tca.size(),
                                       false,
                                       SRsc_Model_Ex::LoadMatrix(uint32_t(scale * 65536), 0, 0, 0)),
                  0);
    }
    // Every frame drawn when set (drawing steps that take samples run as in the program),
    // else only the frames asked for.
    void DrawEveryFrame(bool on) { m_everyFrame = on; }
    // The next frame as drawn, kept as a PNG.
    void Render(const std::string& keep) {
        m_wanted = true;
        m_drawn = false;
        this->Step();
        ASSERT_TRUE(m_drawn);
        EXPECT_TRUE(picture.Keep(keep));
    }

    plat::Device* gl = nullptr;
    SGpPacketList list;
    SGpDrawTarget target{};
    efxtest::KitTextures textures;
    testhost::Picture picture;

private:
    void StartPresenter() {
        testhost::LoggingProc* presenter = this->host.Add(KERNEL_LAYER_GRAPHICS, "Presenter");
        presenter->SetHook([this](testhost::LoggingProc&, int32_t event, int32_t) {
            if (event != SProc::EVENT_BEGIN) return;
            if (m_wanted || m_everyFrame)
                m_drawn = testhost::RenderList(gl, list, 0xFF000000u, &picture);
            m_wanted = false;
            list.Clear();
        });
    }

    bool m_wanted = false, m_drawn = false, m_everyFrame = false;
};

} // namespace varotest
