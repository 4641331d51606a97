// Face, pair and background pictures chosen from who plays whom.
#include "Game/Core/EventFaces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Side a sits at index 0 (player 1) and b at index 1 (player 2). A side left out is empty, which
// makes the single-player casts below short to write.
TalkCast Cast(TalkSide a, TalkSide b = {}, int32_t kind = kTalkOpening) {
    TalkCast c;
    c.sides[0] = a;
    c.sides[1] = b;
    c.kind = kind;
    return c;
}
const TalkSide kNobody{};
TalkSide P(int32_t f, int32_t id) {
    return TalkCast::Playing(f, id);
}

TEST(TalkFaces, TheFirstFamiliarBecomesTheSecondForAVaroOfVariantZero) {
    struct Case {
        TalkCast cast;
        int32_t chara, want;
    };
    // For VARO, factory indexes 0 and 1, the second number of P is the variant: 0 turns face 11
    // into 12, and 1 leaves it. Another player leaves 11 alone, and faces other than 11 pass
    // through unchanged.
    const Case cases[] = {
        {Cast(P(0, 0)), 11, 12},
        {Cast(P(0, 1)), 11, 11},
        {Cast(kNobody, P(1, 0)), 11, 12},
        {Cast(kNobody, P(1, 1)), 11, 11},
        {Cast(P(0, 1), P(1, 0)), 11, 12}, // player 2 decides last
        {Cast(P(4, 4)), 11, 11},
        {Cast(P(0, 0)), 12, 12},
        {Cast(P(0, 0)), 1, 1},
        {Cast(P(0, 0)), 20, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cast.MapFaceCharacter(c.chara), c.want) << c.chara;
}

TEST(TalkFaces, NamesAndSidesOfFaces) {
    struct Case {
        TalkCast cast;
        int32_t chara, expres;
        const char* name;
        // 1 puts the face on the left, 0 on the right.
        int32_t side;
    };
    // The digit after the letters follows the factory index for a played character: even gives 1,
    // odd gives 2. For one not played it is the portrait variant plus 1. The last digit is the
    // expression less 1, so VARO with expression 3 ends in p2. Bosses count from character 13:
    // character 15 with expression 2 is boss 3, picture 1, "boss31".
    const Case cases[] = {
        {Cast(P(0, 0)), 1, 1, "varo1p0", 1},          // VARO played on side 0
        {Cast(kNobody, P(1, 1)), 1, 3, "varo2p2", 1}, // ... on side 1
        {Cast(P(0, 0)), 9, 1, "ospe2p0", 0},          // not played: portrait variant, right
        {Cast(P(0, 0)), 15, 2, "boss31", 0},          // bosses: expression - 1, no variant
        {Cast(P(0, 0)), 13, 1, "boss10", 0},
        {Cast(P(0, 0), kNobody, kTalkBossOpening), 9, 1, "ospe2p0",
         1}, // mid-boss scene: from the left
        {Cast(P(0, 0), kNobody, kTalkBossClosing), 13, 1, "boss10", 0}, // ... but never a boss
        {Cast(P(2, 2), P(1, 0)), 2, 1, "temo1p0", 1}, // two players: player 1 left
        {Cast(P(2, 2), P(1, 0)), 1, 1, "varo2p0", 0}, // player 2 right, mirrored
        {Cast(P(0, 0)), 11, 1, "nefa1p0", 1},         // a familiar counts as VARO
    };
    for (const Case& c : cases) {
        std::string name;
        // The side is returned and the name comes back through the pointer. Face 11 keeps its own
        // name here even for VARO of variant 0; the change to 12 is made by FacePictures, not by
        // this method.
        EXPECT_EQ(c.cast.BuildFaceName(c.chara, c.expres, &name), c.side) << c.name;
        EXPECT_EQ(name, c.name);
    }
}

TEST(TalkFaces, PairRowsAreSearchedFromTheExpression) {
    // The expression is the row where the search starts, and the first row from there whose
    // condition holds wins. From 19, variant 1 on side 0 stops at once, variant 0 goes on to 21,
    // and variant 0 on side 1 goes on to 22. -1 means that no row was left to hold.
    EXPECT_EQ(Cast(P(0, 1)).FindPairRow(19), 19);
    EXPECT_EQ(Cast(P(0, 0)).FindPairRow(19), 21);
    EXPECT_EQ(Cast(kNobody, P(1, 0)).FindPairRow(19), 22);
    EXPECT_EQ(Cast(P(0, 0), P(5, 4)).FindPairRow(31), 31);
    EXPECT_EQ(Cast(P(4, 4), P(1, 1)).FindPairRow(31), 32);
    EXPECT_EQ(Cast(P(4, 5)).FindPairRow(0), 1); // ZALINE with boss 4 always holds
    EXPECT_EQ(Cast(P(0, 0)).FindPairRow(37), -1);
    EXPECT_EQ(Cast(P(0, 0)).FindPairRow(39), -1);
    EXPECT_FALSE(Cast(P(0, 0)).PairConditionHolds(0, 3)); // nobody never holds
    EXPECT_TRUE(Cast(P(0, 0)).PairConditionHolds(17, 0));
    EXPECT_STREQ(TalkPairImageName(21), "vaos32-1");
    EXPECT_EQ(TalkPairImageName(39), nullptr);
}

TEST(TalkFaces, PortraitVariantFamiliarAndBackgroundRules) {
    struct V {
        int32_t a, b, want;
    };
    // The order of the two characters matters: (4, 1) gives 0 but (1, 4) gives 1. A character
    // paired with itself gives 0.
    const V variants[] = {{4, 1, 0}, {1, 4, 1}, {8, 0, 0}, {3, 0, 1}, {0, 3, 0},
                          {2, 5, 1}, {5, 2, 0}, {0, 0, 0}, {3, 3, 0}, {10, 9, 0}};
    for (const V& v : variants)
        EXPECT_EQ(TalkPortraitVariantOf(v.a, v.b), v.want) << v.a << "," << v.b;
    // Where the portrait variant decides, the character is half the factory index plus 1, and the
    // face is 11 plus the variant. Factory index 16 is character 9, whose variant is 1, giving 12;
    // index 6 is character 4, whose variant is 0, giving 11.
    EXPECT_EQ(Cast(P(0, 0)).FamiliarFace(), 12);
    EXPECT_EQ(Cast(P(8, 8)).FamiliarFace(), 12); // PLINT alone, character id 8
    EXPECT_EQ(Cast(P(8, 9)).FamiliarFace(), 11);
    EXPECT_EQ(Cast(P(16, 16)).FamiliarFace(), 12); // variant of (9, 0) is 1
    EXPECT_EQ(Cast(P(6, 6)).FamiliarFace(), 11);   // GORSEN: (4, 0) gives 0

    struct B {
        TalkCast cast;
        const char* name;
    };
    // Only VARO's name carries a letter for the variant, a or b. The ending follows the side that
    // plays, and with two players there is no single ending to show, so the name is empty.
    const B backgrounds[] = {
        {Cast(P(0, 0)), "\\face\\ed_varo_a_1p"},
        {Cast(kNobody, P(1, 1)), "\\face\\ed_varo_b_2p"},
        {Cast(kNobody, P(5, 4)), "\\face\\ed_zaline_2p"},
        {Cast(P(16, 17)), "\\face\\ed_ospel_1p"},
        {Cast(P(0, 0), P(5, 4)), ""},
    };
    for (const B& b : backgrounds)
        EXPECT_EQ(b.cast.BackgroundName(), b.name);
}

TEST(TalkFaces, FacePicturesOfPairsAndTwoFaces) {
    const TalkCast varo = Cast(P(0, 0));
    // Character 20 with expression 3 is looked up in the two-face table and yields two pictures at
    // once, with the pair flags set.
    TalkFacePictures f = varo.FacePictures(20, 3);
    EXPECT_EQ(f.first, "\\face\\varo1p5");
    EXPECT_EQ(f.second, "\\face\\kelo1p9");
    EXPECT_EQ(f.paired, 1);
    EXPECT_EQ(f.pairOrder, 1);
    EXPECT_EQ(f.side, 1);
    // The search from row 19 ends at row 21 for this cast, and that row's picture name is used.
    // The character stays 18.
    f = varo.FacePictures(18, 19);
    EXPECT_EQ(f.first, "\\face\\vaos32-1");
    EXPECT_EQ(f.chara, 18);
    EXPECT_TRUE(varo.FacePictures(18, 37).first.empty()); // no row holds
    EXPECT_TRUE(varo.FacePictures(20, 7).first.empty());  // outside the two-face table
    EXPECT_TRUE(varo.FacePictures(19, 0).first.empty());
    f = varo.FacePictures(11, 1);
    EXPECT_EQ(f.chara, 12);
    EXPECT_EQ(f.first, "\\face\\kelo1p0");
}

} // namespace
