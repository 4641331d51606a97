/*
 * Checks key curves: which keys are accepted, how the frame-to-key table finds a segment, and what
 * evaluation gives between, before and after the keys, also for keys stored in fixed point.
 */
#include "Vrek/Graphic/SGpCurve.h"

#include "tests/Vrek/Graphic/SGpCurveProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(SGpCurve, InterpolatesThroughTheIndexTable) {
    SGpCurveF c;
    float out = -1.0f;
    c.Evaluate(&out, 3.0f);
    EXPECT_EQ(out, -1.0f); // no keys: unchanged
    c.AddKey(0.0f, 0);
    c.AddKey(100.0f, 10);
    c.AddKey(40.0f, 10); // not after the last key: ignored
    c.AddKey(60.0f, 14);
    EXPECT_EQ(c.GetKeyCount(), 3);
    EXPECT_EQ(SGpCurveProbe(c).GetLastKeyFrame(), 14);
    // One entry per frame up to the last key, holding the latest key at or before that frame.
    const std::vector<uint16_t> table{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2};
    EXPECT_EQ(SGpCurveProbe(c).GetIndexTable(), table);
    // Frame 12 gives 100 - 40 x 2 / 4 = 80. Frame -0.5 still extends the first segment, while -1
    // gives the first key and frames past the end the last.
    struct Case {
        float t, v;
    } cases[] = {{5.0f, 50.0f},  {0.0f, 0.0f},   {-0.5f, -5.0f}, {-1.0f, 0.0f},
                 {12.0f, 80.0f}, {14.0f, 60.0f}, {99.0f, 60.0f}, {10.0f, 100.0f}};
    for (const Case& k : cases) {
        c.Evaluate(&out, k.t);
        EXPECT_FLOAT_EQ(out, k.v) << k.t;
    }
}

TEST(SGpCurve, VectorAndFixedPointKeys) {
    SGpCurveVec2 v2;
    v2.AddKey(SVec2(0, 10), 2);
    v2.AddKey(SVec2(4, 20), 6);
    SVec2 o2;
    v2.Evaluate(&o2, 4.0f);
    EXPECT_FLOAT_EQ(o2.x, 2.0f);
    EXPECT_FLOAT_EQ(o2.y, 15.0f);
    v2.Evaluate(&o2, 1.0f); // before the first key frame: the segment extends back
    EXPECT_FLOAT_EQ(o2.x, -1.0f);

    SGpCurveVec3Fix12 f12;
    f12.AddKey(SVec3(1.0f / 3.0f, -1.0f / 3.0f, 2.0f), 0);
    SVec3 o;
    f12.Evaluate(&o, 0.0f);
    EXPECT_EQ(o.x, 1365.0f / 4096.0f); // truncated toward zero
    EXPECT_EQ(o.y, -1365.0f / 4096.0f);
    EXPECT_EQ(o.z, 2.0f);

    // Four fraction bits: 0.99 x 16 = 15.84 is stored as 15, and -0.07 x 16 = -1.12 as -1.
    SGpCurveVec3Fix4 f4;
    f4.AddKey(SVec3(0.99f, 100.0f, -0.07f), 0);
    f4.AddKey(SVec3(1.99f, 0.0f, 0.0f), 4);
    f4.Evaluate(&o, 0.0f);
    EXPECT_EQ(o.x, 15.0f / 16.0f);
    EXPECT_EQ(o.y, 100.0f);
    EXPECT_EQ(o.z, -1.0f / 16.0f);
    f4.Evaluate(&o, 2.0f);
    EXPECT_FLOAT_EQ(o.x, (15.0f / 16.0f + 31.0f / 16.0f) / 2.0f);
}

TEST(SGpCurve, FramesBeyondTheTableLimitAreIgnored) {
    SGpCurveVec3 c;
    c.AddKey(SVec3(0, 0, 0), 0);
    // The table needs an entry for every frame, so a frame this high is refused; kMaxFrame itself
    // is still accepted.
    c.AddKey(SVec3(1, 1, 1), 0x7FFFFFFF);
    EXPECT_EQ(c.GetKeyCount(), 1);
    c.AddKey(SVec3(1, 1, 1), SGpCurveVec3::kMaxFrame);
    EXPECT_EQ(c.GetKeyCount(), 2);
}

} // namespace
