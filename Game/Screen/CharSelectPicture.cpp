// The character selection's picture: the thumbnail grid, side bars and name banners,
// cursor tags, each player's type display, the guide overlay and the big faces.
#include "Game/Core/Game.h"
#include "Game/Screen/CharSelect.h"
#include "Game/Screen/FrontEndSelect.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {

constexpr SVec4 kWhite(1, 1, 1, 1);
constexpr SVec4 kGrey(0.4f, 0.4f, 0.4f, 1);
constexpr SVec4 kGuideShown(1, 1, 0, 1);
constexpr SVec4 kGuideHidden(1, 1, 0, 0);
// Cells of CharSelectCells.
constexpr int32_t kSideBarCell = 0, kBannerCell = 2, kStripCell = 12, kTabCell = 22;
constexpr int32_t kArrowCell = 24, kPromptCell = 26, kMarkCell = 27, kTypePanelCell = 28;
constexpr int32_t kBottomPanelCell = 30, kCursorTagCell = 41, kBottomBarCell = 43;
constexpr int32_t kType0InfoCell = 76, kType1InfoCell = 86;
// The first cell of each of the three images, whose texture a layer is drawn with.
constexpr int32_t kImageCell[3] = {0, 22, 76};
// Five layers share three images: layers 1, 3 and 4 all use the second. A quad must go to a layer
// whose image holds its cell.
constexpr int32_t kLayerImage[CharSelect::kLayers] = {0, 1, 2, 1, 1};
// Where the guide's dot stands, screen units: at the preview of the player it serves.
constexpr SVec2 kGuideDotRight(348, 320), kGuideDotLeft(137, 320);

const SVec2* Offset(Tween& t) {
    return t.GetPosition();
}

} // namespace

int32_t CharSelect::AddQuad(const SGpCell& cell, int32_t layer, const SVec2* position,
                            const SVec2* offset, const SVec4* colour, uint8_t flipA,
                            uint8_t flipB) {
    // Positions in the tables count from the screen's top left corner, so that corner is added to
    // each quad.
    float x = position->x + ScreenLeft(), y = position->y + ScreenTop();
    if (offset) x += offset->x, y += offset->y;
    const uint8_t flip = (flipA ? kFlipMirror : 0) | (flipB ? kFlipHalfTurn : 0);
    return m_layers[layer].Add(cell, x, y, colour ? *colour : kWhite, flip);
}

// The quads hold copies of the tween and timer values, so the picture moves only when it is
// rebuilt. HandleEnd does that while selecting and joining and once on a cancel; during the
// closing fade it stands still.
void CharSelect::RebuildPicture() {
    for (CellQuads& layer : m_layers)
        layer.Clear();
    BuildGrid();
    for (int32_t side = 0; side < 2; ++side)
        if (Present(side)) BuildSide(side);
}

void CharSelect::BuildGrid() {
    for (int32_t side = 0; side < 2; ++side)
        if (Present(side))
            AddQuad(CharSelectCells[kSideBarCell + side], 0,
                    side == 0 ? &CharSelectSideBarPos1P : &CharSelectSideBarPos2P,
                    Offset(m_sideTween[side]), m_sideTween[side].GetColor(), 0, 0);
    // The grid fades with side 0's tween but slides with the main one. Side 0's tween therefore
    // has to be stepped even when player 2 is alone.
    const SVec4 intro = *m_sideTween[0].GetColor();
    const SVec2 slide = *Offset(m_mainTween);
    AddQuad(CharSelectCells[kBottomPanelCell], 1, &CharSelectPanelPos, &slide, &intro, 0, 0);
    AddQuad(CharSelectCells[kBottomBarCell], 1, &CharSelectBarPos, &slide, &intro, 0, 0);

    // The guide: a line from each player still without a type to its preview, with a dot.
    const bool waiting = (Present(0) && m_variant[0] == -1) || (Present(1) && m_variant[1] == -1);
    if (m_guideOn && waiting) {
        AddQuad(CharSelectCells[kPromptCell], 1, &CharSelectPromptPos, nullptr, nullptr, 0, 0);
        const bool two = Present(0) && Present(1);
        for (int32_t side = 0; side < 2; ++side) {
            // Strip 0 belongs to the right-hand preview. A lone player 1 stands there and uses
            // strip 0; with two players it is player 2 who stands there, so the sides swap.
            const int32_t strip = two ? side ^ 1 : side;
            const bool shown = Present(side) && m_variant[side] == -1;
            m_guideLines.SetCursor(strip, 0);
            // Both strips are drawn while the guide is up, so the one not needed is hidden by its
            // zero alpha.
            m_guideLines.SetColorV(shown ? &kGuideShown : &kGuideHidden);
            if (shown)
                AddQuad(CharSelectCells[kMarkCell], 1,
                        strip == 0 ? &kGuideDotRight : &kGuideDotLeft, nullptr, nullptr, 0, 0);
        }
        m_guideLines.SetDrawCount(2);
    } else {
        m_guideLines.SetDrawCount(0);
    }

    for (int32_t slot = 0; slot < 9; ++slot) {
        // Slots that cannot be chosen stay grey from the start and do not fade in with the rest.
        SVec4 colour =
            slot == kSlotOspel || slot == kSlotZaline || slot == kSlotVaro ? intro : kGrey;
        for (int32_t side = 0; side < 2; ++side) {
            // The pulse ends once the player has a type, and a panel can suppress it through
            // SetBlink.
            if (!Present(side) || m_cursor[side] != slot || !m_blinkOn[side] ||
                m_variant[side] != -1)
                continue;
            // Brightness falls from 1 towards one half over 64 counts and jumps back: 0 gives 1,
            // 32 gives 0.75, 63 about 0.51.
            const float c = 1.0f - float(m_blinkTimer[side] % 64) / 128.0f;
            colour = SVec4(c, c, c, 1);
            break;
        }
        AddQuad(CharSelectCells[CharSelectSlotCell[slot]], 1, &CharSelectTilePos[slot], &slide,
                &colour, 0, 0);
    }
}

void CharSelect::BuildSide(int32_t side) {
    // The slot indexes the tables unchecked, so callers must have tested Present first.
    const int32_t slot = m_cursor[side];
    const int32_t tile = CharSelectSlotTile[slot];
    const bool p1 = side == 0;
    const SVec2* sideSlide = Offset(m_sideTween[side]);
    const SVec4* sideColour = m_sideTween[side].GetColor();
    AddQuad(CharSelectCells[kBannerCell + tile], 0,
            p1 ? &CharSelectBannerPos1P[tile] : &CharSelectBannerPos2P[tile], sideSlide, sideColour,
            0, 0);
    // Player 2 shares player 1's strip cell, with both flips set.
    AddQuad(CharSelectCells[kStripCell + tile], 0,
            p1 ? &CharSelectStripPos1P[tile] : &CharSelectStripPos2P[tile], sideSlide, sideColour,
            p1 ? 0 : 1, p1 ? 0 : 1);
    AddQuad(CharSelectCells[kCursorTagCell + side], 1, &CharSelectCursorPos[slot],
            Offset(m_mainTween), m_mainTween.GetColor(), 0, 0);

    const int32_t v = m_variant[side];
    // What follows belongs to the type choice and needs v to be 0 or 1, as it is added to cell
    // numbers.
    if (v == -1) return;
    const SVec2* panel = &m_panelOffset[side];
    AddQuad(CharSelectCells[kTypePanelCell + v], 1,
            p1 ? &CharSelectTypePanelPos1P : &CharSelectTypePanelPos2P, panel, &kWhite, 0, 0);
    const SVec2* tabs = p1 ? CharSelectTabPos1P : CharSelectTabPos2P;
    for (int32_t t = 0; t < 2; ++t)
        AddQuad(CharSelectCells[kTabCell + t], 1, &tabs[t], panel,
                t == v ? &kWhite : &CharSelectDimColor, 0, 0);
    // The arrow between the tabs points from the chosen one towards the other and nudges
    // that way.
    const float f = float(m_blinkTimer[side] % 64) / 64.0f;
    // With type 0 chosen and the timer at 32, f is 0.5: the arrow stands 4 units to the right at
    // brightness 0.75.
    const SVec2 nudge(panel->x + (v == 0 ? 8 * f : -8 * f), panel->y);
    const SVec4 fade(1 - f / 2, 1 - f / 2, 1 - f / 2, 1);
    AddQuad(CharSelectCells[kArrowCell + v], 1, &CharSelectArrowPos[side], &nudge, &fade, 0, 0);
    // The info cells follow the tile within each type, so type 1 with tile 2 is cell 88. They lie
    // in the third image, hence layer 2.
    AddQuad(CharSelectCells[(v == 0 ? kType0InfoCell : kType1InfoCell) + tile], 2,
            &CharSelectInfoPos[side], panel, &kWhite, 0, 0);
}

void CharSelect::HandleDraw(int32_t) {
    if (!m_started) return;
    m_guideLines.EntryPrio(kPrioScreen);
    for (int32_t i = 0; i < kLayers; ++i) {
        // Each layer's texture is entered just ahead of its quads, which are drawn with it.
        if (SGpObj_Texture* t = CharSelectCells[kImageCell[kLayerImage[i]]].texture.GetTexture())
            t->EntryPrio(kPrioScreen);
        m_layers[i].EntryPrio(kPrioScreen);
    }
    for (int32_t side = 0; side < 2; ++side)
        if (m_cursor[side] >= 0) m_face[side].Draw(kPrioNearOver, m_faceOpacity[side].value);
    SendToChildren(EVENT_DRAW, 0);
}
