// ZALINE's familiar on the kit's Data folder over a held stage-1 field, drawn by the OpenGL
// device: the familiar placed above her, then the locked beam between the emitter on her
// model and the familiar with the impact glowing where its halves meet, and the sparks
// and smoke after the release. Each is compared with the same field before the attack;
// the frames are kept as PNGs.
#include "Game/Player/VelnoZaline.h"
#include "tests/Game/Player/ParticleListProbe.h"
#include "tests/Game/Player/VelnoZalineProbe.h"
#include "tests/Game/Player/ZalinePictureFixture.h"

namespace {

using testhost::Picture;

class VelnoZalinePicture : public playertest::ZalinePictureFixture {
protected:
    static constexpr float kX = 40.0f, kY = 200.0f;

    // Frames drawn as the program draws them, so her model records the emitter's place.
    void Drawn(int32_t n) {
        Picture scratch;
        for (int32_t i = 0; i < n; ++i)
            ASSERT_TRUE(RenderInOrder(&scratch));
    }
};

TEST_F(VelnoZalinePicture, LockedBeamJoinsHerAndTheFamiliarWithTheImpactBetween) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    ASSERT_NE(StartStage(), nullptr);
    Map().SetStopped(true);
    PZaline* p = Join(kX, kY);
    ASSERT_NE(p, nullptr);
    auto* v = dynamic_cast<VelnoZaline*>(p->GetVelno());
    ASSERT_NE(v, nullptr);
    Drawn(2);
    ASSERT_TRUE(Render(&before));
    EXPECT_TRUE(before.Keep("zaline_velno_before.png"));

    v->Command(1, 0);
    Drawn(50);
    ASSERT_EQ(VelnoZalineProbe(*v).GetSubState(), VelnoZaline::kLocked);
    Picture locked;
    ASSERT_TRUE(Render(&locked));
    EXPECT_TRUE(locked.Keep("zaline_velno_locked.png"));
    const float* e = VelnoZalineProbe(*v).GetAnchor()->GetWorldMatrix()->GetTranslation();
    const float* f = VelnoZalineProbe(*v).GetOwnPosition();
    // The emitter is off her centre, ahead of her on her model.
    EXPECT_LT(e[1], kY - 10.0f);
    EXPECT_FLOAT_EQ(f[0], kX);
    EXPECT_FLOAT_EQ(f[1], kY - 200.0f);
    // Lit all along the line from the emitter to the familiar, dark beside it.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        const float x = e[0] + (f[0] - e[0]) * t, y = e[1] + (f[1] - e[1]) * t;
        EXPECT_GT(Gain(locked, x, y, 3), 120) << t;
        EXPECT_LT(Gain(locked, x + 90.0f, y, 3), 25) << t;
    }
    // The impact where the halves meet, wider than the beam.
    const SVec4& m = VelnoZalineProbe(*v).GetMeetingPoint();
    EXPECT_GT(Gain(locked, m.x + 28.0f, m.y, 4), 40);
    // The familiar's model at its end.
    EXPECT_GT(Gain(locked, f[0], f[1], 5), 60);

    // Released: the beam scatters into sparks along its line and smoke rises at the
    // familiar; once they have faded the field shows again.
    v->Command(4, 0);
    Drawn(8);
    Picture released;
    ASSERT_TRUE(RenderInOrder(&released));
    EXPECT_TRUE(released.Keep("zaline_velno_released.png"));
    EXPECT_EQ(ParticleListProbe(VelnoZalineProbe(*v).GetBeamSparks()).GetCount(), 40);
    EXPECT_GT(Gain(released, m.x, m.y + 40.0f, 3), 60);
    Drawn(80);
    Picture after;
    ASSERT_TRUE(RenderInOrder(&after));
    EXPECT_EQ(ParticleListProbe(VelnoZalineProbe(*v).GetBeamSparks()).GetCount(), 0);
    EXPECT_LT(Gain(after, m.x, m.y + 40.0f, 3), 20);
}

} // namespace
