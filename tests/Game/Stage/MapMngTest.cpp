#include "Game/Stage/MapMng.h"

#include <gtest/gtest.h>

namespace {

TEST(MapMngTest, HoldsItsMapObjectsAndTheDefaultCameraFromConstruction) {
    MapMng map;
    for (int32_t i = 0; i < MapMng::kMapDrawCount; ++i)
        ASSERT_NE(map.GetMapDraw(i), nullptr);
    EXPECT_EQ(map.GetMapDraw(-1), nullptr);
    EXPECT_EQ(map.GetMapDraw(150), nullptr);
    EXPECT_EQ(map.GetMapDraw(149) - map.GetMapDraw(0), 149);
    EXPECT_NEAR(map.Camera().PositionRef()->z, 1000.0f, 1e-3f);
    EXPECT_EQ(map.Colour(0).w, 1.0f);
    EXPECT_EQ(map.Colour(1).w, 1.0f);

    map.DispatchEvent(SProc::EVENT_INIT, 0);
    EXPECT_STREQ(map.GetName(), "MapMng");
    EXPECT_EQ(map.Colour(0), SVec4(1, 1, 1, 1));
    EXPECT_EQ(map.Colour(1), SVec4(1, 1, 1, 1));
}

} // namespace
