// Model instances: cloning a model's frames and posing them from its tracks.
#include "Vrek/Graphic/SGpObj_Model.h"

#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"

#include <gtest/gtest.h>

namespace {

// A root with two children, the second carrying a drawable. Each node n has a track that moves it
// to x = 10(n + 1) and turns it to z = 0.5 over a length of 10, so a wrong node or time shows up
// in the numbers.
class ModelInstance : public ::testing::Test {
protected:
    void SetUp() override {
        // The frames are sized before their addresses are taken as parents, since growing the
        // container later could move them.
        SRsc_Model_ExProbe(model).Frames().resize(3);
        SRsc_Model_ExProbe(model).Frames()[1].SetParent(&SRsc_Model_ExProbe(model).Frames()[0]);
        SRsc_Model_ExProbe(model).Frames()[2].SetParent(&SRsc_Model_ExProbe(model).Frames()[0]);
        SRsc_Model_ExProbe(model).Frames()[2].Attach(&shared);
        for (int32_t node = 0; node < 3; ++node) {
            SGpMotionTrack t;
            t.nodeIndex = node;
            t.position.AddKey(SVec3(0, 0, 0), 0);
            t.position.AddKey(SVec3(10.0f * float(node + 1), 0, 0), 10);
            t.rotation.AddKey(SVec3(0, 0, 0), 0);
            t.rotation.AddKey(SVec3(0, 0, 0.5f), 10);
            SRsc_Model_ExProbe(model).Tracks().push_back(t);
        }
        model.motionLength = 10.0f;
        clock.Init(&model, 0);
    }
    struct Dummy : SGpObj {
    } shared;
    SRsc_Model_Ex model;
    SGpMotionTime clock;
};

TEST_F(ModelInstance, BindClonesTheTreeAndSharesDrawables) {
    SGpObj_Model inst;
    for (int pass = 0; pass < 2; ++pass) { // binding again rebuilds the clones
        ASSERT_EQ(inst.Bind(&model), 0);
        EXPECT_EQ(inst.GetFrameCount(), 3);
        EXPECT_EQ(inst.GetRootFrame(), inst.GetFrame(0));
        EXPECT_EQ(inst.GetFrame(2)->GetParent(), inst.GetFrame(0));
        EXPECT_EQ(inst.GetFrame(2)->GetRoot(), inst.GetFrame(0));
        EXPECT_EQ(inst.GetFrame(2)->GetAttachedCount(), 1);
        // The clone holds the same drawable pointer as the model's frame, so the drawable has to
        // outlive the instance.
        EXPECT_EQ(inst.GetFrame(2)->GetAttached(0), &shared);
        EXPECT_EQ(inst.GetFrame(0)->GetKeepDeviceTransform(), 0);
    }
    EXPECT_EQ(inst.GetFrame(3), nullptr);
}

TEST_F(ModelInstance, PoseTowardByOneIsPoseAndByZeroKeepsValues) {
    SGpObj_Model a, b;
    ASSERT_EQ(a.Bind(&model), 0);
    ASSERT_EQ(b.Bind(&model), 0);
    clock.SetTime(5.0f);
    a.Pose(&clock, 0);
    b.PoseToward(&clock, 1.0f, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(a.GetFrame(i)->GetPosition()->x, 5.0f * float(i + 1));
        EXPECT_FLOAT_EQ(a.GetFrame(i)->GetRotation()->z, 0.25f);
        for (int k = 0; k < 16; ++k)
            EXPECT_FLOAT_EQ(a.GetFrame(i)->GetMatrix()->Data()[k],
                            b.GetFrame(i)->GetMatrix()->Data()[k]);
    }
    clock.SetTime(10.0f);
    b.PoseToward(&clock, 0.0f, 0);
    // Weight 0 keeps the 10 from the pose at time 5, although the track now gives 20.
    EXPECT_FLOAT_EQ(b.GetFrame(1)->GetPosition()->x, 10.0f);
    // Half way from 10 to the track's 20 is 15 for frame 1. The root would have gone from 5 to
    // 7.5, but starting at frame 1 leaves it alone.
    b.PoseToward(&clock, 0.5f, 1); // the root is skipped
    EXPECT_FLOAT_EQ(b.GetFrame(0)->GetPosition()->x, 5.0f);
    EXPECT_FLOAT_EQ(b.GetFrame(1)->GetPosition()->x, 15.0f);
    // Between two clocks.
    SGpMotionTime other;
    other.Init(&model, 0);
    other.SetTime(0.0f);
    a.PoseBetween(&clock, &other, 0.25f, 0);
    // The weight leans toward the second clock: frame 2 is at 30 on the first and 0 on the second,
    // so 0.25 gives 22.5.
    EXPECT_FLOAT_EQ(a.GetFrame(2)->GetPosition()->x, 30.0f * 0.75f);
    a.PoseAt(&model, 2.0f, 0);
    EXPECT_FLOAT_EQ(a.GetFrame(0)->GetPosition()->x, 2.0f);
    // Row 3 of the matrix holds the translation, so the pose has reached the matrix as well as the
    // stored position.
    EXPECT_FLOAT_EQ(a.GetFrame(0)->GetMatrix()->m[3][0], 2.0f);
}

} // namespace
