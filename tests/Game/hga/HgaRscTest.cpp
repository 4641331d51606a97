/*
 * Loads animation and pack files through the resource manager and checks the resulting state,
 * bytes and trace text. A test writes its file into the fixture's temporary folder before calling
 * Load, which returns once nothing is pending, so the state can be read at once. A missing file
 * fails the load, whereas damaged contents still load and are reported only in the trace. Such
 * data then has to parse to zero frames.
 */
#include "Game/hga/HgaRsc.h"

#include "Game/hga/HgaAnim.h"
#include "Platform/PlatBytes.h"
#include "tests/Game/hga/AnimRscFixture.h"
#include "tools/datakit/lib/HgaWriter.h"

#include <cstring>

namespace {

class HgaResource : public animtest::AnimRscFixture {};

} // namespace

TEST_F(HgaResource, ReadsTheWholeImageForUseInPlace) {
    const std::vector<uint8_t> image =
        BuildHga({{4, {MakeHgaPiece(0, 0, 63, 31, 10, 0)}}, {2, {}}});
    Write("walk.hga", image);
    // The name carries no extension; the resource type supplies it when it opens walk.hga.
    SRsc* r = Load(kRscTagHga, "\\anim\\walk");
    ASSERT_EQ(r->GetState(), RSC_LOADED);
    EXPECT_EQ(r->GetType(), 0x484741u);
    const HgaRsc* hga = static_cast<HgaRsc*>(r);
    ASSERT_EQ(hga->GetSize(), image.size());
    EXPECT_EQ(std::memcmp(hga->GetData(), image.data(), image.size()), 0);
    HgaAnim anim;
    anim.Parse(hga->GetData(), hga->GetSize());
    ASSERT_EQ(anim.GetFrameCount(), 2);
    EXPECT_EQ(anim.GetPiece(0, 0)->offsetX, 10);
    EXPECT_EQ(anim.GetDuration(1), 2.0f);
}

TEST_F(HgaResource, AMissingFileFailsTheLoadWithATrace) {
    SRsc* r = Load(kRscTagHga, "\\anim\\missing");
    EXPECT_EQ(r->GetState(), RSC_FAILED) << "the queue does not wait on it";
    EXPECT_EQ(LastTrace(), "Game\\hga(58) : resource open error\n");
    m_host.RunFrames(2);
    EXPECT_EQ(r->GetState(), RSC_FAILED) << "traced once, polling stopped";
}

// Damaged animations and packs still load (their users' Parse takes them as no frames),
// and the trace says which file it was and what runs past its end.
TEST_F(HgaResource, DamagedAnimationsAndPacksNameTheirFile) {
    const std::vector<uint8_t> whole = BuildHga({{4, {MakeHgaPiece(0, 0, 63, 31)}}, {2, {}}});
    // The whole image is 8 + 44 + 4 = 56 bytes. Cutting 20 leaves 36, which ends inside the first
    // frame's only piece.
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 20);
    std::vector<uint8_t> manyFrames = whole;
    plat::StoreLe32(&manyFrames[4], 0x7FFFFFF0u);
    std::vector<uint8_t> negative = whole;
    plat::StoreLe32(&negative[4], 0xFFFFFFFFu);
    std::vector<uint8_t> magic = whole;
    // Inverting the byte is certain to change it, whatever its value was.
    magic[0] = uint8_t(~magic[0]);
    std::vector<uint8_t> cutItem = BuildHga({{1, {}}});
    // The item holds one frame but claims three. Packed second, it must be reported as item 1,
    // with the pack's file name.
    plat::StoreLe32(&cutItem[4], 3);
    const std::vector<uint8_t> pack = BuildHgp({whole, whole});
    std::vector<uint8_t> bigDirectory = pack;
    // The last eight bytes of a pack are its item count and then its tag, so this overwrites the
    // count.
    plat::StoreLe32(&bigDirectory[pack.size() - 8], 0x7FFFFFF0u);
    std::vector<uint8_t> untagged = pack;
    untagged.back() = 0;
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        const char* trace; // null: a whole file adds no trace
    } cases[] = {
        {"cut.hga", cut, "hga data error : \\anim\\cut.hga: the frames run past the end\n"},
        {"many.hga", manyFrames,
         "hga data error : \\anim\\many.hga: the frames run past the end\n"},
        {"negative.hga", negative,
         "hga data error : \\anim\\negative.hga: a negative frame count\n"},
        {"magic.hga", magic, "hga data error : \\anim\\magic.hga: no HGAN magic\n"},
        {"whole.hga", whole, nullptr},
        {"big.hgp", bigDirectory,
         "hgp directory error : \\anim\\big.hgp: the directory runs past the start of the file\n"},
        {"untagged.hgp", untagged, "hgp directory error : \\anim\\untagged.hgp: no HGAP tag\n"},
        {"item.hgp", BuildHgp({whole, cutItem}),
         "hga data error : \\anim\\item.hgp item 1: the frames run past the end\n"},
        {"whole.hgp", pack, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.bytes);
        // Both extensions are four characters long with the dot, so one subtraction turns either
        // file name into a resource name.
        const std::string name = "\\anim\\" + std::string(c.file, std::strlen(c.file) - 4);
        const bool isPack = std::string(c.file).ends_with(".hgp");
        const std::string before = LastTrace();
        SRsc* r = Load(isPack ? kRscTagHgp : kRscTagHga, name.c_str());
        ASSERT_EQ(r->GetState(), RSC_LOADED);
        if (!c.trace) {
            EXPECT_EQ(LastTrace(), before);
            continue;
        }
        // Only the end is compared, since the buffer may still hold text from earlier cases.
        EXPECT_TRUE(LastTrace().ends_with(c.trace)) << LastTrace();
        HgaAnim anim;
        if (isPack) {
            const HgpRsc* hgp = static_cast<HgpRsc*>(r);
            // The last item is the damaged one in item.hgp. A pack with a bad directory has no
            // items, so this becomes -1; GetItem then gives null, which Parse takes as no frames.
            const int32_t last = hgp->GetCount() - 1;
            anim.Parse(hgp->GetItem(last), hgp->GetItemSize(last));
        } else {
            anim.Parse(static_cast<HgaRsc*>(r)->GetData(), static_cast<HgaRsc*>(r)->GetSize());
        }
        EXPECT_EQ(anim.GetFrameCount(), 0);
    }
}
