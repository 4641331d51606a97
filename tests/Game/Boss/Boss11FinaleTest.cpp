// The mid-boss's finale on the running Game under a stand-in owner that records its exit
// and finish: the six states' lengths and what each starts and ends, the clocks it counts,
// the slow motion it asks for, its sounds, every random number it draws (counted frame by
// frame, and the values replayed in their order), and its disposal mid-charge.
#include "Game/Boss/Boss11Finale.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Platform/Gfx/PlatRecordingDevice.h"
#include "Vrek/Graphic/SGpDevice.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Kernel/SRand.h"
#include "tests/Game/Boss/Boss11FinaleProbe.h"
#include "tests/Game/Boss/BossFixture.h"
#include "tests/Game/Core/GameProbe.h"
#include "tests/Game/Effect/EfxFixture.h"
#include "tests/Game/Effect/EfxManProbe.h"
#include "tests/Vrek/Graphic/SGpObj_Prim/SGpObj_PrimIndexedProbe.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using bosstest::Calls;

std::vector<float>& Waits() {
    static std::vector<float> waits;
    return waits;
}

// Stands in for the mid-boss: the finale on its layer 2, its exit and finish noted with
// the finale's frame count.
class FinaleOwner : public BossBase {
public:
    void OnInitBegin(int32_t) override {
        ReserveLayers(3);
        finale = new Boss11Finale;
        EXPECT_EQ(CreateChild(2, finale, 0), 0);
    }
    void OnInitEnd(int32_t) override { SetKind(kMidBoss); }
    void GoExit() override { exitAt.push_back(Boss11FinaleProbe(*finale).GetFrameCount()); }
    void GoFinish() override { finishAt.push_back(Boss11FinaleProbe(*finale).GetFrameCount()); }

    Boss11Finale* finale = nullptr;
    std::vector<int32_t> exitAt, finishAt;
};

class Boss11FinaleTest : public bosstest::BossFixture {
protected:
    void BeforeStart() override {
        BossFixture::BeforeStart();
        Waits().clear();
        Links<ShellLinks>().setFrameWait = [](float w) { Waits().push_back(w); };
        Seams<SoundCalls>().playSe = [](int32_t v, int32_t volume, int32_t) {
            Calls().push_back("se " + std::to_string(v) + (volume == 0 ? " silent" : ""));
        };
    }
    void SetUp() override {
        BossFixture::SetUp();
        GpResetDeviceCache();
        GpSetDevice(&dev);
        efx = GetEfxMan();
        ASSERT_NE(efx, nullptr);
        owner = new FinaleOwner;
        ASSERT_EQ(holder->AddChildLayer0(owner, 0), 0);
        Frame();
        finale = owner->finale;
        ASSERT_NE(finale, nullptr);
        ASSERT_EQ(Boss11FinaleProbe(*finale).GetState(), Boss11Finale::kIdle);
        Calls().clear();
        Waits().clear();
        Srand(0);
        ps->stageFrame = 0;
        game->GetSettings()->seVolume = 100;
    }
    void TearDown() override {
        GpSetDevice(nullptr);
        BossFixture::TearDown();
    }
    // One play frame: the finale's MAIN, then the Game's END advances the play counter.
    void Update() {
        finale->DispatchEvent(SProc::EVENT_MAIN, 0);
        ++ps->stageFrame;
    }
    void Start() { finale->Start(SVec4(20.0f, -100.0f, 0.0f, 1.0f)); }
    // Until the finale reaches state (at most limit updates).
    void RunTo(int32_t state, int32_t step = 0, int32_t limit = 1000) {
        for (int32_t i = 0; i < limit; ++i) {
            if (Boss11FinaleProbe(*finale).GetState() == state &&
                Boss11FinaleProbe(*finale).GetStep() == step)
                return;
            Update();
        }
        FAIL() << "state " << state << " step " << step << " not reached";
    }
    // The effects spawned since the last call, by pool; the records are ended so that no
    // pool fills.
    struct Spawned {
        int32_t motes, sparks, sprites;
    };
    Spawned TakeSpawned() {
        const Spawned s{EfxManProbe(*efx).TweenSprites().Count(),
                        EfxManProbe(*efx).Sparks().Count(), EfxManProbe(*efx).Sprites().Count()};
        efx->CancelTweenSprites(-1);
        efx->CancelSparks(-1);
        efx->CancelSprites(-1);
        return s;
    }

    plat::RecordingDevice dev;
    EfxMan* efx = nullptr;
    FinaleOwner* owner = nullptr; // owned by the tree
    Boss11Finale* finale = nullptr;
};

TEST_F(Boss11FinaleTest, SixStatesRunTheirLengthsAndEndTheOwnerWithTheirEffectsInTime) {
    Update();
    EXPECT_EQ(Boss11FinaleProbe(*finale).GetState(), Boss11Finale::kIdle) << "idle until started";
    EXPECT_EQ(efx->GetOverlayDrawable(), nullptr);
    Start();
    std::map<int32_t, int32_t> length;
    std::vector<std::pair<int32_t, int32_t>> boltsShown, overlaySet;
    int32_t lastMoteStep = -1, firstBoltStep = -1;
    float minFlare = 1.0f;
    for (int32_t n = 0; n < 1000 && Boss11FinaleProbe(*finale).GetState() != Boss11Finale::kDone;
         ++n) {
        const int32_t state = Boss11FinaleProbe(*finale).GetState(),
                      s = Boss11FinaleProbe(*finale).GetStep();
        const int32_t frame = ps->stageFrame;
        Update();
        ++length[state];
        const Spawned got = TakeSpawned();
        if (state == Boss11Finale::kCharge) {
            const float t = float(s) / 180.0f;
            const bool motes = frame % 3 == 0 && t < 0.8f;
            EXPECT_EQ(got.motes, motes ? int32_t(Lerp(1, 8, t)) : 0) << s;
            if (got.motes) lastMoteStep = s;
            if (firstBoltStep < 0 && Boss11FinaleProbe(*finale).AreBoltsShown()) firstBoltStep = s;
        }
        const bool boltsExpected = (state == Boss11Finale::kCharge && s >= 45) ||
                                   state == Boss11Finale::kHold ||
                                   (state == Boss11Finale::kCollapse && s < 15);
        EXPECT_EQ(Boss11FinaleProbe(*finale).AreBoltsShown(), boltsExpected) << state << " " << s;
        // The manager enters the spin packet from the charge's first frame to the
        // collapse's end.
        const bool spin =
            state >= Boss11Finale::kCharge && Boss11FinaleProbe(*finale).GetState() <= 3;
        EXPECT_EQ(efx->GetOverlayDrawable() == Boss11FinaleProbe(*finale).GetSpin(), spin)
            << state << " " << s;
        EXPECT_TRUE(efx->GetOverlayDrawable() == nullptr || spin);
        if (state == Boss11Finale::kFlash)
            minFlare = std::min(minFlare, Boss11FinaleProbe(*finale).GetFlareScale().x);
        if (state == Boss11Finale::kBlast && s == 179) {
            // The glow's centre ends the blast all but transparent.
            const SVec4 expected(1, 1, 1, 0.01f);
            const auto& v =
                SGpObj_PrimIndexedProbe(Boss11FinaleProbe(*finale).GetGlowDisc().GetPrim())
                    .GetVertices();
            ASSERT_FALSE(v.empty());
            EXPECT_EQ(v[0].colour >> 24, ColorToD3D(&expected) >> 24);
            EXPECT_TRUE(Boss11FinaleProbe(*finale).IsGlowShown());
        }
        if (state == Boss11Finale::kBlast && s == 8) {
            EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 2.0f);
        }
        if (state == Boss11Finale::kBlast && s == 17) {
            EXPECT_FLOAT_EQ(GameProbe(*game).Fade().GetTarget(), 1.5f);
        }
    }
    ASSERT_EQ(Boss11FinaleProbe(*finale).GetState(), Boss11Finale::kDone);
    EXPECT_EQ(length,
              (std::map<int32_t, int32_t>{{1, 181}, {2, 31}, {3, 26}, {4, 51}, {5, 180}, {6, 62}}));
    EXPECT_EQ(owner->exitAt, std::vector<int32_t>{180});
    EXPECT_EQ(owner->finishAt, std::vector<int32_t>{181 + 31 + 26 + 51 + 180 + 61});
    EXPECT_EQ(Boss11FinaleProbe(*finale).GetOwner(), nullptr);
    EXPECT_EQ(lastMoteStep, 143);
    EXPECT_EQ(firstBoltStep, 45);
    // State 4's flare scale is not clamped: it follows the cosine below zero.
    EXPECT_NEAR(minFlare, -1.0f, 1e-3f);

    // Slow motion: a wait a blast frame, 0 before step 12, EaseOutSine (4, 0) over 120
    // frames from there, then 0 at the end.
    ASSERT_EQ(Waits().size(), 181u);
    for (int32_t s = 0; s < 12; ++s)
        EXPECT_EQ(Waits()[s], 0.0f) << s;
    EXPECT_FLOAT_EQ(Waits()[12], 4.0f);
    EXPECT_NEAR(Waits()[72], 4.0f * (1.0f - std::sqrt(0.5f)), 1e-4f);
    EXPECT_NEAR(Waits()[132], 0.0f, 1e-5f);
    EXPECT_EQ(Waits()[179], 0.0f);
    EXPECT_EQ(Waits().back(), 0.0f);

    EXPECT_EQ(Calls(), (std::vector<std::string>{"se 99", "se 100", "stop 99", "se 101", "stop 100",
                                                 "se 97"}));
    // Done: nothing more happens, and the owner is not called again.
    Update();
    EXPECT_EQ(owner->finishAt.size(), 1u);
}

TEST_F(Boss11FinaleTest, EveryRandomDrawOfEachStateIsAccountedFor) {
    Start();
    std::map<int32_t, int32_t> drawn, expected;
    for (int32_t n = 0; n < 1000 && Boss11FinaleProbe(*finale).GetState() != Boss11Finale::kDone;
         ++n) {
        const int32_t state = Boss11FinaleProbe(*finale).GetState(),
                      s = Boss11FinaleProbe(*finale).GetStep();
        const int32_t fc = Boss11FinaleProbe(*finale).GetFrameCount();
        int32_t changes = 0;
        for (int32_t i = 0; i < Boss11Finale::kBolts; ++i)
            changes += Boss11FinaleProbe(*finale).GetBoltChange(i) == s;
        const uint32_t before = RandState();
        Update();
        const int32_t draws = efxtest::DrawsBetween(before, RandState(), 10000);
        const Spawned got = TakeSpawned();
        // The bolts: a new speed on their change step (two draws), a noise phase each, and
        // on every 4th frame a coin and five values for each spark.
        const auto bolts = [&] { return 8 + 2 * changes + (fc % 4 == 0 ? 8 + 5 * got.sparks : 0); };
        int32_t model = 0;
        switch (state) {
        case Boss11Finale::kCharge:
            model += got.motes ? 1 + 4 * got.motes : 0;
            if (s == 45) model += 24;
            if (s >= 45) model += bolts();
            if (s == 180) model += 8;
            break;
        case Boss11Finale::kHold:
            model = bolts();
            break;
        case Boss11Finale::kCollapse:
            model = s < 15 ? bolts() : 0;
            break;
        case Boss11Finale::kBlast:
            // r each frame; four values a fire sprite; eight a smoke puff.
            if (s >= 4 && s <= 80) {
                const int32_t fires = s <= 15 ? got.sprites / 5 : got.sprites;
                model = 1 + 4 * fires + (s <= 15 ? 8 * 4 * fires : 0);
            }
            break;
        default:
            break;
        }
        EXPECT_EQ(draws, model) << "state " << state << " step " << s;
        drawn[state] += draws;
        expected[state] += model;
        if (HasFailure()) break;
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawn[Boss11Finale::kFlash], 0);
    EXPECT_EQ(drawn[Boss11Finale::kEndPause], 0);
    EXPECT_GT(drawn[Boss11Finale::kBlast], 0);
}

TEST_F(Boss11FinaleTest, MoteBoltSparkAndBurstValuesComeInTheirOrder) {
    Start();
    // A mote frame before the bolts: r, then per mote the radius, angle, tilt and scale.
    while (!(ps->stageFrame % 3 == 0 && Boss11FinaleProbe(*finale).GetStep() >= 30))
        Update();
    TakeSpawned();
    uint32_t at = RandState();
    const SVec4 pos = Boss11FinaleProbe(*finale).GetPos();
    Update();
    {
        Srand(at);
        const float t = float(Boss11FinaleProbe(*finale).GetStep() - 1) / 180.0f;
        const float r = RandUnit();
        float radius = Lerp(200, 450, t);
        radius += RandSigned() * radius;
        const float a = r + RandSigned() * 20.0f / 360.0f, b = RandUnit();
        const float scale = 0.2f + 0.5f * RandUnit();
        const EfxTweenSprite* mote = EfxManProbe(*efx).TweenSprites().Head();
        ASSERT_NE(mote, nullptr);
        EXPECT_NEAR(mote->startOffset.x, CosTurn(a) * SinTurn(b) * radius, 1e-3f);
        EXPECT_NEAR(mote->startOffset.z, CosTurn(b) * radius, 1e-3f);
        EXPECT_NEAR(mote->endOffset.y, SinTurn(a) * SinTurn(b) * 30.0f, 1e-4f);
        EXPECT_FLOAT_EQ(mote->endScale, scale);
    }
    // The bolts' set-up at step 45: angle, speed and change step a bolt, then a noise
    // phase a bolt as they are built.
    RunTo(Boss11Finale::kCharge, 45);
    TakeSpawned();
    at = RandState();
    Update();
    Srand(at);
    float angle[8], speed[8];
    int32_t change[8];
    for (int32_t i = 0; i < 8; ++i) {
        angle[i] = float(i) * 0.125f + RandSigned() * 25.0f / 360.0f;
        speed[i] = RandSigned() * 2.5f / 360.0f;
        change[i] = int32_t(RandUnit() * 60.0f);
    }
    for (int32_t i = 0; i < 8; ++i) {
        ASSERT_NE(change[i], 45) << "a seed whose bolts keep their first speeds";
        EXPECT_EQ(Boss11FinaleProbe(*finale).GetBoltChange(i), change[i]);
        EXPECT_FLOAT_EQ(Boss11FinaleProbe(*finale).GetBoltSpeed(i), speed[i]);
        EXPECT_FLOAT_EQ(Boss11FinaleProbe(*finale).GetBoltAngle(i), angle[i] + speed[i]);
        EXPECT_FLOAT_EQ(Boss11FinaleProbe(*finale).GetBoltParams(i).noiseRow, RandUnit() * 255.0f);
        const NoiseBoltParams& p = Boss11FinaleProbe(*finale).GetBoltParams(i);
        EXPECT_NEAR(p.end.x, pos.x + CosTurn(angle[i] + speed[i]) * 600.0f, 1e-2f);
    }
    // A spark frame of the hold: per bolt its phase and coin, then scale, life, speed,
    // angle and opacity of its spark.
    RunTo(Boss11Finale::kHold, 0);
    while (Boss11FinaleProbe(*finale).GetFrameCount() % 4 != 0)
        Update();
    for (int32_t i = 0; i < 8; ++i)
        ASSERT_NE(Boss11FinaleProbe(*finale).GetBoltChange(i),
                  Boss11FinaleProbe(*finale).GetStep());
    TakeSpawned();
    at = RandState();
    Update();
    Srand(at);
    const EfxSpark* spark = EfxManProbe(*efx).Sparks().Head();
    int32_t sparks = 0;
    for (int32_t i = 0; i < 8; ++i) {
        (void)RandUnit();
        if (!(RandSigned() > 0.0f)) continue;
        const float scale = 1 + 3 * RandUnit();
        const int32_t life = int32_t(10 + 10 * RandUnit());
        const float v = 1.5f + 3 * RandUnit();
        const float a = Boss11FinaleProbe(*finale).GetBoltAngle(i) + RandSigned() * 0.25f;
        const float opacity = RandUnit() * 0.8f;
        ASSERT_NE(spark, nullptr);
        EXPECT_FLOAT_EQ(spark->scale, scale) << i;
        EXPECT_EQ(spark->life, life) << i;
        EXPECT_FLOAT_EQ(spark->speed, v) << i;
        EXPECT_FLOAT_EQ(spark->angle, a) << i;
        EXPECT_FLOAT_EQ(spark->startColour.w, opacity) << i;
        spark = static_cast<const EfxSpark*>(spark->GetNext());
        ++sparks;
    }
    EXPECT_GT(sparks, 0);
    // The blast's first burst (step 4): r, then per fire sprite its angle, speed, offset
    // and rotation, each followed by four smoke puffs of eight values.
    RunTo(Boss11Finale::kBlast, 4);
    TakeSpawned();
    at = RandState();
    Update();
    Srand(at);
    const float r = RandUnit();
    const float a = r + RandSigned() * 40.0f / 360.0f;
    const float v = 13.0f + RandUnit();
    const float e = 10.0f * RandUnit();
    const float rotation = RandUnit();
    const EfxSprite* fire = EfxManProbe(*efx).Sprites().Head();
    ASSERT_NE(fire, nullptr);
    EXPECT_NEAR(fire->drift.x, CosTurn(a) * v, 1e-4f);
    EXPECT_NEAR(fire->drift.y, SinTurn(a) * v, 1e-4f);
    EXPECT_FLOAT_EQ(fire->sprite->rotation, rotation);
    const float qx = Boss11FinaleProbe(*finale).GetPos().x + e * CosTurn(a) + 60.0f * RandSigned();
    (void)RandSigned();
    const float sv = 3.5f + 7.0f * RandUnit();
    (void)RandUnit();
    const float vz = 12.0f * RandSigned();
    const EfxSprite* smoke = static_cast<const EfxSprite*>(fire->GetNext());
    ASSERT_NE(smoke, nullptr);
    EXPECT_NEAR(smoke->sprite->position.x, qx, 1e-3f);
    EXPECT_NEAR(smoke->velocity.x, CosTurn(a) * sv, 1e-4f);
    EXPECT_FLOAT_EQ(smoke->velocity.z, vz);
}

TEST_F(Boss11FinaleTest, InStoppedTimeTheChargeAndBoltSoundsStartSilent) {
    game->SetTimeStop(true);
    Start();
    RunTo(Boss11Finale::kCollapse, 1);
    game->SetTimeStop(false);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"se 99 silent", "se 100 silent", "stop 99", "se 101"}));
}

TEST_F(Boss11FinaleTest, TheAttractDemoWithoutItsSoundPlaysNone) {
    ps->playMode = kPlayModeDemo;
    game->GetSettings()->demoSound = 0;
    Start();
    RunTo(Boss11Finale::kEndPause, 0);
    EXPECT_EQ(bosstest::Count("se 99") + bosstest::Count("se 100") + bosstest::Count("se 97"), 0);
}

TEST_F(Boss11FinaleTest, DisposedMidChargeItLeavesNoPacketNoSoundAndNoSlowMotion) {
    Start();
    RunTo(Boss11Finale::kCharge, 100);
    ASSERT_EQ(efx->GetOverlayDrawable(), Boss11FinaleProbe(*finale).GetSpin());
    Calls().clear();
    Waits().clear();
    owner->Dispose(); // the stage is left: owner and finale go at once
    EXPECT_EQ(efx->GetOverlayDrawable(), nullptr);
    EXPECT_EQ(bosstest::Count("stop 99"), 1);
    EXPECT_EQ(bosstest::Count("stop 100"), 1);
    EXPECT_EQ(Waits(), std::vector<float>{0.0f});
    // The manager's draw enters nothing freed.
    efx->DispatchEvent(SProc::EVENT_DRAW, 0);
}

} // namespace
