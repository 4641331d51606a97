/*
 * Sets values on state packets, draws them on a recording device and compares the calls with an
 * exact list, so the order of the writes is tested as well as their values. A packet's Draw writes
 * the parts it was given and updates the cached state that the getters return. Packets are also
 * drawn through a state set, through the ready-made packet arrays and through a bucketed list.
 * Calls are cleared between steps so that each comparison covers a single step.
 */
#include "Vrek/Graphic/SGpObj_State.h"

#include "GpRecordingFixture.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/SGpObj_LightProbe.h"

#include <cstring>

using namespace plat;

namespace {
using Rows = std::vector<GpRecording::Row>;
}

TEST_F(GpRecording, StateSetAppliesOnlyItsNonNullSlotsInOrder) {
    SGpObj_StateSet set;
    SGpObj_Light light;
    light.SetEnables(3);
    SGpObj_Blend blend;
    blend.SetMode(kGpBlendOff);
    set.SetPacket(kGpSlotBlend, &blend);
    set.SetPacket(kGpSlotLight, &light);
    set.SetPacket(15, &blend); // no such slot
    // The set hands back the address it was given, so the packet itself must stay alive for as
    // long as the set may draw it.
    EXPECT_EQ(set.GetPacket(kGpSlotLight), &light);
    EXPECT_EQ(set.GetPacket(15), nullptr);
    set.Draw();
    auto calls = plat::RecordingDeviceProbe(dev).Calls();
    // Three LightEnable calls, one a light whether on or off, and two render states from the
    // blend. The light comes first although the blend was entered first: the slot number decides.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::LightEnable);
    EXPECT_EQ(calls[3].op, Op::SetRenderState); // the blend's slot comes after
    set.SetPacket(kGpSlotBlend, nullptr);
    dev.ClearCalls();
    set.Draw();
    EXPECT_EQ(dev.Count(Op::LightEnable), 3u);
    EXPECT_EQ(plat::RecordingDeviceProbe(dev).Calls().size(), 3u);
}

TEST_F(GpRecording, LightPacketAppliesOnlyTheGivenParts) {
    SGpObj_Light light;
    light.SetDirection(0, 2, 0, 0); // stored normalised
    EXPECT_EQ(SGpObj_LightProbe(light).GetDirectionOf(0).x, 1.0f);
    EXPECT_EQ(SGpObj_LightProbe(light).GetDirectionOf(0).y, 0.0f);
    // Bit 0 stands for light 0, the one light given a direction so far.
    EXPECT_EQ(SGpObj_LightProbe(light).GetDirectionSet(), 1u);
    light.SetColor(2, 0.5f, 0.25f, 1.0f);
    EXPECT_EQ(SGpObj_LightProbe(light).GetColorOf(2), SVec4(0.5f, 0.25f, 1.0f, 1.0f));
    light.Draw();
    // No mask given: which lights are on stays as it was.
    EXPECT_EQ(dev.Count(Op::LightEnable), 0u);
    auto sets = dev.CallsOf(Op::SetLight);
    // One call for the direction of light 0 and one for the colour of light 2. Light 1 was given
    // nothing and gets no call.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].a, 0u);
    EXPECT_EQ(sets[0].light.Direction.x, 1.0f);
    EXPECT_EQ(sets[1].a, 2u);
    EXPECT_EQ(*GpGetLightColor(2), SVec4(0.5f, 0.25f, 1.0f, 1.0f));
    // The flags stay: a second Draw applies the same parts again.
    dev.ClearCalls();
    light.Draw();
    EXPECT_EQ(dev.Count(Op::SetLight), 2u);
    SVec4 v(0, 0, -3, 7);
    light.SetDirectionV(1, &v);
    // The length is taken from x, y and z alone: (0, 0, -3) has length 3 and becomes (0, 0, -1),
    // while w keeps its 7.
    EXPECT_EQ(SGpObj_LightProbe(light).GetDirectionOf(1), SVec4(0, 0, -1, 7));
}

TEST_F(GpRecording, FogPacketWithOnlyTheEnableLeavesColourAndRange) {
    SGpObj_Fog fog;
    fog.SetEnable(0);
    fog.Draw();
    EXPECT_EQ(Log(), Rows{RS(D3DRS_FOGENABLE, 0)});
    dev.ClearCalls();
    fog.SetRange(10, 20);
    fog.SetColor(1, 0, 0);
    fog.Draw();
    // The enable set before the first Draw is still held. The writes go enable, colour, range,
    // although the range was set before the colour.
    EXPECT_EQ(Log(),
              (Rows{RS(D3DRS_FOGENABLE, 0), RS(D3DRS_FOGCOLOR, 0xFFFF0000u),
                    RS(D3DRS_FOGSTART, FloatAsDword(10)), RS(D3DRS_FOGEND, FloatAsDword(20))}));
}

TEST_F(GpRecording, AlphaTestPacketTakesTheCachedValuesForNegativeOnes) {
    GpSetAlphaTest(0, 0.5f);
    dev.ClearCalls();
    SGpObj_AlphaTest p;
    // The reference value stays at its negative start, so the cached 0.5 is used: 0.5 * 255 =
    // 127.5, cut to 127.
    p.SetFunction(5);
    p.Draw();
    EXPECT_EQ(Log(), (Rows{RS(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), RS(D3DRS_ALPHATESTENABLE, 1),
                           RS(D3DRS_ALPHAREF, 127)}));
    dev.ClearCalls();
    // The first packet's Draw has put function 5 into the cache, so this one finds 5 and 0.5 there
    // and writes the same three rows.
    SGpObj_AlphaTest again; // start values re-apply the current test
    again.Draw();
    EXPECT_EQ(Log(), (Rows{RS(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), RS(D3DRS_ALPHATESTENABLE, 1),
                           RS(D3DRS_ALPHAREF, 127)}));
}

TEST_F(GpRecording, StaticPacketArraysHoldTheirIndexValues) {
    GpDepthPackets[kGpDepthAlwaysNoWrite].Draw();
    EXPECT_EQ(Log(), (Rows{RS(D3DRS_ZFUNC, D3DCMP_ALWAYS), RS(D3DRS_ZWRITEENABLE, 0)}));
    dev.ClearCalls();
    GpBlendPackets[kGpBlendAdditiveByFactor].Draw();
    // The factor goes into the alpha byte, with the three colour bytes left at zero.
    EXPECT_EQ(dev.RenderStateValues(D3DRS_TEXTUREFACTOR), std::vector<uint32_t>{127u << 24});
    EXPECT_EQ(dev.RenderStateValues(D3DRS_DESTBLEND), std::vector<uint32_t>{D3DBLEND_ONE});
    dev.ClearCalls();
    GpAlphaTestPackets[0].Draw();
    // Switching the test off takes a single write; the function and the reference value are left
    // as they are.
    EXPECT_EQ(Log(), Rows{RS(D3DRS_ALPHATESTENABLE, 0)});
    dev.ClearCalls();
    GpClearPackets[0].Draw();
    GpClearPackets[1].Draw();
    // Two packets are drawn but one Clear arrives, so one of the two clears nothing.
    EXPECT_EQ(dev.Count(Op::Clear), 1u);
    dev.ClearCalls();
    GpWorldPresetPackets[1].Draw();
    auto world = dev.CallsOf(Op::SetTransform);
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].a, D3DTS_WORLD);
    // A world matrix is 16 floats of 4 bytes, compared bit for bit.
    EXPECT_EQ(std::memcmp(&world[0].matrix, MatrixPreset(1).Data(), 64), 0);
}

TEST_F(GpRecording, DrawListOfPacketsChangesStateInListOrder) {
    SGpPacketList list;
    list.Init(6);
    list.Clear();
    SGpObj_Cull cull;
    cull.SetMode(0);
    SGpObj_Projection proj;
    proj.Set(640, 480, 512);
    SGpObj_ClipRange clip;
    clip.Set(8, 4096);
    SGpObj_Ambient ambient;
    ambient.SetColor(0.1f, 0.1f, 0.1f);
    SGpObj_View view;
    SMatrix v = MatrixPreset(1);
    v.SetTranslation(0, 0, 512);
    view.SetMatrix(v.Data());
    // Buckets run from 63 down to 0 and keep the append order within, so the packets are drawn as
    // cull, projection, clip range, view, ambient, whatever the order of these calls.
    list.Append(0, &ambient);
    list.Append(63, &cull);
    list.Append(10, &clip);
    list.Append(10, &view);
    list.Append(63, &proj);
    list.Execute();
    std::vector<Op> ops;
    for (const DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls())
        ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::SetRenderState, Op::SetRenderState, Op::SetTransform,
                                    Op::SetTransform, Op::SetTransform, Op::SetRenderState}));
    EXPECT_EQ(GpGetClipRange()->x, 8.0f);
    // 0.1 * 255 = 25.5 is cut to 25, which is 0x19.
    EXPECT_EQ(dev.RenderStateValues(D3DRS_AMBIENT), std::vector<uint32_t>{0x191919u});
    // The translation sits in the fourth row, so its z is element [3][2].
    EXPECT_EQ(GpGetView()->m[3][2], 512.0f);
}
