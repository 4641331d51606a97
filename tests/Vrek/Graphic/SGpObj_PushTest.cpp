/*
 * Draws push and pop objects on a recording device and checks the calls made, the cached state
 * behind the getters and the depth of the shared stacks. A push's Draw saves the current value on
 * its stack and applies its own; a pop's Draw takes the top value off and applies that. The order
 * of the Draw calls decides what is restored, not the order in which the objects are built. Each
 * test has to leave its stacks empty, because the next one starts on the same ones.
 */
#include "Vrek/Graphic/SGpObj_Push.h"

#include "GpRecordingFixture.h"

#include "Platform/PlatDebug.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/SGpStackProbe.h"

using namespace plat;

TEST_F(GpRecording, AmbientPushAppliesItsColourAndPopRestores) {
    SGpAmbientPush push;
    push.SetColor(1, 0, 0);
    SGpAmbientPop pop;
    push.Draw();
    pop.Draw();
    // The cached start grey 0.25 becomes 0.25 * 255 = 63.75, cut to 63, which is 0x3F. The top
    // byte is zero although the cached colour has w 1.
    EXPECT_EQ(dev.RenderStateValues(D3DRS_AMBIENT),
              (std::vector<uint32_t>{0xFF0000u, 0x3F3F3Fu})); // red, then the grey of 0.25
    EXPECT_EQ(*GpGetAmbient(), SVec4(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(SGpStackProbe(GpAmbientStack).Depth(), 0);
}

TEST_F(GpRecording, NestedTextureFactorPairsUnwindInReverse) {
    SGpTexFactorPush a, b;
    a.SetColor(1, 0, 0);
    b.SetColor(0, 1, 0);
    // One pop object serves both levels, since the saved values live on the stack and not in the
    // object.
    SGpTexFactorPop pop;
    a.Draw();
    b.Draw();
    pop.Draw(); // back to A's colour
    EXPECT_EQ(*GpGetTextureFactor(), SVec4(1, 0, 0, 1));
    pop.Draw(); // back to the start value
    EXPECT_EQ(dev.RenderStateValues(D3DRS_TEXTUREFACTOR),
              (std::vector<uint32_t>{0xFF0000u, 0x00FF00u, 0xFF0000u, 0u}));
    EXPECT_EQ(SGpStackProbe(GpTexFactorStack).Depth(), 0);
}

TEST_F(GpRecording, LightPushRecordsTheSavedPartsAndPopRestoresOnlyThose) {
    SGpStateSave save;
    save.SetColor(1, 0.0f, 0.0f, 1.0f);
    SGpStateRestore restore;
    save.Draw();
    ASSERT_EQ(SGpStackProbe(GpLightRecordStack).Depth(), 1);
    // Taking the record off is how it gets read here. The same value must go back on before the
    // restore, which looks there for the parts to undo.
    EXPECT_EQ(*GpLightRecordStack.Pop(), 1u << 4); // colour 1 only
    GpLightRecordStack.Push(1u << 4);
    EXPECT_EQ(*GpGetLightColor(1), SVec4(0, 0, 1, 1));
    dev.ClearCalls();
    restore.Draw();
    auto lights = dev.CallsOf(Op::SetLight);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].a, 1u);
    EXPECT_EQ(*GpGetLightColor(1), SVec4(0.5f, 1, 0.5f, 1));
    // One call in total means that neither the enables nor any direction were touched.
    EXPECT_EQ(plat::RecordingDeviceProbe(dev).Calls().size(), 1u);

    // Everything: the pops run in the exact reverse order of the pushes.
    SGpStateSave all;
    // Mask 6 is binary 110, so lights 1 and 2 are on and light 0 is off.
    all.SetEnables(6);
    for (int i = 0; i < 3; ++i) {
        all.SetDirection(i, 0, 0, 1);
        all.SetColor(i, 1, 1, 1);
    }
    all.Draw();
    dev.ClearCalls();
    restore.Draw();
    std::vector<std::pair<Op, uint32_t>> order;
    for (const DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls())
        if (c.op == Op::SetLight) order.emplace_back(c.op, c.a);
    // Each light shows up twice because its colour and its direction are restored by separate
    // SetLight calls. The calls for the light enables are filtered out above.
    EXPECT_EQ(order, (std::vector<std::pair<Op, uint32_t>>{{Op::SetLight, 2},
                                                           {Op::SetLight, 2},
                                                           {Op::SetLight, 1},
                                                           {Op::SetLight, 1},
                                                           {Op::SetLight, 0},
                                                           {Op::SetLight, 0}}));
    EXPECT_EQ(GpGetLightEnables(), 1u);
    EXPECT_EQ(*GpGetLightDirection(0), SVec4(1, 0, 0, 1));
    EXPECT_EQ(SGpStackProbe(GpLightDirStack).Depth() + SGpStackProbe(GpLightColorStack).Depth() +
                  SGpStackProbe(GpLightEnableStack).Depth() +
                  SGpStackProbe(GpLightRecordStack).Depth(),
              0);
}

// A save with no part set must still pair up with its restore. A record left behind would be taken
// by the next restore in place of its own.
TEST_F(GpRecording, EmptyLightPushConsumesItsRecordAndChangesNothing) {
    SGpStateSave save;
    SGpStateRestore restore;
    save.Draw();
    restore.Draw();
    EXPECT_TRUE(plat::RecordingDeviceProbe(dev).Calls().empty());
    EXPECT_EQ(SGpStackProbe(GpLightRecordStack).Depth(), 0);
}

TEST_F(GpRecording, FogPopRestoresRangeThenColourThenEnable) {
    SGpFogPush push;
    push.SetEnable(1);
    push.SetColor(1, 1, 1);
    push.SetRange(5, 50);
    SGpFogPop pop;
    push.Draw();
    dev.ClearCalls();
    pop.Draw();
    // The range is written as the bit pattern of a float. The fog colour carries alpha 0xFF,
    // unlike the ambient colour.
    EXPECT_EQ(Log(), (std::vector<Row>{RS(D3DRS_FOGSTART, FloatAsDword(0)),
                                       RS(D3DRS_FOGEND, FloatAsDword(0)),
                                       RS(D3DRS_FOGCOLOR, 0xFF000000u), RS(D3DRS_FOGENABLE, 0)}));
    EXPECT_EQ(SGpStackProbe(GpFogRecordStack).Depth(), 0);
}

TEST_F(GpRecording, StacksRefuseOverflowAndUnderflow) {
    std::string out;
    // The sink holds a reference to the local string, so the previous sink has to be back in place
    // before the test returns.
    auto prev = SetDebugSink([&out](const char* s) { out += s; });
    SGpAmbientPush push;
    push.SetColor(0, 0, 0);
    // The stack holds 32 values, so the 33rd push is the one refused.
    for (int i = 0; i < 33; ++i)
        push.Draw();
    EXPECT_EQ(SGpStackProbe(GpAmbientStack).Depth(), 32);
    EXPECT_NE(out.find("state stack overflow"), std::string::npos);
    SGpAmbientPop pop;
    for (int i = 0; i < 32; ++i)
        pop.Draw();
    dev.ClearCalls();
    pop.Draw(); // nothing left: no device call
    EXPECT_TRUE(plat::RecordingDeviceProbe(dev).Calls().empty());
    EXPECT_NE(out.find("state stack underflow"), std::string::npos);
    // These two look for a record first, and with none on their stacks they leave the device
    // alone.
    SGpStateRestore restore;
    SGpFogPop fogPop;
    restore.Draw();
    fogPop.Draw();
    EXPECT_TRUE(plat::RecordingDeviceProbe(dev).Calls().empty());
    SetDebugSink(prev);
}
