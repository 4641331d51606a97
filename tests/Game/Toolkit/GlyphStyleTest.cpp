// Glyph blending on synthetic grey bitmaps, and the string walk over real fonts.
#include "Game/Toolkit/GlyphStyle.h"
#include "tests/Game/Toolkit/GlyphStyleProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Target {
    Target(int32_t w, int32_t h, uint32_t fill = 0) : width(w), height(h), pixels(w * h, fill) {}
    uint32_t At(int32_t x, int32_t y) const { return pixels[y * width + x]; }
    int32_t width, height;
    std::vector<uint32_t> pixels;
};

GlyphStyle StyleOn(Target& t) {
    GlyphStyle s;
    s.SetTarget(t.width, t.height, t.pixels.data());
    return s;
}

// A glyph of rows of grey levels, pitch rounded up to 4 as the font engine gives them.
struct TestGlyph {
    TestGlyph(int32_t w, int32_t h, std::vector<uint8_t> levels) : width(w), height(h) {
        pitch = (w + 3) & ~3;
        bytes.assign(pitch * h, 0);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                bytes[y * pitch + x] = levels[y * w + x];
    }
    void Apply(GlyphStyle& s) const { s.SetGlyph(width, height, pitch, bytes.data()); }
    int32_t width, height, pitch;
    std::vector<uint8_t> bytes;
};

} // namespace

TEST(GlyphStyle, DefaultsClearAndCharacterCodes) {
    GlyphStyle s;
    EXPECT_EQ(GlyphStyleProbe(s).GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(GlyphStyleProbe(s).GetEdgeColor(), 0xFF000080u);
    EXPECT_EQ(GlyphStyleProbe(s).GetShadowColor(), 0xFF000000u);
    Target t(3, 2, 7);
    s.SetTarget(t.width, t.height, t.pixels.data());
    s.Clear(0x12345678u);
    for (uint32_t p : t.pixels)
        EXPECT_EQ(p, 0x12345678u);

    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE);
        EXPECT_EQ(GlyphStyle::IsLeadByte(static_cast<uint8_t>(b)), lead) << b;
    }
    EXPECT_EQ(GlyphStyle::DoubleByteCode(0x82, 0xA0), 0x82A0u);
    // The current glyph reads 0 outside its box.
    TestGlyph g(2, 1, {5, 9});
    g.Apply(s);
    EXPECT_EQ(s.GlyphPixel(1, 0), 9);
    EXPECT_EQ(s.GlyphPixel(2, 0), 0);
    EXPECT_EQ(s.GlyphPixel(-1, 0), 0);
    EXPECT_EQ(s.GlyphPixel(0, 1), 0);
}

TEST(GlyphStyle, PlainBlendsTowardsTheTextColourAndAlphaOnlyGrows) {
    Target t(4, 1, 0x00000000u);
    GlyphStyle s = StyleOn(t);
    TestGlyph g(4, 1, {64, 32, 16, 0});
    g.Apply(s);
    s.BlendPlain(0, 0);
    EXPECT_EQ(t.At(0, 0), 0xFFFFFFFFu); // full coverage: the colour exactly, alpha 255
    EXPECT_EQ(t.At(1, 0), 0x807F7F7Fu); // 255 x 128 / 256 = 127; alpha 4 x 32
    EXPECT_EQ(t.At(2, 0), 0x403F3F3Fu);
    EXPECT_EQ(t.At(3, 0), 0x00000000u);
    // Again at the same place: alpha stays, partial coverage moves further.
    s.BlendPlain(0, 0);
    EXPECT_EQ(t.At(1, 0), 0x80BFBFBFu);
    EXPECT_EQ(t.At(2, 0), 0x406F6F6Fu);
    // Towards a darker colour the shift floors: 255 - 127.5 gives 127.
    Target w(1, 1, 0xFFFFFFFFu);
    GlyphStyle d = StyleOn(w);
    d.SetTextColor(0x00000000u); // its alpha byte is not used
    TestGlyph half(1, 1, {32});
    half.Apply(d);
    d.BlendPlain(0, 0);
    EXPECT_EQ(w.At(0, 0), 0xFF7F7F7Fu);
}

TEST(GlyphStyle, EdgedOutlineValues) {
    // One fully covered pixel: itself the text colour, its rim the edge colour.
    Target t(5, 6, 0);
    GlyphStyle s = StyleOn(t);
    s.SetTextColor(0xFF102030u);
    s.SetEdgeColor(0x1100FF80u);
    TestGlyph dot(1, 1, {64});
    dot.Apply(s);
    s.BlendEdged(2, 2);
    EXPECT_EQ(t.At(2, 3), 0xFF102030u); // one row lower than plain
    EXPECT_EQ(t.At(3, 3), 0x80007F40u); // s = 2 x 64 + 128: half way to the edge, alpha 128
    EXPECT_EQ(t.At(3, 4), 0x60005F30u); // diagonal: s = 64 + 128 = 192, alpha 96
    EXPECT_EQ(t.At(2, 2), 0x80007F40u);
    EXPECT_EQ(t.At(4, 3), 0u); // outside the grown box
    EXPECT_EQ(t.At(2, 5), 0u);

    // An even grey block: inside s = 640, the edge colour a quarter way to the text colour.
    Target u(5, 5, 0);
    GlyphStyle e = StyleOn(u);
    e.SetTextColor(0xFFFFFFFFu);
    e.SetEdgeColor(0xFF000000u);
    TestGlyph block(3, 3, std::vector<uint8_t>(9, 32));
    block.Apply(e);
    e.BlendEdged(1, 1);
    EXPECT_EQ(u.At(2, 3), 0xFF3F3F3Fu); // 255 x 128 / 512
    // s at the block's corner: 4x32 + 2x(2x32) + 32 + 128 = 416 < 512, alpha 208.
    EXPECT_EQ(u.At(1, 2), 0xD0000000u);
}

TEST(GlyphStyle, ThickOutlineValues) {
    Target t(9, 10, 0);
    GlyphStyle s = StyleOn(t);
    s.SetTextColor(0xFFFFFFFFu);
    s.SetEdgeColor(0xFF0000FFu);
    TestGlyph block(3, 3, std::vector<uint8_t>(9, 64));
    block.Apply(s);
    s.BlendThick(3, 3);
    // The block's centre: s clamps to 1024, the text colour; two rows lower than plain.
    EXPECT_EQ(t.At(4, 6), 0xFFFFFFFFu);
    // Two columns left of the middle row only p(gx + 2) reaches: 64 / 2 + 256 = 288, a
    // blend 288/512 towards the edge colour with alpha 144.
    EXPECT_EQ(t.At(1, 6), 0x9000008Fu);
    // One column left: (64 + 2 x 128 + 3 x 64) / 2 + 256 = 512, the edge colour opaque.
    EXPECT_EQ(t.At(2, 6), 0xFF0000FFu);
    // Two rows and two columns off a corner nothing reaches.
    EXPECT_EQ(t.At(1, 3), 0u);
    // A lone fully covered pixel in the thick look is the edge colour, not the text's.
    Target u(5, 5, 0);
    GlyphStyle d = StyleOn(u);
    d.SetEdgeColor(0xFF0000FFu);
    TestGlyph dot(1, 1, {64});
    dot.Apply(d);
    d.BlendThick(2, 0);
    EXPECT_EQ(u.At(2, 2), 0xFF0000FFu);
}

TEST(GlyphStyle, EveryLookIsClippedToTheTarget) {
    // A glyph drawn across every edge of a small target leaves exactly the crop of the
    // same glyph drawn inside a large one.
    std::vector<uint8_t> levels(5 * 4);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<uint8_t>((i * 13) % 65);
    TestGlyph g(5, 4, levels);
    const int32_t kMargin = 6;
    for (int32_t look = 0; look < 3; ++look) {
        for (auto [ox, oy] : {std::pair{-3, -2}, {1, 1}, {2, -4}, {-6, 3}, {3, 3}}) {
            SCOPED_TRACE(testing::Message() << look << " " << ox << "," << oy);
            Target small(4, 4, 0x01020304u);
            Target big(4 + 2 * kMargin, 4 + 2 * kMargin, 0x01020304u);
            for (Target* t : {&small, &big}) {
                GlyphStyle s = StyleOn(*t);
                g.Apply(s);
                const int32_t shift = t == &big ? kMargin : 0;
                if (look == 0) s.BlendPlain(ox + shift, oy + shift);
                if (look == 1) s.BlendEdged(ox + shift, oy + shift);
                if (look == 2) s.BlendThick(ox + shift, oy + shift);
            }
            for (int32_t y = 0; y < 4; ++y)
                for (int32_t x = 0; x < 4; ++x)
                    EXPECT_EQ(small.At(x, y), big.At(x + kMargin, y + kMargin)) << x << "," << y;
        }
    }
}

TEST(GlyphStyle, LooksAgreeOnPlacement) {
    // A 3 x 3 full block: plain, edged and thick show its centre in the text colour at
    // the same column and 0, 1 and 2 rows lower.
    TestGlyph block(3, 3, std::vector<uint8_t>(9, 64));
    for (int32_t look = 0; look < 3; ++look) {
        Target t(12, 12, 0);
        GlyphStyle s = StyleOn(t);
        s.SetTextColor(0xFF336699u);
        block.Apply(s);
        if (look == 0) s.BlendPlain(4, 4);
        if (look == 1) s.BlendEdged(4, 4);
        if (look == 2) s.BlendThick(4, 4);
        EXPECT_EQ(t.At(5, 5 + look), 0xFF336699u) << look;
    }
}

namespace {

// A style with a real font selected into a screen context.
struct FontStyle {
    FontStyle(int32_t height, const char* face, int32_t shiftJis) : dc(plat::GetDC(nullptr)) {
        previous = style.SelectFont(dc, height, face, shiftJis, plat::FW_NORMAL);
    }
    ~FontStyle() {
        style.RestoreFont(dc, previous);
        plat::ReleaseDC(nullptr, dc);
    }
    GlyphStyle& On(Target& t) {
        style.SetTarget(t.width, t.height, t.pixels.data());
        return style;
    }
    void Draw(Target& t, const char* text, int32_t x, int32_t y, int32_t look) {
        On(t).GlyphRaster(dc, text, x, y, look);
    }
    int32_t Measure(const char* text) {
        Target t(1, 1);
        return On(t).MeasureString(dc, text);
    }
    GlyphStyle style;
    plat::HDC dc;
    plat::HGDIOBJ previous;
};

const char kJapanese[] = "\x93\xfa\x96\x7b\x8c\xea"; // three kanji in Shift-JIS

int32_t Ink(const Target& t) {
    int32_t n = 0;
    for (uint32_t p : t.pixels)
        n += (p >> 24) != 0;
    return n;
}

} // namespace

TEST(GlyphRaster, SpacesOnlyAdvance) {
    FontStyle f(30, "DejaVu Sans", 0);
    Target t(200, 40, 0x11223344u);
    f.Draw(t, "   ", 0, 0, GlyphStyle::kEdged | GlyphStyle::kShadow);
    for (uint32_t p : t.pixels)
        ASSERT_EQ(p, 0x11223344u);
    EXPECT_EQ(f.Measure("   "), 45);       // half the font height each
    EXPECT_EQ(f.Measure("\x81\x40 "), 45); // the full-width space takes the whole height
    EXPECT_EQ(f.Measure(""), 0);
    GlyphStyle none;
    EXPECT_EQ(none.MeasureString(f.dc, "abc"), 0); // no target, no width
}

TEST(GlyphRaster, MeasuredWidthIsThePenAdvanceInEveryLook) {
    FontStyle f(32, "ＭＳ Ｐ明朝", 1);
    for (int32_t look : {0, 1, 2}) {
        for (const char* text : {"AB", "\x93\xfa\x96\x7b", "x\x82\xa0y"}) {
            SCOPED_TRACE(testing::Message() << look << " " << text);
            // The whole string, and its first character then the rest at the measured pen.
            const std::string s(text);
            const size_t split = GlyphStyle::IsLeadByte(uint8_t(s[0])) ? 2 : 1;
            const std::string head = s.substr(0, split), tail = s.substr(split);
            Target whole(260, 60), parts(260, 60);
            f.Draw(whole, text, 10, 8, look);
            f.Draw(parts, head.c_str(), 10, 8, look);
            f.Draw(parts, tail.c_str(), 10 + f.Measure(head.c_str()), 8, look);
            EXPECT_EQ(whole.pixels, parts.pixels);
            EXPECT_GT(Ink(whole), 20);
            EXPECT_EQ(f.Measure(text), f.Measure(head.c_str()) + f.Measure(tail.c_str()));
        }
    }
}

TEST(GlyphRaster, LeadByteBeforeTheTerminatorEndsTheWalk) {
    FontStyle f(24, "ＭＳ Ｐ明朝", 1);
    const char text[] = "A\x82\0ZZZ";
    plat::ABC abc{};
    ASSERT_TRUE(plat::GetCharABCWidthsA(f.dc, 0x8200, 0x8200, &abc));
    EXPECT_EQ(f.Measure(text), f.Measure("A") + int32_t(abc.abcB) + abc.abcC + 2);
    Target a(100, 40), b(100, 40);
    f.Draw(a, text, 0, 0, 0);
    f.Draw(b, "A\x82", 0, 0, 0);
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST(GlyphRaster, ShadowIsAPlainPassAtTheOffsetUnderTheText) {
    FontStyle f(28, "ＭＳ Ｐ明朝", 1);
    f.style.SetTextColor(0xFFFFFF00u);
    f.style.SetEdgeColor(0xFF800000u);
    f.style.SetShadowColor(0xFF0000FFu);
    for (int32_t look : {0, 1, 2}) {
        Target with(200, 60), manual(200, 60), plainShadow(200, 60);
        f.Draw(with, kJapanese, 5, 5, look | GlyphStyle::kShadow);
        f.style.SetTextColor(0xFF0000FFu);
        f.Draw(manual, kJapanese, 8, 8, 0);
        f.Draw(plainShadow, kJapanese, 8, 8, 0);
        f.style.SetTextColor(0xFFFFFF00u);
        f.Draw(manual, kJapanese, 5, 5, look);
        EXPECT_EQ(with.pixels, manual.pixels) << look;
        EXPECT_EQ(GlyphStyleProbe(f.style).GetTextColor(), 0xFFFFFF00u);
        // Where only the shadow lies, it is the shadow colour.
        Target text(200, 60);
        f.Draw(text, kJapanese, 5, 5, look);
        int32_t shadowOnly = 0;
        for (size_t i = 0; i < with.pixels.size(); ++i) {
            if ((text.pixels[i] >> 24) == 0 && (plainShadow.pixels[i] >> 24) == 0xFF) {
                EXPECT_EQ(with.pixels[i], 0xFF0000FFu);
                ++shadowOnly;
            }
        }
        EXPECT_GT(shadowOnly, 0);
    }
}

TEST(GlyphRaster, EdgedLooksSitOneAndTwoRowsLower) {
    FontStyle f(40, "ＭＳ Ｐ明朝", 1);
    f.style.SetTextColor(0xFFFF8000u);
    Target plain(240, 70), edged(240, 70), thick(240, 70);
    f.Draw(plain, kJapanese, 4, 4, 0);
    f.Draw(edged, kJapanese, 4, 4, 1);
    f.Draw(thick, kJapanese, 4, 4, 2);
    int32_t covered = 0;
    for (int32_t y = 0; y + 2 < plain.height; ++y) {
        for (int32_t x = 0; x < plain.width; ++x) {
            if (plain.At(x, y) != 0xFFFF8000u) continue;
            ++covered;
            // Fully covered: exactly the text colour in the edged look, one row lower.
            EXPECT_EQ(edged.At(x, y + 1), 0xFFFF8000u) << x << "," << y;
            EXPECT_EQ(thick.At(x, y + 2) >> 24, 0xFFu) << x << "," << y;
        }
    }
    EXPECT_GT(covered, 50);
    // Ink starts one column left of the plain look's in both edged looks' grown boxes.
    auto firstColumn = [](const Target& t) {
        for (int32_t x = 0; x < t.width; ++x)
            for (int32_t y = 0; y < t.height; ++y)
                if (t.At(x, y) >> 24) return x;
        return -1;
    };
    EXPECT_EQ(firstColumn(edged), firstColumn(plain) - 1);
    EXPECT_EQ(firstColumn(thick), firstColumn(plain) - 2);
}

TEST(GlyphRaster, TextPastTheTargetEdgesIsClipped) {
    FontStyle f(36, "ＭＳ Ｐ明朝", 1);
    for (int32_t look : {0, 1, 2}) {
        for (auto [x, y] : {std::pair{-20, -15}, {30, 10}, {-5, 20}}) {
            Target small(40, 30), big(140, 130);
            f.Draw(small, kJapanese, x, y, look | GlyphStyle::kShadow);
            f.Draw(big, kJapanese, x + 50, y + 50, look | GlyphStyle::kShadow);
            for (int32_t py = 0; py < small.height; ++py)
                for (int32_t px = 0; px < small.width; ++px)
                    ASSERT_EQ(small.At(px, py), big.At(px + 50, py + 50));
        }
    }
    // Null text and a missing target draw nothing.
    Target t(10, 10);
    f.Draw(t, nullptr, 0, 0, 0);
    GlyphStyle none;
    none.GlyphRaster(f.dc, "A", 0, 0, 0);
    EXPECT_EQ(Ink(t), 0);
}
