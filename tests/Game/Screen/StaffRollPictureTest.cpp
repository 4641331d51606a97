// The staff roll drawn by the OpenGL device on the kit's pictures, mid-roll with its lights
// rising: the gradient, a credit's lettering where the credit stands and a light where it
// is, kept as a PNG beside the test program.
#include "tests/Game/Screen/ScreenPictureFixture.h"
#include "tests/Game/Screen/StaffRollFixture.h"
#include "tests/Game/Screen/StaffRollParticlesProbe.h"
#include "tests/Game/Screen/StaffRollProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

using testhost::NearRgb;

namespace {

class StaffRollPicture
    : public screentest::PictureOn<screentest::StaffRollOn<screentest::ScreenFixture>> {
protected:
    int32_t Bright(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = std::max(0, y0); y < std::min(640, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(480, x1); ++x) {
                const uint32_t p = Pixel(x, y);
                // White names and gold headings alike.
                n += (p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) > 160;
            }
        return n;
    }
};

} // namespace

TEST_F(StaffRollPicture, MidRollWithRisingLights) {
    StaffRoll* roll = StartRoll();
    ASSERT_NE(roll, nullptr);
    ASSERT_TRUE(Step(
        [&] { return StaffRollProbe(*roll).GetCounter() >= StaffRoll::kFirstLight + 500; }, 5000));
    Render("staff_roll_mid.png");
    // The gradient: black at the top, dark blue at the bottom (corners kept clear of lights
    // by the probes' choice of the darkest neighbour).
    const auto darkest = [&](int32_t x, int32_t y) {
        uint32_t best = Pixel(x, y);
        for (int32_t dx = -4; dx <= 4; dx += 4)
            if ((Pixel(x + dx, y) & 0xFFFFFF) < (best & 0xFFFFFF)) best = Pixel(x + dx, y);
        return best;
    };
    EXPECT_TRUE(NearRgb(darkest(8, 1), 0xFF000000u, 12));
    EXPECT_TRUE(NearRgb(darkest(8, 638), 0xFF10407Fu, 16));
    // Each rolling credit on screen: its heading lettered in gold across the centre where it
    // stands.
    int32_t seen = 0;
    for (const SNode* n = StaffRollProbe(*roll).GetFirstCredit(); n; n = n->GetNext()) {
        const auto* c = static_cast<const StaffRollCredit*>(n);
        const int32_t y = int32_t(c->position.y) + 320;
        if (c->mode != StaffRollCredit::kRoll || y < 20 || y > 620) continue;
        EXPECT_GT(Bright(160, y - 12, 320, y + 12), 40) << "credit at " << y;
        const uint32_t gold = Pixel(240, y);
        int32_t golden = 0;
        for (int32_t x = 160; x < 320; ++x) {
            const uint32_t p = Pixel(x, y);
            golden += (p >> 16 & 0xFF) > 200 && (p & 0xFF) < 190 && (p >> 8 & 0xFF) > 150;
        }
        EXPECT_GT(golden, 5) << std::hex << gold;
        ++seen;
    }
    EXPECT_GT(seen, 1);
    // The largest light on the field shows brighter than the gradient around it.
    const StaffRollParticle* big = nullptr;
    for (const SNode* n = StaffRollParticlesProbe(StaffRollProbe(*roll).GetParticles()).Head(); n;
         n = n->GetNext()) {
        const auto* p = static_cast<const StaffRollParticle*>(n);
        if (p->position.y > -300 && p->position.y < 300 && std::abs(p->position.x) < 220 &&
            (!big || p->scale > big->scale))
            big = p;
    }
    ASSERT_NE(big, nullptr);
    const uint32_t at = Pixel(int32_t(big->position.x) + 240, int32_t(big->position.y) + 320);
    EXPECT_GT(int32_t(at >> 8 & 0xFF), 110) << std::hex << at;
}
