// The mode select and the character selection drawn by the OpenGL device on the kit's
// art, probed on their pixels (the pictures' own texels where a cell lies alone, the
// cursor's blue, the faces at full and at half opacity) and kept as PNGs.
#include "Game/Core/GameRscTypes.h"
#include "Game/Core/GradientOverlay.h"
#include "Game/Player/PlayerBase.h"
#include "tests/Game/Screen/CharSelectProbe.h"
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Screen/SelectFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace screentest;
using testhost::Blue;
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

} // namespace
