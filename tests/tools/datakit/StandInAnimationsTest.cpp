#include "tools/datakit/lib/StandInAnimations.h"

#include "Game/hga/HgaAnim.h"
#include "Game/hgp/HgpRsc.h"
#include "Platform/PlatPath.h"
#include "tests/Host/TempDir.h"
#include "tools/datakit/lib/StandInRankCells.h"
#include "tools/datakit/lib/StandInTalkCursor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

TEST(StandInAnimations, EveryFileReadsBackWhole) {
    testhost::TempDir dir("anims");
    ASSERT_EQ(WriteStandInAnimations(dir.Path()), 0);
    // Read as the game reads: folder names in any case.
    auto read = [&](const std::string& rel) {
        // A file that cannot be opened gives an empty string, not an error, so a missing file only
        // shows in the checks that follow.
        std::ifstream f(plat::ResolvePath((dir.Path() + "/" + rel).c_str()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };

    const std::string pack = read("Root/module/srank02.hgp");
    std::vector<uint32_t> offsets;
    ASSERT_EQ(ReadHgpDirectory(pack.data(), pack.size(), &offsets), nullptr);
    ASSERT_EQ(offsets.size(), 42u);
    // The directory ends the file: 4 bytes per offset and 8 more, 176 bytes for 42 items. Item 7
    // is passed with everything up to the directory, so its length is an upper bound, not its
    // exact size.
    const size_t dir0 = pack.size() - 8 - 4 * offsets.size();
    HgaAnim anim;
    anim.Parse(pack.data() + offsets[7], dir0 - offsets[7]);
    ASSERT_EQ(anim.GetFrameCount(), 1);
    EXPECT_EQ(anim.GetPiece(0, 0)->left, RankPack2Cell(7).x) << "item 7 is its portrait";
    // The bottom edge is inclusive, hence the - 1.
    EXPECT_EQ(anim.GetPiece(0, 0)->bottom, RankPack2Cell(7).y + RankPack2Cell(7).h - 1);

    // The name entry's items: grid character k on glyph cell k ("H" at 147, 56), the end
    // key as a three-letter word.
    const std::string names = read("Root/module/nentry.hgp");
    // The same vector is filled again, so the 56 expected next also shows that the 42 earlier
    // offsets were replaced, not added to.
    ASSERT_EQ(ReadHgpDirectory(names.data(), names.size(), &offsets), nullptr);
    ASSERT_EQ(offsets.size(), 56u);
    const size_t namesDir = names.size() - 8 - 4 * offsets.size();
    anim.Parse(names.data() + offsets[7], namesDir - offsets[7]);
    ASSERT_EQ(anim.GetFrameCount(), 1);
    EXPECT_EQ(anim.GetPiece(0, 0)->left, 147);
    EXPECT_EQ(anim.GetPiece(0, 0)->top, 56);
    anim.Parse(names.data() + offsets[53], namesDir - offsets[53]);
    EXPECT_EQ(anim.GetPieceCount(0), 3);

    for (const char* rel :
         {"Root/common/k3_eventdemo.hga", "Root/Module/StaffRoll/particle_small.hga"}) {
        const std::string bytes = read(rel);
        anim.Parse(bytes.data(), bytes.size());
        EXPECT_EQ(anim.GetFrameCount(), 2) << rel;
    }
    // The talk window's key cursor cuts its own arrow, not a neighbouring name plate.
    const std::string key = read("Root/common/k3_eventdemo.hga");
    anim.Parse(key.data(), key.size());
    // Both frames are held to one cell, so the cursor's left and bottom edges must not differ
    // between them.
    for (int32_t f = 0; f < 2; ++f) {
        EXPECT_EQ(anim.GetPiece(f, 0)->left, kTalkKeyCursorCell.x) << f;
        EXPECT_EQ(anim.GetPiece(f, 0)->bottom, kTalkKeyCursorCell.y + kTalkKeyCursorCell.h - 1);
    }
    // A credit: its heading, then its names stacked below it.
    const std::string credit = read("Root/Module/StaffRoll/plan.hga");
    anim.Parse(credit.data(), credit.size());
    ASSERT_EQ(anim.GetFrameCount(), 1);
    ASSERT_EQ(anim.GetPieceCount(0), 3);
    EXPECT_EQ(anim.GetPiece(0, 0)->offsetY, 0);
    EXPECT_EQ(anim.GetPiece(0, 1)->offsetY, 40);
    EXPECT_EQ(anim.GetPiece(0, 1)->right - anim.GetPiece(0, 1)->left, 203);
}
