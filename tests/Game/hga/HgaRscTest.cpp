#include "Game/hga/HgaRsc.h"

#include "Game/hga/HgaAnim.h"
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
