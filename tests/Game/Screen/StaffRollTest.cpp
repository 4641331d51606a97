// The staff roll on the kit's data: when the credits come and how fast they roll, the
// finale's timeline to the game result, the START skip, what KILL leaves, credits and
// lights whose animations are missing, and the lights' formulas on a seeded generator.
#include "Game/Screen/RisingParticleField.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Screen/RisingParticleFieldProbe.h"
#include "tests/Game/Screen/StaffRollFixture.h"
#include "tests/Game/Screen/StaffRollParticlesProbe.h"
#include "tests/Game/Screen/StaffRollProbe.h"
#include "tests/Game/Toolkit/SpriteBatchRendererProbe.h"
#include "tools/datakit/lib/StandInStaffRoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace screentest;
using StaffRollHost = StaffRollOn<ScreenFixture>;

// Walks to the tail of the credit list, where the latest credit stands, and gives null when the
// list is empty. The cast is unchecked, so the list must hold nothing but credits.
const StaffRollCredit* Newest(StaffRoll& roll) {
    const SNode* n = StaffRollProbe(roll).GetFirstCredit();
    while (n && n->GetNext())
        n = n->GetNext();
    return static_cast<const StaffRollCredit*>(n);
}

// Follows one roll from its first credit to its end in two passes: the first records frames until
// the state leaves kRoll, the second measures how long each later state lasts. Both step with
// Frame1, so an expected number is an exact frame count.
TEST_F(StaffRollHost, CreditsComeAfterTheirDelaysAndTheFinaleLeadsToTheGameResult) {
    StaffRoll* roll = StartRoll();
    ASSERT_NE(roll, nullptr);
    // Row 0 came on the frame the loads were done; it is centred and fading in.
    ASSERT_EQ(StaffRollProbe(*roll).GetNextCredit(), 1);
    EXPECT_EQ(StaffRollProbe(*roll).GetFirstCredit()->mode, StaffRollCredit::kCentred);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
    // The frame (counted from row 0's) each row is shown on, and the first light's.
    std::vector<int32_t> shown(kStaffRollClosingCredit, -1);
    // Row 0 is already up when counting starts, so it is entered by hand and the scan below begins
    // at row 1. An entry of -1 means not shown yet.
    shown[0] = 0;
    int32_t frame = 0, firstLight = -1, ended = -1;
    // The 8000-frame cap ends the loop if the roll never leaves kRoll; the counts checked
    // afterwards then fail instead of the test hanging.
    while (frame < 8000 && StaffRollProbe(*roll).GetScreenState() == StaffRoll::kRoll) {
        Frame1();
        ++frame;
        // GetNextCredit is the index of the row still to come, so every row below it has had its
        // turn. Only a row still at -1 takes the current frame, which keeps the first sighting.
        for (int32_t i = 1; i < StaffRollProbe(*roll).GetNextCredit(); ++i)
            if (shown[i] < 0) shown[i] = frame;
        if (firstLight < 0 &&
            StaffRollParticlesProbe(StaffRollProbe(*roll).GetParticles()).Count() > 0)
            firstLight = StaffRollProbe(*roll).GetCounter();
    }
    ended = frame;
    int32_t expected = 0;
    for (int32_t i = 1; i < kStaffRollClosingCredit; ++i) {
        // A delay of d puts the next row d + 1 frames after the one before it, and the sum carries
        // over from row to row.
        expected += StaffRollCredits[i].delay + 1;
        EXPECT_EQ(shown[i], expected) << "row " << i;
    }
    // A fixed figure beside the computed one, so a change in the delay table is noticed too: the
    // 79 extra frames leave 6567 for the delays of rows 1 to 79.
    EXPECT_EQ(shown[79], 6646);
    EXPECT_EQ(firstLight, StaffRoll::kFirstLight);
    // The roll ends once the last credit has left the top, 60 units a piece: it rose from
    // 350 after its first frame, 2 a frame; it goes a frame after it is out, and the roll
    // sees the empty list on the next.
    const int32_t pieces = int32_t(StaffRollCreditLines(79).size());
    // The 670 is the way from 350 up to the top edge at -320. With four pieces, for example, it
    // would be (670 + 240) / 2 = 455 frames, plus the 3 described above, so 458.
    EXPECT_EQ(ended - 6646, (670 + 60 * pieces) / 2 + 1 + 2);

    // The finale: state, its length in frames.
    struct Span {
        int32_t state, frames;
    };
    // The states must come in this order, and together they last 841 frames.
    const Span spans[] = {{StaffRoll::kBrake, 31},    {StaffRoll::kGather, 150},
                          {StaffRoll::kFlash, 59},    {StaffRoll::kLight, 301},
                          {StaffRoll::kClosing, 270}, {StaffRoll::kEnd, 30}};
    // Emptied here so that the requests compared at the end are only those taken from the finale
    // onwards.
    Log().taken.clear();
    for (const Span& s : spans) {
        ASSERT_EQ(StaffRollProbe(*roll).GetScreenState(), s.state);
        int32_t n = 0;
        // Roll() is asked first because it stops finding the roll once it is killed; the state is
        // then not read again, and the last span ends by the roll's own end.
        while (n < 1000 && Roll() == roll && StaffRollProbe(*roll).GetScreenState() == s.state) {
            // Looked at on counter 1, after the state has run a frame.
            if (s.state == StaffRoll::kLight && StaffRollProbe(*roll).GetCounter() == 1) {
                ASSERT_NE(StaffRollProbe(*roll).GetLight(), nullptr);
                EXPECT_EQ(StaffRollParticlesProbe(StaffRollProbe(*roll).GetParticles()).Count(), 0)
                    << "the particles gave way to the light";
                // With no particle left, the single request in the shared batch shows that the
                // particles' sprites were returned as well.
                EXPECT_EQ(SpriteBatchRendererProbe(StaffRollProbe(*roll).GetParticles().Batch())
                              .Requests()
                              .GetCount(),
                          1);
                EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 1.0f);
            }
            // Checked before the state's first full frame, so the target of 2 is set on entering
            // the flash; by the light state it is back at 1.
            if (s.state == StaffRoll::kFlash && n == 0) {
                EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 2.0f);
            }
            Frame1();
            ++n;
        }
        EXPECT_EQ(n, s.frames) << "state " << s.state;
    }
    EXPECT_EQ(Roll(), nullptr);
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    Drain();
    const std::vector<std::string> taken = Requests();
    ASSERT_GE(taken.size(), 3u);
    // Only the first three requests are compared, in order; later ones may follow while the game
    // drains.
    EXPECT_EQ(std::vector<std::string>(taken.begin(), taken.begin() + 3),
              (std::vector<std::string>{"0/0", "0/0", "12/1"}));
}

TEST_F(StaffRollHost, HeldShotRunsOnlyTheCreditsFasterInFourSteps) {
    StaffRoll* roll = StartRoll();
    ASSERT_NE(roll, nullptr);
    // Units a rolling credit rises in one frame after shot has been held h frames.
    const auto riseAfter = [&](int32_t held) {
        Hold(0, kPadShot, true);
        // The hold lasts at least this long. If the newest credit is not a rolling one, the loop
        // below waits with the button still down until one comes, so the measured hold can be
        // longer.
        for (int32_t i = 0; i < held; ++i)
            Frame1();
        const StaffRollCredit* c = Newest(*roll);
        while (c && c->mode != StaffRollCredit::kRoll) {
            Frame1();
            c = Newest(*roll);
        }
        const float y = c ? c->position.y : 0.0f;
        const int32_t counter = StaffRollProbe(*roll).GetCounter();
        Frame1();
        EXPECT_EQ(StaffRollProbe(*roll).GetCounter(), counter + 1)
            << "the state counter keeps its pace";
        // Y falls as a credit rises, hence old minus new. With no credit to measure, -1 matches
        // none of the expected speeds.
        const float rise = c ? y - c->position.y : -1.0f;
        // Letting go for one frame makes the next measurement start its hold from nothing.
        Hold(0, kPadShot, false);
        Frame1();
        return rise;
    };
    // The holds are out of order on purpose: 4 units after 10 frames, following 6 after 130, shows
    // that releasing resets the hold. Each step adds 2 units to the plain 2.
    EXPECT_EQ(riseAfter(130), 6.0f);
    EXPECT_EQ(riseAfter(10), 4.0f);
    EXPECT_EQ(riseAfter(250), 8.0f);
    EXPECT_EQ(riseAfter(400), 10.0f);
    // Released: 2 units a frame at once.
    const StaffRollCredit* c = Newest(*roll);
    ASSERT_NE(c, nullptr);
    const float y = c->position.y;
    Frame1();
    EXPECT_EQ(y - c->position.y, 2.0f);
}

TEST_F(StaffRollHost, StartSkipsToTheFadeOutOnceAndKillLeavesNothing) {
    StaffRoll* roll = StartRoll();
    ASSERT_NE(roll, nullptr);
    Step([&] { return StaffRollProbe(*roll).GetCounter() >= StaffRoll::kFirstLight + 200; }, 5000);
    // Lights and credits must both be present before the skip, otherwise the zero counts further
    // down would prove nothing.
    ASSERT_GT(StaffRollParticlesProbe(StaffRollProbe(*roll).GetParticles()).Count(), 0);
    ASSERT_GT(StaffRollProbe(*roll).GetCreditCount(), 0);
    Log().taken.clear();
    // The skip comes from pad 1 and the repeated press from pad 0, so both pads are exercised.
    Hold(1, kPadStart, true);
    Frame1();
    EXPECT_EQ(StaffRollProbe(*roll).GetScreenState(), StaffRoll::kEnd);
    EXPECT_EQ(StaffRollProbe(*roll).GetCounter(), 0);
    Hold(1, kPadStart, false);
    // The press itself only changes the state and clears the counter; the fade of 30 frames is in
    // place after this next frame.
    Frame1();
    EXPECT_EQ(GameProbe(*game).Fade().GetTarget(), 0.0f);
    EXPECT_EQ(GameProbe(*game).Fade().GetFrames(), 30);
    // START again in state 7 changes nothing: the fade runs on to its 30th frame.
    Hold(0, kPadStart, true);
    Frame1();
    // Had the second press entered the state again, the counter would be back at 0 rather than 2.
    EXPECT_EQ(StaffRollProbe(*roll).GetCounter(), 2);
    Hold(0, kPadStart, false);
    // Waits on the roll's own state, then reads its fields before Drain, because the kernel may
    // dispose of a killed roll as further frames run.
    Step([&] { return roll->GetState() >= SProc::STATE_KILLED; }, 40);
    EXPECT_EQ(StaffRollProbe(*roll).GetCounter(), 30);
    EXPECT_EQ(StaffRollParticlesProbe(StaffRollProbe(*roll).GetParticles()).Count(), 0);
    EXPECT_EQ(StaffRollProbe(*roll).GetCreditCount(), 0);
    EXPECT_EQ(StaffRollProbe(*roll).GetLight(), nullptr);
    EXPECT_EQ(SpriteBatchRendererProbe(StaffRollProbe(*roll).GetParticles().Batch())
                  .Requests()
                  .GetCount(),
              0);
    EXPECT_EQ(
        SpriteBatchRendererProbe(StaffRollProbe(*roll).GetCreditBatch()).Requests().GetCount(), 0);
    Drain();
    const std::vector<std::string> taken = Requests();
    ASSERT_GE(taken.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(taken.begin(), taken.begin() + 3),
              (std::vector<std::string>{"0/0", "0/0", "12/1"}));
}

TEST_F(StaffRollHost, ACreditWhoseAnimationIsMissingIsSkippedForGood) {
    // The files have to go before StartRoll, which is when the roll loads its animations.
    RemoveAnimation("kestova_staff");
    RemoveAnimation("particle_small");
    StaffRoll* roll = StartRoll();
    ASSERT_NE(roll, nullptr);
    // Row 1's turn comes and goes (row 0 has faded out by then); row 2 follows on its
    // own delay.
    Step([&] { return StaffRollProbe(*roll).GetNextCredit() == 2; }, 300);
    // The index has moved on to 2 although no credit was made: a row without its animation uses up
    // its turn rather than blocking those after it.
    EXPECT_EQ(StaffRollProbe(*roll).GetCreditCount(), 0);
    Step([&] { return StaffRollProbe(*roll).GetNextCredit() == 3; }, 100);
    EXPECT_EQ(StaffRollProbe(*roll).GetCreditCount(), 1);
    EXPECT_EQ(Newest(*roll)->mode, StaffRollCredit::kRoll);
    // Without the lights' animation no light rises.
    Step([&] { return StaffRollProbe(*roll).GetCounter() > StaffRoll::kFirstLight + 400; }, 5000);
    EXPECT_EQ(StaffRollParticlesProbe(StaffRollProbe(*roll).GetParticles()).Count(), 0);
}

// The draws of a new rising light, in the order the field takes them.
struct Draws {
    float chance, scale, x, centre, amplitude, speed;
};
// Repeats the field's six draws for a seed, one Rand call each. The order of the statements
// matters twice: it must match the field's order, and amplitude and speed use the scale drawn
// before them.
Draws DrawsFrom(uint32_t seed) {
    Srand(seed);
    const auto unit = [] { return float(Rand()) / 32767.0f; };
    Draws d{};
    d.chance = unit();
    // Scale runs from 0.25 to 1.
    d.scale = 0.25f + 0.75f * unit();
    d.x = 240.0f * (unit() - 0.5f);
    d.centre = 480.0f * (unit() - 0.5f);
    // A light of scale 1 sways by 8 to 32 units, a smaller one by less.
    d.amplitude = 8.0f + 24.0f * d.scale * unit();
    // Negative is upwards, and larger lights rise faster: scale 0.5 gives 0.625 to 0.75 units a
    // frame.
    d.speed = -(1.25f + 0.25f * unit()) * d.scale;
    return d;
}

// Both objects are static because the fields keep using the animation after this returns. Each
// call parses the same bytes into the same object again.
HgaAnim& TwoFrameAnim() {
    static std::vector<uint8_t> bytes = StandInStaffRollLight(false);
    static HgaAnim anim;
    anim.Parse(bytes.data(), bytes.size());
    return anim;
}

TEST(StaffRollParticles, ARisingLightSwaysRisesBrakesAndGathers) {
    StaffRollParticles field;
    field.Setup(&TwoFrameAnim(), nullptr);
    const Draws d = DrawsFrom(11);
    // Seeded again with the same number, since working out the draws has moved the generator on.
    Srand(11);
    field.SpawnRising(1.0f);
    ASSERT_EQ(StaffRollParticlesProbe(field).Count(), 1);
    StaffRollParticle& p = *StaffRollParticlesProbe(field).Head();
    EXPECT_EQ(p.scale, d.scale);
    EXPECT_EQ(p.position.x, d.x);
    EXPECT_EQ(p.position.y, 328.0f);
    EXPECT_EQ(p.swayCentre, d.centre);
    EXPECT_EQ(p.swayAmplitude, d.amplitude);
    // Small lights sway more slowly: scale 1 gives 240 frames, scale 0.25 gives 285.
    EXPECT_EQ(p.period, int32_t(240.0f + 60.0f * (1.0f - d.scale)));
    EXPECT_EQ(p.verticalSpeed, d.speed);
    EXPECT_EQ(p.sprite->scale[0], d.scale);
    EXPECT_EQ(p.sprite->textureSize.x, 256.0f);
    // From the first update x follows the sine around the sway centre, so the x it was created at
    // no longer counts, while y moves on by a constant speed.
    for (int32_t i = 1; i <= 3; ++i) {
        field.Update();
        EXPECT_NEAR(p.position.x,
                    d.centre +
                        d.amplitude * std::sin(2.0f * 3.14159265f * float(i) / float(p.period)),
                    1e-3f);
        EXPECT_FLOAT_EQ(p.position.y, 328.0f + d.speed * float(i));
        EXPECT_EQ(p.sprite->position.y, p.position.y);
    }
    // A chance not drawn makes nothing.
    Srand(11);
    // The chance passed equals the value drawn, so this also shows that a light needs a draw
    // strictly below the chance.
    field.SpawnRising(d.chance);
    EXPECT_EQ(StaffRollParticlesProbe(field).Count(), 1);
    // Braking: 8 to 11 frames, the speed 7/8 each, then standing still.
    field.Brake();
    EXPECT_EQ(p.mode, StaffRollParticle::kBraking);
    EXPECT_GE(p.brakeFrames, 8);
    EXPECT_LE(p.brakeFrames, 11);
    // Twelve updates outlast the longest braking of 11 frames, whatever length was drawn.
    for (int32_t i = 0; i < 12; ++i)
        field.Update();
    const float stood = p.position.y;
    field.Update();
    EXPECT_EQ(p.position.y, stood);
    // Gathering: eased into the centre in 60 to 79 frames, then 30 frames of rest.
    field.Gather();
    EXPECT_EQ(p.start.y, stood);
    // Gathering reuses the period field for its duration, so the value is read only after Gather
    // has set it.
    const int32_t duration = p.period;
    EXPECT_GE(duration, 60);
    EXPECT_LE(duration, 79);
    for (int32_t i = 0; i < duration; ++i)
        field.Update();
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
    // The light is still there after 31 updates at the centre and goes on the 32nd. The reference
    // p must not be used after that.
    for (int32_t i = 0; i < 31; ++i)
        field.Update();
    EXPECT_EQ(StaffRollParticlesProbe(field).Count(), 1);
    field.Update();
    EXPECT_EQ(StaffRollParticlesProbe(field).Count(), 0);
    EXPECT_EQ(SpriteBatchRendererProbe(field.Batch()).Requests().GetCount(), 0)
        << "the sprite went with it";
}

TEST(StaffRollParticles, EdgeLightsStartOutsideAnEdgeAndWithoutAnimationNoneAreMade) {
    StaffRollParticles field;
    field.Setup(&TwoFrameAnim(), nullptr);
    // One light per seed from 1 to 39, so the starting edges vary but stay the same on every run.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Srand(seed);
        field.SpawnEdge(1.0f);
    }
    ASSERT_EQ(StaffRollParticlesProbe(field).Count(), 39);
    int32_t edges[4] = {};
    for (SNode* n = StaffRollParticlesProbe(field).Head(); n; n = n->GetNext()) {
        const auto& p = *static_cast<StaffRollParticle*>(n);
        EXPECT_EQ(p.mode, StaffRollParticle::kGathering);
        EXPECT_GE(p.period, 40);
        EXPECT_LE(p.period, 59);
        EXPECT_EQ(p.start.x, p.position.x);
        const float x = p.position.x, y = p.position.y;
        // The edges lie 8 units outside the 480 by 640 screen centred on 0: top, left, bottom, and
        // anything else counts as right.
        edges[y == -328.0f ? 0 : x == -248.0f ? 1 : y == 328.0f ? 2 : 3] += 1;
        if (x == 248.0f) {
            EXPECT_LE(std::fabs(y), 328.0f);
        }
    }
    // Every one of the four edges must have been drawn at least once.
    for (int32_t e : edges)
        EXPECT_GT(e, 0);
    HgaAnim empty;
    StaffRollParticles none;
    none.Setup(&empty, nullptr);
    none.SpawnRising(1.0f);
    none.SpawnEdge(1.0f);
    EXPECT_EQ(StaffRollParticlesProbe(none).Count(), 0);
    // No sprite can be made from an empty animation, which is why even a chance of 1 adds no
    // light.
    EXPECT_EQ(none.NewSprite(&empty), nullptr);
}

TEST(StaffRollParticles, TheRisingFieldStartsFullFromSixHundredFrames) {
    RisingParticleField field;
    field.Setup(&TwoFrameAnim(), nullptr);
    StaffRollParticles same;
    same.Setup(&TwoFrameAnim(), nullptr);
    Srand(5);
    field.Update();
    EXPECT_TRUE(RisingParticleFieldProbe(field).IsPrefilled());
    // An equal generator state later means that both fields made the same number of draws, not
    // merely similar lights.
    const uint32_t after = RandState();
    Srand(5);
    // The first update is worth 601 frames: 600 to fill the field and one of its own. At a chance
    // of 1 in 12 that is about 50 lights made, some of which have already left.
    for (int32_t i = 0; i < 601; ++i) {
        same.SpawnRising(1.0f / 12.0f);
        same.Update();
    }
    EXPECT_EQ(RandState(), after);
    EXPECT_EQ(StaffRollParticlesProbe(RisingParticleFieldProbe(field).GetParticles()).Count(),
              StaffRollParticlesProbe(same).Count());
    EXPECT_GT(StaffRollParticlesProbe(RisingParticleFieldProbe(field).GetParticles()).Count(), 20);
    // Lights at every height, the oldest near the top.
    float highest = 400.0f;
    for (SNode* n = StaffRollParticlesProbe(RisingParticleFieldProbe(field).GetParticles()).Head();
         n; n = n->GetNext())
        highest = std::min(highest, static_cast<StaffRollParticle*>(n)->position.y);
    // Lights start at y 328, so one above -100 has risen more than 428 units.
    EXPECT_LT(highest, -100.0f);
    // Later updates run one frame each.
    const uint32_t before = RandState();
    field.Update();
    // A frame draws its chance even when no light comes of it, so the state moves on every update.
    EXPECT_NE(RandState(), before);
}

TEST(StaffRollKit, CreditAnimationsStackTheirLinesInsideTheirTexture) {
    for (int32_t row = 0; row < kStaffRollCredits; ++row) {
        const std::vector<StaffRollLine> lines = StaffRollCreditLines(row);
        ASSERT_FALSE(lines.empty()) << "row " << row;
        const SVec2& size = StaffRollTextureSizes[StaffRollCredits[row].texture];
        for (const StaffRollLine& l : lines) {
            // A line may end exactly on the texture's edge but not beyond it.
            EXPECT_LE(l.rect.x + l.rect.w, int32_t(size.x)) << "row " << row;
            EXPECT_LE(l.rect.y + l.rect.h, int32_t(size.y)) << "row " << row;
        }
        const std::vector<uint8_t> bytes = StandInCreditAnimation(row);
        HgaAnim anim;
        anim.Parse(bytes.data(), bytes.size());
        // One piece per line is what lets the timing test above take the number of lines as the
        // credit's height in pieces.
        EXPECT_EQ(anim.GetPieceCount(0), int32_t(lines.size()));
    }
    // Section titles stand alone; a credit before a long delay lists more names.
    EXPECT_EQ(StaffRollCreditLines(1).size(), 1u);
    EXPECT_EQ(StaffRollCreditLines(2).size(), 3u);
    EXPECT_EQ(StaffRollCreditLines(5).size(), 4u);
}

} // namespace
