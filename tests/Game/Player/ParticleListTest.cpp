/*
 * Tests a particle list on a recording device, with a small animation built in memory. Emit takes
 * a sprite from a shared pool and enters it in the list's batch, Update moves and ages the
 * particles, and Draw queues the batch between two transform packets. The tests compare the
 * particles with the batch's requests, since each particle that goes must also give up its sprite.
 */
#include "Game/Player/ParticleList.h"
#include "tests/Game/Toolkit/SpriteBatchRendererProbe.h"

#include "Game/Core/DrawPackets.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"
#include "tests/Game/Player/ParticleListProbe.h"
#include "tests/Game/Player/PlayerDrawList.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"
#include "tools/datakit/lib/HgaWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ParticleListTest : ::testing::Test, playertest::PlayerDrawList {
    void SetUp() override {
        StartDrawing(&dev);
        StartList();
        plat::Texture* t = nullptr;
        ASSERT_EQ(dev.CreateTexture(16, 16, 1, 0, plat::D3DFMT_A8R8G8B8, 1, &t), 0);
        image.AddTexture(t);
        // One animation piece is enough for a visible sprite. The bytes are kept in a member so
        // that they outlive Parse and can be copied for the test of a damaged header.
        m_bytes = BuildHga({{4, {MakeHgaPiece(0, 0, 15, 15)}}});
        // No animation is passed here; Parse fills it from memory on the next line. The 9 is the
        // draw priority whose bucket the drawing test reads.
        particles.Setup(nullptr, &image, 16, 16, 9);
        ParticleListProbe(particles).GetAnim().Parse(m_bytes.data(), m_bytes.size());
    }
    void TearDown() override { StopDrawing(); }
    // Number of sprites waiting in the batch. It should match the particle count; a higher number
    // would mean that a removed particle left its sprite behind.
    int32_t Requests() {
        return SpriteBatchRendererProbe(ParticleListProbe(particles).GetBatch())
            .Requests()
            .GetCount();
    }

    // Members are destroyed in reverse order, so the list goes first, while the image it was given
    // a pointer to and the device still exist.
    plat::RecordingDevice dev;
    SRsc_Image_Ex image;
    std::vector<uint8_t> m_bytes;
    ParticleList particles;
};

TEST_F(ParticleListTest, LivesCountDownAndEndless) {
    particles.Emit(0, 0)->life = 1;
    particles.Emit(0, 0)->life = 0;
    particles.Emit(0, 0); // endless
    ASSERT_EQ(ParticleListProbe(particles).GetCount(), 3);
    particles.Update();
    // Life 1 goes in the same update, and so does life 0 after its one step.
    EXPECT_EQ(ParticleListProbe(particles).GetCount(), 1);
    // An endless particle keeps its life of -1 through 500 updates, so the value is a mark and is
    // not counted down.
    for (int32_t i = 0; i < 500; ++i)
        particles.Update();
    ASSERT_EQ(ParticleListProbe(particles).GetCount(), 1);
    EXPECT_EQ(ParticleListProbe(particles).At(0).life, -1);
    // The two expired particles have taken their requests out of the batch with them.
    EXPECT_EQ(Requests(), 1);
}

TEST_F(ParticleListTest, MotionIntegratesAndTheSpriteFollows) {
    Particle* p = particles.Emit(10, 20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sprite->position, SVec4(10, 20, 0, 0));
    EXPECT_EQ(p->sprite->textureSize.x, 16.0f);
    EXPECT_EQ(p->sprite->textureSize.y, 16.0f);
    p->velocity = SVec4(1, 2, 0, 0);
    p->acceleration = SVec4(0, 0.5f, 0, 0);
    // Position moves by the old velocity before acceleration is added. From y 20 with velocity 2
    // and acceleration 0.5, the first update gives 22 and velocity 2.5, the second 24.5; the other
    // order would give 25.5. The x goes 10, 11, 12.
    particles.Update();
    particles.Update();
    const Particle& q = ParticleListProbe(particles).At(0);
    EXPECT_FLOAT_EQ(q.position.x, 12.0f);
    EXPECT_FLOAT_EQ(q.position.y, 24.5f);
    EXPECT_EQ(q.sprite->position.x, q.position.x);
    EXPECT_EQ(q.sprite->position.y, q.position.y);
}

TEST_F(ParticleListTest, NewestFirstAndTheBatchDrawsOldestFirst) {
    // The sprites are remembered rather than the particles, since a later Emit may move particles
    // within their container.
    HgaSprite* first = particles.Emit(1, 0)->sprite;
    HgaSprite* second = particles.Emit(2, 0)->sprite;
    EXPECT_EQ(ParticleListProbe(particles).At(0).sprite, second);
    EXPECT_EQ(
        SpriteBatchRendererProbe(ParticleListProbe(particles).GetBatch()).Requests().GetHead(),
        first);
}

TEST_F(ParticleListTest, OriginMovesTheWholeListWhenDrawn) {
    particles.Emit(10, 20);
    const float origin[3] = {100, 50, 0};
    particles.SetOrigin(origin);
    particles.Draw();
    const std::vector<SGpObj*> bucket = list.Bucket(9);
    ASSERT_EQ(bucket.size(), 3u);
    auto* world = dynamic_cast<SGpObj_World*>(bucket[0]);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(bucket[1], &ParticleListProbe(particles).GetBatch());
    // Later drawables of the priority get the identity back.
    EXPECT_EQ(bucket[2], GetTransformPacket(1));
    // The list's Draw only queued the batch. Drawing it here builds the vertices that are read
    // below.
    const_cast<SpriteBatchRenderer&>(ParticleListProbe(particles).GetBatch()).Draw();
    const SpriteBatchRendererProbe batch(ParticleListProbe(particles).GetBatch());
    ASSERT_EQ(batch.Groups().size(), 1u);
    const auto& v = SGpObj_PrimIndexedProbe(*batch.Groups()[0].quads).GetVertices();
    ASSERT_GE(v.size(), 4u);
    // Vertices 0 and 3 are opposite corners, so their mean is the centre of the sprite, still
    // without the origin.
    const float cx = (v[0].x + v[3].x) / 2, cy = (v[0].y + v[3].y) / 2;
    const SMatrix& m = *world->GetMatrix();
    // Multiplies the centre as a row vector, with the translation in the fourth row: 10 + 100 =
    // 110 for x and 20 + 50 = 70 for y.
    EXPECT_FLOAT_EQ(cx * m.m[0][0] + cy * m.m[1][0] + m.m[3][0], 110.0f);
    EXPECT_FLOAT_EQ(cx * m.m[0][1] + cy * m.m[1][1] + m.m[3][1], 70.0f);
}

TEST_F(ParticleListTest, ClearFreesEveryRequest) {
    // Clearing a list that is still empty must do no harm.
    particles.Clear();
    for (int32_t i = 0; i < 5; ++i)
        particles.Emit(float(i), 0);
    // Taken after the five sprites are out, so a full return shows as exactly five more free. The
    // pool is shared, so its absolute count says nothing here.
    const int32_t free = GetHgaSpritePool().FreeCount();
    particles.Clear();
    EXPECT_EQ(ParticleListProbe(particles).GetCount(), 0);
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(GetHgaSpritePool().FreeCount(), free + 5);
}

TEST_F(ParticleListTest, AnExhaustedPoolSkipsTheParticle) {
    SpriteBatchRenderer filler;
    // Takes sprites until the shared pool has none left and NewSprite returns null. Emit must then
    // return null too and add no particle, and Update and Draw must cope with the empty list.
    while (filler.NewSprite()) {
    }
    EXPECT_EQ(particles.Emit(0, 0), nullptr);
    EXPECT_EQ(ParticleListProbe(particles).GetCount(), 0);
    particles.Update();
    particles.Draw();
}

TEST_F(ParticleListTest, AnAnimationWithoutTheMagicDrawsNothing) {
    ParticleList empty;
    std::vector<uint8_t> bad = m_bytes;
    // Changing the first byte of a copy breaks the magic and leaves the fixture's own animation
    // intact.
    bad[0] = 'X';
    empty.Setup(nullptr, &image, 16, 16, 9);
    ParticleListProbe(empty).GetAnim().Parse(bad.data(), bad.size());
    empty.Emit(0, 0);
    const_cast<SpriteBatchRenderer&>(ParticleListProbe(empty).GetBatch()).Draw();
    const SpriteBatchRendererProbe batch(ParticleListProbe(empty).GetBatch());
    // Either result counts as drawing nothing: no group at all, or a first group without vertices.
    // The empty check must come first, because the second part reads group 0.
    EXPECT_TRUE(batch.Groups().empty() ||
                SGpObj_PrimIndexedProbe(*batch.Groups()[0].quads).GetVertices().empty());
}

} // namespace
