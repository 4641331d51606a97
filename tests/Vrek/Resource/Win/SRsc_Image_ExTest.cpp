/*
 * Loads image resources from texture lists onto a recording device, which lets the tests check
 * both the finished textures and the device calls that made them. A test writes a list and its
 * pictures into the temporary data folder, and Load then requests the resource and runs frames
 * until it is loaded or has failed. The tests cover how a list is split into names, how the
 * texture format is chosen, and which trace line a failure leaves. The last one skips lists and
 * hands a texture over directly.
 */
#include "tests/Vrek/Resource/Win/ImageRscFixture.h"

#include "Platform/Gfx/PlatRecordingDevice.h"
#include "tests/Vrek/Resource/Win/SGpObj_TextureProbe.h"
#include "tests/Vrek/Resource/Win/SRsc_Image_ExProbe.h"

namespace {

using plat::Op;

// Puts the recording device in place of a real one. The base TearDown unsets the device before the
// member dev is destroyed, so the global pointer does not outlive it.
class ImageRsc : public imagetest::ImageFixture {
protected:
    void SetUp() override {
        imagetest::ImageFixture::SetUp();
        // Has to be set before a test calls Load, since loading creates its textures on the
        // current device.
        GpSetDevice(&dev);
    }
    plat::RecordingDevice dev;
};

TEST_F(ImageRsc, LoadsAKitListOneImageAFrame) {
    ASSERT_EQ(
        PutPanelList("Module/mode_select", {{64, 32}, {16, 16}, {32, 64}}, {false, false, true}),
        0);
    SRsc_Image_Ex* img = Load("\\Module\\mode_select");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetState(), RSC_LOADED);
    EXPECT_EQ(SRsc_Image_ExProbe(*img).GetPhase(), SRsc_Image_Ex::kPhaseDone);
    // The directory keeps its closing backslash, so that a name from the list can be appended
    // directly.
    EXPECT_EQ(SRsc_Image_ExProbe(*img).GetDirectory(), "\\Module\\");
    ASSERT_EQ(img->GetTextureCount(), 3);
    EXPECT_EQ(img->GetTexture(3), nullptr);
    EXPECT_EQ(SGpObj_TextureProbe(*img->GetTexture(0)).GetIndex(), 0u);
    EXPECT_EQ(SGpObj_TextureProbe(*img->GetTexture(2)).GetImage(), img);
    const uint32_t sizes[3][2] = {{64, 32}, {16, 16}, {32, 64}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(img->GetD3DTexture(i)->Width(0), sizes[i][0]);
        EXPECT_EQ(img->GetD3DTexture(i)->Height(0), sizes[i][1]);
    }
    EXPECT_EQ(img->GetD3DTexture(0)->Format(), plat::D3DFMT_A8R8G8B8); // PNG with alpha
    EXPECT_EQ(img->GetD3DTexture(2)->Format(), plat::D3DFMT_X8R8G8B8); // JPEG
    // A packet selects its texture on stage 0, once.
    dev.ClearCalls();
    img->GetTexture(1)->Draw();
    img->GetTexture(1)->Draw();
    auto sets = dev.CallsOf(Op::SetTexture);
    // Two draws give one call: the second finds the texture already selected on the stage and
    // leaves the device alone.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].object, img->GetD3DTexture(1));

    // Disposing releases the textures and the device cache forgets the resource.
    img->Release();
    Frame(2);
}

TEST_F(ImageRsc, ListScannerRules) {
    // The widths 1, 2, 4 and 8 differ so that the width of a loaded texture tells which file its
    // list entry opened.
    PutPng("s/a.png", 1, 1, 0xFFFF0000, false);
    PutPng("s/b.png", 2, 2, 0xFF00FF00, false);
    PutPng("s/c.png", 4, 4, 0xFF0000FF, false);
    // This file's name contains a space. It is the one opened when the second case reads "b.png
    // c.png" as a single name.
    PutPng("s/b.png c.png", 8, 8, 0xFFFFFFFF, false);
    struct Case {
        const char* list;
        std::vector<uint32_t> widths;
    } cases[] = {
        {"a.png b.png\nc.png", {1, 2, 4}}, // a space ends only the first name
        {"a.png\nb.png c.png\n", {1, 8}},  // later names keep their spaces
        {"\t\r\n a.png\r\n\xA0\xFF"
         "c.png",
         {1, 4}}, // bytes 0x80 and up separate
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "s/l" + std::to_string(n++);
        Put(name + ".tr", c.list);
        // n was already raised when the file name was built, so n - 1 names the same list. A new
        // name for each case gives each its own resource.
        SRsc_Image_Ex* img = Load(("\\" + std::string("s\\l") + std::to_string(n - 1)).c_str());
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->GetState(), RSC_LOADED) << c.list;
        ASSERT_EQ(img->GetTextureCount(), int32_t(c.widths.size())) << c.list;
        for (size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(img->GetD3DTexture(int32_t(i))->Width(0), c.widths[i]) << c.list;
    }
}

TEST_F(ImageRsc, BareNamesAndFixedFormats) {
    // Names are appended to the root as they are: a bare name needs a root ending in '\'.
    io.SetRoot("Data\\Root\\");
    Put("plain.tr", "st1_m30.png\nST1_M30.png\n");
    PutPng("st1_m30.png", 4, 4, 0xFF808080, false);
    // One file serves both names (data paths match ignoring case); the format rule reads
    // the listed name, which is case-sensitive.
    dev.ClearCalls();
    SRsc_Image_Ex* img = Load("plain");
    ASSERT_EQ(img->GetState(), RSC_LOADED);
    // The requested name has no backslash, so there is no directory part and the listed names
    // follow the root directly.
    EXPECT_EQ(SRsc_Image_ExProbe(*img).GetDirectory(), "");
    auto creates = dev.CallsOf(Op::CreateTexture);
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].c, 1u); // one level
    // The format has alpha although the PNG was written without it: for a listed name under the
    // fixed rule, the name decides and not the picture.
    EXPECT_EQ(creates[0].d, plat::D3DFMT_A8R8G8B8);
    // The sizes 4, 2 and 1 make three levels. The capital letters take this entry out of the fixed
    // rule, so the format follows the picture, which has no alpha.
    EXPECT_EQ(creates[1].c, 3u); // the whole chain of a 4x4
    EXPECT_EQ(creates[1].d, plat::D3DFMT_X8R8G8B8);
    EXPECT_TRUE(SRsc_Image_Ex::IsFixedFormatName("st3_006"));
    EXPECT_FALSE(SRsc_Image_Ex::IsFixedFormatName("ST1_M30")); // case-sensitive
    EXPECT_FALSE(SRsc_Image_Ex::IsFixedFormatName("st3_007"));
    // Both the directory and the extension are removed, which leaves the form that
    // IsFixedFormatName compares.
    EXPECT_EQ(SRsc_Image_Ex::BaseName("\\Stage\\st1_m44.png"), "st1_m44");
}

TEST_F(ImageRsc, FailuresTraceTheirLineAndLeaveTheQueue) {
    PutPng("f/ok.png", 2, 2, 0xFFFFFFFF, false);
    Put("f/blank.tr", " \r\n\t  \n");
    Put("f/empty.tr", "");
    Put("f/missing.tr", "ok.png\nnot_there.png\n");
    Put("f/junk.tr", "ok.png\njunk.png\n");
    Put("f/junk.png", "not an image at all");
    // 260 characters are too many for one name. The load ends at the same trace line as a list
    // with no name in it.
    Put("f/long.tr", std::string(256, 'x') + ".png");
    // Six letters plus the padding fill the buffer size exactly, which is one byte too many; the
    // next list is one byte shorter and loads.
    Put("f/huge.tr", "ok.png" + std::string(SRsc_Image_Ex::kListBufferSize - 6, ' '));
    Put("f/fits.tr", "ok.png" + std::string(SRsc_Image_Ex::kListBufferSize - 7, ' '));
    struct Case {
        const char* name;
        const char* line;
        // Textures made before the failure remain counted: where ok.png comes first and the second
        // entry fails, the count is 1.
        int32_t textures;
    } cases[] = {
        {"\\f\\blank", "(111)", 0},   {"\\f\\empty", "(86)", 0}, {"\\f\\nolist", "(86)", 0},
        {"\\f\\missing", "(129)", 1}, {"\\f\\junk", "(175)", 1}, {"\\f\\long", "(111)", 0},
        {"\\f\\huge", "(86)", 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a trace line found below cannot come from an earlier one.
        iotest::Log().clear();
        SRsc_Image_Ex* img = Load(c.name);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->GetState(), RSC_FAILED) << c.name;
        EXPECT_EQ(SRsc_Image_ExProbe(*img).GetPhase(), SRsc_Image_Ex::kPhaseFailed) << c.name;
        EXPECT_EQ(img->GetTextureCount(), c.textures) << c.name;
        EXPECT_TRUE(Logged(std::string("Vrek/Resource/Win/SRsc_Image_Ex") + c.line)) << c.name;
        EXPECT_TRUE(Logged("resource open error")) << c.name;
        // A picture that does not decode is named on a line of its own.
        if (std::string(c.line) == "(175)") {
            EXPECT_TRUE(Logged("(175) : picture cannot be decoded : \\f\\junk.png\n"));
        }
    }
    // A failed load must leave the queue too, or waiting for all resources would not end.
    EXPECT_EQ(rsc.PendingCount(), 0);
    // A list of exactly 65535 bytes still fits its buffer.
    SRsc_Image_Ex* fits = Load("\\f\\fits");
    EXPECT_EQ(fits->GetState(), RSC_LOADED);
    EXPECT_EQ(fits->GetTextureCount(), 1);
}

TEST_F(ImageRsc, AddTextureMakesALoadedResource) {
    // Made on the stack without the manager. It goes out of scope before TearDown, while dev is
    // still the current device.
    SRsc_Image_Ex own;
    plat::Texture* t = nullptr;
    ASSERT_EQ(dev.CreateTexture(8, 8, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &t), 0);
    // No request and no frame is needed: adding a texture takes the resource straight to the
    // loaded state, with packet 0 pointing at it.
    own.AddTexture(t);
    EXPECT_EQ(own.GetState(), RSC_LOADED);
    EXPECT_EQ(own.GetTextureCount(), 1);
    EXPECT_EQ(own.GetD3DTexture(0), t);
    EXPECT_EQ(SGpObj_TextureProbe(*own.GetTexture(0)).GetIndex(), 0u);
}

} // namespace
