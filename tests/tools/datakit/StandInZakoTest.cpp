// The stand-in small-enemy models against the enemy tables: every frame a type names
// exists, the types with an animation clock have a motion, and the model drawn at its
// type's scale covers about the type's extent on screen.
#include "tools/datakit/lib/StandInZako.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Stage/ZakoTypes.h"
#include "tools/datakit/lib/StandInModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kPaths[kZakoTypeCount] = {
    "mini_1/k3_z00",         "mini_2/k3_z01",         "mini_3/k3_z02",          "mini_4/k3_z03",
    "middle_1/k3_z04",       "middle_2/k3_z05",       "middle_3/k3_z06",        "big_1/k3_z07",
    "big_2/k3_z08",          "big_3/k3_z09",          "on_water_1/k3_z10",      "on_water_2/k3_z11",
    "st1_wall_2/st3_wall_2", "st3_wall_1/st3_wall_1", "light_stone/st3_light_a"};

TEST(StandInZako, ModelsHaveTheirFramesMotionsAndSizes) {
    for (int32_t type = 0; type < kZakoTypeCount; ++type) {
        SCOPED_TRACE(kPaths[type]);
        SModelFile file;
        SModelCompanion companion;
        ASSERT_TRUE(BuildStandInModel(std::string("Root/Enemy/") + kPaths[type] + ".bma", &file,
                                      &companion));
        EXPECT_GT(static_cast<int32_t>(file.nodes.size()), ZakoTypeLastFrame(type));
        const bool clock = type != kZakoTypeWall && type != kZakoTypeWall3;
        EXPECT_EQ(!file.tracks.empty(), clock);
        if (clock) {
            EXPECT_GT(file.motionFrames, 1u);
        }
        // The silhouette's half-extents in model units (file order x, z, y).
        float hx = 0, hy = 0;
        for (const SModelFileMesh& m : file.nodes)
            for (const SVec3& p : m.positions) {
                hx = std::max(hx, std::fabs(p.x + m.translation.x));
                hy = std::max(hy, std::fabs(p.z + m.translation.z));
            }
        const StandInZakoModel z = StandInZakoModelOf(type);
        const float toScreen = ZakoExtent[type].x / z.hx;
        EXPECT_NEAR(hx * toScreen / ZakoExtent[type].x, 1.0f, 0.35f);
        EXPECT_NEAR(hy * toScreen / ZakoExtent[type].y, 1.0f, 0.35f);
    }
}

} // namespace
