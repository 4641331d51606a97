// The pictures around the stage as the kit draws them: the still screens are no labelled
// panels, the talk faces are figures with nothing round them, the pages their lines, the
// barrier a white shield on its twelve cells, and the kit's listing of images still
// labelled holds only pictures that no screen of the road or of the debug menu shows.
#include "Game/Core/PlayScreenSprites.h"
#include "tools/datakit/lib/StandInLabelledPanel.h"
#include "tools/datakit/lib/StandInTalk.h"
#include "tools/datakit/lib/StandInTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

uint32_t Alpha(uint32_t c) {
    return c >> 24;
}

// Pixels of a rectangle where two pictures differ.
int32_t Differing(const plat::Image& a, const plat::Image& b, int32_t x0, int32_t y0, int32_t x1,
                  int32_t y1) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            n += a.pixels[size_t(y) * a.width + size_t(x)] !=
                 b.pixels[size_t(y) * b.width + size_t(x)];
    return n;
}

// The boot notice, the logo, the signature, the trial notice and the loading caption: in
// the part their screens show, nearly every texel differs from the labelled panel, and
// the corner where the panel stamps its name differs too.
TEST(StandInDrawnPictures, StillScreensAreDrawnNotLabelled) {
    const struct {
        const char* list;
        uint32_t w, h;
        int32_t shownW, shownH;
    } stills[] = {
        {"Module/Notice", 512, 1024, 480, 640},    {"Module/company", 512, 1024, 480, 640},
        {"Module/logo_zirel", 512, 512, 384, 512}, {"Module/taiken", 512, 512, 384, 512},
        {"startup/now_loading", 256, 64, 208, 60},
    };
    for (const auto& s : stills) {
        SCOPED_TRACE(s.list);
        EXPECT_FALSE(StandInTextureLabelled(s.list, 0));
        const plat::Image drawn = StandInTexturePicture(s.list, 0, s.w, s.h);
        const plat::Image panel = StandInLabelledPanel(s.list, 0, s.w, s.h);
        EXPECT_GT(Differing(drawn, panel, 0, 0, s.shownW, s.shownH), s.shownW * s.shownH * 9 / 10);
        EXPECT_GT(Differing(drawn, panel, 3, 3, 60, 16), 57 * 13 * 8 / 10) << "the stamped name";
        // Some words: light ink on the picture.
        int32_t light = 0;
        for (int32_t y = 0; y < s.shownH; ++y)
            for (int32_t x = 0; x < s.shownW; ++x) {
                const uint32_t p = drawn.pixels[size_t(y) * s.w + size_t(x)];
                light += Alpha(p) == 255 && (p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200;
            }
        EXPECT_GT(light, 200);
    }
}

// A face is a figure: opaque in its middle and at its foot, where the bust stands on the
// window, transparent at its top corners and beside it, over much of the picture. VARO's
// familiars float instead: nothing of them in the picture's lower rows, where the
// tutorial's button diagram shows under its face (play-field y 70 to 132 of a face
// spanning y -319 to 193). A pair picture has a figure in each half; a page is white lines
// on nothing.
TEST(StandInDrawnPictures, TalkFacesAreFiguresAndPagesTheirLines) {
    for (const char* face : {"Face/kelo1p0", "Face/nefa2p9", "Face/ospe1p1", "Face/boss10",
                             "Face/varo2p5", "Face/zal1p0"}) {
        SCOPED_TRACE(face);
        const plat::Image img = StandInTexturePicture(face, 0, 512, 512);
        const auto at = [&](int32_t x, int32_t y) {
            return Alpha(img.pixels[size_t(y) * 512 + x]);
        };
        // The figure in the column the game result shows, x 0 to 204.8.
        EXPECT_EQ(at(102, 300), 255u);
        const bool familiar = std::string(face).find("kelo") != std::string::npos ||
                              std::string(face).find("nefa") != std::string::npos;
        if (familiar) {
            int32_t below = 0;
            for (int32_t y = 380; y < 512; ++y)
                for (int32_t x = 0; x < 512; ++x)
                    below += at(x, y) != 0;
            EXPECT_EQ(below, 0) << "where the button diagram shows";
        } else {
            EXPECT_EQ(at(102, 505), 255u);
        }
        for (auto [x, y] : {std::pair{4, 4}, {507, 4}, {300, 150}, {490, 250}})
            EXPECT_EQ(at(x, y), 0u) << x << "," << y;
        const int32_t clear = int32_t(std::count_if(img.pixels.begin(), img.pixels.end(),
                                                    [](uint32_t p) { return Alpha(p) == 0; }));
        EXPECT_GT(clear, 512 * 512 / 2);
    }
    const plat::Image pair = StandInTexturePicture("Face/vaza32-1", 0, 512, 512);
    for (int32_t x : {128, 384})
        EXPECT_EQ(Alpha(pair.pixels[size_t(330) * 512 + size_t(x)]), 255u) << x;
    EXPECT_EQ(Alpha(pair.pixels[size_t(330) * 512 + 256]), 0u) << "between the two";

    const StandInTalkScript& lesson = StandInTalkScripts().back();
    ASSERT_EQ(lesson.kind, 5);
    const plat::Image page = StandInTexturePicture("dialog/" + lesson.name + "0", 0, 512, 128);
    int32_t white = 0, other = 0;
    for (uint32_t p : page.pixels) {
        if (Alpha(p) == 0) continue;
        ((p & 0xFFFFFF) == 0xFFFFFF ? white : other) += 1;
    }
    EXPECT_GT(white, 300) << "the lesson's first line";
    EXPECT_EQ(other, 0) << "white on nothing";
}

// Every page a scene shows is lines of that scene: no script's name in them, none empty,
// and each line ends inside the talk window, the second before the key cursor at the
// window's lower right. The page picture lies at play-field (-216, 208); the window's
// right end starts at x 196 and the cursor stands at (180, 277), so a first line's ink
// ends left of texel 406 and a second line's left of texel 386.
TEST(StandInDrawnPictures, TalkPagesAreTheirScenesLinesAndFitTheWindow) {
    std::vector<std::string> names;
    for (const StandInTalkScript& s : StandInTalkScripts())
        names.push_back(s.name);
    for (const StandInTalkScript& s : StandInTalkScripts())
        for (size_t p = 0; p < s.pageLines.size(); ++p) {
            SCOPED_TRACE(s.name + " page " + std::to_string(p));
            const std::vector<std::string>& lines = s.pageLines[p];
            for (const std::string& line : lines) {
                EXPECT_FALSE(line.empty());
                for (const std::string& name : names)
                    EXPECT_EQ(line.find(name), std::string::npos) << line;
            }
            const plat::Image page =
                StandInTexturePicture("dialog/" + s.name + std::to_string(p), 0, 512, 128);
            for (size_t l = 0; l < lines.size(); ++l) {
                int32_t right = -1;
                for (int32_t y = 14 + 30 * int32_t(l); y < 44 + 30 * int32_t(l); ++y)
                    for (int32_t x = 0; x < 512; ++x)
                        if (Alpha(page.pixels[size_t(y) * 512 + size_t(x)]) > 60)
                            right = std::max(right, x);
                EXPECT_GT(right, 100) << lines[l];
                EXPECT_LT(right, l == 0 ? 406 : 386) << lines[l];
            }
        }
}

// The barrier: white on every cell (the barrier tints it), a rim brighter than the middle,
// transparent between the cells, and its cells differ, so the sequence plays.
TEST(StandInDrawnPictures, TheBarrierIsAWhiteShieldOnItsTwelveCells) {
    const plat::Image img = StandInTexturePicture("common/barrier", 0, 512, 512);
    const auto at = [&](float x, float y) { return img.pixels[size_t(y) * 512 + size_t(x)]; };
    for (int32_t i = 0; i < kBarrierGrid.count; ++i) {
        const CellRect r = kBarrierGrid.At(i);
        const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
        SCOPED_TRACE(i);
        uint32_t rim = 0;
        for (int32_t k = -3; k <= 3; ++k) // across the left edge
            rim = std::max(rim, Alpha(at(cx - r.w * 0.44f * 0.866f + float(k), cy)));
        EXPECT_GT(rim, Alpha(at(cx, cy)) + 60u);
        for (float x = r.x; x < r.x + r.w; x += 7)
            for (float y = r.y; y < r.y + r.h; y += 7)
                if (Alpha(at(x, y)) > 0) {
                    ASSERT_EQ(at(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
                }
        if (i > 0) {
            const CellRect p = kBarrierGrid.At(i - 1);
            int32_t changed = 0;
            for (float y = 0; y < r.h; ++y)
                for (float x = 0; x < r.w; ++x)
                    changed += at(r.x + x, r.y + y) != at(p.x + x, p.y + y);
            EXPECT_GT(changed, 200) << "the same as the cell before";
        }
    }
    EXPECT_EQ(at(0, 400), 0u);
}

// Nothing the road or the debug menu shows is left labelled: what the listing names are
// pictures the game loads and no screen draws: ZALINE's third and fourth shot sheets (cut
// into cells nothing reads), the effect "k3_b5201" nothing draws and the name entry's code
// image.
TEST(StandInDrawnPictures, OnlyPicturesNoScreenShowsAreListedAsLabelled) {
    std::vector<std::string> listed;
    for (const StandInLabelledImage& image : StandInLabelledImages())
        listed.push_back(image.list + " " + std::to_string(image.index));
    const std::vector<std::string> unseen = {"common/zaline_data/k3_pza_t02 0",
                                             "common/zaline_data/k3_pza_t03 0", "common/k3_b5201 0",
                                             "module/ircode 0"};
    EXPECT_EQ(listed, unseen);
    // The listing's test: a labelled panel is named, a drawn picture is not.
    EXPECT_TRUE(StandInTextureLabelled("module/ircode", 0));
    EXPECT_FALSE(StandInTextureLabelled("Module/mode_select", 0));
    EXPECT_FALSE(StandInTextureLabelled("Face/kelo1p0", 0));
    EXPECT_TRUE(StandInTextureLabelled("no/such_list", 0));
}

} // namespace
