// The 2D toolkit drawn by the OpenGL device from files of a temporary Data folder: a cut-out
// animation (".hga" and an item of a ".hgp") through the animated-sprite renderer at known
// times, and bitmap-font text and text labels in every alignment on the stand-in font
// sheets; probed pixel by pixel and kept as PNG files beside the test program.
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "Game/Toolkit/TextLabel.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Toolkit/SpriteBatchRendererProbe.h"
#include "tests/Game/hga/GlPictureFixture.h"
#include "tests/Host/GlScreen.h"
#include "tools/datakit/lib/HgaWriter.h"
#include "tools/datakit/lib/KitTextureList.h"
#include "tools/datakit/lib/StandInFontSheets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testhost::Blue;
using testhost::Green;
using testhost::NearRgb;
using testhost::Picture;
using testhost::Red;

namespace {

constexpr uint32_t kScreenW = 480, kScreenH = 640;
constexpr uint32_t kGrey = 0xFF808080u, kBlack = 0xFF000000u;

class ToolkitPicture : public animtest::GlPictureFixture {
protected:
    ToolkitPicture() : GlPictureFixture(kScreenW, kScreenH) {}
    std::string DataFolder() const { return m_dir.Path() + "/Data"; }
    SRsc_Image_Ex* LoadImage(const char* name) {
        auto* img = static_cast<SRsc_Image_Ex*>(Load(kRscTagImage, name));
        EXPECT_EQ(img ? img->GetState() : -9, RSC_LOADED) << name;
        return img;
    }
    Picture Render(uint32_t clear) {
        Picture p;
        EXPECT_TRUE(testhost::RenderList(m_device, m_list, clear, &p));
        return p;
    }
};

// ---------------------------------------------------------------------------------------
// Cut-out animation.

// 64 x 64: four 32 x 32 quadrants, red, green, blue and white.
plat::Image Quadrants() {
    plat::Image img;
    img.width = img.height = 64;
    img.hasAlpha = true;
    img.pixels.resize(64 * 64);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            img.pixels[y * 64 + x] = y < 32 ? (x < 32 ? 0xFFFF0000u : 0xFF00FF00u)
                                            : (x < 32 ? 0xFF0000FFu : 0xFFFFFFFFu);
    return img;
}

HgaPiece Quadrant(int q, int16_t ox, int16_t oy) {
    const int16_t x = int16_t(q % 2 * 32), y = int16_t(q / 2 * 32);
    return MakeHgaPiece(x, y, int16_t(x + 31), int16_t(y + 31), ox, oy);
}

TEST_F(ToolkitPicture, HgaAnimationPlaysThroughTheSpriteRendererAtKnownTimes) {
    ASSERT_EQ(WriteTextureListImages(DataFolder(), "anim/pieces", {Quadrants()}), 0);
    // walk.hga: frame 0 (3 frames long) the red quadrant; frame 1 (2 long) the green one
    // doubled 80 units left, the blue one 40 right turned 45 degrees, and the white one
    // tinted red at half opacity 50 below.
    HgaPiece big = Quadrant(1, -40, 0);
    big.scaleX = big.scaleY = 200;
    HgaPiece turned = Quadrant(2, 40, 0);
    turned.rotation = 45;
    HgaPiece tinted = Quadrant(3, 0, 50);
    tinted.green = tinted.blue = 0;
    tinted.opacity = 50;
    Write("walk.hga", BuildHga({{3, {Quadrant(0, 0, 0)}}, {2, {big, turned, tinted}}}));
    // pack.hgp: item 0 a large red square, item 1 the white quadrant.
    HgaPiece huge = Quadrant(0, 0, 0);
    huge.scaleX = huge.scaleY = 300;
    Write("pack.hgp", BuildHgp({BuildHga({{1, {huge}}}), BuildHga({{1, {Quadrant(3, 0, 0)}}})}));

    SRsc_Image_Ex* image = LoadImage("\\anim\\pieces");
    auto* hga = static_cast<HgaRsc*>(Load(kRscTagHga, "\\anim\\walk"));
    auto* hgp = static_cast<HgpRsc*>(Load(kRscTagHgp, "\\anim\\pack"));
    ASSERT_TRUE(image && hga && hgp);
    ASSERT_EQ(hga->GetState(), RSC_LOADED);
    ASSERT_EQ(hgp->GetCount(), 2);
    HgaAnim walk, item;
    walk.Parse(hga->GetData(), hga->GetSize());
    item.Parse(hgp->GetItem(1), hgp->GetItemSize(1));
    ASSERT_EQ(walk.GetFrameCount(), 2);
    ASSERT_EQ(item.GetFrameCount(), 1);

    SpriteBatchRenderer renderer;
    HgaSprite* a = renderer.NewSprite();
    HgaSprite* b = renderer.NewSprite();
    ASSERT_TRUE(a && b);
    for (HgaSprite* s : {a, b}) {
        s->image = image;
        s->textureSize = SVec2(64, 64);
    }
    a->position = SVec4(-100, -150, 0, 1);
    a->cursor.Init(&walk, 1);
    // The white quadrant in blue at half size.
    b->position = SVec4(100, 150, 0, 1);
    b->colour = SVec4(0, 0, 1, 1);
    b->scale[0] = b->scale[1] = 0.5f;
    b->cursor.Init(&item, 1);

    auto frame = [&](int advances) {
        for (int i = 0; i < advances; ++i) {
            a->cursor.Advance(1.0f);
            b->cursor.Advance(1.0f);
        }
        m_list.Clear();
        renderer.EntryPrio(10);
        return Render(kGrey);
    };

    // Time 0: frame 0, the red quadrant 1:1 on the sprite's position.
    const Picture first = frame(0);
    first.Keep("ToolkitPicture_hga_t0.png");
    EXPECT_TRUE(NearRgb(first.At(-100, -150), 0xFFFF0000u, 2));
    EXPECT_TRUE(NearRgb(first.At(-100 + 13, -150 - 13), 0xFFFF0000u, 2));
    EXPECT_TRUE(NearRgb(first.At(-100 + 18, -150), kGrey, 2)) << "32 wide, centred";
    EXPECT_TRUE(NearRgb(first.At(-180, -150), kGrey, 2)) << "no frame-1 piece yet";
    EXPECT_TRUE(NearRgb(first.At(100, 150), 0xFF0000FFu, 2));

    // Time 4: frame 1 of the walk.
    const Picture second = frame(4);
    second.Keep("ToolkitPicture_hga_t4.png");
    EXPECT_EQ(a->cursor.GetFrameIndex(), 1);
    struct Probe {
        float x, y;
        uint32_t colour;
        const char* what;
    };
    const Probe probes[] = {
        {-100, -150, kGrey, "frame 0's piece is gone"},
        {-180, -150, 0xFF00FF00u, "green, doubled, centred at offset -40 x 2"},
        {-180 + 29, -150 + 29, 0xFF00FF00u, "green reaches 32 from its centre"},
        {-180 + 35, -150, kGrey, "and no further"},
        // The piece turns about the sprite's position, its offset too: (40, 0) goes to
        // (28.3, 28.3).
        {-72, -122, 0xFF0000FFu, "blue diamond's centre"},
        {-72 + 19, -122, 0xFF0000FFu, "its corner on the x axis (22.6 out)"},
        {-72, -122 - 19, 0xFF0000FFu, "its corner on the y axis"},
        {-72 + 13, -122 + 13, kGrey, "the unturned square's corner is outside"},
        {-60, -150, kGrey, "nothing where the unturned offset would put it"},
        {-100, -100, 0xFFBF4040u, "red at half opacity over grey"},
        {-100 + 18, -100, kGrey, "the tinted piece is 32 wide"},
        {100, 150, 0xFF0000FFu, "pack item 1, white tinted blue"},
        {100 + 6, 150 + 6, 0xFF0000FFu, "half size: 16 x 16"},
        {100 + 10, 150, kGrey, "not item 0's large square"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(NearRgb(second.At(p.x, p.y), p.colour, 3))
            << p.what << ": " << std::hex << second.At(p.x, p.y);
    // One texture, so one group, holding every piece of both requests.
    ASSERT_EQ(SpriteBatchRendererProbe(renderer).Groups().size(), 1u);
    EXPECT_EQ(SpriteBatchRendererProbe(renderer).Groups()[0].quads->GetDrawCount(), 4);

    // Time 5: the loop is back at frame 0.
    const Picture looped = frame(1);
    EXPECT_EQ(a->cursor.loopCount, 1);
    EXPECT_TRUE(NearRgb(looped.At(-100, -150), 0xFFFF0000u, 2));
    EXPECT_TRUE(NearRgb(looped.At(-180, -150), kGrey, 2));
    delete a;
    delete b;
}

// ---------------------------------------------------------------------------------------
// Text.

// A glyph expected on screen: the quad's top-left and size in pixels, and the texel
// rectangle of the sheet it shows (left/top edge to the last texel's start, as the
// corners address them).
struct GlyphAt {
    float x, y, w, h;
    const plat::Image* sheet;
    float tL, tT, tR, tB;
    float pitch; // texels from one cell of the sheet to the next on the right
};

// The sheet's alpha at texel coordinates, filtered bilinearly as the device samples.
float SheetAlpha(const plat::Image& img, float tx, float ty) {
    const float fx = tx - 0.5f, fy = ty - 0.5f;
    const int32_t x0 = int32_t(std::floor(fx)), y0 = int32_t(std::floor(fy));
    const float ax = fx - float(x0), ay = fy - float(y0);
    auto at = [&](int32_t x, int32_t y) {
        x = std::clamp<int32_t>(x, 0, int32_t(img.width) - 1);
        y = std::clamp<int32_t>(y, 0, int32_t(img.height) - 1);
        return float(img.pixels[size_t(y) * img.width + size_t(x)] >> 24);
    };
    return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
           (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

bool Ink(uint32_t c) {
    return std::max({Red(c), Green(c), Blue(c)}) >= 128;
}

// How well the drawn glyph matches a sheet rectangle: the normalised correlation of the
// drawn brightness with the sheet's filtered alpha (1.0 for the same picture), the best
// over sampling positions up to a texel apart, since drivers place filtered texels a
// little differently. cellsRight picks the sheet rectangle that many cells to the right.
float GlyphMatch(const Picture& pic, const GlyphAt& g, int32_t cellsRight = 0) {
    const int32_t w = int32_t(g.w), h = int32_t(g.h);
    std::vector<float> got;
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) {
            const uint32_t c = pic.At(g.x + float(i), g.y + float(j));
            got.push_back(float(std::max({Red(c), Green(c), Blue(c)})));
        }
    const float shift = float(cellsRight) * g.pitch;
    float best = -1.0f;
    for (float dy = -1.0f; dy <= 1.0f; dy += 0.5f)
        for (float dx = -1.0f; dx <= 1.0f; dx += 0.5f) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int32_t j = 0; j < h; ++j)
                for (int32_t i = 0; i < w; ++i) {
                    const float tx = g.tL + shift + dx + (g.tR - g.tL) * (float(i) + 0.5f) / g.w;
                    const float ty = g.tT + dy + (g.tB - g.tT) * (float(j) + 0.5f) / g.h;
                    const double a = SheetAlpha(*g.sheet, tx, ty), b = got[size_t(j * w + i)];
                    sa += a;
                    sb += b;
                    saa += a * a;
                    sbb += b * b;
                    sab += a * b;
                }
            const double n = double(w * h);
            const double cov = sab - sa * sb / n;
            const double var = (saa - sa * sa / n) * (sbb - sb * sb / n);
            if (var > 0) best = std::max(best, float(cov / std::sqrt(var)));
        }
    return best;
}

// The ink of the picture that no expected glyph's quad covers.
int32_t StrayInk(const Picture& pic, const std::vector<GlyphAt>& glyphs) {
    int32_t n = 0;
    const float hw = float(kScreenW / 2), hh = float(kScreenH / 2);
    for (float y = -hh; y < hh; y += 1.0f)
        for (float x = -hw; x < hw; x += 1.0f) {
            if (!Ink(pic.At(x, y))) continue;
            bool covered = false;
            for (const GlyphAt& g : glyphs)
                covered = covered || (x >= g.x && x < g.x + g.w && y >= g.y && y < g.y + g.h);
            n += covered ? 0 : 1;
        }
    return n;
}

class TextPicture : public ToolkitPicture {
protected:
    void SetUp() override {
        ToolkitPicture::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(WriteStandInFontSheets(DataFolder()), 0);
        m_font = LoadImage("\\common\\if");
        ASSERT_NE(m_font, nullptr);
        ASSERT_EQ(m_font->GetTextureCount(), 2);
        m_fontSlot = m_font;
        for (int i = 0; i < 2; ++i) {
            m_sheets[i] = StandInFontSheetPicture(kStandInFontSheets[i]);
            ASSERT_FALSE(m_sheets[i].pixels.empty());
        }
    }
    // A glyph of the SGpText fonts at (x, y) at scale 1: the sheet cell's corners are
    // scaled by (cell size - 1) / cell size into the grid (no half-texel offset).
    GlyphAt TextGlyph(int sheet, char c, float x, float y) const {
        const SVec2 size = sheet == 0 ? SVec2(256, 64) : SVec2(256, 256);
        const float g = sheet == 0 ? 16.0f : 32.0f;
        const int32_t k = c - 32, columns = int32_t(size.x / g);
        const float px = float(k % columns) * g, py = float(k / columns) * g;
        const float sx = (size.x - 1) / size.x, sy = (size.y - 1) / size.y;
        return {x,
                y,
                g,
                g,
                &m_sheets[sheet],
                px * sx,
                py * sy,
                (px + g - 1) * sx,
                (py + g - 1) * sy,
                g * sx};
    }
    // A glyph of the label font: the debug grid's cell of c, 16 x 16, offset (0, 0).
    GlyphAt LabelGlyph(char c, float x, float y) const {
        const int32_t k = c - 32;
        const float px = float(k % 16) * 16, py = float(k / 16) * 16;
        return {x, y, 16, 16, &m_sheets[0], px, py, px + 15, py + 15, 16};
    }

    SRsc_Image_Ex* m_font = nullptr;
    SRsc* m_fontSlot = nullptr; // the handle slot the cells read
    plat::Image m_sheets[2];
};

TEST_F(TextPicture, DebugTextAndLabelsInEveryAlignmentDrawWhereTheyArePlaced) {
    std::vector<GlyphAt> want;
    auto line = [&](const char* s, int sheet, float x, float y, float step) {
        for (; *s; ++s, x += step)
            if (*s != ' ') want.push_back(TextGlyph(sheet, *s, x, y));
    };

    // Bitmap-font text: the 16 x 16 debug font, two lines from the origin.
    const SGpCell sheet16 = [&] {
        const SVec2 tex(256, 128), at(0, 0), rect(256, 64);
        return SGpCell::SGpCellCentered(&m_fontSlot, 0, &tex, &at, &rect, 0, 0);
    }();
    const SGpCell sheet32 = [&] {
        const SVec2 tex(256, 256), at(0, 0);
        return SGpCell::SGpCellCentered(&m_fontSlot, 1, &tex, &at, &tex, 0, 0);
    }();
    const BitmapFontDesc debugFont(&sheet16, SVec2(16, 16), 32, 95);
    const BitmapFontDesc bigFont(&sheet32, SVec2(32, 32), 32, 95);

    SGpText plain;
    plain.Init(&debugFont, 64);
    plain.SetOrigin(-232, -300, 0);
    plain.Printf("HELLO, WORLD!\n#42 [OK]");
    line("HELLO, WORLD!", 0, -232, -300, 16);
    line("#42 [OK]", 0, -232, -284, 16);

    // Spacing and colour; the newline returns to the origin's x.
    SGpText spaced;
    spaced.Init(&debugFont, 8);
    spaced.SetOrigin(-232, -250, 0);
    spaced.SetSpacing(2, 4);
    spaced.SetColor(1, 1, 0, 1);
    spaced.Print("AB\nC");
    line("AB", 0, -232, -250, 18);
    line("C", 0, -232, -230, 18);

    // The 32 x 32 font.
    SGpText big;
    big.Init(&bigFont, 8);
    big.SetOrigin(-232, -200, 0);
    big.SetColor(0, 1, 1, 1);
    big.Print("XYZ9");
    line("XYZ9", 1, -232, -200, 32);

    // Proportional text: 10 pixels a character, each 16-wide cell centred on its 10.
    static const uint8_t widths[95] = {
        10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
        10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
        10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
        10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
        10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    SGpTextProp prop;
    prop.Init(&debugFont, 8);
    prop.SetWidthTable(widths);
    prop.SetProportional(1);
    prop.SetOrigin(-232, -150, 0);
    prop.Printf("IIII");
    line("IIII", 0, -232 - 3, -150, 10);
    // Centred on (120, -142) without proportion: 3 cells of 16.
    SGpTextProp centred;
    centred.Init(&debugFont, 8);
    centred.SetOriginCentered(120, -142, "MID");
    centred.Printf("MID");
    line("MID", 0, 96, -150, 16);
    const size_t textGlyphs = want.size();

    // Text labels on the debug grid's cells, one per alignment.
    std::vector<SGpCell> cells;
    std::vector<uint8_t> charMap;
    const SVec2 tex(256, 128), cell(16, 16), noOffset(0, 0);
    for (int k = 0; k < 95; ++k) {
        const SVec2 at(float(k % 16 * 16), float(k / 16 * 16));
        cells.emplace_back(&m_fontSlot, 0, &tex, &at, &cell, &noOffset, 0, 0);
        charMap.push_back(uint8_t(k));
    }
    struct Label {
        int32_t align;
        const char* text;
        float x, y, advance;
        SVec4 colour;
        std::vector<std::pair<char, SVec2>> glyphs; // where each glyph's quad starts
    };
    const Label labels[] = {
        // Left: a space advances by 12; the second line restarts at the anchor, 20 lower.
        {0,
         "A B\nCD",
         -200,
         -80,
         12,
         {1, 1, 1, 1},
         {{'A', {-200, -80}}, {'B', {-172, -80}}, {'C', {-200, -60}}, {'D', {-184, -60}}}},
        // Right: every line ends at the anchor's x.
        {1,
         "AB\nCDE",
         200,
         -80,
         12,
         {1, 0, 0, 1},
         {{'A', {168, -80}},
          {'B', {184, -80}},
          {'C', {152, -60}},
          {'D', {168, -60}},
          {'E', {184, -60}}}},
        // Centred per line: widths 16 + 12 + 16 = 44 and 48 start 22 and 24 left.
        {2,
         "A B\nCDE",
         -100,
         40,
         12,
         {0, 1, 0, 1},
         {{'A', {-122, 40}},
          {'B', {-94, 40}},
          {'C', {-124, 60}},
          {'D', {-108, 60}},
          {'E', {-92, 60}}}},
        // Centred with a letter gap of 4: widths 40 and 60.
        {3,
         "AB\nCDE",
         100,
         40,
         4,
         {0.5f, 0.5f, 1, 1},
         {{'A', {80, 40}}, {'B', {100, 40}}, {'C', {70, 60}}, {'D', {90, 60}}, {'E', {110, 60}}}},
    };
    std::vector<std::unique_ptr<TextLabel>> built;
    for (const Label& l : labels) {
        auto label = std::make_unique<TextLabel>();
        label->Setup(cells.data(), charMap.data(), 32, 16, l.advance, 20, l.align, 0, 95);
        label->SetPos(l.x, l.y);
        label->SetColorV(&l.colour);
        label->Printf("%s", l.text);
        label->Build();
        for (const auto& [c, at] : l.glyphs)
            want.push_back(LabelGlyph(c, at.x, at.y));
        built.push_back(std::move(label));
    }

    m_list.Clear();
    for (SGpText* t : {static_cast<SGpText*>(&plain), &spaced, &big, static_cast<SGpText*>(&prop),
                       static_cast<SGpText*>(&centred)})
        t->EntryPrio(10);
    for (auto& l : built)
        l->Entry(10);
    const Picture pic = Render(kBlack);
    pic.Keep("ToolkitPicture_text.png");

    // Every glyph shows its own sheet cell where it was placed ...
    for (size_t i = 0; i < want.size(); ++i) {
        const GlyphAt& g = want[i];
        if (i >= textGlyphs - 7 && i < textGlyphs - 3) continue; // overlapping: below
        const float own = GlyphMatch(pic, g);
        const float next = GlyphMatch(pic, g, 1), previous = GlyphMatch(pic, g, -1);
        EXPECT_GT(own, 0.95f) << "glyph " << i << " at " << g.x << ", " << g.y;
        EXPECT_GT(own, std::max(next, previous) + 0.03f)
            << "glyph " << i << ": its neighbours' cells match as well";
    }
    // ... and there is no ink anywhere else.
    EXPECT_EQ(StrayInk(pic, want), 0);
    // The proportional glyphs overlap by 6 and each still has ink.
    for (size_t i = textGlyphs - 7; i < textGlyphs - 3; ++i)
        EXPECT_GT(pic.Count(want[i].x + 3, want[i].y, want[i].x + 13, want[i].y + 16, Ink), 10);
    // Colours: yellow, cyan and the red label's ink has no green or blue.
    auto inkIn = [&](const GlyphAt& g, auto pred) {
        return pic.Count(g.x, g.y, g.x + g.w, g.y + g.h, [&](uint32_t c) { return pred(c); });
    };
    const GlyphAt& yellowA = want[19];
    EXPECT_GT(inkIn(yellowA, [](uint32_t c) { return Red(c) > 200 && Green(c) > 200; }), 10);
    EXPECT_EQ(inkIn(yellowA, [](uint32_t c) { return Blue(c) > 40; }), 0);
    const GlyphAt& cyanX = want[22];
    EXPECT_GT(inkIn(cyanX, [](uint32_t c) { return Green(c) > 200 && Blue(c) > 200; }), 40);
    EXPECT_EQ(inkIn(cyanX, [](uint32_t c) { return Red(c) > 40; }), 0);
    const GlyphAt& redA = want[textGlyphs + 4];
    EXPECT_GT(inkIn(redA, [](uint32_t c) { return Red(c) > 200; }), 10);
    EXPECT_EQ(inkIn(redA, [](uint32_t c) { return Green(c) > 40 || Blue(c) > 40; }), 0);
}

} // namespace
