#include "Vrek/Graphic/SGpMan.h"

#include "Platform/App/PlatSystem.h"
#include "Platform/PlatTime.h"
#include "Vrek/Graphic/GpTicks.h"
#include "tests/Host/KernelHost.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpManProbe.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// A clock at 1e9 counts per second that moves 1 microsecond a reading, and a sleep that
// moves it by the time slept and the system's lateness; the host the test describes.
int64_t g_now = 0;
int64_t g_sleepLateNs = 0;
std::vector<uint32_t> g_sleeps;
void FakeSleep(uint32_t ms) {
    g_sleeps.push_back(ms);
    g_now += int64_t(ms) * 1000000 + g_sleepLateNs;
}
constexpr double kFrameNs = 1e9 / kGpFramesPerSecond;

class FakeHost : public SGpHost {
public:
    bool focus = true, startUp = false;
    int32_t restores = 0, counts = 0;
    plat::D3DPRESENT_PARAMETERS pp{480, 640, plat::D3DFMT_X8R8G8B8, 1, 1, true, true, 75};
    bool HostHasFocus() override { return focus; }
    bool HostIsStartUp() override { return startUp; }
    const plat::D3DPRESENT_PARAMETERS* HostPresentParams() override { return &pp; }
    int32_t HostRestoreDeviceObjects() override { return ++restores, 0; }
    void HostCountPlayFrames() override { ++counts; }
};

class GpManTest : public GpRecording {
protected:
    void SetUp() override {
        GpRecording::SetUp();
        g_now = 1000000000;
        g_sleeps.clear();
        m_previousTime = plat::SetTimeSource({[] { return g_now += 1000; }, {}});
        GpTicksReset();
        GpSetSleepFn(FakeSleep);
        GpSetHost(&host);
        ASSERT_EQ(kernel.StartRoot(), 0);
        ASSERT_EQ(RegisterManager(&gp, 0), 0);
        ASSERT_EQ(gp.GetResult(), 0);
    }
    void TearDown() override {
        kernel.Shutdown();
        GpSetHost(nullptr);
        GpSetSleepFn(nullptr);
        GpSetPacing(true);
        plat::SetTimeSource(m_previousTime);
        GpTicksReset();
        GpRecording::TearDown();
    }
    // Ends a frame that took long enough to wait for nothing, so the next frame's mark is
    // "now".
    void MarkNow() {
        const float wait = gp.GetFrameWait();
        gp.SetFrameWait(0.0f);
        g_now += int64_t(2.0 * kFrameNs);
        gp.EndFrame();
        gp.SetFrameWait(wait);
        g_sleeps.clear();
        dev.ClearCalls();
    }
    FakeHost host;
    testhost::KernelHost kernel;
    SGpMan gp;
    plat::TimeSource m_previousTime;
};

TEST_F(GpManTest, InitBuildsTheDefaultStateSetAndMovesToTheFrontOfLayerZero) {
    EXPECT_STREQ(gp.GetName(), "VREK Graphic Manager");
    EXPECT_EQ(GetGpMan(), &gp);
    EXPECT_EQ(gp.GetTargetList(), gp.GetMainList());
    EXPECT_EQ(gp.GetDefaultPriority(), 0);
    SGpObj_StateSet* set = gp.GetStateSet();
    ASSERT_NE(set, nullptr);
    const std::set<int32_t> used = {
        kGpSlotCull,  kGpSlotProjection, kGpSlotViewport, kGpSlotClipRange, kGpSlotView,
        kGpSlotLight, kGpSlotAmbient,    kGpSlotFog,      kGpSlotDepth,     kGpSlotBlend};
    for (int32_t slot = 0; slot < SGpObj_StateSet::kSlots; ++slot)
        EXPECT_EQ(set->GetPacket(slot) != nullptr, used.count(slot) == 1) << slot;
    // The packet table holds them in slot order.
    EXPECT_EQ(SGpManProbe(gp).GetPacketCount(), 10);
    EXPECT_EQ(SGpManProbe(gp).GetPacket(0), set->GetPacket(kGpSlotCull));
    EXPECT_EQ(SGpManProbe(gp).GetPacket(9), set->GetPacket(kGpSlotBlend));
    EXPECT_EQ(GpManText(-1), std::string("error"));
    EXPECT_EQ(GpManText(1), nullptr);
}

TEST_F(GpManTest, AFrameClearsBeginsDrawsEndsAndPresentsInThatOrder) {
    kernel.RunFrames(1); // the processes start running after their first frame
    dev.ClearCalls();
    kernel.RunFrames(1);
    std::vector<plat::Op> frame;
    for (const plat::DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls())
        if (c.op == plat::Op::Clear || c.op == plat::Op::BeginScene || c.op == plat::Op::EndScene ||
            c.op == plat::Op::Present)
            frame.push_back(c.op);
    EXPECT_EQ(frame, (std::vector<plat::Op>{plat::Op::Clear, plat::Op::BeginScene,
                                            plat::Op::EndScene, plat::Op::Present}));
    const plat::DeviceCall clear = dev.CallsOf(plat::Op::Clear)[0];
    EXPECT_EQ(clear.b, 7u);          // target, depth and stencil
    EXPECT_EQ(clear.c, 0xFF000000u); // opaque black
    EXPECT_EQ(clear.f, 1.0f);
    // The default state set drew between BeginScene and EndScene: its transforms are set.
    EXPECT_GE(dev.Count(plat::Op::SetTransform), 1u);
    EXPECT_EQ(host.counts, 1);
}

// A device whose Present waits for the display, as the GL device's does in full screen on
// a display of 60 Hz that takes the wait; StopDisplayWait ends the wait.
class DisplayPacedDevice : public plat::RecordingDevice {
public:
    bool waits = true;
    int32_t stops = 0;
    bool PresentWaitsForDisplay() override { return waits; }
    void StopDisplayWait() override { waits = false, ++stops; }
};

TEST_F(GpManTest, FramesArePacedToOneFrameUnlessPresentWaitsForTheDisplay) {
    // A window, and full screen where the display does not pace (not 60 Hz, or the wait
    // refused), have the same pacing: the manager's.
    struct Case {
        bool displayWaits;
        double took; // frames since the mark when the frame ends
        std::vector<uint32_t> sleeps;
        bool waitsPastAFrame; // else it presents at once
    } cases[] = {
        // The whole ms left before the frame's end less one, as a sleep ends late.
        {false, 0.0, {15}, true},   // 16.67 ms left
        {false, 0.115, {13}, true}, // 14.75 ms left (16 - trunc(e x 16) would be 15)
        {false, 0.157, {13}, true}, // 14.05 ms left: 14 ms ending 0.1 ms late is past it
        {false, 0.89, {}, true},    // 1.83 ms left: the busy wait alone
        {false, 1.5, {}, false},    // the frame already took a whole frame
        {true, 0.95, {}, false},    // the display's wait paces the frame
    };
    // Every paced frame ends within its period with the sleep on time and with a sleep that
    // ends 0.1 ms late.
    for (const int64_t late : {int64_t(0), int64_t(100000)})
        for (const Case& c : cases) {
            SCOPED_TRACE(late);
            g_sleepLateNs = late;
            DisplayPacedDevice display;
            display.waits = c.displayWaits;
            GpSetDevice(&display);
            MarkNow();
            display.ClearCalls();
            const int64_t mark = g_now;
            g_now += int64_t(c.took * kFrameNs);
            const int64_t before = g_now;
            gp.EndFrame();
            EXPECT_EQ(g_sleeps, c.sleeps) << c.took;
            if (c.waitsPastAFrame) {
                EXPECT_GT(double(g_now - mark), kFrameNs) << c.took;
                EXPECT_LT(double(g_now - mark), kFrameNs + 20000) << c.took; // no sleep past it
            } else {
                EXPECT_LT(g_now - before, 100000) << c.took; // a few readings, no waiting
            }
            EXPECT_EQ(display.Count(plat::Op::Present), 1u);
            EXPECT_EQ(display.stops, 0);
            GpSetDevice(&dev);
        }
    g_sleepLateNs = 0;
}

TEST_F(GpManTest, ADisplayThatDoesNotKeepToItsRateHandsThePacingBack) {
    DisplayPacedDevice display;
    GpSetDevice(&display);
    MarkNow();
    // Present returns after 0.3 frames: a driver that took the wait and ignores it. A
    // frame of normal length between short ones starts the count again.
    const double frames[] = {0.3, 0.3, 1.0, 0.3, 0.3};
    for (double f : frames) {
        g_now += int64_t(f * kFrameNs);
        gp.EndFrame();
    }
    EXPECT_EQ(display.stops, 0);
    EXPECT_TRUE(g_sleeps.empty());
    g_now += int64_t(0.3 * kFrameNs);
    gp.EndFrame(); // the third short frame in a row
    EXPECT_EQ(display.stops, 1);
    EXPECT_FALSE(display.waits);
    // From here the manager paces.
    const int64_t mark = g_now;
    gp.EndFrame();
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>{15});
    EXPECT_GT(double(g_now - mark), kFrameNs);
    GpSetDevice(&dev);
}

TEST_F(GpManTest, AFrameWaitSleepsToTheFrameAfterTheTarget) {
    gp.SetFrameWait(1.0f);
    MarkNow();
    const int64_t mark = g_now;
    g_now += int64_t(1.2 * kFrameNs);
    gp.EndFrame();
    // 33 - trunc(1.2 x 16) = 14 ms would end past the target; 0.8 frames are 13.36 ms, less
    // the sleep's margin.
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>{12});
    EXPECT_GT(double(g_now - mark), 2.0 * kFrameNs);
    EXPECT_LT(double(g_now - mark), 2.0 * kFrameNs + 20000);
}

TEST_F(GpManTest, AFractionalFrameWaitHoldsItsWholePeriodsAndOneMore) {
    // (int)wait + 1 periods: the slow motion of explosions and boss sequences.
    for (auto [wait, periods] : {std::pair{1.25f, 2}, std::pair{3.25f, 4}}) {
        SCOPED_TRACE(wait);
        gp.SetFrameWait(wait);
        MarkNow();
        const int64_t mark = g_now;
        gp.EndFrame();
        const double held = double(g_now - mark) / kFrameNs;
        EXPECT_GT(held, double(periods));
        EXPECT_LT(held, double(periods) + 0.5);
    }
}

TEST_F(GpManTest, WithoutPacingNothingSleepsOrWaits) {
    GpSetPacing(false);
    DisplayPacedDevice display;
    GpSetDevice(&display);
    MarkNow();
    const int64_t before = g_now;
    gp.EndFrame();
    EXPECT_TRUE(g_sleeps.empty());
    EXPECT_LT(g_now - before, 100000);
    EXPECT_FALSE(display.waits); // nor does Present wait for the display
    GpSetDevice(&dev);
}

TEST_F(GpManTest, FramesAfterStartUpAreSkippedWhileUnfocusedOrAskedTo) {
    struct Case {
        bool startUp, focus;
        uint8_t request;
        uint8_t skipped;
    } cases[] = {
        {true, false, 1, 0}, {false, true, 0, 0}, {false, false, 0, 1}, {false, true, 1, 1}};
    for (const Case& c : cases) {
        host.startUp = c.startUp;
        host.focus = c.focus;
        gp.SetSkipRequest(c.request);
        gp.EndFrame();
        EXPECT_EQ(GpIsFrameSkipped(), c.skipped);
        // The skipped frame ends its scene and counts play frames but presents nothing.
        dev.ClearCalls();
        const int32_t counts = host.counts;
        gp.EndFrame();
        EXPECT_EQ(dev.Count(plat::Op::EndScene), 1u);
        EXPECT_EQ(dev.Count(plat::Op::Present), c.skipped ? 0u : 1u);
        EXPECT_EQ(host.counts, counts + 1);
        host.startUp = false;
        host.focus = true;
        gp.SetSkipRequest(0);
        gp.EndFrame();
    }
}

TEST_F(GpManTest, AFailedPresentResetsTheDeviceAndRestoresTheApplicationsObjects) {
    dev.SetDeviceLost();
    gp.EndFrame();
    ASSERT_EQ(dev.Count(plat::Op::Reset), 1u);
    EXPECT_EQ(dev.CallsOf(plat::Op::Reset)[0].a, 480u);
    EXPECT_EQ(host.restores, 1);
    dev.ClearCalls();
    gp.EndFrame();
    EXPECT_EQ(dev.Count(plat::Op::Present), 1u);
    EXPECT_EQ(dev.Count(plat::Op::Reset), 0u);
}

TEST_F(GpManTest, TheRestoreHookPutsTheDeviceInItsStartState) {
    dev.ClearCalls();
    EXPECT_EQ(GpRestoreDeviceObjects(), 0);
    const auto fog = dev.RenderStateValues(plat::D3DRS_FOGENABLE);
    ASSERT_FALSE(fog.empty());
    EXPECT_EQ(fog.back(), 1u);
    EXPECT_EQ(dev.RenderStateValues(plat::D3DRS_FOGEND).back(), plat::FloatAsDword(1024.0f));
    EXPECT_EQ(dev.RenderStateValues(plat::D3DRS_TEXTUREFACTOR).back(), 0u);
    EXPECT_EQ(dev.RenderStateValues(plat::D3DRS_AMBIENTMATERIALSOURCE).back(), plat::D3DMCS_COLOR1);
    const auto enables = dev.CallsOf(plat::Op::LightEnable);
    ASSERT_EQ(enables.size(), 3u);
    for (const auto& e : enables)
        EXPECT_EQ(e.b, 0u);
    const auto stages = dev.CallsOf(plat::Op::SetTextureStageState);
    ASSERT_FALSE(stages.empty()); // stage 0's alpha operation is set last
    EXPECT_EQ(stages.back().a, 0u);
    EXPECT_EQ(stages.back().b, plat::D3DTSS_ALPHAOP);
    EXPECT_EQ(stages.back().c, plat::D3DTOP_DISABLE);
    EXPECT_EQ(GpGetMaterialRecord()->Diffuse.r, 1.0f);
}

namespace {
plat::Texture* g_bound = nullptr;
plat::Texture* OneTexture(SRsc_Image*, uint32_t index) {
    return index == 0 ? g_bound : nullptr;
}
} // namespace

TEST_F(GpManTest, AfterAResetTheSameTextureIsBoundAgain) {
    ASSERT_EQ(dev.CreateTexture(4, 4, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &g_bound),
              0);
    GpSetImageTextureFn(OneTexture);
    auto* image = reinterpret_cast<SRsc_Image*>(&g_bound); // only compared, never read
    auto bound = [this] {
        plat::Texture* t = nullptr;
        dev.GetTexture(0, &t);
        if (t) t->Release();
        return t;
    };
    GpSetTexture(image, 0);
    ASSERT_EQ(bound(), g_bound);
    // A reset device holds no texture; the restore that follows every reset lets the
    // cache know, so the first sprite drawn after it is not drawn untextured.
    ASSERT_EQ(dev.Reset(&host.pp), 0);
    ASSERT_EQ(bound(), nullptr);
    EXPECT_EQ(GpRestoreDeviceObjects(), 0);
    GpSetTexture(image, 0);
    EXPECT_EQ(bound(), g_bound);
    EXPECT_EQ(GpGetTextureImage(), image);
    dev.SetTexture(0, nullptr);
    g_bound->Release();
}

// The three display settings as a table the test owns.
std::map<uint32_t, int32_t> g_settings;
std::vector<std::pair<uint32_t, uint32_t>> g_sets;
bool FakeSystemParameters(uint32_t action, uint32_t value, void* param, uint32_t) {
    if (action == plat::SPI_GETSCREENSAVEACTIVE || action == plat::SPI_GETLOWPOWERACTIVE ||
        action == plat::SPI_GETPOWEROFFACTIVE) {
        *static_cast<int32_t*>(param) = g_settings[action];
        return true;
    }
    g_sets.push_back({action, value});
    return true;
}

TEST(GpManSystemSettingsTest, OnlySettingsThatWereOnAreSwitchedOffAndBackOn) {
    g_settings = {{plat::SPI_GETSCREENSAVEACTIVE, 1},
                  {plat::SPI_GETLOWPOWERACTIVE, 0},
                  {plat::SPI_GETPOWEROFFACTIVE, 1}};
    g_sets.clear();
    auto previous = plat::SetSystemParametersFn(FakeSystemParameters);
    {
        testhost::KernelHost kernel;
        ASSERT_EQ(kernel.StartRoot(), 0);
        SGpMan gp;
        ASSERT_EQ(RegisterManager(&gp, 0), 0);
        EXPECT_EQ(g_sets,
                  (std::vector<std::pair<uint32_t, uint32_t>>{{plat::SPI_SETSCREENSAVEACTIVE, 0},
                                                              {plat::SPI_SETPOWEROFFACTIVE, 0}}));
        g_sets.clear();
        kernel.Shutdown();
        EXPECT_EQ(g_sets,
                  (std::vector<std::pair<uint32_t, uint32_t>>{{plat::SPI_SETPOWEROFFACTIVE, 1},
                                                              {plat::SPI_SETSCREENSAVEACTIVE, 1}}));
        EXPECT_EQ(gp.GetMainList(), nullptr);
        EXPECT_EQ(GpGetDrawTarget(), nullptr);
    }
    EXPECT_EQ(GetGpMan(), nullptr);
    plat::SetSystemParametersFn(previous);
}

} // namespace
