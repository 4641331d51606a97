// The text window over a recording device: its texture, the record tables and colour
// schemes, the open/close animation, the gradient fade and the textured quad.
#include "Game/Toolkit/TextWindow.h"
#include "tests/Game/Toolkit/TextWindowProbe.h"
#include "tests/Game/Toolkit/WindowFrameProbe.h"
#include "tests/Game/Toolkit/WindowGradientProbe.h"

#include "Game/Toolkit/CursorFrame.h"
#include "Game/Toolkit/WindowLayout.h"
#include "tests/Host/GlScreen.h"

#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Platform/Gfx/RecordingDeviceProbe.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <cstring>
#include <vector>

namespace {

const char kFace[] = "ＭＳ Ｐ明朝";
constexpr int32_t kW = 160, kH = 64, kFontHeight = 24;

struct TextWindowTest : GpRecording {
    void SetUp() override {
        GpRecording::SetUp();
        main.Init(6);
        main.Clear();
        target = {&main, &main, 0};
        GpSetDrawTarget(&target);
    }
    void TearDown() override {
        GpSetDrawTarget(nullptr);
        GpRecording::TearDown();
    }
    // A window set up as the menus set theirs.
    std::unique_ptr<TextWindow> Make() {
        auto w = std::make_unique<TextWindow>(kW, kH);
        w->SetTextColors(0xFFFFFFFFu, 0xFF2040C0u, 0xFF000000u);
        w->SetTextShadowOffset(2, 2);
        w->SetFont(kFace, kFontHeight, 400, 1);
        return w;
    }
    static std::vector<uint32_t> Pixels(const TextWindow& w) {
        std::vector<uint32_t> p(size_t(kW) * kH);
        std::memcpy(p.data(), TextWindowProbe(w).GetTexture()->Bits(0), p.size() * 4);
        return p;
    }
    // What the rasteriser draws for the same lines directly, in the given colours.
    struct Line {
        const char* text;
        int32_t x, y;
        uint32_t colors[3];
    };
    static std::vector<uint32_t> Expected(const std::vector<Line>& lines, int32_t style) {
        std::vector<uint32_t> p(size_t(kW) * kH, 0);
        GlyphStyle s;
        s.SetTarget(kW, kH, p.data());
        s.SetShadowOffset(2, 2);
        plat::HDC dc = plat::GetDC(nullptr);
        plat::HGDIOBJ prev = s.SelectFont(dc, kFontHeight, kFace, 1, 400);
        for (const Line& l : lines) {
            s.SetTextColor(l.colors[0]);
            s.SetEdgeColor(l.colors[1]);
            s.SetShadowColor(l.colors[2]);
            s.GlyphRaster(dc, l.text, l.x, l.y, style);
        }
        s.RestoreFont(dc, prev);
        plat::ReleaseDC(nullptr, dc);
        return p;
    }
    static int32_t Measure(const char* text) {
        std::vector<uint32_t> p(1);
        GlyphStyle s;
        s.SetTarget(1, 1, p.data());
        plat::HDC dc = plat::GetDC(nullptr);
        plat::HGDIOBJ prev = s.SelectFont(dc, kFontHeight, kFace, 1, 400);
        const int32_t w = s.MeasureString(dc, text);
        s.RestoreFont(dc, prev);
        plat::ReleaseDC(nullptr, dc);
        return w;
    }
    int32_t DrawCalls() const {
        int32_t n = 0;
        for (const plat::DeviceCall& c : plat::RecordingDeviceProbe(dev).Calls())
            n += c.op == plat::Op::DrawIndexedPrimitive;
        return n;
    }
    SGpPacketList main;
    SGpDrawTarget target;
};

constexpr uint32_t kWindow[3] = {0xFFFFFFFFu, 0xFF2040C0u, 0xFF000000u};

} // namespace

TEST_F(TextWindowTest, ConstructionMakesAClearedTextureOwnedByAnImage) {
    auto w = Make();
    ASSERT_NE(TextWindowProbe(*w).GetTexture(), nullptr);
    EXPECT_EQ(TextWindowProbe(*w).GetTextureWidth(), kW);
    EXPECT_EQ(TextWindowProbe(*w).GetTexture()->Format(), plat::D3DFMT_A8R8G8B8);
    EXPECT_EQ(TextWindowProbe(*w).GetTexture()->GetLevelCount(), 1u);
    for (uint32_t p : Pixels(*w))
        ASSERT_EQ(p, 0u);
    ASSERT_NE(w->GetImage(), nullptr);
    EXPECT_EQ(w->GetImage()->GetD3DTexture(0), TextWindowProbe(*w).GetTexture());
    EXPECT_NE(w->GetImage()->GetTexture(0), nullptr);
    EXPECT_TRUE(TextWindowProbe(*w).IsClosed());
    EXPECT_EQ(w->GetBorderProgress(), 1.0f);
    EXPECT_EQ(w->GetOpenProgress(), 0.0f);

    // Without a size, or a device, there is no texture and rendering does nothing.
    for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-3, 5}}) {
        TextWindow none(width, height);
        EXPECT_EQ(TextWindowProbe(none).GetTexture(), nullptr);
        EXPECT_EQ(none.GetImage(), nullptr);
        EXPECT_EQ(TextWindowProbe(none).GetTextureWidth(), 0);
        const TextRecord r[] = {{0, 0, "A", 0}};
        none.RenderText(r, 0);
    }
    GpSetDevice(nullptr);
    TextWindow headless(32, 32);
    EXPECT_EQ(TextWindowProbe(headless).GetTexture(), nullptr);
}

// A window with a size counts as shown once made, texture or not, so closed it draws
// nothing; one without a size never got that far and draws its closed parts.
TEST_F(TextWindowTest, ASizedWindowWithoutItsTextureStartsShown) {
    TextWindow tooTall(16, 9000); // taller than any texture the device makes
    TextWindow unsized(0, 10);
    EXPECT_EQ(TextWindowProbe(tooTall).GetTexture(), nullptr);
    EXPECT_EQ(tooTall.GetBorderProgress(), 1.0f);
    EXPECT_EQ(unsized.GetBorderProgress(), 0.0f);
    for (auto [window, draws] : {std::pair{&tooTall, 0}, {&unsized, 3}}) {
        window->Update();
        dev.ClearCalls();
        main.Clear();
        window->Entry(5);
        main.Execute();
        EXPECT_EQ(DrawCalls(), draws);
    }
    GpSetDevice(nullptr);
    EXPECT_EQ(TextWindow(32, 32).GetBorderProgress(), 1.0f);
}

TEST_F(TextWindowTest, FaceNameKeepsAtMost31Bytes) {
    TextWindow w(4, 4);
    const std::string longName(40, 'x');
    w.SetFont(longName.c_str(), 10, 400, 0);
    EXPECT_EQ(std::string(TextWindowProbe(w).GetFaceName()), std::string(31, 'x'));
    w.SetFont(nullptr, 10, 400, 0);
    EXPECT_STREQ(TextWindowProbe(w).GetFaceName(), "");
}

TEST_F(TextWindowTest, RecordTablesAlignAndStop) {
    auto w = Make();
    const int32_t width = Measure("AB");
    // Left, right-aligned (x is the end), skipped (alignment 3, the table goes on),
    // centred (by the width halved), then a record after the end of the table.
    const TextRecord records[] = {
        {4, 2, "AB", TextRecord::kAlignLeft | TextRecord::kMore},
        {150, 2, "AB", TextRecord::kAlignRight | TextRecord::kMore},
        {40, 20, "ZZ", TextRecord::kAlignNone | TextRecord::kMore},
        {80, 30, "AB", TextRecord::kAlignCentre},
        {4, 40, "never", TextRecord::kAlignLeft},
    };
    w->RenderText(records, GlyphStyle::kEdged);
    const auto expected =
        Expected({{"AB", 4, 2, {kWindow[0], kWindow[1], kWindow[2]}},
                  {"AB", 150 - width, 2, {kWindow[0], kWindow[1], kWindow[2]}},
                  {"AB", 80 - width / 2, 30, {kWindow[0], kWindow[1], kWindow[2]}}},
                 GlyphStyle::kEdged);
    EXPECT_EQ(Pixels(*w), expected);
    int32_t ink = 0;
    for (uint32_t p : expected)
        ink += (p >> 24) != 0;
    EXPECT_GT(ink, 100);

    // A first record without the follow bit renders exactly one line.
    const TextRecord one[] = {{4, 2, "AB", 0}, {4, 30, "AB", 0}};
    w->RenderText(one, 0);
    EXPECT_EQ(Pixels(*w), Expected({{"AB", 4, 2, {kWindow[0], kWindow[1], kWindow[2]}}}, 0));
}

TEST_F(TextWindowTest, SchemesColourTheirLineAndGiveTheWindowsColoursBack) {
    auto w = Make();
    const TextRecord records[] = {
        {2, 2, "AB", TextRecord::kSchemeCyan | TextRecord::kMore},
        {2, 22, "AB", TextRecord::kMore},
        {60, 2, "AB", TextRecord::kSchemeHalf | TextRecord::kMore},
        {60, 22, "AB", TextRecord::kSchemeRose | TextRecord::kMore},
        {110, 2, "AB", TextRecord::kSchemeYellow | TextRecord::kMore},
        {110, 22, "AB", 0x70}, // an undefined scheme: the window's colours
    };
    w->RenderText(records, GlyphStyle::kThick | GlyphStyle::kShadow);
    const auto expected = Expected({{"AB", 2, 2, {0xFF80FFFFu, 0xFF204040u, kWindow[2]}},
                                    {"AB", 2, 22, {kWindow[0], kWindow[1], kWindow[2]}},
                                    {"AB", 60, 2, {0x7F7F7F7Fu, 0x7F102060u, 0x7F000000u}},
                                    {"AB", 60, 22, {0xFFFFA0A0u, 0xFF8A0030u, kWindow[2]}},
                                    {"AB", 110, 2, {0xFFFFFF80u, 0xFF404020u, kWindow[2]}},
                                    {"AB", 110, 22, {kWindow[0], kWindow[1], kWindow[2]}}},
                                   GlyphStyle::kThick | GlyphStyle::kShadow);
    EXPECT_EQ(Pixels(*w), expected);
    EXPECT_EQ(TextWindowProbe(*w).GetTextColor(), kWindow[0]);
    EXPECT_EQ(TextWindowProbe(*w).GetEdgeColor(), kWindow[1]);
    EXPECT_EQ(TextWindowProbe(*w).GetShadowColor(), kWindow[2]);

    uint32_t out[3];
    TextWindow::SchemeColors(0x10, kWindow, out);
    EXPECT_EQ(out[1], 0x7F102060u);
    TextWindow::SchemeColors(0xF0, kWindow, out);
    EXPECT_EQ(out[0], kWindow[0]);
}

TEST_F(TextWindowTest, EachPassStartsFromATransparentTexture) {
    auto w = Make();
    const TextRecord first[] = {{2, 2, "\x93\xfa\x96\x7b", 0}};
    const TextRecord second[] = {{90, 30, "xy", 0}};
    w->RenderText(first, 0);
    w->RenderText(second, 0);
    EXPECT_EQ(Pixels(*w), Expected({{"xy", 90, 30, {kWindow[0], kWindow[1], kWindow[2]}}}, 0));
}

TEST_F(TextWindowTest, OpenCloseAndEntry) {
    auto w = Make();
    w->SetPos(-50, -40);
    w->Update();
    w->Entry(5); // closed and finished: nothing
    main.Execute();
    EXPECT_EQ(DrawCalls(), 0);

    w->OpenFrom(10, 10, 100, 80, 0.5f);
    EXPECT_FALSE(TextWindowProbe(*w).IsClosed());
    EXPECT_EQ(w->GetOpenProgress(), 0.0f);
    w->Update();
    EXPECT_EQ(w->GetOpenProgress(), 0.5f);
    w->Update();
    EXPECT_EQ(w->GetOpenProgress(), 1.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetBorder()).GetW(), 100.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetShade()).GetH(), 80.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetFrame()).GetW(),
              0.0f); // the window's own frame is not animated
    main.Clear();
    w->Entry(5);
    main.Execute();
    EXPECT_EQ(DrawCalls(), 3); // shade, body, border

    // Closing shrinks back to the size the opening started from, drawn until it is done.
    w->Close();
    EXPECT_TRUE(TextWindowProbe(*w).IsClosed());
    EXPECT_EQ(w->GetOpenProgress(), 0.0f);
    EXPECT_EQ(w->GetBorderProgress(), 0.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetBorder()).GetTargetW(), 10.0f);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetBorder()).GetTargetX(), -50.0f);
    w->Update();
    dev.ClearCalls();
    main.Clear();
    w->Entry(5);
    main.Execute();
    EXPECT_EQ(DrawCalls(), 3);
    w->Update();
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetBody()).GetW(), 10.0f);
    dev.ClearCalls();
    main.Clear();
    w->Entry(5);
    main.Execute();
    EXPECT_EQ(DrawCalls(), 0);

    w->CloseTo(30, 0);
    EXPECT_EQ(WindowFrameProbe(TextWindowProbe(*w).GetBorder()).GetTargetH(), 0.0f);
    w->AnimateFromTo(0, 0, 5, 5, 20, 30, 40, 50, 1);
    EXPECT_FALSE(TextWindowProbe(*w).IsClosed());
    w->Update();
    EXPECT_EQ(TextWindowProbe(*w).GetShade().GetX(), 20.0f);
}

TEST_F(TextWindowTest, GradientFadeRunsOnTheBodysClock) {
    auto w = Make();
    const SVec4 top0(1, 0, 0, 1), bottom0(0, 1, 0, 1), top1(0, 0, 1, 1), bottom1(1, 1, 1, 1);
    w->SetGradientColors(&top0, &bottom0);
    w->SetPos(0, 0);
    w->OpenFrom(10, 10, 100, 100, 1);
    w->Update();
    w->FadeGradientTo(&top1, &bottom1);
    w->AnimateTo(0, 0, 120, 90, 0.2f);
    w->Update();
    EXPECT_EQ(TextWindowProbe(*w).GetBody().GetTopColor(),
              top0); // the progress is read before animating
    for (int i = 2; i <= 5; ++i) {
        w->Update();
        const SVec4& c = TextWindowProbe(*w).GetBody().GetTopColor();
        EXPECT_GT(c.z, 0.0f) << i;
        EXPECT_LT(c.z, 1.0f) << i;
    }
    w->Update();
    EXPECT_EQ(TextWindowProbe(*w).GetBody().GetTopColor(), top1);
    EXPECT_EQ(TextWindowProbe(*w).GetBody().GetBottomColor(), bottom1);
    // The body's vertex colours follow.
    w->BuildGradient();
    w->ApplyGradient();
    const float k = WindowGradientProbe(TextWindowProbe(*w).GetBody()).GetWeight(48);
    EXPECT_EQ(WindowGradientProbe(TextWindowProbe(*w).GetBody()).GetVertexColor(48),
              SVec4(1 - k, 1 - k, 1, 1));
}

TEST_F(TextWindowTest, TexturedQuadCorners) {
    auto w = Make();
    SGpObj_PrimDTQuad* quad = w->GetTextQuad();
    ASSERT_EQ(quad->AllocStrips(1, 4), 0);
    SetTexturedQuad(quad, -100, -200, 220, 242, 0.25f, 0.5f);
    EXPECT_EQ(quad->GetDrawCount(), 1);
    const auto& v = SGpObj_PrimIndexedProbe(*quad).GetVertices();
    const float expected[4][4] = {
        {-100, -200, 0, 0}, {120, -200, 0.25f, 0}, {-100, 42, 0, 0.5f}, {120, 42, 0.25f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].colour, 0xFFFFFFFFu);
    }
}

// A text window with Japanese and Latin lines, opened by its layout, drawn by the OpenGL
// device with its cursor; the frame is kept as TextWindowPicture.png in the test's folder.
namespace {

constexpr uint32_t kScreenW = 480, kScreenH = 640;

struct Rgb {
    int r, g, b;
};

class TextWindowPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // Kept to the end of the program: unloading the GL driver makes its own
        // allocations unnameable to the leak checker.
        device = testhost::SharedGlDevice(kScreenW, kScreenH, &error);
        if (!device) skipReason = error;
    }
    void SetUp() override {
        if (!device) GTEST_SKIP() << "no GL device: " << skipReason;
        GpResetDeviceCache();
        GpSetDevice(device);
        InstallImageResource();
        // 2D units as the menus use them: origin at the centre, y down, one unit a pixel.
        const plat::D3DMATRIX id = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        const plat::D3DMATRIX screen = {{{2.0f / kScreenW, 0, 0, 0},
                                         {0, -2.0f / kScreenH, 0, 0},
                                         {0, 0, 0, 0},
                                         {0, 0, 0.5f, 1}}};
        device->SetTransform(plat::D3DTS_WORLD, &id);
        device->SetTransform(plat::D3DTS_VIEW, &id);
        device->SetTransform(plat::D3DTS_PROJECTION, &screen);
        device->SetRenderState(plat::D3DRS_ZENABLE, 0);
        device->SetRenderState(plat::D3DRS_LIGHTING, 0);
        device->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
        device->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_DIFFUSE);
        device->SetTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_TEXTURE);
        device->SetTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_TEXTURE);
        device->SetTextureStageState(1, plat::D3DTSS_COLOROP, plat::D3DTOP_DISABLE);
        GpSetBlendMode(kGpBlendAlpha, 0);
        list.Init(6);
        list.Clear();
        target = {&list, &list, 0};
        GpSetDrawTarget(&target);
    }
    void TearDown() override {
        GpSetDrawTarget(nullptr);
        GpSetDevice(nullptr);
        GpSetImageTextureFn(nullptr);
        GpResetDeviceCache();
    }
    // Enters what an owner enters each frame, draws it over grey and reads it back.
    std::vector<uint32_t> Frame(TextWindow& window, CursorFrame& cursor) {
        list.Clear();
        window.Entry(10);
        if (window.GetOpenProgress() >= 1) {
            window.GetImage()->GetTexture(0)->EntryPrio(10);
            window.GetTextQuad()->EntryPrio(10);
        }
        cursor.Entry(10);
        device->Clear(0, nullptr, plat::D3DCLEAR_TARGET, 0xFF808080u, 1.0f, 0);
        device->BeginScene();
        list.Execute();
        device->EndScene();
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(device->ReadBackBuffer(&pixels));
        return pixels;
    }
    static Rgb At(const std::vector<uint32_t>& p, float x, float y) {
        const uint32_t c = p[size_t(y + kScreenH / 2) * kScreenW + size_t(x + kScreenW / 2)];
        return Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }

    static plat::Device* device;
    static std::string skipReason;
    SGpPacketList list;
    SGpDrawTarget target;
};
plat::Device* TextWindowPicture::device = nullptr;
std::string TextWindowPicture::skipReason;

} // namespace

TEST_F(TextWindowPicture, OpensWithItsPartsAndShowsTheTextInsideTheFrame) {
    const WindowLayout layout(-120, -218, 240, 260, 0.15f, 20, 18, 2, 57, 200, 26, 0);
    TextWindow window(480, 480);
    ASSERT_NE(TextWindowProbe(window).GetTexture(), nullptr);
    const SVec4 core(1, 0.9f, 0.5f, 1), glow(1, 0.5f, 0, 1);
    window.SetBorderColors(&core, &glow);
    window.SetShadeOffset(8, 8);
    window.SetTextColors(0xFFFFFFFFu, 0xFF000080u, 0xFF000000u);
    window.SetTextShadowOffset(3, 3);
    window.SetFont("ＭＳ Ｐ明朝", 28, 700, 1);
    ASSERT_EQ(window.GetTextQuad()->AllocStrips(1, 4), 0);
    CursorFrame cursor;
    cursor.SetColorsRGBA(0xFF00FF00u, 0xFF80FF00u); // red in the low byte: green lines
    cursor.SetRadius(6);
    const TextRecord records[] = {
        {10, 8, "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x81\x83\x6a\x83\x85\x81\x5b",
         TextRecord::kMore},                       // a Japanese line
        {10, 60, "START GAME", TextRecord::kMore}, // a Latin one
        {110, 112, "OPTION", TextRecord::kAlignCentre},
    };
    layout.Open(&window, &cursor, records, GlyphStyle::kEdged | GlyphStyle::kShadow);
    layout.PlaceCursor(&cursor, 0, 52, 1);
    cursor.SnapTrail();

    // Two frames in, the window is still growing: its full-size corner is background.
    for (int i = 0; i < 2; ++i) {
        window.Update();
        cursor.Update();
    }
    EXPECT_LT(window.GetOpenProgress(), 1.0f);
    const auto growing = Frame(window, cursor);
    const Rgb early = At(growing, 105, -205);
    EXPECT_EQ(early.r, 0x80);
    EXPECT_EQ(early.b, 0x80);
    // The seventh update completes the opening at 0.15 a frame.
    for (int i = 0; i < 5; ++i) {
        window.Update();
        cursor.Update();
    }
    ASSERT_EQ(window.GetOpenProgress(), 1.0f);
    const auto open = Frame(window, cursor);
    EXPECT_TRUE((testhost::Picture{kScreenW, kScreenH, open}).Keep("TextWindowPicture.png"));

    // White text inside the picture's rectangle, and nowhere else.
    int inside = 0, outside = 0;
    for (int y = -320; y < 320; ++y) {
        for (int x = -240; x < 240; ++x) {
            const Rgb c = At(open, float(x), float(y));
            if (c.r < 230 || c.g < 230 || c.b < 230) continue;
            if (x >= -100 && x < 120 && y >= -200 && y < 42) {
                ++inside;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
    // The Japanese line and the Latin line both left ink in their rows.
    auto rowInk = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = -100; x < 120; ++x) {
                const Rgb c = At(open, float(x), float(y));
                n += c.r > 230 && c.g > 230 && c.b > 230;
            }
        return n;
    };
    EXPECT_GT(rowInk(-200 + 8, -200 + 44), 100);
    EXPECT_GT(rowInk(-200 + 60, -200 + 96), 100);
    // The body's gradient: brighter and bluer towards the top-right.
    const Rgb topRight = At(open, 105, -205), bottomLeft = At(open, -105, 30);
    EXPECT_NEAR(topRight.b, 169, 12);
    EXPECT_NEAR(bottomLeft.b, 102, 12);
    EXPECT_GT(topRight.g, bottomLeft.g + 40);
    // The shade below and right of the window, dark against the grey.
    const Rgb shade = At(open, 125, 47);
    EXPECT_LT(shade.r, 40);
    EXPECT_LT(shade.g, 40);
    // The border's line at the window's left edge: its core colour.
    const Rgb edge = At(open, -120, -100);
    EXPECT_GT(edge.r, 200);
    EXPECT_LT(edge.b, edge.r - 60);
    // The cursor's trail outlines the selected row in green.
    const Rgb cursorLine = At(open, -98, -78);
    EXPECT_GT(cursorLine.g, cursorLine.r + 30);
    EXPECT_GT(cursorLine.g, cursorLine.b + 30);
}
