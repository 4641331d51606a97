// The panels of the sides in play: score, plate, stock, lives, x8 counter, the soft
// colour bars, the tension gauge, and the fade of the lower panel under a ship.
#include "Game/Core/GameInterface.h"
#include "Game/Core/GameMode.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/HudQuads.h"
#include "Game/Core/PlayRecord.h"
#include "Game/Core/Player.h"

#include "Vrek/Resource/Win/SGpObj_Texture.h"
#include <algorithm>
#include <cstdio>

namespace {

// Anchor positions from the field's top-left corner: score, plate, stock caption, stock
// marks, life marks, life caption, x8 caption, x8 counter.
constexpr float kPanelAnchors[2][GameInterface::kAnchorsPerSide][2] = {
    {{15, 34}, {88, 26}, {22, 602}, {25, 609}, {34, 627}, {19, 622}, {178, 611}, {167, 624}},
    {{340, 34}, {391, 26}, {284, 602}, {287, 609}, {296, 627}, {281, 622}, {440, 611}, {429, 624}},
};
// Takes the place of the 15 in the 1P score anchor when the game mode is not arcade.
constexpr float kDirectorScoreX1P = 22;
constexpr float kStockBarAnchors[2][2] = {{18.5f, 607.5f}, {280.5f, 607.5f}};
constexpr float kLifeBarAnchors[2][2] = {{18.5f, 625.7f}, {280.5f, 625.7f}};

// Left and right colours of each bar slot, 0-255.
struct BarColours {
    uint8_t left[3], right[3];
};
// Indexed by side, then by slot from the left; BuildBars clamps its count so that it never reads
// past the last slot.
constexpr BarColours kStockColours[2][GameInterface::kStockSlots] = {
    {{{111, 223, 139}, {113, 226, 136}},
     {{123, 230, 150}, {143, 238, 169}},
     {{135, 232, 164}, {157, 240, 179}},
     {{164, 246, 194}, {180, 251, 213}},
     {{184, 251, 227}, {190, 255, 225}}},
    {{{250, 216, 87}, {246, 227, 95}},
     {{250, 228, 104}, {251, 238, 113}},
     {{253, 244, 126}, {255, 249, 139}},
     {{253, 252, 158}, {253, 255, 173}},
     {{247, 255, 186}, {241, 255, 190}}},
};
constexpr BarColours kLifeColours[2][GameInterface::kLifeSlots] = {
    {{{89, 78, 252}, {102, 102, 254}},
     {{108, 115, 249}, {134, 146, 254}},
     {{145, 164, 253}, {161, 191, 250}}},
    {{{252, 157, 122}, {254, 75, 138}},
     {{252, 86, 150}, {247, 107, 174}},
     {{251, 119, 192}, {246, 139, 211}}},
};
// Unlike the tables above, this one is indexed by the blink phase and not by side: both sides
// flash between the same two pairs.
constexpr BarColours kTensionColours[2] = {
    {{215, 165, 176}, {255, 0, 0}},
    {{249, 249, 183}, {255, 255, 0}},
};

SVec4 Colour(const uint8_t (&c)[3], float opacity) {
    return SVec4(float(c[0]) / 255.0f, float(c[1]) / 255.0f, float(c[2]) / 255.0f, opacity);
}

// One white textured quad with a cell's UVs.
void PutFrame(SGpObj_PrimDTQuad& q, float x, float y, float w, float h, const SGpCell& cell) {
    // The quad is allocated on first use only, so the frames can be built again without a new
    // allocation.
    if (q.GetPrimCount() < 1) q.Alloc(1);
    PutCellRect(q, 0, x, y, x + w, y + h, cell.uv, SVec4(1.0f, 1.0f, 1.0f, 1.0f));
    q.SetDrawCount(1);
}

int32_t GameModeNow() {
    Game* game = Game::Instance();
    return game->GetSettings()->gameMode;
}

} // namespace

void GameInterface::LayoutPanels(int32_t layout) {
    // Only layout 0 has positions; any other value leaves the anchors as they were.
    if (layout != 0) return;
    // Subtracting 240 and 320 moves the origin from the field's corner to its centre: the 1P score
    // at {15, 34} becomes (-225, -286).
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < kAnchorsPerSide; ++i)
            m_anchors[side * kAnchorsPerSide + i] =
                SVec2(kPanelAnchors[side][i][0] - 240.0f, kPanelAnchors[side][i][1] - 320.0f);
    // This has to follow the loop, which would otherwise overwrite it. kAnchorScore without a side
    // offset is the 1P entry, so 2P keeps its position.
    if (GameModeNow() != kGameModeArcade) m_anchors[kAnchorScore].x = kDirectorScoreX1P - 240.0f;
    for (int32_t side = 0; side < 2; ++side) {
        m_anchors[kAnchorStockBars + side] =
            SVec2(kStockBarAnchors[side][0] - 240.0f, kStockBarAnchors[side][1] - 320.0f);
        m_anchors[kAnchorLifeBars + side] =
            SVec2(kLifeBarAnchors[side][0] - 240.0f, kLifeBarAnchors[side][1] - 320.0f);
    }
}

// DrawPanel and EnterPanels both ask this, so bars are entered only for a side whose panel was
// built in the same pass. Having a player object is not enough: its states 0, 8 and 9 give null
// too.
Player* GameInterface::PanelPlayer(int32_t side) const {
    if (m_panelState[side] != kPanelPlayer) return nullptr;
    Game* game = Game::Instance();
    Player* player = game->GetPlayer(side);
    return player && IsPlayingState(player->GetStatus()->state) ? player : nullptr;
}

std::string GameInterface::ScoreText(uint32_t score, int32_t continues) {
    char text[24];
    // The continue digit is appended as text: score 1234 with 2 continues reads "12342". A zero
    // score is left out, giving "2" rather than "02".
    if (score == 0)
        std::snprintf(text, sizeof(text), "%d", continues);
    else
        std::snprintf(text, sizeof(text), "%u%d", score, continues);
    return text;
}

void GameInterface::DrawScore(int32_t side) {
    Game* game = Game::Instance();
    // Both sides' continues are added and capped, so 3 and 8 show as 9. The cap keeps the continue
    // part to one character.
    const int32_t c = std::clamp(
        game->GetPlayRecord(side)->continues + game->GetPlayRecord(side ^ 1)->continues, 0, 9);
    const std::string text = ScoreText(game->GetPlayRecord(side)->score, c);
    const SVec2& a = m_anchors[side * kAnchorsPerSide + kAnchorScore];
    // The last character stays put whatever the length: five characters start 70 right of the
    // anchor and end at 126, and eleven start 14 left of it and end at 126 as well.
    float x = ScoreStart(a.x, int32_t(text.size()));
    for (char ch : text) {
        if (ch >= '0' && ch <= '9')
            m_sprites.Add(SVec2(x, a.y), SVec2(1.0f, 1.0f), HudCells[kHudLargeDigit + ch - '0'],
                          1.0f);
        x += 14.0f;
    }
}

void GameInterface::DrawMarks(int32_t side, int32_t count, int32_t slots, float spacing,
                              int32_t slotCell, int32_t markCell, Anchor anchor) {
    const SVec2& a = m_anchors[side * kAnchorsPerSide + anchor];
    const float opacity = m_panelOpacity[side];
    // Every slot gets its empty cell, and the first count slots get a mark at the same place. A
    // count above slots just fills them all; zero or less adds no marks.
    for (int32_t i = 0; i < slots; ++i) {
        const SVec2 p(a.x + float(i) * spacing, a.y);
        m_sprites.Add(p, SVec2(1.0f, 1.0f), HudCells[slotCell + side], opacity);
        if (i < count) m_sprites.Add(p, SVec2(1.0f, 1.0f), HudCells[markCell + side], opacity);
    }
}

void GameInterface::DrawX8Counter(int32_t side, int32_t value) {
    char text[16];
    // Padded to at least six digits: 42 becomes "000042" and starts at (5 - 6) * 14, which is 14
    // left of the anchor. Digits are narrowed to 0.75 and advance by 11.
    std::snprintf(text, sizeof(text), "%06d", value);
    const int32_t n = int32_t(std::char_traits<char>::length(text));
    const SVec2& a = m_anchors[side * kAnchorsPerSide + kAnchorX8Counter];
    float x = X8Start(a.x, n);
    for (int32_t i = 0; i < n; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            m_sprites.Add(SVec2(x, a.y), SVec2(0.75f, 1.0f),
                          HudCells[kHudSmallDigit + text[i] - '0'], m_panelOpacity[side]);
        x += 11.0f;
    }
}

// Strip i is the bar of slot i, made of eight vertices. Nothing is allocated here, so the strips
// must already have room for five stock or three life bars.
int32_t GameInterface::BuildBars(SGpObj_PrimD& strips, int32_t side, bool life, int32_t count) {
    const int32_t slots = life ? kLifeSlots : kStockSlots;
    const float spacing = life ? 45.0f : 27.0f, width = life ? 33.0f : 15.0f;
    const BarColours* colours = life ? kLifeColours[side] : kStockColours[side];
    const SVec2& a = m_anchors[(life ? kAnchorLifeBars : kAnchorStockBars) + side];
    const float opacity = m_panelOpacity[side];
    // The colour tables end at the capped counts.
    count = std::clamp(count, 0, slots);
    // Four rows make a solid band 5 high with a half-unit edge above and below. The outer rows
    // have zero opacity, which gives the bar its soft border.
    const float rows[4] = {a.y - 0.5f, a.y, a.y + 5.0f, a.y + 5.5f};
    const auto put = [&](int32_t i, float w, float inner) {
        const float x = a.x + float(i) * spacing;
        strips.SetCursor(i, 0);
        // Vertices zigzag down the strip: even ones on the left, odd ones on the right, two to a
        // row. Vertex 5, for example, is the right end of row 2, at a.y + 5.
        for (int32_t v = 0; v < 8; ++v) {
            const int32_t row = v / 2;
            const float o = row == 0 || row == 3 ? 0.0f : inner;
            const SVec4 c = Colour(v % 2 ? colours[i].right : colours[i].left, o);
            strips.SetPosition(v % 2 ? x + w : x, rows[row], 0.0f);
            strips.SetColorV(&c);
            strips.NextVertex();
        }
    };
    for (int32_t i = 0; i < count; ++i)
        put(i, width, opacity);
    int32_t used = count;
    // The next free slot shows the extend progress as a faint partial bar. With 2 of 5 stock and
    // progress 0.5, full bars stand at 0 and 27, a 7.5 wide one at 54, and 3 strips are in use.
    // With all slots full there is no next slot to draw.
    if (count < slots) {
        Game* game = Game::Instance();
        const float progress = game->GetExtendProgress();
        put(count, progress * width, opacity * 0.3f);
        used = count + 1;
    }
    strips.SetDrawCount(used);
    return used;
}

void GameInterface::DrawPanel(int32_t side) {
    Player* player = PanelPlayer(side);
    if (!player) return;
    const PlayerStatus* s = player->GetStatus();
    const PlayRecord* r = Game::Instance()->GetPlayRecord(side);
    const float opacity = m_panelOpacity[side];
    const int32_t base = side * kAnchorsPerSide;
    // Plate and score are drawn at full opacity; only the lower parts of the panel follow
    // m_panelOpacity.
    m_sprites.Add(m_anchors[base + kAnchorPlate], SVec2(1.0f, 1.0f), HudCells[kHudPlate + side],
                  1.0f);
    DrawScore(side);
    DrawMarks(side, s->stock, kStockSlots, 27.0f, kHudStockSlot, kHudStockMark, kAnchorStockMarks);
    m_sprites.Add(m_anchors[base + kAnchorStockCaption], SVec2(1.0f, 1.0f),
                  HudCells[kHudStockCaption], opacity);
    DrawMarks(side, s->lives, kLifeSlots, 45.0f, kHudLifeSlot, kHudLifeMark, kAnchorLifeMarks);
    m_sprites.Add(m_anchors[base + kAnchorLifeCaption], SVec2(1.0f, 1.0f),
                  HudCells[kHudLifeCaption], opacity);
    m_sprites.Add(m_anchors[base + kAnchorX8Caption], SVec2(1.0f, 1.0f), HudCells[kHudX8Caption],
                  opacity);
    DrawX8Counter(side, r->x8ActionsSinceBonus + r->x8CoinsSinceBonus);
    BuildBars(m_stockBars[side], side, false, s->stock);
    BuildBars(m_lifeBars[side], side, true, s->lives);
}

void GameInterface::EnterPanels() {
    // The list is shared by both sides, so it is cleared once, filled for both and entered once.
    // Clearing it inside the loop would lose the first side's sprites.
    m_sprites.Clear();
    for (int32_t side = 0; side < 2; ++side) {
        if (m_panelState[side] == kPanelPlayer)
            DrawPanel(side);
        else
            DrawSideState(side);
    }
    m_sprites.Entry(kPrioScreen);
    for (int32_t side = 0; side < 2; ++side) {
        Player* player = PanelPlayer(side);
        if (!player) continue;
        m_stockBars[side].EntryPrio(kPrioScreen);
        m_lifeBars[side].EntryPrio(kPrioScreen);
        if (!player->GetStatus()->tension) continue;
        // Only the outer cell's texture is entered here, although the inner quad takes its UVs
        // from kHudTensionInner; the two cells therefore have to lie on the same texture.
        if (SGpObj* t = HudCells[kHudTensionOuter].texture.GetTexture()) t->EntryPrio(kPrioScreen);
        m_tensionOuter[side].EntryPrio(kPrioScreen);
        m_tensionBar[side].EntryPrio(kPrioScreen);
        m_tensionInner[side].EntryPrio(kPrioScreen);
    }
}

void GameInterface::BuildTensionFrames() {
    const float outerX[2] = {kScreenLeft, kScreenRight - 195.0f};
    for (int32_t side = 0; side < 2; ++side) {
        PutFrame(m_tensionOuter[side], outerX[side], kScreenTop + 6.0f, 195.0f, 17.0f,
                 HudCells[kHudTensionOuter]);
        PutFrame(m_tensionInner[side], outerX[side] + 28.0f, kScreenTop + 10.0f, 138.0f, 10.0f,
                 HudCells[kHudTensionInner]);
        // The bar gets its storage here and its vertices in BuildTensionBar, which does not
        // allocate, so this method must have run first.
        if (m_tensionBar[side].GetPrimCount() < 1) m_tensionBar[side].Alloc(1);
        m_tensionBar[side].SetDrawCount(1);
    }
}

void GameInterface::BuildTensionBar(int32_t side, int32_t counter) {
    const float x = (side == 0 ? kScreenLeft : kScreenRight - 195.0f) + 8.0f;
    const float y = kScreenTop + 10.0f;
    // A counter of 600 fills the whole 180 width, and 150 gives 45. The bar grows rightwards on
    // both sides, starting 8 inside the 195 wide outer frame.
    const float w = float(counter) / 600.0f * 180.0f, h = 8.0f;
    Game* game = Game::Instance();
    // The colour pair changes every two frames: remainders 0 and 1 take the first, 2 and 3 the
    // second.
    const BarColours& pair = kTensionColours[game->GetFrameCount() % 4 >= 2 ? 1 : 0];
    const SVec4 left = Colour(pair.left, 1.0f), right = Colour(pair.right, 1.0f);
    // The corners run top left, top right, bottom left, bottom right, so an odd index is a right
    // corner and takes the right colour.
    const float corners[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    SGpObj_PrimDQuadV& q = m_tensionBar[side];
    q.SetCursor(0, 0);
    for (int32_t v = 0; v < 4; ++v) {
        q.SetPosition(corners[v][0], corners[v][1], 0.0f);
        q.SetColorV(v % 2 ? &right : &left);
        q.NextVertex();
    }
    q.SetDrawCount(1);
}

void GameInterface::FadePanels() {
    Game* game = Game::Instance();
    const int32_t mode = GameModeNow();
    // covered belongs to the panel and outside and absent to the side, so one ship can cover the
    // other side's panel.
    bool covered[2] = {false, false}, outside[2] = {false, false}, absent[2] = {false, false};
    for (int32_t side = 0; side < 2; ++side) {
        if (m_panelState[side] != kPanelPlayer) {
            absent[side] = true;
            continue;
        }
        Player* player = game->GetPlayer(side);
        // In arcade mode positions are not read, as nothing fades there. A side in state 1 without
        // a player is neither outside nor absent and keeps fading by whether its panel is covered.
        if (mode == kGameModeArcade || !player) continue;
        const float* p = player->GetPosition();
        // y grows downwards, so this is a ship below the field. It covers nothing, and its own
        // panel goes straight to full opacity.
        if (p[1] > kScreenBottom) {
            outside[side] = true;
        } else if (p[1] > kScreenBottom - 45.0f) {
            // A ship near the bottom covers whichever panel it overlaps.
            if (p[0] < kScreenLeft + 210.0f) covered[0] = true;
            if (p[0] > kScreenRight - 210.0f) covered[1] = true;
        }
    }
    for (int32_t side = 0; side < 2; ++side) {
        float& o = m_panelOpacity[side];
        float& target = m_panelOpacityTarget[side];
        if (mode == kGameModeArcade) {
            o = target = absent[side] ? 0.0f : 1.0f;
        } else if (!absent[side] && !outside[side]) {
            target = covered[side] ? 0.0f : 1.0f;
            // A full fade takes about 20 calls at 0.05 each. The min and max stop it at the
            // target: from 0.02 towards 0 the result is 0, not -0.03.
            o = o < target ? std::min(o + 0.05f, target) : std::max(o - 0.05f, target);
        } else {
            // These cases jump instead of fading. An absent side is held at 0, so its panel fades
            // in from nothing once a player is there.
            o = target = outside[side] ? 1.0f : 0.0f;
        }
    }
}
