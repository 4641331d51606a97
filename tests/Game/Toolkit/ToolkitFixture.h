#pragma once
// The drawing toolkit over a recording device: image resources with real texture objects
// of that device, and readers of the quads the toolkit writes.
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <memory>
#include <vector>

struct ToolkitFixture : GpRecording {
    void SetUp() override {
        GpRecording::SetUp();
        InstallImageResource();
    }
    void TearDown() override {
        m_images.clear();
        GpRecording::TearDown();
    }
    // An image resource holding `count` textures of the device.
    SRsc_Image_Ex* MakeImage(int count = 1) {
        m_images.push_back(std::make_unique<SRsc_Image_Ex>());
        for (int i = 0; i < count; ++i) {
            plat::Texture* t = nullptr;
            EXPECT_EQ(dev.CreateTexture(64, 64, 1, 0, plat::D3DFMT_A8R8G8B8, 1, &t), 0);
            m_images.back()->AddTexture(t);
        }
        return m_images.back().get();
    }
    // The device calls of one kind, in order.
    std::vector<plat::DeviceCall> CallsOf(plat::Op op) const {
        std::vector<plat::DeviceCall> out;
        for (const plat::DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    template <class Prim> static const SGpVertexDT& Vert(const Prim& q, int v) {
        return SGpObj_PrimIndexedProbe(q).GetVertices()[size_t(v)];
    }

    std::vector<std::unique_ptr<SRsc_Image_Ex>> m_images;
};

inline void ExpectCorner(const SGpVertexDT& v, float x, float y, const char* what = "") {
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
}
