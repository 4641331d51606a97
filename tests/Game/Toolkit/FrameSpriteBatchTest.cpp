/*
 * Shows frames through a batch and checks the quads it builds, the device calls it makes and its
 * use of the shared request pool. A test makes a frame and a list, gets a request from the batch,
 * binds the list to its cursor and calls Draw, which sorts the quads into one group per texture.
 * Requests can be deleted singly; the batch deletes the rest. Lists and frames are declared before
 * the batch, so they outlive the requests that point at them.
 */
#include "Game/Toolkit/FrameSpriteBatch.h"
#include "tests/Game/Toolkit/FrameSpriteBatchProbe.h"

#include "Game/Toolkit/SpriteFrame.h"
#include "tests/Game/Toolkit/ToolkitFixture.h"

#include <cstring>
#include <vector>

namespace {

// The frame takes its angle as a raw 32-bit word, so the float's bits are copied; a numeric
// conversion would turn 0.25 into 0.
uint32_t AngleWord(float a) {
    uint32_t w;
    std::memcpy(&w, &a, 4);
    return w;
}

struct FrameBatch : ToolkitFixture {
    void SetUp() override {
        ToolkitFixture::SetUp();
        m_t1 = MakeImage();
        m_t2 = MakeImage();
    }
    // A 64 x 32 frame with its pivot 6 above the centre.
    SpriteFrame Frame(SRsc** slot, float angle = 0.0f) {
        const SVec2 tex(256, 256), pos(0, 0), size(64, 32), offset(0, -6);
        const SVec4 colour(0.5f, 0.5f, 0.5f, 0.25f);
        return SpriteFrame(slot, 0, &tex, &pos, &size, &offset, 1, 1, AngleWord(angle), &colour, 0);
    }
    // A request showing a one-entry list of the frame.
    FrameSprite* Show(FrameSpriteBatch& batch, AnimEntry* list, float x, float y,
                      float rotation = 0.0f) {
        // The batch keeps ownership of the request returned here, and the cursor points into the
        // caller's list, which has to stay alive until the last Draw.
        FrameSprite* r = batch.NewSprite();
        EXPECT_NE(r, nullptr);
        r->cursor.Init(list, 1);
        r->position = SVec4(x, y, 0, 1);
        r->rotation = rotation;
        return r;
    }
    SRsc* m_t1 = nullptr;
    SRsc* m_t2 = nullptr;
};

} // namespace

TEST_F(FrameBatch, UnrotatedQuadAroundTheOffsetPivot) {
    const SpriteFrame f = Frame(&m_t1);
    AnimEntry list[2] = {{&f, 1.0f, 1}, {}};
    FrameSpriteBatch batch;
    FrameSprite* r = Show(batch, list, 100, 200);
    EXPECT_EQ(r->cursor.loop, 1);
    batch.Draw();
    ASSERT_EQ(FrameSpriteBatchProbe(batch).Groups().size(), 1u);
    const SGpObj_PrimDTQuadV& q = *FrameSpriteBatchProbe(batch).Groups()[0].quads;
    ASSERT_EQ(q.GetDrawCount(), 1);
    // Half the size and the offset give the corners: x is 100 - 32 and 100 + 32, y is 200 - 16 - 6
    // = 178 and 200 + 16 - 6 = 210.
    ExpectCorner(Vert(q, 0), 68, 178);
    ExpectCorner(Vert(q, 1), 132, 178);
    ExpectCorner(Vert(q, 2), 68, 210);
    ExpectCorner(Vert(q, 3), 132, 210);
    // Colour 0.5 doubles to 1.0, byte FF; alpha 0.25 doubles to 0.5, byte 80.
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(Vert(q, v).u, f.uv[v].x);
        EXPECT_EQ(Vert(q, v).v, f.uv[v].y);
        EXPECT_EQ(Vert(q, v).colour, 0x80FFFFFFu) << "the doubled colour saturates";
    }
}

TEST_F(FrameBatch, FrameAngleAndRotationWrapOnceIntoATurn) {
    // Angles are in turns: 0.75 + 0.5 = 1.25 wraps to 0.25, and 0.3 - 0.5 = -0.2 wraps to 0.8.
    struct Case {
        float frameAngle, rotation, drawn;
    } cases[] = {{0.75f, 0.5f, 0.25f}, {0.3f, -0.5f, 0.8f}, {0.25f, 0.0f, 0.25f}};
    for (const Case& c : cases) {
        const SpriteFrame f = Frame(&m_t1, c.frameAngle);
        const SpriteFrame plain = Frame(&m_t1, c.drawn);
        AnimEntry list[2] = {{&f, 1.0f, 1}, {}};
        AnimEntry ref[2] = {{&plain, 1.0f, 1}, {}};
        FrameSpriteBatch batch, expected;
        Show(batch, list, 10, 20, c.rotation);
        Show(expected, ref, 10, 20);
        batch.Draw();
        expected.Draw();
        for (int v = 0; v < 4; ++v) {
            ExpectCorner(Vert(*FrameSpriteBatchProbe(batch).Groups()[0].quads, v),
                         Vert(*FrameSpriteBatchProbe(expected).Groups()[0].quads, v).x,
                         Vert(*FrameSpriteBatchProbe(expected).Groups()[0].quads, v).y,
                         "same as the wrapped angle");
        }
    }
    // A quarter turn maps the local corner (-32, -22) to (22, -32).
    const SpriteFrame f = Frame(&m_t1, 0.25f);
    AnimEntry list[2] = {{&f, 1.0f, 1}, {}};
    FrameSpriteBatch batch;
    Show(batch, list, 0, 0);
    batch.Draw();
    // The -22 is -16 for half the height and -6 for the offset, so the offset turns with the quad
    // about the request's position.
    ExpectCorner(Vert(*FrameSpriteBatchProbe(batch).Groups()[0].quads, 0), 22, -32);
}

TEST_F(FrameBatch, GroupsByTextureAndDrawsOneCallEach) {
    const SpriteFrame f1 = Frame(&m_t1), f2 = Frame(&m_t2);
    AnimEntry l1[2] = {{&f1, 1.0f, 1}, {}}, l2[2] = {{&f2, 1.0f, 1}, {}};
    FrameSpriteBatch batch;
    FrameSprite* shown[3] = {Show(batch, l1, 0, 0), Show(batch, l2, 0, 0), Show(batch, l1, 50, 0)};
    FrameSprite* none = batch.NewSprite(); // never bound: no frame, draws nothing
    ASSERT_NE(none, nullptr);
    // Drops the calls recorded so far, so that the counts below belong to this Draw alone.
    dev.ClearCalls();
    batch.Draw();
    ASSERT_EQ(FrameSpriteBatchProbe(batch).Groups().size(), 2u);
    EXPECT_EQ(FrameSpriteBatchProbe(batch).Groups()[0].image, m_t1);
    EXPECT_EQ(FrameSpriteBatchProbe(batch).Groups()[0].quads->GetDrawCount(), 2);
    EXPECT_EQ(FrameSpriteBatchProbe(batch).Groups()[1].quads->GetDrawCount(), 1);
    const auto draws = CallsOf(plat::Op::DrawIndexedPrimitive);
    ASSERT_EQ(draws.size(), 2u);
    // Each quad is two triangles, so the first group's two quads make 4 primitives.
    EXPECT_EQ(draws[0].e, 4u) << "two quads of T1 first";
    EXPECT_EQ(draws[1].e, 2u);
    EXPECT_EQ(CallsOf(plat::Op::SetTexture).size(), 2u);

    // Groups stay across frames; with no frames shown every group's texture is still
    // selected and nothing is drawn.
    for (FrameSprite* r : shown)
        delete r;
    // Deleting a request also takes it out of the batch's list; the unbound one is left.
    EXPECT_EQ(FrameSpriteBatchProbe(batch).Requests().GetCount(), 1);
    dev.ClearCalls();
    batch.Draw();
    EXPECT_EQ(FrameSpriteBatchProbe(batch).Groups().size(), 2u);
    EXPECT_EQ(CallsOf(plat::Op::DrawIndexedPrimitive).size(), 0u);
    EXPECT_EQ(CallsOf(plat::Op::SetTexture).size(), 2u);
    batch.ClearGroups();
    EXPECT_TRUE(FrameSpriteBatchProbe(batch).Groups().empty());
}

TEST_F(FrameBatch, AFullGroupDoublesAndKeepsItsQuads) {
    const SpriteFrame f = Frame(&m_t1);
    AnimEntry list[2] = {{&f, 1.0f, 1}, {}};
    FrameSpriteBatch batch;
    // The 33rd quad is the first beyond a capacity of 32. Each request has its own x, so a quad
    // lost or moved while the group grows shows up.
    for (int i = 0; i < 33; ++i)
        Show(batch, list, float(i), 0);
    batch.Draw();
    const SGpObj_PrimDTQuadV& q = *FrameSpriteBatchProbe(batch).Groups()[0].quads;
    EXPECT_EQ(q.GetPrimCapacity(), 64);
    EXPECT_EQ(q.GetDrawCount(), 33);
    for (int i = 0; i < 33; ++i)
        ExpectCorner(Vert(q, 4 * i), float(i) - 32, -22, "every quad in its place");
}

TEST_F(FrameBatch, RequestsLeaveTheirBatchAndThePool) {
    FrameSpritePool& pool = GetFrameSpritePool();
    // The pool is shared between batches, so counts are compared with this starting value.
    const int32_t free = pool.FreeCount();
    {
        FrameSpriteBatch batch;
        FrameSprite* a = batch.NewSprite();
        batch.NewSprite();
        EXPECT_EQ(pool.FreeCount(), free - 2);
        delete a;
        EXPECT_EQ(FrameSpriteBatchProbe(batch).Requests().GetCount(), 1);
        EXPECT_EQ(pool.FreeCount(), free - 1);
    }
    EXPECT_EQ(pool.FreeCount(), free) << "the batch deletes what is left";

    FrameSpriteBatch batch;
    std::vector<FrameSprite*> all;
    // NewSprite returns null once the pool is empty. The vector only borrows the pointers; the
    // batch returns the requests to the pool when it is destroyed.
    while (FrameSprite* r = batch.NewSprite())
        all.push_back(r);
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_EQ(FrameSpriteBatchProbe(batch).Requests().GetCount(), free)
        << "nothing appended once exhausted";
}

TEST_F(FrameBatch, AFrameWhoseSlotHoldsNoImageDrawsNothing) {
    // The slot's address is valid but the image pointer in it is null, so not even an empty group
    // may appear.
    SRsc* empty = nullptr;
    const SpriteFrame f = Frame(&empty);
    AnimEntry list[2] = {{&f, 1.0f, 1}, {}};
    FrameSpriteBatch batch;
    Show(batch, list, 0, 0);
    batch.Draw();
    EXPECT_TRUE(FrameSpriteBatchProbe(batch).Groups().empty());
}
