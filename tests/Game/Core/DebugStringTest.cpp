#include "Game/Core/DebugString.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Headers/SGpPacket.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Core/DebugStringProbe.h"
#include "tests/Game/Core/GameFixture.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tests/Vrek/Graphic/SGpTextProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DebugString, PrintBeforeInitIsIgnoredAndClearKeepsTheMark) {
    DebugString d;
    EXPECT_EQ(DebugStringProbe(d).GetLineCount(), -1);
    d.Print(0, 0, "x", 1, 1, 1, 1);
    EXPECT_EQ(DebugStringProbe(d).GetLineCount(), -1);
    d.Clear();
    EXPECT_EQ(DebugStringProbe(d).GetLineCount(), -1);
}

// The lines take the debug font, 16 x 16 a glyph.
TEST(DebugString, ThirtyThirdAndLaterLinesOfAFrameAreIgnored) {
    plat::RecordingDevice dev; // the lines' quads live in its buffers
    GpSetDevice(&dev);
    BuildPlayScreenSprites();
    DebugString d;
    d.DispatchEvent(SProc::EVENT_INIT, 0);
    EXPECT_STREQ(d.GetName(), "DebugString");
    EXPECT_EQ(DebugStringProbe(d).GetLineCount(), 0);
    for (int32_t i = 0; i < 40; ++i)
        d.Print(-210, -210 + 20 * i, ("row%" + std::to_string(i)).c_str(), 1, 0, 0, 1);
    EXPECT_EQ(DebugStringProbe(d).GetLineCount(), DebugString::kLines);
    // "row%31" as it stands (not a format): six glyphs from the line's origin.
    const SGpText& last = DebugStringProbe(d).GetLine(31);
    EXPECT_EQ(SGpTextProbe(last).GetFont(), &DebugFont16[1]);
    ASSERT_EQ(SGpTextProbe(last).GetQuads().GetDrawCount(), 6);
    const SGpVertexDT& first =
        SGpObj_PrimIndexedProbe(SGpTextProbe(last).GetQuads()).GetVertices()[0];
    EXPECT_EQ(first.x, -210.0f);
    EXPECT_EQ(first.y, -210.0f + 20 * 31);
    EXPECT_EQ(first.colour, 0xFFFF0000u);
    EXPECT_EQ(SGpObj_PrimIndexedProbe(SGpTextProbe(last).GetQuads()).GetVertices()[4 * 5 + 1].x,
              -210.0f + 16 * 6);
    d.Clear();
    EXPECT_EQ(DebugStringProbe(d).GetLineCount(), 0);
    d.Print(0, 0, std::string(100, 'a').c_str(), 1, 1, 1, 1);
    EXPECT_EQ(SGpTextProbe(DebugStringProbe(d).GetLine(0)).GetQuads().GetDrawCount(),
              DebugString::kMaxChars);
    GpSetDevice(nullptr);
}

// The debug text on the Game's screens layer with a draw list to enter into, drawing its
// font's texture on a recording device.
class DebugStringFrames : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GpResetDeviceCache();
        GpSetDevice(&dev);
        InstallImageResource();
        plat::Texture* t = nullptr;
        ASSERT_EQ(dev.CreateTexture(256, 128, 1, 0, plat::D3DFMT_A8R8G8B8, 1, &t), 0);
        image.AddTexture(t);
        fontTexture = t;
        BuildPlayScreenSprites();
        ImgIf = &image; // the font atlas the debug font is cut from
        ASSERT_EQ(list.Init(6), 0);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
        StartGame();
        game->PostRequest(kRequestResidents, 0, 0, 0, 0);
        Drain();
        debug = GetDebugString();
        ASSERT_EQ(debug->GetParent(), game);
    }
    void TearDown() override {
        GpSetDrawTarget(nullptr);
        ImgIf = nullptr;
        GameFixture::TearDown();
        GpSetDevice(nullptr);
        GpSetImageTextureFn(nullptr);
        GpResetDeviceCache();
    }
    // One frame, after which that frame's draw list is executed (from a fresh device cache,
    // so the font's texture is selected again when anything uses it) and emptied; the
    // triangle counts of the draws from the selection of the font's texture on.
    std::vector<uint32_t> DrawnFrame() {
        Frame();
        GpResetDeviceCache();
        dev.ClearCalls();
        list.Execute();
        list.Clear();
        std::vector<uint32_t> draws;
        bool fontBound = false;
        for (const plat::DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls()) {
            if (c.op == plat::Op::SetTexture && c.a == 0) fontBound = c.object == fontTexture;
            if (c.op == plat::Op::DrawIndexedPrimitive && fontBound) draws.push_back(c.e);
        }
        return draws;
    }
    plat::RecordingDevice dev;
    SRsc_Image_Ex image;
    const void* fontTexture = nullptr;
    SGpPacketList list;
    SGpDrawTarget target{};
    DebugString* debug = nullptr;
};

TEST_F(DebugStringFrames, LinesPrintedInMainShowOnceAtTheNextDraw) {
    debug->Print(-210, -250, "heading", 1, 1, 1, 1); // as a module does in MAIN or END
    debug->Print(-210, -210, "row", 1, 1, 1, 1);
    // DRAW shows them first at their priority, two triangles a glyph; BEGIN forgets them.
    const std::vector<uint32_t> draws = DrawnFrame();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0], 2u * 7);
    EXPECT_EQ(draws[1], 2u * 3);
    EXPECT_EQ(DebugStringProbe(*debug).GetLineCount(), 0);
    EXPECT_TRUE(DrawnFrame().empty());
}

TEST_F(DebugStringFrames, WithTheShowFlagClearedLinesCountButAreNotDrawn) {
    debug->SetShow(0);
    debug->Print(0, 0, "hidden", 1, 1, 1, 1);
    EXPECT_EQ(DebugStringProbe(*debug).GetLineCount(), 1);
    EXPECT_TRUE(DrawnFrame().empty());
}

} // namespace
