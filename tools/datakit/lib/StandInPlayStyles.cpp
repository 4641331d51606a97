#include "tools/datakit/lib/StandInPlayStyles.h"

#include "tools/datakit/lib/StandInCellArt.h"
#include "tools/datakit/lib/StandInHudArt.h"
#include "tools/datakit/lib/StandInLabelledPanel.h"
#include "tools/datakit/lib/StandInTalkCursor.h"
#include "tools/datakit/lib/StandInZalineVelno.h"

#include "Game/Core/EventMan.h"
#include "Game/Core/HudCells.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/SpriteFonts.h"
#include "Vrek/Graphic/SGpCell.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

using L = StandInLook;

// Character colours: side 1 and side 2 of each playable character, and their trims.
constexpr uint32_t kVaro = 0xFFD8502Cu, kVaroB = 0xFFB83050u, kVaroTrim = 0xFFF0D060u;
constexpr uint32_t kZaline = 0xFF9A52DCu, kZalineB = 0xFFD052A8u, kZalineTrim = 0xFFE8E0FFu;
constexpr uint32_t kOspel = 0xFF2CAAB8u, kOspelB = 0xFF3C7AD8u, kOspelTrim = 0xFFE8FFF0u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

std::vector<KitRect> TalkCells(uint32_t, uint32_t width, uint32_t height) {
    std::vector<KitRect> out;
    for (int32_t i = 0; i < kTalkCellCount; ++i) {
        const SGpCell* c = TalkCell(i);
        out.push_back(c ? StandInCellRect(*c, width, height) : KitRect{0, 0, 0, 0});
    }
    out.push_back(kTalkKeyCursorCell);
    return out;
}

// The sprite-font images: their glyphs' ink boxes and characters, from the game's rows.
template <const GlyphSpec* Rows, int32_t Count>
std::vector<KitRect> GlyphCells(uint32_t, uint32_t, uint32_t) {
    std::vector<KitRect> out;
    for (int32_t i = 0; i < Count; ++i)
        out.push_back({Rows[i].tight.x, Rows[i].tight.y, Rows[i].tight.w, Rows[i].tight.h});
    return out;
}
template <const GlyphSpec* Rows, int32_t Count> std::vector<uint32_t> GlyphCodes(uint32_t) {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < Count; ++i)
        out.push_back(uint8_t(Rows[i].code));
    return out;
}
// The small sheet's fallback glyph stands for every lower-case letter, and the multiplier
// popups print their "x" with it: it is drawn as a multiplication sign.
std::vector<uint32_t> SmallGlyphCodes(uint32_t image) {
    std::vector<uint32_t> out = GlyphCodes<kSmallGlyphs, kSmallGlyphCount>(image);
    for (uint32_t& c : out)
        if (c == uint8_t(kGlyphFallback)) c = 0xD7;
    return out;
}

std::vector<KitRect> CellRects(const SGpCell* cells, int32_t n, uint32_t width, uint32_t height) {
    BuildPlayScreenSprites();
    std::vector<KitRect> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(StandInCellRect(cells[i], width, height));
    return out;
}

// The shared effect texture, where the effect tables cut it: the trail glows and the
// streaks over them, the sparkle, the ring and disc texels and bands, the glow and the
// white texel.
const SGpCell* const* EfxSheetCells(int32_t* count) {
    static const SGpCell* cells[15];
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i)
        cells[n++] = &EfxMeshListCells[i];
    for (int32_t i = 0; i < 4; ++i)
        cells[n++] = &EfxStreakCells[i];
    for (const SGpCell* c : {&EfxMeshCells[0], &EfxRingCells[0], &EfxRingCells[1], &EfxDiscCells[0],
                             &EfxDiscCells[1], &EfxFlareCell, &EfxDotCell})
        cells[n++] = c;
    *count = n;
    return cells;
}

std::vector<KitRect> EfxCells(uint32_t image, uint32_t width, uint32_t height) {
    if (image != 0) return {};
    BuildPlayScreenSprites();
    int32_t n = 0;
    const SGpCell* const* cells = EfxSheetCells(&n);
    std::vector<KitRect> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(StandInCellRect(*cells[i], width, height));
    return out;
}

StandInLook EfxCellLook(uint32_t cell) {
    static constexpr StandInLook kLooks[15] = {L::Glow,     L::Glow,  L::Glow, L::Glow,  L::Bolt,
                                               L::Bolt,     L::Bolt,  L::Bolt, L::Solid, L::Solid,
                                               L::RingBand, L::Solid, L::Fan,  L::Glow,  L::Solid};
    return cell < 15 ? kLooks[cell] : L::Glow;
}

// The n cells of a play-screen table, on the list's first image.
template <const SGpCell* Cells, int32_t N>
std::vector<KitRect> TableCells(uint32_t image, uint32_t width, uint32_t height) {
    return image == 0 ? CellRects(Cells, N, width, height) : std::vector<KitRect>{};
}

// The first row of a table of rows: the cells of the sheet's first image.
template <auto& Table>
std::vector<KitRect> FirstRowCells(uint32_t image, uint32_t width, uint32_t height) {
    return image == 0 ? CellRects(&Table[0][0], int32_t(std::size(Table[0])), width, height)
                      : std::vector<KitRect>{};
}

// The player shots: one cell of a sheet each.
template <const SGpCell& Cell>
std::vector<KitRect> OneCell(uint32_t image, uint32_t width, uint32_t height) {
    return image == 0 ? CellRects(&Cell, 1, width, height) : std::vector<KitRect>{};
}
template <int32_t I>
std::vector<KitRect> ZalineShotCell(uint32_t image, uint32_t width, uint32_t height) {
    return image == 0 ? CellRects(&ZalineShotCells[I], 1, width, height) : std::vector<KitRect>{};
}

// ZALINE's familiar: its beam's frames, flare and tip, and its smoke's puffs.
std::vector<KitRect> ZalineBeamBodyCells(uint32_t, uint32_t, uint32_t) {
    std::vector<KitRect> out;
    for (int32_t i = 0; i < kZalineBeamFrames; ++i)
        out.push_back(ZalineBeamBodyCell(i));
    return out;
}
std::vector<KitRect> ZalineBeamEndCells(uint32_t, uint32_t, uint32_t) {
    return {kZalineBeamOriginCell, kZalineBeamTipCell};
}
StandInLook ZalineBeamEndLook(uint32_t cell) {
    return cell == 0 ? L::Spark : L::Glow;
}
std::vector<KitRect> ZalineSmokeCells(uint32_t, uint32_t, uint32_t) {
    std::vector<KitRect> out;
    for (int32_t i = 0; i < kZalineSmokeFrames; ++i)
        out.push_back(ZalineSmokeCell(i));
    return out;
}

// The enemy-shot sheets: every cell the shot kinds' sequences cut from an image, in the
// kind's shape and colour. Kind 7 is also the spark of a destroyed shootable shot.
struct ShotCell {
    const SGpCell* cell;
    StandInLook look;
    uint32_t colour;
};

const std::vector<ShotCell>& ShotSheet(uint32_t image) {
    static std::vector<ShotCell> sheets[4];
    static bool built = false;
    if (!built) {
        built = true;
        BuildPlayScreenSprites();
        struct Kind {
            const SGpFrameEntry* seq;
            StandInLook look;
            uint32_t colour;
        };
        const Kind kinds[] = {
            {EShotSeq0, L::OvalShot, 0xFFFF5A30u},   {EShotSeq1, L::RoundShot, 0xFFFF40B0u},
            {EShotSeq2, L::NeedleShot, 0xFF40A8FFu}, {EShotSeq3, L::RoundShot, 0xFF50F070u},
            {EShotSeq4, L::OvalShot, 0xFFFFD040u},   {EShotSeq5, L::RoundShot, 0xFFFF3838u},
            {EShotSeq6, L::OvalShot, 0xFF30E0E0u},   {EShotSeq7, L::RoundShot, 0xFFC080FFu},
            {EShotSeq8, L::NeedleShot, 0xFFFFA020u},
        };
        for (const Kind& k : kinds)
            for (const SGpFrameEntry* e = k.seq; e->frame; ++e) {
                const SGpCell* cell = reinterpret_cast<const SGpCell*>(e->frame);
                if (cell->texture.index < 4)
                    sheets[cell->texture.index].push_back({cell, k.look, k.colour});
            }
    }
    static const std::vector<ShotCell> none;
    return image < 4 ? sheets[image] : none;
}

std::vector<KitRect> ShotCells(uint32_t image, uint32_t width, uint32_t height) {
    std::vector<KitRect> out;
    for (const ShotCell& c : ShotSheet(image))
        out.push_back(StandInCellRect(*c.cell, width, height));
    return out;
}

template <uint32_t Image> StandInLook ShotLook(uint32_t cell) {
    const std::vector<ShotCell>& sheet = ShotSheet(Image);
    return cell < sheet.size() ? sheet[cell].look : L::RoundShot;
}
template <uint32_t Image> uint32_t ShotColour(uint32_t cell) {
    const std::vector<ShotCell>& sheet = ShotSheet(Image);
    return cell < sheet.size() ? sheet[cell].colour : kWhite;
}

// The hit flashes, growing with their index.
template <uint32_t Hud> std::vector<KitRect> HudCellsOn(uint32_t, uint32_t, uint32_t) {
    return StandInHudCells(Hud);
}
template <uint32_t Hud> std::vector<uint32_t> HudCodesOn(uint32_t) {
    return StandInHudCodes(Hud);
}

std::vector<KitRect> HitFlashCells(uint32_t image, uint32_t, uint32_t) {
    std::vector<KitRect> out;
    for (int32_t i = 0; image == 0 && i < kBakuCellCount; ++i) {
        const CellRect& r = kBakuCellRects[i];
        out.push_back({int32_t(r.x), int32_t(r.y), int32_t(r.w), int32_t(r.h)});
    }
    return out;
}

const std::vector<StandInStyle> kStyles = {
    // Playable characters: the body textures the models wear, and the familiars'.
    {"common/varo_data/k3_pva00", -1, L::ShipSkin, kVaro, kVaroTrim, nullptr},
    {"common/varo_data/k3_pva00b", -1, L::ShipSkin, kVaroB, kVaroTrim, nullptr},
    {"common/varo_data/k3_nefa1", -1, L::ShipSkin, 0xFFE88A3Cu, kVaroTrim, nullptr},
    {"common/varo_data/k3_nefa1b", -1, L::ShipSkin, 0xFFC86A8Cu, kVaroTrim, nullptr},
    {"common/varo_data/k3_nefa2", -1, L::ShipSkin, 0xFFE8B03Cu, kVaro, nullptr},
    {"common/varo_data/k3_nefa2b", -1, L::ShipSkin, 0xFFC8909Cu, kVaro, nullptr},
    {"common/ospel_data/k3_pos00", -1, L::ShipSkin, kOspel, kOspelTrim, nullptr},
    {"common/ospel_data/k3_pos00b", -1, L::ShipSkin, kOspelB, kOspelTrim, nullptr},
    {"common/ospel_data/ospel_option_1p_a", -1, L::ShipSkin, 0xFF5CD8C8u, kOspelTrim, nullptr},
    {"common/ospel_data/ospel_option_2p_a", -1, L::ShipSkin, 0xFF6C9AE8u, kOspelTrim, nullptr},
    {"common/zaline_data/k3_pza00", -1, L::ShipSkin, kZaline, kZalineTrim, nullptr},
    {"common/zaline_data/k3_pza00b", -1, L::ShipSkin, kZalineB, kZalineTrim, nullptr},
    {"common/zaline_data/k3_pza01", -1, L::ShipSkin, 0xFFC08AF0u, kZalineTrim, nullptr},
    // Whole-texture sprites of the characters' familiars, shots and bombs.
    // The shots: VARO's and ZALINE's aimed bolts, OSPEL's wide waves, ZALINE's spinning
    // homing stars.
    {"common/varo_data/k3_pva_t00", 0, L::Bolt, kVaro, kWhite, OneCell<VaroShotCellA>},
    {"common/varo_data/k3_pva_t01", 0, L::Bolt, 0xFFF08838u, kVaroTrim, OneCell<VaroShotCellB>},
    {"common/ospel_data/k3_pos_t04", 0, L::OvalShot, kOspel, kWhite, OneCell<OspelShotCellA>},
    {"common/ospel_data/k3_pos_t05", 0, L::OvalShot, 0xFF58D8E8u, kOspelTrim,
     OneCell<OspelShotCellB>},
    {"common/zaline_data/k3_pza_t00", 0, L::Bolt, kZaline, kWhite, ZalineShotCell<0>},
    {"common/zaline_data/k3_pza_t01", 0, L::Spark, kZaline, kZalineTrim, ZalineShotCell<1>},
    {"common/varo_data/k3_pva_t05", -1, L::Glow, kVaro, kWhite, nullptr},
    {"common/varo_data/k3_pva_t06", -1, L::Spark, kVaroTrim, kWhite, nullptr},
    {"common/varo_data/k3_pva_t07", -1, L::Glow, 0xFF8CB4FFu, kWhite, nullptr}, // NEFA trails
    {"common/varo_data/k3_pva_t08", -1, L::Glow, 0xFFE8B03Cu, kWhite, nullptr},
    {"common/varo_data/k3_pva_t09", -1, L::Spark, 0xFFFFE090u, kWhite, nullptr},
    {"common/varo_data/k3_pva_t10", -1, L::Glow, 0xFFFF8C70u, kWhite, nullptr},
    {"common/varo_data/k3_pva_t11", -1, L::Flash, kVaro, kVaroTrim, nullptr},
    // VARO's bomb debris: sparks that flare and fade, flakes that tumble.
    {"common/varo_data/k3_pva_t03", 0, L::Spark, 0xFF90C8FFu, kWhite,
     FirstRowCells<VaroBombSparkCells>},
    {"common/varo_data/k3_pva_t04", 0, L::Debris, 0xFFB8D8F0u, kWhite,
     FirstRowCells<VaroBombFlakeCells>},
    {"common/ospel_data/k3_pos_t03", -1, L::RoundShot, kOspel, kWhite, nullptr},
    // OSPEL's familiar darts and the shards her options shed.
    {"common/ospel_data/k3_pos_t02", 0, L::Bolt, kOspel, kWhite, OneCell<VelnoOspelCell>},
    {"common/ospel_data/k3_pos_t01", 0, L::Spark, kOspelTrim, kWhite, OneCell<OspelShardCell>},
    {"common/ospel_data/shockwave_e", -1, L::RingBand, kOspel, kWhite, nullptr},
    {"common/zaline_data/zaline_laser", -1, L::Column, kZaline, kWhite, ZalineBeamBodyCells},
    {"common/zaline_data/zaline_laser2", -1, L::Spark, kZaline, kWhite, ZalineBeamEndCells, nullptr,
     ZalineBeamEndLook},
    {"common/zaline_data/zaline_laser_2p", -1, L::Column, kZalineB, kWhite, ZalineBeamBodyCells},
    {"common/zaline_data/zaline_laser2_2p", -1, L::Spark, kZalineB, kWhite, ZalineBeamEndCells,
     nullptr, ZalineBeamEndLook},
    // The bomb's beam: its flare at the base and the column the strip scrolls up.
    {"common/zaline_data/zaline_bom_laser_a", -1, L::Glow, kZaline, kWhite, nullptr},
    {"common/zaline_data/zaline_bom_laser_b", -1, L::Column, kZaline, kWhite, nullptr},
    {"common/zaline_data/impact", -1, L::Flash, kZaline, kZalineTrim, nullptr},
    {"common/zaline_data/smoke_purple", -1, L::Smoke, 0xFF4A2A6Au, 0xFFB08AD8u, ZalineSmokeCells},
    {"common/zaline_data/particle", -1, L::Glow, kZaline, kWhite, nullptr},
    {"common/zaline_data/particle2", -1, L::Glow, kZaline, kWhite, nullptr},
    {"common/zaline_data/particle3", -1, L::Spark, kZalineTrim, kWhite, nullptr},
    {"common/zaline_data/particle2_2p", -1, L::Glow, kZalineB, kWhite, nullptr},
    {"common/zaline_data/zaline_bom_feather", -1, L::Feather, 0xFFF0E8FFu, kZaline, nullptr},
    {"common/zaline_data/zaline_bom_wing", -1, L::Feather, kZalineTrim, kZaline, nullptr},
    {"common/zaline_data/eff_06p", -1, L::RingBand, kZaline, kWhite, nullptr},
    {"common/zaline_data/eff_06y", -1, L::RingBand, 0xFFE8D040u, kWhite, nullptr},
    {"common/zaline_data/eff_06p_2p", -1, L::RingBand, kZalineB, kWhite, nullptr},
    {"common/temo_data/k3_pte_t07", -1, L::Glow, 0xFF60C0FFu, kWhite, nullptr},
    {"common/gorsen_data/k3_pgo_t08", -1, L::RingBand, 0xFFFFA040u, kWhite, nullptr},
    {"common/wessa_data/k3_pwe_t03", -1, L::Beam, 0xFF80E0FFu, kWhite, nullptr},
    // The mid-boss's lightning: a violet glow about a white core, across the rows.
    {"common/wessa_data/k3_phy_t03", -1, L::Beam, 0xFFB090FFu, kWhite, nullptr},
    // Small and large enemies: armour in a colour per type; the stage walls as stone.
    {"Enemy/mini_1/", -1, L::EnemySkin, 0xFF6E8A3Au, 0xFFFF6040u, nullptr},
    {"Enemy/mini_2/", -1, L::EnemySkin, 0xFF4A6E9Au, 0xFFFFD040u, nullptr},
    {"Enemy/mini_3/", -1, L::EnemySkin, 0xFFA06A3Au, 0xFF60FFA0u, nullptr},
    {"Enemy/mini_4/", -1, L::EnemySkin, 0xFF7A4A8Au, 0xFFFF60C0u, nullptr},
    {"Enemy/middle_1/", -1, L::EnemySkin, 0xFF8A3A34u, 0xFFFFE060u, nullptr},
    {"Enemy/middle_2/", -1, L::EnemySkin, 0xFF3A7A7Au, 0xFFFF8040u, nullptr},
    {"Enemy/middle_3/", -1, L::EnemySkin, 0xFF9A8A4Au, 0xFF40C0FFu, nullptr},
    {"Enemy/big_1/", -1, L::EnemySkin, 0xFF34446Eu, 0xFFFF5050u, nullptr},
    {"Enemy/big_2/", -1, L::EnemySkin, 0xFF6E2A3Au, 0xFFFFC040u, nullptr},
    {"Enemy/big_3/", -1, L::EnemySkin, 0xFF5A6470u, 0xFF60FF60u, nullptr},
    {"Enemy/on_water_1/", -1, L::EnemySkin, 0xFF5A6A7Au, 0xFFFF7040u, nullptr},
    {"Enemy/on_water_2/", -1, L::EnemySkin, 0xFF6A5A4Au, 0xFFFF7040u, nullptr},
    {"Enemy/light_stone/", -1, L::Crystal, 0xFFE8B860u, kWhite, nullptr},
    {"Enemy/st3_wall_1/st3_wall_1", -1, L::EnemySkin, 0xFF7A746Au, 0xFFB04030u, nullptr},
    {"Enemy/st3_wall_1/st3_wall_1a", -1, L::EnemySkin, 0xFF6A7A8Au, 0xFFB04030u, nullptr},
    {"Enemy/st1_wall_2/", -1, L::EnemySkin, 0xFF8A7A60u, 0xFFB04030u, nullptr},
    // Boss barrier, shockwaves and the effect meshes: bands across their ring meshes.
    {"Common/ring_a", -1, L::RingBand, 0xFF60A0FFu, kWhite, nullptr},
    {"Common/ring_b", -1, L::RingBand, 0xFFFF6060u, kWhite, nullptr},
    {"Common/barrier_damage", -1, L::RingBand, 0xFFFFFFFFu, 0xFFFFE0E0u, nullptr},
    {"Common/k3_bx200", -1, L::RingBand, 0xFF80FFE0u, kWhite, nullptr},
    {"common/shockwave_a", -1, L::RingBand, 0xFF80C0FFu, kWhite, nullptr},
    {"common/shockwave_c3", -1, L::RingBand, 0xFFFFC080u, kWhite, nullptr},
    {"Common/shockwave_c2", 0, L::RingBand, 0xFFA0E0FFu, kWhite, nullptr},
    {"Common/shockwave_c2", 1, L::RingBand, 0xFFFFFFFFu, 0xFFA0E0FFu, nullptr},
    // The barrier test's stage object, a concrete block like the stage's own.
    {"Stage/1/Obj/st1_wac_b", -1, L::Masonry, 0xFF9A9A90u, 0xFFFFE890u, nullptr},
    {"common/eff_06", -1, L::RingBand, 0xFFFFB040u, kWhite, nullptr},
    {"common/eff_07", -1, L::RingBand, 0xFF80E0FFu, kWhite, nullptr},
    {"common/k3_px00", -1, L::RingBand, 0xFFFFE060u, kWhite, nullptr},
    // The HUD's panels, gauges and badges, cut where the HUD cuts them; the boss gauge's
    // shards, pale lilac.
    {"common/game01", 0, L::HudPiece, kWhite, kWhite, HudCellsOn<kHudAtlas>, HudCodesOn<kHudAtlas>},
    {"common/game01", 3, L::HudPiece, kWhite, kWhite, HudCellsOn<kHudTension>,
     HudCodesOn<kHudTension>},
    {"common/baritu", 0, L::HudPiece, kWhite, kWhite, HudCellsOn<kHudBadges>,
     HudCodesOn<kHudBadges>},
    {"common/k3_i00", 0, L::Solid, 0xFFE8D8FFu, kWhite, nullptr},
    // The attract demo's banner along the bottom of the field.
    {"common/k3_i05", 0, L::Banner, 0xFF14204Au, 0xFFFFC850u, OneCell<DemoCaptionCell>},
    // The ground under the play field, scrolling.
    {"common/back01", -1, L::Terrain, 0xFF3E6B2Eu, kWhite, nullptr},
    // The mid-boss's hull (the stage boss's rows are in StandInStyles.cpp, the stage's own
    // map lists' in StandInStageOne).
    {"Enemy/boss_11/", -1, L::EnemySkin, 0xFF5A4A7Au, 0xFFFF5060u, nullptr},
    // Shared glows, sparks and flashes of the player and the effects.
    {"common/white_circle", -1, L::Glow, kWhite, kWhite, nullptr},
    {"common/engra1", -1, L::Glow, kWhite, kWhite, nullptr},
    {"common/efx", 0, L::Glow, kWhite, kWhite, EfxCells, nullptr, EfxCellLook},
    {"common/k3_e02", 0, L::Explosion, 0xFFFFE070u, kWhite, TableCells<ExplosionCellsE02, 32>},
    // The flare sheet of the growing sprites and the thin cloud sheet of the puffs.
    {"common/k3_e01", 0, L::Spark, 0xFFFFF0C0u, kWhite, TableCells<ExplosionCellsE01, 32>},
    {"common/k3_e03", 0, L::Smoke, 0xFFE8E8F0u, kWhite, TableCells<ExplosionCellsE03, 32>},
    {"common/piece", 0, L::Smoke, 0xFFC8C8C8u, kWhite, TableCells<PieceCells, 15>},
    {"common/iroha_1", -1, L::Glow, 0xFF60FF80u, kWhite, nullptr},
    {"common/iroha_2", -1, L::Glow, 0xFFFF6080u, kWhite, nullptr},
    {"common/eff_00", -1, L::Glow, 0xFF80C0FFu, kWhite, nullptr},
    {"common/eff_01", -1, L::Glow, 0xFFFFE080u, kWhite, nullptr},
    {"common/eff_02", -1, L::Flash, 0xFFFFF0C0u, kWhite, nullptr},
    {"common/eff_03", -1, L::Spark, 0xFFFFE080u, kWhite, nullptr},
    {"common/eff_04", -1, L::Flash, 0xFFFFD080u, kWhite, nullptr},
    {"common/eff_05", -1, L::Smoke, 0xFF505050u, 0xFFB0B0B0u, nullptr},
    {"common/eff_09", -1, L::Beam, 0xFF80E0FFu, kWhite, nullptr},
    // The stage boss's barrier: the sparkle sheet and the two particle dots.
    {"common/eff_08", 0, L::Spark, 0xFFC0F0FFu, kWhite, TableCells<Eff08Cells, 32>},
    {"common/bs_prtcl", 0, L::Glow, 0xFFFFE0A0u, kWhite, TableCells<BsParticleCells, 2>},
    {"common/eff_10", -1, L::Ring, 0xFFFFE080u, kWhite, nullptr},
    {"common/eff_11", -1, L::Glow, 0xFFFFFFC0u, kWhite, nullptr},
    {"common/etama/laser", -1, L::Beam, 0xFFFF4080u, kWhite, nullptr},
    // Enemy shots, round, oval and needle, with a white core; the small hit flash.
    {"common/etama/k3_e00", 0, L::RoundShot, kWhite, kWhite, ShotCells, nullptr, ShotLook<0>,
     ShotColour<0>},
    {"common/etama/k3_e00", 1, L::RoundShot, kWhite, kWhite, ShotCells, nullptr, ShotLook<1>,
     ShotColour<1>},
    {"common/etama/k3_e00", 2, L::RoundShot, kWhite, kWhite, ShotCells, nullptr, ShotLook<2>,
     ShotColour<2>},
    {"common/etama/k3_e00", 3, L::RoundShot, kWhite, kWhite, ShotCells, nullptr, ShotLook<3>,
     ShotColour<3>},
    {"common/baku4", 0, L::Spark, 0xFFFFD080u, kWhite, HitFlashCells},
    {"common/blood", -1, L::Splash, 0xFFB02020u, 0xFFE04040u, nullptr},
    {"common/splash2", -1, L::Splash, 0xFF80B0E0u, kWhite, nullptr},
    {"common/st2_splash", -1, L::Splash, 0xFF80B0E0u, kWhite, nullptr},
    // Score items, turning, and the oni that chase a player after a boss's time runs out.
    {"common/item", 0, L::Item, 0xFFFFC83Cu, 0xFFFFF8D0u, TableCells<ItemCells, 48>},
    {"common/oni", 0, L::Oni, 0xFFC8283Cu, 0xFFFFE040u, TableCells<OniCells, 16>},
    // The talk window's pieces, cut where the talk player cuts them.
    {"common/k3_eventdemo", 0, L::TalkPiece, 0xFF1C2A5Au, 0xFFB8C8F0u, TalkCells, nullptr, nullptr,
     nullptr, true},
    // The sprite fonts: pale gold, sky blue and amber letters, and white ones edged dark.
    {"common/k3_font16", 0, L::Glyph, 0xFFFFFAE0u, 0xFFFFC850u,
     GlyphCells<kSmallGlyphs, kSmallGlyphCount>, SmallGlyphCodes},
    {"common/k3_name30", 0, L::Glyph, 0xFFE0F6FFu, 0xFF58A8F0u,
     GlyphCells<kLargeGlyphs, kLargeGlyphCount>, GlyphCodes<kLargeGlyphs, kLargeGlyphCount>},
    {"common/font_30_w", 0, L::EdgedGlyph, kWhite, 0xFF202838u,
     GlyphCells<kLargeGlyphs, kLargeGlyphCount>, GlyphCodes<kLargeGlyphs, kLargeGlyphCount>},
    {"common/k3_num30b", 0, L::Glyph, 0xFFFFF0C0u, 0xFFFF9030u,
     GlyphCells<kDigitGlyphs, kDigitGlyphCount>, GlyphCodes<kDigitGlyphs, kDigitGlyphCount>},
};

uint32_t Seed(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

bool Matches(const StandInStyle& row, const std::string& listName, uint32_t image) {
    if (row.image >= 0 && uint32_t(row.image) != image) return false;
    const std::string name = row.name;
    if (!name.empty() && name.back() == '/') return listName.rfind(name, 0) == 0;
    return listName == name;
}

// Each cell's first column into the column before it and its first row into the row above,
// the corner from its first texel, where no cell covers those texels.
void RepeatLeadingEdges(plat::Image& img, const std::vector<KitRect>& cells) {
    const int32_t w = int32_t(img.width), h = int32_t(img.height);
    std::vector<bool> taken(img.pixels.size(), false);
    for (const KitRect& r : cells)
        for (int32_t y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y)
            for (int32_t x = std::max(0, r.x); x < std::min(w, r.x + r.w); ++x)
                taken[size_t(y) * size_t(w) + size_t(x)] = true;
    const auto copy = [&](int32_t x, int32_t y, int32_t fromX, int32_t fromY) {
        if (x < 0 || y < 0 || fromX >= w || fromY >= h) return;
        const size_t to = size_t(y) * size_t(w) + size_t(x);
        if (taken[to]) return;
        taken[to] = true;
        img.pixels[to] = img.pixels[size_t(fromY) * size_t(w) + size_t(fromX)];
    };
    for (const KitRect& r : cells) {
        if (r.w <= 0 || r.h <= 0) continue;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            copy(r.x - 1, y, r.x, y);
        for (int32_t x = r.x - 1; x < r.x + r.w; ++x)
            copy(x, r.y - 1, std::max(x, r.x), r.y);
    }
}

} // namespace

const StandInStyle* FindStandInStyleRow(const std::vector<StandInStyle>& rows,
                                        const std::string& listName, uint32_t image) {
    for (const StandInStyle& row : rows)
        if (Matches(row, listName, image)) return &row;
    return nullptr;
}

const StandInStyle* FindStandInPlayStyle(const std::string& listName, uint32_t image) {
    return FindStandInStyleRow(kStyles, listName, image);
}

KitRect StandInCellRect(const SGpCell& cell, uint32_t width, uint32_t height) {
    const float u = std::min(cell.uv[0].x, cell.uv[1].x);
    const float v = std::min(cell.uv[0].y, cell.uv[2].y);
    return {int32_t(std::lround(u * float(width))), int32_t(std::lround(v * float(height))),
            int32_t(std::lround(cell.size.x)), int32_t(std::lround(cell.size.y))};
}

plat::Image StandInStyledPicture(const StandInStyle& style, const std::string& listName,
                                 uint32_t image, uint32_t width, uint32_t height) {
    plat::Image img;
    img.width = width;
    img.height = height;
    img.hasAlpha = true;
    img.pixels.assign(size_t(width) * height, 0u);
    Canvas canvas(&img);
    std::vector<KitRect> cells;
    if (style.cells) cells = style.cells(image, width, height);
    std::vector<uint32_t> codes;
    if (style.codes) codes = style.codes(image);
    if (cells.empty()) cells.push_back({0, 0, int32_t(width), int32_t(height)});
    const uint32_t seed = Seed(listName) + image * 397u;
    for (uint32_t k = 0; k < cells.size(); ++k) {
        if (cells[k].w <= 0 || cells[k].h <= 0) continue;
        PaintStandIn(canvas, style.looks ? style.looks(k) : style.look, cells[k],
                     {style.colours ? style.colours(k) : style.colour, style.accent, k,
                      uint32_t(cells.size()), seed, k < codes.size() ? codes[k] : 0u});
    }
    if (style.repeatLeadingEdges) RepeatLeadingEdges(img, cells);
    canvas.BleedEdges(2);
    return img;
}

bool DrawStandInPlayPicture(const std::string& listName, uint32_t index, uint32_t width,
                            uint32_t height, plat::Image* out) {
    if (const StandInStyle* style = FindStandInPlayStyle(listName, index)) {
        *out = StandInStyledPicture(*style, listName, index, width, height);
        return true;
    }
    if (::strcasecmp(listName.c_str(), "common/barrier") == 0 && index == 0) {
        *out = StandInBarrierPicture(width, height);
        return true;
    }
    return false;
}

plat::Image StandInPlayPicture(const std::string& listName, uint32_t index, uint32_t width,
                               uint32_t height) {
    plat::Image img;
    if (DrawStandInPlayPicture(listName, index, width, height, &img)) return img;
    return StandInLabelledPanel(listName, index, width, height);
}
