// The text window over a recording device: its texture, the record tables and colour
// schemes, the open/close animation, the gradient fade and the textured quad.
#include "Game/Toolkit/TextWindow.h"

#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Vrek/Graphic/GpRecordingFixture.h"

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
        std::memcpy(p.data(), w.GetTexture()->Bits(0), p.size() * 4);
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
        for (const plat::DeviceCall& c : dev.Calls())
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
    ASSERT_NE(w->GetTexture(), nullptr);
    EXPECT_EQ(w->GetTextureWidth(), kW);
    EXPECT_EQ(w->GetTexture()->Format(), plat::D3DFMT_A8R8G8B8);
    EXPECT_EQ(w->GetTexture()->GetLevelCount(), 1u);
    for (uint32_t p : Pixels(*w))
        ASSERT_EQ(p, 0u);
    ASSERT_NE(w->GetImage(), nullptr);
    EXPECT_EQ(w->GetImage()->GetD3DTexture(0), w->GetTexture());
    EXPECT_NE(w->GetImage()->GetTexture(0), nullptr);
    EXPECT_TRUE(w->IsClosed());
    EXPECT_EQ(w->GetBorderProgress(), 1.0f);
    EXPECT_EQ(w->GetOpenProgress(), 0.0f);

    // Without a size, or a device, there is no texture and rendering does nothing.
    for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-3, 5}}) {
        TextWindow none(width, height);
        EXPECT_EQ(none.GetTexture(), nullptr);
        EXPECT_EQ(none.GetImage(), nullptr);
        EXPECT_EQ(none.GetTextureWidth(), 0);
        const TextRecord r[] = {{0, 0, "A", 0}};
        none.RenderText(r, 0);
    }
    GpSetDevice(nullptr);
    TextWindow headless(32, 32);
    EXPECT_EQ(headless.GetTexture(), nullptr);
}

TEST_F(TextWindowTest, FaceNameKeepsAtMost31Bytes) {
    TextWindow w(4, 4);
    const std::string longName(40, 'x');
    w.SetFont(longName.c_str(), 10, 400, 0);
    EXPECT_EQ(std::string(w.GetFaceName()), std::string(31, 'x'));
    w.SetFont(nullptr, 10, 400, 0);
    EXPECT_STREQ(w.GetFaceName(), "");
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
    EXPECT_EQ(w->GetTextColor(), kWindow[0]);
    EXPECT_EQ(w->GetEdgeColor(), kWindow[1]);
    EXPECT_EQ(w->GetShadowColor(), kWindow[2]);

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
    EXPECT_FALSE(w->IsClosed());
    EXPECT_EQ(w->GetOpenProgress(), 0.0f);
    w->Update();
    EXPECT_EQ(w->GetOpenProgress(), 0.5f);
    w->Update();
    EXPECT_EQ(w->GetOpenProgress(), 1.0f);
    EXPECT_EQ(w->GetBorder().GetW(), 100.0f);
    EXPECT_EQ(w->GetShade().GetH(), 80.0f);
    EXPECT_EQ(w->GetFrame().GetW(), 0.0f); // the window's own frame is not animated
    main.Clear();
    w->Entry(5);
    main.Execute();
    EXPECT_EQ(DrawCalls(), 3); // shade, body, border

    // Closing shrinks back to the size the opening started from, drawn until it is done.
    w->Close();
    EXPECT_TRUE(w->IsClosed());
    EXPECT_EQ(w->GetOpenProgress(), 0.0f);
    EXPECT_EQ(w->GetBorderProgress(), 0.0f);
    EXPECT_EQ(w->GetBorder().GetTargetW(), 10.0f);
    EXPECT_EQ(w->GetBorder().GetTargetX(), -50.0f);
    w->Update();
    dev.ClearCalls();
    main.Clear();
    w->Entry(5);
    main.Execute();
    EXPECT_EQ(DrawCalls(), 3);
    w->Update();
    EXPECT_EQ(w->GetBody().GetW(), 10.0f);
    dev.ClearCalls();
    main.Clear();
    w->Entry(5);
    main.Execute();
    EXPECT_EQ(DrawCalls(), 0);

    w->CloseTo(30, 0);
    EXPECT_EQ(w->GetBorder().GetTargetH(), 0.0f);
    w->AnimateFromTo(0, 0, 5, 5, 20, 30, 40, 50, 1);
    EXPECT_FALSE(w->IsClosed());
    w->Update();
    EXPECT_EQ(w->GetShade().GetX(), 20.0f);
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
    EXPECT_EQ(w->GetBody().GetTopColor(), top0); // the progress is read before animating
    for (int i = 2; i <= 5; ++i) {
        w->Update();
        const SVec4& c = w->GetBody().GetTopColor();
        EXPECT_GT(c.z, 0.0f) << i;
        EXPECT_LT(c.z, 1.0f) << i;
    }
    w->Update();
    EXPECT_EQ(w->GetBody().GetTopColor(), top1);
    EXPECT_EQ(w->GetBody().GetBottomColor(), bottom1);
    // The body's vertex colours follow.
    w->BuildGradient();
    w->ApplyGradient();
    const float k = w->GetBody().GetWeight(48);
    EXPECT_EQ(w->GetBody().GetVertexColor(48), SVec4(1 - k, 1 - k, 1, 1));
}

TEST_F(TextWindowTest, TexturedQuadCorners) {
    auto w = Make();
    SGpObj_PrimDTQuad* quad = w->GetTextQuad();
    ASSERT_EQ(quad->AllocStrips(1, 4), 0);
    SetTexturedQuad(quad, -100, -200, 220, 242, 0.25f, 0.5f);
    EXPECT_EQ(quad->GetDrawCount(), 1);
    const auto& v = quad->GetVertices();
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
