// The mode select and the character selection drawn by the OpenGL device on the kit's
// art, probed on their pixels (the pictures' own texels where a cell lies alone, the
// cursor's blue, the faces at full and at half opacity) and kept as PNGs.
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/GradientOverlay.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Screen/FrontEndLayout.h"
#include "tests/Game/Screen/CharSelectProbe.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Screen/SelectFixture.h"
#include "tests/Game/Screen/SelectInfoProbe.h"

#include <gtest/gtest.h>

namespace {

using namespace screentest;
using testhost::Blue;
using testhost::Green;
using testhost::NearRgb;
using testhost::Red;

constexpr uint32_t kField = 0xFF000000u; // the Game's field quad, drawn first
constexpr uint32_t kYellow = 0xFFFFFF00u;

// A player that shows where it stands: a yellow square of 20 units.
class PreviewDot : public PlayerBase {
public:
    void HandleInit(int32_t) override {
        SetName("Player");
        m_quad.Alloc(1);
        SetResult(0);
    }
    void HandleMain(int32_t) override {}
    void HandleDraw(int32_t) override {
        const float* p = GetPosition();
        PlaceQuad(m_quad, 0, {p[0] - 10, p[1] - 10, p[0] + 10, p[1] + 10});
        m_quad.SetCursor(0, 0);
        m_quad.SetColor(1, 1, 0, 1);
        m_quad.EntryPrio(2);
    }

private:
    SGpObj_PrimDQuad m_quad;
};
Player* MakePreviewDot() {
    return new PreviewDot;
}

class SelectPicture : public PictureOn<SelectFixture> {
protected:
    static plat::Image Art(const char* list, uint32_t image) {
        const FrontEndArtImage* row = FindFrontEndArtImage(list, image);
        EXPECT_NE(row, nullptr) << list;
        return row ? FrontEndArtPicture(*row) : plat::Image{};
    }
    // Half the texel over the black field.
    static uint32_t Half(uint32_t texel) {
        uint32_t out = 0xFF000000u;
        for (int32_t shift : {0, 8, 16})
            out |= (((texel >> shift) & 0xFF) / 2) << shift;
        return out;
    }
};

TEST_F(SelectPicture, TheModeSelectShowsItsRowsAndTheCursorOnTheFirst) {
    OpenModeSelect();
    PadFrame();
    Render("ModeSelect.png");
    const plat::Image menu = Art("Module/mode_select", 0);
    ASSERT_EQ(menu.width, 1024u);
    // Heading 0, cell (463, 7, 167, 13) with pivot (83, 6) at centred (-119, -263): its
    // texel (485, 12) shows at pixel (60, 56). Row 0's frame, cell (2, 23, 424, 99) with
    // pivot (211, 49) at (0, -203): texel (13, 35) at pixel (40, 80).
    EXPECT_TRUE(NearRgb(Pixel(60, 56), Texel(menu, 485, 12), 12));
    EXPECT_TRUE(NearRgb(Pixel(40, 80), Texel(menu, 13, 35), 12));
    // Row 3's frame at (0, 208), the first choice shown.
    EXPECT_TRUE(NearRgb(Pixel(40, 491), Texel(menu, 13, 328 + 12), 12));
    // The cursor's glowing outline round row 0 (428 x 104 from (-213, -254)): blue.
    int32_t blue = 0;
    for (int32_t y = 60; y < 170; ++y)
        blue += Blue(Pixel(28, y)) > 200 && Red(Pixel(28, y)) < 160;
    EXPECT_GT(blue, 20);
}

TEST_F(SelectPicture, OnePlayerHasTheFaceOnItsHalfAndTwoShareThemAtHalfOpacity) {
    OpenSelect(true, false);
    for (int32_t i = 0; i < 30; ++i) // the face's slide and fade in
        PadFrame();
    Render("CharSelectOnePlayer.png");
    const plat::Image ospel1 = Art("csel/face/ospe1p", 0);
    const plat::Image zaline2 = Art("csel/face/zal2p", 0);
    // Player 1's face 240 x 640 from the left edge, at full opacity; the right half empty
    // above the type display.
    EXPECT_TRUE(NearRgb(Pixel(120, 100), Texel(ospel1, 120, 100), 12));
    EXPECT_TRUE(NearRgb(Pixel(200, 300), Texel(ospel1, 200, 300), 12));
    EXPECT_TRUE(NearRgb(Pixel(360, 100), kField, 4));
    // The grid: OSPEL's tile bright, slot 3's grey (0.4).
    const uint32_t grey = Pixel(324 - 30, 508 + 20), bright = Pixel(72 - 30, 508 + 20);
    EXPECT_LT(Red(grey) + Blue(grey), Red(bright) + Blue(bright));
    Container()->Kill(0);
    PadFrame();
    PadFrame();

    OpenSelect(true, true);
    for (int32_t i = 0; i < 30; ++i)
        PadFrame();
    Render("CharSelectTwoPlayers.png");
    EXPECT_EQ(CharSelectProbe(*Select()).GetFaceOpacity(0), 0.5f);
    EXPECT_TRUE(NearRgb(Pixel(120, 100), Half(Texel(ospel1, 120, 100)), 12));
    // Player 2's face on the right half, taken one texel further right.
    EXPECT_TRUE(NearRgb(Pixel(360, 100), Half(Texel(zaline2, 121, 100)), 12));
}

TEST_F(SelectPicture, ThePreviewFliesBesideTheFaceAndMovesAsideForALateJoiner) {
    for (int32_t f = 0; f < kPlayerFactoryCount; ++f)
        SetPlayerFactory(f, &MakePreviewDot);
    OpenSelect(true, false);
    Game::GetPadRaw(1)->BindDevice(2);
    for (int32_t i = 0; i < 30; ++i)
        PadFrame();
    Render("CharSelectPreview.png");
    // Alone, player 1's preview stands on the right half (centred x 108), its face left.
    EXPECT_TRUE(NearRgb(Pixel(348, 320), kYellow, 8));
    EXPECT_FALSE(NearRgb(Pixel(137, 320), kYellow, 8));
    EXPECT_TRUE(NearRgb(Pixel(120, 100), Texel(Art("csel/face/ospe1p", 0), 120, 100), 12));

    PadFrame({{1, kStart}});
    for (int32_t i = 0; i < 40; ++i)
        PadFrame();
    Render("CharSelectLateJoin.png");
    // Player 1 moved to its own half; player 2 stands where player 1 stood.
    EXPECT_TRUE(NearRgb(Pixel(137, 320), kYellow, 8));
    EXPECT_TRUE(NearRgb(Pixel(348, 320), kYellow, 8));
    EXPECT_EQ(game->GetPlayer(1)->GetStatus()->factoryIndex % 2, 1);
    Container()->Kill(0);
    PadFrame();
    game->KillPlayer(0);
    game->KillPlayer(1);
    PadFrame();
}

// The pieces the screen lays over one another show whole: each side's tag at the top of
// its side bar above the name banner laid over the bar; the chosen type's tab and the
// other's (at half opacity) clear of the arrow between them through a whole nudge, both
// ways; and nothing of the faces in the gap between the grid panel and the bottom bar.
TEST_F(SelectPicture, TheSideTagsTheTypeTabsAndTheFacesShowClearOfWhatLiesOverThem) {
    OpenSelect(true, true);
    for (int32_t i = 0; i < 30; ++i) // the sides' slide and the faces' fade in
        PadFrame();
    Render("CharSelectSideTags.png");
    const plat::Image bars = Art("csel/dxt2/csel_dxt2", 0);
    const SVec2* barAt[2] = {&CharSelectSideBarPos1P, &CharSelectSideBarPos2P};
    for (int32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        const CellRect& bar = CharSelectLayout.rects[side];
        const int32_t left = int32_t(barAt[side]->x - bar.px),
                      top = int32_t(barAt[side]->y - bar.py);
        // The tag's light letters among the bar's top 40 rows, each where the bar puts it.
        int32_t ink = 0, shown[2] = {0, 0};
        for (int32_t v = 0; v < 40; ++v)
            for (int32_t u = 0; u < int32_t(bar.w); ++u) {
                const uint32_t t = Texel(bars, bar.x + float(u), bar.y + float(v));
                if ((t >> 24) != 0xFF || Red(t) < 200 || Blue(t) < 200) continue;
                const int32_t x = left + u, y = top + v;
                if (x < 0 || x + 1 >= 480) continue;
                ++ink;
                for (int32_t shift : {0, 1})
                    shown[shift] += NearRgb(Pixel(x + shift, y + shift), t, 12);
            }
        EXPECT_GT(ink, 30) << "a tag";
        EXPECT_EQ(std::max(shown[0], shown[1]), ink) << "each of its letters' texels shows";
    }
    Container()->Kill(0);
    PadFrame();
    PadFrame();

    // Player 1 alone, the face at full opacity: its lower part lies under the panel and
    // the bar, and no letters show between them.
    OpenSelect(true, false);
    for (int32_t i = 0; i < 30; ++i)
        PadFrame();
    Render("CharSelectPanelGap.png");
    int32_t letters = 0;
    for (int32_t y = 597; y < 608; ++y)
        for (int32_t x = 45; x < 240; ++x) {
            const uint32_t c = Pixel(x, y);
            letters += Red(c) > 200 && Green(c) > 200 && Blue(c) > 200;
        }
    EXPECT_EQ(letters, 0);
    // Each player alone: the type display 209 units towards the other half, over the black
    // field; player 2's arrow stands two units right of its tabs' middle.
    const plat::Image atlas = Art("csel/dxt2/csel_dxt2", 1);
    for (int32_t side = 0; side < 2; ++side) {
        if (side == 1) {
            Container()->Kill(0);
            PadFrame();
            PadFrame();
            OpenSelect(false, true);
        }
        Press(side, kShot);
        ASSERT_TRUE(RunUntil(
            [&] {
                return SelectInfoProbe(*Panel(side)).GetPanelState() ==
                       CharSelect::SelectInfo::kVariant;
            },
            70));
        const SVec2* tabs = side == 0 ? CharSelectTabPos1P : CharSelectTabPos2P;
        const float offset = side == 0 ? 209.0f : -209.0f;
        const int32_t arrowX = int32_t(CharSelectArrowPos[side].x + offset);
        for (int32_t v = 0; v < 2; ++v) {
            if (v == 1) Press(side, kRight);
            for (int32_t frame = 0; frame < 32; ++frame) { // the arrow's nudge runs 32 frames
                SCOPED_TRACE(testing::Message()
                             << "side " << side << " type " << v << " frame " << frame);
                Render("CharSelectTypeTabs.png");
                for (int32_t t = 0; t < 2; ++t) {
                    const CellRect& tab = CharSelectLayout.rects[22 + t];
                    const int32_t left = int32_t(tabs[t].x + offset - tab.px);
                    const int32_t top = int32_t(tabs[t].y - tab.py);
                    int32_t opaque = 0, shown[2] = {0, 0};
                    for (int32_t j = 0; j < int32_t(tab.h); ++j)
                        for (int32_t i = 0; i < int32_t(tab.w); ++i) {
                            const uint32_t texel = Texel(atlas, tab.x + float(i), tab.y + float(j));
                            if ((texel >> 24) != 0xFF) continue;
                            ++opaque;
                            const uint32_t want = t == v ? texel : Half(texel);
                            for (int32_t shift : {0, 1})
                                shown[shift] +=
                                    NearRgb(Pixel(left + i + shift, top + j + shift), want, 12);
                        }
                    EXPECT_GT(opaque, 600) << "tab " << t;
                    EXPECT_EQ(std::max(shown[0], shown[1]), opaque) << "tab " << t << " whole";
                }
                // The arrow between them, grey to white.
                int32_t arrow = 0;
                for (int32_t y = 385; y < 407; ++y)
                    for (int32_t x = arrowX - 16; x < arrowX + 16; ++x)
                        arrow += Red(Pixel(x, y)) > 100;
                EXPECT_GT(arrow, 60);
            }
        }
    }
}

} // namespace
