/*
 * Runs sprite requests through Draw and reads back the quads it built, one group per texture. Load
 * builds an animation from piece descriptions, Show requests a sprite that plays it, and Draw
 * turns the pieces of each sprite's current frame into quads. Sprites come from a pool shared by
 * the renderers, and deleting one withdraws its request.
 */
#include "Game/Toolkit/SpriteBatchRenderer.h"
#include "tests/Game/Toolkit/SpriteBatchRendererProbe.h"

#include "tests/Game/Toolkit/ToolkitFixture.h"
#include "tools/datakit/lib/HgaWriter.h"

#include <vector>

namespace {

struct HgaBatch : ToolkitFixture {
    void SetUp() override {
        ToolkitFixture::SetUp();
        m_image = MakeImage(2);
    }
    // A failed ASSERT here leaves only Load, not the test that called it.
    void Load(const std::vector<HgaFrameSpec>& frames) {
        m_bytes = BuildHga(frames);
        m_anim.Parse(m_bytes.data(), m_bytes.size());
        ASSERT_EQ(m_anim.GetFrameCount(), int32_t(frames.size()));
    }
    // The cursor starts on m_anim, so each test calls Load first. The 512 x 256 texture size is
    // what the texel checks divide by.
    HgaSprite* Show(SpriteBatchRenderer& r, float x, float y, uint32_t texture = 0) {
        HgaSprite* s = r.NewSprite();
        EXPECT_NE(s, nullptr);
        s->image = m_image;
        s->textureIndex = texture;
        s->textureSize = SVec2(512, 256);
        s->position = SVec4(x, y, 0, 1);
        s->cursor.Init(&m_anim, 1);
        return s;
    }
    SRsc_Image_Ex* m_image = nullptr;
    std::vector<uint8_t> m_bytes;
    HgaAnim m_anim;
};

} // namespace

TEST_F(HgaBatch, PieceGeometryAndTexelCoordinates) {
    Load({{1, {MakeHgaPiece(0, 0, 63, 31, 10, 0)}}});
    SpriteBatchRenderer batch;
    HgaSprite* s = Show(batch, 0, 290);
    EXPECT_EQ(s->colour, SVec4(1, 1, 1, 1));
    batch.Draw();
    ASSERT_EQ(SpriteBatchRendererProbe(batch).Groups().size(), 1u);
    const SGpObj_PrimDTQuadV& q = *SpriteBatchRendererProbe(batch).Groups()[0].quads;
    // The piece covers texels 0 to 63 and 0 to 31 inclusive, so it is 64 x 32. Its centre is the
    // position plus the offset (10, 0), that is (10, 290), giving x from 10 - 32 = -22 to 42 and y
    // from 290 - 16 = 274 to 306.
    ExpectCorner(Vert(q, 0), -22, 274);
    ExpectCorner(Vert(q, 1), 42, 274);
    ExpectCorner(Vert(q, 2), -22, 306);
    ExpectCorner(Vert(q, 3), 42, 306);
    EXPECT_EQ(Vert(q, 0).u, 0.0f);
    // The texture coordinate uses the last texel itself, 63, although the quad is 64 wide.
    EXPECT_EQ(Vert(q, 3).u, 63.0f / 512);
    EXPECT_EQ(Vert(q, 3).v, 31.0f / 256);
    EXPECT_EQ(Vert(q, 0).colour, 0xFFFFFFFFu);
}

TEST_F(HgaBatch, ScalesColoursAndRotationsCombine) {
    HgaPiece half = MakeHgaPiece(0, 0, 63, 31);
    half.scaleX = half.scaleY = 50;
    half.opacity = 50;
    half.red = 0;
    HgaPiece turned = MakeHgaPiece(0, 0, 15, 15);
    turned.rotation = 90;
    Load({{1, {half, turned}}});
    SpriteBatchRenderer batch;
    HgaSprite* s = Show(batch, 100, 100);
    s->scale[0] = s->scale[1] = 2.0f;
    s->colour = SVec4(1, 1, 1, 0.5f);
    batch.Draw();
    const SGpObj_PrimDTQuadV& q = *SpriteBatchRendererProbe(batch).Groups()[0].quads;
    ASSERT_EQ(q.GetDrawCount(), 2);
    // 64 x 32 at 50 percent and then at request scale 2 is 64 x 32 again, centred on (100, 100).
    ExpectCorner(Vert(q, 0), 68, 84, "natural size again");
    ExpectCorner(Vert(q, 3), 132, 116);
    EXPECT_EQ(Vert(q, 0).colour, 0x4000FFFFu) << "opacity 0.5 x 0.5 = 0.25, no red";
    // 90 degrees at request scale 2: the 32 x 32 square's top-left corner (-16, -16) turns
    // a quarter to (16, -16).
    ExpectCorner(Vert(q, 4), 116, 84);
}

TEST_F(HgaBatch, FollowsTheCursorAndSkipsWhatHasNoTexture) {
    Load({{1, {MakeHgaPiece(0, 0, 7, 7)}},
          {1, {MakeHgaPiece(0, 0, 7, 7), MakeHgaPiece(8, 0, 15, 7)}}});
    SpriteBatchRenderer batch;
    HgaSprite* s = Show(batch, 0, 0);
    HgaSprite* other = Show(batch, 0, 0, 1);
    HgaSprite* missing = Show(batch, 0, 0, 5); // no texture 5: skipped
    HgaSprite* blank = batch.NewSprite();      // no image: skipped
    ASSERT_NE(blank, nullptr);
    batch.Draw();
    // Textures 0 and 1 each get a group; the two skipped sprites add none.
    ASSERT_EQ(SpriteBatchRendererProbe(batch).Groups().size(), 2u);
    EXPECT_EQ(SpriteBatchRendererProbe(batch).Groups()[0].quads->GetDrawCount(), 1);
    // Each sprite has its own cursor, so only the first moves to frame 1. The sprite on texture 1
    // stays on frame 0 and keeps its single quad.
    s->cursor.Advance(1.0f);
    batch.Draw();
    EXPECT_EQ(SpriteBatchRendererProbe(batch).Groups()[0].quads->GetDrawCount(), 2)
        << "frame 1 has two pieces";
    EXPECT_EQ(SpriteBatchRendererProbe(batch).Groups()[1].quads->GetDrawCount(), 1);

    // Groups without quads select no texture and draw nothing.
    delete other;
    delete s;
    (void)missing;
    // Drops the calls recorded by the earlier draws, so the counts below cover this Draw alone.
    dev.ClearCalls();
    batch.Draw();
    EXPECT_EQ(CallsOf(plat::Op::SetTexture).size(), 0u);
    EXPECT_EQ(CallsOf(plat::Op::DrawIndexedPrimitive).size(), 0u);
}

TEST_F(HgaBatch, PoolIsSharedAndGivenBack) {
    HgaSpritePool& pool = GetHgaSpritePool();
    // The pool outlives each renderer, so the test compares against the count at its start rather
    // than a fixed number.
    const int32_t free = pool.FreeCount();
    {
        SpriteBatchRenderer batch;
        for (int i = 0; i < 3; ++i)
            batch.NewSprite();
        EXPECT_EQ(pool.FreeCount(), free - 3);
    }
    EXPECT_EQ(pool.FreeCount(), free);
}
