#pragma once
// The play screen's sprite tables: atlas cells on the textures of the play screen's
// resource list (each cell holds the address of its texture's handle variable, so the
// tables are valid before anything loads), frame sequences over them, fonts, presets and
// the small vector tables the players, effects, items, enemy shots, zako, bosses, talk
// scenes and the attract demo read. BuildPlayScreenSprites builds them once at start-up;
// nothing writes them afterwards.
//
// The texel rectangles the drawing leaves to us and every texture size a cell is cut with
// are constant data below, which the data kit reads too, so the stand-in pictures and the
// cells cannot disagree.
#include "Game/Core/EfxSpritePreset.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SGpFrameSeq.h"
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Resource/SRsc.h"

#include <cstdint>

// --- Shared data: rectangles, grids and texture sizes.

// A texel rectangle (top-left texel, width, height) and its pivot from that corner.
struct CellRect {
    float x, y, w, h;
    float px, py;
};
// A grid of equal cells: perRow cells a row from (x, y) in steps of (stepX, stepY).
struct CellGrid {
    float x, y, w, h;
    float stepX, stepY;
    int32_t perRow, count;
    float px, py;
    constexpr CellRect At(int32_t i) const {
        return {x + stepX * float(i % perRow), y + stepY * float(i / perRow), w, h, px, py};
    }
};
// One texture a table cuts cells from: the image resource's handle variable, the image's
// index in its list and the texture size the cells are computed with.
struct AtlasTexture {
    SRsc** slot;
    uint32_t image;
    float w, h;
};

// VARO's two shots on "\common\varo_data\k3_pva_t00" and "k3_pva_t01" (64 x 128).
inline constexpr CellRect kVaroShotRects[2] = {{3, 2, 32, 97, 16, 48}, {2, 2, 32, 97, 16, 48}};
// The 24 hit-flash cells of "\common\baku4" (256 x 256): the odd cells 3 to 21 are the
// hit spark's frames, the others lie between them in size.
inline constexpr int32_t kBakuCellCount = 24;
inline constexpr CellRect kBakuCellRects[kBakuCellCount] = {
    {1, 1, 12, 10, 6, 5},       {15, 1, 14, 13, 7, 6},      {30, 1, 17, 16, 8, 8},
    {48, 1, 20, 20, 10, 10},    {69, 1, 24, 22, 12, 11},    {94, 1, 28, 25, 14, 12},
    {123, 1, 30, 28, 15, 14},   {156, 1, 32, 30, 16, 14},   {189, 1, 36, 32, 18, 16},
    {215, 35, 40, 35, 20, 17},  {72, 27, 40, 38, 20, 19},   {133, 32, 40, 40, 21, 20},
    {196, 137, 44, 44, 22, 22}, {20, 22, 48, 49, 24, 24},   {1, 73, 52, 53, 26, 26},
    {54, 72, 56, 57, 29, 28},   {111, 74, 60, 59, 30, 29},  {172, 74, 64, 61, 32, 30},
    {103, 196, 62, 60, 31, 30}, {134, 136, 60, 59, 30, 30}, {194, 196, 62, 60, 31, 30},
    {8, 130, 64, 63, 32, 32},   {73, 135, 54, 55, 27, 27},  {58, 194, 44, 47, 22, 24},
};
// The 18 flakes of VARO's bomb on "\common\varo_data\k3_pva_t04" (128 x 64).
inline constexpr int32_t kVaroBombFlakeCount = 18;
inline constexpr CellRect kVaroBombFlakeRects[kVaroBombFlakeCount] = {
    {1, 1, 15, 8, 8, 1},     {18, 1, 12, 10, 6, 5},   {32, 1, 16, 12, 8, 6},
    {50, 1, 20, 15, 10, 7},  {72, 1, 23, 19, 11, 9},  {97, 1, 18, 14, 9, 7},
    {1, 22, 14, 11, 7, 5},   {17, 22, 19, 16, 9, 8},  {38, 22, 22, 18, 11, 9},
    {62, 22, 17, 13, 8, 6},  {81, 22, 10, 8, 5, 4},   {93, 22, 21, 17, 10, 8},
    {1, 42, 13, 10, 6, 5},   {16, 42, 23, 19, 11, 9}, {41, 42, 15, 12, 7, 6},
    {58, 42, 20, 16, 10, 8}, {80, 42, 11, 9, 5, 4},   {117, 19, 8, 6, 3, 9},
};
// The 16 sparks of VARO's bomb on "\common\varo_data\k3_pva_t03" (128 x 128).
inline constexpr CellGrid kVaroBombSparkGrid = {1, 1, 31, 31, 32, 32, 4, 16, 15, 15};
// The twelve barrier cells of "\common\barrier" (512 x 512), centred.
inline constexpr CellGrid kBarrierGrid = {0, 0, 128, 128, 128, 128, 4, 12, 64, 64};

// Every texture the tables cut cells from, with the size they are cut with.
const AtlasTexture* PlayScreenAtlases(int32_t* count);

// --- Building.

// Builds every table (again: idempotent). The program calls it once at start-up.
void BuildPlayScreenSprites();

// --- Player characters.

// A one-entry sequence and any sequence: entries, then the end entry (null cell).
using FrameSeq1 = SGpFrameEntry[2];

extern SGpCell VaroShotCellA, VaroShotCellB, OspelShotCellA, OspelShotCellB;
extern FrameSeq1 VaroShotSeqA, VaroShotSeqB, OspelShotSeqA, OspelShotSeqB;
extern SGpCell ZalineShotCells[11];
extern FrameSeq1 ZalineShotSeqA, ZalineShotSeqB;
extern SGpCell BakuCells[kBakuCellCount];
extern SGpFrameEntry HitSparkSeq[11]; // cells 3, 5, ..., 21, 1 frame each

extern SGpFrameEntry VaroBombBurstSeq[33];
// Four mirror variants: 0 none, 1 in x, 2 in y, 3 both.
extern SGpCell VaroBombSparkCells[4][16];
extern SGpFrameEntry VaroBombSparkSeq[4][17];
extern SGpCell VaroBombFlakeCells[4][kVaroBombFlakeCount];
extern SGpFrameEntry VaroBombFlakeSeq[4][kVaroBombFlakeCount + 1];

extern SGpCell VelnoVaroCells[4];     // ring layers: t06, t05, t09, t08
extern SGpCell VelnoVaroMarkCells[2]; // trails: t07 (side 0), t10 (side 1)

extern SGpCell OspelShardCell, OspelOrbCell, OspelFlashCell, VelnoOspelCell;
extern FrameSeq1 OspelShardSeq, VelnoOspelSeq;

extern SGpCell BarrierCells[12];
extern SGpFrameEntry BarrierSeq[13];
extern SGpCell EngraCell, IrohaCell1, IrohaCell2, Eff01Cell, Eff03Cell, Eff04Cell;
extern FrameSeq1 EngraSeq, Eff01Seq, Eff03Seq, Eff04Seq;
// Still sprites held for 65536 frames, the life of any effect.
extern FrameSeq1 Eff01StillSeq, Eff03StillSeq, Eff00StillSeq;

// Model start orientation {x tilt, y turn} in turns, by character 0..9.
extern const SVec2 PlayerStartRotation[10];
// Score popup colours by popup kind 1..4 (index kind - 1).
extern const SVec4 ScorePopupColour[4];
extern const SVec4 ScorePopupBlinkColour[4];

// --- Fonts.

extern SGpCell FontCells[2];
extern const BitmapFontDesc DebugFont16[2]; // 16 x 16 from code 32, 95 characters
extern const BitmapFontDesc GameFont32[2];  // 32 x 32 from code 32, 95 characters

// --- Effect manager.

extern SGpCell EfxMeshCells[11], EfxStreakCells[4], EfxRingCells[2], EfxDiscCells[2];
extern SGpCell EfxMeshListCells[4];
extern SGpCell EfxFlareCell, EfxDotCell;
extern FrameSeq1 EfxFlareSeq, EfxDotSeq; // 65536 frames
extern SGpCell ExplosionCellsE01[32], ExplosionCellsE02[32], ExplosionCellsE03[32];
extern SGpFrameEntry ExplosionSeqE01[33], ExplosionSeqE03[33];
extern SGpFrameEntry ExplosionSeqE02Fast[33], ExplosionSeqE02Hold[33], ExplosionSeqE02[33],
    ExplosionSeqE02Slow[33];
extern EfxSpritePreset ExplosionPresets[2];
extern SGpCell PieceCells[15];
extern SGpFrameEntry PieceSeq[16];

// --- Items and oni.

extern SGpCell ItemCells[48], OniCells[16];
extern SGpFrameEntry ItemSeq[49], OniSeq[17];

// --- Enemy shots, by kind 0..8; kind 2 has one sequence per game mode.

extern SGpFrameEntry EShotSeq0[7], EShotSeq1[11], EShotSeq2[7], EShotSeq2New[7], EShotSeq3[17],
    EShotSeq4[9], EShotSeq5[10], EShotSeq6[2], EShotSeq7[9], EShotSeq8[2];
// The enemy shot manager's sequence of each kind. Entry 2 starts as EShotSeq0; the game
// mode's switch and every kind-2 shot replace it by the mode's sequence.
extern const SGpFrameEntry* EShotSeqTable[9];
// Writes the kind-2 entry for a game mode (0 EShotSeq2, 1 EShotSeq2New).
void SelectEShotKind2(int32_t mode);

// --- Zako, by zako kind 0..14.

extern const SVec4 ZakoExtent[15];    // {x extent, y extent, placement flag, 0}
extern const SVec4 ZakoDrawParam[15]; // {a, 0, b, 1}
extern const SVec4 ZakoTint;
extern const SVec4 ZakoZeroVec;

// --- Bosses.

extern SGpCell Eff00Cell, Eff09Cell, Eff08Cells[32], BsParticleCells[2];
extern FrameSeq1 Eff00Seq, Eff09Seq;
extern SGpFrameEntry Eff08Seq[33], BsParticleSeq[3];

// --- Talk scenes and the attract demo.

extern const SVec2 TalkTextPos[7];
// Eight {x, y, scale} placements a side.
struct TalkPlacements {
    SVec3 at[8];
};
// Two sets of the two sides' placements, both from the play-field edges, and six unit
// vectors along z.
extern const TalkPlacements TalkLayout[2][2];
extern const SVec3 TalkUnitZ[6];
// Side i (0 or 1) of the current set, null for any other i; and the current vector. The
// current set is always 0: nothing chooses another.
const TalkPlacements* TalkLayoutRecord(int32_t i);
const SVec3* TalkLayoutVector();
extern SGpCell DemoCaptionCell;

// --- The names the effect, item and enemy-shot code knows these tables by.

inline constexpr auto& HitFlashAnim = HitSparkSeq;
inline constexpr auto& VelnoVaroFrames = Eff01StillSeq;
inline constexpr auto& AnimEff03Still = Eff03StillSeq;
inline constexpr auto& AnimEff00Still = Eff00StillSeq;
inline constexpr auto& AnimFlash = ExplosionSeqE02;
inline constexpr auto& AnimBurst = ExplosionSeqE02Fast;
inline constexpr auto& AnimBurstSmoke = ExplosionSeqE02Hold;
inline constexpr auto& AnimFlare = ExplosionSeqE01;
inline constexpr auto& AnimEffect01 = ExplosionSeqE01;
inline constexpr auto& AnimEffect03 = ExplosionSeqE03;
inline constexpr auto& AnimSmoke = PieceSeq;
inline constexpr auto& AnimSpark = EngraSeq;
inline constexpr auto& AnimGlow = EfxFlareSeq;
inline constexpr auto& AnimWhite = EfxDotSeq;
inline constexpr auto& PresetBurst = ExplosionPresets[0];
inline constexpr auto& PresetBurstSmoke = ExplosionPresets[1];
inline constexpr auto& AnimItem = ItemSeq;
inline constexpr auto& AnimOni = OniSeq;
inline constexpr auto& EShotAnimTable = EShotSeqTable;
