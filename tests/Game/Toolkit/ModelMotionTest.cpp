// Both motion controllers against a one-node model whose track position x equals the
// frame, so the pose shows the frame each clock was set to.
#include "Game/Toolkit/ModelMotion.h"
#include "tests/Game/Toolkit/ModelMotionProbe.h"
#include "tests/Game/Toolkit/MotionPlayerProbe.h"

#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/SGpObj_Model.h"
#include "Vrek/Resource/Win/SRsc_Model_Ex.h"
#include "tests/Vrek/Resource/Win/SRsc_Model_ExProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MotionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SRsc_Model_ExProbe(model).Frames().resize(1);
        SGpMotionTrack track;
        track.nodeIndex = 0;
        track.position.AddKey(SVec3(0, 0, 0), 0);
        track.position.AddKey(SVec3(1000, 0, 0), 1000);
        SRsc_Model_ExProbe(model).Tracks().push_back(track);
        model.motionLength = 1000.0f;
        ASSERT_EQ(instance.Bind(&model), 0);
    }
    float Posed() { return instance.GetFrame(0)->GetPosition()->x; }
    // Marks the pose so an update that poses nothing shows as -1.
    void Unpose() { instance.GetFrame(0)->GetPosition()->x = -1.0f; }

    SRsc_Model_Ex model;
    SGpObj_Model instance;
};

TEST_F(MotionFixture, ModelMotionPlaysItsLoopsThenStops) {
    const MotionTableRow table[] = {{0, 100.0f, 20.0f}};
    struct Case {
        int32_t loops;
        float frame20; // posed by the 20th update, -1: nothing posed
        int32_t motionAfter20;
    };
    for (const Case& c : {Case{1, -1.0f, -1}, Case{0, 100.0f, 0}}) {
        ModelMotion m;
        m.Init(&model, &instance, table);
        m.SetParams(0, 1.0f, c.loops, kCurveLinear, 10.0f);
        m.Start(0, c.loops);
        for (int u = 1; u <= 19; ++u) {
            m.Update();
            EXPECT_FLOAT_EQ(Posed(), 100.0f + float(u)) << "update " << u;
        }
        Unpose();
        m.Update();
        EXPECT_FLOAT_EQ(Posed(), c.frame20) << "loops " << c.loops;
        EXPECT_EQ(m.GetMotion(), c.motionAfter20);
        if (c.motionAfter20 < 0) {
            m.Update(); // a stopped motion does nothing
            EXPECT_FLOAT_EQ(Posed(), -1.0f);
        }
    }
}

TEST_F(MotionFixture, ModelMotionCrossFadesWithEasedWeights) {
    const MotionTableRow table[] = {{0, 0.0f, 100.0f}, {0, 500.0f, 100.0f}};
    ModelMotion m;
    m.Init(&model, &instance, table);
    m.SetParams(0, 1.0f, 0, kCurveLinear, 4.0f);
    m.Start(0, 0);
    for (int u = 0; u < 10; ++u)
        m.Update();
    ASSERT_FLOAT_EQ(Posed(), 10.0f);
    m.Request(1, 0);
    // Each fade update: toward A (old motion) by ease(1 -> 0), then toward B by w.
    float expect = Posed();
    for (int u = 0; u < 4; ++u) {
        const float w = EaseInOutSine(0.0f, 1.0f, float(u) / 4.0f);
        const float a = 10.0f + float(u + 1); // the old motion runs on linearly
        const float b = 500.0f + float(u + 1);
        expect = expect + (a - expect) * EaseInOutSine(1.0f, 0.0f, w);
        expect = expect + (b - expect) * w;
        m.Update();
        EXPECT_NEAR(Posed(), expect, 1e-3f) << "fade update " << u;
        EXPECT_EQ(ModelMotionProbe(m).IsBlending(), 1);
    }
    m.Update(); // w = 1: the new motion alone, fade over
    EXPECT_EQ(ModelMotionProbe(m).IsBlending(), 0);
    m.Update();
    EXPECT_FLOAT_EQ(Posed(), 506.0f);
    EXPECT_EQ(m.GetMotion(), 1);
}

TEST_F(MotionFixture, MotionPlayerOnceLoopAndIntroModes) {
    const MotionTableRow table[] = {
        {0, 0.0f, 30.0f}, {0, 50.0f, 10.0f}, {0, 0.0f, 5.0f}, {0, 200.0f, 10.0f}};
    {
        MotionPlayer p;
        p.Init(&model, &instance, table);
        p.Play(0, 0, 0, 0);
        for (int u = 1; u <= 30; ++u) {
            p.Update();
            EXPECT_FLOAT_EQ(Posed(), float(u - 1)) << "update " << u;
        }
        Unpose();
        p.Update(); // time 31 is past the length: cleared, clock A posed again at 29
        EXPECT_FLOAT_EQ(Posed(), 29.0f);
        EXPECT_EQ(p.GetMotion(), -1);
        EXPECT_EQ(MotionPlayerProbe(p).GetRequested().motion, -1);
        Unpose();
        p.Update();
        EXPECT_FLOAT_EQ(Posed(), -1.0f);
    }
    {
        MotionPlayer p;
        p.Init(&model, &instance, table);
        p.PlayWithIntro(2, 1, 2, 0, 0); // intro row (0, 5), then row (50, 10) looping
        std::vector<float> seen;
        for (int u = 0; u < 17; ++u) {
            p.Update();
            seen.push_back(Posed());
        }
        const std::vector<float> expect = {0,  1,  2,  3,  4,  50, 51, 52, 53,
                                           54, 55, 56, 57, 58, 59, 50, 51};
        EXPECT_EQ(seen, expect);
    }
    {
        MotionPlayer p;
        p.Init(&model, &instance, table);
        p.Play(1, 3, 2, 0); // row (200, 10), two loops
        int ended = 0;
        for (int u = 1; u <= 25 && !ended; ++u) {
            p.Update();
            if (p.GetMotion() < 0) ended = u;
        }
        EXPECT_EQ(ended, 20);
    }
    {
        MotionPlayer p;
        p.Init(&model, &instance, table);
        p.SetSpeed(32768);
        p.Play(1, 3, 0, 0);
        for (int u = 0; u < 5; ++u)
            p.Update();
        EXPECT_FLOAT_EQ(p.GetFrame(), 202.0f); // frame at time 2.0 before the fifth advance
    }
}

TEST_F(MotionFixture, MotionPlayerFadeEndsOnTheEleventhUpdateAndIgnoresTheCurrentMotion) {
    const MotionTableRow table[] = {{0, 0.0f, 100.0f}, {0, 300.0f, 100.0f}};
    MotionPlayer p;
    p.Init(&model, &instance, table);
    p.Play(1, 0, 0, 0);
    p.Update();
    p.Update();
    p.PlayBlend(1, 0, 10, 0, 0); // the current motion: nothing changes
    EXPECT_EQ(MotionPlayerProbe(p).IsBlending(), 0);
    p.PlayBlend(1, 1, 10, 0, 0);
    for (int u = 1; u <= 10; ++u) {
        p.Update();
        EXPECT_EQ(MotionPlayerProbe(p).IsBlending(), 1) << "update " << u;
    }
    p.Update();
    EXPECT_EQ(MotionPlayerProbe(p).IsBlending(), 0);
    EXPECT_FLOAT_EQ(Posed(), 310.0f); // the new motion alone, from clock B
    p.Update();
    EXPECT_FLOAT_EQ(Posed(), 311.0f); // and on clock A from then on
}

TEST(MotionFrameAt, EasingKindsAndZeroLength) {
    const MotionTableRow row = {0, 10.0f, 20.0f};
    EXPECT_FLOAT_EQ(MotionFrameAt(row, 5.0f, kCurveLinear), 15.0f);
    EXPECT_FLOAT_EQ(MotionFrameAt(row, 10.0f, kCurveEaseInOut), EaseInOutSine(10.0f, 30.0f, 0.5f));
    EXPECT_FLOAT_EQ(MotionFrameAt(row, 10.0f, kCurveEaseOut), EaseOutSine(10.0f, 30.0f, 0.5f));
    EXPECT_FLOAT_EQ(MotionFrameAt(row, 10.0f, kCurveEaseIn), EaseInSine(10.0f, 30.0f, 0.5f));
    EXPECT_FLOAT_EQ(MotionFrameAt(row, 10.0f, 7), 0.0f); // no such kind
    const MotionTableRow empty = {0, 40.0f, 0.0f};
    EXPECT_FLOAT_EQ(MotionFrameAt(empty, 3.0f, kCurveEaseInOut), 40.0f);
}

} // namespace
