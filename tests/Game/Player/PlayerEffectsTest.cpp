// The miss's and the death's effects as the effect manager receives them: the debris
// burst's sprites, the shard bursts' swaying sprites, the squash's ring, mesh flash, sparks
// and line particles, each checked against its place, direction, speed and timing.
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Effect/EfxMan.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Game/Player/PlayerFixture.h"

#include <cmath>
#include <memory>

using namespace playertest;

namespace {

constexpr float kDegree = 1.0f / 360.0f;

class PlayerEffectsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        BuildPlayScreenSprites();
        efx = std::make_unique<EfxMan>();
        ASSERT_EQ(game->AddStaticChild(GAME_LAYER_MANAGER, efx.get(), 0), 0);
        Step();
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        efx.reset();
    }
    // The live records of a pool, head (oldest) first.
    template <class R> static std::vector<R*> All(LivePool<R>& pool) {
        std::vector<R*> out;
        pool.ForEach([&](R* r) { out.push_back(r); });
        return out;
    }
    // The shortest distance in turns between two directions.
    static float TurnsApart(float a, float b) {
        const float d = std::fmod(std::fabs(a - b), 1.0f);
        return std::min(d, 1.0f - d);
    }
    static const SGpCell* CellOf(const SGpFrameEntry* seq) {
        return reinterpret_cast<const SGpCell*>(seq[0].frame);
    }

    std::unique_ptr<EfxMan> efx;
};

TEST_F(PlayerEffectsTest, MissThrowsFortyDebrisSpritesOutAlongTheirAngles) {
    TestCharacter* p = InPlay(0);
    Pos(p)[0] = -40.0f;
    Pos(p)[1] = 100.0f;
    p->Hit();
    ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kLosingLife);
    const std::vector<EfxSprite*> debris = All(EfxManProbe(*efx).Sprites());
    ASSERT_EQ(debris.size(), 40u);
    for (size_t i = 0; i < debris.size(); ++i) {
        SCOPED_TRACE(i);
        const EfxSprite& d = *debris[i];
        const float dx = d.sprite->position.x + 40.0f, dy = d.sprite->position.y - 100.0f;
        const float out = std::hypot(dx, dy), speed = std::hypot(d.velocity.x, d.velocity.y);
        EXPECT_GE(out, 5.0f - 1e-4f);
        EXPECT_LE(out, 10.0f + 1e-4f);
        EXPECT_GE(speed, 10.0f - 1e-4f);
        EXPECT_LE(speed, 25.0f + 1e-4f);
        EXPECT_NEAR(std::hypot(d.drift.x, d.drift.y), 0.2f, 1e-5f);
        // Placed, thrown and drifting the same way: i x 13 degrees, give or take 20.
        const float angle = AngleTurns(dy, dx);
        EXPECT_LE(TurnsApart(angle, float(i) * 13.0f * kDegree), 20.0f * kDegree + 1e-4f);
        EXPECT_LT(TurnsApart(AngleTurns(d.velocity.y, d.velocity.x), angle), 1e-4f);
        EXPECT_LT(TurnsApart(AngleTurns(d.drift.y, d.drift.x), angle), 1e-4f);
        EXPECT_GE(d.sprite->scale.x, 0.2f);
        EXPECT_LE(d.sprite->scale.x, 0.6f);
        EXPECT_EQ(d.sprite->cell, i % 2 ? &Eff03Cell : &Eff04Cell);
        EXPECT_GT(d.fadeFrames, 0);
    }
    // They fly apart, slowing down, and are gone long before the miss ends.
    Step(10);
    EXPECT_GT(std::hypot(debris[0]->sprite->position.x + 40.0f, debris[0]->sprite->position.y),
              40.0f);
    Step(40);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 0);
}

TEST_F(PlayerEffectsTest, DeathBurstsThenSquashesWithRingFlashSparksAndShards) {
    TestCharacter* p = InPlay(0);
    Pos(p)[0] = 30.0f;
    Pos(p)[1] = 200.0f;
    p->GetStatus()->lives = 1;
    p->Hit();
    ASSERT_EQ(p->GetStatus()->state, PlayerStatus::kGameOver);
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 0); // the death's burst waits for its fall
    Step(35);
    // The end of the fall: a debris burst and the first shard burst.
    const float y = Pos(p)[1];
    EXPECT_EQ(EfxManProbe(*efx).Sprites().Count(), 40);
    ASSERT_EQ(EfxManProbe(*efx).Swaying().Count(), 10);
    EXPECT_EQ(EfxManProbe(*efx).Meshes().Count(), 0);

    Step(); // squash frame 0
    ASSERT_EQ(EfxManProbe(*efx).Meshes().Count(), 1);
    const EfxMesh& m = *EfxManProbe(*efx).Meshes().Head();
    EXPECT_EQ(m.mesh, 0);
    EXPECT_EQ(m.priority, 17);
    EXPECT_FLOAT_EQ(m.positionCopy.x, 30.0f);
    EXPECT_FLOAT_EQ(m.positionCopy.y, y);
    EXPECT_EQ(m.life, 25);
    EXPECT_FLOAT_EQ(m.startOpacity, 1.0f);
    EXPECT_FLOAT_EQ(m.startScale.x, 0.0f);
    EXPECT_FLOAT_EQ(m.endScale.x, 6.0f);
    EXPECT_FLOAT_EQ(m.endScale.y, 6.0f);
    EXPECT_FLOAT_EQ(m.endScale.z, 3.0f);
    EXPECT_FLOAT_EQ(m.startAngles.x, 85.0f / 360.0f);
    EXPECT_FLOAT_EQ(m.spin.z, 1.0f / 36.0f);
    EXPECT_EQ(m.easing, kMeshLinear);
    EXPECT_FALSE(m.placed);
    ASSERT_EQ(EfxManProbe(*efx).Rings().Count(), 1);
    const EfxRing& ring = *EfxManProbe(*efx).Rings().Head();
    EXPECT_FLOAT_EQ(ring.startRadius, 30.0f);
    EXPECT_FLOAT_EQ(ring.endRadius, 100.0f);
    EXPECT_FLOAT_EQ(ring.startWidth, -30.0f);
    EXPECT_FLOAT_EQ(ring.endWidth, -30.0f);
    EXPECT_FLOAT_EQ(ring.innerColour.w, 0.7f);
    EXPECT_FLOAT_EQ(ring.outerColour.w, 0.0f);
    EXPECT_EQ(ring.life, 25);
    EXPECT_EQ(ring.easing, uint32_t(kRingEaseInOut));

    Step(13); // to squash frame 13, when the player leaves the field
    EXPECT_FALSE(p->IsVisible());
    EXPECT_EQ(EfxManProbe(*efx).Meshes().Count(), 1);
    // Shards on squash frames 0, 3, 6, 9 and 12, after the fall's.
    const std::vector<EfxSwaying*> shards = All(EfxManProbe(*efx).Swaying());
    ASSERT_EQ(shards.size(), 60u);
    for (size_t i = 0; i < shards.size(); ++i) {
        SCOPED_TRACE(i);
        const EfxSwaying& s = *shards[i];
        EXPECT_FLOAT_EQ(s.startPosition.x, 30.0f);
        const float below = s.startPosition.y - y;
        // Rising from 20 to 70 units below, or falling from as far above; 3 to 9 a frame.
        if (s.speed < 0.0f) {
            EXPECT_GE(below, 20.0f);
            EXPECT_LE(below, 70.0f);
        } else {
            EXPECT_LE(below, -20.0f);
            EXPECT_GE(below, -70.0f);
        }
        EXPECT_GE(std::fabs(s.speed), 3.0f);
        EXPECT_LE(std::fabs(s.speed), 9.0f);
        EXPECT_GE(s.period, 50.0f);
        EXPECT_LE(s.period, 85.0f);
        EXPECT_GE(s.life, 60);
        EXPECT_LE(s.life, 79);
        EXPECT_EQ(s.frames.GetEntry(), i % 2 ? static_cast<const SGpFrameEntry*>(Eff01Seq)
                                             : static_cast<const SGpFrameEntry*>(EngraSeq));
    }
    // Two pale blue sparks a squash frame, slower and thinner frame by frame.
    const std::vector<EfxSpark*> sparks = All(EfxManProbe(*efx).Sparks());
    ASSERT_EQ(sparks.size(), 28u);
    for (size_t i = 0; i < sparks.size(); ++i) {
        SCOPED_TRACE(i);
        const EfxSpark& s = *sparks[i];
        const float t = float(i / 2) / 15.0f;
        EXPECT_EQ(s.kind, 0);
        EXPECT_NEAR(s.speed, 6.0f + (0.5f - 6.0f) * t, 1e-5f);
        EXPECT_NEAR(s.scale, 4.0f + (0.01f - 4.0f) * t, 1e-5f);
        EXPECT_FLOAT_EQ(s.startColour.x, 0.5f);
        EXPECT_FLOAT_EQ(s.startColour.z, 1.0f);
        EXPECT_FLOAT_EQ(s.size.y, 15.0f);
        const bool down = TurnsApart(s.angle, 0.25f) <= 5.0f * kDegree + 1e-5f;
        const bool up = TurnsApart(s.angle, 0.75f) <= 0.5f * kDegree + 1e-5f;
        EXPECT_TRUE(down || up) << s.angle;
    }
    // Two white line particles a squash frame, up or down, each 60 frames long.
    const std::vector<EfxPixel*> pixels = All(EfxManProbe(*efx).Pixels());
    ASSERT_EQ(pixels.size(), 28u);
    for (const EfxPixel* px : pixels) {
        EXPECT_TRUE(px->angle == 0.25f || px->angle == 0.75f) << px->angle;
        EXPECT_GE(px->speed, 4.0f);
        EXPECT_LE(px->speed, 16.0f);
        EXPECT_EQ(px->life, 60);
        EXPECT_FLOAT_EQ(px->colour.w, 1.0f);
        EXPECT_LE(std::fabs(px->position.x - 30.0f), 2.0f + 1e-4f);
    }
}

} // namespace
