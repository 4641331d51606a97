// Transform nodes: relinking, roots, the draw and world passes, local matrices, cloning.
#include "Vrek/Graphic/SGpFrame.h"

#include "tests/Vrek/Graphic/GpRecordingFixture.h"
#include "tests/Vrek/Graphic/MatrixExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks a tree of transform nodes from its sibling links up to the world matrices that drawing
// produces. Small trees are built with SetParent on local arrays, local matrices are composed from
// rotation, scale and position, and a tree is then drawn from its root. The drawable declared here
// logs its id and copies the current world transform when drawn, so a test can check both the
// visiting order and the matrix each node drew with. The drawing tests need the recording fixture,
// while the link, matrix and copy tests use plain nodes.
struct Recorder : SGpObj {
    explicit Recorder(std::vector<int>* log, int id) : log(log), id(id) {}
    void Draw() override {
        log->push_back(id);
        world = *GpGetWorld();
    }
    std::vector<int>* log;
    int id;
    SMatrix world;
};

// Children of p, first to last, and the same walked back from the last.
std::vector<SGpFrame*> Children(SGpFrame& p) {
    // Each call also checks the links themselves: the backward walk is turned round by inserting
    // at the front, so a stale previous or last-child pointer fails here even when the forward
    // order is right.
    std::vector<SGpFrame*> out;
    for (SGpFrame* f = p.GetFirstChild(); f; f = f->GetNext())
        out.push_back(f);
    std::vector<SGpFrame*> back;
    for (SGpFrame* f = p.GetLastChild(); f; f = f->GetPrev())
        back.insert(back.begin(), f);
    EXPECT_EQ(out, back);
    return out;
}

TEST(SGpFrame, SetParentRelinksSiblings) {
    SGpFrame f[4];
    SGpFrame& p = f[0];
    f[1].SetParent(&p);
    f[2].SetParent(&p);
    f[3].SetParent(&p);
    EXPECT_EQ(Children(p), (std::vector<SGpFrame*>{&f[1], &f[2], &f[3]}));
    f[2].SetParent(nullptr); // the middle one
    EXPECT_EQ(Children(p), (std::vector<SGpFrame*>{&f[1], &f[3]}));
    EXPECT_EQ(f[2].GetParent(), nullptr);
    EXPECT_EQ(f[2].GetPrev(), nullptr);
    EXPECT_EQ(f[2].GetNext(), nullptr);
    f[1].SetParent(nullptr); // the first
    EXPECT_EQ(Children(p), (std::vector<SGpFrame*>{&f[3]}));
    f[1].SetParent(&p);
    f[1].SetParent(&p); // the same parent again: nothing
    EXPECT_EQ(Children(p), (std::vector<SGpFrame*>{&f[3], &f[1]}));
    f[1].SetParent(&f[3]); // moved under a sibling
    EXPECT_EQ(Children(p), (std::vector<SGpFrame*>{&f[3]}));
    EXPECT_EQ(Children(f[3]), (std::vector<SGpFrame*>{&f[1]}));
    f[3].SetParent(nullptr); // the only child
    EXPECT_EQ(p.GetFirstChild(), nullptr);
    EXPECT_EQ(p.GetLastChild(), nullptr);
}

TEST(SGpFrame, RootsAndLastFrames) {
    SGpFrame f[6];
    // Node 0 holds 1, which holds 2 and 3, and 3 holds 4.
    f[1].SetParent(&f[0]);
    f[2].SetParent(&f[1]);
    f[3].SetParent(&f[1]);
    f[4].SetParent(&f[3]);
    EXPECT_EQ(f[4].GetRoot(), &f[0]);
    EXPECT_EQ(f[0].GetLastInTree(), &f[4]);
    EXPECT_EQ(f[1].GetLastDescendant(), &f[4]);
    EXPECT_EQ(f[2].GetLastDescendant(), &f[2]);
    f[5].SetParent(&f[0]);
    // The search starts at the root, not at the node asked: 4 has no children, yet the answer is
    // 5.
    EXPECT_EQ(f[4].GetLastInTree(), &f[5]);
}

TEST(SGpFrame, LocalMatricesFromAnglesQuaternionAndScale) {
    SGpFrame f;
    // Angles are in turns, so 0.25 is 90 degrees.
    f.GetRotation()->Set(0.0f, 0.0f, 0.25f, 1);
    f.GetScale()->Set(2, 3, 4, 1);
    f.GetPosition()->Set(5, 6, 7, 1);
    f.UpdateLocalXYZ();
    // Scale, then a quarter turn about z (x goes to y), then the move.
    SMatrix expect(0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1);
    ExpectMatrixNear(*f.GetMatrix(), expect, 1e-4f);
    // The same rotation as a quaternion about z by a quarter turn.
    const float h = std::sqrt(0.5f);
    // A quaternion holds the sine and cosine of half the angle, and both are sqrt(0.5) at 45
    // degrees.
    f.GetQuaternion()->Set(0, 0, h, h);
    f.UpdateLocalQuat();
    ExpectMatrixNear(*f.GetMatrix(), expect, 1e-4f);
    // Only the z angle is non-zero, so the order of the axes cannot change the result.
    f.UpdateLocalZXY();
    ExpectMatrixNear(*f.GetMatrix(), expect, 1e-4f);
}

// GoogleTest wants one fixture class per suite, so tests that need the device cannot share the
// SGpFrame suite of the plain TESTs.
struct FrameDraw : GpRecording {};

TEST_F(FrameDraw, DrawPassAndWorldPassAgree) {
    std::vector<int> log;
    SGpFrame f[4];
    Recorder r1(&log, 1), r2(&log, 2), r3(&log, 3), r0(&log, 0);
    // Node 2 is below 1 while 3 is a sibling of 1, so the expected 0, 1, 2, 3 is depth first with
    // parents before children; level by level would give 0, 1, 3, 2.
    f[1].SetParent(&f[0]);
    f[2].SetParent(&f[1]);
    f[3].SetParent(&f[0]);
    f[0].Attach(&r0);
    f[1].Attach(&r1);
    f[2].Attach(&r2);
    f[3].Attach(&r3);
    const float turns[4] = {0.1f, 0.2f, -0.3f, 0.05f};
    for (int i = 0; i < 4; ++i) {
        f[i].GetRotation()->Set(turns[i], 0.5f * turns[i], 0, 1);
        f[i].GetPosition()->Set(float(i), 2.0f * float(i), -float(i), 1);
        f[i].UpdateLocalXYZ();
        f[i].SetKeepWorld(1);
    }
    f[2].Draw(); // not a root: nothing
    EXPECT_TRUE(log.empty());
    f[0].Draw();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    // Copied by value, because the world pass is checked through the same matrices and pointers
    // would compare them with themselves.
    const SMatrix drawn[4] = {*f[0].GetWorldMatrix(), *f[1].GetWorldMatrix(),
                              *f[2].GetWorldMatrix(), *f[3].GetWorldMatrix()};
    f[0].UpdateWorld(nullptr, 0);
    // Node 2: local 2 x local 1 x local 0.
    SMatrix expect;
    // Vectors are rows, so the child's matrix stands on the left and its parent's on the right.
    MatrixMul(&expect, f[2].GetMatrix(), f[1].GetMatrix());
    MatrixMul(&expect, &expect, f[0].GetMatrix());
    ExpectMatrixNear(*f[2].GetWorldMatrix(), expect, 1e-4f);
    ExpectMatrixNear(r2.world, expect, 1e-4f);
    for (int i = 0; i < 4; ++i)
        ExpectMatrixNear(drawn[i], *f[i].GetWorldMatrix(), 1e-4f);
    // The draw leaves the device's world transform as it found it, and the stack empty.
    EXPECT_EQ(GpMatrixStack.top, GpMatrixStack.matrices);
}

TEST_F(FrameDraw, KeepDeviceTransformDrawsRelativeToTheCurrentWorld) {
    std::vector<int> log;
    SGpFrame f;
    Recorder r(&log, 0);
    f.Attach(&r);
    f.GetPosition()->Set(1, 0, 0, 1);
    f.UpdateLocalXYZ();
    SMatrix base(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 10, 0, 1);
    GpSetWorld(&base);
    f.Draw(); // starts from the view: the world is the node's own
    EXPECT_FLOAT_EQ(r.world.m[3][0], 1.0f);
    EXPECT_FLOAT_EQ(r.world.m[3][1], 0.0f);
    f.SetKeepDeviceTransform(1);
    // Set again so that the second draw does not depend on what the first left behind. The node's
    // x of 1 and the base's y of 10 then both show in the translation row.
    GpSetWorld(&base);
    f.Draw();
    EXPECT_FLOAT_EQ(r.world.m[3][0], 1.0f);
    EXPECT_FLOAT_EQ(r.world.m[3][1], 10.0f);
}

TEST_F(FrameDraw, TreesDeeperThanTheMatrixStackStopAtTheLimit) {
    std::vector<int> log;
    std::vector<SGpFrame> chain(300);
    std::vector<Recorder> recs;
    // Nodes keep the address of what is attached, so the vector must not reallocate while it is
    // filled.
    recs.reserve(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i) chain[i].SetParent(&chain[i - 1]);
        recs.emplace_back(&log, int(i));
        chain[i].Attach(&recs.back());
    }
    chain[0].Draw();
    EXPECT_EQ(log.size(), size_t(SGpMatrixStack::kDepth - 1)); // the root's own push first
    EXPECT_EQ(GpMatrixStack.top, GpMatrixStack.matrices);
    chain[0].UpdateWorld(nullptr, 1);
    EXPECT_EQ(GpMatrixStack.top, GpMatrixStack.matrices);
}

TEST(SGpFrame, CopyFromRelocatesLinksAndSharesDrawables) {
    std::vector<int> log;
    Recorder r(&log, 7);
    SGpFrame src[3], dst[3];
    src[1].SetParent(&src[0]);
    src[2].SetParent(&src[0]);
    src[2].Attach(&r);
    src[2].GetPosition()->Set(3, 0, 0, 1);
    src[2].UpdateLocalXYZ();
    // Links must land on the same index in dst, as src[2]'s parent src[0] becomes dst[0]. They can
    // be followed only once all the nodes are copied.
    for (int i = 0; i < 3; ++i)
        dst[i].CopyFrom(src[i]);
    EXPECT_EQ(dst[2].GetParent(), &dst[0]);
    EXPECT_EQ(dst[2].GetPrev(), &dst[1]);
    EXPECT_EQ(dst[0].GetLastChild(), &dst[2]);
    EXPECT_EQ(dst[2].GetRoot(), &dst[0]);
    EXPECT_EQ(dst[2].GetAttached(0), &r);
    EXPECT_EQ(dst[2].GetAttached(1), nullptr);
    EXPECT_FLOAT_EQ(dst[2].GetMatrix()->m[3][0], 3.0f);
    // The drawable is shared but the list of attachments is not: detaching from the copy leaves
    // the source's count at 1.
    dst[2].Detach(&r);
    EXPECT_EQ(dst[2].GetAttachedCount(), 0);
    EXPECT_EQ(src[2].GetAttachedCount(), 1);
}

} // namespace
