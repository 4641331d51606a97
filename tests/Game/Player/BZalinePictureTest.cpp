// ZALINE's bomb on the kit's Data folder over a held stage-1 field, drawn by the OpenGL
// device: the flash of the charge over her, the beam burning up the field between mirrored
// wings, and the narrowing beam of the closing with its particles and feathers. Each is
// compared with the same field before the bomb; the frames are kept as PNGs.
#include "Game/Player/BZaline.h"
#include "Game/Player/VelnoBase.h"
#include "tests/Game/Player/BZalineProbe.h"
#include "tests/Game/Player/ParticleListProbe.h"
#include "tests/Game/Player/ZalinePictureFixture.h"

#include <cstdlib>
#include <string>

namespace {

using testhost::Picture;

class StillVelno : public VelnoBase {
public:
    void HandleInit(int32_t) override { SetResult(0); }
};
VelnoBase* MakeStillVelno() {
    return new StillVelno;
}

class BZalinePicture : public playertest::ZalinePictureFixture {
protected:
    static constexpr float kX = 0.0f, kY = 200.0f;
};

TEST_F(BZalinePicture, ChargeBeamAndClosingShowWhereTheyAre) {
    if (!HasPictures()) GTEST_SKIP() << "no GL device";
    ASSERT_NE(StartStage(), nullptr);
    Map().SetStopped(true);
    PZaline* p = Join(kX, kY, &MakeStillVelno);
    ASSERT_NE(p, nullptr);
    BZaline* bomb = dynamic_cast<BZaline*>(p->GetBomb());
    ASSERT_NE(bomb, nullptr);
    Step(2);
    ASSERT_TRUE(Render(&before));
    EXPECT_TRUE(before.Keep("zaline_bomb_before.png"));

    bomb->SetMode(1, 0);
    // The charge: the flash has shrunk to about 300 units round her.
    Step(10);
    Picture charge;
    ASSERT_TRUE(Render(&charge));
    EXPECT_TRUE(charge.Keep("zaline_bomb_charge.png"));
    EXPECT_EQ(BZalineSequenceProbe(BZalineProbe(*bomb).GetSequence()).GetPhase(),
              BZaline::Sequence::kCharge);
    EXPECT_GT(Gain(charge, kX, kY - 30, 8), 100);
    EXPECT_GT(Gain(charge, kX + 150, kY, 8), 60);
    EXPECT_LT(Gain(charge, kX, -280, 8), 20);

    // Burning: the beam runs from 50 units above her to the top; the field beside it stays.
    Step(90);
    Picture burning;
    ASSERT_TRUE(Render(&burning));
    EXPECT_TRUE(burning.Keep("zaline_bomb_burning.png"));
    ASSERT_EQ(BZalineSequenceProbe(BZalineProbe(*bomb).GetSequence()).GetPhase(),
              BZaline::Sequence::kBurning);
    for (float y : {100.0f, -50.0f, -250.0f})
        EXPECT_GT(Gain(burning, kX, y, 6), 150) << y;
    EXPECT_LT(Gain(burning, kX + 170, -150, 8), 20);
    // The wings open on both sides of her alike: the mirrored ones are drawn too.
    const int32_t left = Gain(burning, kX - 45, kY + 10, 20);
    const int32_t right = Gain(burning, kX + 45, kY + 10, 20);
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
    EXPECT_LT(std::abs(left - right), (left + right) / 2);

    // Closing, 25 frames in: the beam is a third as wide, its particles rise and the
    // feathers fall from it.
    Step(97);
    Picture closing;
    ASSERT_TRUE(Render(&closing));
    EXPECT_TRUE(closing.Keep("zaline_bomb_closing.png"));
    ASSERT_EQ(BZalineSequenceProbe(BZalineProbe(*bomb).GetSequence()).GetPhase(),
              BZaline::Sequence::kClosing);
    EXPECT_GT(ParticleListProbe(BZalineSequenceProbe(BZalineProbe(*bomb).GetSequence()).GetColumn())
                  .GetCount(),
              40);
    EXPECT_GT(BZalineFeathersProbe(BZalineProbe(*bomb).GetFeathers()).GetLive(), 3);
    EXPECT_GT(Gain(closing, kX, -50, 4), 100);
    EXPECT_LT(Gain(closing, kX + 55, -150, 4), Gain(burning, kX + 55, -150, 4) / 2);
}

} // namespace
