/*
 * Checks the directory at the end of a pack file, first on plain bytes and then through a loaded
 * resource. ReadHgpDirectory works backwards from the tag to the item count and the offsets,
 * returning null on success or a text naming the fault. HgpRsc uses such a directory to hand out
 * each item as an animation image that HgaAnim can parse. A bad directory leaves the pack loaded
 * but empty; only a file that cannot be opened fails the load.
 */
#include "Game/hgp/HgpRsc.h"

#include "Game/hga/HgaAnim.h"
#include "Platform/PlatBytes.h"
#include "tests/Game/hga/AnimRscFixture.h"
#include "tools/datakit/lib/HgaWriter.h"

#include <cstring>

namespace {

// A 40-byte pack of two 12-byte items: offsets at 24 and 28, count at 32, tag at 36.
std::vector<uint8_t> FortyBytes() {
    // An item with one frame and no pieces takes 8 + 4 = 12 bytes, which gives 12 + 12 + 8 + 4 + 4
    // = 40 for the pack.
    std::vector<uint8_t> a = BuildHga({{1, {}}});
    std::vector<uint8_t> b = BuildHga({{2, {}}});
    return BuildHgp({a, b});
}

} // namespace

TEST(HgpDirectory, ReadsTheOffsetsFromTheEnd) {
    const std::vector<uint8_t> pack = FortyBytes();
    ASSERT_EQ(pack.size(), 40u);
    uint32_t word;
    std::memcpy(&word, pack.data() + 28, 4);
    // The second offset counts from the start of the file, where the first 12-byte item ends.
    EXPECT_EQ(word, 12u);
    std::memcpy(&word, pack.data() + 32, 4);
    EXPECT_EQ(word, 2u);
    // The tag is stored low byte first, so the file holds its letters in reverse: P first and H
    // last.
    EXPECT_EQ(pack[36], 0x50);
    EXPECT_EQ(pack[39], 0x48);
    std::vector<uint32_t> offsets;
    EXPECT_EQ(ReadHgpDirectory(pack.data(), pack.size(), &offsets), nullptr);
    EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 12}));
}

TEST(HgpDirectory, RefusesDirectoriesThatDoNotFitTheFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t size;
        const char* fault; // null for a whole directory
    };
    const std::vector<uint8_t> good = FortyBytes();
    std::vector<uint8_t> wrongTag = good;
    wrongTag[39] = 'X';
    std::vector<uint8_t> countTooLarge = good;
    plat::StoreLe32(&countTooLarge[32], 9); // 8 + 36 bytes of directory in a 40-byte file
    std::vector<uint8_t> countNegative = good;
    plat::StoreLe32(&countNegative[32], 0x80000000u);
    std::vector<uint8_t> countHuge = good;
    // In 32 bits, 4 * 0x3FFFFFFF + 8 comes to 4, which would seem to fit in 40 bytes. The size has
    // to be worked out in a wider type or by division.
    plat::StoreLe32(&countHuge[32], 0x3FFFFFFFu); // 4N wraps to a small number in 32 bits
    std::vector<uint8_t> offsetOutside = good;
    plat::StoreLe32(&offsetOutside[28], 1000);
    std::vector<uint8_t> offsetInDirectory = good;
    // The directory starts at 40 - 8 - 2 * 4 = 24, so 24 is the first offset that no longer lies
    // among the items.
    plat::StoreLe32(&offsetInDirectory[28], 24);
    // The four tag bytes are correct, but there is no room before them for a count.
    const std::vector<uint8_t> onlyTag = {0x50, 0x41, 0x47, 0x48};
    std::vector<uint8_t> emptyPack = BuildHgp({});
    const Case cases[] = {
        {"whole pack", good, good.size(), nullptr},
        {"wrong tag: no items, not damaged", wrongTag, wrongTag.size(), kHgpNoTag},
        {"count larger than the file", countTooLarge, countTooLarge.size(),
         "the directory runs past the start of the file"},
        {"negative count", countNegative, countNegative.size(), "a negative item count"},
        {"count of 2^30 - 1", countHuge, countHuge.size(),
         "the directory runs past the start of the file"},
        {"offset past the end", offsetOutside, offsetOutside.size(),
         "an item offset past the items"},
        {"offset inside the directory", offsetInDirectory, offsetInDirectory.size(),
         "an item offset past the items"},
        {"shorter than 8 bytes", onlyTag, onlyTag.size(), "the item count is cut short"},
        {"no items", emptyPack, emptyPack.size(), nullptr},
    };
    for (const Case& c : cases) {
        // The vector starts with a stray entry, so the reader must empty it on a fault as well as
        // on success.
        std::vector<uint32_t> offsets = {99};
        // EXPECT_STREQ accepts null and matches it only with null, so a whole directory is told
        // apart from one with a fault text.
        EXPECT_STREQ(ReadHgpDirectory(c.bytes.data(), c.size, &offsets), c.fault) << c.what;
        EXPECT_EQ(offsets.size(), std::string(c.what) == "whole pack" ? 2u : 0u) << c.what;
    }
    std::vector<uint32_t> offsets;
    EXPECT_STREQ(ReadHgpDirectory(nullptr, 0, &offsets), kHgpNoTag);
}

namespace {

class HgpResource : public animtest::AnimRscFixture {};

} // namespace

TEST_F(HgpResource, HandsOutItemsAsHgaImages) {
    std::vector<std::vector<uint8_t>> items;
    // Each item gets its own duration and left edge, so the item at index 7 must answer 8 and 7.
    for (int16_t i = 0; i < 8; ++i)
        items.push_back(BuildHga({{int16_t(i + 1), {MakeHgaPiece(i, 0, 15, 15)}}}));
    Write("pack.hgp", BuildHgp(items));
    SRsc* r = Load(kRscTagHgp, "\\anim\\pack");
    ASSERT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(r->GetType(), 0u);
    const HgpRsc* hgp = static_cast<HgpRsc*>(r);
    ASSERT_EQ(hgp->GetCount(), 8);
    EXPECT_EQ(hgp->GetItem(8), nullptr);
    EXPECT_EQ(hgp->GetItem(-1), nullptr);
    EXPECT_EQ(hgp->GetItemSize(8), 0u);
    HgaAnim anim;
    anim.Parse(hgp->GetItem(7), hgp->GetItemSize(7));
    ASSERT_EQ(anim.GetFrameCount(), 1);
    EXPECT_EQ(anim.GetDuration(0), 8.0f);
    EXPECT_EQ(anim.GetPiece(0, 0)->left, 7);
    // With no following offset, the size comes from the directory's start. Each item is 52 bytes,
    // so the last runs from 364 to 416.
    EXPECT_EQ(hgp->GetItemSize(7), items[7].size()) << "the last item ends at the directory";
}

TEST_F(HgpResource, DamagedOrUntaggedPacksLoadWithoutItems) {
    std::vector<uint8_t> damaged = FortyBytes();
    plat::StoreLe32(&damaged[32], 0x7FFFFFFFu);
    Write("damaged.hgp", damaged);
    std::vector<uint8_t> untagged = FortyBytes();
    untagged[36] = 0;
    Write("untagged.hgp", untagged);
    for (const char* name : {"\\anim\\damaged", "\\anim\\untagged"}) {
        SRsc* r = Load(kRscTagHgp, name);
        // Both packs count as loaded, so callers have to check the item count and not the state
        // alone.
        EXPECT_EQ(r->GetState(), RSC_LOADED) << name;
        EXPECT_EQ(static_cast<HgpRsc*>(r)->GetCount(), 0) << name;
        EXPECT_EQ(static_cast<HgpRsc*>(r)->GetItem(0), nullptr) << name;
    }
    SRsc* missing = Load(kRscTagHgp, "\\anim\\missing");
    EXPECT_EQ(missing->GetState(), RSC_FAILED);
    EXPECT_EQ(LastTrace(), "Game\\hgp(45) : resource open error\n");
}
