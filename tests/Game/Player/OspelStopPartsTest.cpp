#include "Game/Player/OspelTrail.h"
#include "Vrek/Graphic/SGpCell.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(OspelTrail, HoldsAtMostItsCapacityAndMapsUAlongItsLength) {
    SGpCell cell{};
    OspelTrail trail;
    trail.Init(&cell, 16);
    for (int32_t i = 0; i < 20; ++i)
        trail.Push(SVec3(float(i), 0, 0), SVec3(float(i), 1, 0));
    EXPECT_EQ(trail.Count(), 16);
    trail.SetOpacity(0.5f);
    trail.Build();
    const auto& v = SGpObj_PrimIndexedProbe(trail.GetStrip()).GetVertices();
    ASSERT_GE(v.size(), 32u);
    // Newest first: u from 1 down to 0, v 1 on the first point, 0 on the second.
    EXPECT_FLOAT_EQ(v[0].x, 19.0f);
    EXPECT_FLOAT_EQ(v[0].u, 1.0f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(v[1].v, 0.0f);
    EXPECT_NEAR(v[2].u, 1.0f - 1.0f / 15.0f, 1e-6f);
    EXPECT_NEAR(v[30].u, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(v[30].x, 4.0f); // the oldest pair kept is the 16th newest
    EXPECT_EQ(v[0].colour >> 24, 128u);

    // Shrunk to 3 pairs: the rest collapses clear onto the last second point.
    for (int32_t i = 0; i < 13; ++i)
        trail.Shrink();
    trail.Build();
    EXPECT_EQ(trail.Count(), 3);
    EXPECT_FLOAT_EQ(v[6].x, v[5].x);
    EXPECT_FLOAT_EQ(v[6].y, v[5].y);
    EXPECT_EQ(v[6].colour, 0u);
    EXPECT_FLOAT_EQ(v[31].u, 0.0f);
}

} // namespace
