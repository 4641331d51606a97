/*
 * Checks the play screen's cell, sequence, font, talk-layout and atlas tables against literal
 * values. The fixture builds the tables before each test, and the tests then read them as globals.
 * Cells are checked through their uv corners, which are texel positions divided by the texture
 * size. Sequences are followed entry by entry up to a null frame, while their length in frames
 * comes from the sequence class itself. The last two tests check that the source rectangles fit
 * their textures and that the textures are in the resource list.
 */
#include "Game/Core/PlayScreenSprites.h"

#include "Game/Core/PlayScreenRsc.h"
#include "Vrek/Graphic/SGpFrameSeq.h"

#include <gtest/gtest.h>

namespace {

class PlayScreenSprites : public ::testing::Test {
protected:
    // Runs before each test body, so in a full run the build is repeated in one process and has to
    // give the same tables each time.
    void SetUp() override { BuildPlayScreenSprites(); }
    static const SGpCell* CellOf(const SGpFrameEntry& e) {
        // The entry stores its frame under another pointer type; the cast holds only for entries
        // that point at an SGpCell.
        return reinterpret_cast<const SGpCell*>(e.frame);
    }
    static int32_t Entries(const SGpFrameEntry* seq) {
        int32_t n = 0;
        // The count stops at the first null frame, so a table without that end entry would be read
        // past its end.
        while (seq[n].frame)
            ++n;
        return n;
    }
    static float Length(const SGpFrameEntry* seq) {
        SGpFrameSeq s;
        // Init walks the same table, so the length tests the durations the game would play, not a
        // sum made here.
        s.Init(seq);
        return s.GetLength();
    }
};

TEST_F(PlayScreenSprites, AShotCellAddressesItsTexelsAndAMirroredCellSwapsThem) {
    const SGpCell& c = VaroShotCellA;
    EXPECT_EQ(c.texture.slot, &ImgVaroT00);
    // Corners 0 and 1 give the left and right edges, 0 and 2 the top and bottom. Positions are
    // divided by the width 64 and the height 128 separately.
    EXPECT_FLOAT_EQ(c.uv[0].x, 3.0f / 64);
    EXPECT_FLOAT_EQ(c.uv[1].x, 34.0f / 64);
    EXPECT_FLOAT_EQ(c.uv[0].y, 2.0f / 128);
    EXPECT_FLOAT_EQ(c.uv[2].y, 98.0f / 128);
    EXPECT_EQ(c.offset.x, 16.0f);
    EXPECT_EQ(c.offset.y, 48.0f);
    // The four variants of a bomb spark: none, x, y, both.
    const SGpCell* v = &VaroBombSparkCells[0][5];
    // The edges come from variant 0, the unmirrored one, and serve as the expected values for all
    // four variants.
    const float uL = v->uv[0].x, uR = v->uv[1].x, vT = v->uv[0].y, vB = v->uv[2].y;
    EXPECT_FLOAT_EQ(uL, 33.0f / 128); // cell 5: (33, 33), 31 x 31
    // The right edge is the last texel, not one past it: 33 + 31 - 1 = 63.
    EXPECT_FLOAT_EQ(uR, 63.0f / 128);
    struct Case {
        int32_t variant;
        // Bit 0 of the variant swaps left and right, bit 1 swaps top and bottom; variant 3
        // therefore starts at the right and bottom edges.
        float left, top;
    } cases[] = {{0, uL, vT}, {1, uR, vT}, {2, uL, vB}, {3, uR, vB}};
    for (const Case& k : cases) {
        const SGpCell& m = VaroBombSparkCells[k.variant][5];
        EXPECT_FLOAT_EQ(m.uv[0].x, k.left) << k.variant;
        EXPECT_FLOAT_EQ(m.uv[0].y, k.top) << k.variant;
        // A sequence must point into the cells of its own variant, or a mirrored spark would
        // change its direction partway.
        EXPECT_EQ(CellOf(VaroBombSparkSeq[k.variant][5]), &m);
        EXPECT_EQ(CellOf(VaroBombFlakeSeq[k.variant][17]), &VaroBombFlakeCells[k.variant][17]);
    }
}

TEST_F(PlayScreenSprites, SequencesRunTheirCellsForTheirFrames) {
    // Asserted, because the loop below reads ten entries.
    ASSERT_EQ(Entries(HitSparkSeq), 10);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(CellOf(HitSparkSeq[i]), &BakuCells[3 + 2 * i]) << i;
    struct Case {
        const char* name;
        const SGpFrameEntry* seq;
        int32_t entries;
        // The sum of the entries' durations in frames. For the slow explosion, 27 entries of 6 and
        // 5 of 3 make 177 frames over 32 entries.
        float length;
    } cases[] = {
        {"HitSparkSeq", HitSparkSeq, 10, 10},
        {"ExplosionSeqE02", ExplosionSeqE02, 32, 78},
        {"ExplosionSeqE02Fast", ExplosionSeqE02Fast, 32, 32},
        {"ExplosionSeqE02Hold", ExplosionSeqE02Hold, 32, 18 + 22 + 3 * 256},
        {"ExplosionSeqE02Slow", ExplosionSeqE02Slow, 32, 27 * 6 + 5 * 3},
        {"VaroBombBurstSeq", VaroBombBurstSeq, 32, 64},
        {"BarrierSeq", BarrierSeq, 12, 24},
        {"VaroBombFlakeSeq", VaroBombFlakeSeq[2], 18, 90},
        {"ItemSeq", ItemSeq, 48, 48},
        {"OniSeq", OniSeq, 16, 16},
        {"PieceSeq", PieceSeq, 15, 30},
        {"EShotSeq1", EShotSeq1, 10, 20},
        {"EShotSeq7", EShotSeq7, 8, 16},
        {"Eff08Seq", Eff08Seq, 32, 32},
        {"VelnoVaroFrames", VelnoVaroFrames, 1, 65536},
        {"AnimEff00Still", AnimEff00Still, 1, 65536},
        {"EfxFlareSeq", EfxFlareSeq, 1, 65536},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Entries(c.seq), c.entries) << c.name;
        EXPECT_FLOAT_EQ(Length(c.seq), c.length) << c.name;
    }
    EXPECT_EQ(CellOf(VelnoVaroFrames[0]), &Eff01Cell);
    EXPECT_EQ(CellOf(AnimEff03Still[0]), &Eff03Cell);
    // Compares addresses: AnimFlash is the same table as the explosion, not a copy with equal
    // contents.
    EXPECT_EQ(&AnimFlash[0], &ExplosionSeqE02[0]);
    EXPECT_EQ(CellOf(ExplosionSeqE02Hold[31]), &ExplosionCellsE02[31]);
    EXPECT_EQ(PresetBurstSmoke.sequence, ExplosionSeqE02Hold);
    EXPECT_EQ(PresetBurstSmoke.colourFrames, 40);
    EXPECT_FLOAT_EQ(PresetBurstSmoke.end.w, 0.25f);
}

// Both versions of kind 2 show the same part of the texture and differ in the pivot's height, 25
// against 17.
TEST_F(PlayScreenSprites, EnemyShotKindTwoFollowsTheModeWithItsOwnPivot) {
    const SGpCell* arcade = CellOf(EShotSeq2[0]);
    const SGpCell* director = CellOf(EShotSeq2New[0]);
    EXPECT_EQ(arcade->offset.x, 9.0f);
    EXPECT_EQ(arcade->offset.y, 25.0f);
    EXPECT_EQ(director->offset.y, 17.0f);
    EXPECT_EQ(arcade->uv[0].x, director->uv[0].x);
    EXPECT_EQ(arcade->uv[3].y, director->uv[3].y);
    EXPECT_EQ(EShotAnimTable[2], EShotSeq0) << "before any mode is applied";
    EXPECT_EQ(EShotSeqTable[5], EShotSeq5);
    EXPECT_EQ(CellOf(EShotSeq5[0])->texture.index, 1u);
    // The selector rewrites entry 2 of the shared table: 1 puts in EShotSeq2New, 0 puts EShotSeq2
    // back.
    SelectEShotKind2(1);
    EXPECT_EQ(EShotSeqTable[2], EShotSeq2New);
    SelectEShotKind2(0);
    EXPECT_EQ(EShotSeqTable[2], EShotSeq2);
}

TEST_F(PlayScreenSprites, TalkLayoutAccessorsGiveTheFirstSetsSidesAndVector) {
    const TalkPlacements* side0 = TalkLayoutRecord(0);
    const TalkPlacements* side1 = TalkLayoutRecord(1);
    // Asserted before the positions are read through these pointers.
    ASSERT_EQ(side0, &TalkLayout[0][0]);
    ASSERT_EQ(side1, &TalkLayout[0][1]);
    // Placed from the play-field edges: left -240, right 240, top -320, bottom 320.
    EXPECT_EQ(side0->at[0].x, -225.0f);
    // y grows downwards: -312 is 8 below the top edge at -320, as x = -225 is 15 inside the left
    // edge at -240.
    EXPECT_EQ(side0->at[0].y, -312.0f);
    EXPECT_EQ(side0->at[6].x, -150.0f);
    EXPECT_EQ(side1->at[1].x, 228.0f);
    EXPECT_EQ(side1->at[3].x, 112.0f);
    EXPECT_EQ(side1->at[3].y, 272.0f);
    EXPECT_EQ(side1->at[3].z, 0.75f);
    // Only sides 0 and 1 have a record; the numbers just outside give null instead of a
    // neighbouring record.
    for (int32_t i : {-1, 2})
        EXPECT_EQ(TalkLayoutRecord(i), nullptr) << i;
    const SVec3* v = TalkLayoutVector();
    ASSERT_EQ(v, &TalkUnitZ[0]);
    EXPECT_EQ(v->z, 1.0f);
}

TEST_F(PlayScreenSprites, FontsCoverPrintableAsciiOnTheFontAtlases) {
    for (const BitmapFontDesc& f : DebugFont16) {
        EXPECT_EQ(f.sheet, &FontCells[0]);
        EXPECT_EQ(f.firstCode, 32);
        // Codes 32 to 126 inclusive, which makes 95 characters.
        EXPECT_EQ(f.firstCode + f.charCount - 1, 126);
        EXPECT_EQ(f.glyphSize.x, 16.0f);
    }
    EXPECT_EQ(GameFont32[1].sheet, &FontCells[1]);
    EXPECT_EQ(GameFont32[1].glyphSize.y, 32.0f);
    EXPECT_EQ(FontCells[1].texture.index, 1u);
    EXPECT_EQ(FontCells[0].size.y, 64.0f);
    // The sheet is 64 high but its lower edge is texel 63, the same last-texel rule as for the
    // sprite cells.
    EXPECT_FLOAT_EQ(FontCells[0].uv[2].y, 63.0f / 128);
}

// Our own rectangles lie inside their textures and never overlap, so each stand-in cell
// picture is its own; the hit spark's ten cells are the enemy shots' hit flash.
TEST_F(PlayScreenSprites, OurRectanglesFitTheirTexturesApartAndKeepTheFixedOnes) {
    struct Sheet {
        const CellRect* rects;
        int32_t count;
        float w, h;
    } sheets[] = {{kBakuCellRects, kBakuCellCount, 256, 256},
                  {kVaroBombFlakeRects, kVaroBombFlakeCount, 128, 64}};
    for (const Sheet& s : sheets)
        for (int32_t i = 0; i < s.count; ++i) {
            const CellRect& a = s.rects[i];
            // The far edges may equal the texture size, so a rectangle can reach the border
            // exactly.
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= s.w && a.y + a.h <= s.h) << i;
            // Starting at i + 1 tests each pair once and never a rectangle against itself.
            for (int32_t j = i + 1; j < s.count; ++j) {
                const CellRect& b = s.rects[j];
                // Two rectangles are apart when one ends at or before the other's start on either
                // axis; touching edges are allowed. Cells 3 and 5 are apart in x because 48 + 20 =
                // 68 is not beyond 94.
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    // Position, size and pivot of the ten fixed cells, in playing order; they sit at the odd
    // indices 3 to 21.
    const CellRect flash[10] = {{48, 1, 20, 20, 10, 10},    {94, 1, 28, 25, 14, 12},
                                {156, 1, 32, 30, 16, 14},   {215, 35, 40, 35, 20, 17},
                                {133, 32, 40, 40, 21, 20},  {20, 22, 48, 49, 24, 24},
                                {54, 72, 56, 57, 29, 28},   {172, 74, 64, 61, 32, 30},
                                {134, 136, 60, 59, 30, 30}, {8, 130, 64, 63, 32, 32}};
    for (int32_t i = 0; i < 10; ++i) {
        const CellRect& r = kBakuCellRects[3 + 2 * i];
        EXPECT_TRUE(r.x == flash[i].x && r.y == flash[i].y && r.w == flash[i].w &&
                    r.h == flash[i].h && r.px == flash[i].px && r.py == flash[i].py)
            << i;
        const SGpCell& c = BakuCells[3 + 2 * i];
        // The rectangle's pivot has to arrive unchanged as the built cell's offset.
        EXPECT_EQ(c.offset.x, flash[i].px);
        EXPECT_FLOAT_EQ(c.uv[0].x, flash[i].x / 256);
    }
    EXPECT_EQ(kVaroBombFlakeRects[17].x, 117.0f);
    EXPECT_EQ(kBakuCellRects[23].w, 44.0f);
}

// Every texture a table cuts from is a texture row of the play screen's list.
TEST_F(PlayScreenSprites, EveryAtlasIsATextureOfTheResourceList) {
    int32_t count = 0;
    const AtlasTexture* atlases = PlayScreenAtlases(&count);
    // With a count of zero the loop would check nothing and the test would pass.
    ASSERT_GT(count, 0);
    for (int32_t i = 0; i < count; ++i) {
        bool listed = false;
        // The list ends at a null slot. A row counts only if both the slot address and the IMG tag
        // match, so a slot loaded as another kind of resource is not enough.
        for (const SRscEntry* r = CommonRscList; r->slot; ++r)
            listed = listed || (r->slot == atlases[i].slot && r->tag == RscTag("IMG"));
        EXPECT_TRUE(listed) << i;
    }
}

} // namespace
