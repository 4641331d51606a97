/*
 * Cuts texture atlases into sprite cells, strings the cells into timed frame sequences, and holds
 * the constant layout, colour and size tables beside them. Data runs one way: an atlas record and
 * a texel rectangle give a cell, cells give a sequence, and sequences feed the explosion presets
 * and the enemy-shot table. A sequence keeps cell addresses, not copies, so cells and sequences
 * are arrays of static storage filled in place. The build call has to come before anything draws
 * from the tables, and the game-mode choice for shot kind 2 has to come after it.
 */
#include "Game/Core/PlayScreenSprites.h"

#include "Game/Core/GameMode.h"
#include "Game/Core/PlayScreenRsc.h"

namespace {

// The textures the cells are cut from, with the sizes they are cut with.
constexpr AtlasTexture kVaroT00{&ImgVaroT00, 0, 64, 128};
constexpr AtlasTexture kVaroT01{&ImgVaroT01, 0, 64, 128};
constexpr AtlasTexture kVaroT03{&ImgVaroT03, 0, 128, 128};
constexpr AtlasTexture kVaroT04{&ImgVaroT04, 0, 128, 64};
constexpr AtlasTexture kVaroT05{&ImgVaroT05, 0, 64, 64};
constexpr AtlasTexture kVaroT06{&ImgVaroT06, 0, 32, 32};
constexpr AtlasTexture kVaroT07{&ImgVaroT07, 0, 32, 32};
constexpr AtlasTexture kVaroT08{&ImgVaroT08, 0, 64, 64};
constexpr AtlasTexture kVaroT09{&ImgVaroT09, 0, 32, 32};
constexpr AtlasTexture kVaroT10{&ImgVaroT10, 0, 32, 32};
constexpr AtlasTexture kOspelT01{&ImgOspelT01, 0, 256, 128};
constexpr AtlasTexture kOspelT02{&ImgOspelT02, 0, 64, 128};
constexpr AtlasTexture kOspelT03{&ImgOspelT03, 0, 64, 64};
constexpr AtlasTexture kOspelT04{&ImgOspelT04, 0, 128, 64};
constexpr AtlasTexture kOspelT05{&ImgOspelT05, 0, 128, 64};
constexpr AtlasTexture kZalineT00{&ImgZalineT00, 0, 32, 64};
constexpr AtlasTexture kZalineT01{&ImgZalineT01, 0, 256, 256};
constexpr AtlasTexture kZalineT02{&ImgZalineT02, 0, 128, 128};
constexpr AtlasTexture kZalineT03{&ImgZalineT03, 0, 256, 256};
constexpr AtlasTexture kBaku4{&ImgBaku4, 0, 256, 256};
constexpr AtlasTexture kBarrier{&ImgBarrier, 0, 512, 512};
constexpr AtlasTexture kEngra1{&ImgEngra1, 0, 128, 128};
constexpr AtlasTexture kIroha1{&ImgIroha1, 0, 32, 32};
constexpr AtlasTexture kIroha2{&ImgIroha2, 0, 32, 32};
constexpr AtlasTexture kEff00{&ImgEff00, 0, 64, 64};
constexpr AtlasTexture kEff01{&ImgEff01, 0, 16, 16};
constexpr AtlasTexture kEff02{&ImgEff02, 0, 128, 64};
constexpr AtlasTexture kEff03{&ImgEff03, 0, 32, 32};
constexpr AtlasTexture kEff04{&ImgEff04, 0, 64, 64};
constexpr AtlasTexture kEff08{&ImgEff08, 0, 256, 32};
constexpr AtlasTexture kEff09{&ImgEff09, 0, 16, 64};
// One handle variable can serve several atlas records: the image number picks the picture within
// the list. This one and kIf1 share ImgIf but have different sizes, so a cell must be cut with the
// record of its own image.
constexpr AtlasTexture kIf0{&ImgIf, 0, 256, 128};
constexpr AtlasTexture kIf1{&ImgIf, 1, 256, 256};
constexpr AtlasTexture kEfx{&ImgEfx, 0, 256, 256};
constexpr AtlasTexture kK3E01{&ImgK3E01, 0, 512, 256};
constexpr AtlasTexture kK3E02{&ImgK3E02, 0, 512, 256};
constexpr AtlasTexture kK3E03{&ImgK3E03, 0, 512, 256};
constexpr AtlasTexture kPiece{&ImgPiece, 0, 256, 256};
constexpr AtlasTexture kItem{&ImgItem, 0, 256, 256};
constexpr AtlasTexture kOni{&ImgOni, 0, 256, 256};
// Four images of one list, each with its own size; most shot kinds are cut from image 0, kinds 5,
// 6 and 8 from images 1, 2 and 3.
constexpr AtlasTexture kEShot0{&ImgK3E00, 0, 256, 256};
constexpr AtlasTexture kEShot1{&ImgK3E00, 1, 256, 256};
constexpr AtlasTexture kEShot2{&ImgK3E00, 2, 32, 64};
constexpr AtlasTexture kEShot3{&ImgK3E00, 3, 32, 128};
constexpr AtlasTexture kBsPrtcl{&ImgBsPrtcl, 0, 32, 32};
constexpr AtlasTexture kK3I05{&ImgK3I05, 0, 512, 128};

// Kept by hand: a new atlas record above must be added here too, or PlayScreenAtlases will not
// report it. The entries are copies, so their order matters to none of the cutting code.
constexpr AtlasTexture kAtlases[] = {
    kVaroT00,   kVaroT01,   kVaroT03,   kVaroT04,  kVaroT05,  kVaroT06,  kVaroT07,  kVaroT08,
    kVaroT09,   kVaroT10,   kOspelT01,  kOspelT02, kOspelT03, kOspelT04, kOspelT05, kZalineT00,
    kZalineT01, kZalineT02, kZalineT03, kBaku4,    kBarrier,  kEngra1,   kIroha1,   kIroha2,
    kEff00,     kEff01,     kEff02,     kEff03,    kEff04,    kEff08,    kEff09,    kIf0,
    kIf1,       kEfx,       kK3E01,     kK3E02,    kK3E03,    kPiece,    kItem,     kOni,
    kEShot0,    kEShot1,    kEShot2,    kEShot3,   kBsPrtcl,  kK3I05,
};

// The explosion sheets: 63 x 63 eight a row from (1, 1) in steps of 64.
constexpr CellGrid kExplosionGrid = {1, 1, 63, 63, 64, 64, 8, 32, 31, 31};

// The one place where cells are constructed; the other cutters end up here. The constructor takes
// its vectors by address, hence the named locals. Rectangle and pivot are in texels of the size
// given in the atlas record, and the pivot counts from the rectangle's own corner, not the
// texture's.
SGpCell Cut(const AtlasTexture& t, const CellRect& r, bool mirrorX = false, bool mirrorY = false) {
    const SVec2 size(t.w, t.h), pos(r.x, r.y), extent(r.w, r.h), pivot(r.px, r.py);
    return SGpCell(t.slot, t.image, &size, &pos, &extent, &pivot, mirrorX, mirrorY);
}
// The pivot is exactly half the extent and may fall between texels: a 127 x 56 cell gets (63.5,
// 28). Tables with a whole-number pivot, such as 31 for a 63-texel cell, spell it out through Cut
// or a grid instead.
SGpCell Centred(const AtlasTexture& t, float x, float y, float w, float h) {
    return Cut(t, {x, y, w, h, w / 2.0f, h / 2.0f});
}
// The pivot is not derived from the size. Callers here pass half the texture size, so a changed
// atlas size needs its pivot changed with it.
SGpCell Whole(const AtlasTexture& t, float px, float py) {
    return Cut(t, {0, 0, t.w, t.h, px, py});
}
// The output needs room for g.count cells, which is not checked. Cells run along a row first: with
// eight a row, cell 9 of the explosion grid is column 1, row 1, at (65, 65).
void CutGrid(SGpCell* out, const AtlasTexture& t, const CellGrid& g, bool mirrorX = false,
             bool mirrorY = false) {
    for (int32_t i = 0; i < g.count; ++i)
        out[i] = Cut(t, g.At(i), mirrorX, mirrorY);
}

// Sequence entries store the cell's address as an integer. The cell must therefore outlive the
// sequence and never move, so do not pass a temporary or a local.
uintptr_t Frame(const SGpCell& c) {
    return reinterpret_cast<uintptr_t>(&c);
}
// n consecutive cells, each for duration frames, then the end entry.
void Fill(SGpFrameEntry* seq, const SGpCell* cells, int32_t n, float duration) {
    // Writes n + 1 entries, so a sequence array is one longer than its cell run: 32 explosion
    // cells need 33 entries.
    for (int32_t i = 0; i < n; ++i)
        seq[i] = {Frame(cells[i]), duration};
    // A zero cell marks the end, since no real cell has address 0.
    seq[n] = {0, 0.0f};
}
// Needs two entries, the cell and the end entry, which is the size FrameSeq1 gives.
void Still(SGpFrameEntry* seq, const SGpCell& cell, float duration = 1.0f) {
    Fill(seq, &cell, 1, duration);
}
// Entries [from, to) of a filled sequence take another duration.
void Hold(SGpFrameEntry* seq, int32_t from, int32_t to, float duration) {
    // Runs after Fill, because Fill overwrites each duration. The upper bound is exclusive and may
    // equal the cell count: (29, 32) on a 33-entry sequence changes entries 29, 30 and 31 and
    // leaves the end entry alone.
    for (int32_t i = from; i < to; ++i)
        seq[i].duration = duration;
}

// Long but not endless: the end entry still follows after this many frames.
constexpr float kForever = 65536.0f;

// Cuts the characters' shots, bombs and familiars, plus some shared effect cells. Eff01Cell and
// Eff03Cell are cut here, though their long still sequences are filled in BuildBossAndDemoTables.
void BuildPlayerTables() {
    VaroShotCellA = Cut(kVaroT00, kVaroShotRects[0]);
    VaroShotCellB = Cut(kVaroT01, kVaroShotRects[1]);
    OspelShotCellA = Centred(kOspelT04, 1, 1, 127, 56);
    OspelShotCellB = Centred(kOspelT05, 1, 1, 127, 56);
    Still(VaroShotSeqA, VaroShotCellA);
    Still(VaroShotSeqB, VaroShotCellB);
    Still(OspelShotSeqA, OspelShotCellA);
    Still(OspelShotSeqB, OspelShotCellB);

    // The three single cells come from three different textures and take slots 0 to 2; the grid
    // below continues from slot 3.
    ZalineShotCells[0] = Cut(kZalineT00, {6, 0, 21, 65, 10, 32});
    ZalineShotCells[1] = Cut(kZalineT01, {55, 72, 148, 147, 74, 73});
    ZalineShotCells[2] = Centred(kZalineT02, 0, 0, 64, 128);
    // Eight cells land in slots 3 to 10 and fill the array of 11 exactly. They stand two a row, so
    // four rows of 64 use the full 256 texels of height, and they are mirrored in x.
    CutGrid(&ZalineShotCells[3], kZalineT03, {0, 0, 63, 63, 64, 64, 2, 8, 31, 31}, true);
    Still(ZalineShotSeqA, ZalineShotCells[0]);
    Still(ZalineShotSeqB, ZalineShotCells[1]);

    // All 24 cells are cut although the hit spark uses ten of them; the rest can be reached
    // through BakuCells.
    for (int32_t i = 0; i < kBakuCellCount; ++i)
        BakuCells[i] = Cut(kBaku4, kBakuCellRects[i]);
    // Fill takes consecutive cells, so this sequence, which skips every other one, is written by
    // hand: i = 0 gives cell 3 and i = 9 gives cell 21.
    for (int32_t i = 0; i < 10; ++i)
        HitSparkSeq[i] = {Frame(BakuCells[3 + 2 * i]), 1.0f};
    // The hand-written loop adds no end entry, so it is set here.
    HitSparkSeq[10] = {0, 0.0f};

    // Mirroring is part of a cell, so each variant needs its own cells and its own sequence.
    for (int32_t v = 0; v < 4; ++v) {
        // Bit 0 of v mirrors in x and bit 1 in y, so v = 2 is y alone and v = 3 is both.
        const bool mx = (v & 1) != 0, my = (v & 2) != 0;
        CutGrid(VaroBombSparkCells[v], kVaroT03, kVaroBombSparkGrid, mx, my);
        // Sixteen sparks at 5 frames last 80 frames; the 18 flakes below last 90.
        Fill(VaroBombSparkSeq[v], VaroBombSparkCells[v], 16, 5.0f);
        for (int32_t i = 0; i < kVaroBombFlakeCount; ++i)
            VaroBombFlakeCells[v][i] = Cut(kVaroT04, kVaroBombFlakeRects[i], mx, my);
        Fill(VaroBombFlakeSeq[v], VaroBombFlakeCells[v], kVaroBombFlakeCount, 5.0f);
    }

    // Slots alternate between a 32-texel and a 64-texel texture and do not follow the texture
    // numbers, so keep the order when editing.
    VelnoVaroCells[0] = Whole(kVaroT06, 16, 16);
    VelnoVaroCells[1] = Whole(kVaroT05, 32, 32);
    VelnoVaroCells[2] = Whole(kVaroT09, 16, 16);
    VelnoVaroCells[3] = Whole(kVaroT08, 32, 32);
    VelnoVaroMarkCells[0] = Whole(kVaroT07, 16, 16);
    VelnoVaroMarkCells[1] = Whole(kVaroT10, 16, 16);

    OspelShardCell = Centred(kOspelT01, 224, 1, 15, 15);
    OspelOrbCell = Whole(kOspelT03, 32, 32);
    // Cut from the general effect texture kEff02, not from one of the kOspel atlases.
    OspelFlashCell = Whole(kEff02, 64, 32);
    VelnoOspelCell = Centred(kOspelT02, 1, 1, 48, 127);
    Still(OspelShardSeq, OspelShardCell);
    Still(VelnoOspelSeq, VelnoOspelCell);

    // The grid steps equal the cell size, so the twelve cells touch with no gap, four a row in
    // three rows. At 2 frames each the sequence lasts 24 frames.
    CutGrid(BarrierCells, kBarrier, kBarrierGrid);
    Fill(BarrierSeq, BarrierCells, 12, 2.0f);
    EngraCell = Whole(kEngra1, 64, 64);
    Still(EngraSeq, EngraCell);
    IrohaCell1 = Cut(kIroha1, {1, 0, 31, 32, 15, 16});
    IrohaCell2 = Cut(kIroha2, {1, 0, 31, 32, 15, 16});
    Eff01Cell = Whole(kEff01, 8, 8);
    Eff03Cell = Whole(kEff03, 16, 16);
    Eff04Cell = Whole(kEff04, 32, 32);
    // One-frame versions. Eff01 and Eff03 get a second sequence over the same cells with the long
    // duration.
    Still(Eff01Seq, Eff01Cell);
    Still(Eff03Seq, Eff03Cell);
    Still(Eff04Seq, Eff04Cell);
}

// Cuts the fonts, effect manager cells, explosions, pieces, items and oni. It also fills
// VaroBombBurstSeq, since that sequence runs over the E02 explosion cells cut here.
void BuildEffectTables() {
    FontCells[0] = Centred(kIf0, 0, 0, 256, 64);
    FontCells[1] = Centred(kIf1, 0, 0, 256, 256);

    EfxMeshCells[0] = Centred(kEfx, 2, 2, 1, 1);
    EfxMeshCells[1] = Centred(kEfx, 5, 2, 2, 2);
    // Mesh slots 2 to 5 sit at x = 17, 33, 49 and 65, while the streak and mesh-list cells start
    // at 65. Mesh cell 5 and EfxMeshListCells[0] are thus the same 8 x 8 rectangle, and repainting
    // it changes both.
    for (int32_t i = 0; i < 4; ++i) {
        const float x = 17.0f + 16.0f * float(i);
        EfxMeshCells[2 + i] = Centred(kEfx, x, 1, 8, 8);
        EfxStreakCells[i] = Centred(kEfx, 65.0f + 16.0f * float(i), 2, 8, 7);
        EfxMeshListCells[i] = Centred(kEfx, 65.0f + 16.0f * float(i), 1, 8, 8);
    }
    // Completes the mesh cells with slots 6 to 10, five 32 x 32 squares from x = 16 to x = 144.
    for (int32_t i = 0; i < 5; ++i)
        EfxMeshCells[6 + i] = Centred(kEfx, 16.0f + 32.0f * float(i), 16, 32, 32);
    // This cell, EfxDiscCells[0] and EfxDotCell overlap on the texel at (10, 3), so a change to
    // that texel shows in all three.
    EfxRingCells[0] = Centred(kEfx, 10, 2, 1, 3);
    EfxRingCells[1] = Centred(kEfx, 6, 118, 64, 8);
    EfxDiscCells[0] = Centred(kEfx, 10, 3, 1, 2);
    EfxDiscCells[1] = Centred(kEfx, 6, 53, 64, 63);
    EfxFlareCell = Centred(kEfx, 5, 129, 31, 31);
    EfxDotCell = Centred(kEfx, 10, 3, 1, 1);
    Still(EfxFlareSeq, EfxFlareCell, kForever);
    Still(EfxDotSeq, EfxDotCell, kForever);

    // The three sheets share one grid: eight columns and four rows of 64 cover the 512 x 256
    // textures.
    CutGrid(ExplosionCellsE01, kK3E01, kExplosionGrid);
    CutGrid(ExplosionCellsE02, kK3E02, kExplosionGrid);
    CutGrid(ExplosionCellsE03, kK3E03, kExplosionGrid);
    Fill(ExplosionSeqE01, ExplosionCellsE01, 32, 2.0f);
    Fill(ExplosionSeqE03, ExplosionCellsE03, 32, 2.0f);
    // The E02 cells are cut once and carry five sequences that differ only in timing, this one and
    // the four below. A change to the cells or the sheet reaches all five.
    Fill(VaroBombBurstSeq, ExplosionCellsE02, 32, 2.0f);
    Fill(ExplosionSeqE02Fast, ExplosionCellsE02, 32, 1.0f);
    Fill(ExplosionSeqE02Hold, ExplosionCellsE02, 32, 1.0f);
    // The first 18 cells take 1 frame and the next 11 take 2, so 40 frames pass before the last
    // three cells, which then stay 256 frames each.
    Hold(ExplosionSeqE02Hold, 18, 29, 2.0f);
    Hold(ExplosionSeqE02Hold, 29, 32, 256.0f);
    Fill(ExplosionSeqE02, ExplosionCellsE02, 32, 1.0f);
    // Six cells at 1 frame, six at 2 and twenty at 3 make 78 frames in all.
    Hold(ExplosionSeqE02, 6, 12, 2.0f);
    Hold(ExplosionSeqE02, 12, 32, 3.0f);
    Fill(ExplosionSeqE02Slow, ExplosionCellsE02, 32, 6.0f);
    // The first 27 cells keep 6 frames and the last five drop to 3, so the run lasts 162 + 15 =
    // 177 frames.
    Hold(ExplosionSeqE02Slow, 27, 32, 3.0f);
    // Set comes after the sequences it names are filled and timed. The fast and held sequences are
    // also used directly under other names in the header, so retiming one affects both uses.
    ExplosionPresets[0].Set(ExplosionSeqE02Fast, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0);
    ExplosionPresets[1].Set(ExplosionSeqE02Hold, 0.75f, 0.75f, 0.75f, 0.8f, 0.5f, 0.5f, 0.5f, 0.25f,
                            40, 20);

    // Ten pieces a row in steps of 25, with a one-texel gap: piece 12 is at (50, 25). The second
    // row holds only five.
    for (int32_t i = 0; i < 15; ++i)
        PieceCells[i] = Centred(kPiece, 25.0f * float(i % 10), 25.0f * float(i / 10), 24, 24);
    Fill(PieceSeq, PieceCells, 15, 2.0f);

    // Eight a row in six rows, and at one frame a cell the entry index in ItemSeq equals the cell
    // index.
    CutGrid(ItemCells, kItem, {1, 1, 31, 31, 32, 32, 8, 48, 15, 15});
    Fill(ItemSeq, ItemCells, 48, 1.0f);
    // Five a row leaves the sixteenth cell alone in a fourth row at (1, 193), where its 63 texels
    // reach the bottom edge of the texture.
    CutGrid(OniCells, kOni, {1, 1, 46, 63, 47, 64, 5, 16, 23, 31});
    Fill(OniSeq, OniCells, 16, 1.0f);
}

// The enemy-shot cells, one per sequence entry.
SGpCell g_eshot0[6], g_eshot1[10], g_eshot2[6], g_eshot2New[6], g_eshot3[16], g_eshot4[8],
    g_eshot5[9], g_eshot6, g_eshot7[8], g_eshot8;

// Cuts each kind's cells into a private array, fills its sequence, then points the kind table at
// the sequences. Outside code reaches these cells only through the sequences.
void BuildEnemyShotTables() {
    // Four pictures played forth and back. Neither end picture is listed twice, so a repeated run
    // does not linger on one. The middle pictures are cut twice because Fill needs consecutive
    // cells: kind 0 takes y = 98, 137, 178, 218, 178, 137.
    static constexpr float kSwing[6] = {0, 1, 2, 3, 2, 1};
    static constexpr float kY0[4] = {98, 137, 178, 218};
    static constexpr float kY2[4] = {97, 137, 177, 217};
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t k = int32_t(kSwing[i]);
        g_eshot0[i] = Cut(kEShot0, {221, kY0[k], 30, 34, 15, 17});
        // The two kind-2 variants show the same rectangles and differ only in the pivot, 25
        // against 17 texels from the top, so a picture change belongs in both lines.
        g_eshot2[i] = Cut(kEShot0, {195, kY2[k], 18, 39, 9, 25});
        g_eshot2New[i] = Cut(kEShot0, {195, kY2[k], 18, 39, 9, 17});
    }
    // The rows hold four, three and three cells, which a CellGrid cannot express, so the corners
    // are listed.
    static constexpr float kBall[10][2] = {{1, 113},  {49, 113}, {97, 113}, {145, 113}, {1, 161},
                                           {49, 161}, {97, 161}, {1, 209},  {49, 209},  {97, 209}};
    for (int32_t i = 0; i < 10; ++i)
        g_eshot1[i] = Cut(kEShot0, {kBall[i][0], kBall[i][1], 47, 47, 23, 23});
    CutGrid(g_eshot3, kEShot0, {1, 65, 23, 23, 24, 24, 8, 16, 11, 11});
    // The zero row step is harmless only because all eight cells fit in one row; a ninth would
    // land on the first again.
    CutGrid(g_eshot4, kEShot0, {1, 1, 31, 63, 32, 0, 8, 8, 15, 31});
    CutGrid(g_eshot5, kEShot1, {1, 1, 84, 84, 85, 85, 3, 9, 42, 42});
    g_eshot6 = Cut(kEShot2, {0, 2, 33, 53, 16, 26});
    // Packed wherever the sheet had room, so each has its own rectangle and pivot. They grow from
    // 19 x 18 to 31 x 31, and the order sets the animation.
    static constexpr CellRect kGrowing[8] = {{174, 211, 19, 18, 9, 10},  {145, 161, 21, 20, 10, 10},
                                             {145, 182, 23, 21, 11, 10}, {168, 187, 25, 23, 12, 11},
                                             {167, 161, 26, 25, 12, 11}, {145, 208, 28, 28, 14, 13},
                                             {193, 65, 31, 31, 15, 15},  {225, 65, 31, 31, 15, 15}};
    for (int32_t i = 0; i < 8; ++i)
        g_eshot7[i] = Cut(kEShot0, kGrowing[i]);
    g_eshot8 = Centred(kEShot3, 0, 0, 24, 72);

    Fill(EShotSeq0, g_eshot0, 6, 2.0f);
    Fill(EShotSeq1, g_eshot1, 10, 2.0f);
    Fill(EShotSeq2, g_eshot2, 6, 2.0f);
    Fill(EShotSeq2New, g_eshot2New, 6, 2.0f);
    Fill(EShotSeq3, g_eshot3, 16, 1.0f);
    Fill(EShotSeq4, g_eshot4, 8, 1.0f);
    Fill(EShotSeq5, g_eshot5, 9, 1.0f);
    Still(EShotSeq6, g_eshot6);
    Fill(EShotSeq7, g_eshot7, 8, 2.0f);
    Still(EShotSeq8, g_eshot8);
    // Entry 2 gets the kind-0 sequence for now. Rebuilding puts it back, so SelectEShotKind2 must
    // run after every build.
    const SGpFrameEntry* table[9] = {EShotSeq0, EShotSeq1, EShotSeq0, EShotSeq3, EShotSeq4,
                                     EShotSeq5, EShotSeq6, EShotSeq7, EShotSeq8};
    for (int32_t k = 0; k < 9; ++k)
        EShotSeqTable[k] = table[k];
}

// Fills the remaining effect, boss particle and caption tables, including the long still sequences
// over cells from BuildPlayerTables.
void BuildBossAndDemoTables() {
    Eff00Cell = Whole(kEff00, 32, 32);
    Still(Eff00Seq, Eff00Cell);
    Still(Eff00StillSeq, Eff00Cell, kForever);
    Still(Eff01StillSeq, Eff01Cell, kForever);
    Still(Eff03StillSeq, Eff03Cell, kForever);
    // Sixteen a row in two rows: cell 17 is at (17, 17).
    CutGrid(Eff08Cells, kEff08, {1, 1, 15, 15, 16, 16, 16, 32, 7, 7});
    Fill(Eff08Seq, Eff08Cells, 32, 1.0f);
    Eff09Cell = Whole(kEff09, 8, 32);
    Still(Eff09Seq, Eff09Cell);
    BsParticleCells[0] = Cut(kBsPrtcl, {0, 0, 17, 17, 8, 8});
    BsParticleCells[1] = Cut(kBsPrtcl, {16, 0, 17, 17, 8, 8});
    Fill(BsParticleSeq, BsParticleCells, 2, 2.0f);
    DemoCaptionCell = Cut(kK3I05, {0, 5, 512, 123, 256, 61});
}

// The play field is 480 x 640 with its origin at the centre and y growing downwards, so the top
// edge is negative.
constexpr float kScreenLeft = -240.0f, kScreenRight = 240.0f;
constexpr float kScreenTop = -320.0f, kScreenBottom = 320.0f;

} // namespace

// The count pointer is written without a null check. The array is static, so the result stays
// valid for the whole run.
const AtlasTexture* PlayScreenAtlases(int32_t* count) {
    *count = int32_t(sizeof(kAtlases) / sizeof(kAtlases[0]));
    return kAtlases;
}

// Sequences hold addresses, so a sequence may be filled before its cells are cut, as long as all
// four builders have run before drawing. Running it again rewrites the same storage, and pointers
// into the tables remain valid.
void BuildPlayScreenSprites() {
    BuildPlayerTables();
    BuildEffectTables();
    BuildEnemyShotTables();
    BuildBossAndDemoTables();
}

// Both sequences are already built, so only a pointer changes. Any mode other than
// kGameModeDirector selects EShotSeq2.
void SelectEShotKind2(int32_t mode) {
    EShotSeqTable[2] = mode == kGameModeDirector ? EShotSeq2New : EShotSeq2;
}

// --- Storage (zero until built).

SGpCell VaroShotCellA, VaroShotCellB, OspelShotCellA, OspelShotCellB;
FrameSeq1 VaroShotSeqA, VaroShotSeqB, OspelShotSeqA, OspelShotSeqB;
// Three single cells and the eight of the grid.
SGpCell ZalineShotCells[11];
FrameSeq1 ZalineShotSeqA, ZalineShotSeqB;
SGpCell BakuCells[kBakuCellCount];
SGpFrameEntry HitSparkSeq[11];
SGpFrameEntry VaroBombBurstSeq[33];
SGpCell VaroBombSparkCells[4][16];
// The first index is the mirror variant; the 17th entry of each is the end entry.
SGpFrameEntry VaroBombSparkSeq[4][17];
SGpCell VaroBombFlakeCells[4][kVaroBombFlakeCount];
SGpFrameEntry VaroBombFlakeSeq[4][kVaroBombFlakeCount + 1];
SGpCell VelnoVaroCells[4];
SGpCell VelnoVaroMarkCells[2];
SGpCell OspelShardCell, OspelOrbCell, OspelFlashCell, VelnoOspelCell;
FrameSeq1 OspelShardSeq, VelnoOspelSeq;
SGpCell BarrierCells[12];
SGpFrameEntry BarrierSeq[13];
SGpCell EngraCell, IrohaCell1, IrohaCell2, Eff01Cell, Eff03Cell, Eff04Cell;
FrameSeq1 EngraSeq, Eff01Seq, Eff03Seq, Eff04Seq;
FrameSeq1 Eff01StillSeq, Eff03StillSeq, Eff00StillSeq;

SGpCell FontCells[2];
SGpCell EfxMeshCells[11], EfxStreakCells[4], EfxRingCells[2], EfxDiscCells[2];
SGpCell EfxMeshListCells[4];
SGpCell EfxFlareCell, EfxDotCell;
FrameSeq1 EfxFlareSeq, EfxDotSeq;
SGpCell ExplosionCellsE01[32], ExplosionCellsE02[32], ExplosionCellsE03[32];
SGpFrameEntry ExplosionSeqE01[33], ExplosionSeqE03[33];
SGpFrameEntry ExplosionSeqE02Fast[33], ExplosionSeqE02Hold[33], ExplosionSeqE02[33],
    ExplosionSeqE02Slow[33];
EfxSpritePreset ExplosionPresets[2];
SGpCell PieceCells[15];
SGpFrameEntry PieceSeq[16];
SGpCell ItemCells[48], OniCells[16];
SGpFrameEntry ItemSeq[49], OniSeq[17];
SGpFrameEntry EShotSeq0[7], EShotSeq1[11], EShotSeq2[7], EShotSeq2New[7], EShotSeq3[17],
    EShotSeq4[9], EShotSeq5[10], EShotSeq6[2], EShotSeq7[9], EShotSeq8[2];
// Null until the build, so no kind has a sequence to read before then.
const SGpFrameEntry* EShotSeqTable[9] = {};
SGpCell Eff00Cell, Eff09Cell, Eff08Cells[32], BsParticleCells[2];
FrameSeq1 Eff00Seq, Eff09Seq;
SGpFrameEntry Eff08Seq[33], BsParticleSeq[3];
SGpCell DemoCaptionCell;

// --- Constant tables.

constinit const BitmapFontDesc DebugFont16[2] = {{&FontCells[0], SVec2(16, 16), 32, 95},
                                                 {&FontCells[0], SVec2(16, 16), 32, 95}};
// Holds only the address of the font cell, which lets it be a compile-time constant although the
// cell is cut at start-up. Text therefore needs the build to have run.
constinit const BitmapFontDesc GameFont32[2] = {{&FontCells[1], SVec2(32, 32), 32, 95},
                                                {&FontCells[1], SVec2(32, 32), 32, 95}};

// The turn is half a circle for all ten; only the tilt varies, from -0.07 to -0.12 turns. A tilt
// of -0.1 is -36 degrees.
constinit const SVec2 PlayerStartRotation[10] = {
    {-0.11f, 0.5f}, {-0.12f, 0.5f}, {-0.09f, 0.5f},  {-0.08f, 0.5f}, {-0.1f, 0.5f},
    {-0.1f, 0.5f},  {-0.09f, 0.5f}, {-0.115f, 0.5f}, {-0.12f, 0.5f}, {-0.07f, 0.5f}};
constinit const SVec4 ScorePopupColour[4] = {
    {0.1f, 0.8f, 0.9f, 1}, {1, 0.3f, 0.3f, 1}, {1, 0.1f, 1, 1}, {0.1f, 0.4f, 1, 1}};
constinit const SVec4 ScorePopupBlinkColour[4] = {
    {0.6f, 1, 1, 1}, {1, 0.8f, 0.8f, 1}, {1, 0.8f, 1, 1}, {0.6f, 0.9f, 1, 1}};

// The third value is set for kinds 2, 3, 5 and 6 only. Rows are found by kind number, so they must
// not be reordered.
constinit const SVec4 ZakoExtent[15] = {{19.5f, 34.5f, 0, 0},
                                        {12.6f, 46.2f, 0, 0},
                                        {32.13f, 35.7f, 1, 0},
                                        {38.08f, 28.56f, 1, 0},
                                        {65.949f, 113.297f, 0, 0},
                                        {78, 86, 1, 0},
                                        {77, 86, 1, 0},
                                        {79, 90, 0, 0},
                                        {218.4f, 116.4f, 0, 0},
                                        {108.375f, 48, 0, 0},
                                        {55, 55, 0, 0},
                                        {61, 262, 0, 0},
                                        {36, 36, 0, 0},
                                        {74, 74, 0, 0},
                                        {50, 50, 0, 0}};
// Kind 9 is the only row with a non-zero third value.
constinit const SVec4 ZakoDrawParam[15] = {
    {0.35f, 0, 0, 1}, {0.41f, 0, 0, 1}, {0.5f, 0, 0, 1},  {0.5f, 0, 0, 1}, {0.39f, 0, 0, 1},
    {0.5f, 0, 0, 1},  {0.36f, 0, 0, 1}, {0.31f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.5f, 0, 0.5f, 1},
    {0.5f, 0, 0, 1},  {0.5f, 0, 0, 1},  {0.5f, 0, 0, 1},  {0.5f, 0, 0, 1}, {0.5f, 0, 0, 1}};
constinit const SVec4 ZakoTint = {0.125f, 0.75f, 0.125f, 1};
constinit const SVec4 ZakoZeroVec = {0, 0, 0, 0};

constinit const SVec2 TalkTextPos[7] = {{-234, 193}, {-209, 193}, {-194, 193}, {-234, 184},
                                        {-218, 184}, {80, 180},   {180, 277}};
// The third component is a scale, not a depth. The first placement works out at (-225, -312) and
// the third at (-236, 272) with scale 0.75. Slots 5 and 7 stay at the origin.
constexpr TalkPlacements kTalkSide0 = {{{kScreenLeft + 15, kScreenTop + 8, 1},
                                        {kScreenLeft + 120, kScreenTop + 24, 1},
                                        {kScreenLeft + 4, kScreenBottom - 48, 0.75f},
                                        {kScreenLeft + 40, kScreenBottom - 48, 0.75f},
                                        {kScreenLeft + 4, kScreenBottom - 32, 0.75f},
                                        {0, 0, 1},
                                        {kScreenLeft + 90, kScreenBottom - 48, 0.75f},
                                        {0, 0, 1}}};
// Slots match those of kTalkSide0 one for one, but the positions are not a mirror image. The two x
// values of 76 are absolute and do not follow kScreenRight if the field width changes.
constexpr TalkPlacements kTalkSide1 = {{{kScreenRight - 99, kScreenTop + 8, 1},
                                        {kScreenRight - 12, kScreenTop + 24, 1},
                                        {76, kScreenBottom - 48, 0.75f},
                                        {kScreenRight - 128, kScreenBottom - 48, 0.75f},
                                        {76, kScreenBottom - 32, 0.75f},
                                        {0, 0, 1},
                                        {kScreenRight - 80, kScreenBottom - 48, 0.75f},
                                        {0, 0, 1}}};
// Both sets hold the same pair, so the first index currently makes no difference; the second is
// the side.
constinit const TalkPlacements TalkLayout[2][2] = {{kTalkSide0, kTalkSide1},
                                                   {kTalkSide0, kTalkSide1}};
constinit const SVec3 TalkUnitZ[6] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1},
                                      {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};

namespace {
// Nothing switches the talk layout to its second set.
constexpr int32_t kTalkLayoutSet = 0;
} // namespace

// Callers must be ready for null: -1 or 2 gives no record, which keeps the index inside the set's
// two sides.
const TalkPlacements* TalkLayoutRecord(int32_t i) {
    return i == 0 || i == 1 ? &TalkLayout[kTalkLayoutSet][i] : nullptr;
}

// Indexed by the set number, not by side, so it yields the first vector, (0, 0, 1), and is never
// null.
const SVec3* TalkLayoutVector() {
    return &TalkUnitZ[kTalkLayoutSet];
}
