// The seven sprite fonts drawn by the OpenGL device from the data kit's font images, each
// with the settings its users give it: every glyph's quad shows the letter of its own ink
// box, there is ink in every quad and none between them. Kept as a PNG beside the test
// program.
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Effect/SpriteFonts.h"
#include "Game/Toolkit/TextLabel.h"
#include "tests/Game/hga/GlPictureFixture.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInPlayStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using testhost::Blue;
using testhost::Green;
using testhost::Picture;
using testhost::Red;

namespace {

constexpr uint32_t kW = 480, kH = 640;

bool Ink(uint32_t c) {
    return std::max({Red(c), Green(c), Blue(c)}) > 60;
}

// One font image of the kit, loaded into its handle slot.
struct KitFontImage {
    SRsc** slot;
    const char* list;
    uint32_t w, h;
};
const KitFontImage kImages[] = {
    {&ImgFont16, "common/k3_font16", 128, 128},
    {&ImgName30, "common/k3_name30", 256, 256},
    {&ImgFont30W, "common/font_30_w", 256, 256},
    {&ImgNum30b, "common/k3_num30b", 256, 32},
};

class SpriteFontsPicture : public animtest::GlPictureFixture {
protected:
    SpriteFontsPicture() : GlPictureFixture(kW, kH) {}

    void SetUp() override {
        GlPictureFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const KitFontImage& k : kImages) {
            m_pictures.push_back(StandInPlayPicture(k.list, 0, k.w, k.h));
            ASSERT_EQ(WriteTextureListImages(m_dir.Path() + "/Data", k.list, {m_pictures.back()}),
                      0);
            std::string name = "\\" + std::string(k.list);
            std::replace(name.begin(), name.end(), '/', '\\');
            *k.slot = Load(kRscTagImage, name.c_str());
            ASSERT_EQ((*k.slot)->GetState(), RSC_LOADED) << k.list;
        }
        BuildSpriteFonts();
    }
    void TearDown() override {
        for (const KitFontImage& k : kImages)
            *k.slot = nullptr;
        GlPictureFixture::TearDown();
    }
    // The kit's picture a glyph is cut from.
    const plat::Image& PictureOf(const SGpCell& g) const {
        for (size_t i = 0; i < std::size(kImages); ++i)
            if (g.texture.slot == kImages[i].slot) return m_pictures[i];
        return m_pictures[0];
    }

    std::vector<plat::Image> m_pictures;
};

// A drawn glyph: its quad in screen units and the cell it shows.
struct Quad {
    float x0, y0, x1, y1;
    const SGpCell* cell;
};

TEST_F(SpriteFontsPicture, EveryFontPrintsItsLettersWhereTheLabelPutsThem) {
    // Each font's lines, one label a line from (x, y) down in steps of `step`.
    struct Block {
        const SpriteFont* font;
        int32_t glyphs;
        float x, y, step, advance, lineHeight;
        int32_t align;
        uint8_t fixedPitch;
        float extraSpacing;
        std::vector<const char*> lines;
    };
    const std::vector<const char*> kLines = {"SCORE 0123456789", "HI-SCORE", "(C):.,-&/!",
                                             "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    const Block blocks[] = {
        {&SpriteFontSmall, 46, 0, -312, 18, 8, 12, TextLabel::kAlignCenter, 0, 0, kLines},
        {&SpriteFontSmallSp, 47, 0, -236, 18, -2, 14, TextLabel::kAlignCenterGap, 0, 0, kLines},
        {&SpriteFontSmallTight, 47, -200, -162, 18, 8, 16, TextLabel::kAlignLeft, 0, 0, kLines},
        {&SpriteFontDigits, 11, 40, -140, 16, 12, 16, TextLabel::kAlignLeft, 1, 0, {"0123456789."}},
        {&SpriteFontLarge, 48, -224, -70, 26, 18, 24, TextLabel::kAlignLeft, 1, 0, kLines},
        {&SpriteFontLargeTight, 48, -220, 26, 26, 8, 22, TextLabel::kAlignLeft, 0, -2, kLines},
        {&SpriteFontLargeWhite, 48, -220, 136, 32, 16, 32, TextLabel::kAlignLeft, 0, 0, kLines},
    };
    std::vector<std::unique_ptr<TextLabel>> labels;
    std::vector<Quad> quads;
    for (const Block& b : blocks)
        for (size_t line = 0; line < b.lines.size(); ++line) {
            auto l = std::make_unique<TextLabel>();
            l->Setup(*b.font, 64, b.advance, b.lineHeight, b.align, b.fixedPitch);
            l->SetSpacing(b.extraSpacing);
            l->SetPos(b.x, b.y + b.step * float(line));
            l->Printf("%s", b.lines[line]);
            l->Build();
            const auto& v = SGpObj_PrimIndexedProbe(*l).GetVertices();
            for (int32_t q = 0; q < l->GetDrawCount(); ++q) {
                const SGpVertexDT &a = v[size_t(4 * q)], &z = v[size_t(4 * q + 3)];
                const SGpCell* cell = nullptr;
                for (int32_t i = 0; i < b.glyphs && !cell; ++i) {
                    const SVec2* uv = b.font->glyphs[i].uv;
                    if (uv[0].x == a.u && uv[0].y == a.v && uv[3].x == z.u && uv[3].y == z.v)
                        cell = &b.font->glyphs[i];
                }
                ASSERT_NE(cell, nullptr);
                quads.push_back({a.x, a.y, z.x, z.y, cell});
            }
            l->Entry(10);
            labels.push_back(std::move(l));
        }
    Picture pic;
    ASSERT_TRUE(testhost::RenderList(m_device, m_list, 0xFF000000u, &pic));
    EXPECT_TRUE(pic.Keep("SpriteFontsPicture.png"));

    // Where the glyphs' images put visible ink on the black screen, overlapping glyphs
    // adding theirs to each other's.
    std::vector<uint8_t> want(size_t(kW) * kH, 0);
    // The brightness the quad's pixel (i, j) samples from its image: pixel centres on the
    // quad's texel corners, filtered between the four nearest texels as the device does.
    auto texelAt = [&](const Quad& q, int32_t i, int32_t j) {
        const SGpCell& g = *q.cell;
        const plat::Image& img = PictureOf(g);
        const float tx = g.uv[0].x * float(img.width) + float(i) * (g.size.x - 1) / g.size.x;
        const float ty = g.uv[0].y * float(img.height) + float(j) * (g.size.y - 1) / g.size.y;
        const float fx = tx - 0.5f, fy = ty - 0.5f;
        const int32_t x0 = int32_t(std::floor(fx)), y0 = int32_t(std::floor(fy));
        auto bright = [&](int32_t x, int32_t y) {
            x = std::clamp<int32_t>(x, 0, int32_t(img.width) - 1);
            y = std::clamp<int32_t>(y, 0, int32_t(img.height) - 1);
            const uint32_t t = img.pixels[size_t(y) * img.width + size_t(x)];
            return float(std::max({Red(t), Green(t), Blue(t)})) * float(t >> 24) / 255.0f;
        };
        const float ax = fx - float(x0), ay = fy - float(y0);
        const float top = bright(x0, y0) * (1 - ax) + bright(x0 + 1, y0) * ax;
        const float bottom = bright(x0, y0 + 1) * (1 - ax) + bright(x0 + 1, y0 + 1) * ax;
        return int32_t(top * (1 - ay) + bottom * ay);
    };
    auto pixelOf = [&](const Quad& q, int32_t i, int32_t j) {
        return size_t(int32_t(q.y0) + int32_t(kH / 2) + j) * kW +
               size_t(int32_t(q.x0) + int32_t(kW / 2) + i);
    };
    for (const Quad& q : quads)
        for (int32_t j = 0; j < int32_t(q.cell->size.y); ++j)
            for (int32_t i = 0; i < int32_t(q.cell->size.x); ++i)
                want[pixelOf(q, i, j)] =
                    uint8_t(std::max<int32_t>(want[pixelOf(q, i, j)], texelAt(q, i, j)));
    for (const Quad& q : quads) {
        const SGpCell& g = *q.cell;
        SCOPED_TRACE(testing::Message()
                     << "glyph " << g.size.x << "x" << g.size.y << " at " << q.x0 << "," << q.y0);
        // Ink in the quad, and the quad shows the letter of its own ink box: bright where
        // its texels are bright, dark where no glyph's are (filtering may shift an edge).
        int32_t wrong = 0, own = 0, pixels = 0;
        for (int32_t j = 0; j < int32_t(g.size.y); ++j)
            for (int32_t i = 0; i < int32_t(g.size.x); ++i) {
                const size_t p = pixelOf(q, i, j);
                const uint32_t c = pic.pixels[p];
                const int32_t got = std::max({Red(c), Green(c), Blue(c)});
                wrong += (want[p] > 150 && got < 30) || (want[p] < 20 && got > 120) ? 1 : 0;
                own += Ink(c) && texelAt(q, i, j) > 60 ? 1 : 0;
                ++pixels;
            }
        EXPECT_GE(own, std::min(6, pixels / 4));
        EXPECT_LE(float(wrong), 0.03f * float(pixels));
    }
    // No ink between the quads.
    int32_t stray = 0;
    for (uint32_t py = 0; py < kH; ++py)
        for (uint32_t px = 0; px < kW; ++px) {
            const float x = float(px) - kW / 2 + 0.5f, y = float(py) - kH / 2 + 0.5f;
            if (!Ink(pic.pixels[size_t(py) * kW + px])) continue;
            const bool inside = std::any_of(quads.begin(), quads.end(), [&](const Quad& q) {
                return x >= q.x0 && x <= q.x1 && y >= q.y0 && y <= q.y1;
            });
            stray += inside ? 0 : 1;
        }
    EXPECT_EQ(stray, 0);
    // Colours: gold small letters, white large ones with a dark edge.
    auto count = [&](const SGpCell* table, int32_t n, auto pred) {
        int32_t k = 0;
        for (const Quad& q : quads)
            if (q.cell >= table && q.cell < table + n) k += pic.Count(q.x0, q.y0, q.x1, q.y1, pred);
        return k;
    };
    EXPECT_GT(count(FontSmall, 46, [](uint32_t c) { return Red(c) > 200 && Blue(c) < 180; }), 200);
    EXPECT_GT(count(FontLargeWhite, 48,
                    [](uint32_t c) {
                        return std::min({Red(c), Green(c), Blue(c)}) > 235;
                    }),
              2000);
}

} // namespace
