/*
 * Draws material packets against a recording device and reads the shared material record back, to
 * show that a draw applies the parts the packet was given and leaves the others alone.
 */
#include "Game/Core/SGpObj_Material.h"

#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "tests/Game/Core/SGpObj_MaterialProbe.h"

#include <gtest/gtest.h>

namespace {

struct MaterialPacket : ::testing::Test {
    // The calls are cleared last, so that counts start at zero after the device is set.
    void SetUp() override {
        GpResetDeviceCache();
        GpSetDevice(&dev);
        dev.ClearCalls();
    }
    void TearDown() override {
        // The device is a member of the fixture, so the global pointer to it is dropped before it
        // is destroyed.
        GpSetDevice(nullptr);
        GpResetDeviceCache();
    }
    plat::RecordingDevice dev;
};

} // namespace

TEST_F(MaterialPacket, NeverGivenAColourItDrawsNothing) {
    SGpObj_Material m;
    EXPECT_EQ(SGpObj_MaterialProbe(m).GetDiffuse().x, 1.0f);
    EXPECT_EQ(SGpObj_MaterialProbe(m).GetSpecular().x, 0.0f);
    EXPECT_EQ(SGpObj_MaterialProbe(m).GetEmissive().w, 1.0f);
    EXPECT_EQ(m.GetSetMask(), 0u);
    m.Draw();
    EXPECT_EQ(dev.Count(plat::Op::SetMaterial), 0u);
}

TEST_F(MaterialPacket, AGivenPartIsAppliedAtEveryDrawAndOthersStay) {
    SGpObj_Material m;
    m.SetDiffuse(0.25f, 0.5f, 0.75f, 1.0f);
    m.Draw();
    const SVec4 ambient(0.1f, 0.2f, 0.3f, 1.0f);
    GpSetMaterialAmbient(&ambient);
    m.Draw(); // diffuse again, ambient left as it was set elsewhere
    const plat::D3DMATERIAL8* record = GpGetMaterialRecord();
    EXPECT_EQ(record->Diffuse.g, 0.5f);
    EXPECT_EQ(record->Ambient.r, 0.1f);
    EXPECT_EQ(m.GetSetMask(), 1u);

    m.SetSpecular(1, 1, 0, 1);
    m.SetEmissive(0, 0, 1, 1);
    m.SetPower(8.0f);
    m.Draw();
    EXPECT_EQ(record->Specular.b, 0.0f);
    EXPECT_EQ(record->Emissive.b, 1.0f);
    EXPECT_EQ(record->Power, 8.0f);
    // Diffuse gave 0x01, and specular, emissive and power add 0x1C. Bit 0x02 stays clear because
    // the ambient colour was set outside the packet.
    EXPECT_EQ(m.GetSetMask(), 0x1Du);
}
