// A stand-in talk scene drawn by the OpenGL device: the face slid in from the left, the
// open window with its name plate and the first page over it, kept as a PNG beside the
// test program; the window's pieces meet without a seam.
#include "Platform/App/PlatPng.h"
#include "Platform/Gfx/PlatD3D.h"
#include "Platform/Gfx/PlatGlDevice.h"
#include "tests/Game/Talk/EventManProbe.h"
#include "tests/Game/Talk/TalkFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/StandInTalk.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace plat;

namespace {

class TalkPicture : public talktest::TalkFixture {
protected:
    // The device lives until the program ends, so the driver's own allocations stay
    // attributed to it.
    static void SetUpTestSuite() {
        if (gl) return;
        std::string error;
        gl = CreateGlDevice(480, 640, true, &error).release();
        if (!gl) skipReason = error;
    }
    Device* ChosenDevice() override { return gl; }
    void SetUp() override {
        if (!gl) GTEST_SKIP() << "no GL device: " << skipReason;
        D3DPRESENT_PARAMETERS pp{};
        gl->Reset(&pp);
        gl->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        gl->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        gl->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        // A texel's alpha counts, as on the game's device: the window's pieces are
        // translucent and the page's shadow is its letters' shape.
        gl->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        TalkFixture::SetUp();
    }
    void Render() {
        DrawFrame();
        gl->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
        gl->BeginScene();
        list.Execute();
        gl->EndScene();
        ASSERT_TRUE(gl->ReadBackBuffer(&pixels));
    }
    // Play-field point (x, y) is pixel (x + 240, y + 320).
    uint32_t At(int32_t x, int32_t y) const { return pixels.at(size_t(y + 320) * 480 + (x + 240)); }
    static bool Dark(uint32_t c) {
        return ((c >> 16) & 0xFF) < 16 && ((c >> 8) & 0xFF) < 16 && (c & 0xFF) < 16;
    }

    static Device* gl;
    static std::string skipReason;
    std::vector<uint32_t> pixels;
};
Device* TalkPicture::gl = nullptr;
std::string TalkPicture::skipReason;

TEST_F(TalkPicture, AStandInSceneShowsItsFaceWindowAndPage) {
    const std::string data = dir.Path() + "/Data";
    ASSERT_EQ(WriteStandInTalkScripts(data), 0);
    ASSERT_EQ(WriteStandInTextureList(data, "common/k3_eventdemo", {{512, 256, false}}), 0);
    SRsc* common = rsc.Create(0, kRscTagImage, "\\common\\k3_eventdemo", 0, 0, 0, 0);
    ASSERT_NE(common, nullptr);
    for (int32_t i = 0; i < 20 && common->GetState() != RSC_LOADED; ++i)
        Frame();
    ASSERT_EQ(common->GetState(), RSC_LOADED);

    Play(0, 0);
    Render();
    const int32_t probes[][2] = {{0, -100}, {-225, 250}, {100, 300}};
    for (const auto& p : probes)
        EXPECT_TRUE(Dark(At(p[0], p[1]))) << "the empty field at " << p[0] << "," << p[1];

    StartShown(kTalkOpening);
    ASSERT_EQ(EventManProbe(talk()).GetTalkImage(), common);
    for (int32_t i = 0; i < 40; ++i)
        Frame();
    ASSERT_EQ(EventManProbe(talk()).GetWindowState(), 2);
    ASSERT_EQ(EventManProbe(talk()).GetFaceState(0), 2);
    ASSERT_EQ(EventManProbe(talk()).GetPage(), 1);
    ASSERT_EQ(
        EventManProbe(talk()).GetFace(EventManProbe(talk()).GetCurrentFace()).image->GetState(),
        RSC_LOADED);
    Render();
    EXPECT_TRUE(WritePng(testhost::BesideTestProgram("TalkScenePicture.png"), 480, 640, pixels));
    // The face at rest spans x -240..272 and y -319..193: the kit's figure, in its
    // picture's left 205 texels, stands at its left end. The window's left end shows
    // beside the page, whose first line is written over the window from y 208.
    EXPECT_FALSE(Dark(At(-138, -100))) << "face";
    EXPECT_FALSE(Dark(At(-225, 250))) << "window";
    int32_t lit = 0;
    for (int32_t y = 222; y < 246; ++y)
        for (int32_t x = -200; x < 280; ++x)
            lit += (At(x, y) & 0xFF) > 220 && ((At(x, y) >> 8) & 0xFF) > 220;
    EXPECT_GT(lit, 200) << "page";
    EXPECT_TRUE(Dark(At(0, -320))) << "above the face";
    EXPECT_TRUE(Dark(At(230, 200))) << "right of the window, above the page";
    // Under the name plate and above the first line the open window is its even fill from
    // the left end's rim to the right end's, where the stretched middle meets each end.
    for (int32_t y = 216; y < 221; ++y) {
        const uint32_t fill = At(0, y);
        for (int32_t x = -228; x < 216; ++x)
            for (int32_t shift : {0, 8, 16})
                ASSERT_NEAR(int32_t(At(x, y) >> shift & 0xFF), int32_t(fill >> shift & 0xFF), 3)
                    << "window fill at " << x << "," << y;
    }
}

} // namespace
